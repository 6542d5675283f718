/*
 * Builds the voucher printing form with two frames in the same window: the report form's own panel
 * for the period listings, and a second panel, built here, for one voucher chosen by date, number
 * and type. The prepare methods called by the menu commands show one frame and hide the other. The
 * listing's print button goes through the base form to print, which maps the checked option to a
 * listing kind. The VIEW button is guarded by a date check on mskDate and then runs
 * printSingleVoucher. Both voucher-type lists are filled once, from the types posted when the form
 * is built.
 */
#include "reports/frmPrintVoucher.h"
#include "shell/Lookups.h"

#include "platform/forms/ChildForm.h"
#include "platform/forms/FieldBehaviour.h"
#include "platform/forms/FormParts.h"
#include "platform/forms/GuardedAction.h"
#include "platform/forms/MaskEdit.h"
#include "platform/forms/Messages.h"
#include "platform/forms/XpButton.h"
#include "reports/FormParts.h"
#include "shell/DateProcedures.h"
#include "shell/SharedState.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QRadioButton>

namespace corvans {

using reports::makeNamed;
using reports::tabChain;

frmPrintVoucher::frmPrintVoucher(QWidget* parent)
    : reports::ReportForm({.formName = "frmPrintVoucher",
                           .title = QStringLiteral("VOUCHER LISTING"),
                           .printName = "cmdDailyVoucherListing",
                           .minimisedCaption = QStringLiteral("PRINT VOUCHER"),
                           .bodyHeight = 128},
                          parent)
{
    // The window says PRINT VOUCHER while the listing frame's caption stays VOUCHER LISTING.
    setWindowTitle(QStringLiteral("PRINT VOUCHER"));
    // The listing frame is the report form's panel under its own names.
    panel.outer->setObjectName(QStringLiteral("frOuterVoucherDate"));
    panel.title->setObjectName(QStringLiteral("frClosingDate"));
    panel.caption->setObjectName(QStringLiteral("lblClosingDate"));
    panel.buttons->setObjectName(QStringLiteral("Frame1"));
    cmdDailyVoucherListing = cmdPrint;
    // The cancel button gets a second member name and a new object name, but it is still the base
    // form's button.
    cmdVoucherCancel = cmdCancel;
    cmdCancel->setObjectName(QStringLiteral("cmdVoucherCancel"));

    const int top = bodyTop();
    optAllVouchers = makeNamed<QRadioButton>(panel.body, "optAllVouchers", {60, top, 180, 22},
                                             QStringLiteral("ALL VOUCHERS"));
    optSingleVoucher = makeNamed<QRadioButton>(panel.body, "optSingleVoucher", {60, top + 24, 180, 22},
                                               QStringLiteral("SINGLE VOUCHER"));
    cmbVoucher = makeNamed<QComboBox>(panel.body, "cmbVoucher", {246, top + 24, 90, 24});
    optBounceVouchers = makeNamed<QRadioButton>(panel.body, "optBounceVouchers", {60, top + 48, 260, 22},
                                                QStringLiteral("BOUNCE VOUCHERS"));
    optRecordTracking = makeNamed<QRadioButton>(panel.body, "optRecordTracking", {60, top + 72, 260, 22},
                                                QStringLiteral("RECORD TRACKING"));
    optVoucherCrashReport = makeNamed<QRadioButton>(panel.body, "optVoucherCrashReport", {60, top + 96, 320, 22},
                                                    QStringLiteral("VOUCHER CRASH REPORT UPTO DATE"));
    // SINGLE VOUCHER is checked by default, and cmbVoucher beside it names the type to list.
    optSingleVoucher->setChecked(true);
    forms::attachHighlight(cmbVoucher);
    forms::attachEnterToTab(cmbVoucher);
    // The chain starts at the end date, so the start date is not in this tab order.
    tabChain({dates.to, optAllVouchers, optSingleVoucher, cmbVoucher, optBounceVouchers, optRecordTracking,
              optVoucherCrashReport, cmdDailyVoucherListing});

    // Must come after the listing panel exists, because the voucher-number frame takes its width
    // from panel.outer.
    buildVoucherNoFrame();

    // Both lists: the voucher types posted when the form was loaded.
    forms::runGuarded([this] {
        // One query fills both lists, so the two always offer the same types; if the query fails,
        // both stay empty.
        const QStringList types = reports::postedVoucherTypes(connection());
        cmbVoucher->addItems(types);
        cmbVoucherType->addItems(types);
    });
    // Neither list preselects a type, so the user must pick one.
    cmbVoucher->setCurrentIndex(-1);
    cmbVoucherType->setCurrentIndex(-1);
    // The single-voucher date starts at today.
    ShowDateInMask(QDate::currentDate(), mskDate);
    // After the report form's own layout, which sizes the form.
    forms::onFirstShow(this, [this] {
        reports::layOutFurtherPanel(this, voucherNoPanel, {cmdVoucherNoOkay, cmdVoucherNoCancel});
    });
}

void frmPrintVoucher::buildVoucherNoFrame()
{
    // As wide as the listing frame, at its place.
    const int w = panel.outer->width();
    // Example of the sizes: the body starts at y 64 and is 108 high, the buttons start at 64 + 108
    // + 6 = 178 and are 40 high, and 178 + 40 + 8 gives the outer height of 226.
    voucherNoPanel =
        forms::placedPanel(this, {"frOuterVoucherNo", "frVoucherNo", "lblVoucherNo", "frVoucherFields", "frButton"},
                           QStringLiteral("PRINT VOUCHER"), {w, 226}, {8, 64, w - 16, 108}, {8, 178, w - 16, 40});
    lblDate = makeNamed<QLabel>(voucherNoPanel.body, "lblDate", {60, 12, 110, 24}, QStringLiteral("DATE:"));
    mskDate = makeNamed<forms::MaskEdit>(voucherNoPanel.body, "mskDate", {178, 12, 110, 24},
                                         QStringLiteral("##/##/####"));
    lblShowVoucherNo = makeNamed<QLabel>(voucherNoPanel.body, "lblShowVoucherNo", {60, 44, 110, 24},
                                         QStringLiteral("VOUCHER #:"));
    txtShowVoucherNo = makeNamed<QLineEdit>(voucherNoPanel.body, "txtShowVoucherNo", {178, 44, 110, 24});
    // With at most nine digits, and only digits let in by the key filter, the number in
    // printSingleVoucher is at most 999999999, which fits a long long.
    txtShowVoucherNo->setMaxLength(9);
    lblVoucherType = makeNamed<QLabel>(voucherNoPanel.body, "lblVoucherType", {60, 76, 110, 24},
                                       QStringLiteral("VOUCHER TYPE:"));
    cmbVoucherType = makeNamed<QComboBox>(voucherNoPanel.body, "cmbVoucherType", {178, 76, 110, 24});
    cmdVoucherNoOkay = makeNamed<forms::XpButton>(voucherNoPanel.buttons, "cmdVoucherNoOkay", {120, 7, 89, 25},
                                                  QStringLiteral("VIEW"));
    cmdVoucherNoCancel = makeNamed<forms::XpButton>(voucherNoPanel.buttons, "cmdVoucherNoCancel", {220, 7, 89, 25},
                                                    QStringLiteral("CANCEL"));
    // Hidden until preparePrintVoucher shows it, so a new form shows only the listing frame.
    voucherNoPanel.outer->hide();

    forms::attachHighlight(mskDate);
    forms::attachEnterToTab(mskDate);
    forms::attachHighlight(txtShowVoucherNo);
    forms::attachKeyFilter(txtShowVoucherNo, forms::AllowDigitsOnly);
    forms::attachHighlight(cmbVoucherType);
    forms::attachEnterToTab(cmbVoucherType);
    tabChain({mskDate, txtShowVoucherNo, cmbVoucherType, cmdVoucherNoOkay, cmdVoucherNoCancel});

    // This date check covers only mskDate; the listing frame's period is checked by the base form.
    m_dateCheck = reports::dateChecks({mskDate});
    // On focus the date is checked, on click it must be accepted, and only then is the single
    // voucher printed.
    reports::guardButton(
        cmdVoucherNoOkay, [this] { m_dateCheck.checkOnFocus(); }, [this] { return m_dateCheck.acceptClick(); },
        [this] { printSingleVoucher(); });
    connect(cmdVoucherNoCancel, &QPushButton::clicked, this, [this] {
        // Closes the MDI sub-window that hosts the form when there is one, otherwise the form
        // itself.
        if (QWidget* sub = forms::subWindowOf(this))
            sub->close();
        else
            close();
    });
}

void frmPrintVoucher::prepareListing()
{
    // The two frames are kept mutually exclusive: each prepare method shows one outer frame and
    // hides the other.
    panel.outer->show();
    voucherNoPanel.outer->hide();
    cmdDailyVoucherListing->show();
}

void frmPrintVoucher::prepareRecordTracking()
{
    prepareListing();
    // Only makes the option visible; the checked option is left as it was.
    optRecordTracking->show();
}

void frmPrintVoucher::preparePrintVoucher()
{
    voucherNoPanel.outer->show();
    panel.outer->hide();
    cmdVoucherNoOkay->show();
}

QWidget* frmPrintVoucher::firstField() const
{
    // The listing frame's print button takes the first focus, not an option or a date.
    return cmdDailyVoucherListing;
}

reports::VoucherListingKind frmPrintVoucher::chosenListing() const
{
    using reports::VoucherListingKind;
    // Any of the four listed options gives its own kind; if none of them is checked, the result is
    // CrashReport.
    return reports::checkedChoice({{optAllVouchers, VoucherListingKind::AllVouchers},
                                   {optSingleVoucher, VoucherListingKind::SingleType},
                                   {optBounceVouchers, VoucherListingKind::BounceVouchers},
                                   {optRecordTracking, VoucherListingKind::RecordTracking}},
                                  VoucherListingKind::CrashReport);
}

void frmPrintVoucher::print()
{
    // The shared report dates are set from the period before the listing request is built.
    ReportStartDate = period().fromDate();
    ReportEndDate = period().toDate();
    const reports::VoucherListingKind kind = chosenListing();
    const reports::ListingRequest request{ReportStartDate, ReportEndDate, dates.from->maskedText(),
                                          dates.to->maskedText(), cmbVoucher->currentText()};
    forms::runGuarded([&] {
        reports::printReport(reports::voucherListingJob(reports::currentReportContext(), kind, request),
                             reports::voucherListingCaption(kind), cmdDailyVoucherListing, cmdDailyVoucherListing);
    });
}

void frmPrintVoucher::printSingleVoucher()
{
    // Nothing is printed unless the number and type pass CheckVoucherSearch.
    if (!CheckVoucherSearch(txtShowVoucherNo, cmbVoucherType))
        return;
    // The date is parsed from the masked text, separators included, as typed in the ##/##/####
    // box.
    const QDate voucherDate = dateFromMaskText(mskDate->maskedText());
    const long long number = txtShowVoucherNo->text().toLongLong();
    // The type is read from the single-voucher frame's own list, not from cmbVoucher.
    forms::runGuarded([&] {
        reports::printReport(reports::singleVoucherJob(reports::currentReportContext(), cmbVoucherType->currentText(),
                                                       number, voucherDate),
                             QStringLiteral("SINGLE VOUCHER"), cmdVoucherNoOkay, cmbVoucherType);
    });
}

}  // namespace corvans
