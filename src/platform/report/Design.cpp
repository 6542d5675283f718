/*
 * Looks up a design's fields by name without regard to case, and keeps the program's designs in a
 * registry keyed by exact, case-sensitive name, where adding a second design of one name replaces
 * the first in its place. The pointers that field() and find() return point into the vectors, so
 * they hold only until `fields` or the registry grows.
 */
#include "platform/report/Design.h"

#include <stdexcept>

namespace corvans::report {

const Field* Design::field(const QString& name) const
{
    const int index = fieldIndex(name);
    return index < 0 ? nullptr : &fields[index];
}

int Design::fieldIndex(const QString& name) const
{
    // The first match wins, so of two fields whose names differ only in case, the earlier one is
    // found.
    for (size_t i = 0; i < fields.size(); ++i)
        if (fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

void DesignRegistry::add(Design design)
{
    // Replacing in place keeps the order that names() reports.
    for (Design& existing : m_designs)
        if (existing.name == design.name) {
            existing = std::move(design);
            return;
        }
    m_designs.push_back(std::move(design));
}

const Design* DesignRegistry::find(const QString& name) const
{
    for (const Design& design : m_designs)
        if (design.name == name)
            return &design;
    return nullptr;
}

const Design& DesignRegistry::at(const QString& name) const
{
    const Design* found = find(name);
    if (!found)
        throw std::logic_error("no report design " + name.toStdString());
    return *found;
}

QStringList DesignRegistry::names() const
{
    QStringList result;
    for (const Design& design : m_designs)
        result << design.name;
    return result;
}

QStringList headerObjectNames()
{
    return {QStringLiteral("CVClientName"),      QStringLiteral("CVClientAddress"),
            QStringLiteral("CVClientPhone"),     QStringLiteral("CVClientEmail"),
            QStringLiteral("CVClientSaleTaxNo"), QStringLiteral("CVClientNameUrdu"),
            QStringLiteral("CVClientAddressUrdu"), QStringLiteral("CVCompanyName"),
            QStringLiteral("CVContact"),         QStringLiteral("Title"),
            QStringLiteral("bxTitle")};
}

}  // namespace corvans::report
