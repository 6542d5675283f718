#include "sale/frmSaleKara.h"

#include "platform/forms/FieldBehaviour.h"
#include "platform/forms/MaskEdit.h"
#include "platform/forms/XpButton.h"
#include "platform/report/ShowReport.h"
#include "sale/SalePrints.h"
#include "shell/SharedState.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QRadioButton>

namespace corvans {

namespace {

sale::KaraSaleInvoiceStore store()
{
    return sale::KaraSaleInvoiceStore(connection(), CurrentUserName, TodayDate);
}

}  // namespace

frmSaleKara::frmSaleKara()
    : SaleDocumentForm(QStringLiteral("frmSaleKara"), QStringLiteral("SALE KARA INVOICE"))
{
    setWindowTitle(QStringLiteral("SALE KARA"));
    txtVoucherType = readOnlyBox("txtVoucherType", "VOUCHER TYPE:");
    txtVoucherType->setText(sale::kKaraVoucherType);
    numberBox("INVOICE #:", forms::NumberLock::Never);
    mskDate = maskBox("mskDate", "DATE:", QStringLiteral("##/##/####"));
    txtVehicleNo = textBox("txtVehicleNo", "VEHICLE #:", 100, forms::UpperCaseNoQuotes);
    utLoaderName = urduBox("utLoaderName", "LOADER NAME:", 100);
    utBuyerName = urduCombo("utBuyerName", "PARTY NAME:");
    mskBuyerCode = maskBox("mskBuyerCode", "PARTY CODE:", QStringLiteral("##-##-###"));
    utBrokerName = urduCombo("utBrokerName", "BROKER NAME:");
    mskBrokerCode = maskBox("mskBrokerCode", "BROKER CODE:", QStringLiteral("##-##-###"));
    utItemName = urduCombo("utItemName", "ITEM NAME:");
    mskItemCode = maskBox("mskItemCode", "ITEM CODE:", QStringLiteral("##-##-###"));
    // The one option of the form: selected, and nothing depends on it.
    optSaleInvoice = new QRadioButton(QStringLiteral("KARA INVOICE"), this);
    optSaleInvoice->setObjectName(QStringLiteral("optSaleInvoice"));
    optSaleInvoice->setChecked(true);
    fieldGrid()->addWidget(optSaleInvoice, fieldGrid()->rowCount(), 1);
    newColumn();
    txtQuantity = textBox("txtQuantity", "QUANTITY:", 5, forms::AllowDigitsOnly);
    txtRate = textBox("txtRate", "RATE:", 5, forms::AllowDigitsOnly);
    txtWeight = textBox("txtWeight", "WEIGHT:", 10, forms::AllowDecimalNumber);
    txtBardana = textBox("txtBardana", "BARDANA:", 10, forms::AllowDecimalNumber);
    txtNetWeight = readOnlyBox("txtNetWeight", "NET WEIGHT:");
    txtTotal = readOnlyBox("txtTotal", "TOTAL:");
    txtNetTotal = readOnlyBox("txtNetTotal", "NET TOTAL:");
    txtBrokery = textBox("txtBrokery", "BROKERY:", 5, forms::AllowDecimalNumber);
    txtBrokeryTotal = textBox("txtBrokeryTotal", "BROKERY TOTAL:", 5, forms::AllowDigitsOnly);
    txtDiscount = textBox("txtDiscount", "DISCOUNT:", 35, forms::AllowDecimalNumber);
    txtDiscountTotal = textBox("txtDiscountTotal", "DISCOUNT TOTAL:", 35, forms::AllowDigitsOnly);
    txtLoading = textBox("txtLoading", "LOADING+SUTARI:", 5, forms::AllowDecimalNumber);
    txtLoadingTotal = textBox("txtLoadingTotal", "LOADING TOTAL:", 5, forms::AllowDigitsOnly);
    txtReceivable = readOnlyBox("txtReceivable", "NET RECEIVABLE:");
    utIncomeName = urduCombo("utIncomeName", "EXPENSE ACCOUNT:");
    mskIncomeCode = maskBox("mskIncomeCode", "EXPENSE CODE:", QStringLiteral("##-##-###"));
    accountPair(utBuyerName, mskBuyerCode);
    accountPair(utBrokerName, mskBrokerCode);
    accountPair(utIncomeName, mskIncomeCode);
    itemPair(utItemName, mskItemCode);
    // The net total is kept but never shown.
    txtNetTotal->hide();
    if (QWidget* label = findChild<QWidget*>(QStringLiteral("lblNetTotal")))
        label->hide();
    finishSaleLayout(true);
    setTabOrder(cmdPrint, optSaleInvoice);

    const std::pair<QLineEdit*, sale::KaraBox> amounts[] = {
        {txtQuantity, sale::KaraBox::Quantity},           {txtRate, sale::KaraBox::Rate},
        {txtWeight, sale::KaraBox::Weight},               {txtBardana, sale::KaraBox::Bardana},
        {txtBrokery, sale::KaraBox::Brokery},             {txtBrokeryTotal, sale::KaraBox::BrokeryTotal},
        {txtDiscount, sale::KaraBox::Discount},           {txtDiscountTotal, sale::KaraBox::DiscountTotal},
        {txtLoading, sale::KaraBox::Loading},             {txtLoadingTotal, sale::KaraBox::LoadingTotal}};
    for (const auto& [field, box] : amounts)
        forms::onLostFocus(field, [this, field = field, box = box] { amountLeft(box, field); });
    forms::onLostFocus(txtInvoiceNo, [this] { numberLeft(); });

    wireAction(cmdOkay, [this] { return check(sale::EntryAction::Save); }, [this] { save(); });
    wireAction(cmdModify, [this] { return check(sale::EntryAction::Modify); }, [this] { modify(); });
    wireAction(cmdDelete, {}, [this] { remove(); });
    connect(cmdPrint, &QAbstractButton::clicked, this, [this] { print(); });

    m_session.record.vDate = QDate::currentDate();
    m_session.record = sale::calculateKaraInvoice(m_session.record);
    guarded([this] {
        sale::KaraSaleInvoiceStore s = store();
        m_session.proposeNumber(s);
    });
    showRecord(true);
}

void frmSaleKara::readBoxes()
{
    sale::KaraSaleInvoice& r = m_session.record;
    r.invoiceNo = txtInvoiceNo->text().toInt();
    r.vDate = dateOf(mskDate);
    r.vehicleNo = txtVehicleNo->text();
    r.loaderName = utLoaderName->text();
    r.buyerCode = codeOf(mskBuyerCode);
    r.buyerName = utBuyerName->currentText();
    r.brokerCode = codeOf(mskBrokerCode);
    r.brokerName = utBrokerName->currentText();
    r.itemCode = codeOf(mskItemCode);
    r.itemName = utItemName->currentText();
    r.quantity = amountOf(txtQuantity);
    r.rate = amountOf(txtRate);
    r.weight = amountOf(txtWeight);
    r.bardana = amountOf(txtBardana);
    r.brokery = {amountOf(txtBrokery), amountOf(txtBrokeryTotal), false};
    r.discount = {amountOf(txtDiscount), amountOf(txtDiscountTotal), false};
    r.loading = {amountOf(txtLoading), amountOf(txtLoadingTotal), false};
    r.incomeCode = codeOf(mskIncomeCode);
    r.incomeName = utIncomeName->currentText();
}

void frmSaleKara::showRecord(bool withNumber)
{
    const sale::KaraSaleInvoice& r = m_session.record;
    if (withNumber)
        txtInvoiceNo->setText(r.invoiceNo > 0 ? QString::number(r.invoiceNo) : QString());
    showDate(mskDate, r.vDate);
    txtVehicleNo->setText(r.vehicleNo);
    utLoaderName->setText(r.loaderName);
    showCode(mskBuyerCode, r.buyerCode);
    utBuyerName->setCurrentText(r.buyerName);
    showCode(mskBrokerCode, r.brokerCode);
    utBrokerName->setCurrentText(r.brokerName);
    showCode(mskItemCode, r.itemCode);
    utItemName->setCurrentText(r.itemName);
    showCode(mskIncomeCode, r.incomeCode);
    utIncomeName->setCurrentText(r.incomeName);
    const std::pair<QLineEdit*, Decimal> amounts[] = {
        {txtQuantity, r.quantity},            {txtRate, r.rate},
        {txtWeight, r.weight},                {txtBardana, r.bardana},
        {txtNetWeight, r.netWeight},          {txtTotal, r.total},
        {txtNetTotal, r.netTotal},            {txtBrokery, r.brokery.perUnit},
        {txtBrokeryTotal, r.brokery.total},   {txtDiscount, r.discount.perUnit},
        {txtDiscountTotal, r.discount.total}, {txtLoading, r.loading.perUnit},
        {txtLoadingTotal, r.loading.total},   {txtReceivable, r.receivable}};
    for (const auto& [box, value] : amounts)
        showAmount(box, value);
    for (const QLineEdit* perUnit : {txtBrokery, txtDiscount, txtLoading})
        m_shownPerUnit.insert(perUnit, perUnit->text());
}

void frmSaleKara::amountLeft(sale::KaraBox box, QLineEdit* field)
{
    readBoxes();
    const auto shown = m_shownPerUnit.constFind(field);
    if (shown != m_shownPerUnit.constEnd() && *shown == field->text())
        m_session.record = sale::calculateKaraInvoice(m_session.record);
    else
        m_session.record = sale::karaInvoiceBoxLeft(m_session.record, box);
    showRecord(false);
}

void frmSaleKara::numberLeft()
{
    readBoxes();
    m_session.mode = saleMode();
    guarded([this] {
        sale::KaraSaleInvoiceStore s = store();
        QString message;
        const sale::NumberLeft outcome = m_session.numberLeft(s, connection(), txtInvoiceNo->text(), &message);
        showNumberLeft(outcome, message, [this] { showRecord(false); });
    });
}

std::optional<Refusal> frmSaleKara::check(sale::EntryAction action)
{
    readBoxes();
    return sale::checkKaraInvoice(m_session.record, action);
}

// SAVE keeps every field for the next invoice; the number moves on.
void frmSaleKara::save()
{
    readBoxes();
    runDocumentAction(
        [this] {
            sale::KaraSaleInvoiceStore s = store();
            return m_session.save(s);
        },
        QStringLiteral("Sale Kara Invoice has saved successfully"),
        [this] {
            showRecord(true);
            mskDate->setFocus();
        });
}

void frmSaleKara::modify()
{
    readBoxes();
    runDocumentAction(
        [this] {
            sale::KaraSaleInvoiceStore s = store();
            return m_session.modify(s);
        },
        QStringLiteral("Sale Kara Invoice has modified successfully"),
        [this] {
            showRecord(true);
            txtInvoiceNo->setFocus();
        });
}

// DELETE leaves the fields as they are; only the number moves on.
void frmSaleKara::remove()
{
    readBoxes();
    runDocumentAction(
        [this] {
            sale::KaraSaleInvoiceStore s = store();
            return m_session.remove(s);
        },
        QStringLiteral("Sale Kara Invoice has deleted successfully"),
        [this] {
            txtInvoiceNo->setText(QString::number(m_session.record.invoiceNo));
            txtInvoiceNo->setFocus();
        });
}

// The kara invoice last saved or loaded; none (number 0) before there is one.
void frmSaleKara::print()
{
    const int number = m_session.printKey() ? m_session.printKey()->number : 0;
    guarded([&] {
        report::showReport(connection(), sale::karaInvoiceJob(connection(), number),
                           QStringLiteral("KARA SALE INVOICE"), ReportZoom);
    });
    mskDate->setFocus();
}

}  // namespace corvans
