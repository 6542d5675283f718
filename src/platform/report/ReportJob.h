#pragma once
// One print of a report: the design, the source it reads, the texts and
// colours of its named objects, its selection formula and, for the reports
// whose view reads a period from the database, the write of that period.
// Setting an object the design lacks is ignored, as a design without that
// object simply does not print it.

#include "platform/report/Design.h"
#include "platform/report/Formula.h"

#include <QColor>
#include <QDate>
#include <QMap>
#include <QString>
#include <QVariantList>
#include <functional>

namespace corvans::db {
class Database;
}

namespace corvans::report {

// The write of the period a report's view reads, and a statement that reads
// that period back (the row or rows the write leaves, in a fixed order), so
// that a read on another connection can tell whether it sees the period
// written or one another log-on wrote since.
struct PeriodWrite {
    std::function<void(db::Database&)> write;
    QString readBack;
    QVariantList readBackValues;
    // PostgreSQL, optional: what the rows are read from in place of the
    // source, a call of a set-returning function giving the source's rows of
    // the period read back already in the design's order (so that they can
    // stream where the view's would be sorted in full first). Its `?` take
    // readBackValues and then the columns of the one row read back.
    QString rowsFrom;

    explicit operator bool() const { return bool(write); }
};

// A comparison checked against a field of the design (its index there).
struct BoundComparison {
    int fieldIndex = -1;
    CompareOp op = CompareOp::Equal;
    Literal value;
};

class ReportJob {
public:
    explicit ReportJob(const Design& design);

    const Design& design() const { return m_design; }

    // The view or table read (the design's own source unless changed).
    void setSource(const QString& source) { m_source = source; }
    QString source() const { return m_source; }

    bool hasObject(const QString& name) const;
    void setText(const QString& object, const QString& text);
    QString text(const QString& object) const;
    void setTextColour(const QString& object, const QColor& colour);
    void setFillColour(const QString& object, const QColor& colour);
    QColor textColour(const QString& object) const;  // black unless set
    QColor fillColour(const QString& object) const;  // invalid unless set

    // "" clears the formula (the design's own stays out of force once a
    // caller has set one). A text that does not parse, or names a field the
    // source lacks, is kept as an error that selection() throws, so that the
    // print shows it to the user in one place.
    void setSelectionFormula(const QString& formula);
    QString selectionFormula() const { return m_formulaText; }
    // The fault of the formula set last; empty when it is sound.
    QString formulaError() const { return m_formulaError; }

    // A condition of the program's own, joined to the formula: e.g. only the
    // current user's scratch rows.
    void restrictTo(const QString& field, const Literal& value);

    // Everything the rows must satisfy, bound to the design's fields.
    // Throws FormulaError when the formula is not valid.
    std::vector<BoundComparison> selection() const;

    // Written before the rows are read, and read from that period only:
    // another user's print cannot change it in between (see openRows).
    void setPeriodWrite(PeriodWrite period) { m_periodWrite = std::move(period); }
    const PeriodWrite& periodWrite() const { return m_periodWrite; }

    // The first day a running balance prints rows of; the rows before it make
    // the opening balance (Design::opening). Unset: every row prints and the
    // opening balance is 0.
    void setOpeningDate(const QDate& date) { m_openingDate = date; }
    QDate openingDate() const { return m_openingDate; }

    // The page-header logo's file; read anew for every page painted.
    void setLogoPath(const QString& path) { m_logoPath = path; }
    QString logoPath() const { return m_logoPath; }

private:
    std::vector<BoundComparison> bind(const SelectionFormula& formula) const;

    Design m_design;
    QString m_source;
    QMap<QString, QString> m_texts;
    QMap<QString, QColor> m_textColours;
    QMap<QString, QColor> m_fillColours;
    QString m_formulaText;
    QString m_formulaError;
    std::vector<BoundComparison> m_formula;
    std::vector<BoundComparison> m_restrictions;
    PeriodWrite m_periodWrite;
    QString m_logoPath;
    QDate m_openingDate;
};

// Logo.jpg beside the executable.
QString defaultLogoPath();

}  // namespace corvans::report
