#pragma once
// Date entry: writing a date into a masked box, checking what the user typed,
// and refusing dates inside the closed period that ends at tblClosingDate.
//
// The check procedures return true when the date passes. On failure the
// user sees one critical message and, where the check says so, the focus
// goes back into the box. A failing statement throws db::DbError.

#include <QDate>
#include <QString>

namespace corvans {

namespace forms {
class MaskEdit;
}

// The box's text becomes the date as dd/mm/yyyy.
void ShowDateInMask(const QDate& date, forms::MaskEdit* box);

// A "##/##/####" box holds a date.
bool ValidateDate(forms::MaskEdit* box);
// A "####" year box holds a year.
bool ValidateYear(forms::MaskEdit* box);
// A date box whose text ValidateDate accepted lies after the closing date.
bool CheckClosingDate(forms::MaskEdit* box);
// The box shows the day after the closing date; left alone without one.
void ShowFirstOpenDate(forms::MaskEdit* box);

// --- what the procedures are built on, without widgets ------------------

enum class DateTextCheck { Valid, Missing, Wrong };
// What ValidateDate decides about a box's text "dd/mm/yyyy".
DateTextCheck checkDateText(const QString& text);
// A box's text read day first; an invalid QDate when it is not a date.
QDate dateFromMaskText(const QString& text);
// The closing date; an invalid QDate when tblClosingDate has no row.
QDate closingDate();

}  // namespace corvans
