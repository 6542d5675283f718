#pragma once
// The voucher on the voucher form: its lines as the user keeps them between
// entry and save, and what is computed from them (totals, the cash line of a
// cash voucher, the cash in hand before and after it, the checks of a line's
// amount and side). Plain values: no widgets, no SQL.

#include "ledger/Ledger.h"
#include "ledger/PostingRules.h"
#include "platform/core/Decimal.h"
#include "platform/core/EnumTexts.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace corvans::vouchers {

// Row states of a scratch line (stored as "INSERT", "UPDATE", "DELETE").
enum class LineState {
    Insert,  // typed, not yet posted
    Update,  // loaded from the ledger
    Delete,  // loaded, then removed
};

// Modes of the form: its texts, and the value the lines keep.
inline const QString kModeNew = QStringLiteral("NEW");
inline const QString kModeModify = QStringLiteral("MODIFY");
enum class EntryMode { None, New, Modify };
// Each mode and its text ("" for None).
const EnumTexts<EntryMode>& entryModeTexts();
// The mode a text names; any other text is None.
EntryMode entryModeOf(const QString& text);
QString entryModeText(EntryMode mode);

inline const QString kCashInHandText = QStringLiteral("CASH IN HAND");

// "CP" and "CR": the save adds a line on cash in hand that balances them.
bool isCashVoucher(const QString& type);
// The title the voucher commands give the form, "" for another type.
QString voucherTitle(const QString& type);

// One line of the voucher being entered (a row of tblPartyBalanceEmpty).
struct VoucherLine {
    long long srNo = 0;
    QString voucherType;
    long long voucherNo = 0;
    QDate vDate;
    QString invoiceNo;   // the reference, "" when none
    QString partyCode;
    QString partyName;   // the account's Urdu name, as the name box showed it
    Decimal debit;
    Decimal credit;
    QString partyDesc;
    QString partyDescUrdu;
    LineState dbcr = LineState::Insert;
    EntryMode status = EntryMode::New;

    Decimal balance() const { return debit - credit; }
    bool counted() const { return dbcr == LineState::Insert || dbcr == LineState::Update; }
    // The ledger row the line posts, stamped with the user and the day.
    ledger::PostingRow posting(const QString& userName, const QDate& entryDate) const;
};

// A line's amount on one side: "DR" gives a debit line, "CR" a credit line.
void setSide(VoucherLine& line, const Decimal& amount, const QString& side);

struct Totals {
    Decimal debit;
    Decimal credit;
    bool any = false;  // at least one line counted
};
// The sums of the counted lines ("INSERT" and "UPDATE"), optionally leaving
// out the lines of the cash account.
Totals totalsOf(const std::vector<VoucherLine>& lines, bool withoutCash = false);

// --- posting rules ----------------------------------------------------------
// A voucher posts each counted line as one row on its side, and a cash
// voucher one more row on cash in hand that balances it. These two tables
// are the one place the voucher's posting rules are read.

// A typed line: line 1 "debit" (the debit, also a line with no amount at
// all), line 2 "credit" (the credit). A line gives one row; a line with both
// sides would give both, and the posting entry refuses it.
const ledger::PostingRuleTable<VoucherLine>& linePostingRules();

// What the cash line is computed from.
struct CashVoucher {
    QString type;
    Totals totals;  // of the lines, without the cash account
};
// Line 1 "cash paid": a "CP" voucher credits cash in hand with its debit
// total; line 2 "cash received": a "CR" voucher debits it with its credit
// total. No row for another type.
const ledger::PostingRuleTable<CashVoucher>& cashPostingRules();

// Whether the voucher's debits must equal its credits: every type but the
// cash vouchers, whose cash line balances them.
bool mustBalance(const QString& type);

// The cash line of a "CP" (credit, the debit total) or "CR" (debit, the
// credit total) voucher, from the cash rules; nullopt for another type.
std::optional<VoucherLine> cashLine(const QString& type, long long voucherNo, const QDate& date,
                                    const Totals& totals);

// The figure check of the cash line a "CP" or "CR" voucher posts: it is
// the sum of the lines, and the ledger keeps it like any amount, so it may
// be no longer than the books keep exactly (platform/core/Figures.h). The
// refusal's text names the total box the form shows that sum in ("DEBIT"
// for cash paid, "CREDIT" for cash received); nullopt for another type, or
// when the cash line fits.
std::optional<QString> checkCashLine(const QString& type, const Totals& totals);

// The number a new line takes: one more than both the form's counter and
// every line's number, so it never collides with a line already there.
long long nextLineNumber(long long currentSrNo, const std::vector<VoucherLine>& lines);

// --- the cash in hand ----------------------------------------------------

// The previous cash as the form shows it: rounded to two places, the
// magnitude, a blank and the side ("250.5 CR", "0 DR").
QString previousCashText(const Decimal& balance);
// The cash in hand after the voucher, from the signed cash balance before
// it: a cash paid voucher takes the debit total out, a cash received voucher
// brings the credit total in. Rounded to two places; nullopt for other types.
std::optional<Decimal> currentCash(const QString& type, const Decimal& previousBalance, const Totals& totals);

// --- checks of a line -----------------------------------------------------

enum class LineAction { AddNew, Modify, Delete };
// The amount as the box holds it (figures::readFigure): nullopt for an
// empty box or text that is no figure (a lone "."). "0012.50" reads 12.5.
std::optional<Decimal> readAmount(const QString& text);
// The amount check of a line button: ADD NEW refuses an amount that rounds
// (half to even) to a whole 0; MODIFY and DELETE only an unreadable one.
bool amountAccepted(LineAction action, const QString& text);
// The figure check of a line's amount (platform/core/Figures.h), as every
// document checks its amounts: not below zero and no longer than the books
// keep exactly. The refusal's text, naming the "AMOUNT" box (txtAmount);
// nullopt when it passes.
std::optional<QString> checkLineAmount(const VoucherLine& line);
// The side a line of this voucher type must take: a cash received voucher's
// lines are credits, a cash paid voucher's debits; other types keep `side`.
QString forcedSide(const QString& type, const QString& side);

}  // namespace corvans::vouchers
