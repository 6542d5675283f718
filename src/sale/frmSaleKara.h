#pragma once
// The kara sale invoice form: kara invoices entered, loaded by number,
// modified, deleted and printed. The menu keeps its commands hidden; they
// still open the form in their mode.

#include "sale/KaraSaleInvoiceSession.h"
#include "sale/SaleDocumentForm.h"

#include <QHash>

class QRadioButton;

namespace corvans {

class frmSaleKara : public SaleDocumentForm {
    Q_OBJECT
public:
    frmSaleKara();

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
    QLineEdit* txtQuantity = nullptr;
    QLineEdit* txtRate = nullptr;
    QLineEdit* txtWeight = nullptr;
    QLineEdit* txtBardana = nullptr;
    QLineEdit* txtNetWeight = nullptr;
    QLineEdit* txtTotal = nullptr;
    QLineEdit* txtNetTotal = nullptr;
    QLineEdit* txtBrokery = nullptr;
    QLineEdit* txtBrokeryTotal = nullptr;
    QLineEdit* txtDiscount = nullptr;
    QLineEdit* txtDiscountTotal = nullptr;
    QLineEdit* txtLoading = nullptr;
    QLineEdit* txtLoadingTotal = nullptr;
    QLineEdit* txtReceivable = nullptr;
    QComboBox* utIncomeName = nullptr;
    forms::MaskEdit* mskIncomeCode = nullptr;
    QRadioButton* optSaleInvoice = nullptr;

    const sale::KaraSaleInvoiceSession& session() const { return m_session; }

private:
    void readBoxes();
    // The record into the boxes; the number box keeps what it holds
    // unless `withNumber`.
    void showRecord(bool withNumber);
    void amountLeft(sale::KaraBox box, QLineEdit* field);
    void numberLeft();
    std::optional<Refusal> check(sale::EntryAction action);
    void save();
    void modify();
    void remove();
    void print();

    sale::KaraSaleInvoiceSession m_session;
    // What each per-unit box showed last: a total is rebuilt only when its
    // per-unit value was edited, not when the box is merely passed through.
    QHash<const QLineEdit*, QString> m_shownPerUnit;
};

}  // namespace corvans
