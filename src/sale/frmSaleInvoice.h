#pragma once
// The sale invoice form: MOONG ("SV") and CHANA ("SVC") invoices entered,
// loaded by number, modified, deleted and printed.

#include "sale/SaleDocumentForm.h"
#include "sale/SaleInvoiceSession.h"

namespace corvans {

class frmSaleInvoice : public SaleDocumentForm {
    Q_OBJECT
public:
    frmSaleInvoice();

    QComboBox* cmbSaleType = nullptr;
    QLineEdit* txtVoucherType = nullptr;
    forms::MaskEdit* mskDate = nullptr;
    QLineEdit* txtVehicleNo = nullptr;
    QLineEdit* utLoaderName = nullptr;
    QComboBox* utBuyerName = nullptr;
    forms::MaskEdit* mskBuyerCode = nullptr;
    QComboBox* utBrokerName = nullptr;
    forms::MaskEdit* mskBrokerCode = nullptr;
    QComboBox* utItemName = nullptr;
    forms::MaskEdit* mskItemCode = nullptr;
    QComboBox* utMarka = nullptr;
    QLineEdit* txtQuantity = nullptr;
    QLineEdit* txtRate = nullptr;
    QLineEdit* txtWeight = nullptr;
    QLineEdit* txtBardana = nullptr;
    QLineEdit* txtWatta = nullptr;
    QLineEdit* txtWattaTotal = nullptr;
    QLineEdit* txtNetWeight = nullptr;
    QLineEdit* txtTotal = nullptr;
    QLineEdit* txtBardanaPrice = nullptr;
    QLineEdit* txtBardanaTotal = nullptr;
    QLineEdit* txtNetTotal = nullptr;
    QLineEdit* txtBrokery = nullptr;
    QLineEdit* txtBrokeryTotal = nullptr;
    QLineEdit* txtDiscount = nullptr;
    QLineEdit* txtDiscountTotal = nullptr;
    QLineEdit* txtLoading = nullptr;
    QLineEdit* txtLoadingTotal = nullptr;
    QLineEdit* txtMunshiana = nullptr;
    QLineEdit* txtReceivable = nullptr;
    QComboBox* utIncomeName = nullptr;
    forms::MaskEdit* mskIncomeCode = nullptr;

    const sale::SaleInvoiceSession& session() const { return m_session; }

private:
    void readBoxes();
    void showRecord();
    void amountLeft(sale::SaleBox box, QLineEdit* field);
    void saleTypeLeft();
    void itemLeft();
    void numberLeft();
    std::optional<Refusal> check(sale::EntryAction action);
    void save();
    void modify();
    void remove();
    // After MODIFY and DELETE: the next number, with the focus.
    void numberMovedOn();
    void print();

    sale::SaleInvoiceSession m_session;
};

}  // namespace corvans
