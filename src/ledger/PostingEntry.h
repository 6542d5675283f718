#pragma once
// The posting entry: one document's ledger rows (a document key plus its
// rows), checked as a whole before anything is written, and posted,
// replaced or removed inside the caller's transaction.
//
// A document store opens a db::Transaction, builds the entry from its
// posting rules (planRows), checks the number (documentExists), then calls
// post(), replace() or remove(), and commits. The entry never begins or
// commits a transaction; it refuses to write outside one.
//
//   db::Transaction tx(db);
//   ledger::PostingEntry entry({"PV", no, date}, user, today);
//   entry.setMustBalance(true);
//   for (const ledger::PlannedRow& row : ledger::planRows(rules, invoice))
//       entry.add(row, {.partyName = ...});
//   if (ledger::documentExists(db, entry.key()))  -> "already exist"
//   const ledger::Posted posted = entry.post(db);
//   if (!posted.ok()) -> show the refusal (nothing was written)
//   tx.commit();
//
// MODIFY: the store remembers at load the SrNo of each row
// (storedDocument(), or the SrNo per line), gives each row it keeps its SrNo
// (EntryRow::srNo or matchStored()), and calls replace(): a row with a SrNo
// rewrites (and moves) that stored row, a row without one is inserted, and
// every stored SrNo no row takes is deleted.
//
// Another user may change or delete the document between the load and the
// save. storedDocument() takes a fingerprint of every row as loaded; the
// store keeps it with the loaded lines and hands it back in the
// StoredDocument it gives replace() or remove(). Both compare it, inside
// the transaction, with the rows stored now, and refuse (Changed) with
// nothing written when they differ; a rewrite or delete that finds fewer
// rows than were loaded refuses the same way, and the caller's transaction,
// left uncommitted, rolls back what was written before it.
//
// Numbers: lockDocumentNumbers() before the number check makes the check
// and the insert one step on PostgreSQL; on SQLite the write transaction
// already holds the database's write lock.
//
// Accounts: post() and replace() refuse (UnknownAccount) a row whose
// account is not in tblPartyInfo, before anything is written, naming the
// row's box (AccountBox, declared with its posting rule). On PostgreSQL the
// accounts found are locked (FOR KEY SHARE) until the caller's transaction
// ends, so an account's code cannot change under a posting; a change of
// code takes lockAccountForChange() first, which waits for the postings in
// progress. On SQLite the write transaction (BEGIN IMMEDIATE) serialises
// the two.

#include "ledger/Ledger.h"
#include "ledger/PostingRules.h"
#include "platform/core/Decimal.h"
#include "platform/db/Database.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <vector>

namespace corvans::ledger {

// --- the closing date --------------------------------------------------------

// The last day of the closed period (tblClosingDate); an invalid date when
// none is set.
QDate closingDate(db::Database& db);
// True when a posting dated `date` would fall in the closed period: on or
// before `closing`. With a closing date set, an invalid date is refused too;
// without one nothing is closed.
bool inClosedPeriod(const QDate& date, const QDate& closing);

// --- documents ----------------------------------------------------------------

// A document's rows are found by type and number, and by date where the
// date is part of the key (vouchers); an invalid date matches any date
// (invoices, whose rows move with the invoice's date).
using DocumentKey = VoucherKey;

// Any row posted under the key: the number check. Run it inside the write's
// transaction, after lockDocumentNumbers().
bool documentExists(db::Database& db, const DocumentKey& key);

// Serialises every writer of these document types until the caller's
// transaction ends: on PostgreSQL a transaction-scoped advisory lock per
// type (taken in one order, so two writers never wait on each other); on
// SQLite nothing, as the write transaction already holds the write lock.
// Throws std::logic_error outside a transaction.
void lockDocumentNumbers(db::Database& db, QStringList types);

// Every voucher type documents and vouchers post under: the number spaces
// whose writers post ledger rows.
inline const QStringList kPostingTypes = {
    QStringLiteral("BC"), QStringLiteral("BP"), QStringLiteral("BR"), QStringLiteral("CP"),
    QStringLiteral("CR"), QStringLiteral("JV"), QStringLiteral("PV"), QStringLiteral("PVC"),
    QStringLiteral("SV"), QStringLiteral("SVC"), QStringLiteral("BI")};

// Before an account's code changes: waits for every posting in progress
// and holds off new ones until the caller's transaction ends (the number
// locks of every posting type), then locks the account's row. On SQLite
// the write transaction already does both. Throws std::logic_error outside
// a transaction.
void lockAccountForChange(db::Database& db, const QString& code);

// What the user reads when a row's box has no text of its own for an
// account that does not exist; %1 is the code.
inline const QString kUnknownAccountText = QStringLiteral("Account %1 does not exist, nothing was saved.");

// The refusal of a row whose account does not exist: the message and the
// box (objectName) that gets the focus, empty for a fixed account.
struct AccountRefusal {
    QString message;
    QString field;
    bool operator==(const AccountRefusal&) const = default;
};

// What the user reads when the document changed since it was loaded.
inline const QString kVoucherChangedText =
    QStringLiteral("This voucher was changed by another user, please load it again.");
inline const QString kInvoiceChangedText =
    QStringLiteral("This invoice was changed by another user, please load it again.");

// The rows of a posted document as loaded for a later MODIFY or DELETE.
struct StoredDocument {
    DocumentKey key;
    std::vector<long long> srNos;
    // The date the rows were posted under, checked against the closing
    // date; when invalid, the key's date is.
    QDate postedDate;
    // A digest of every row under the key as loaded (SrNo and every
    // column). Empty when not taken: then only the SrNos are checked.
    QString fingerprint;
    QDate checkedDate() const { return postedDate.isValid() ? postedDate : key.vDate; }
};
// Every row under the key, in SrNo order, with the earliest of their dates
// and their fingerprint.
StoredDocument storedDocument(db::Database& db, const DocumentKey& key);
// True when the rows under the key are still those loaded: with a
// fingerprint, the same SrNo set and the same fingerprint; without one,
// every loaded SrNo still under the key. On PostgreSQL the rows are locked
// for the caller's transaction.
bool unchangedSinceLoad(db::Database& db, const StoredDocument& stored);

// Why an entry may not be written. Nothing is written when it is not None.
enum class PostingRefusal {
    None,
    NoRows,        // the document has no row
    BothSides,     // a row with a debit and a credit
    NegativeSide,  // a row with a negative debit or credit
    DateClosed,    // the new or the stored date is in the closed period
    Unbalanced,    // debits differ from credits in a document that must balance
    Changed,       // the stored document is no longer as loaded (another user)
    UnknownAccount,  // a row's account is not in tblPartyInfo
};

// One ledger row of the entry. Texts left empty (nullopt) take the
// document's reference or the database's default.
struct EntryRow {
    int line = 0;                  // the row's place (its posting rule's line)
    QString account;               // PartyCode
    Decimal debit;
    Decimal credit;
    long long srNo = 0;            // the stored row it rewrites; 0 for a new row
    std::optional<QString> invoiceNo;
    std::optional<QString> partyName;
    std::optional<QString> partyDesc;
    std::optional<QString> partyDescUrdu;
    std::optional<QString> careOf;
    AccountBox box;                // where the account was chosen
};

// What a planned row leaves open: its texts and the stored row it rewrites.
struct RowText {
    std::optional<QString> invoiceNo;
    std::optional<QString> partyName;
    std::optional<QString> partyDesc;
    std::optional<QString> careOf;
    long long srNo = 0;
};

// The result of post() and replace(): the refusal, or the SrNo of every row
// in row order.
struct Posted {
    PostingRefusal refusal = PostingRefusal::None;
    std::vector<long long> srNos;
    // With UnknownAccount: what the user reads and the box that gets the
    // focus (the first row, in row order, whose account does not exist).
    AccountRefusal account;
    bool ok() const { return refusal == PostingRefusal::None; }
};

class PostingEntry {
public:
    PostingEntry(DocumentKey key, QString userName, QDate entryDate);

    const DocumentKey& key() const { return m_key; }
    // The reference every row takes unless it names its own (InvoiceNo).
    void setInvoiceNo(const QString& invoiceNo) { m_invoiceNo = invoiceNo; }
    // Debits must equal credits (journal, bank and invoice postings).
    void setMustBalance(bool mustBalance) { m_mustBalance = mustBalance; }
    bool mustBalance() const { return m_mustBalance; }

    // Adds a row of the document's posting rules: its account, its amount
    // on its side and its Urdu description (when it has one).
    EntryRow& add(const PlannedRow& row, const RowText& text = {});
    EntryRow& add(const EntryRow& row);
    std::vector<EntryRow>& rows() { return m_rows; }
    const std::vector<EntryRow>& rows() const { return m_rows; }
    // Gives each row whose line was loaded the SrNo it was loaded with.
    void matchStored(const std::map<int, long long>& srNoByLine);

    SideTotals totals() const;

    // Every rule a posted document meets, in this order: at least one row;
    // one side per row; no negative side; the date, and `storedDate` (the
    // date the document is posted under, for a modification or deletion),
    // after the closing date; debits equal credits where the document must
    // balance. Reads the closing date through `db`: call it inside the
    // write's transaction.
    PostingRefusal finalize(db::Database& db, const std::optional<QDate>& storedDate = std::nullopt) const;

    // The refusal of the first row whose account is not in tblPartyInfo:
    // its box's own text, or kUnknownAccountText with the code, and its
    // box; nullopt when every account exists. Inside a transaction on
    // PostgreSQL, the accounts found stay locked against a change of their
    // code until it ends. post() and replace() run it before any write.
    std::optional<AccountRefusal> missingAccount(db::Database& db) const;

    // Checks (finalize, then the accounts) and inserts every row. Throws
    // std::logic_error outside a transaction and db::DbError when the
    // database refuses.
    Posted post(db::Database& db) const;
    // Checks (finalize, with the stored date, then the accounts) and brings
    // the stored document to this entry: each row with a SrNo rewrites that
    // stored row under the new key, each row without is inserted, and every
    // stored SrNo no row names is deleted. A row naming a SrNo that was not
    // stored is inserted instead. Refused (Changed) when the stored document is no
    // longer as loaded, or when a rewrite or delete finds fewer rows than
    // were loaded: the caller must then not commit (rows may be written).
    Posted replace(db::Database& db, const StoredDocument& stored) const;

    // Deletes the stored rows, refused when the stored date (or `alsoDate`,
    // a date the user typed for the action) is in the closed period, and
    // refused (Changed) as replace() is; the caller must then not commit.
    static PostingRefusal remove(db::Database& db, const StoredDocument& stored,
                                 const std::optional<QDate>& alsoDate = std::nullopt);

private:
    PostingRow postingRow(const EntryRow& row) const;

    DocumentKey m_key;
    QString m_user;
    QDate m_entryDate;
    std::optional<QString> m_invoiceNo;
    bool m_mustBalance = false;
    std::vector<EntryRow> m_rows;
};

// --- an invoice's rows ----------------------------------------------------------

// An invoice's posting entry: the rows of `planned` under `key` (the
// invoice's number as every row's reference), which must balance, each row
// with the SrNo its line was loaded with (none for a new invoice).
PostingEntry invoiceEntry(const DocumentKey& key, const std::vector<PlannedRow>& planned, const QString& user,
                          const QDate& entryDate, const std::map<int, long long>& srNoByLine = {});

// A stored ledger row as the matching below reads it.
struct StoredLedgerRow {
    long long srNo = 0;
    QString account;
    Decimal debit;
    Decimal credit;
};
// The rows under the key's type and number (its date aside), in SrNo order.
std::vector<StoredLedgerRow> storedLedgerRows(db::Database& db, const DocumentKey& key);

// Which stored ledger row each planned line keeps: the first row with the
// same account, side and amount, then with the same account and side, then
// on the same side; a line left over takes no row (it is inserted) and a row
// left over is deleted by MODIFY.
std::map<int, long long> matchStoredRows(const std::vector<PlannedRow>& planned,
                                         const std::vector<StoredLedgerRow>& stored);

// --- single rows outside a document ------------------------------------------

// Rewrites a row by its SrNo under `stored` (type, number, and the date
// when it is valid): key, date, reference, account, amounts, descriptions
// and stamps; the name and care-of only when given. Returns the rows
// changed. Throws std::invalid_argument as post() does.
int rewriteRow(db::Database& db, long long srNo, const DocumentKey& stored, const PostingRow& row);
// Deletes a row by its SrNo under `stored`.
int deleteRow(db::Database& db, long long srNo, const DocumentKey& stored);

// --- opening balances ---------------------------------------------------------

// An account's opening row: type "JV", number 0, description "OPENING
// BALANCE". Returns its SrNo.
long long postOpeningBalance(db::Database& db, const QString& partyCode, const QString& partyName,
                             const QDate& date, const Decimal& debit, const Decimal& credit,
                             const QString& userName, const QDate& entryDate);
// Gives the account's opening row(s) a new date, amounts and stamps.
// Returns the rows changed (0 when the account has none).
int updateOpeningBalance(db::Database& db, const QString& partyCode, const QDate& date, const Decimal& debit,
                         const Decimal& credit, const QString& userName, const QDate& entryDate);

// --- end-year and data removal -------------------------------------------------

// Carries a balance into an opening row by its SrNo: new date and amounts,
// the row's stamps and name kept.
int carryOpeningRow(db::Database& db, long long srNo, const QDate& date, const Decimal& debit,
                    const Decimal& credit);
// Deletes one row by its SrNo.
int deleteRowBySrNo(db::Database& db, long long srNo);
// Deletes every row up to the date but the opening rows.
int removeUpTo(db::Database& db, const QDate& date);
// Deletes every row after the date.
int removeAfter(db::Database& db, const QDate& date);

// --- code renames -----------------------------------------------------------------

// Moves every row of an account to a new code and name.
int renameAccount(db::Database& db, const QString& oldCode, const QString& newCode, const QString& newName);

}  // namespace corvans::ledger
