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

// --- the period reports and the trial balance forms -------------------------

// An amount with its side: "1,500.00 DR" / "1,500.00 CR".
Column balance(const char* field, const char* caption, double width, bool total)
{
    Column c = amount(field, caption, width, total);
    c.format = Format::DrCr;
    return c;
}

void withPeriod(Design& d)
{
    d.textObjects.insert(QStringLiteral("DateFromText"), QString());
    d.textObjects.insert(QStringLiteral("DateToText"), QString());
    d.subtitle = {{QStringLiteral("FROM:"), QStringLiteral("DateFromText")},
                  {QStringLiteral("TO:"), QStringLiteral("DateToText")}};
}

void byGroup(Design& d)
{
    d.orderBy = {QStringLiteral("PartyCode")};
    d.groupField = QStringLiteral("GroupCode");
    d.groupCaptionFields = {QStringLiteral("GroupCode"), QStringLiteral("GroupName")};
    d.reportTotals = true;
    d.logo = true;
}

Design cashBook()
{
    Design d;
    d.name = QStringLiteral("crCashBook");
    d.source = QStringLiteral("CashVoucher");
    d.fields = {{"VDate", D},       {"LineOrder", N}, {"SrNo", N},       {"VoucherType", T},
                {"VoucherNo", N},   {"PartyCode", T}, {"PartyName", T},  {"PartyDesc", T},
                {"Receipt", N},     {"Payment", N},   {"Amount", N}};
    Column cash;
    cash.caption = QStringLiteral("BALANCE");
    cash.width = 1.8;
    cash.format = Format::DrCr;
    cash.value = report::ColumnValue::RunningBalance;
    d.columns = {date("VDate", "DATE", 1.1), text("VoucherType", "TYPE", 0.6), text("VoucherNo", "NO.", 0.6),
                 text("PartyCode", "A/C CODE", 1.1), text("PartyName", "A/C NAME", 2.2),
                 text("PartyDesc", "DESCRIPTION", 2.4),
                 amount("Receipt", "RECEIPT", 1.5, true, true), amount("Payment", "PAYMENT", 1.5, true, true),
                 cash};
    d.orderBy = {QStringLiteral("VDate"), QStringLiteral("LineOrder"), QStringLiteral("SrNo")};
    d.runningBalance = report::RunningBalance{QStringLiteral("Amount"), {}, {}};
    d.reportTotals = true;
    d.textObjects = {{QStringLiteral("Title"), QStringLiteral("CASH BOOK")}};
    withPeriod(d);
    d.logo = true;
    d.landscape = true;
    return d;
}

// Opening balance, the period's debits and credits, closing balance.
std::vector<Field> periodBalanceFields()
{
    return {{"PartyCode", T},  {"PartyName", T}, {"PartyNameUrdu", T}, {"City", T},
            {"PartyPhone", T}, {"GroupCode", T}, {"GroupName", T},     {"Opening", N},
            {"PartyDR", N},    {"PartyCR", N},   {"PartyBalance", N}};
}

Design trialBalance()
{
    Design d;
    d.name = QStringLiteral("crTrialBalance");
    d.source = QStringLiteral("TrialBalance");
    d.fields = periodBalanceFields();
    d.columns = {text("PartyCode", "A/C CODE", 1.1), text("PartyName", "A/C NAME", 2.6),
                 balance("Opening", "OPENING", 1.8, true), amount("PartyDR", "DEBIT", 1.6, true, true),
                 amount("PartyCR", "CREDIT", 1.6, true, true), balance("PartyBalance", "CLOSING", 1.8, true)};
    byGroup(d);
    d.textObjects = {{QStringLiteral("TitleText"), QStringLiteral("TRIAL BALANCE")}};
    d.titleObject = QStringLiteral("TitleText");
    withPeriod(d);
    return d;
}

Design recoveryReport()
{
    Design d;
    d.name = QStringLiteral("crRecoveryReport");
    d.source = QStringLiteral("AllPartiesRecoveryReport");
    d.fields = {{"PartyCode", T},  {"PartyName", T}, {"PartyNameUrdu", T}, {"City", T},
                {"PartyPhone", T}, {"GroupCode", T}, {"GroupName", T},     {"Opening", N},
                {"PartyDR", N},    {"Received", N},  {"PartyBalance", N}};
    d.columns = {text("PartyCode", "A/C CODE", 1.1),    text("PartyName", "A/C NAME", 2.4),
                 text("PartyPhone", "PHONE", 1.3),      balance("Opening", "OPENING", 1.7, true),
                 amount("PartyDR", "DEBIT", 1.5, true, true), amount("Received", "RECEIVED", 1.5, true, true),
                 balance("PartyBalance", "BALANCE", 1.7, true)};
    byGroup(d);
    d.textObjects = {{QStringLiteral("Title"), QStringLiteral("RECOVERY REPORT")}};
    withPeriod(d);
    d.landscape = true;
    return d;
}

Design trialBalanceWithoutContact()
{
    Design d;
    d.name = QStringLiteral("crTrialBalanceWithoutContact");
    d.source = QStringLiteral("TrialBalanceUptoDate");
    d.fields = balanceFields();
    d.columns = {text("PartyCode", "A/C CODE", 1.2), text("PartyName", "A/C NAME", 3.4),
                 amount("Debit", "DEBIT", 1.8, true, true), amount("Credit", "CREDIT", 1.8, true, true)};
    byGroup(d);
    d.textObjects = {{QStringLiteral("Title"), QStringLiteral("TRIAL BALANCE UPTO DATE")}};
    return d;
}

Design profitAndLoss()
{
    Design d;
    d.name = QStringLiteral("crProfitAndLoss");
    d.source = QStringLiteral("ProfitAndLoss");
    d.fields = {{"PartyCode", T}, {"PartyName", T}, {"PartyNameUrdu", T}, {"GroupCode", T},
                {"GroupName", T}, {"Section", T},   {"Amount", N}};
    d.columns = {text("PartyCode", "A/C CODE", 1.2), text("PartyName", "A/C NAME", 3),
                 urdu("PartyNameUrdu", "NAME URDU", 2.4), amount("Amount", "AMOUNT", 1.9, true)};
    d.orderBy = {QStringLiteral("Section"), QStringLiteral("PartyCode")};
    d.sectionField = QStringLiteral("Section");
    d.sections = {{QStringLiteral("20"), QStringLiteral("INCOME"), QStringLiteral("TOTAL INCOME"), 1},
                  {QStringLiteral("21"), QStringLiteral("EXPENSE"), QStringLiteral("TOTAL EXPENSE"), -1}};
    d.net = report::NetLine{QStringLiteral("NET PROFIT"), QStringLiteral("NET LOSS")};
    d.textObjects = {{QStringLiteral("Title"), QStringLiteral("PROFIT AND LOSS")}};
    d.logo = true;
    return d;
}

Design balanceList(bool debit)
{
    Design d;
    d.name = debit ? QStringLiteral("crDebitList") : QStringLiteral("crCreditList");
    d.source = debit ? QStringLiteral("DebitList") : QStringLiteral("CreditList");
    const char* side = debit ? "Debit" : "Credit";
    d.fields = {{"PartyCode", T}, {"PartyName", T}, {"PartyNameUrdu", T}, {"City", T},
                {"PartyPhone", T}, {"GroupCode", T}, {"GroupName", T},    {"PartyBalance", N},
                {side, N}};
    d.columns = {text("PartyCode", "A/C CODE", 1.1), text("PartyName", "A/C NAME", 2.6),
                 urdu("PartyNameUrdu", "NAME URDU", 2.2), text("PartyPhone", "PHONE", 1.3),
                 amount(side, debit ? "DEBIT" : "CREDIT", 1.7, true)};
    byGroup(d);
    d.textObjects = {{QStringLiteral("Title"), debit ? QStringLiteral("DEBIT LIST") : QStringLiteral("CREDIT LIST")}};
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
    registry.add(cashBook());
    registry.add(trialBalance());
    registry.add(recoveryReport());
    registry.add(trialBalanceWithoutContact());
    registry.add(profitAndLoss());
    registry.add(balanceList(true));
    registry.add(balanceList(false));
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
