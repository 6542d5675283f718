#include "platform/db/Dialect.h"

namespace corvans::db {

QString Dialect::spelled(QString postgres, QString sqlite, const QString& column) const
{
    return (m_engine == Engine::PostgreSQL ? postgres : sqlite).arg(column);
}

QString Dialect::containsText(const QString& column) const
{
    return spelled(QStringLiteral("strpos(%1, ?) > 0"), QStringLiteral("instr(%1, ?) > 0"), column);
}

QString Dialect::yearOf(const QString& column) const
{
    return spelled(QStringLiteral("CAST(EXTRACT(YEAR FROM %1) AS integer)"),
                   QStringLiteral("CAST(strftime('%Y', %1) AS integer)"), column);
}

QString Dialect::monthOf(const QString& column) const
{
    return spelled(QStringLiteral("CAST(EXTRACT(MONTH FROM %1) AS integer)"),
                   QStringLiteral("CAST(strftime('%m', %1) AS integer)"), column);
}

QString Dialect::byteOrder(const QString& column) const
{
    return spelled(QStringLiteral("%1 COLLATE \"C\""), QStringLiteral("%1 COLLATE BINARY"), column);
}

QString Dialect::sum(const QString& column) const
{
    return spelled(QStringLiteral("SUM(%1)"), QStringLiteral("decimal_sum(%1)"), column);
}

QString containsPattern(const QString& text)
{
    QString pattern = QStringLiteral("%");
    for (const QChar c : text) {
        if (c == u'\\')
            pattern += u'\\';
        pattern += c;
    }
    return pattern + u'%';
}

}  // namespace corvans::db
