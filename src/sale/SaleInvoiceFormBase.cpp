#include "sale/SaleInvoiceFormBase.h"

#include "platform/forms/FieldBehaviour.h"
#include "platform/forms/MaskEdit.h"
#include "platform/forms/XpButton.h"

#include <QComboBox>
#include <QLineEdit>

namespace corvans {

void SaleInvoiceFormBase::declareHeadFields(const QString& voucherType)
{
    txtVoucherType = readOnlyBox("txtVoucherType", "VOUCHER TYPE:");
    txtVoucherType->setText(voucherType);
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
    mskIncomeCode = maskBox("mskIncomeCode", "EXPENSE CODE:", QStringLiteral("##-##-###"));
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
    forms::onLostFocus(txtInvoiceNo, [this] { numberLeft(); });
    wireAction(cmdOkay, [this] { return check(sale::EntryAction::Save); }, [this] { save(); });
    wireAction(cmdModify, [this] { return check(sale::EntryAction::Modify); }, [this] { modify(); });
    wireAction(cmdDelete, {}, [this] { remove(); });
    connect(cmdPrint, &QAbstractButton::clicked, this, [this] { print(); });
}

QLineEdit* SaleInvoiceFormBase::wholeBox(const char* name, const char* label, int maxLength)
{
    return textBox(name, label, maxLength, forms::AllowDigitsOnly);
}

QLineEdit* SaleInvoiceFormBase::decimalBox(const char* name, const char* label, int maxLength)
{
    return textBox(name, label, maxLength, forms::AllowDecimalNumber);
}

void SaleInvoiceFormBase::hideField(QWidget* field)
{
    field->hide();
    if (QWidget* label = findChild<QWidget*>(QStringLiteral("lbl") + field->objectName().mid(3)))
        label->hide();
}

}  // namespace corvans
