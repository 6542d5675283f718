#pragma once
// A document's posting rules as a table: one line per ledger row the
// document can have, naming the account, the side, the amount and the
// condition under which the row exists. The table sits next to the record
// (PurchaseInvoice.h, Voucher.h, ...) and is the one place a posting rule is
// read or changed; SAVE posts the rows whose condition holds, MODIFY compares
// them with the rows loaded, DELETE removes them.

#include "platform/core/Decimal.h"

#include <QString>
#include <functional>
#include <vector>

namespace corvans::ledger {

enum class Side { Debit, Credit };

// The box on the form where a row's account is chosen, for the refusal of an
// account that does not exist when the document is posted: the box that
// gets the focus and the form's own text for a missing account in it. A
// rule on a fixed account names no box; a box without a text of its own
// gives kUnknownAccountText (PostingEntry.h) with the code.
struct AccountBox {
    QString field;
    QString missingText;
};

template <class Record>
struct PostingRule {
    // The row's place in the document (1..n); stays the same when the
    // document is modified, so a loaded row is matched to its rule by it.
    int line = 0;
    // What the row is ("seller", "broker", "munshiana"), for tests and messages.
    const char* name = "";
    std::function<QString(const Record&)> account;
    Side side = Side::Debit;
    std::function<Decimal(const Record&)> amount;
    // The row exists only while this holds; empty means always.
    std::function<bool(const Record&)> applies;
    // The row's Urdu description; empty means none.
    std::function<QString(const Record&)> descriptionUrdu;
    // Where the user chose the account (none for a fixed account).
    AccountBox box = {};
};

template <class Record>
using PostingRuleTable = std::vector<PostingRule<Record>>;

// One row a record's table gives now.
struct PlannedRow {
    int line = 0;
    QString account;
    Side side = Side::Debit;
    Decimal amount;
    QString descriptionUrdu;
    AccountBox box = {};

    Decimal debit() const { return side == Side::Debit ? amount : Decimal(); }
    Decimal credit() const { return side == Side::Credit ? amount : Decimal(); }
};

// The rows of `record`: one per rule whose condition holds, in table order.
template <class Record>
std::vector<PlannedRow> planRows(const PostingRuleTable<Record>& table, const Record& record)
{
    std::vector<PlannedRow> rows;
    for (const auto& rule : table) {
        if (rule.applies && !rule.applies(record))
            continue;
        rows.push_back(PlannedRow{rule.line, rule.account(record), rule.side, rule.amount(record),
                                  rule.descriptionUrdu ? rule.descriptionUrdu(record) : QString(), rule.box});
    }
    return rows;
}

// Debits and credits of planned rows, for the balance check and for tests.
struct SideTotals {
    Decimal debit;
    Decimal credit;
    bool balanced() const { return debit == credit; }
};

inline SideTotals sideTotals(const std::vector<PlannedRow>& rows)
{
    SideTotals totals;
    for (const auto& row : rows) {
        totals.debit += row.debit();
        totals.credit += row.credit();
    }
    return totals;
}

}  // namespace corvans::ledger
