/*
 * Builds and wires the boxes that the sale and kara invoice forms share, and moves values between
 * those boxes and a SaleInvoiceFields record. A derived form calls the declare steps to make its
 * boxes in tab order, then calls wireInvoiceActions, and supplies the pure virtual steps that the
 * number box and buttons trigger. readCommonBoxes and showCommonBoxes are the two directions of
 * the same mapping. Charges go through readCharge and showCharge so that a per-unit box and its
 * total always travel together.
 */
#include "sale/SaleInvoiceFormBase.h"

#include "platform/forms/FieldBehaviour.h"
#include "platform/forms/FormParts.h"
#include "platform/forms/MaskEdit.h"
#include "platform/forms/XpButton.h"

#include <QComboBox>
#include <QLineEdit>

namespace corvans {

void SaleInvoiceFormBase::declareHeadFields(const QString& voucherType)
{
    txtVoucherType = readOnlyBox("txtVoucherType", "VOUCHER TYPE:");
    txtVoucherType->setText(voucherType);
    // The returned box is dropped here; later steps reach the number box through txtInvoiceNo
    // instead.
    numberBox("INVOICE #:", forms::NumberLock::Never);
    mskDate = dateBox();
    txtVehicleNo = textBox("txtVehicleNo", "VEHICLE #:", 100, forms::UpperCaseNoQuotes);
    utLoaderName = urduBox("utLoaderName", "LOADER NAME:", 100, EnterKey::MovesOn);
    utBuyerName = urduCombo("utBuyerName", "PARTY NAME:");
    mskBuyerCode = codeBox("mskBuyerCode", "PARTY CODE:");
    utBrokerName = urduCombo("utBrokerName", "BROKER NAME:");
    mskBrokerCode = codeBox("mskBrokerCode", "BROKER CODE:");
    utItemName = urduCombo("utItemName", "ITEM NAME:");
    mskItemCode = codeBox("mskItemCode", "ITEM CODE:");
}

void SaleInvoiceFormBase::declareGoodsFields(int wholeLength)
{
    txtQuantity = wholeBox("txtQuantity", "QUANTITY:", wholeLength);
    txtRate = wholeBox("txtRate", "RATE:", wholeLength);
    txtWeight = decimalBox("txtWeight", "WEIGHT:", 10);
    txtBardana = decimalBox("txtBardana", "BARDANA:", 10);
}

void SaleInvoiceFormBase::declareIncomeFields()
{
    utIncomeName = urduCombo("utIncomeName", "EXPENSE ACCOUNT:");
    mskIncomeCode = codeBox("mskIncomeCode", "EXPENSE CODE:");
    // The pairs are linked only after all four exist, so declareHeadFields must have run first;
    // without it the buyer, broker and item pointers would still be null here.
    accountPair(utBuyerName, mskBuyerCode);
    accountPair(utBrokerName, mskBrokerCode);
    accountPair(utIncomeName, mskIncomeCode);
    itemPair(utItemName, mskItemCode);
}

void SaleInvoiceFormBase::declareChargeFields(int brokeryLength, int discountLength, int loadingLength)
{
    txtBrokery = decimalBox("txtBrokery", "BROKERY:", brokeryLength);
    txtBrokeryTotal = wholeBox("txtBrokeryTotal", "BROKERY TOTAL:", brokeryLength);
    txtDiscount = decimalBox("txtDiscount", "DISCOUNT:", discountLength);
    txtDiscountTotal = wholeBox("txtDiscountTotal", "DISCOUNT TOTAL:", discountLength);
    txtLoading = decimalBox("txtLoading", "LOADING+SUTARI:", loadingLength);
    txtLoadingTotal = wholeBox("txtLoadingTotal", "LOADING TOTAL:", loadingLength);
}

void SaleInvoiceFormBase::wireInvoiceActions()
{
    // The lambdas capture this, and each connection reads the box and button pointers as they
    // stand at this moment, so this must run after those widgets are made.
    forms::onLostFocus(txtInvoiceNo, [this] { numberLeft(); });
    wireAction(cmdOkay, [this] { return check(sale::EntryAction::Save); }, [this] { save(); });
    wireAction(cmdModify, [this] { return check(sale::EntryAction::Modify); }, [this] { modify(); });
    // DELETE passes an empty check, so unlike SAVE and MODIFY nothing is checked before remove
    // runs.
    wireAction(cmdDelete, {}, [this] { remove(); });
    // PRINT is connected straight to the click, with no check step at all.
    connect(cmdPrint, &QAbstractButton::clicked, this, [this] { print(); });
}

void SaleInvoiceFormBase::readCommonBoxes(sale::SaleInvoiceFields& r) const
{
    // toInt yields 0 for empty or non-numeric text, so a blank number box reads as invoice 0.
    r.invoiceNo = txtInvoiceNo->text().toInt();
    r.vDate = dateOf(mskDate);
    r.vehicleNo = txtVehicleNo->text();
    r.loaderName = utLoaderName->text();
    readNameCode(mskBuyerCode, utBuyerName, r.buyerCode, r.buyerName);
    readNameCode(mskBrokerCode, utBrokerName, r.brokerCode, r.brokerName);
    readNameCode(mskItemCode, utItemName, r.itemCode, r.itemName);
    r.quantity = amountOf(txtQuantity);
    r.rate = amountOf(txtRate);
    r.weight = amountOf(txtWeight);
    r.bardana = amountOf(txtBardana);
    readCharge(txtBrokery, txtBrokeryTotal, r.brokery);
    readCharge(txtDiscount, txtDiscountTotal, r.discount);
    readCharge(txtLoading, txtLoadingTotal, r.loading);
    // Net weight, total, net total and receivable are never read back from the boxes; only
    // showCommonBoxes writes them.
    readNameCode(mskIncomeCode, utIncomeName, r.incomeCode, r.incomeName);
}

void SaleInvoiceFormBase::showCommonBoxes(const sale::SaleInvoiceFields& r)
{
    showDate(mskDate, r.vDate);
    txtVehicleNo->setText(r.vehicleNo);
    utLoaderName->setText(r.loaderName);
    showNameCode(mskBuyerCode, utBuyerName, r.buyerCode, r.buyerName);
    showNameCode(mskBrokerCode, utBrokerName, r.brokerCode, r.brokerName);
    showNameCode(mskItemCode, utItemName, r.itemCode, r.itemName);
    showNameCode(mskIncomeCode, utIncomeName, r.incomeCode, r.incomeName);
    // Pairing each box with its record value lets one loop show all eight plain amounts, including
    // net weight, total, net total and receivable.
    const std::pair<QLineEdit*, Decimal> amounts[] = {
        {txtQuantity, r.quantity},   {txtRate, r.rate},   {txtWeight, r.weight},     {txtBardana, r.bardana},
        {txtNetWeight, r.netWeight}, {txtTotal, r.total}, {txtNetTotal, r.netTotal}, {txtReceivable, r.receivable}};
    for (const auto& [box, value] : amounts)
        showAmount(box, value);
    showCharge(txtBrokery, txtBrokeryTotal, r.brokery);
    showCharge(txtDiscount, txtDiscountTotal, r.discount);
    showCharge(txtLoading, txtLoadingTotal, r.loading);
}

void SaleInvoiceFormBase::readCharge(const QLineEdit* perUnitBox, const QLineEdit* totalBox, sale::Charge& charge)
{
    // The old totalKept is read while the new value is built, before the assignment happens, so
    // the flag survives; per-unit and total come fresh from the boxes.
    charge = {amountOf(perUnitBox), amountOf(totalBox), charge.totalKept};
}

void SaleInvoiceFormBase::showCharge(QLineEdit* perUnitBox, QLineEdit* totalBox, const sale::Charge& charge)
{
    showAmount(perUnitBox, charge.perUnit);
    showAmount(totalBox, charge.total);
}

QLineEdit* SaleInvoiceFormBase::wholeBox(const char* name, const char* label, int maxLength)
{
    // wholeBox and decimalBox differ only in the input filter (digits alone here, a decimal number
    // in decimalBox); both are widened to fit amounts.
    QLineEdit* box = textBox(name, label, maxLength, forms::AllowDigitsOnly);
    forms::fitAmountWidth(box);
    return box;
}

QLineEdit* SaleInvoiceFormBase::decimalBox(const char* name, const char* label, int maxLength)
{
    QLineEdit* box = textBox(name, label, maxLength, forms::AllowDecimalNumber);
    forms::fitAmountWidth(box);
    return box;
}

void SaleInvoiceFormBase::hideField(QWidget* field)
{
    field->hide();
    // The caption is found by name: "lbl" plus the field's name after its three-letter prefix, so
    // txtRate hides lblRate and mskDate hides lblDate; with no such child only the field is
    // hidden.
    if (QWidget* label = findChild<QWidget*>(QStringLiteral("lbl") + field->objectName().mid(3)))
        label->hide();
}

}  // namespace corvans
