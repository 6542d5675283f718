#include "sale/frmSaleInvoice.h"

#include "platform/forms/FieldBehaviour.h"
#include "platform/forms/MaskEdit.h"
#include "platform/forms/Messages.h"
#include "platform/forms/XpButton.h"
#include "platform/report/ShowReport.h"
#include "sale/SalePrints.h"
#include "shell/DateProcedures.h"
#include "shell/SharedState.h"

#include <QComboBox>
#include <QLineEdit>

namespace corvans {

namespace {

sale::SaleInvoiceStore store()
{
    return sale::SaleInvoiceStore(connection(), CurrentUserName, TodayDate);
}

}  // namespace

frmSaleInvoice::frmSaleInvoice()
    : SaleDocumentForm(QStringLiteral("frmSaleInvoice"), QStringLiteral("SALE INVOICE"))
{
    cmbSaleType = new QComboBox(this);
    cmbSaleType->setObjectName(QStringLiteral("cmbSaleType"));
    cmbSaleType->addItems({sale::kMoong, sale::kChana});
    addField(QStringLiteral("SALE TYPE:"), cmbSaleType);
    txtVoucherType = readOnlyBox("txtVoucherType", "VOUCHER TYPE:");
    txtVoucherType->setText(sale::kSaleVoucherType);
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
    utMarka = urduCombo("utMarka", "MARKA:");
    newColumn();
    const auto whole = [this](const char* name, const char* label) {
        return textBox(name, label, 10, forms::AllowDigitsOnly);
    };
    const auto decimal = [this](const char* name, const char* label) {
        return textBox(name, label, 10, forms::AllowDecimalNumber);
    };
    txtQuantity = whole("txtQuantity", "QUANTITY:");
    txtRate = whole("txtRate", "RATE:");
    txtWeight = decimal("txtWeight", "WEIGHT:");
    txtBardana = decimal("txtBardana", "BARDANA:");
    txtWatta = decimal("txtWatta", "WATTA:");
    txtWattaTotal = whole("txtWattaTotal", "WATTA TOTAL:");
    txtNetWeight = readOnlyBox("txtNetWeight", "NET WEIGHT:");
    txtTotal = readOnlyBox("txtTotal", "TOTAL:");
    txtBardanaPrice = decimal("txtBardanaPrice", "BARDANA PRICE:");
    txtBardanaTotal = whole("txtBardanaTotal", "BARDANA TOTAL:");
    txtNetTotal = readOnlyBox("txtNetTotal", "NET TOTAL:");
    txtBrokery = decimal("txtBrokery", "BROKERY:");
    txtBrokeryTotal = whole("txtBrokeryTotal", "BROKERY TOTAL:");
    txtDiscount = decimal("txtDiscount", "DISCOUNT:");
    txtDiscountTotal = whole("txtDiscountTotal", "DISCOUNT TOTAL:");
    txtLoading = decimal("txtLoading", "LOADING+SUTARI:");
    txtLoadingTotal = whole("txtLoadingTotal", "LOADING TOTAL:");
    txtMunshiana = whole("txtMunshiana", "MUNSHIANA:");
    txtReceivable = readOnlyBox("txtReceivable", "NET RECEIVABLE:");
    utIncomeName = urduCombo("utIncomeName", "EXPENSE ACCOUNT:");
    mskIncomeCode = maskBox("mskIncomeCode", "EXPENSE CODE:", QStringLiteral("##-##-###"));
    accountPair(utBuyerName, mskBuyerCode);
    accountPair(utBrokerName, mskBrokerCode);
    accountPair(utIncomeName, mskIncomeCode);
    itemPair(utItemName, mskItemCode);
    // The watta boxes and the net total are kept but never shown.
    for (QLineEdit* hidden : {txtWatta, txtWattaTotal, txtNetTotal}) {
        hidden->hide();
        if (QWidget* label = findChild<QWidget*>(QStringLiteral("lbl") + hidden->objectName().mid(3)))
            label->hide();
    }
    finishSaleLayout(true);

    const std::pair<QLineEdit*, sale::SaleBox> amounts[] = {
        {txtQuantity, sale::SaleBox::Quantity},         {txtRate, sale::SaleBox::Rate},
        {txtWeight, sale::SaleBox::Weight},             {txtBardana, sale::SaleBox::Bardana},
        {txtMunshiana, sale::SaleBox::Munshiana},       {txtWatta, sale::SaleBox::Watta},
        {txtWattaTotal, sale::SaleBox::WattaTotal},     {txtBardanaPrice, sale::SaleBox::BardanaPrice},
        {txtBardanaTotal, sale::SaleBox::BardanaTotal}, {txtBrokery, sale::SaleBox::Brokery},
        {txtBrokeryTotal, sale::SaleBox::BrokeryTotal}, {txtDiscount, sale::SaleBox::Discount},
        {txtDiscountTotal, sale::SaleBox::DiscountTotal}, {txtLoading, sale::SaleBox::Loading},
        {txtLoadingTotal, sale::SaleBox::LoadingTotal}};
    for (const auto& [field, box] : amounts)
        forms::onLostFocus(field, [this, field = field, box = box] { amountLeft(box, field); });
    forms::onLostFocus(cmbSaleType, [this] { saleTypeLeft(); });
    forms::onLostFocus(utItemName, [this] { itemLeft(); });
    forms::onLostFocus(mskItemCode, [this] { guarded([this] { m_session.chooseItem(connection(), codeOf(mskItemCode)); }); });
    forms::onLostFocus(txtInvoiceNo, [this] { numberLeft(); });

    wireAction(cmdOkay, [this] { return check(sale::EntryAction::Save); }, [this] { save(); });
    wireAction(cmdModify, [this] { return check(sale::EntryAction::Modify); }, [this] { modify(); });
    wireAction(cmdDelete, {}, [this] { remove(); });
    connect(cmdPrint, &QAbstractButton::clicked, this, [this] { print(); });

    m_session.record.vDate = QDate::currentDate();
    m_session.record = sale::calculateSaleInvoice(m_session.record);
    showRecord();
    txtInvoiceNo->clear();
    guarded([this] { utMarka->addItems(store().markas()); });
    utMarka->setCurrentText(QString());
}

void frmSaleInvoice::readBoxes()
{
    sale::SaleInvoice& r = m_session.record;
    r.saleType = cmbSaleType->currentText();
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
    r.marka = utMarka->currentText();
    r.quantity = amountOf(txtQuantity);
    r.rate = amountOf(txtRate);
    r.weight = amountOf(txtWeight);
    r.bardana = amountOf(txtBardana);
    r.watta = {amountOf(txtWatta), amountOf(txtWattaTotal), r.watta.totalKept};
    r.bardanaPrice = {amountOf(txtBardanaPrice), amountOf(txtBardanaTotal), r.bardanaPrice.totalKept};
    r.brokery = {amountOf(txtBrokery), amountOf(txtBrokeryTotal), r.brokery.totalKept};
    r.discount = {amountOf(txtDiscount), amountOf(txtDiscountTotal), r.discount.totalKept};
    r.loading = {amountOf(txtLoading), amountOf(txtLoadingTotal), r.loading.totalKept};
    r.munshiana = amountOf(txtMunshiana);
    r.incomeCode = codeOf(mskIncomeCode);
    r.incomeName = utIncomeName->currentText();
}

void frmSaleInvoice::showRecord()
{
    const sale::SaleInvoice& r = m_session.record;
    if (cmbSaleType->currentText() != r.saleType)
        cmbSaleType->setCurrentText(r.saleType);
    txtVoucherType->setText(r.voucherType());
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
    utMarka->setCurrentText(r.marka);
    showCode(mskIncomeCode, r.incomeCode);
    utIncomeName->setCurrentText(r.incomeName);
    const std::pair<QLineEdit*, Decimal> amounts[] = {
        {txtQuantity, r.quantity},           {txtRate, r.rate},
        {txtWeight, r.weight},               {txtBardana, r.bardana},
        {txtWatta, r.watta.perUnit},         {txtWattaTotal, r.watta.total},
        {txtNetWeight, r.netWeight},         {txtTotal, r.total},
        {txtBardanaPrice, r.bardanaPrice.perUnit}, {txtBardanaTotal, r.bardanaPrice.total},
        {txtNetTotal, r.netTotal},           {txtBrokery, r.brokery.perUnit},
        {txtBrokeryTotal, r.brokery.total},  {txtDiscount, r.discount.perUnit},
        {txtDiscountTotal, r.discount.total}, {txtLoading, r.loading.perUnit},
        {txtLoadingTotal, r.loading.total},  {txtMunshiana, r.munshiana},
        {txtReceivable, r.receivable}};
    for (const auto& [box, value] : amounts)
        showAmount(box, value);
}

void frmSaleInvoice::amountLeft(sale::SaleBox box, QLineEdit* field)
{
    (void)field;
    readBoxes();
    m_session.record = sale::saleInvoiceBoxLeft(m_session.record, box);
    const QString number = txtInvoiceNo->text();
    showRecord();
    txtInvoiceNo->setText(number);
}

void frmSaleInvoice::saleTypeLeft()
{
    readBoxes();
    guarded([this] {
        sale::SaleInvoiceStore s = store();
        m_session.proposeNumber(s);
    });
    txtVoucherType->setText(m_session.record.voucherType());
    txtInvoiceNo->setText(QString::number(m_session.record.invoiceNo));
}

void frmSaleInvoice::itemLeft()
{
    if (sale::isEmptyCode(codeOf(mskItemCode))) {
        messages().critical(QStringLiteral("Item name is missing, please enter item name."));
        utItemName->setFocus();
        return;
    }
    guarded([this] { m_session.chooseItem(connection(), codeOf(mskItemCode)); });
}

void frmSaleInvoice::numberLeft()
{
    readBoxes();
    m_session.mode = saleMode();
    guarded([this] {
        sale::SaleInvoiceStore s = store();
        QString message;
        const sale::NumberLeft outcome = m_session.numberLeft(s, connection(), txtInvoiceNo->text(), &message);
        showNumberLeft(outcome, message, [this] {
            const QString typed = txtInvoiceNo->text();
            showRecord();
            txtInvoiceNo->setText(typed);
        });
    });
}

std::optional<Refusal> frmSaleInvoice::check(sale::EntryAction action)
{
    readBoxes();
    std::optional<Refusal> refusal;
    guarded([&] { refusal = sale::checkSaleInvoice(store().prepared(m_session.record), action); });
    return refusal;
}

void frmSaleInvoice::save()
{
    readBoxes();
    runDocumentAction(
        [this] {
            sale::SaleInvoiceStore s = store();
            return m_session.save(s);
        },
        QStringLiteral("Sale Invoice has saved successfully"),
        [this] {
            showRecord();
            mskDate->setFocus();
        });
}

void frmSaleInvoice::modify()
{
    readBoxes();
    runDocumentAction(
        [this] {
            sale::SaleInvoiceStore s = store();
            return m_session.modify(s);
        },
        QStringLiteral("Sale Invoice has modified successfully"), [this] { numberMovedOn(); });
}

void frmSaleInvoice::remove()
{
    readBoxes();
    runDocumentAction(
        [this] {
            sale::SaleInvoiceStore s = store();
            return m_session.remove(s);
        },
        QStringLiteral("Sale Invoice has deleted successfully"), [this] { numberMovedOn(); });
}

void frmSaleInvoice::numberMovedOn()
{
    txtInvoiceNo->setText(QString::number(m_session.record.invoiceNo));
    txtInvoiceNo->setFocus();
}

// The invoice last saved or loaded, by its own voucher type and number; a
// blank invoice before there is one.
void frmSaleInvoice::print()
{
    const sale::PrintKey key = m_session.printKey().value_or(sale::PrintKey{txtVoucherType->text(), 0});
    guarded([&] {
        report::showReport(connection(), sale::saleInvoiceJob(connection(), key.voucherType, key.number),
                           QStringLiteral("SALE INVOICE"), ReportZoom);
    });
    mskDate->setFocus();
}

}  // namespace corvans
