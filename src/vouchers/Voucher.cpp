/*
 * Computes a voucher's values from its lines without touching the database: the line totals, the
 * posting rows of each line and of a cash voucher's balancing cash line, the cash in hand before
 * and after the voucher, and the checks of a line's amount and side. cashLine and checkCashLine
 * plan their rows from one shared cash rule table, so they agree on which types get a cash line.
 * isCashVoucher, currentCash and forcedSide instead compare against the same two type codes
 * directly. The static tables are built on first use and kept.
 */
#include "vouchers/Voucher.h"

#include "platform/core/Figures.h"

#include <algorithm>

namespace corvans::vouchers {

bool isCashVoucher(const QString& type)
{
    return type == QLatin1String("CP") || type == QLatin1String("CR");
}

const EnumTexts<EntryMode>& entryModeTexts()
{
    // None is listed with an empty text, beside the NEW and MODIFY texts; entryModeOf and
    // entryModeText both read this single table.
    static const EnumTexts<EntryMode> texts = {
        {EntryMode::None, QStringLiteral("")},
        {EntryMode::New, kModeNew},
        {EntryMode::Modify, kModeModify},
    };
    return texts;
}

EntryMode entryModeOf(const QString& text)
{
    return enumFromText(entryModeTexts(), text);
}

QString entryModeText(EntryMode mode)
{
    return enumText(entryModeTexts(), mode);
}

QString voucherTitle(const QString& type)
{
    // Searched by a linear scan of six pairs with an exact, case-sensitive match; an unlisted code
    // such as "jv" gives an empty string.
    static const QList<QPair<QString, QString>> titles = {
        {QStringLiteral("JV"), QStringLiteral("JOURNAL VOUCHER")},
        {QStringLiteral("CP"), QStringLiteral("CASH PAID VOUCHER")},
        {QStringLiteral("CR"), QStringLiteral("CASH RECEIVED VOUCHER")},
        {QStringLiteral("BP"), QStringLiteral("BANK PAID VOUCHER")},
        {QStringLiteral("BR"), QStringLiteral("BANK RECEIVED VOUCHER")},
        {QStringLiteral("BC"), QStringLiteral("BOUNCE CHEQUE")},
    };
    for (const auto& [code, title] : titles) {
        if (code == type)
            return title;
    }
    return {};
}

ledger::PostingRow VoucherLine::posting(const QString& userName, const QDate& entryDate) const
{
    // Fills the posting row field by field. srNo, partyName and the two state fields (dbcr,
    // status) are not carried into the posting row.
    return ledger::PostingRow{.voucherType = voucherType,
                              .voucherNo = voucherNo,
                              .invoiceNo = invoiceNo,
                              .vDate = vDate,
                              .partyCode = partyCode,
                              .debit = debit,
                              .credit = credit,
                              .partyDesc = partyDesc,
                              .partyDescUrdu = partyDescUrdu,
                              .userName = userName,
                              .entryDate = entryDate};
}

void setSide(VoucherLine& line, const Decimal& amount, const QString& side)
{
    // Any side text other than exactly "CR" ("DR", lowercase "cr" or anything else) makes a debit
    // line. The opposite side is set to 0.
    const bool credit = side == QLatin1String("CR");
    line.debit = credit ? Decimal(0) : amount;
    line.credit = credit ? amount : Decimal(0);
}

Totals totalsOf(const std::vector<VoucherLine>& lines, bool withoutCash)
{
    Totals t;
    for (const VoucherLine& l : lines) {
        // Lines in the Delete state are skipped, and with withoutCash so are lines on the cash
        // account. any is set only when a line is added, so lines that are all deleted give zero
        // totals with any false.
        if (!l.counted() || (withoutCash && l.partyCode == ledger::kCashInHand))
            continue;
        t.debit += l.debit;
        t.credit += l.credit;
        t.any = true;
    }
    return t;
}

namespace {

// The box a line's account is chosen in; the form has no text of its own
// for an account that does not exist.
ledger::AccountBox partyBox()
{
    return {QStringLiteral("utPartyName"), {}};
}

}  // namespace

const ledger::PostingRuleTable<VoucherLine>& linePostingRules()
{
    using ledger::Side;
    // Only one rule applies to a line that has an amount on one side only. For example, 100 debit
    // and 0 credit plans just the debit row, and 0 debit and 40 credit plans just the credit row.
    static const ledger::PostingRuleTable<VoucherLine> rules = {
        {.line = 1,
         .name = "debit",
         .account = [](const VoucherLine& l) { return l.partyCode; },
         .side = Side::Debit,
         .amount = [](const VoucherLine& l) { return l.debit; },
         // A line of no amount (a modified line set to 0) still posts, as a debit.
         .applies = [](const VoucherLine& l) { return !l.debit.isZero() || l.credit.isZero(); },
         .descriptionUrdu = [](const VoucherLine& l) { return l.partyDescUrdu; },
         .box = partyBox()},
        {.line = 2,
         .name = "credit",
         .account = [](const VoucherLine& l) { return l.partyCode; },
         .side = Side::Credit,
         .amount = [](const VoucherLine& l) { return l.credit; },
         .applies = [](const VoucherLine& l) { return !l.credit.isZero(); },
         .descriptionUrdu = [](const VoucherLine& l) { return l.partyDescUrdu; },
         .box = partyBox()},
    };
    return rules;
}

const ledger::PostingRuleTable<CashVoucher>& cashPostingRules()
{
    using ledger::Side;
    // Each rule's applies test checks the type, so at most one of the two rows is planned for a
    // voucher, and none for a type other than CP or CR.
    static const ledger::PostingRuleTable<CashVoucher> rules = {
        // The cash that left pays the debited parties.
        {.line = 1,
         .name = "cash paid",
         .account = [](const CashVoucher&) { return ledger::kCashInHand; },
         .side = Side::Credit,
         .amount = [](const CashVoucher& v) { return v.totals.debit; },
         .applies = [](const CashVoucher& v) { return v.type == QLatin1String("CP"); },
         .descriptionUrdu = [](const CashVoucher&) { return kCashInHandText; }},
        {.line = 2,
         .name = "cash received",
         .account = [](const CashVoucher&) { return ledger::kCashInHand; },
         .side = Side::Debit,
         .amount = [](const CashVoucher& v) { return v.totals.credit; },
         .applies = [](const CashVoucher& v) { return v.type == QLatin1String("CR"); },
         .descriptionUrdu = [](const CashVoucher&) { return kCashInHandText; }},
    };
    return rules;
}

bool mustBalance(const QString& type)
{
    return !isCashVoucher(type);
}

std::optional<VoucherLine> cashLine(const QString& type, long long voucherNo, const QDate& date,
                                    const Totals& totals)
{
    // An empty plan means the type matched neither cash rule, so no cash line is returned.
    const std::vector<ledger::PlannedRow> rows = ledger::planRows(cashPostingRules(), CashVoucher{type, totals});
    if (rows.empty())
        return std::nullopt;
    VoucherLine cash;
    cash.voucherType = type;
    cash.voucherNo = voucherNo;
    cash.vDate = date;
    // Only the front planned row is used, since the type tests above let at most one rule apply.
    // For example, a CP voucher whose debit total is 500 gives a credit row of 500 on cash in
    // hand.
    cash.partyCode = rows.front().account;
    // The name and the English description both take the fixed cash text; the Urdu description
    // comes from the rule.
    cash.partyName = cash.partyDesc = kCashInHandText;
    cash.partyDescUrdu = rows.front().descriptionUrdu;
    cash.debit = rows.front().debit();
    cash.credit = rows.front().credit();
    return cash;
}

std::optional<QString> checkCashLine(const QString& type, const Totals& totals)
{
    for (const ledger::PlannedRow& row : ledger::planRows(cashPostingRules(), CashVoucher{type, totals})) {
        // Cash paid credits cash in hand with the debit total, cash received
        // debits it with the credit total.
        const bool paid = row.side == ledger::Side::Credit;
        // The caption and field name pick the total box the refusal refers to. The loop returns
        // the message of the row that fails.
        if (auto refusal = figures::checkFigure({paid ? QStringLiteral("DEBIT") : QStringLiteral("CREDIT"),
                                                 paid ? QStringLiteral("txtTotalDebit") : QStringLiteral("txtTotalCredit"),
                                                 row.amount}))
            return refusal->message;
    }
    return std::nullopt;
}

long long nextLineNumber(long long currentSrNo, const std::vector<VoucherLine>& lines)
{
    long long top = currentSrNo;
    for (const VoucherLine& l : lines)
        top = std::max(top, l.srNo);
    return top + 1;
}

QString previousCashText(const Decimal& balance)
{
    // The sign is tested after rounding. For example, -250.499 rounds to -250.50 and is shown as
    // its magnitude with the CR side.
    const Decimal shown = balance.roundHalfEven(2);
    return shown.abs().toString() + (shown.isNegative() ? QStringLiteral(" CR") : QStringLiteral(" DR"));
}

std::optional<Decimal> currentCash(const QString& type, const Decimal& previousBalance, const Totals& totals)
{
    // For example, a previous balance of 1000 and a CP debit total of 250.255 give 749.745, which
    // rounds half to even to 749.74.
    if (type == QLatin1String("CP"))
        return (previousBalance - totals.debit).roundHalfEven(2);
    if (type == QLatin1String("CR"))
        return (previousBalance + totals.credit).roundHalfEven(2);
    return std::nullopt;
}

std::optional<Decimal> readAmount(const QString& text)
{
    const figures::FigureReading reading = figures::readFigure(text);
    // Text that is not a figure, an empty box included, gives nullopt rather than zero, so a
    // caller can tell a blank box from a typed 0.
    if (!reading.isFigure())
        return std::nullopt;
    return reading.value;
}

bool amountAccepted(LineAction action, const QString& text)
{
    const std::optional<Decimal> amount = readAmount(text);
    // A negative amount is refused for every action, before the ADD NEW zero test.
    if (!amount || amount->isNegative())
        return false;
    // The amount is rounded to a whole number before the zero test. 0.4 and 0.5 both round to 0
    // and are refused, while 0.6 rounds to 1 and passes.
    if (action == LineAction::AddNew)
        return !amount->roundHalfEven(0).isZero();
    return true;
}

std::optional<QString> checkLineAmount(const VoucherLine& line)
{
    const QString caption = QStringLiteral("AMOUNT");
    const QString field = QStringLiteral("txtAmount");
    // The debit and the credit are checked under the same caption and field, so a refusal on
    // either side names the same amount box.
    if (const auto refusal = figures::checkFigures({{caption, field, line.debit}, {caption, field, line.credit}}))
        return refusal->message;
    return std::nullopt;
}

QString forcedSide(const QString& type, const QString& side)
{
    // CR and CP replace whatever side was typed; every other type returns side as it was passed
    // in.
    if (type == QLatin1String("CR"))
        return QStringLiteral("CR");
    if (type == QLatin1String("CP"))
        return QStringLiteral("DR");
    return side;
}

}  // namespace corvans::vouchers
