/*
 * Lets the user pick one of the five purchase registers with radio options and give a period in
 * two masked date boxes. SEARCH checks both dates first. search then stores them in the shared
 * ReportStartDate and ReportEndDate, builds the chosen register's job and shows it, keeping the
 * viewer in m_lastViewer. The options are listed in PurchaseRegister order, which choose and
 * chosen rely on when they index by the enum's integer value.
 */
#include "purchase/frmPurchaseRegister.h"

#include "platform/forms/FormParts.h"
#include "platform/forms/GuardedAction.h"
#include "platform/forms/MaskEdit.h"
#include "platform/forms/XpButton.h"
#include "platform/report/ShowReport.h"
#include "purchase/PurchaseFormParts.h"
#include "shell/DateProcedures.h"
#include "shell/SharedState.h"

#include <QRadioButton>
#include <QVBoxLayout>

namespace corvans::purchase {

frmPurchaseRegister::frmPurchaseRegister()
    : DocumentForm(QStringLiteral("frmPurchaseRegister"), QStringLiteral("SODA BOOK"))
{
    auto* options = new QWidget(this);
    options->setObjectName(QStringLiteral("frOptions"));
    auto* column = new QVBoxLayout(options);
    // Every option gets frOptions as its parent, and Qt's radio buttons are auto-exclusive among
    // siblings, which is what makes them one group.
    const auto option = [&](const char* name, const char* caption) {
        auto* o = new QRadioButton(QString::fromLatin1(caption), options);
        o->setObjectName(QString::fromLatin1(name));
        column->addWidget(o);
        return o;
    };
    // One group: choosing one clears the others.
    optPurchaseSodaBook = option("optPurchaseSodaBook", "PURCHASE SODA BOOK");
    optPurchaseRegister = option("optPurchaseRegister", "PURCHASE REGISTER");
    optPurchaseInvoiceRegister = option("optPurchaseInvoiceRegister", "PURCHASE INVOICE REGISTER");
    optPurchaseRegisterChana = option("optPurchaseRegisterChana", "PURCHASE REGISTER CHANA");
    // This option stands for PurchaseRegister::InvoiceRegisterChana.
    optPurchaseInvoiceChana = option("optPurchaseInvoiceChana", "PURCHASE INVOICE CHANA");
    optPurchaseSodaBook->setChecked(true);

    dates.from = makeDateBox(this, QStringLiteral("mskDateFrom"));
    dates.to = makeDateBox(this, QStringLiteral("mskDateTo"));
    addField(QString(), options, EnterKey::Stays);
    // A field is one row high; the options stand one under another.
    options->setFixedHeight(options->sizeHint().height());
    addField(QStringLiteral("DATE FROM:"), dates.from);
    addField(QStringLiteral("DATE TO:"), dates.to);

    cmdSearch = addButton(QStringLiteral("cmdSearch"), QStringLiteral("SEARCH"));
    cmdCancel = addButton(QStringLiteral("cmdCancel"), QStringLiteral("CANCEL"));
    declareReportingAction(cmdSearch, [this] { return datesPass(); }, [this] { search(); });
    // CANCEL only hides: the option and the dates stay for the next command.
    connect(cmdCancel, &QAbstractButton::clicked, this, [this] { forms::hideChildForm(this); });
    finishLayout({cmdSearch, cmdCancel});

    // The default period runs from the date ShowFirstOpenDate puts in the first box to today.
    forms::runGuarded([&] {
        ShowFirstOpenDate(dates.from);
        ShowDateInMask(QDate::currentDate(), dates.to);
    });
}

void frmPurchaseRegister::choose(PurchaseRegister which)
{
    QRadioButton* options[] = {optPurchaseSodaBook, optPurchaseRegister, optPurchaseInvoiceRegister,
                               optPurchaseRegisterChana, optPurchaseInvoiceChana};
    // `which` has to be one of the five enumerators, since its integer value indexes the array
    // directly.
    options[int(which)]->setChecked(true);
}

PurchaseRegister frmPurchaseRegister::chosen() const
{
    // The first option that is on, in the order of the form.
    const QRadioButton* options[] = {optPurchaseSodaBook, optPurchaseRegister, optPurchaseInvoiceRegister,
                                     optPurchaseRegisterChana, optPurchaseInvoiceChana};
    for (int i = 0; i < 5; ++i)
        if (options[i]->isChecked())
            return PurchaseRegister(i);
    // This line is reached only when no option is checked. The constructor checks the soda book,
    // and this fallback returns the same register.
    return PurchaseRegister::SodaBook;
}

bool frmPurchaseRegister::datesPass()
{
    // `passed` stays false unless the guarded check runs to the end and both dates validate.
    bool passed = false;
    forms::runGuarded([&] {
        passed = ValidateDate(dates.from) && ValidateDate(dates.to);
    });
    return passed;
}

void frmPurchaseRegister::search()
{
    cmdSearch->setEnabled(false);
    // The dates are parsed from the masked text and kept in the shared report dates, which the job
    // below reads.
    ReportStartDate = dateFromMaskText(dates.from->maskedText());
    ReportEndDate = dateFromMaskText(dates.to->maskedText());
    const PurchaseRegister which = chosen();
    // m_lastViewer is cleared first, so a show that fails inside runGuarded leaves no earlier
    // viewer recorded as the last one.
    m_lastViewer = nullptr;
    forms::runGuarded([&] {
        // The viewer's caption comes from purchaseRegisterInfo, not from the design title, and the
        // zoom is the shared ReportZoom.
        m_lastViewer = report::showReport(
            connection(), purchaseRegisterJob(which, ReportStartDate, ReportEndDate, reportHeaderFill()),
            purchaseRegisterInfo(which).caption, ReportZoom);
    });
    cmdSearch->setEnabled(true);
    dates.from->setFocus();
}

}  // namespace corvans::purchase
