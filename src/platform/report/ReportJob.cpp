/*
 * Holds what one print of a report may change on top of its design: texts and colours of named
 * objects, the source read, and the selection. Object setters store a value only for names the
 * design has, among its text objects or, when it has header objects, among headerObjectNames(). A
 * formula is parsed and bound to field indices as soon as it is set. A failure is stored rather
 * than thrown, and selection() throws it later, after joining the program's own restrictions ahead
 * of the formula's comparisons.
 */
#include "platform/report/ReportJob.h"

#include <QCoreApplication>
#include <QDir>

namespace corvans::report {

// Texts start as the design's own; the design's formula goes through setSelectionFormula, so its
// faults are kept and reported the same way.
ReportJob::ReportJob(const Design& design)
    : m_design(design)
    , m_source(design.source)
    , m_texts(design.textObjects)
    , m_logoPath(defaultLogoPath())
{
    if (!m_design.ownFormula.isEmpty())
        setSelectionFormula(m_design.ownFormula);
}

bool ReportJob::hasObject(const QString& name) const
{
    if (m_design.textObjects.contains(name))
        return true;
    return m_design.headerObjects && headerObjectNames().contains(name);
}

void ReportJob::setText(const QString& object, const QString& text)
{
    if (hasObject(object))
        m_texts[object] = text;
}

QString ReportJob::text(const QString& object) const
{
    return m_texts.value(object);
}

void ReportJob::setTextColour(const QString& object, const QColor& colour)
{
    if (hasObject(object))
        m_textColours[object] = colour;
}

void ReportJob::setFillColour(const QString& object, const QColor& colour)
{
    if (hasObject(object))
        m_fillColours[object] = colour;
}

QColor ReportJob::textColour(const QString& object) const
{
    return m_textColours.value(object, QColor(Qt::black));
}

QColor ReportJob::fillColour(const QString& object) const
{
    return m_fillColours.value(object);
}

void ReportJob::setSelectionFormula(const QString& formula)
{
    m_formulaText = formula;
    // Both are cleared first, so a failing formula leaves no comparisons from an earlier one, and
    // a sound one drops an earlier error.
    m_formula.clear();
    m_formulaError.clear();
    try {
        m_formula = bind(parseFormula(formula));
    } catch (const FormulaError& error) {
        m_formulaError = error.message();
    }
}

void ReportJob::restrictTo(const QString& field, const Literal& value)
{
    const int index = m_design.fieldIndex(field);
    // Unlike a formula's fault, an unknown field here throws at once.
    if (index < 0)
        throw FormulaError(QStringLiteral("The report %1 has no field %2.").arg(m_design.name, field));
    m_restrictions.push_back({index, CompareOp::Equal, value});
}

std::vector<BoundComparison> ReportJob::selection() const
{
    if (!m_formulaError.isEmpty())
        throw FormulaError(m_formulaError);
    // Restrictions come first, then the formula's comparisons; rowMatches requires every one to
    // hold.
    std::vector<BoundComparison> all = m_restrictions;
    all.insert(all.end(), m_formula.begin(), m_formula.end());
    return all;
}

std::vector<BoundComparison> ReportJob::bind(const SelectionFormula& formula) const
{
    std::vector<BoundComparison> result;
    for (const Comparison& c : formula.comparisons) {
        const QString ref = fieldRef(c.source, c.field);
        // Checked against m_source as it stands when the formula is set.
        if (c.source.compare(m_source, Qt::CaseInsensitive) != 0)
            throw FormulaError(
                QStringLiteral("The report's selection formula names %1, but the report reads %2.")
                    .arg(ref, m_source));
        const int index = m_design.fieldIndex(c.field);
        if (index < 0)
            throw FormulaError(QStringLiteral("The report's selection formula names %1, which "
                                              "the report does not have.")
                                   .arg(ref));
        const FieldKind kind = m_design.fields[index].kind;
        // Each kind accepts one literal type only; for example, a Number field compared with a
        // quoted text fails here.
        const bool fits = (kind == FieldKind::Text && std::holds_alternative<QString>(c.value))
            || (kind == FieldKind::Number && std::holds_alternative<Decimal>(c.value))
            || (kind == FieldKind::Date && std::holds_alternative<QDate>(c.value));
        if (!fits) {
            static const char* const kinds[] = {"a text", "a number", "a date"};
            throw FormulaError(QStringLiteral("The report's selection formula compares %1 with "
                                              "a value of another kind; %2 is needed.")
                                   .arg(ref, QLatin1String(kinds[int(kind)])));
        }
        result.push_back({index, c.op, c.value});
    }
    return result;
}

QString defaultLogoPath()
{
    // Resolved against the executable's directory, not the current working directory.
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Logo.jpg"));
}

}  // namespace corvans::report
