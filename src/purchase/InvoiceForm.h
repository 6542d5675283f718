#pragma once
// The two purchase invoice forms (frmPurchaseInvoice, frmPurchaseChana) on
// the purchase form (PurchaseForm.h). A form declares its value boxes in a table:
// each box's name, caption, length, keys, the record's field it shows (or
// the computed amount, for a read-only box) and the rule of the record that
// runs when it is left. Everything else is the same for both invoices:
//
// - the number box's loader: ENTER refuses a used number and starts from
//   the deal of the same number (the deal's quantity runs the quantity rule
//   when it changes the box); MODIFY and DELETE load the invoice (or,
//   without one, zero the values);
// - leaving a value box: an empty box becomes "0" (an empty or 0 quantity
//   "1"); when the box then holds another value than when it was entered,
//   the box's rule runs, and the computed amounts are shown again. A box
//   passed through runs no rule, so a loaded total (7.5 on 3 bags) and a
//   loaded bardana stay as stored until the user changes the quantity or
//   the per-unit value;
// - SAVE, MODIFY and DELETE check on the focus and again on the click; the
//   store writes in one transaction and refuses, with nothing written, a
//   closed date, a used number, an invoice gone or changed since its load;
// - PRINT prints the invoice last saved, modified, loaded or prefilled.

#include "platform/report/ReportJob.h"
#include "purchase/InvoiceStore.h"
#include "purchase/PurchaseDealStore.h"
#include "purchase/PurchaseForm.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace corvans::purchase {

inline const QString kInvoiceSaved = QStringLiteral("Purchase Invoice has saved successfully");
inline const QString kInvoiceModified = QStringLiteral("Purchase Invoice has modified successfully");
inline const QString kInvoiceDeleted = QStringLiteral("Purchase Invoice has deleted successfully");

// What the two invoice forms share, apart from their records. The number,
// date, seller, broker, item, search grid and mode buttons are PurchaseForm's.
class InvoiceFormBase : public PurchaseForm {
    Q_OBJECT
public:
    QLineEdit* txtVoucherType = nullptr;
    QLineEdit* txtVehicleNo = nullptr;
    QLineEdit* utLoaderName = nullptr;
    forms::NameCode income;  // utIncomeName, mskIncomeCode
    forms::XpButton* cmdPrint = nullptr;

    // A value box by name (txtQuantity ...); null when the form has none.
    QLineEdit* valueBox(const QString& name) const;
    // The invoice PRINT prints: last saved, modified, loaded or prefilled.
    int currentInvoiceNo() const { return m_currentInvoiceNo; }

    // NextInvoiceNo: the largest number of the table plus one.
    void NextInvoiceNo();

protected:
    InvoiceFormBase(const QString& formName, const QString& title, const QString& voucherType);

    // The identity, parties and item (before the values) and the expense
    // account (after them), in the tab order of the form.
    void addHeadFields();
    QLineEdit* addValueBox(const QString& name, const QString& caption, int maxLength, BoxKeys keys,
                           bool readOnly);
    // A box the user never sees (the hidden penalty and tax of a purchase invoice).
    QLineEdit* addHiddenBox(const QString& name);
    void addIncomeFields(const QString& caption);
    // The buttons, their actions, the columns of the fields.
    void finishForm(const QList<FieldColumn>& columns);

    // The document's own steps.
    virtual bool invoiceExists(int number) = 0;
    virtual std::optional<Refusal> checkEntry(EntryAction action) = 0;
    virtual void recalculate() = 0;
    virtual void prefill(const PurchaseDeal& deal) = 0;
    virtual bool load(int number) = 0;  // false when there is no such invoice
    virtual void zeroValues() = 0;
    virtual std::optional<Refusal> save() = 0;
    virtual std::optional<Refusal> modify() = 0;
    virtual std::optional<Refusal> remove() = 0;
    virtual report::ReportJob printJob(int number) = 0;

    // The fields every invoice record takes from the boxes.
    void readCommon(PurchaseInvoiceCommon& r) const;
    void showCommon(const PurchaseInvoiceCommon& r);
    void setCurrentInvoiceNo(int number) { m_currentInvoiceNo = number; }

    QList<QLineEdit*> m_valueBoxes;

private:
    void leaveNumber() override;
    void print();

    int m_currentInvoiceNo = 0;
};

// One row of a form's value-box table.
template <class Record, class Box, class Amounts>
struct ValueBoxDeclaration {
    const char* name;
    const char* caption;
    int maxLength;
    BoxKeys keys;
    Decimal Record::*member = nullptr;    // the field it shows; null for a computed box
    Decimal Amounts::*amount = nullptr;  // the computed amount a read-only box shows
    std::optional<Box> rule;             // the record's rule when the box is left changed
    bool hidden = false;
    bool keptWhenMissing = false;        // kept when MODIFY finds no invoice of the number
};

// The form of one invoice. Traits names the record, its boxes, amounts,
// store, computation and print.
template <class Traits>
class InvoiceForm : public InvoiceFormBase {
public:
    using Record = typename Traits::Record;
    using Box = typename Traits::Box;
    using Amounts = typename Traits::Amounts;
    using Store = typename Traits::Store;
    using Declared = ValueBoxDeclaration<Record, Box, Amounts>;

    InvoiceForm(const QString& formName, const QString& title);

    // The record as the boxes hold it.
    Record record() const;

protected:
    int nextNumber() override;
    bool invoiceExists(int number) override;
    std::optional<Refusal> checkEntry(EntryAction action) override;
    void recalculate() override;
    void prefill(const PurchaseDeal& deal) override;
    bool load(int number) override;
    void zeroValues() override;
    std::optional<Refusal> save() override;
    std::optional<Refusal> modify() override;
    std::optional<Refusal> remove() override;
    std::optional<Refusal> documentMissing() override;
    report::ReportJob printJob(int number) override;

private:
    void leaveValueBox(const Declared& declared, QLineEdit* box);
    // Shows the record's fields whose boxes read otherwise, then the amounts.
    void showRecord(const Record& r);

    std::vector<std::pair<Declared, QLineEdit*>> m_boxes;
    std::optional<typename Store::Loaded> m_loaded;
};

}  // namespace corvans::purchase
