#include "purchase/frmPurchaseInvoice.h"

namespace corvans::purchase {

std::vector<PurchaseInvoiceTraits::Declared> PurchaseInvoiceTraits::boxes()
{
    using R = PurchaseInvoice;
    using A = PurchaseInvoiceAmounts;
    using C = PurchaseInvoiceCommon;
    constexpr BoxKeys D = BoxKeys::Digits;
    constexpr BoxKeys F = BoxKeys::Decimal;  // one decimal point
    // The totals of a per-unit value follow it only when it was edited; a
    // box the form leaves without a filter but that holds a number takes
    // digits (the kacher total).
    return {
        {"txtQuantity", "QUANTITY:", 5, D, &C::quantity, nullptr, Box::Quantity},
        {"txtRate", "RATE:", 5, D, &C::rate, nullptr, Box::Rate},
        {"txtWeight", "WEIGHT:", 10, F, &C::weight, nullptr, Box::Weight},
        {"txtBardana", "BARDANA:", 5, D, &C::bardana, nullptr, Box::Bardana},
        {"txtVibration", "VIBRATION:", 5, D, &C::vibration, nullptr, Box::Vibration, false, false, true},
        {"txtJurmana", "", 5, D, &R::jurmana, nullptr, std::nullopt, false, true},
        {"txtWatta", "WATTA:", 5, F, &R::watta, nullptr, Box::Watta, true},
        {"txtWattaTotal", "WATTA TOTAL:", 5, D, &R::wattaTotal, nullptr, Box::WattaTotal, true},
        {"txtKacher", "KACHER PER BORI:", 5, F, &R::kacher, nullptr, Box::Kacher, true},
        {"txtKacherTotal", "KACHER TOTAL:", 5, D, &R::kacherTotal, nullptr, Box::KacherTotal, true},
        {"txtNami", "NAMI PER BORI:", 5, F, &R::nami, nullptr, Box::Nami, true},
        {"txtNamiTotal", "NAMI TOTAL:", 5, D, &R::namiTotal, nullptr, Box::NamiTotal, true},
        {"txtNetWeight", "NET WEIGHT:", 10, D, nullptr, &A::netWeight},
        {"txtTotal", "TOTAL:", 10, D, nullptr, &A::total},
        {"txtKarayaKanta", "KARAYA KANTA:", 10, D, &C::karayaKanta, nullptr, Box::KarayaKanta},
        {"txtNetTotal", "NET TOTAL:", 10, D, nullptr, &A::netTotal},
        {"txtBrokerySeller", "BROKERY SELLER:", 5, F, &C::brokerySeller, nullptr, Box::BrokerySeller, true},
        {"txtBrokerySellerTotal", "BROKERY TOTAL:", 5, D, &C::brokerySellerTotal, nullptr, Box::BrokerySellerTotal,
         true},
        {"txtDiscount", "DISCOUNT BROKER:", 35, F, &C::discount, nullptr, Box::Discount, true},
        {"txtDiscountTotal", "DISCOUNT TOTAL:", 35, D, &C::discountTotal, nullptr, Box::DiscountTotal, true},
        {"txtMunshiana", "MUNSHIANA:", 35, D, &C::munshiana, nullptr, Box::Munshiana, false, false, true},
        {"txtUnloading", "UNLOADING:", 5, F, &C::unloading, nullptr, Box::Unloading, true},
        {"txtUnloadingTotal", "UNLOADING TOTAL:", 5, D, &C::unloadingTotal, nullptr, Box::UnloadingTotal, true},
        {"txtTax", "", 45, D, nullptr, nullptr, std::nullopt, false, true},
        {"txtTaxTotal", "", 45, D, &C::taxTotal, nullptr, std::nullopt, false, true},
        {"txtPayable", "NET PAYABLE:", 5, D, nullptr, &A::payable},
    };
}

frmPurchaseInvoice::frmPurchaseInvoice()
    : InvoiceForm(QStringLiteral("frmPurchaseInvoice"), QStringLiteral("PURCHASE INVOICE"))
{
}

}  // namespace corvans::purchase
