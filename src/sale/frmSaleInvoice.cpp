/*
 * Builds the sale invoice form on SaleInvoiceFormBase and keeps its figures in m_session.record.
 * Each amount handler first reads every box into the record with readBoxes, lets the sale
 * computation rebuild the record, and writes it back with showRecord. Leaving the sale type
 * proposes the voucher type and number, and leaving the item pair empty is refused. Leaving the
 * number box loads a stored invoice through loadNumber. Save, modify and remove run through the
 * session, and print shows the invoice last saved or loaded.
 */
#include "sale/frmSaleInvoice.h"

#include "platform/forms/FieldBehaviour.h"
#include "platform/forms/FormParts.h"
#include "platform/forms/MaskEdit.h"
#include "platform/forms/Messages.h"
#include "platform/forms/XpButton.h"
#include "platform/report/ShowReport.h"
#include "sale/SalePrints.h"
#include "shell/DateProcedures.h"
#include "shell/SharedState.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QRadioButton>

namespace corvans {

frmSaleInvoice::frmSaleInvoice()
    : SaleInvoiceFormBase(QStringLiteral("frmSaleInvoice"), QStringLiteral("SALE INVOICE"))
{
    cmbSaleType = new QComboBox(this);
    cmbSaleType->setObjectName(QStringLiteral("cmbSaleType"));
    cmbSaleType->addItems({sale::kMoong, sale::kChana});
    declareField("SALE TYPE:", cmbSaleType);
    declareHeadFields(sale::kSaleVoucherType);
    utMarka = urduCombo("utMarka", "MARKA:");
    // The one option of the form: selected, and nothing depends on it.
    optSaleInvoice = forms::makeChosenOption(QStringLiteral("optSaleInvoice"), QStringLiteral("SALE INVOICE"), this);
    fieldGrid()->addWidget(optSaleInvoice, fieldGrid()->rowCount(), 1);
    newColumn();
    declareGoodsFields(10);
    txtWatta = decimalBox("txtWatta", "WATTA:", 10);
    txtWattaTotal = wholeBox("txtWattaTotal", "WATTA TOTAL:", 10);
    txtNetWeight = readOnlyBox("txtNetWeight", "NET WEIGHT:");
    txtTotal = readOnlyBox("txtTotal", "TOTAL:");
    txtBardanaPrice = decimalBox("txtBardanaPrice", "BARDANA PRICE:", 10);
    txtBardanaTotal = wholeBox("txtBardanaTotal", "BARDANA TOTAL:", 10);
    txtNetTotal = readOnlyBox("txtNetTotal", "NET TOTAL:");
    declareChargeFields(10, 10, 10);
    txtMunshiana = wholeBox("txtMunshiana", "MUNSHIANA:", 10);
    txtReceivable = readOnlyBox("txtReceivable", "NET RECEIVABLE:");
    declareIncomeFields();
    // The watta boxes and the net total are kept but never shown.
    for (QLineEdit* hidden : {txtWatta, txtWattaTotal, txtNetTotal})
        hideField(hidden);
    finishSaleLayout(true);
    // Tabbing on from the print button leads to the option.
    setTabOrder(cmdPrint, optSaleInvoice);

    // All fifteen typed amounts, the hidden watta boxes among them, are paired with the SaleBox
    // step taken when they are left.
    const std::pair<QLineEdit*, sale::SaleBox> amounts[] = {
        {txtQuantity, sale::SaleBox::Quantity},         {txtRate, sale::SaleBox::Rate},
        {txtWeight, sale::SaleBox::Weight},             {txtBardana, sale::SaleBox::Bardana},
        {txtMunshiana, sale::SaleBox::Munshiana},       {txtWatta, sale::SaleBox::Watta},
        {txtWattaTotal, sale::SaleBox::WattaTotal},     {txtBardanaPrice, sale::SaleBox::BardanaPrice},
        {txtBardanaTotal, sale::SaleBox::BardanaTotal}, {txtBrokery, sale::SaleBox::Brokery},
        {txtBrokeryTotal, sale::SaleBox::BrokeryTotal}, {txtDiscount, sale::SaleBox::Discount},
        {txtDiscountTotal, sale::SaleBox::DiscountTotal}, {txtLoading, sale::SaleBox::Loading},
        {txtLoadingTotal, sale::SaleBox::LoadingTotal}};
    // box = box copies the structured binding into the lambda, because a structured binding cannot
    // be captured by name before C++20.
    for (const auto& [field, box] : amounts)
        onAmountLeft(field, [this, box = box](bool changed) { amountLeft(box, changed); },
                     box == sale::SaleBox::Quantity);
    forms::setFigureCaptions(this, sale::saleInvoiceFigures(sale::SaleInvoice{}));
    forms::onLostFocus(cmbSaleType, [this] { saleTypeLeft(); });
    forms::onLostFocus(utItemName, [this] { itemLeft(); });
    // Leaving the code box picks the item first and then runs the empty check; leaving the name
    // box, in itemLeft, checks first.
    forms::onLostFocus(mskItemCode, [this] {
        guarded([this] { m_session.chooseItem(connection(), codeOf(mskItemCode)); });
        refusedWithoutItem();
    });
    wireInvoiceActions();

    // A new invoice opens dated today, with its figures computed before they are shown.
    m_session.record.vDate = QDate::currentDate();
    m_session.record = sale::calculateSaleInvoice(m_session.record);
    showRecord();
    // The number box starts blank; a number is proposed when the sale type is left.
    txtInvoiceNo->clear();
    guarded([this] { utMarka->addItems(openStore<sale::SaleInvoiceStore>().markas()); });
    // addItems makes the first marka current in an empty combo, so the box is cleared and no marka
    // is chosen by default.
    utMarka->setCurrentText(QString());
}

void frmSaleInvoice::readBoxes()
{
    // Reads into the live record; recomputing the figures is left to the caller.
    sale::SaleInvoice& r = m_session.record;
    readCommonBoxes(r);
    r.saleType = cmbSaleType->currentText();
    r.marka = utMarka->currentText();
    readCharge(txtWatta, txtWattaTotal, r.watta);
    readCharge(txtBardanaPrice, txtBardanaTotal, r.bardanaPrice);
    r.munshiana = amountOf(txtMunshiana);
}

void frmSaleInvoice::showRecord()
{
    const sale::SaleInvoice& r = m_session.record;
    if (cmbSaleType->currentText() != r.saleType)
        cmbSaleType->setCurrentText(r.saleType);
    txtVoucherType->setText(r.voucherType());
    // A number of 0 or less shows as a blank box.
    txtInvoiceNo->setText(r.invoiceNo > 0 ? QString::number(r.invoiceNo) : QString());
    showCommonBoxes(r);
    utMarka->setCurrentText(r.marka);
    showCharge(txtWatta, txtWattaTotal, r.watta);
    showCharge(txtBardanaPrice, txtBardanaTotal, r.bardanaPrice);
    showAmount(txtMunshiana, r.munshiana);
}

void frmSaleInvoice::amountLeft(sale::SaleBox box, bool changed)
{
    readBoxes();
    m_session.record = changed ? sale::saleInvoiceBoxLeft(m_session.record, box)
                               : sale::calculateSaleInvoice(m_session.record);
    // The typed number is kept across showRecord, which would otherwise write the record's number
    // over it.
    const QString number = txtInvoiceNo->text();
    showRecord();
    txtInvoiceNo->setText(number);
}

void frmSaleInvoice::saleTypeLeft()
{
    readBoxes();
    guarded([this] {
        sale::SaleInvoiceStore s = openStore<sale::SaleInvoiceStore>();
        m_session.proposeNumber(s);
    });
    // Only the voucher type and number boxes are refreshed, so the other boxes keep what was
    // typed.
    txtVoucherType->setText(m_session.record.voucherType());
    txtInvoiceNo->setText(QString::number(m_session.record.invoiceNo));
}

void frmSaleInvoice::itemLeft()
{
    // An empty item stops here, before any look-up.
    if (refusedWithoutItem())
        return;
    guarded([this] { m_session.chooseItem(connection(), codeOf(mskItemCode)); });
}

// Leaving the item pair without an item is refused; going from the name
// into its code box is not leaving it, so the code may be typed first.
bool frmSaleInvoice::refusedWithoutItem()
{
    if (!sale::isEmptyCode(codeOf(mskItemCode)))
        return false;
    // The focus has already moved on when a box is left.
    QWidget* next = QApplication::focusWidget();
    // isAncestorOf also covers the combo's own line edit, which holds the focus while a name is
    // typed.
    if (next && (next == mskItemCode || next == utItemName || utItemName->isAncestorOf(next)))
        return false;
    messages().critical(QStringLiteral("Item name is missing, please enter item name."));
    utItemName->setFocus();
    return true;
}

void frmSaleInvoice::numberLeft()
{
    // The typed number is put back after showRecord, so the box keeps what the user entered.
    loadNumber<sale::SaleInvoiceStore>(m_session, [this] {
        const QString typed = txtInvoiceNo->text();
        showRecord();
        txtInvoiceNo->setText(typed);
    });
}

std::optional<Refusal> frmSaleInvoice::check(sale::EntryAction action)
{
    // The boxes are read first, so the check sees what is on screen now.
    readBoxes();
    std::optional<Refusal> refusal;
    guarded([&] {
        // The check runs on the record as the store prepares it, together with the action being
        // taken.
        refusal = sale::checkSaleInvoice(openStore<sale::SaleInvoiceStore>().prepared(m_session.record), action);
    });
    return refusal;
}

void frmSaleInvoice::save()
{
    sessionAction(m_session, &sale::SaleInvoiceSession::save, QStringLiteral("Sale Invoice has saved successfully"),
                  [this] {
                      // A save shows the whole record again; modify and delete only move the
                      // number box.
                      showRecord();
                      mskDate->setFocus();
                  });
}

void frmSaleInvoice::modify()
{
    sessionAction(m_session, &sale::SaleInvoiceSession::modify,
                  QStringLiteral("Sale Invoice has modified successfully"), [this] { numberMovedOn(); });
}

void frmSaleInvoice::remove()
{
    sessionAction(m_session, &sale::SaleInvoiceSession::remove,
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
    // Before anything is saved or loaded the key is the shown voucher type with number 0, for
    // example the sale voucher type and 0.
    const sale::PrintKey key = m_session.printKey().value_or(sale::PrintKey{txtVoucherType->text(), 0});
    guarded([&] {
        report::showReport(connection(), sale::saleInvoiceJob(connection(), key.voucherType, key.number),
                           QStringLiteral("SALE INVOICE"), ReportZoom);
    });
    mskDate->setFocus();
}

std::optional<Refusal> frmSaleInvoice::documentMissing()
{
    // Returns nullopt only while the session holds a loaded invoice.
    if (m_session.hasLoaded())
        return std::nullopt;
    return sale::numberRefusal(sale::kInvoiceNotFound);
}

}  // namespace corvans
