#pragma once
// The voucher printing form, with two frames: the listing frame (voucher
// listings of a period and the voucher crash report) and the single-voucher
// frame (one voucher by type, number and date). The menu command chooses the
// frame.

#include "reports/ReportForm.h"
#include "reports/VoucherListing.h"

class QComboBox;
class QLineEdit;
class QRadioButton;

namespace corvans {

class frmPrintVoucher : public reports::ReportForm {
    Q_OBJECT
public:
    explicit frmPrintVoucher(QWidget* parent = nullptr);

    // DAILY JOURNAL VOUCHER, VOUCHER LISTING and RECORD TRACKING: the
    // listing frame (RECORD TRACKING leaves the chosen option alone).
    void prepareListing();
    void prepareRecordTracking();
    // PRINT VOUCHER: the single-voucher frame.
    void preparePrintVoucher();

    // The listing frame is the report form's panel: frOuterVoucherDate,
    // frClosingDate with lblClosingDate, frDates and Frame1.
    QRadioButton* optAllVouchers = nullptr;
    QRadioButton* optSingleVoucher = nullptr;
    QComboBox* cmbVoucher = nullptr;
    QRadioButton* optBounceVouchers = nullptr;
    QRadioButton* optRecordTracking = nullptr;
    QRadioButton* optVoucherCrashReport = nullptr;
    forms::XpButton* cmdDailyVoucherListing = nullptr;
    forms::XpButton* cmdVoucherCancel = nullptr;

    // The single-voucher frame: frOuterVoucherNo, frVoucherNo with
    // lblVoucherNo, frVoucherFields and frButton.
    forms::Panel voucherNoPanel;
    QLabel* lblDate = nullptr;
    forms::MaskEdit* mskDate = nullptr;
    QLabel* lblShowVoucherNo = nullptr;
    QLineEdit* txtShowVoucherNo = nullptr;
    QLabel* lblVoucherType = nullptr;
    QComboBox* cmbVoucherType = nullptr;
    forms::XpButton* cmdVoucherNoOkay = nullptr;
    forms::XpButton* cmdVoucherNoCancel = nullptr;

protected:
    void print() override;
    QWidget* firstField() const override;

private:
    void buildVoucherNoFrame();
    void printSingleVoucher();
    reports::VoucherListingKind chosenListing() const;

    reports::BoxChecks m_dateCheck;  // the date, by the VIEW button
};

}  // namespace corvans
