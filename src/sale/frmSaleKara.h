#pragma once
// The kara sale invoice form: kara invoices entered, loaded by number,
// modified, deleted and printed. The menu keeps its commands hidden; they
// still open the form in their mode.

#include "sale/KaraSaleInvoiceSession.h"
#include "sale/SaleInvoiceFormBase.h"

class QRadioButton;

namespace corvans {

class frmSaleKara : public SaleInvoiceFormBase {
    Q_OBJECT
public:
    frmSaleKara();

    QRadioButton* optSaleInvoice = nullptr;

    const sale::KaraSaleInvoiceSession& session() const { return m_session; }

private:
    void readBoxes() override;
    // The record into the boxes; the number box keeps what it holds
    // unless `withNumber`.
    void showRecord(bool withNumber);
    // An amount box left: its own rule when it holds another value than
    // when it was entered, else only the figures computed again.
    void amountLeft(sale::KaraBox box, bool changed);
    void numberLeft() override;
    std::optional<Refusal> check(sale::EntryAction action) override;
    void save() override;
    void modify() override;
    void remove() override;
    void print() override;
    std::optional<Refusal> documentMissing() override;

    sale::KaraSaleInvoiceSession m_session;
};

}  // namespace corvans
