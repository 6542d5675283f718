#include "platform/db/Dialect.h"

namespace corvans::db {

QString Dialect::containsText(const QString& column) const
{
    if (m_engine == Engine::PostgreSQL)
        return QStringLiteral("strpos(%1, ?) > 0").arg(column);
    return QStringLiteral("instr(%1, ?) > 0").arg(column);
}

QString Dialect::yearOf(const QString& column) const
{
    if (m_engine == Engine::PostgreSQL)
        return QStringLiteral("CAST(EXTRACT(YEAR FROM %1) AS integer)").arg(column);
    return QStringLiteral("CAST(strftime('%Y', %1) AS integer)").arg(column);
}

QString Dialect::monthOf(const QString& column) const
{
    if (m_engine == Engine::PostgreSQL)
        return QStringLiteral("CAST(EXTRACT(MONTH FROM %1) AS integer)").arg(column);
    return QStringLiteral("CAST(strftime('%m', %1) AS integer)").arg(column);
}

QString Dialect::byteOrder(const QString& column) const
{
    if (m_engine == Engine::PostgreSQL)
        return QStringLiteral("%1 COLLATE \"C\"").arg(column);
    return QStringLiteral("%1 COLLATE BINARY").arg(column);
}

QString Dialect::sum(const QString& column) const
{
    if (m_engine == Engine::PostgreSQL)
        return QStringLiteral("SUM(%1)").arg(column);
    return QStringLiteral("decimal_sum(%1)").arg(column);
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
