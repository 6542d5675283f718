/*
 * Declares the value boxes of the chana purchase invoice form and their arrangement, both used
 * through PurchaseChanaTraits by InvoiceForm. Each box in boxes carries its object name, caption,
 * a length and key filter, and either a record member it edits or an amounts member it shows, plus
 * a box id. columns lays the same object names, together with the head and expense fields, out in
 * three columns.
 */
#include "purchase/frmPurchaseChana.h"

namespace corvans::purchase {

// Members come from PurchaseChana, from PurchaseInvoiceCommon (which this record shares with the
// purchase invoice) and from PurchaseChanaAmounts. An entry with a null record member and an
// amounts member has no box id; its value is a figure of the amounts that calculateChanaInvoice
// returns. Here every per-bag total, including the watta total, is such an amounts figure. Tax, by
// contrast, is a typed field of the chana record.
std::vector<PurchaseChanaTraits::Declared> PurchaseChanaTraits::boxes()
{
    using R = PurchaseChana;
    using A = PurchaseChanaAmounts;
    using C = PurchaseInvoiceCommon;
    // Whole-number boxes, including every total, take Digits.
    constexpr BoxKeys D = BoxKeys::Digits;
    // Decimal goes to the weight and to each per-unit box that sits beside a total.
    constexpr BoxKeys F = BoxKeys::Decimal;  // one decimal point
    // The six per-bag deductions are kept as typed: their totals are
    // computed, read-only, and leaving one changes nothing typed.
    return {
        {"txtQuantity", "QUANTITY:", 5, D, &C::quantity, nullptr, Box::Quantity},
        {"txtRate", "RATE:", 5, D, &C::rate, nullptr, Box::Rate},
        {"txtWeight", "WEIGHT:", 10, F, &C::weight, nullptr, Box::Weight},
        {"txtNami", "NAMI PER BORI:", 5, F, &R::nami, nullptr, Box::Nami},
        {"txtNamiTotal", "NAMI TOTAL:", 5, D, nullptr, &A::namiTotal},
        {"txtBardana", "BARDANA:", 5, D, &C::bardana, nullptr, Box::Bardana},
        {"txtVibration", "VIBRATION:", 5, D, &C::vibration, nullptr, Box::Vibration},
        {"txtKundi", "KUNDI:", 5, F, &R::kundi, nullptr, Box::Kundi},
        {"txtKundiTotal", "KUNDI TOTAL:", 5, D, nullptr, &A::kundiTotal},
        {"txtKacher", "KACHER:", 5, F, &R::kacher, nullptr, Box::Kacher},
        {"txtKacherTotal", "KACHER TOTAL:", 5, D, nullptr, &A::kacherTotal},
        {"txtDamage", "DAMAGE:", 5, F, &R::damage, nullptr, Box::Damage},
        {"txtDamageTotal", "DAMAGE TOTAL:", 5, D, nullptr, &A::damageTotal},
        {"txtSabzDana", "SABZ DANA:", 5, F, &R::sabzDana, nullptr, Box::SabzDana},
        {"txtSabzDanaTotal", "SABZ DANA TOTAL:", 5, D, nullptr, &A::sabzDanaTotal},
        {"txtNetWeight", "NET WEIGHT:", 10, D, nullptr, &A::netWeight},
        {"txtTotal", "TOTAL:", 10, D, nullptr, &A::total},
        {"txtWatta", "WATTA:", 5, F, &R::watta, nullptr, Box::Watta},
        {"txtWattaTotal", "WATTA TOTAL:", 5, D, nullptr, &A::wattaTotal},
        {"txtKarayaKanta", "KARAYA KANTA:", 10, D, &C::karayaKanta, nullptr, Box::KarayaKanta},
        {"txtNetTotal", "NET TOTAL:", 10, D, nullptr, &A::netTotal},
        {"txtBrokerySeller", "BROK. SELLER:", 5, F, &C::brokerySeller, nullptr, Box::BrokerySeller},
        {"txtBrokerySellerTotal", "BROK. TOTAL:", 5, D, &C::brokerySellerTotal, nullptr,
         Box::BrokerySellerTotal},
        {"txtDiscount", "DISC. BROKER:", 35, F, &C::discount, nullptr, Box::Discount},
        {"txtDiscountTotal", "DISC. TOTAL:", 35, D, &C::discountTotal, nullptr, Box::DiscountTotal},
        {"txtMunshiana", "MUNSHIANA:", 35, D, &C::munshiana, nullptr, Box::Munshiana, false, true},
        {"txtUnloading", "UNLOADING:", 5, F, &C::unloading, nullptr, Box::Unloading},
        {"txtUnloadingTotal", "UNLOADING TOTAL:", 5, D, &C::unloadingTotal, nullptr, Box::UnloadingTotal},
        {"txtTax", "TAX:", 45, F, &R::tax, nullptr, Box::Tax},
        {"txtTaxTotal", "TAX TOTAL:", 45, D, &C::taxTotal, nullptr, Box::TaxTotal},
        {"txtPayable", "NET PAYABLE:", 5, D, nullptr, &A::payable},
    };
}

// Each inner list is one row, and a row with two names puts a per-unit box and its total side by
// side. The first row pairs the voucher type with the invoice number. The second column holds the
// twelve weight rows. The third column ends with the expense account name and code.
QList<forms::DocumentForm::FieldColumn> PurchaseChanaTraits::columns()
{
    return {
        {{"txtVoucherType", "txtInvoiceNo"}, {"mskDate"}, {"txtVehicleNo"}, {"utLoaderName"}, {"utSellerName"},
         {"mskSellerCode"}, {"utBrokerName"}, {"mskBrokerCode"}, {"utItemName"}, {"mskItemCode"}},
        {{"txtQuantity"}, {"txtRate"}, {"txtWeight"}, {"txtNami", "txtNamiTotal"}, {"txtBardana"},
         {"txtVibration"}, {"txtKundi", "txtKundiTotal"}, {"txtKacher", "txtKacherTotal"},
         {"txtDamage", "txtDamageTotal"}, {"txtSabzDana", "txtSabzDanaTotal"}, {"txtNetWeight"}, {"txtTotal"}},
        {{"txtWatta", "txtWattaTotal"}, {"txtKarayaKanta"}, {"txtNetTotal"},
         {"txtBrokerySeller", "txtBrokerySellerTotal"}, {"txtDiscount", "txtDiscountTotal"}, {"txtMunshiana"},
         {"txtUnloading", "txtUnloadingTotal"}, {"txtTax", "txtTaxTotal"}, {"txtPayable"}, {"utIncomeName"},
         {"mskIncomeCode"}},
    };
}

// The first string is the form's object name and the second its title. The window caption set
// below differs from both.
frmPurchaseChana::frmPurchaseChana()
    : InvoiceForm(QStringLiteral("frmPurchaseChana"), QStringLiteral("PURCHASE INVOICE CHANA"))
{
    setWindowTitle(QStringLiteral("Chana Purchase Invoice"));
}

}  // namespace corvans::purchase
