#pragma once
// The sale invoice form: MOONG ("SV") and CHANA ("SVC") invoices entered,
// loaded by number, modified, deleted and printed.

#include "sale/SaleInvoiceFormBase.h"
#include "sale/SaleInvoiceSession.h"

class QRadioButton;

namespace corvans {

class frmSaleInvoice : public SaleInvoiceFormBase {
    Q_OBJECT
public:
    frmSaleInvoice();

    QComboBox* cmbSaleType = nullptr;
    QComboBox* utMarka = nullptr;
    QLineEdit* txtWatta = nullptr;
    QLineEdit* txtWattaTotal = nullptr;
    QLineEdit* txtBardanaPrice = nullptr;
    QLineEdit* txtBardanaTotal = nullptr;
    QLineEdit* txtMunshiana = nullptr;
    QRadioButton* optSaleInvoice = nullptr;

    const sale::SaleInvoiceSession& session() const { return m_session; }

private:
    void readBoxes() override;
    void showRecord();
    // An amount box left: its own rule when it holds another value than
    // when it was entered, else only the figures computed again.
    void amountLeft(sale::SaleBox box, bool changed);
    void saleTypeLeft();
    void itemLeft();
    bool refusedWithoutItem();
    void numberLeft() override;
    std::optional<Refusal> check(sale::EntryAction action) override;
    void save() override;
    void modify() override;
    void remove() override;
    // After MODIFY and DELETE: the next number, with the focus.
    void numberMovedOn();
    void print() override;
    std::optional<Refusal> documentMissing() override;

    sale::SaleInvoiceSession m_session;
};

}  // namespace corvans
