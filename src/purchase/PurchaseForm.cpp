/*
 * Builds and wires the boxes that every purchase document form shares. The constructor makes the
 * number box, the date box, the seller, broker and item name/code pairs, and one hidden search
 * grid. A derived form then calls wirePairs once its fields are declared, then addModeButtons and
 * startInEnterMode. The seller and broker pickers are kept in m_pickers and the item pair in
 * m_item, and all of them refill their name lists whenever the form is activated. Loading goes
 * through the derived leaveNumber, which uses numberToLoad, and each write ends in afterWrite.
 */
#include "purchase/PurchaseForm.h"

#include "platform/forms/FieldBehaviour.h"
#include "platform/forms/GuardedAction.h"
#include "platform/forms/Messages.h"
#include "platform/forms/SearchGrid.h"
#include "platform/forms/XpButton.h"
#include "shell/AccountPicker.h"

namespace corvans::purchase {

PurchaseForm::PurchaseForm(const QString& formName, const QString& title) : DocumentForm(formName, title)
{
    txtInvoiceNo = makeNumberBox(this);
    mskDate = makeDateBox(this, QStringLiteral("mskDate"));
    seller = makeNameCode(this, QStringLiteral("utSellerName"), QStringLiteral("mskSellerCode"));
    broker = makeNameCode(this, QStringLiteral("utBrokerName"), QStringLiteral("mskBrokerCode"));
    item = makeNameCode(this, QStringLiteral("utItemName"), QStringLiteral("mskItemCode"));
    dgSearch = makeSearchGrid(this);
}

void PurchaseForm::wirePairs(ItemCheck itemCheck)
{
    addAccountPair(seller, QStringLiteral("SELLER"));
    addAccountPair(broker, QStringLiteral("BROKER"));
    m_item = new ItemPair(item.name, item.code, itemCheck);
    // Leaving the number box runs the derived form's leaveNumber inside runGuarded.
    forms::onLostFocus(txtInvoiceNo, [this] { forms::runGuarded([&] { leaveNumber(); }); });
    checkDateOnLeaving(mskDate);
}

void PurchaseForm::addAccountPair(const forms::NameCode& pair, const QString& searchMode)
{
    // Every account pair shares the single dgSearch grid, and searchMode tells the picker which
    // pair a pick fills.
    m_pickers << makeAccountPair(this, pair, dgSearch, searchMode);
}

void PurchaseForm::addModeButtons(forms::NumberLock lock)
{
    buttons.okay = addButton(QStringLiteral("cmdOkay"), QStringLiteral("SAVE"));
    buttons.modify = addButton(QStringLiteral("cmdModify"), QStringLiteral("MODIFY"));
    buttons.remove = addButton(QStringLiteral("cmdDelete"), QStringLiteral("DELETE"));
    buttons.cancel = addCancelButton();
    setModeButtons(buttons.okay, buttons.modify, buttons.remove);
    // The mode buttons are registered with the form before the number box is given its lock.
    setNumberBox(txtInvoiceNo, lock);
}

void PurchaseForm::startInEnterMode()
{
    forms::runGuarded([&] {
        ShowDateInMask(QDate::currentDate(), mskDate);
        showNextNumber();
    });
    setMode(forms::DocumentMode::Enter);
}

std::optional<int> PurchaseForm::numberToLoad(const QString& outOfRange)
{
    const std::optional<int> number = boxNumber(txtInvoiceNo);
    if (!number)
        return std::nullopt;  // an empty box loads nothing
    // boxNumber returns -1 for a number too long for an int, so that number falls below 1 and is
    // refused here, as a typed 0 is.
    if (*number < 1 || *number > kMaxDocumentNo) {
        refuse(Refusal{outOfRange, kNumberField});
        return std::nullopt;
    }
    return number;
}

void PurchaseForm::showNextNumber()
{
    txtInvoiceNo->setText(QString::number(nextNumber()));
}

void PurchaseForm::afterWrite(const QString& message)
{
    messages().information(message);
    forms::runGuarded([&] { showNextNumber(); });
    mskDate->setFocus();
}

void PurchaseForm::showParty(const forms::NameCode& pair, const QString& code)
{
    // The picker is matched by its name box, because NameCode holds the same widget pointers the
    // picker was built on.
    for (AccountPicker* p : m_pickers) {
        if (p->nameBox() == pair.name) {
            // An empty code is shown as ledger::kEmptyCode, so the masked box never holds a blank.
            p->showCode(code.isEmpty() ? ledger::kEmptyCode : code);
            p->showNameForCode(true);
            return;
        }
    }
    // A pair without a picker, such as the item, just gets the code text as given, empty included.
    pair.code->setMaskedText(code);
}

void PurchaseForm::showItem(const QString& code)
{
    m_item->showItem(code);
}

void PurchaseForm::activated()
{
    forms::runGuarded([&] {
        // The pickers refill first, then the item list, all within one guarded block.
        for (AccountPicker* p : m_pickers)
            p->refill();
        m_item->refill();
    });
}

}  // namespace corvans::purchase
