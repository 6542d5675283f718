#include "reports/LedgerOfAccount.h"

#include "platform/db/Database.h"
#include "platform/report/Formula.h"
#include "reports/DesignColumns.h"
#include "reports/ReportDesigns.h"

namespace corvans::reports {

namespace {

using report::Column;
using report::Field;
using report::Format;
using report::fieldRef;
using report::textLiteral;

constexpr report::FieldKind T = report::FieldKind::Text;
constexpr report::FieldKind N = report::FieldKind::Number;
constexpr report::FieldKind D = report::FieldKind::Date;

// "{Source.VDate} >= Date('dd/mm/yyyy') and {Source.VDate} <= Date('dd/mm/yyyy')"
QString periodFormula(const QString& source, const AccountPeriod& request)
{
    return QStringLiteral("%1 >= %2 and %1 <= %3")
        .arg(fieldRef(source, QStringLiteral("VDate")), report::dateLiteral(request.from),
             report::dateLiteral(request.to));
}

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
    Column balance = designColumn("PartyBalance", "BALANCE", 1.7, Format::DrCr);
    balance.value = report::ColumnValue::RunningBalance;
    d.columns = {designColumn("VDate", "DATE", 1.1, Format::Date),  designColumn("VoucherType", "TYPE", 0.6),
                 designColumn("VoucherNo", "NO.", 0.7),             designColumn("PartyDesc", "DESCRIPTION", 3),
                 designColumn("PartyDescUrdu", "DESCRIPTION URDU", 2.4, Format::Plain, false, true),
                 designColumn("PartyDR", "DEBIT", 1.4, Format::Amount, true),
                 designColumn("PartyCR", "CREDIT", 1.4, Format::Amount, true), balance};
    d.orderBy = {QStringLiteral("RowKind"), QStringLiteral("VDate"), QStringLiteral("SrNo")};
    d.runningBalance = report::RunningBalance{QStringLiteral("PartyBalance"), {}, {}};
    d.reportTotals = true;
    d.textObjects = {{QStringLiteral("Title"), QStringLiteral("LEDGER OF ACCOUNT")},
                     {QStringLiteral("PartyNameText"), QString()},
                     {QStringLiteral("DateFromText"), QString()},
                     {QStringLiteral("DateToText"), QString()}};
    d.subtitle = {{QStringLiteral("A/C:"), QStringLiteral("PartyNameText")},
                  {QStringLiteral("FROM:"), QStringLiteral("DateFromText")},
                  {QStringLiteral("TO:"), QStringLiteral("DateToText")}};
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
    d.columns = {designColumn("VDate", "DATE", 1.1, Format::Date), designColumn("InvoiceNo", "INV #", 0.8),
                 designColumn("VehicleNo", "VEHICLE", 1.2),
                 buyer ? designColumn("SellerNameUrdu", "SELLER", 2.4, Format::Plain, false, true) : designColumn("BuyerNameUrdu", "BUYER", 2.4, Format::Plain, false, true),
                 designColumn("ItemNameUrdu", "ITEM", 2, Format::Plain, false, true),
                 designColumn("Quantity", "QTY", 0.8, Format::Plain, true),
                 designColumn("Rate", "RATE", 1.1, Format::Amount),
                 buyer ? designColumn("BrokeryBuyer", "BROKERY", 1.4, Format::Amount, true)
                       : designColumn("BrokerySeller", "BROKERY", 1.4, Format::Amount, true)};
    d.orderBy = {QStringLiteral("VDate"), QStringLiteral("InvoiceNo")};
    d.reportTotals = true;
    d.textObjects = {{QStringLiteral("Title"), buyer ? QStringLiteral("BUYER SALE REPORT")
                                                     : QStringLiteral("SELLER SALE REPORT")},
                     {QStringLiteral("DateFromText"), QString()},
                     {QStringLiteral("DateToText"), QString()}};
    d.subtitle = {{QStringLiteral("FROM:"), QStringLiteral("DateFromText")},
                  {QStringLiteral("TO:"), QStringLiteral("DateToText")}};
    return d;
}

}  // namespace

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
        job.setPeriodWrite([user, request](db::Database& db) { writeLedgerInfo(db, user, request); });
        formula = QStringLiteral("%1=%2").arg(fieldRef(source, QStringLiteral("UserName")), textLiteral(user));
        break;
    }
    case AccountReport::BuyerSale:
        formula = QStringLiteral("%1 and %2=%3 and %4<>0")
                      .arg(periodFormula(source, request), fieldRef(source, QStringLiteral("BuyerNameUrdu")),
                           textLiteral(request.partyNameUrdu), fieldRef(source, QStringLiteral("BrokeryBuyer")));
        break;
    case AccountReport::SellerSale:
        formula = QStringLiteral("%1 and %2=%3")
                      .arg(periodFormula(source, request), fieldRef(source, QStringLiteral("SellerNameUrdu")),
                           textLiteral(request.partyNameUrdu));
        break;
    }
    job.setSelectionFormula(QString());
    job.setSelectionFormula(formula);
    return job;
}

void addAccountReportDesigns(report::DesignRegistry& registry)
{
    registry.add(ledgerDesign());
    registry.add(saleDesign(true));
    registry.add(saleDesign(false));
}

}  // namespace corvans::reports
