#include "reports/ReportDesigns.h"

#include "reports/LedgerOfAccount.h"
#include "reports/MonthlyComparison.h"
#include "reports/VoucherListing.h"

#include <stdexcept>

namespace corvans::reports {

namespace {

using report::Column;
using report::Design;
using report::Field;
using report::FieldKind;
using report::Format;

constexpr FieldKind T = FieldKind::Text;
constexpr FieldKind N = FieldKind::Number;
constexpr FieldKind D = FieldKind::Date;

Column text(const char* field, const char* caption, double width)
{
    Column c;
    c.field = QString::fromLatin1(field);
    c.caption = QString::fromLatin1(caption);
    c.width = width;
    return c;
}

Column urdu(const char* field, const char* caption, double width)
{
    Column c = text(field, caption, width);
    c.urdu = true;
    return c;
}

Column date(const char* field, const char* caption, double width)
{
    Column c = text(field, caption, width);
    c.format = Format::Date;
    return c;
}

Column amount(const char* field, const char* caption, double width, bool total, bool blankZero = false)
{
    Column c = text(field, caption, width);
    c.format = Format::Amount;
    c.total = total;
    c.blankZero = blankZero;
    return c;
}

// The columns of the two balance views that the designs read or a formula
// may name. (The views also carry the debit and credit sums; reading only
// what is shown spares the database computing them.)
std::vector<Field> balanceFields()
{
    return {{"PartyCode", T},    {"PartyName", T}, {"PartyNameUrdu", T}, {"PartyAddress", T},
            {"City", T},         {"PartyPhone", T}, {"GroupCode", T},    {"GroupName", T},
            {"PartyBalance", N}, {"Debit", N},     {"Credit", N}};
}

Design trialBalanceUptoDate()
{
    Design d;
    d.name = QStringLiteral("crTrialBalanceUptoDate");
    d.source = QStringLiteral("TrialBalanceUptoDate");
    d.fields = balanceFields();
    d.columns = {text("PartyCode", "A/C CODE", 1.2), text("PartyName", "A/C NAME", 3),
                 urdu("PartyNameUrdu", "NAME URDU", 2.6),
                 amount("Debit", "DEBIT", 1.7, true, true), amount("Credit", "CREDIT", 1.7, true, true)};
    d.orderBy = {QStringLiteral("PartyCode")};
    d.groupField = QStringLiteral("GroupCode");
    d.groupCaptionFields = {QStringLiteral("GroupCode"), QStringLiteral("GroupName")};
    d.reportTotals = true;
    d.textObjects = {{QStringLiteral("TitleText"), QStringLiteral("TRIAL BALANCE UPTO DATE")}};
    d.titleObject = QStringLiteral("TitleText");
    d.logo = true;
    return d;
}

Design cashAndBankUptoDate()
{
    Design d;
    d.name = QStringLiteral("crCashAndBankUptoDate");
    d.source = QStringLiteral("CashAndBankUptoDate");
    d.fields = balanceFields();
    Column balance = amount("PartyBalance", "BALANCE", 2, true);
    balance.format = Format::DrCr;
    d.columns = {text("PartyCode", "A/C CODE", 1.2), text("PartyName", "A/C NAME", 3),
                 urdu("PartyNameUrdu", "NAME URDU", 2.6), balance};
    d.orderBy = {QStringLiteral("PartyCode")};
    d.groupField = QStringLiteral("GroupCode");
    d.groupCaptionFields = {QStringLiteral("GroupCode"), QStringLiteral("GroupName")};
    d.reportTotals = true;
    d.textObjects = {{QStringLiteral("Title"), QStringLiteral("CASH AND BANK UPTO DATE")}};
    d.logo = true;
    return d;
}

Design chartOfAccount(bool byName)
{
    Design d;
    d.name = byName ? QStringLiteral("crChartOfAccountByName") : QStringLiteral("crChartOfAccount");
    d.source = QStringLiteral("ChartOfAccount");
    d.fields = {{"PartyCode", T}, {"PartyName", T}, {"PartyNameUrdu", T}, {"City", T},
                {"PartyPhone", T}, {"GroupCode", T}, {"GroupName", T}, {"IsHeading", N}};
    d.columns = {text("PartyCode", "A/C CODE", 1.2), text("PartyName", "A/C NAME", 3),
                 urdu("PartyNameUrdu", "NAME URDU", 2.6), text("City", "CITY", 1.3),
                 text("PartyPhone", "PHONE", 1.5)};
    if (byName) {
        d.orderBy = {QStringLiteral("PartyName"), QStringLiteral("PartyCode")};
    } else {
        d.orderBy = {QStringLiteral("PartyCode")};
        d.groupField = QStringLiteral("GroupCode");
        d.groupCaptionFields = {QStringLiteral("GroupCode"), QStringLiteral("GroupName")};
    }
    // The headings name the groups; they are not accounts to list.
    d.ownFormula = QStringLiteral("{ChartOfAccount.IsHeading} = 0");
    d.textObjects = {{QStringLiteral("Title"), byName ? QStringLiteral("CHART OF ACCOUNT BY NAME")
                                                      : QStringLiteral("CHART OF ACCOUNT BY CODE")}};
    d.logo = true;
    return d;
}

Design lastPayment()
{
    Design d;
    d.name = QStringLiteral("crLastPayment");
    d.source = QStringLiteral("tblPartyBalanceEmpty");
    d.fields = {{"UserName", T}, {"VDate", D},    {"PartyCode", T},
                {"PartyName", T}, {"PartyCR", N}, {"PartyDesc", T}};
    d.columns = {text("PartyCode", "A/C CODE", 1.2), text("PartyName", "A/C NAME", 2.6),
                 date("VDate", "DATE", 1.2), amount("PartyCR", "AMOUNT", 1.6, true),
                 text("PartyDesc", "DESCRIPTION", 3.4)};
    d.orderBy = {QStringLiteral("PartyCode"), QStringLiteral("PartyName")};
    d.reportTotals = true;
    d.textObjects = {{QStringLiteral("Title"), QStringLiteral("LAST RECEIVED PAYMENT")}};
    d.logo = true;
    return d;
}

Design postDatedCheque()
{
    Design d;
    d.name = QStringLiteral("crPostDatedCheque");
    d.source = QStringLiteral("PostDatedCheque");
    d.fields = {{"VoucherNo", N}, {"VDate", D},     {"ChequeDate", D}, {"PartyCode", T},
                {"PartyName", T}, {"BankName", T},  {"Description", T}, {"Amount", N},
                {"Status", T}};
    d.columns = {text("VoucherNo", "NO.", 0.7),        date("VDate", "DATE", 1.1),
                 date("ChequeDate", "CHEQUE DATE", 1.2), text("PartyCode", "A/C CODE", 1.1),
                 text("PartyName", "A/C NAME", 2.4),   text("BankName", "BANK", 2),
                 text("Description", "DESCRIPTION", 2.6), amount("Amount", "AMOUNT", 1.5, true),
                 text("Status", "STATUS", 1.1)};
    d.orderBy = {QStringLiteral("ChequeDate"), QStringLiteral("VoucherNo")};
    d.reportTotals = true;
    d.textObjects = {{QStringLiteral("Title"), QStringLiteral("POST DATED CHEQUE")}};
    d.logo = true;
    d.landscape = true;
    return d;
}

Design itemCoding()
{
    Design d;
    d.name = QStringLiteral("crItemCoding");
    d.source = QStringLiteral("ItemCoding");
    d.fields = {{"ItemCode", T},      {"ItemName", T},    {"ItemNameUrdu", T},
                {"WeightFormula", N}, {"AccountCode", T}, {"AccountName", T}};
    Column weight = text("WeightFormula", "WEIGHT FORMULA", 1.2);
    weight.align = report::Align::Right;
    d.columns = {text("ItemCode", "ITEM CODE", 1.2), text("ItemName", "ITEM NAME", 2.4),
                 urdu("ItemNameUrdu", "NAME URDU", 2.2), weight,
                 text("AccountCode", "A/C CODE", 1.2), text("AccountName", "A/C NAME", 2.4)};
    d.orderBy = {QStringLiteral("ItemCode")};
    d.textObjects = {{QStringLiteral("Title"), QStringLiteral("ITEM CODING")}};
    d.logo = true;
    return d;
}

report::DesignRegistry makeRegistry()
{
    report::DesignRegistry registry;
    registry.add(trialBalanceUptoDate());
    registry.add(cashAndBankUptoDate());
    registry.add(chartOfAccount(false));
    registry.add(chartOfAccount(true));
    registry.add(lastPayment());
    registry.add(postDatedCheque());
    registry.add(itemCoding());
    addMonthlyComparisonDesigns(registry);
    addAccountReportDesigns(registry);
    addVoucherListingDesigns(registry);
    return registry;
}

}  // namespace

const report::DesignRegistry& designs()
{
    static const report::DesignRegistry registry = makeRegistry();
    return registry;
}

const report::Design& design(const QString& name)
{
    const report::Design* found = designs().find(name);
    if (!found)
        throw std::logic_error("no report design " + name.toStdString());
    return *found;
}

}  // namespace corvans::reports
