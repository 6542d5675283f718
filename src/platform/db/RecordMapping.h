#pragma once
// A record's place in a table, written once: each column's name, the member
// (or getter and setter) it maps to, and whether it is part of the key. The
// mapping gives the select list, the INSERT and UPDATE statements with their
// '?' placeholders, the values to bind in the same order, and the record read
// back from a row, so that a store never lists its columns twice by hand.
//
//     const db::RecordMapping<Cheque> kCheque = db::RecordMapping<Cheque>(u"tblPostDatedCheque"_s)
//         .key(u"VoucherType"_s, &Cheque::voucherType)
//         .key(u"VoucherNo"_s, &Cheque::voucherNo)
//         .column(u"Amount"_s, &Cheque::amount);
//
//     db.exec(kCheque.insertSql(), kCheque.insertValues(cheque));
//     db.exec(kCheque.updateSql(), kCheque.updateValues(cheque));
//     Cheque c = kCheque.fromRow(row);
//
// Members of type QString, int, long long, bool, Decimal and QDate map
// directly. Anything else (an enum the program keeps as a value and the
// table as text, say) maps through a getter and a setter, so the value is
// turned into its stored text only here, at the store.
//
// Column names come from the program, never from input; only values are
// bound.

#include "platform/db/Database.h"

#include <QStringList>
#include <functional>
#include <type_traits>
#include <vector>

namespace corvans::db {

template <typename Record>
class RecordMapping {
public:
    using Getter = std::function<QVariant(const Record&)>;
    using Setter = std::function<void(Record&, const Row&, const QString& column)>;

    explicit RecordMapping(QString table) : m_table(std::move(table)) {}

    const QString& table() const { return m_table; }

    // A column mapped to a data member.
    template <typename T>
    RecordMapping& column(const QString& name, T Record::*member)
    {
        return add(name, false, getterOf(member), setterOf(member));
    }
    // A key column: named in UPDATE's WHERE and never in its SET.
    template <typename T>
    RecordMapping& key(const QString& name, T Record::*member)
    {
        return add(name, true, getterOf(member), setterOf(member));
    }
    // A column whose stored value the store computes (an enum's text, say).
    RecordMapping& column(const QString& name, Getter get, Setter set)
    {
        return add(name, false, std::move(get), std::move(set));
    }
    RecordMapping& key(const QString& name, Getter get, Setter set)
    {
        return add(name, true, std::move(get), std::move(set));
    }

    QStringList columns() const
    {
        QStringList names;
        for (const Mapped& m : m_columns)
            names << m.name;
        return names;
    }
    QStringList keyColumns() const { return names(true); }

    // "A, B, C", every mapped column in order.
    QString selectList() const { return columns().join(QStringLiteral(", ")); }

    // SELECT <columns> FROM <table> WHERE <key> = ? AND ...; bind keyValues().
    QString selectByKeySql() const
    {
        return QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(selectList(), m_table, keyCondition());
    }

    // INSERT INTO <table> (extra..., columns...) VALUES (?, ...). The extra
    // columns (a user name or an entry date the record does not carry) come
    // first; bind their values before insertValues().
    QString insertSql(const QStringList& extraColumns = {}) const
    {
        const QStringList all = extraColumns + columns();
        return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(m_table, all.join(QStringLiteral(", ")), placeholders(all.size()));
    }
    QVariantList insertValues(const Record& record) const { return valuesOf(record, std::nullopt); }

    // UPDATE <table> SET <non-key columns> = ?, extra... = ? WHERE <keys>.
    // Bind updateValues() (the non-key values, then extraValues, then the
    // key values).
    QString updateSql(const QStringList& extraColumns = {}) const
    {
        QStringList sets;
        for (const QString& name : names(false) + extraColumns)
            sets << name + QStringLiteral(" = ?");
        return QStringLiteral("UPDATE %1 SET %2 WHERE %3")
            .arg(m_table, sets.join(QStringLiteral(", ")), keyCondition());
    }
    QVariantList updateValues(const Record& record, const QVariantList& extraValues = {}) const
    {
        return valuesOf(record, false) + extraValues + valuesOf(record, true);
    }

    // DELETE FROM <table> WHERE <keys>; bind keyValues().
    QString deleteSql() const
    {
        return QStringLiteral("DELETE FROM %1 WHERE %2").arg(m_table, keyCondition());
    }
    QVariantList keyValues(const Record& record) const { return valuesOf(record, true); }

    // Fills the mapped members of `record` from a row that holds (at least)
    // the mapped columns; other members keep their values.
    void read(const Row& row, Record& record) const
    {
        for (const Mapped& m : m_columns)
            m.set(record, row, m.name);
    }
    Record fromRow(const Row& row) const
    {
        Record record{};
        read(row, record);
        return record;
    }

private:
    struct Mapped {
        QString name;
        bool isKey;
        Getter get;
        Setter set;
    };

    RecordMapping& add(const QString& name, bool isKey, Getter get, Setter set)
    {
        m_columns.push_back(Mapped{name, isKey, std::move(get), std::move(set)});
        return *this;
    }

    template <typename T>
    static Getter getterOf(T Record::*member)
    {
        return [member](const Record& r) -> QVariant {
            if constexpr (std::is_same_v<T, Decimal>)
                return (r.*member).toVariant();
            else
                return QVariant::fromValue(r.*member);
        };
    }

    template <typename T>
    static Setter setterOf(T Record::*member)
    {
        return [member](Record& r, const Row& row, const QString& column) {
            if constexpr (std::is_same_v<T, QString>)
                r.*member = row.text(column);
            else if constexpr (std::is_same_v<T, Decimal>)
                r.*member = row.decimal(column);
            else if constexpr (std::is_same_v<T, QDate>)
                r.*member = row.date(column);
            else if constexpr (std::is_same_v<T, bool>)
                r.*member = row.integer(column) != 0;
            else if constexpr (std::is_integral_v<T>)
                r.*member = static_cast<T>(row.integer(column));
            else
                static_assert(sizeof(T) == 0, "map this member through a getter and a setter");
        };
    }

    QStringList names(bool keys) const
    {
        QStringList out;
        for (const Mapped& m : m_columns)
            if (m.isKey == keys)
                out << m.name;
        return out;
    }

    QString keyCondition() const
    {
        QStringList parts;
        for (const QString& name : names(true))
            parts << name + QStringLiteral(" = ?");
        return parts.join(QStringLiteral(" AND "));
    }

    static QString placeholders(qsizetype count)
    {
        QStringList marks;
        for (qsizetype i = 0; i < count; ++i)
            marks << QStringLiteral("?");
        return marks.join(QStringLiteral(", "));
    }

    // Every column's value in order; only keys or only non-keys when asked.
    QVariantList valuesOf(const Record& record, std::optional<bool> keys) const
    {
        QVariantList values;
        for (const Mapped& m : m_columns)
            if (!keys || m.isKey == *keys)
                values << m.get(record);
        return values;
    }

    QString m_table;
    std::vector<Mapped> m_columns;
};

}  // namespace corvans::db
