#pragma once
// What the purchase deal book (frmPurchaseSodaBook) and the two invoice
// forms share on the document form: the number and date boxes, the seller,
// broker and item pairs with their search grid, the mode buttons, and the
// steps around loading and writing a document. A form declares its own
// fields (these among them, in its order), then wires the pairs.

#include "platform/forms/DocumentForm.h"
#include "platform/forms/MaskEdit.h"
#include "purchase/DocumentStore.h"
#include "purchase/PurchaseFormParts.h"
#include "shell/DateProcedures.h"

#include <QComboBox>
#include <QLineEdit>
#include <QList>
#include <optional>

namespace corvans {

class AccountPicker;

namespace purchase {

class ItemPair;

class PurchaseForm : public forms::DocumentForm {
    Q_OBJECT
public:
    QLineEdit* txtInvoiceNo = nullptr;
    forms::MaskEdit* mskDate = nullptr;
    forms::NameCode seller;  // utSellerName, mskSellerCode
    forms::NameCode broker;  // utBrokerName, mskBrokerCode
    forms::NameCode item;  // utItemName, mskItemCode
    forms::SearchGrid* dgSearch = nullptr;
    forms::ModeButtons buttons;  // cmdOkay, cmdModify, cmdDelete, cmdCancel

protected:
    // Makes the shared boxes; the form adds them as fields.
    PurchaseForm(const QString& formName, const QString& title);

    // Once the fields are declared: the Urdu account search of the seller
    // and broker, the item pair (refusing to be left without an item or
    // not), leaving the number box loads (leaveNumber) and leaving the date
    // box checks it.
    void wirePairs(ItemCheck itemCheck);
    // Another account pair with the Urdu search over dgSearch; a pick under
    // `searchMode` fills it.
    void addAccountPair(const forms::NameCode& pair, const QString& searchMode);
    // SAVE, MODIFY, DELETE and CANCEL, the mode buttons, and the number box.
    void addModeButtons(forms::NumberLock lock);
    // Today's date and the next number, in ENTER mode.
    void startInEnterMode();

    // The number typed to load: nullopt for an empty box, or (refused) one
    // out of range (refused with `outOfRange`).
    std::optional<int> numberToLoad(const QString& outOfRange = kInvoiceNoOutOfRange);
    virtual void leaveNumber() = 0;
    // The largest number of the document's table plus one.
    virtual int nextNumber() = 0;
    void showNextNumber();
    // Says the write is done, proposes the next number, focuses the date.
    void afterWrite(const QString& message);

    // Shows an account pair (seller, broker or another) or the item as
    // loaded or prefilled.
    void showParty(const forms::NameCode& pair, const QString& code);
    void showItem(const QString& code);

    // The identity, parties and item every purchase record takes from the boxes.
    template <class Record>
    void readHead(Record& r) const;

    void activated() override;

private:
    QList<AccountPicker*> m_pickers;
    ItemPair* m_item = nullptr;
};

template <class Record>
void PurchaseForm::readHead(Record& r) const
{
    r.invoiceNo = boxNumber(txtInvoiceNo).value_or(0);
    r.vDate = dateFromMaskText(mskDate->maskedText());
    r.sellerCode = codeOf(seller.code);
    r.sellerName = seller.name->currentText();
    r.brokerCode = codeOf(broker.code);
    r.brokerName = broker.name->currentText();
    r.itemCode = codeOf(item.code);
    r.itemName = item.name->currentText();
}

}  // namespace purchase
}  // namespace corvans
