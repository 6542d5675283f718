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

namespace {

sale::BrokerageInvoiceStore store()
{
    return sale::BrokerageInvoiceStore(connection(), CurrentUserName, TodayDate);
}

}  // namespace

frmBrokeryInvoice::frmBrokeryInvoice()
    : SaleDocumentForm(QStringLiteral("frmBrokeryInvoice"), QStringLiteral("BROKERY INVOICE"))
{
    txtVoucherType = readOnlyBox("txtVoucherType", "");
    txtVoucherType->setText(sale::kBrokerageVoucherType);
    numberBox("INVOICE #:", forms::NumberLock::Never);
    mskDate = maskBox("mskDate", "DATE:", QStringLiteral("##/##/####"));
    txtVehicleNo = textBox("txtVehicleNo", "VEHICLE #:", 15, forms::UpperCaseNoQuotes);
    utBuyerName = urduCombo("utBuyerName", "BUYER NAME:");
    mskBuyerCode = maskBox("mskBuyerCode", "BUYER CODE:", QStringLiteral("##-##-###"));
    utSellerName = urduCombo("utSellerName", "SELLER NAME:");
    mskSellerCode = maskBox("mskSellerCode", "SELLER CODE:", QStringLiteral("##-##-###"));
    utItemName = urduCombo("utItemName", "ITEM NAME:");
    mskItemCode = maskBox("mskItemCode", "ITEM CODE:", QStringLiteral("##-##-###"));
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
    mskIncomeCode = maskBox("mskIncomeCode", "INCOME CODE:", QStringLiteral("##-##-###"));
    accountPair(utBuyerName, mskBuyerCode);
    accountPair(utSellerName, mskSellerCode);
    accountPair(utIncomeName, mskIncomeCode);
    itemPair(utItemName, mskItemCode);
    finishSaleLayout(false);

    const std::pair<QLineEdit*, sale::BrokerageBox> amounts[] = {
        {txtQuantity, sale::BrokerageBox::Quantity},
        {txtRate, sale::BrokerageBox::Rate},
        {txtBrokeryBuyer, sale::BrokerageBox::BrokeryBuyer},
        {txtBrokeryBuyerTotal, sale::BrokerageBox::BrokeryBuyerTotal},
        {txtDiscount, sale::BrokerageBox::Discount},
        {txtDiscountTotal, sale::BrokerageBox::DiscountTotal},
        {txtBrokerySeller, sale::BrokerageBox::BrokerySeller},
        {txtBrokerySellerTotal, sale::BrokerageBox::BrokerySellerTotal}};
    for (const auto& [field, box] : amounts) {
        forms::onGotFocus(field, [this, field = field] { m_textOnEntry.insert(field, field->text()); });
        forms::onLostFocus(field, [this, field = field, box = box] { amountLeft(box, field); });
    }
    forms::onLostFocus(txtInvoiceNo, [this] { numberLeft(); });

    wireAction(cmdOkay, [this] { return check(); }, [this] { save(); });
    wireAction(cmdModify, [this] { return check(); }, [this] { modify(); });
    wireAction(cmdDelete, {}, [this] { remove(); });

    ShowDateInMask(QDate::currentDate(), mskDate);
    showAmounts(sale::calculateBrokerageInvoice({}));
    guarded([this] { NextBrokeryInvoiceNo(); });
}

void frmBrokeryInvoice::NextBrokeryInvoiceNo()
{
    txtInvoiceNo->setText(QString::number(store().nextInvoiceNo()));
}

sale::BrokerageInvoice frmBrokeryInvoice::invoiceFromFields() const
{
    sale::BrokerageInvoice b;
    b.invoiceNo = sale::typedNumber(txtInvoiceNo->text()).value_or(0);
    b.vDate = dateOf(mskDate);
    b.vehicleNo = txtVehicleNo->text();
    b.buyerCode = codeOf(mskBuyerCode);
    b.buyerName = utBuyerName->currentText();
    b.sellerCode = codeOf(mskSellerCode);
    b.sellerName = utSellerName->currentText();
    b.itemCode = codeOf(mskItemCode);
    b.itemName = utItemName->currentText();
    b.quantity = amountOf(txtQuantity);
    b.rate = amountOf(txtRate);
    b.brokeryBuyer = amountOf(txtBrokeryBuyer);
    b.brokeryBuyerTotal = amountOf(txtBrokeryBuyerTotal);
    b.discount = amountOf(txtDiscount);
    b.discountTotal = amountOf(txtDiscountTotal);
    b.brokerySeller = amountOf(txtBrokerySeller);
    b.brokerySellerTotal = amountOf(txtBrokerySellerTotal);
    b.incomeCode = codeOf(mskIncomeCode);
    b.incomeName = utIncomeName->currentText();
    return sale::calculateBrokerageInvoice(b);
}

void frmBrokeryInvoice::showAmounts(const sale::BrokerageInvoice& b)
{
    const std::pair<QLineEdit*, Decimal> amounts[] = {
        {txtQuantity, b.quantity},
        {txtRate, b.rate},
        {txtBrokeryBuyer, b.brokeryBuyer},
        {txtBrokeryBuyerTotal, b.brokeryBuyerTotal},
        {txtDiscount, b.discount},
        {txtDiscountTotal, b.discountTotal},
        {txtReceivable, b.receivable},
        {txtBrokerySeller, b.brokerySeller},
        {txtBrokerySellerTotal, b.brokerySellerTotal},
        {txtPayable, b.payable},
        {txtIncome, b.income}};
    for (const auto& [box, value] : amounts)
        showAmount(box, value);
}

void frmBrokeryInvoice::showInvoice(const sale::BrokerageInvoice& b)
{
    showDate(mskDate, b.vDate);
    txtVehicleNo->setText(b.vehicleNo);
    showCode(mskBuyerCode, b.buyerCode);
    utBuyerName->setCurrentText(b.buyerName);
    showCode(mskItemCode, b.itemCode);
    utItemName->setCurrentText(b.itemName);
    showCode(mskSellerCode, b.sellerCode);
    utSellerName->setCurrentText(b.sellerName);
    showCode(mskIncomeCode, b.incomeCode);
    utIncomeName->setCurrentText(b.incomeName);
    showAmounts(b);
}

// An empty box becomes 0. A box left as it was only recomputes the nets and
// the income; an edited one rebuilds what depends on it.
void frmBrokeryInvoice::amountLeft(sale::BrokerageBox box, QLineEdit* field)
{
    if (field->text().trimmed().isEmpty())
        field->setText(QStringLiteral("0"));
    const bool edited = m_textOnEntry.value(field) != field->text();
    sale::BrokerageInvoice b = invoiceFromFields();
    if (edited)
        b = sale::brokerageInvoiceBoxLeft(b, box);
    showAmounts(b);
}

// ENTER mode refuses a number in use; MODIFY and DELETE modes load the
// invoice of the number, or clear the vehicle and the amounts when there is
// none (then nothing is loaded and MODIFY and DELETE refuse).
void frmBrokeryInvoice::numberLeft()
{
    const QString text = txtInvoiceNo->text();
    if (text.trimmed().isEmpty())
        return;
    guarded([&] {
        const std::optional<int> number = sale::typedNumber(text);
        sale::BrokerageInvoiceStore s = store();
        if (saleMode() == sale::FormMode::Enter) {
            if (number && s.numberTaken(*number)) {
                messages().critical(sale::kBrokeryInvoiceExists);
                txtInvoiceNo->setFocus();
            }
            return;
        }
        m_loaded = number ? s.load(*number) : std::nullopt;
        if (m_loaded) {
            showInvoice(m_loaded->invoice);
            return;
        }
        txtVehicleNo->clear();
        sale::BrokerageInvoice cleared = invoiceFromFields();
        for (Decimal* amount : {&cleared.quantity, &cleared.rate, &cleared.brokeryBuyerTotal, &cleared.brokeryBuyer,
                                &cleared.discountTotal, &cleared.discount, &cleared.brokerySellerTotal,
                                &cleared.brokerySeller})
            *amount = Decimal();
        showAmounts(sale::calculateBrokerageInvoice(cleared));
    });
}

std::optional<Refusal> frmBrokeryInvoice::check() const
{
    return sale::checkBrokerageInvoice(invoiceFromFields());
}

void frmBrokeryInvoice::save()
{
    if (performed([this] { return store().save(invoiceFromFields()); }))
        done(QStringLiteral("Brokery Invoice has saved successfully"));
}

void frmBrokeryInvoice::modify()
{
    if (performed([this] {
            return m_loaded ? store().modify(invoiceFromFields(), *m_loaded) : sale::numberRefusal(sale::kInvoiceNotFound);
        }))
        done(QStringLiteral("Brokery Invoice has modified successfully"));
}

void frmBrokeryInvoice::remove()
{
    const int number = sale::typedNumber(txtInvoiceNo->text()).value_or(0);
    if (!performed([&] {
            return m_loaded ? store().remove(number, dateOf(mskDate), *m_loaded)
                            : sale::numberRefusal(sale::kInvoiceNotFound);
        }))
        return;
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

}  // namespace corvans
