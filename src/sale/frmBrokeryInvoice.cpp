/*
 * Lays out the brokerage invoice form and drives it. Amounts flow from the boxes into a
 * BrokerageInvoice through invoiceFromFields, which always recomputes it, and back out through
 * showAmounts. The amountBoxes table ties each typed box to its invoice member and to the step
 * taken when it is left. Leaving the number box in MODIFY or DELETE mode fills m_loaded, which
 * modify, remove and documentMissing depend on. After each successful action the store's next free
 * number is put in the number box.
 */
#include "sale/frmBrokeryInvoice.h"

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

frmBrokeryInvoice::frmBrokeryInvoice()
    : SaleDocumentForm(QStringLiteral("frmBrokeryInvoice"), QStringLiteral("BROKERY INVOICE"))
{
    txtVoucherType = readOnlyBox("txtVoucherType", "");
    txtVoucherType->setText(sale::kBrokerageVoucherType);
    numberBox("INVOICE #:", forms::NumberLock::Never);
    mskDate = dateBox();
    txtVehicleNo = textBox("txtVehicleNo", "VEHICLE #:", 15, forms::UpperCaseNoQuotes);
    utBuyerName = urduCombo("utBuyerName", "BUYER NAME:");
    mskBuyerCode = codeBox("mskBuyerCode", "BUYER CODE:");
    utSellerName = urduCombo("utSellerName", "SELLER NAME:");
    mskSellerCode = codeBox("mskSellerCode", "SELLER CODE:");
    utItemName = urduCombo("utItemName", "ITEM NAME:");
    mskItemCode = codeBox("mskItemCode", "ITEM CODE:");
    newColumn();
    txtQuantity = amountBox("txtQuantity", "QUANTITY:", 5, forms::AllowDigitsOnly);
    txtRate = amountBox("txtRate", "RATE:", 5, forms::AllowDigitsOnly);
    txtBrokeryBuyer = amountBox("txtBrokeryBuyer", "BROKERY BUYER:", 5, forms::AllowDecimalNumber);
    txtBrokeryBuyerTotal = amountBox("txtBrokeryBuyerTotal", "", 5, forms::AllowDigitsOnly);
    txtDiscount = amountBox("txtDiscount", "DISCOUNT:", 35, forms::AllowDecimalNumber);
    txtDiscountTotal = amountBox("txtDiscountTotal", "", 35, forms::AllowDigitsOnly);
    txtReceivable = readOnlyBox("txtReceivable", "NET BUYER:");
    txtBrokerySeller = amountBox("txtBrokerySeller", "BROKERY SELLER:", 5, forms::AllowDecimalNumber);
    txtBrokerySellerTotal = amountBox("txtBrokerySellerTotal", "", 5, forms::AllowDigitsOnly);
    txtPayable = readOnlyBox("txtPayable", "NET SELLER:");
    txtIncome = readOnlyBox("txtIncome", "INCOME:");
    utIncomeName = urduCombo("utIncomeName", "INCOME ACCOUNT:");
    mskIncomeCode = codeBox("mskIncomeCode", "INCOME CODE:");
    accountPair(utBuyerName, mskBuyerCode);
    accountPair(utSellerName, mskSellerCode);
    accountPair(utIncomeName, mskIncomeCode);
    itemPair(utItemName, mskItemCode);
    finishSaleLayout(false);

    // Each amount box, when left, reports whether its text changed and hands its own BrokerageBox
    // to amountLeft.
    for (const AmountBox& a : amountBoxes())
        onAmountLeft(a.box, [this, box = a.leaving](bool changed) { amountLeft(box, changed); });
    // The captions are taken from an empty invoice's figures, so they never depend on what is
    // typed.
    forms::setFigureCaptions(this, sale::brokerageInvoiceFigures(sale::BrokerageInvoice{}));
    forms::onLostFocus(txtInvoiceNo, [this] { numberLeft(); });

    // OKAY and MODIFY are given check as their test; DELETE is given none and goes straight to
    // remove.
    wireAction(cmdOkay, [this] { return check(); }, [this] { save(); });
    wireAction(cmdModify, [this] { return check(); }, [this] { modify(); });
    wireAction(cmdDelete, {}, [this] { remove(); });

    ShowDateInMask(QDate::currentDate(), mskDate);
    // The boxes start with the figures computed for an invoice with every amount empty.
    showAmounts(sale::calculateBrokerageInvoice({}));
    guarded([this] { NextBrokeryInvoiceNo(); });
}

void frmBrokeryInvoice::NextBrokeryInvoiceNo()
{
    txtInvoiceNo->setText(QString::number(openStore<sale::BrokerageInvoiceStore>().nextInvoiceNo()));
}

std::array<frmBrokeryInvoice::AmountBox, 8> frmBrokeryInvoice::amountBoxes() const
{
    using B = sale::BrokerageInvoice;
    using Box = sale::BrokerageBox;
    // This order is the order in which amounts are read, shown and wired; the three computed boxes
    // (receivable, payable, income) are not in the table.
    return {{{txtQuantity, &B::quantity, Box::Quantity},
             {txtRate, &B::rate, Box::Rate},
             {txtBrokeryBuyer, &B::brokeryBuyer, Box::BrokeryBuyer},
             {txtBrokeryBuyerTotal, &B::brokeryBuyerTotal, Box::BrokeryBuyerTotal},
             {txtDiscount, &B::discount, Box::Discount},
             {txtDiscountTotal, &B::discountTotal, Box::DiscountTotal},
             {txtBrokerySeller, &B::brokerySeller, Box::BrokerySeller},
             {txtBrokerySellerTotal, &B::brokerySellerTotal, Box::BrokerySellerTotal}}};
}

sale::BrokerageInvoice frmBrokeryInvoice::invoiceFromFields() const
{
    sale::BrokerageInvoice b;
    // An empty or unreadable number becomes 0.
    b.invoiceNo = sale::typedNumber(txtInvoiceNo->text()).value_or(0);
    b.vDate = dateOf(mskDate);
    b.vehicleNo = txtVehicleNo->text();
    readNameCode(mskBuyerCode, utBuyerName, b.buyerCode, b.buyerName);
    readNameCode(mskSellerCode, utSellerName, b.sellerCode, b.sellerName);
    readNameCode(mskItemCode, utItemName, b.itemCode, b.itemName);
    // Only the eight typed amounts are read; the nets and the income come from the computation
    // below.
    for (const AmountBox& a : amountBoxes())
        b.*a.field = amountOf(a.box);
    readNameCode(mskIncomeCode, utIncomeName, b.incomeCode, b.incomeName);
    // Every caller gets the figures already computed, so the shown and saved nets always match the
    // typed amounts.
    return sale::calculateBrokerageInvoice(b);
}

void frmBrokeryInvoice::showAmounts(const sale::BrokerageInvoice& b)
{
    for (const AmountBox& a : amountBoxes())
        showAmount(a.box, b.*a.field);
    showAmount(txtReceivable, b.receivable);
    showAmount(txtPayable, b.payable);
    showAmount(txtIncome, b.income);
}

void frmBrokeryInvoice::showInvoice(const sale::BrokerageInvoice& b)
{
    showDate(mskDate, b.vDate);
    txtVehicleNo->setText(b.vehicleNo);
    showNameCode(mskBuyerCode, utBuyerName, b.buyerCode, b.buyerName);
    showNameCode(mskItemCode, utItemName, b.itemCode, b.itemName);
    showNameCode(mskSellerCode, utSellerName, b.sellerCode, b.sellerName);
    showNameCode(mskIncomeCode, utIncomeName, b.incomeCode, b.incomeName);
    showAmounts(b);
}

// A box left as it was only recomputes the nets and the income; a changed
// one rebuilds what depends on it.
void frmBrokeryInvoice::amountLeft(sale::BrokerageBox box, bool changed)
{
    sale::BrokerageInvoice b = invoiceFromFields();
    // Only a changed box goes through brokerageInvoiceBoxLeft, which rebuilds the figures that
    // depend on that box.
    if (changed)
        b = sale::brokerageInvoiceBoxLeft(b, box);
    showAmounts(b);
}

// ENTER mode refuses a number in use; MODIFY and DELETE modes load the
// invoice of the number, or clear the vehicle and the amounts when there is
// none (then nothing is loaded and MODIFY and DELETE refuse).
void frmBrokeryInvoice::numberLeft()
{
    const QString text = txtInvoiceNo->text();
    // A blank box is ignored, so tabbing through it neither refuses nor clears anything.
    if (text.trimmed().isEmpty())
        return;
    guarded([&] {
        const std::optional<int> number = sale::typedNumber(text);
        sale::BrokerageInvoiceStore s = openStore<sale::BrokerageInvoiceStore>();
        if (saleMode() == sale::FormMode::Enter) {
            if (number && s.numberTaken(*number)) {
                messages().critical(sale::kBrokeryInvoiceExists);
                txtInvoiceNo->setFocus();
            }
            // ENTER mode never loads, so m_loaded is left as it was.
            return;
        }
        // An unreadable number also clears m_loaded, so an invoice loaded earlier cannot be
        // modified or deleted under another number.
        m_loaded = number ? s.load(*number) : std::nullopt;
        if (m_loaded) {
            showInvoice(m_loaded->invoice);
            return;
        }
        // The parties, the item and the income account stay as typed; only the vehicle and the
        // eight amounts are cleared, and the nets and the income are recomputed from them.
        txtVehicleNo->clear();
        sale::BrokerageInvoice cleared = invoiceFromFields();
        for (const AmountBox& a : amountBoxes())
            cleared.*a.field = Decimal();
        showAmounts(sale::calculateBrokerageInvoice(cleared));
    });
}

std::optional<Refusal> frmBrokeryInvoice::check() const
{
    return sale::checkBrokerageInvoice(invoiceFromFields());
}

void frmBrokeryInvoice::save()
{
    // The message and the next number follow only when performed reports success.
    if (performed([this] { return openStore<sale::BrokerageInvoiceStore>().save(invoiceFromFields()); }))
        done(QStringLiteral("Brokery Invoice has saved successfully"));
}

void frmBrokeryInvoice::modify()
{
    if (performed([this] {
            // Without a loaded invoice the refusal is given here, before any store is opened.
            return m_loaded ? openStore<sale::BrokerageInvoiceStore>().modify(invoiceFromFields(), *m_loaded)
                            : sale::numberRefusal(sale::kInvoiceNotFound);
        }))
        done(QStringLiteral("Brokery Invoice has modified successfully"));
}

void frmBrokeryInvoice::remove()
{
    // The number typed in the box is passed, not the loaded invoice's; an unreadable one becomes
    // 0.
    const int number = sale::typedNumber(txtInvoiceNo->text()).value_or(0);
    if (!performed([&] {
            return m_loaded ? openStore<sale::BrokerageInvoiceStore>().remove(number, dateOf(mskDate), *m_loaded)
                            : sale::numberRefusal(sale::kInvoiceNotFound);
        }))
        return;
    // The deleted invoice must not stay loaded, or a second DELETE or MODIFY would act on it.
    m_loaded.reset();
    done(QStringLiteral("Brokery Invoice has deleted successfully"));
}

// After each action the fields stay; the number box moves on.
void frmBrokeryInvoice::done(const QString& message)
{
    messages().information(message);
    guarded([this] { NextBrokeryInvoiceNo(); });
    mskDate->setFocus();
}

std::optional<Refusal> frmBrokeryInvoice::documentMissing()
{
    // Returns nullopt only while an invoice is loaded.
    if (m_loaded)
        return std::nullopt;
    return sale::numberRefusal(sale::kInvoiceNotFound);
}

}  // namespace corvans
