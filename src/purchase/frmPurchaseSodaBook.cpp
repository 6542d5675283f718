/*
 * Builds the purchase soda book entry form on top of PurchaseForm, adding the quantity, rate,
 * personal-rate and Urdu text boxes, their labelled rows, and the save, modify and delete actions.
 * Each action reads the deal from the boxes through deal() and writes it with a PurchaseDealStore
 * on the current connection. Leaving the number box loads the deal of that number into m_loaded.
 * Modify and delete act only on that loaded deal and clear it after a successful write. A save
 * refused with kSodaBookExists shows the next free number.
 */
#include "purchase/frmPurchaseSodaBook.h"

#include "platform/forms/FieldBehaviour.h"
#include "platform/forms/FigureBox.h"
#include "shell/SharedState.h"

namespace corvans::purchase {

frmPurchaseSodaBook::frmPurchaseSodaBook()
    : PurchaseForm(QStringLiteral("frmPurchaseSodaBook"), QStringLiteral("PURCHASE SODA BOOK"))
{
    txtQuantity = makeValueBox(this, QStringLiteral("txtQuantity"), 5, BoxKeys::Digits);
    txtRate = makeValueBox(this, QStringLiteral("txtRate"), 5, BoxKeys::Digits);
    txtPRate = makeValueBox(this, QStringLiteral("txtPRate"), 5, BoxKeys::Digits);
    utLoading = makeUrduTextBox(this, QStringLiteral("utLoading"), 100);
    utRemarks = makeUrduTextBox(this, QStringLiteral("utRemarks"), 100);

    addField(QStringLiteral("SODA BOOK #:"), txtInvoiceNo, EnterKey::Stays);
    addField(QStringLiteral("DATE:"), mskDate);
    addField(QStringLiteral("BROKER NAME:"), broker.name);
    addField(QStringLiteral("BROKER CODE:"), broker.code);
    addField(QStringLiteral("PARTY NAME:"), seller.name);
    addField(QStringLiteral("PARTY CODE:"), seller.code);
    addField(QStringLiteral("ITEM NAME:"), item.name);
    addField(QStringLiteral("ITEM CODE:"), item.code);
    addField(QStringLiteral("QUANTITY:"), txtQuantity, EnterKey::Stays);
    addField(QStringLiteral("RATE:"), txtRate, EnterKey::Stays);
    addField(QStringLiteral("PERSONAL RATE:"), txtPRate, EnterKey::Stays);
    addField(QStringLiteral("DELIVERY:"), utLoading, EnterKey::Stays);
    addField(QStringLiteral("REMARKS:"), utRemarks, EnterKey::Stays);

    forms::setFigureCaptions(this, ledger::dealFigures(PurchaseDeal{}));

    // A deal may be saved without an item.
    wirePairs(ItemCheck::None);
    // Each of the three value boxes, when left blank, is set to "0" as it loses focus, so a blank
    // box shows zero rather than nothing.
    for (QLineEdit* box : {txtQuantity, txtRate, txtPRate})
        forms::onLostFocus(box, [box] {
            if (box->text().trimmed().isEmpty())
                box->setText(QStringLiteral("0"));
        });

    addModeButtons(forms::NumberLock::InEnterMode);

    // The braced list holds the check run for the button; save and modify check the deal as read
    // from the boxes, each with its own EntryAction.
    declareAction(buttons.okay, {[this] { return checkPurchaseDeal(deal(), EntryAction::Save); }}, [this] {
        const PurchaseDeal d = deal();
        // A returned refusal is shown and the action ends before afterWrite, so the success
        // message appears only when the store returns nothing.
        if (auto refusal = PurchaseDealStore(connection()).save(d, CurrentUserName, TodayDate)) {
            refuse(*refusal);
            if (refusal->message == kSodaBookExists)
                NextSodaNo();  // another user took it: the next free one
            return;
        }
        afterWrite(kSodaBookSaved);
    });
    // Unlike save, modify needs the loaded deal and passes it along with the edited one, so the
    // store gets both the old record and the new values.
    declareAction(buttons.modify, {[this] { return checkPurchaseDeal(deal(), EntryAction::Modify); }}, [this] {
        if (!m_loaded)
            return refuse(Refusal{kSodaBookNotFound, kNumberField});
        const PurchaseDeal d = deal();
        if (auto refusal = PurchaseDealStore(connection()).modify(*m_loaded, d, CurrentUserName, TodayDate))
            return refuse(*refusal);
        // The loaded deal is cleared after the write, so a second MODIFY or DELETE without
        // reloading the number is refused as not found.
        m_loaded.reset();
        afterWrite(kSodaBookModified);
    });
    // Remove is declared with an empty check list, so no checkPurchaseDeal runs; its only
    // precondition is a loaded deal.
    declareAction(buttons.remove, {}, [this] {
        if (!m_loaded)
            return refuse(Refusal{kSodaBookNotFound, kNumberField});
        // Along with the loaded deal, the store gets the number typed (0 when the box does not
        // parse) and the date read from the mask.
        if (auto refusal = PurchaseDealStore(connection())
                               .remove(*m_loaded, boxNumber(txtInvoiceNo).value_or(0),
                                       dateFromMaskText(mskDate->maskedText())))
            return refuse(*refusal);
        m_loaded.reset();
        afterWrite(kSodaBookDeleted);
    });

    finishLayout({buttons.okay, buttons.modify, buttons.remove, buttons.cancel});
    startInEnterMode();
}

void frmPurchaseSodaBook::NextSodaNo()
{
    showNextNumber();
}

// Every call builds a fresh store on the current connection and asks it, so the number is read
// anew each time.
int frmPurchaseSodaBook::nextNumber()
{
    return PurchaseDealStore(connection()).nextNumber();
}

// Reports a missing document against the number field whenever no deal is loaded, whatever the
// boxes show.
std::optional<Refusal> frmPurchaseSodaBook::documentMissing()
{
    if (m_loaded)
        return std::nullopt;
    return Refusal{texts::documents::kSodaBookNotFound, kNumberField};
}

PurchaseDeal frmPurchaseSodaBook::deal() const
{
    PurchaseDeal d;
    readHead(d);
    d.quantity = forms::figureOf(txtQuantity);
    d.rate = forms::figureOf(txtRate);
    d.pRate = forms::figureOf(txtPRate);
    d.loading = utLoading->text();
    d.remarks = utRemarks->text();
    return d;
}

void frmPurchaseSodaBook::leaveNumber()
{
    // When numberToLoad gives no number, the method returns at once, leaving the boxes and
    // m_loaded unchanged.
    const std::optional<int> number = numberToLoad(kSodaBookNumberRange);
    if (!number)
        return;
    // m_loaded is replaced on every load; it is empty when no deal has this number, which makes
    // later MODIFY and DELETE refuse.
    m_loaded = PurchaseDealStore(connection()).load(*number);
    if (m_loaded) {
        showDeal(m_loaded->record);
        return;
    }
    // No deal: the date, parties, item and personal rate stay.
    txtQuantity->setText(QStringLiteral("0"));
    txtRate->setText(QStringLiteral("0"));
    utLoading->clear();
    utRemarks->clear();
}

void frmPurchaseSodaBook::showDeal(const PurchaseDeal& d)
{
    ShowDateInMask(d.vDate, mskDate);
    showParty(broker, d.brokerCode);
    showItem(d.itemCode);
    showValue(txtQuantity, d.quantity);
    showValue(txtRate, d.rate);
    showValue(txtPRate, d.pRate);
    showParty(seller, d.sellerCode);
    utLoading->setText(d.loading);
    utRemarks->setText(d.remarks);
}

}  // namespace corvans::purchase
