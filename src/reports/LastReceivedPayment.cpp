#include "reports/LastReceivedPayment.h"

#include "platform/db/Dialect.h"

namespace corvans::reports {

namespace {
// Empty text, not null, where the ledger carries none: null binds as NULL.
QString nonNull(const QString& text)
{
    return text.isNull() ? QStringLiteral("") : text;
}
}  // namespace

int fillLastReceivedPayment(db::Database& db, const QString& userName, long long session)
{
    const db::Dialect dialect(db.engine());
    db::Transaction tx(db);
    // The log-on's rows go, lines and earlier report rows alike; those of
    // another log-on of the same user are its own (it reads them by its
    // session), so two log-ons printing at once each print one set.
    db.exec(QStringLiteral("DELETE FROM tblPartyBalanceEmpty WHERE UserName = ? AND SessionId = ?"),
            {userName, session});

    // One group per account code and ledger name; a null name and an empty
    // one are different groups, as they were in the ledger's grouping.
    const std::vector<db::Row> groups = db.select(
        QStringLiteral("SELECT MAX(VDate) AS MDate, PartyCode, PartyName FROM tblPartyBalance "
                       "WHERE PartyCode BETWEEN ? AND ? AND PartyCode NOT LIKE ? "
                       "GROUP BY PartyCode, PartyName "
                       "ORDER BY %1, CASE WHEN PartyName IS NULL THEN 0 ELSE 1 END, %2")
            .arg(dialect.byteOrder(QStringLiteral("PartyCode")),
                 dialect.byteOrder(QStringLiteral("PartyName"))),
        {QStringLiteral("17-10-000"), QStringLiteral("18-99-999"), QStringLiteral("__-__-000%")});

    int written = 0;
    for (const db::Row& group : groups) {
        const QDate latest = group.date(QStringLiteral("MDate"));
        const QString code = group.text(QStringLiteral("PartyCode"));
        // The first row of that day, in the order the rows were posted, so
        // that the same ledger always gives the same report.
        const std::optional<db::Row> first = db.selectOne(
            QStringLiteral("SELECT PartyCR, PartyDesc FROM tblPartyBalance "
                           "WHERE PartyCode = ? AND VDate = ? ORDER BY SrNo"),
            {code, latest});
        Decimal amount;
        QString description = QStringLiteral("");
        if (first) {
            if (!first->isNull(QStringLiteral("PartyCR")))
                amount = first->decimal(QStringLiteral("PartyCR")).roundHalfEven(0);
            description = nonNull(first->text(QStringLiteral("PartyDesc")));
        }
        db.exec(QStringLiteral("INSERT INTO tblPartyBalanceEmpty "
                               "(UserName, SessionId, VDate, PartyCode, PartyName, PartyCR, PartyDesc) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                {userName, session, latest, code, nonNull(group.text(QStringLiteral("PartyName"))),
                 amount.toVariant(), description});
        ++written;
    }
    tx.commit();
    return written;
}

}  // namespace corvans::reports
