/*
 * Describes every report design the program prints and keeps them all in one registry that is
 * built on first use. Small helpers make columns of each kind (text, cut description, Urdu, date,
 * amount, and amount with its side), and byGroup, balanceFields and accountFields supply shared
 * parts. Each design function combines listDesign with its fields, columns, title and ordering,
 * then adjusts grouping, totals, period and page. makeRegistry adds this file's designs and those
 * of the monthly comparison, account report and voucher listing files. designs() holds the
 * registry once, and design(name) looks a design up by name.
 */
#include "reports/ReportDesigns.h"

#include "platform/report/DesignParts.h"
#include "reports/LedgerOfAccount.h"
#include "reports/MonthlyComparison.h"
#include "reports/VoucherListing.h"

namespace corvans::reports {

namespace {

using report::Column;
using report::Design;
using report::Field;
using report::Format;
using report::column;
using report::listDesign;
using namespace report::fieldkinds;

// These helpers keep each design's column list short; every column goes through report::column or
// report::urduColumn.
Column text(const char* field, const char* caption, double width)
{
    return column(field, caption, width);
}

// A description: a long one may be cut, once shrunk as far as it may.
Column description(const char* field, const char* caption, double width)
{
    Column c = column(field, caption, width);
    c.cut = true;
    return c;
}

Column urdu(const char* field, const char* caption, double width)
{
    return report::urduColumn(field, caption, width);
}

Column date(const char* field, const char* caption, double width)
{
    return column(field, caption, width, Format::Date);
}

// blankZero prints nothing for a zero amount; total passes the flag through to report::column.
Column amount(const char* field, const char* caption, double width, bool total, bool blankZero = false)
{
    Column c = column(field, caption, width, Format::Amount, total);
    c.blankZero = blankZero;
    return c;
}

// The accounts ordered by code under their group's code and name, with the
// report's totals and the logo.
void byGroup(Design& d)
{
    d.orderBy = {QStringLiteral("PartyCode")};
    d.groupField = QStringLiteral("GroupCode");
    d.groupCaptionFields = {QStringLiteral("GroupCode"), QStringLiteral("GroupName")};
    d.reportTotals = true;
    d.logo = true;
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
    // Debit and Credit print blank when they are zero. The named TitleText object lets
    // balanceSheetJob and partyPositionJob replace the default title.
    Design d = listDesign(QStringLiteral("crTrialBalanceUptoDate"), "TrialBalanceUptoDate", balanceFields(),
                       {text("PartyCode", "A/C CODE", 1.2), text("PartyName", "A/C NAME", 3),
                        urdu("PartyNameUrdu", "NAME URDU", 2.6), amount("Debit", "DEBIT", 1.7, true, true),
                        amount("Credit", "CREDIT", 1.7, true, true)},
                       QStringLiteral("TRIAL BALANCE UPTO DATE"), "TitleText");
    byGroup(d);
    d.titleObject = QStringLiteral("TitleText");
    return d;
}

// An amount with its side: "1,500.00 DR" / "1,500.00 CR".
Column balance(const char* field, const char* caption, double width, bool total)
{
    Column c = amount(field, caption, width, total);
    // Replaces the Amount format that amount() set and keeps its width and total flag.
    c.format = Format::DrCr;
    return c;
}

Design cashAndBankUptoDate()
{
    // Cash and bank show one balance with its side instead of separate debit and credit columns.
    Design d = listDesign(QStringLiteral("crCashAndBankUptoDate"), "CashAndBankUptoDate", balanceFields(),
                       {text("PartyCode", "A/C CODE", 1.2), text("PartyName", "A/C NAME", 3),
                        urdu("PartyNameUrdu", "NAME URDU", 2.6), balance("PartyBalance", "BALANCE", 2, true)},
                       QStringLiteral("CASH AND BANK UPTO DATE"));
    byGroup(d);
    return d;
}

Design chartOfAccount(bool byName)
{
    Design d = listDesign(byName ? QStringLiteral("crChartOfAccountByName") : QStringLiteral("crChartOfAccount"),
                       "ChartOfAccount",
                       {{"PartyCode", T}, {"PartyName", T}, {"PartyNameUrdu", T}, {"City", T},
                        {"PartyPhone", T}, {"GroupCode", T}, {"GroupName", T}, {"IsHeading", N}},
                       {text("PartyCode", "A/C CODE", 1.2), text("PartyName", "A/C NAME", 3),
                        urdu("PartyNameUrdu", "NAME URDU", 2.6), text("City", "CITY", 1.3),
                        text("PartyPhone", "PHONE", 1.5)},
                       byName ? QStringLiteral("CHART OF ACCOUNT BY NAME") : QStringLiteral("CHART OF ACCOUNT BY CODE"));
    // By name there is no grouping, because name order would interleave the groups; the code
    // breaks ties between equal names.
    if (byName) {
        d.orderBy = {QStringLiteral("PartyName"), QStringLiteral("PartyCode")};
    } else {
        d.orderBy = {QStringLiteral("PartyCode")};
        d.groupField = QStringLiteral("GroupCode");
        d.groupCaptionFields = {QStringLiteral("GroupCode"), QStringLiteral("GroupName")};
    }
    // The headings name the groups; they are not accounts to list.
    d.ownFormula = QStringLiteral("{ChartOfAccount.IsHeading} = 0");
    d.logo = true;
    return d;
}

Design lastPayment()
{
    // UserName and SessionId are listed even though no column shows them, so that
    // lastReceivedPaymentJob can restrict the rows to one log-on.
    Design d = listDesign(QStringLiteral("crLastPayment"), "tblPartyBalanceEmpty",
                       {{"UserName", T}, {"SessionId", N}, {"VDate", D}, {"PartyCode", T}, {"PartyName", T},
                        {"PartyCR", N}, {"PartyDesc", T}},
                       {text("PartyCode", "A/C CODE", 1.2), text("PartyName", "A/C NAME", 2.6),
                        date("VDate", "DATE", 1.2), amount("PartyCR", "AMOUNT", 1.6, true),
                        description("PartyDesc", "DESCRIPTION", 3.4)},
                       QStringLiteral("LAST RECEIVED PAYMENT"));
    d.orderBy = {QStringLiteral("PartyCode"), QStringLiteral("PartyName")};
    d.reportTotals = true;
    d.logo = true;
    return d;
}

Design postDatedCheque()
{
    Design d = listDesign(QStringLiteral("crPostDatedCheque"), "PostDatedCheque",
                       {{"VoucherNo", N}, {"VDate", D}, {"ChequeDate", D}, {"PartyCode", T}, {"PartyName", T},
                        {"BankName", T}, {"Description", T}, {"Amount", N}, {"Status", T}},
                       {text("VoucherNo", "NO.", 0.7), date("VDate", "DATE", 1.1),
                        date("ChequeDate", "CHEQUE DATE", 1.2), text("PartyCode", "A/C CODE", 1.1),
                        text("PartyName", "A/C NAME", 2.4), text("BankName", "BANK", 2),
                        description("Description", "DESCRIPTION", 2.6), amount("Amount", "AMOUNT", 1.5, true),
                        text("Status", "STATUS", 1.1)},
                       QStringLiteral("POST DATED CHEQUE"));
    d.orderBy = {QStringLiteral("ChequeDate"), QStringLiteral("VoucherNo")};
    d.reportTotals = true;
    d.logo = true;
    d.landscape = true;
    return d;
}

Design itemCoding()
{
    // WeightFormula is a Number field shown through a text column, aligned right like the amounts.
    Column weight = text("WeightFormula", "WEIGHT FORMULA", 1.2);
    weight.align = report::Align::Right;
    Design d = listDesign(QStringLiteral("crItemCoding"), "ItemCoding",
                       {{"ItemCode", T}, {"ItemName", T}, {"ItemNameUrdu", T}, {"WeightFormula", N},
                        {"AccountCode", T}, {"AccountName", T}},
                       {text("ItemCode", "ITEM CODE", 1.2), text("ItemName", "ITEM NAME", 2.4),
                        urdu("ItemNameUrdu", "NAME URDU", 2.2), weight, text("AccountCode", "A/C CODE", 1.2),
                        text("AccountName", "A/C NAME", 2.4)},
                       QStringLiteral("ITEM CODING"));
    d.orderBy = {QStringLiteral("ItemCode")};
    d.logo = true;
    return d;
}

// --- the period reports and the trial balance forms -------------------------

Design cashBook()
{
    // The balance column reads no field: its value is the running balance the design accumulates,
    // shown with its side.
    Column cash;
    cash.caption = QStringLiteral("BALANCE");
    cash.width = 1.8;
    cash.format = Format::DrCr;
    cash.value = report::ColumnValue::RunningBalance;
    Design d = listDesign(QStringLiteral("crCashBook"), "CashVoucher",
                       {{"VDate", D}, {"LineOrder", N}, {"SrNo", N}, {"VoucherType", T}, {"VoucherNo", N},
                        {"PartyCode", T}, {"PartyName", T}, {"PartyDesc", T}, {"Receipt", N}, {"Payment", N},
                        {"Amount", N}},
                       {date("VDate", "DATE", 1.1), text("VoucherType", "TYPE", 0.6), text("VoucherNo", "NO.", 0.6),
                        text("PartyCode", "A/C CODE", 1.1), text("PartyName", "A/C NAME", 2.2),
                        description("PartyDesc", "DESCRIPTION", 2.4), amount("Receipt", "RECEIPT", 1.5, true, true),
                        amount("Payment", "PAYMENT", 1.5, true, true), cash},
                       QStringLiteral("CASH BOOK"));
    // The running balance follows print order, so LineOrder and SrNo fix the order of the lines
    // within a day.
    d.orderBy = {QStringLiteral("VDate"), QStringLiteral("LineOrder"), QStringLiteral("SrNo")};
    // Amount is the field the running balance accumulates; the other two members are left empty.
    d.runningBalance = report::RunningBalance{QStringLiteral("Amount"), {}, {}};
    d.reportTotals = true;
    report::withPeriod(d);
    d.logo = true;
    d.landscape = true;
    return d;
}

// The accounts with their contact, group and balances; `amounts` are the
// view's own amount columns.
std::vector<Field> accountFields(std::initializer_list<Field> amounts)
{
    // The view's own amount fields are appended after these shared ones.
    std::vector<Field> f = {{"PartyCode", T},  {"PartyName", T}, {"PartyNameUrdu", T}, {"City", T},
                            {"PartyPhone", T}, {"GroupCode", T}, {"GroupName", T}};
    f.insert(f.end(), amounts);
    return f;
}

// Prints the TrialBalance view's Opening and PartyBalance with their side, and the period's
// PartyDR and PartyCR blank when zero. TitleText lets partyPositionJob retitle it.
Design trialBalance()
{
    // Opening balance, the period's debits and credits, closing balance.
    Design d = listDesign(QStringLiteral("crTrialBalance"), "TrialBalance",
                       accountFields({{"Opening", N}, {"PartyDR", N}, {"PartyCR", N}, {"PartyBalance", N}}),
                       {text("PartyCode", "A/C CODE", 1.1), text("PartyName", "A/C NAME", 2.6),
                        balance("Opening", "OPENING", 1.8, true), amount("PartyDR", "DEBIT", 1.6, true, true),
                        amount("PartyCR", "CREDIT", 1.6, true, true), balance("PartyBalance", "CLOSING", 1.8, true)},
                       QStringLiteral("TRIAL BALANCE"), "TitleText");
    byGroup(d);
    d.titleObject = QStringLiteral("TitleText");
    report::withPeriod(d);
    return d;
}

Design recoveryReport()
{
    // Same shape as the trial balance, but it also shows the phone and has Received in place of
    // the credits.
    Design d = listDesign(QStringLiteral("crRecoveryReport"), "AllPartiesRecoveryReport",
                       accountFields({{"Opening", N}, {"PartyDR", N}, {"Received", N}, {"PartyBalance", N}}),
                       {text("PartyCode", "A/C CODE", 1.1), text("PartyName", "A/C NAME", 2.4),
                        text("PartyPhone", "PHONE", 1.3), balance("Opening", "OPENING", 1.7, true),
                        amount("PartyDR", "DEBIT", 1.5, true, true), amount("Received", "RECEIVED", 1.5, true, true),
                        balance("PartyBalance", "BALANCE", 1.7, true)},
                       QStringLiteral("RECOVERY REPORT"));
    byGroup(d);
    report::withPeriod(d);
    d.landscape = true;
    return d;
}

Design trialBalanceWithoutContact()
{
    // The up-to-date trial balance without the Urdu name, read from the same view with wider
    // columns.
    Design d = listDesign(QStringLiteral("crTrialBalanceWithoutContact"), "TrialBalanceUptoDate", balanceFields(),
                       {text("PartyCode", "A/C CODE", 1.2), text("PartyName", "A/C NAME", 3.4),
                        amount("Debit", "DEBIT", 1.8, true, true), amount("Credit", "CREDIT", 1.8, true, true)},
                       QStringLiteral("TRIAL BALANCE UPTO DATE"));
    byGroup(d);
    return d;
}

Design profitAndLoss()
{
    Design d = listDesign(QStringLiteral("crProfitAndLoss"), "ProfitAndLoss",
                       {{"PartyCode", T}, {"PartyName", T}, {"PartyNameUrdu", T}, {"GroupCode", T},
                        {"GroupName", T}, {"Section", T}, {"Amount", N}},
                       {text("PartyCode", "A/C CODE", 1.2), text("PartyName", "A/C NAME", 3),
                        urdu("PartyNameUrdu", "NAME URDU", 2.4), amount("Amount", "AMOUNT", 1.9, true)},
                       QStringLiteral("PROFIT AND LOSS"));
    d.orderBy = {QStringLiteral("Section"), QStringLiteral("PartyCode")};
    d.sectionField = QStringLiteral("Section");
    // Rows are ordered by Section, so the accounts of section 20 print under INCOME and those of
    // 21 under EXPENSE, each with its own total. The 1 and -1 differ between the two sections, and
    // the net line is captioned NET PROFIT or NET LOSS.
    d.sections = {{QStringLiteral("20"), QStringLiteral("INCOME"), QStringLiteral("TOTAL INCOME"), 1},
                  {QStringLiteral("21"), QStringLiteral("EXPENSE"), QStringLiteral("TOTAL EXPENSE"), -1}};
    d.net = report::NetLine{QStringLiteral("NET PROFIT"), QStringLiteral("NET LOSS")};
    report::withPeriod(d);
    d.logo = true;
    return d;
}

Design balanceList(bool debit)
{
    // side names both the view's amount field and the printed column, so one function serves
    // DebitList and CreditList.
    const char* side = debit ? "Debit" : "Credit";
    Design d = listDesign(debit ? QStringLiteral("crDebitList") : QStringLiteral("crCreditList"),
                       debit ? "DebitList" : "CreditList", accountFields({{"PartyBalance", N}, {side, N}}),
                       {text("PartyCode", "A/C CODE", 1.1), text("PartyName", "A/C NAME", 2.6),
                        urdu("PartyNameUrdu", "NAME URDU", 2.2), text("PartyPhone", "PHONE", 1.3),
                        amount(side, debit ? "DEBIT" : "CREDIT", 1.7, true)},
                       debit ? QStringLiteral("DEBIT LIST") : QStringLiteral("CREDIT LIST"));
    byGroup(d);
    report::withPeriod(d);
    return d;
}

// Adds fourteen designs from this file, then those of the monthly comparison, account report and
// voucher listing files.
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
    // The registry is built on the first call only; C++ makes that initialization thread-safe, and
    // every later call returns the same registry.
    static const report::DesignRegistry registry = makeRegistry();
    return registry;
}

const report::Design& design(const QString& name)
{
    // The job builders pass names such as crTrialBalanceUptoDate, which must match the names the
    // designs were registered under.
    return designs().at(name);
}

}  // namespace corvans::reports
