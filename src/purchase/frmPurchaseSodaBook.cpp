#include "purchase/frmPurchaseSodaBook.h"

#include "platform/forms/FieldBehaviour.h"
#include "platform/forms/GuardedAction.h"
#include "platform/forms/KeyFilters.h"
#include "platform/forms/MaskEdit.h"
#include "platform/forms/Messages.h"
#include "platform/forms/SearchGrid.h"
#include "purchase/PurchaseFormParts.h"
#include "shell/AccountPicker.h"
#include "shell/DateProcedures.h"
#include "shell/Lookups.h"
#include "shell/SharedState.h"

#include <QComboBox>
#include <QLineEdit>

namespace corvans::purchase {

frmPurchaseSodaBook::frmPurchaseSodaBook()
    : DocumentForm(QStringLiteral("frmPurchaseSodaBook"), QStringLiteral("PURCHASE SODA BOOK"))
{
    txtInvoiceNo = makeNumberBox(this);
    mskDate = makeDateBox(this, QStringLiteral("mskDate"));
    broker = makeNameCode(this, QStringLiteral("utBrokerName"), QStringLiteral("mskBrokerCode"));
    seller = makeNameCode(this, QStringLiteral("utSellerName"), QStringLiteral("mskSellerCode"));
    item = makeNameCode(this, QStringLiteral("utItemName"), QStringLiteral("mskItemCode"));
    txtQuantity = makeValueBox(this, QStringLiteral("txtQuantity"), 5, BoxKeys::Digits);
    txtRate = makeValueBox(this, QStringLiteral("txtRate"), 5, BoxKeys::Digits);
    txtPRate = makeValueBox(this, QStringLiteral("txtPRate"), 5, BoxKeys::Digits);
    utLoading = makeUrduTextBox(this, QStringLiteral("utLoading"), 100);
    utRemarks = makeUrduTextBox(this, QStringLiteral("utRemarks"), 100);
    dgSearch = makeSearchGrid(this);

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

    m_broker = makeAccountPair(this, broker.name, broker.code, dgSearch);
    m_seller = makeAccountPair(this, seller.name, seller.code, dgSearch);
    m_item = new ItemPair(item.name, item.code);

    forms::onLostFocus(txtInvoiceNo, [this] { forms::runGuarded([&] { leaveNumber(); }); });
    checkDateOnLeaving(mskDate);
    for (QLineEdit* box : {txtQuantity, txtRate, txtPRate})
        forms::onLostFocus(box, [box] {
            if (box->text().trimmed().isEmpty())
                box->setText(QStringLiteral("0"));
        });

    buttons.okay = addButton(QStringLiteral("cmdOkay"), QStringLiteral("SAVE"));
    buttons.modify = addButton(QStringLiteral("cmdModify"), QStringLiteral("MODIFY"));
    buttons.remove = addButton(QStringLiteral("cmdDelete"), QStringLiteral("DELETE"));
    buttons.cancel = addCancelButton();
    setModeButtons(buttons.okay, buttons.modify, buttons.remove);
    setNumberBox(txtInvoiceNo, forms::NumberLock::InEnterMode);

    declareAction(buttons.okay, {[this] { return checkPurchaseDeal(deal(), EntryAction::Save); }}, [this] {
        const PurchaseDeal d = deal();
        if (auto refusal = PurchaseDealStore(connection()).save(d, CurrentUserName, TodayDate)) {
            refuse(*refusal);
            if (refusal->message == kSodaBookExists)
                NextSodaNo();  // another user took it: the next free one
            return;
        }
        afterWrite(kSodaBookSaved);
    });
    declareAction(buttons.modify, {[this] { return checkPurchaseDeal(deal(), EntryAction::Modify); }}, [this] {
        if (!m_loaded)
            return refuse(Refusal{kInvoiceNotFound, kNumberField});
        const PurchaseDeal d = deal();
        if (auto refusal = PurchaseDealStore(connection()).modify(*m_loaded, d, CurrentUserName, TodayDate))
            return refuse(*refusal);
        m_loaded.reset();
        afterWrite(kSodaBookModified);
    });
    declareAction(buttons.remove, {}, [this] {
        if (!m_loaded)
            return refuse(Refusal{kInvoiceNotFound, kNumberField});
        if (auto refusal = PurchaseDealStore(connection())
                               .remove(*m_loaded, boxNumber(txtInvoiceNo).value_or(0),
                                       dateFromMaskText(mskDate->maskedText())))
            return refuse(*refusal);
        m_loaded.reset();
        afterWrite(kSodaBookDeleted);
    });

    finishLayout({buttons.okay, buttons.modify, buttons.remove, buttons.cancel});
    forms::runGuarded([&] {
        ShowDateInMask(QDate::currentDate(), mskDate);
        NextSodaNo();
    });
    setMode(forms::DocumentMode::Enter);
}

void frmPurchaseSodaBook::activated()
{
    forms::runGuarded([&] {
        m_broker->refill();
        m_seller->refill();
        m_item->refill();
    });
}

void frmPurchaseSodaBook::NextSodaNo()
{
    txtInvoiceNo->setText(QString::number(PurchaseDealStore(connection()).nextNumber()));
}

PurchaseDeal frmPurchaseSodaBook::deal() const
{
    PurchaseDeal d;
    d.invoiceNo = boxNumber(txtInvoiceNo).value_or(0);
    d.vDate = dateFromMaskText(mskDate->maskedText());
    d.brokerCode = codeOf(broker.code);
    d.brokerName = broker.name->currentText();
    d.sellerCode = codeOf(seller.code);
    d.sellerName = seller.name->currentText();
    d.itemCode = codeOf(item.code);
    d.itemName = item.name->currentText();
    d.quantity = boxValue(txtQuantity);
    d.rate = boxValue(txtRate);
    d.pRate = boxValue(txtPRate);
    d.loading = utLoading->text();
    d.remarks = utRemarks->text();
    return d;
}

void frmPurchaseSodaBook::leaveNumber()
{
    const std::optional<int> number = boxNumber(txtInvoiceNo);
    if (!number)
        return;
    if (*number < 1 || *number > kMaxDocumentNo)
        return refuse(Refusal{kInvoiceNoOutOfRange, kNumberField});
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
    m_broker->showCode(d.brokerCode.isEmpty() ? ledger::kEmptyCode : d.brokerCode);
    m_broker->showNameForCode(true);
    m_item->showItem(d.itemCode);
    showValue(txtQuantity, d.quantity);
    showValue(txtRate, d.rate);
    showValue(txtPRate, d.pRate);
    m_seller->showCode(d.sellerCode.isEmpty() ? ledger::kEmptyCode : d.sellerCode);
    m_seller->showNameForCode(true);
    utLoading->setText(d.loading);
    utRemarks->setText(d.remarks);
}

void frmPurchaseSodaBook::afterWrite(const QString& message)
{
    messages().information(message);
    forms::runGuarded([&] { NextSodaNo(); });
    mskDate->setFocus();
}

}  // namespace corvans::purchase
