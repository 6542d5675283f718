#pragma once
// What the sale and the kara invoice stores share of tblSaleInvoice: the
// columns of the fields both invoices keep, and the one number space their
// writers share ("SV" and "SVC" numbers; a kara invoice posts under "SV").
// No widgets.

#include "sale/DocumentWriter.h"
#include "sale/SaleInvoice.h"

#include <functional>

namespace corvans::sale {

// A member of the fields a sale and a kara invoice share, as a member of
// either invoice.
template <class Invoice, class T>
T Invoice::*invoiceMember(T SaleInvoiceFields::*field)
{
    return field;
}

// The tblSaleInvoice columns of the fields a sale and a kara invoice share;
// each maps its own keys before them and its own columns after them.
template <class Invoice>
void mapSaleInvoiceFields(db::RecordMapping<Invoice>& m)
{
    using F = SaleInvoiceFields;
    const auto column = [&m](const char* name, auto F::*field) {
        m.column(QString::fromLatin1(name), invoiceMember<Invoice>(field));
    };
    column("VDate", &F::vDate);
    column("VehicleNo", &F::vehicleNo);
    column("BrokerCode", &F::brokerCode);
    column("ItemCode", &F::itemCode);
    column("Quantity", &F::quantity);
    column("Rate", &F::rate);
    column("Weight", &F::weight);
    column("Bardana", &F::bardana);
    mapChargeTotal<Invoice>(m, QStringLiteral("Brokery"), &F::brokery);
    mapChargeTotal<Invoice>(m, QStringLiteral("Loading"), &F::loading);
    mapChargeTotal<Invoice>(m, QStringLiteral("Discount"), &F::discount);
    column("BuyerCode", &F::buyerCode);
    column("IncomeCode", &F::incomeCode);
    column("Loader", &F::loaderName);
}

// A kind of tblSaleInvoice row kept by `mapping`, posting `rules` under the
// voucher type `ledgerType` gives: its writers wait for every sale and kara
// writer, and its refusals are the sale invoice's.
template <class Invoice>
DocumentTable<Invoice> saleInvoiceTable(const db::RecordMapping<Invoice>& mapping,
                                        const ledger::PostingRuleTable<Invoice>& rules,
                                        std::function<QString(const Invoice&)> ledgerType)
{
    return {mapping,          &rules,           std::move(ledgerType), {kSaleVoucherType, kSaleChanaVoucherType},
            kInvoiceExists,   kInvoiceNotFound, ledger::kInvoiceChangedText};
}

}  // namespace corvans::sale
