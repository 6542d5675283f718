#pragma once
// The brokerage invoice form: a deal brokered between a seller and a buyer
// entered, loaded by number, modified and deleted ("BI" in the ledger).

#include "sale/BrokerageInvoiceStore.h"
#include "sale/SaleDocumentForm.h"

#include <array>

namespace corvans {

class frmBrokeryInvoice : public SaleDocumentForm {
    Q_OBJECT
public:
    frmBrokeryInvoice();

    QLineEdit* txtVoucherType = nullptr;
    forms::MaskEdit* mskDate = nullptr;
    QLineEdit* txtVehicleNo = nullptr;
    QComboBox* utBuyerName = nullptr;
    forms::MaskEdit* mskBuyerCode = nullptr;
    QComboBox* utSellerName = nullptr;
    forms::MaskEdit* mskSellerCode = nullptr;
    QComboBox* utItemName = nullptr;
    forms::MaskEdit* mskItemCode = nullptr;
    QLineEdit* txtQuantity = nullptr;
    QLineEdit* txtRate = nullptr;
    QLineEdit* txtBrokeryBuyer = nullptr;
    QLineEdit* txtBrokeryBuyerTotal = nullptr;
    QLineEdit* txtDiscount = nullptr;
    QLineEdit* txtDiscountTotal = nullptr;
    QLineEdit* txtReceivable = nullptr;
    QLineEdit* txtBrokerySeller = nullptr;
    QLineEdit* txtBrokerySellerTotal = nullptr;
    QLineEdit* txtPayable = nullptr;
    QLineEdit* txtIncome = nullptr;
    QComboBox* utIncomeName = nullptr;
    forms::MaskEdit* mskIncomeCode = nullptr;

    // The next free number into the number box.
    void NextBrokeryInvoiceNo();
    // The invoice MODIFY and DELETE act on: the one last loaded.
    const std::optional<sale::LoadedBrokerageInvoice>& loaded() const { return m_loaded; }

private:
    // A typed amount: its box, the field it is read into and shown from,
    // and the step leaving it takes.
    struct AmountBox {
        QLineEdit* box;
        Decimal sale::BrokerageInvoice::*field;
        sale::BrokerageBox leaving;
    };
    std::array<AmountBox, 8> amountBoxes() const;

    sale::BrokerageInvoice invoiceFromFields() const;
    void showAmounts(const sale::BrokerageInvoice& invoice);
    void showInvoice(const sale::BrokerageInvoice& invoice);
    void amountLeft(sale::BrokerageBox box, bool changed);
    void numberLeft();
    std::optional<Refusal> documentMissing() override;
    std::optional<Refusal> check() const;
    void save();
    void modify();
    void remove();
    void done(const QString& message);

    std::optional<sale::LoadedBrokerageInvoice> m_loaded;
};

}  // namespace corvans
