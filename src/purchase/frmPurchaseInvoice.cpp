/*
 * Declares the value boxes and the three-column arrangement of the purchase invoice form, both
 * used through PurchaseInvoiceTraits by InvoiceForm. The constructor adds the form's single radio
 * option beneath the expense code and puts it after the PRINT button in the tab order.
 */
#include "purchase/frmPurchaseInvoice.h"

#include "platform/forms/FormParts.h"
#include "platform/forms/XpButton.h"

#include <QRadioButton>

namespace corvans::purchase {

// Unlike the chana form, the watta, kacher and nami totals here are record fields with box ids,
// not amounts figures. txtTax binds to no member, and txtTaxTotal binds only to the common
// taxTotal. These two boxes and txtJurmana have empty captions and no box id, and none of the
// three appears in columns().
std::vector<PurchaseInvoiceTraits::Declared> PurchaseInvoiceTraits::boxes()
{
    using R = PurchaseInvoice;
    using A = PurchaseInvoiceAmounts;
    using C = PurchaseInvoiceCommon;
    constexpr BoxKeys D = BoxKeys::Digits;
    constexpr BoxKeys F = BoxKeys::Decimal;  // one decimal point
    // A box the form leaves without a filter but that holds a number takes
    // digits (the kacher total).
    return {
        {"txtQuantity", "QUANTITY:", 5, D, &C::quantity, nullptr, Box::Quantity},
        {"txtRate", "RATE:", 5, D, &C::rate, nullptr, Box::Rate},
        {"txtWeight", "WEIGHT:", 10, F, &C::weight, nullptr, Box::Weight},
        {"txtBardana", "BARDANA:", 5, D, &C::bardana, nullptr, Box::Bardana},
        {"txtVibration", "VIBRATION:", 5, D, &C::vibration, nullptr, Box::Vibration, false, true},
        {"txtJurmana", "", 5, D, &R::jurmana, nullptr, std::nullopt, true},
        {"txtWatta", "WATTA:", 5, F, &R::watta, nullptr, Box::Watta},
        {"txtWattaTotal", "WATTA TOTAL:", 5, D, &R::wattaTotal, nullptr, Box::WattaTotal},
        {"txtKacher", "KACHER PER BORI:", 5, F, &R::kacher, nullptr, Box::Kacher},
        {"txtKacherTotal", "KACHER TOTAL:", 5, D, &R::kacherTotal, nullptr, Box::KacherTotal},
        {"txtNami", "NAMI PER BORI:", 5, F, &R::nami, nullptr, Box::Nami},
        {"txtNamiTotal", "NAMI TOTAL:", 5, D, &R::namiTotal, nullptr, Box::NamiTotal},
        {"txtNetWeight", "NET WEIGHT:", 10, D, nullptr, &A::netWeight},
        {"txtTotal", "TOTAL:", 10, D, nullptr, &A::total},
        {"txtKarayaKanta", "KARAYA KANTA:", 10, D, &C::karayaKanta, nullptr, Box::KarayaKanta},
        {"txtNetTotal", "NET TOTAL:", 10, D, nullptr, &A::netTotal},
        {"txtBrokerySeller", "BROKERY SELLER:", 5, F, &C::brokerySeller, nullptr, Box::BrokerySeller},
        {"txtBrokerySellerTotal", "BROKERY TOTAL:", 5, D, &C::brokerySellerTotal, nullptr,
         Box::BrokerySellerTotal},
        {"txtDiscount", "DISCOUNT BROKER:", 35, F, &C::discount, nullptr, Box::Discount},
        {"txtDiscountTotal", "DISCOUNT TOTAL:", 35, D, &C::discountTotal, nullptr, Box::DiscountTotal},
        {"txtMunshiana", "MUNSHIANA:", 35, D, &C::munshiana, nullptr, Box::Munshiana, false, true},
        {"txtUnloading", "UNLOADING:", 5, F, &C::unloading, nullptr, Box::Unloading},
        {"txtUnloadingTotal", "UNLOADING TOTAL:", 5, D, &C::unloadingTotal, nullptr, Box::UnloadingTotal},
        {"txtTax", "", 45, D, nullptr, nullptr, std::nullopt, true},
        {"txtTaxTotal", "", 45, D, &C::taxTotal, nullptr, std::nullopt, true},
        {"txtPayable", "NET PAYABLE:", 5, D, nullptr, &A::payable},
    };
}

// This matches the chana form's arrangement but with fewer rows. The second column has ten rows
// instead of twelve, with the watta pair moved into it. The third column has nine instead of
// eleven, with no tax row.
QList<forms::DocumentForm::FieldColumn> PurchaseInvoiceTraits::columns()
{
    return {
        {{"txtVoucherType", "txtInvoiceNo"}, {"mskDate"}, {"txtVehicleNo"}, {"utLoaderName"}, {"utSellerName"},
         {"mskSellerCode"}, {"utBrokerName"}, {"mskBrokerCode"}, {"utItemName"}, {"mskItemCode"}},
        {{"txtQuantity"}, {"txtRate"}, {"txtWeight"}, {"txtBardana"}, {"txtVibration"},
         {"txtWatta", "txtWattaTotal"}, {"txtKacher", "txtKacherTotal"}, {"txtNami", "txtNamiTotal"},
         {"txtNetWeight"}, {"txtTotal"}},
        {{"txtKarayaKanta"}, {"txtNetTotal"}, {"txtBrokerySeller", "txtBrokerySellerTotal"},
         {"txtDiscount", "txtDiscountTotal"}, {"txtMunshiana"}, {"txtUnloading", "txtUnloadingTotal"},
         {"txtPayable"}, {"utIncomeName"}, {"mskIncomeCode"}},
    };
}

// The option is created after the base constructor has built the fields, so income.code exists
// when the option is placed under it.
frmPurchaseInvoice::frmPurchaseInvoice()
    : InvoiceForm(QStringLiteral("frmPurchaseInvoice"), QStringLiteral("PURCHASE INVOICE"))
{
    // The one option of the form: selected, and nothing depends on it. It
    // stands under the expense code, where the shortest column ends.
    optPurchaseInvoice =
        forms::makeChosenOption(QStringLiteral("optPurchaseInvoice"), QStringLiteral("PURCHASE INVOICE"), this);
    placeBelowField(optPurchaseInvoice, income.code);
    // Tab moves from cmdPrint to the option, which puts the option after the print button in the
    // keyboard order.
    setTabOrder(cmdPrint, optPurchaseInvoice);
}

}  // namespace corvans::purchase
