#include "reports/frmPrintVoucher.h"

#include "platform/forms/ChildForm.h"
#include "platform/forms/FieldBehaviour.h"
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

using reports::place;

namespace {

reports::ReportForm::Setup setup()
{
    reports::ReportForm::Setup s;
    s.formName = "frmPrintVoucher";
    s.title = QStringLiteral("VOUCHER LISTING");
    s.printName = "cmdDailyVoucherListing";
    s.minimisedCaption = QStringLiteral("PRINT VOUCHER");
    s.bodyHeight = 128;
    return s;
}

QFrame* panel(QWidget* parent, const char* name, const QRect& geometry)
{
    QFrame* f = place(new QFrame(parent), name, geometry);
    f->setFrameShape(QFrame::StyledPanel);
    return f;
}

}  // namespace

frmPrintVoucher::frmPrintVoucher(QWidget* parent) : reports::ReportForm(setup(), parent)
{
    setWindowTitle(QStringLiteral("PRINT VOUCHER"));
    frOuterVoucherDate = frOuter;
    frOuter->setObjectName(QStringLiteral("frOuterVoucherDate"));
    frClosingDate = frTitle;
    frTitle->setObjectName(QStringLiteral("frClosingDate"));
    lblClosingDate = lblTitle;
    lblTitle->setObjectName(QStringLiteral("lblClosingDate"));
    Frame1 = frButton;
    frButton->setObjectName(QStringLiteral("Frame1"));
    cmdDailyVoucherListing = cmdPrint;
    cmdVoucherCancel = cmdCancel;
    cmdCancel->setObjectName(QStringLiteral("cmdVoucherCancel"));

    const int top = bodyTop();
    optAllVouchers = place(new QRadioButton(QStringLiteral("ALL VOUCHERS"), frDates), "optAllVouchers", {60, top, 180, 22});
    optSingleVoucher = place(new QRadioButton(QStringLiteral("SINGLE VOUCHER"), frDates), "optSingleVoucher",
                             {60, top + 24, 180, 22});
    cmbVoucher = place(new QComboBox(frDates), "cmbVoucher", {246, top + 24, 90, 24});
    optBounceVouchers = place(new QRadioButton(QStringLiteral("BOUNCE VOUCHERS"), frDates), "optBounceVouchers",
                              {60, top + 48, 260, 22});
    optRecordTracking = place(new QRadioButton(QStringLiteral("RECORD TRACKING"), frDates), "optRecordTracking",
                              {60, top + 72, 260, 22});
    optVoucherCrashReport = place(new QRadioButton(QStringLiteral("VOUCHER CRASH REPORT UPTO DATE"), frDates),
                                  "optVoucherCrashReport", {60, top + 96, 320, 22});
    optSingleVoucher->setChecked(true);
    forms::attachHighlight(cmbVoucher);
    forms::attachEnterToTab(cmbVoucher);
    setTabOrder(mskDateTo, optAllVouchers);
    setTabOrder(optAllVouchers, optSingleVoucher);
    setTabOrder(optSingleVoucher, cmbVoucher);
    setTabOrder(cmbVoucher, optBounceVouchers);
    setTabOrder(optBounceVouchers, optRecordTracking);
    setTabOrder(optRecordTracking, optVoucherCrashReport);
    setTabOrder(optVoucherCrashReport, cmdDailyVoucherListing);

    buildVoucherNoFrame();

    // Both lists: the voucher types posted when the form was loaded.
    reports::tellFailure([this] {
        const QStringList types = reports::postedVoucherTypes(connection());
        cmbVoucher->addItems(types);
        cmbVoucherType->addItems(types);
    });
    cmbVoucher->setCurrentIndex(-1);
    cmbVoucherType->setCurrentIndex(-1);
    ShowDateInMask(QDate::currentDate(), mskDate);
}

void frmPrintVoucher::buildVoucherNoFrame()
{
    frOuterVoucherNo = panel(this, "frOuterVoucherNo", frOuter->geometry());
    const int w = frOuter->width();
    frVoucherNo = panel(frOuterVoucherNo, "frVoucherNo", {8, 8, w - 16, 50});
    lblVoucherNo = place(new QLabel(QStringLiteral("PRINT VOUCHER"), frVoucherNo), "lblVoucherNo", {});
    lblVoucherNo->setAlignment(Qt::AlignCenter);
    frVoucherFields = panel(frOuterVoucherNo, "frVoucherFields", {8, 64, w - 16, 108});
    lblDate = place(new QLabel(QStringLiteral("DATE:"), frVoucherFields), "lblDate", {60, 12, 110, 24});
    mskDate = place(new forms::MaskEdit(QStringLiteral("##/##/####"), frVoucherFields), "mskDate", {178, 12, 110, 24});
    lblShowVoucherNo = place(new QLabel(QStringLiteral("VOUCHER #:"), frVoucherFields), "lblShowVoucherNo",
                             {60, 44, 110, 24});
    txtShowVoucherNo = place(new QLineEdit(frVoucherFields), "txtShowVoucherNo", {178, 44, 110, 24});
    txtShowVoucherNo->setMaxLength(9);
    lblVoucherType = place(new QLabel(QStringLiteral("VOUCHER TYPE:"), frVoucherFields), "lblVoucherType",
                           {60, 76, 110, 24});
    cmbVoucherType = place(new QComboBox(frVoucherFields), "cmbVoucherType", {178, 76, 110, 24});
    frButtonVoucherNo = panel(frOuterVoucherNo, "frButton", {8, 178, w - 16, 40});
    cmdVoucherNoOkay = place(new forms::XpButton(QStringLiteral("VIEW"), frButtonVoucherNo), "cmdVoucherNoOkay",
                             {120, 7, 89, 25});
    cmdVoucherNoCancel = place(new forms::XpButton(QStringLiteral("CANCEL"), frButtonVoucherNo),
                               "cmdVoucherNoCancel", {220, 7, 89, 25});
    frOuterVoucherNo->resize(frOuter->width(), 226);
    frOuterVoucherNo->hide();

    forms::attachHighlight(mskDate);
    forms::attachEnterToTab(mskDate);
    forms::attachHighlight(txtShowVoucherNo);
    forms::attachKeyFilter(txtShowVoucherNo, forms::AllowDigitsOnly);
    forms::attachHighlight(cmbVoucherType);
    forms::attachEnterToTab(cmbVoucherType);
    setTabOrder(mskDate, txtShowVoucherNo);
    setTabOrder(txtShowVoucherNo, cmbVoucherType);
    setTabOrder(cmbVoucherType, cmdVoucherNoOkay);
    setTabOrder(cmdVoucherNoOkay, cmdVoucherNoCancel);

    reports::guardButton(
        cmdVoucherNoOkay,
        [this] {
            m_refused = !ValidateDate(mskDate);
            m_refusedDate = mskDate->maskedText();
        },
        [this] {
            if (checkDateText(mskDate->maskedText()) == DateTextCheck::Valid)
                return true;
            // Refused once on the button's focus: not told twice.
            if (!(m_refused && m_refusedDate == mskDate->maskedText()))
                ValidateDate(mskDate);
            m_refused = false;
            return false;
        },
        [this] { printSingleVoucher(); });
    connect(cmdVoucherNoCancel, &QPushButton::clicked, this, [this] {
        if (QWidget* sub = forms::subWindowOf(this))
            sub->close();
        else
            close();
    });
}

void frmPrintVoucher::showEvent(QShowEvent* event)
{
    reports::ReportForm::showEvent(event);
    if (m_placed)
        return;
    m_placed = true;
    forms::CenterOuterFrame(this, frOuterVoucherNo);
    forms::FormatTitleLabel(lblVoucherNo, frVoucherNo);
    reports::centreButtonPair(frButtonVoucherNo, cmdVoucherNoOkay, cmdVoucherNoCancel);
    forms::SetButtonColors(cmdVoucherNoOkay);
    forms::SetButtonColors(cmdVoucherNoCancel);
}

void frmPrintVoucher::prepareListing()
{
    frOuterVoucherDate->show();
    frOuterVoucherNo->hide();
    cmdDailyVoucherListing->show();
}

void frmPrintVoucher::prepareRecordTracking()
{
    prepareListing();
    optRecordTracking->show();
}

void frmPrintVoucher::preparePrintVoucher()
{
    frOuterVoucherNo->show();
    frOuterVoucherDate->hide();
    cmdVoucherNoOkay->show();
}

QWidget* frmPrintVoucher::firstField() const
{
    return cmdDailyVoucherListing;
}

reports::VoucherListingKind frmPrintVoucher::chosenListing() const
{
    if (optAllVouchers->isChecked())
        return reports::VoucherListingKind::AllVouchers;
    if (optSingleVoucher->isChecked())
        return reports::VoucherListingKind::SingleType;
    if (optBounceVouchers->isChecked())
        return reports::VoucherListingKind::BounceVouchers;
    if (optRecordTracking->isChecked())
        return reports::VoucherListingKind::RecordTracking;
    return reports::VoucherListingKind::CrashReport;
}

void frmPrintVoucher::print()
{
    ReportStartDate = period().fromDate();
    ReportEndDate = period().toDate();
    const reports::VoucherListingKind kind = chosenListing();
    const reports::ListingRequest request{ReportStartDate, ReportEndDate, mskDateFrom->maskedText(),
                                          mskDateTo->maskedText(), cmbVoucher->currentText()};
    reports::tellFailure([&] {
        reports::printReport(reports::voucherListingJob(reports::currentReportContext(), kind, request),
                             reports::voucherListingCaption(kind), cmdDailyVoucherListing, cmdDailyVoucherListing);
    });
}

void frmPrintVoucher::printSingleVoucher()
{
    if (txtShowVoucherNo->text().isEmpty()) {
        messages().critical(QStringLiteral("Please enter voucher #, empty field doesn't show any voucher"));
        txtShowVoucherNo->setFocus();
        return;
    }
    if (cmbVoucherType->currentText().isEmpty()) {
        messages().critical(QStringLiteral("Voucher type is missing, please select voucher type"));
        cmbVoucherType->setFocus();
        return;
    }
    const QDate voucherDate = dateFromMaskText(mskDate->maskedText());
    const long long number = txtShowVoucherNo->text().toLongLong();
    reports::tellFailure([&] {
        reports::printReport(reports::singleVoucherJob(reports::currentReportContext(), cmbVoucherType->currentText(),
                                                       number, voucherDate),
                             QStringLiteral("SINGLE VOUCHER"), cmdVoucherNoOkay, cmbVoucherType);
    });
}

}  // namespace corvans
