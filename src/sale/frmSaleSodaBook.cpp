/*
 * Builds the sale soda book form, in which each deal has a number, a date, broker, buyer and item
 * name-code pairs, amounts and two free texts. No deal is held on the form between actions:
 * dealFromFields reads it from the boxes each time, and showDeal writes a loaded deal back into
 * them. Leaving the number box loads the matching deal into m_loaded. MODIFY and DELETE need that
 * loaded deal, documentMissing reports on it, and SAVE does not use it. After each successful
 * action the next number is proposed from SaleDealStore and the focus moves to the date.
 */
#include "sale/frmSaleSodaBook.h"

#include "platform/core/MessageTexts.h"
#include "platform/forms/FieldBehaviour.h"
#include "platform/forms/MaskEdit.h"
#include "platform/forms/Messages.h"
#include "platform/forms/XpButton.h"
#include "shell/DateProcedures.h"
#include "shell/SharedState.h"

#include <QComboBox>
#include <QDate>
#include <QLineEdit>

namespace corvans {

frmSaleSodaBook::frmSaleSodaBook()
    : SaleDocumentForm(QStringLiteral("frmSaleSodaBook"), QStringLiteral("SALE SODA BOOK"))
{
    numberBox("SODA BOOK #:", forms::NumberLock::InEnterMode);
    mskDate = dateBox();
    broker.name = urduCombo("utBrokerName", "BROKER NAME:");
    broker.code = codeBox("mskBrokerCode", "BROKER CODE:");
    buyer.name = urduCombo("utBuyerName", "PARTY NAME:");
    buyer.code = codeBox("mskBuyerCode", "PARTY CODE:");
    item.name = urduCombo("utItemName", "ITEM NAME:");
    item.code = codeBox("mskItemCode", "ITEM CODE:");
    txtQuantity = textBox("txtQuantity", "QUANTITY:", 5, forms::AllowDigitsOnly);
    txtRate = textBox("txtRate", "RATE:", 5, forms::AllowDigitsOnly);
    txtPRate = textBox("txtPRate", "PERSONAL RATE:", 5, forms::AllowDigitsOnly);
    utLoading = urduBox("utLoading", "LOADING:", 100);
    utRemarks = urduBox("utRemarks", "REMARKS:", 100);
    accountPair(broker.name, broker.code);
    accountPair(buyer.name, buyer.code);
    itemPair(item.name, item.code);
    finishSaleLayout(false);

    // The three amount boxes start at 0 and go back to 0 when they lose focus empty, so none of
    // them stays blank.
    for (QLineEdit* box : {txtQuantity, txtRate, txtPRate}) {
        box->setText(QStringLiteral("0"));
        forms::onLostFocus(box, [box] {
            if (box->text().isEmpty())
                box->setText(QStringLiteral("0"));
        });
    }
    forms::setFigureCaptions(this, ledger::dealFigures(sale::SaleDeal{}));
    forms::onLostFocus(txtInvoiceNo, [this] { numberLeft(); });

    // Builds each button's check: every click reads the boxes afresh through dealFromFields and
    // checks the deal for that action.
    const auto check = [this](sale::EntryAction action) {
        return [this, action] { return sale::checkSaleDeal(dealFromFields(), action); };
    };
    wireAction(cmdOkay, check(sale::EntryAction::Save), [this] { act(sale::EntryAction::Save); });
    wireAction(cmdModify, check(sale::EntryAction::Modify), [this] { act(sale::EntryAction::Modify); });
    // DELETE has no check before it; deleteDeal refuses on its own when no deal is loaded.
    wireAction(cmdDelete, {}, [this] { deleteDeal(); });

    ShowDateInMask(QDate::currentDate(), mskDate);
    guarded([this] { NextSodaNo(); });
}

void frmSaleSodaBook::NextSodaNo()
{
    // The constructor, act and deleteDeal all call this inside guarded.
    txtInvoiceNo->setText(QString::number(openStore<sale::SaleDealStore>().nextDealNo()));
}

sale::SaleDeal frmSaleSodaBook::dealFromFields() const
{
    sale::SaleDeal d;
    // Text that toInt cannot read gives number 0.
    d.invoiceNo = txtInvoiceNo->text().toInt();
    d.vDate = dateOf(mskDate);
    readNameCode(broker.code, broker.name, d.brokerCode, d.brokerName);
    readNameCode(buyer.code, buyer.name, d.buyerCode, d.buyerName);
    readNameCode(item.code, item.name, d.itemCode, d.itemName);
    d.quantity = amountOf(txtQuantity);
    d.rate = amountOf(txtRate);
    d.pRate = amountOf(txtPRate);
    d.loading = utLoading->text();
    d.remarks = utRemarks->text();
    return d;
}

void frmSaleSodaBook::showDeal(const sale::SaleDeal& d)
{
    // The number box is not written, so it keeps the number that was typed.
    showDate(mskDate, d.vDate);
    showNameCode(broker.code, broker.name, d.brokerCode, d.brokerName);
    showNameCode(item.code, item.name, d.itemCode, d.itemName);
    showAmount(txtQuantity, d.quantity);
    showAmount(txtRate, d.rate);
    showAmount(txtPRate, d.pRate);
    showNameCode(buyer.code, buyer.name, d.buyerCode, d.buyerName);
    utLoading->setText(d.loading);
    utRemarks->setText(d.remarks);
}

// Every mode: the deal of the number, or quantity, rate, loading and
// remarks cleared.
void frmSaleSodaBook::numberLeft()
{
    // With an empty number box nothing is loaded, and m_loaded keeps any deal it already held.
    if (txtInvoiceNo->text().isEmpty())
        return;
    guarded([this] {
        const auto number = sale::typedNumber(txtInvoiceNo->text());
        // When typedNumber does not take the text as a number, m_loaded is cleared, just as for a
        // number that has no deal.
        m_loaded = number ? openStore<sale::SaleDealStore>().load(*number) : std::nullopt;
        if (m_loaded) {
            showDeal(m_loaded->deal);
            return;
        }
        // Without a deal, only quantity, rate, loading and remarks are reset; the date, accounts,
        // item and personal rate keep what they hold.
        txtQuantity->setText(QStringLiteral("0"));
        txtRate->setText(QStringLiteral("0"));
        utLoading->clear();
        utRemarks->clear();
    });
}

void frmSaleSodaBook::act(sale::EntryAction action)
{
    guarded([&] {
        const sale::SaleDeal deal = dealFromFields();
        sale::SaleDealStore s = openStore<sale::SaleDealStore>();
        std::optional<Refusal> refusal;
        if (action == sale::EntryAction::Save)
            refusal = s.save(deal);
        else
            refusal = m_loaded ? s.modify(deal, *m_loaded) : sale::numberRefusal(sale::kSodaBookNotFound);
        if (refusal) {
            refuse(*refusal);
            return;
        }
        messages().information(action == sale::EntryAction::Save ? texts::documents::kSodaBookSaved
                                                                  : texts::documents::kSodaBookModified);
        // Only the number moves on; the boxes keep the deal just saved or modified, and a modify
        // does not clear m_loaded.
        NextSodaNo();
        mskDate->setFocus();
    });
}

void frmSaleSodaBook::deleteDeal()
{
    guarded([this] {
        // The store gets the number from the box together with the loaded deal.
        const auto refusal = m_loaded ? openStore<sale::SaleDealStore>().remove(txtInvoiceNo->text().toInt(), *m_loaded)
                                      : sale::numberRefusal(sale::kSodaBookNotFound);
        if (refusal) {
            refuse(*refusal);
            return;
        }
        // Cleared so that a later MODIFY or DELETE is refused until another deal is loaded.
        m_loaded.reset();
        messages().information(texts::documents::kSodaBookDeleted);
        NextSodaNo();
        mskDate->setFocus();
    });
}

std::optional<Refusal> frmSaleSodaBook::documentMissing()
{
    if (m_loaded)
        return std::nullopt;
    // Until a deal is loaded, this refuses with kSodaBookNotFound.
    return sale::numberRefusal(sale::kSodaBookNotFound);
}

}  // namespace corvans
