#pragma once
// The voucher form's storage: the scratch lines of one log-on in
// tblPartyBalanceEmpty, the search that copies a posted voucher back into
// them, the recovery of lines left by an entry that never finished, and the
// save, modification and deletion that post them to the ledger.
//
// Every statement names the user and the log-on's session
// (users/LogOnSession.h): the lines of another user, or of another log-on
// under the same name, are never read, changed, posted or emptied. Lines
// left by a log-on that ended come back through its session, which the
// user's next log-on takes over.
//
// Each line operation, search, save, modification and deletion is one
// transaction: it all lands or nothing does, and the scratch lines are
// emptied only together with the posting they fed. A refusal writes nothing.
// A database failure throws db::DbError after the rollback; the line
// operations (addLine, modifyLine, deleteLine) throw Failure with a message
// of their own instead, never the engine's text.

#include "ledger/Ledger.h"
#include "ledger/PostingEntry.h"
#include "platform/db/Database.h"
#include "vouchers/Voucher.h"

#include <optional>
#include <vector>

namespace corvans::vouchers {

enum class Refusal {
    None,
    NoLines,     // nothing counted to save
    DateClosed,  // the voucher's date, new or posted, is in the closed period
    KeyTaken,    // another voucher is posted under the type, number and date
    Unbalanced,  // a bank or journal voucher whose debits and credits differ
    Changed,     // another user changed or deleted the voucher since it was loaded
    UnknownAccount,  // a line's account is not in tblPartyInfo (unknownAccount())
    CashTooLong,     // a cash voucher's cash line is longer than the books keep (cashLineRefusal())
};

// Lines of a type left by an entry that was neither saved nor discarded.
struct Draft {
    ledger::VoucherKey key;  // the lines' header
    EntryMode status = EntryMode::None;  // the mode they were typed in
    Totals totals;           // without the cash account
    // For a modification: the key under which the voucher is posted, found
    // through the ledger rows the lines came from.
    std::optional<ledger::VoucherKey> posted;
};

class VoucherStore {
public:
    // `session` is the log-on's id in tblLogOnSession.
    VoucherStore(db::Database& db, QString userName, long long session);

    // --- scratch lines -----------------------------------------------------
    // Every line of the log-on in every state, in SrNo order.
    std::vector<VoucherLine> lines();
    std::optional<VoucherLine> line(long long srNo);
    // Inserts the line (its srNo, reference, account, amounts, descriptions)
    // and brings every line to the header and the mode. A line number the
    // log-on already has is refused with texts::vouchers::kLineNumberTaken,
    // an amount below zero or longer than the books keep exactly with the
    // text of checkLineAmount(); nothing is written then.
    void addLine(const VoucherLine& line, const ledger::VoucherKey& header, EntryMode mode);
    // Replaces the line's reference, account, amounts and descriptions and
    // brings every line to the header; an "INSERT" line stays "INSERT", any
    // other becomes "UPDATE". False when the user has no such line. Its
    // amount is refused as addLine() refuses it.
    bool modifyLine(long long srNo, const VoucherLine& fields, const ledger::VoucherKey& header);
    // A new voucher's line goes at once; a modification's line loaded from
    // the ledger is only marked "DELETE" until the save.
    // False when no line of the user changed.
    bool deleteLine(long long srNo, EntryMode mode);
    // Empties the log-on's lines.
    void clear();
    // Drops the log-on's lines of every other voucher type.
    void clearOtherTypes(const QString& type);
    // The first group of the log-on's counted lines, if any.
    std::optional<Draft> draft();

    // --- search --------------------------------------------------------------
    // Empties the log-on's lines, then copies the posted voucher's lines as
    // "UPDATE" lines of a modification, each under its ledger SrNo; a cash
    // voucher's cash line stays behind (the save rebuilds it). Only the six
    // voucher types and numbers above 0 are loaded. The log-on's row in
    // tblVoucherLoaded keeps the fingerprint of the whole voucher as loaded
    // (cash line included), which the modification and the deletion check.
    // Returns the lines loaded.
    int loadPosted(const ledger::VoucherKey& key);

    // --- posting -------------------------------------------------------------
    // Posts the log-on's counted lines under the header and, for a cash
    // voucher, the cash line; then empties the lines. `currentSrNo` is
    // advanced past the cash line's number. A cash line longer than the
    // books keep (checkCashLine) is refused (CashTooLong) before anything is
    // written. The number check and the insert are one step: a second user
    // saving the same number at once is refused (KeyTaken), whichever engine.
    Refusal saveNew(const ledger::VoucherKey& header, const QDate& today, long long& currentSrNo);
    // Rewrites the lines loaded from the voucher posted under `posted`,
    // deletes those removed, inserts those added, rewrites (or, when it is
    // missing, inserts) the cash line, all under the header; then empties the
    // lines. Refused (Changed), with nothing written, when the posted voucher
    // is no longer as it was loaded, and (CashTooLong) as saveNew() is. A
    // voucher with several cash lines (two saves that shared a number before
    // numbers were locked) keeps the first, rewritten from all the lines, and
    // loses the others.
    Refusal saveModified(const ledger::VoucherKey& header, const ledger::VoucherKey& posted,
                         const QDate& today);
    // Deletes the posted voucher (its loaded lines and its cash line),
    // empties the lines and clears zero rows from the ledger. `typedDate` is
    // the date on the entry panel, checked against the closing date too.
    // Refused (Changed) as saveModified() is.
    Refusal deletePosted(const ledger::VoucherKey& posted, const QDate& typedDate);

    // After an UnknownAccount refusal: the message naming the code and the
    // box that gets the focus.
    const ledger::AccountRefusal& unknownAccount() const { return m_unknownAccount; }
    // After a CashTooLong refusal: checkCashLine()'s text.
    const QString& cashLineRefusal() const { return m_cashLineRefusal; }

    // --- the ledger as the form shows it ---------------------------------------
    // The cash-in-hand balance over all dates, or before a date.
    Decimal cashBalance(const std::optional<QDate>& before = std::nullopt);
    // The voucher types present in the ledger, in order (the search list).
    QStringList postedVoucherTypes();

private:
    // The posted voucher as the log-on's lines were loaded from it.
    ledger::StoredDocument loadedDocument(const ledger::VoucherKey& posted, const std::vector<VoucherLine>& all);
    void writeHeader(const ledger::VoucherKey& header, const std::optional<EntryMode>& status);
    bool modifyLineNow(long long srNo, const VoucherLine& fields, const ledger::VoucherKey& header);
    bool deleteLineNow(long long srNo, EntryMode mode);
    // Throws Failure with the refusal of the line's amount, if any.
    static void checkAmount(const VoucherLine& line);
    // The values of kOwner: the user and the session.
    QVariantList owner() const;
    // Runs a line operation; a database failure becomes a Failure with a
    // message of ours.
    template <typename Step>
    auto writeLine(Step step) -> decltype(step());

    // Whether the cash line of `all` under `type` is refused, kept for
    // cashLineRefusal().
    bool cashLineTooLong(const QString& type, const std::vector<VoucherLine>& all);
    // The refusal of a posting, kept for unknownAccount().
    Refusal postedRefusal(const ledger::Posted& posted);

    db::Database& m_db;
    QString m_user;
    long long m_session = 0;
    ledger::AccountRefusal m_unknownAccount;
    QString m_cashLineRefusal;
};

}  // namespace corvans::vouchers
