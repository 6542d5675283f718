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
    forms::NameCode buyer;  // utBuyerName, mskBuyerCode
    forms::NameCode broker;  // utBrokerName, mskBrokerCode
    forms::NameCode item;  // utItemName, mskItemCode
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
    forms::NameCode income;  // utIncomeName, mskIncomeCode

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
    void print();

    sale::SaleInvoiceSession m_session;
};

}  // namespace corvans
