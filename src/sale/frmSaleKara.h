#pragma once
// The kara sale invoice form: kara invoices entered, loaded by number,
// modified, deleted and printed. The menu keeps its commands hidden; they
// still open the form in their mode.

#include "sale/KaraSaleInvoiceSession.h"
#include "sale/SaleInvoiceFormBase.h"

#include <QHash>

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
    void amountLeft(sale::KaraBox box, QLineEdit* field);
    void numberLeft() override;
    std::optional<Refusal> check(sale::EntryAction action) override;
    void save() override;
    void modify() override;
    void remove() override;
    void print() override;
    std::optional<Refusal> documentMissing() override;

    sale::KaraSaleInvoiceSession m_session;
    // What each per-unit box showed last: a total is rebuilt only when its
    // per-unit value was edited, not when the box is merely passed through.
    QHash<const QLineEdit*, QString> m_shownPerUnit;
};

}  // namespace corvans
