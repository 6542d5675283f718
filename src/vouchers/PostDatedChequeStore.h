#pragma once
// Storage of the post-dated cheques in tblPostDatedCheque, and the account
// and care-of look-ups of the two cheque forms. Each write is one
// transaction; every value is bound, so any typed text (an apostrophe
// included) is stored and looked up as it stands. Failures throw
// db::DbError with nothing written.
//
// Cheques are never posted: nothing here reads or writes tblPartyBalance.

#include "platform/db/Database.h"
#include "vouchers/PostDatedCheque.h"

#include <QList>
#include <QStringList>
#include <optional>

namespace corvans::vouchers {

// One line of the cheque list.
struct ChequeListRow {
    int voucherNo = 0;
    QString description;
    Decimal amount;
};

class PostDatedChequeStore {
public:
    explicit PostDatedChequeStore(db::Database& db) : m_db(db) {}

    // Inserts the cheque under its number, stamped with the user and date.
    // A number another user saved first is refused by the table's key
    // (DbError::isUniqueViolation()).
    void save(const PostDatedCheque& cheque, const QString& userName, const QDate& entryDate);
    // Rewrites every column of the cheque of (voucherType, voucherNo) but
    // those two, restamped. Returns the number of rows changed: 0 when no
    // such cheque exists (any more).
    int modify(const PostDatedCheque& cheque, const QString& userName, const QDate& entryDate);
    // MODIFY of a cheque as it was loaded: rewrites it as modify() does only
    // while it is still stored as `loaded`; NotFound when it is gone and
    // Changed when another user changed it since, both with nothing written.
    enum class Change { Modified, NotFound, Changed };
    Change modifyLoaded(const PostDatedCheque& loaded, const PostDatedCheque& cheque, const QString& userName,
                        const QDate& entryDate);
    // Deletes the cheque of (voucherType, voucherNo); returns the rows deleted.
    int remove(const QString& voucherType, int voucherNo);
    // DELETE on the form: refused, deleting nothing, when the cheque's date
    // or its cheque date is on or before the closing date; the check and
    // the deletion are one transaction. With `loaded`, the cheque as the
    // user loaded it: Changed, deleting nothing, when it is no longer so.
    enum class Removal { Removed, NotFound, DateClosed, Changed };
    Removal removeOpen(const QString& voucherType, int voucherNo,
                       const std::optional<PostDatedCheque>& loaded = std::nullopt);

    // The cheque of a number, whatever its type.
    std::optional<PostDatedCheque> load(int voucherNo);
    // The cheques of a type, by number.
    QList<ChequeListRow> list(const QString& voucherType);

    // The English names of the accounts a cheque may name, party or bank:
    // all but group headings (serial 000) and cash in hand, in name order.
    QStringList accountNames();
    // The care-of persons' names, in name order.
    QStringList careOfNames();
    // The code of the account with this English name; "" when none.
    QString partyCodeForName(const QString& name);
    // The English name of the account with this code; nullopt when none.
    std::optional<QString> partyNameForCode(const QString& code);

private:
    db::Database& m_db;
};

}  // namespace corvans::vouchers
