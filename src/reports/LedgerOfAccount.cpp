/*
 * Builds the print jobs of three account reports: ledger of account, buyer sale and seller sale.
 * addAccountReportDesigns registers their designs. accountReportJob looks up a design by the name
 * designerOf returns, fills the header and period texts, and sets a selection formula. The sale
 * reports filter by period and the party's Urdu name. The ledger instead stores the request in
 * tblLedgerInfo through a period write and filters its rows by user name. The names designerOf and
 * accountReportCaption return must stay in step with those the design builders set.
 */
#include "reports/LedgerOfAccount.h"

#include "platform/db/Database.h"
#include "platform/report/DesignParts.h"
#include "platform/report/Formula.h"
#include "reports/ReportDesigns.h"

namespace corvans::reports {

namespace {

using report::Column;
using report::Field;
using report::Format;
using report::fieldRef;
using report::textLiteral;

using namespace report::fieldkinds;

// Any kind other than Ledger or BuyerSale, including a value outside the enum, reaches the return
// after the switch and gets the seller design.
const char* designerOf(AccountReport kind)
{
    switch (kind) {
    case AccountReport::Ledger:
        return "crLedgerOfAccount";
    case AccountReport::BuyerSale:
        return "crBuyerSaleReport";
    case AccountReport::SellerSale:
        break;
    }
    return "crSellerSaleReport";
}

report::Design ledgerDesign()
{
    report::Design d;
    d.name = QStringLiteral("crLedgerOfAccount");
    d.source = QStringLiteral("Ledger");
    d.fields = {{"UserName", T},    {"PartyCode", T},  {"PartyName", T},   {"AccountName", T},
                {"SDate", D},       {"EDate", D},      {"RowKind", N},     {"SrNo", N},
                {"VoucherType", T}, {"VoucherNo", N},  {"InvoiceNo", T},   {"VDate", D},
                {"PartyDR", N},     {"PartyCR", N},    {"PartyBalance", N}, {"PartyDesc", T},
                {"PartyDescUrdu", T}};
    // The balance column is computed as a running balance over PartyBalance, as set below, and
    // prints with a debit/credit sign format rather than the stored value.
    Column balance = report::column("PartyBalance", "BALANCE", 1.7, Format::DrCr);
    // The English description may be cut; the Urdu narration, which the
    // invoices write, is never cut: it prints smaller when long.
    Column description = report::column("PartyDesc", "DESCRIPTION", 2.6);
    description.cut = true;
    balance.value = report::ColumnValue::RunningBalance;
    // The widths add up to 12.3 (1.1 + 0.6 + 0.7 + 2.6 + 2.8 + 1.4 + 1.4 + 1.7); the design is
    // landscape to fit them. Debit and credit are the columns totalled.
    d.columns = {report::column("VDate", "DATE", 1.1, Format::Date),  report::column("VoucherType", "TYPE", 0.6),
                 report::column("VoucherNo", "NO.", 0.7),             description,
                 report::urduColumn("PartyDescUrdu", "DESCRIPTION URDU", 2.8),
                 report::column("PartyDR", "DEBIT", 1.4, Format::Amount, true),
                 report::column("PartyCR", "CREDIT", 1.4, Format::Amount, true), balance};
    // The opening row is numbered 0, so it comes first on the period's first day.
    d.orderBy = {QStringLiteral("VDate"), QStringLiteral("SrNo")};
    d.runningBalance = report::RunningBalance{QStringLiteral("PartyBalance"), {}, {}};
    d.reportTotals = true;
    d.textObjects = {{QStringLiteral("Title"), QStringLiteral("LEDGER OF ACCOUNT")},
                     {QStringLiteral("PartyNameText"), QString()}};
    report::withPeriod(d);
    // This must come after withPeriod, which fills the subtitle; inserting at the front puts the
    // A/C line above the period lines.
    d.subtitle.insert(d.subtitle.begin(), {QStringLiteral("A/C:"), QStringLiteral("PartyNameText")});
    d.logo = true;
    d.landscape = true;
    return d;
}

report::Design saleDesign(bool buyer)
{
    report::Design d;
    d.name = buyer ? QStringLiteral("crBuyerSaleReport") : QStringLiteral("crSellerSaleReport");
    d.source = buyer ? QStringLiteral("BuyerSaleReport") : QStringLiteral("SellerSaleReport");
    d.fields = {{"InvoiceNo", N},     {"VDate", D},          {"VehicleNo", T},     {"BuyerCode", T},
                {"BuyerName", T},     {"BuyerNameUrdu", T},  {"SellerCode", T},    {"SellerName", T},
                {"SellerNameUrdu", T}, {"ItemCode", T},      {"ItemName", T},      {"ItemNameUrdu", T},
                {"Quantity", N},      {"Rate", N},           {"BrokeryBuyer", N},  {"BrokerySeller", N},
                {"Discount", N}};
    // Each sale report shows the other side's Urdu name: the buyer report lists sellers and buyer
    // brokery, the seller report lists buyers and seller brokery. Quantity and brokery are
    // totalled.
    d.columns = {report::column("VDate", "DATE", 1.1, Format::Date), report::column("InvoiceNo", "INV #", 0.8),
                 report::column("VehicleNo", "VEHICLE", 1.2),
                 buyer ? report::urduColumn("SellerNameUrdu", "SELLER", 2.4)
                       : report::urduColumn("BuyerNameUrdu", "BUYER", 2.4),
                 report::urduColumn("ItemNameUrdu", "ITEM", 2),
                 report::column("Quantity", "QTY", 0.8, Format::Plain, true),
                 report::column("Rate", "RATE", 1.1, Format::Amount),
                 buyer ? report::column("BrokeryBuyer", "BROKERY", 1.4, Format::Amount, true)
                       : report::column("BrokerySeller", "BROKERY", 1.4, Format::Amount, true)};
    d.orderBy = {QStringLiteral("VDate"), QStringLiteral("InvoiceNo")};
    d.reportTotals = true;
    d.textObjects = {{QStringLiteral("Title"), buyer ? QStringLiteral("BUYER SALE REPORT")
                                                     : QStringLiteral("SELLER SALE REPORT")}};
    report::withPeriod(d);
    return d;
}

}  // namespace

// The upsert relies on a unique constraint on UserName; on a conflict, that user's single row
// takes the new code, Urdu name and dates.
void writeLedgerInfo(db::Database& db, const QString& userName, const AccountPeriod& request)
{
    // One statement keyed by the user: two prints of one user never leave
    // two rows, and another user's row is never touched.
    db.exec(QStringLiteral("INSERT INTO tblLedgerInfo (PartyCode, PartyName, SDate, EDate, UserName) "
                           "VALUES (?, ?, ?, ?, ?) ON CONFLICT (UserName) DO UPDATE SET "
                           "PartyCode = excluded.PartyCode, PartyName = excluded.PartyName, "
                           "SDate = excluded.SDate, EDate = excluded.EDate"),
            {request.partyCode, request.partyNameUrdu, request.from, request.to, userName});
}

// As in designerOf, any kind other than Ledger or BuyerSale falls through to the seller caption.
QString accountReportCaption(AccountReport kind)
{
    switch (kind) {
    case AccountReport::Ledger:
        return QStringLiteral("LEDGER OF ACCOUNT");
    case AccountReport::BuyerSale:
        return QStringLiteral("BUYER SALE REPORT");
    case AccountReport::SellerSale:
        break;
    }
    return QStringLiteral("SELLER SALE REPORT");
}

report::ReportJob accountReportJob(const ReportContext& context, AccountReport kind,
                                   const AccountPeriod& request)
{
    report::ReportJob job(design(QString::fromLatin1(designerOf(kind))));
    SetReportHeader(job, job.design().source, context.header);
    job.setText(QStringLiteral("DateFromText"), request.fromText);
    job.setText(QStringLiteral("DateToText"), request.toText);
    const QString source = job.design().source;
    QString formula;
    switch (kind) {
    case AccountReport::Ledger: {
        job.setText(QStringLiteral("PartyNameText"), request.partyNameUrdu);
        const QString user = context.userName;
        // The writer lambda holds copies of the user and request, so the job can run it later. The
        // select that follows reads back only this user's stored row.
        job.setPeriodWrite({[user, request](db::Database& db) { writeLedgerInfo(db, user, request); },
                            QStringLiteral("SELECT PartyCode, PartyName, SDate, EDate FROM tblLedgerInfo "
                                           "WHERE UserName = ?"),
                            {user},
                            // PostgreSQL: the user's rows in order, as they stream from the account index.
                            QStringLiteral("LedgerRows(?, ?, ?, ?, ?)")});
        // The ledger's formula holds the user name only: UserName = the user's name as a text
        // literal, with no period or party in it.
        formula = QStringLiteral("%1=%2").arg(fieldRef(source, QStringLiteral("UserName")), textLiteral(user));
        break;
    }
    case AccountReport::BuyerSale:
        // The buyer report also requires BrokeryBuyer <> 0, so a buyer's invoices with zero
        // brokery are left out; the seller report has no such condition.
        formula = QStringLiteral("%1 and %2=%3 and %4<>0")
                      .arg(report::periodFormula(source, request.from, request.to), fieldRef(source, QStringLiteral("BuyerNameUrdu")),
                           textLiteral(request.partyNameUrdu), fieldRef(source, QStringLiteral("BrokeryBuyer")));
        break;
    case AccountReport::SellerSale:
        formula = QStringLiteral("%1 and %2=%3")
                      .arg(report::periodFormula(source, request.from, request.to), fieldRef(source, QStringLiteral("SellerNameUrdu")),
                           textLiteral(request.partyNameUrdu));
        break;
    }
    job.setSelectionFormula(QString());
    job.setSelectionFormula(formula);
    return job;
}

void addAccountReportDesigns(report::DesignRegistry& registry)
{
    // saleDesign(true) builds the buyer design and saleDesign(false) the seller one, matching the
    // names designerOf returns.
    registry.add(ledgerDesign());
    registry.add(saleDesign(true));
    registry.add(saleDesign(false));
}

}  // namespace corvans::reports
