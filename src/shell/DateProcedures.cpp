#include "shell/DateProcedures.h"

#include "platform/core/MessageTexts.h"
#include "platform/forms/MaskEdit.h"
#include "platform/forms/Messages.h"
#include "ledger/PostingEntry.h"
#include "shell/SharedState.h"

namespace corvans {

namespace {

using namespace texts::dates;

constexpr int kFirstYear = 1800;

// A run of digit positions read as a whole number; -1 when it holds anything
// but digits, which then fails the range checks.
int number(const QString& text, int from, int length)
{
    bool ok = false;
    const int value = text.mid(from, length).toInt(&ok);
    return ok ? value : -1;
}

void refuse(forms::MaskEdit* box, const QString& message)
{
    messages().critical(message);
    box->setFocus();
}

}  // namespace

void ShowDateInMask(const QDate& date, forms::MaskEdit* box)
{
    box->setMaskedText(date.toString(QStringLiteral("dd/MM/yyyy")));
}

DateTextCheck checkDateText(const QString& text)
{
    if (text.size() < 10 || text.left(10).contains(u'_'))
        return DateTextCheck::Missing;
    const int day = number(text, 0, 2);
    const int month = number(text, 3, 2);
    const int year = number(text, 6, 4);
    // Gregorian months, so 29/02 of a century year not divisible by 400
    // (1900, 2100) is refused here rather than failing later as no date.
    const int days = (month >= 1 && month <= 12 && year >= 0) ? QDate(year, month, 1).daysInMonth() : 0;
    if (day < 1 || day > days)
        return DateTextCheck::Wrong;
    if (month < 1 || month > 12)
        return DateTextCheck::Wrong;
    if (year < kFirstYear)
        return DateTextCheck::Wrong;
    return DateTextCheck::Valid;
}

QDate dateFromMaskText(const QString& text)
{
    if (checkDateText(text) != DateTextCheck::Valid)
        return {};
    return QDate(number(text, 6, 4), number(text, 3, 2), number(text, 0, 2));
}

QDate closingDate()
{
    return ledger::closingDate(connection());
}

bool ValidateDate(forms::MaskEdit* box)
{
    switch (checkDateText(box->maskedText())) {
    case DateTextCheck::Missing:
        refuse(box, kDateMissing);
        return false;
    case DateTextCheck::Wrong:
        refuse(box, kWrongDate);
        return false;
    case DateTextCheck::Valid:
        break;
    }
    return true;
}

bool ValidateYear(forms::MaskEdit* box)
{
    const QString text = box->maskedText();
    if (text.size() < 4 || text.left(4).contains(u'_')) {
        refuse(box, kYearMissing);
        return false;
    }
    if (number(text, text.size() - 4, 4) < kFirstYear) {
        refuse(box, kWrongDate);
        return false;
    }
    return true;
}

bool CheckClosingDate(forms::MaskEdit* box)
{
    const QDate closed = closingDate();
    if (!closed.isValid()) {
        // Nothing in the box is wrong, so the focus stays where it is.
        messages().critical(kClosingDateMissing);
        return false;
    }
    const QDate entered = dateFromMaskText(box->maskedText());
    if (!entered.isValid()) {
        // A caller that skipped ValidateDate: refuse the text the same way.
        refuse(box, kWrongDate);
        return false;
    }
    if (entered <= closed) {
        refuse(box, kDateClosed);
        return false;
    }
    return true;
}

void ShowFirstOpenDate(forms::MaskEdit* box)
{
    const QDate closed = closingDate();
    if (closed.isValid())
        ShowDateInMask(closed.addDays(1), box);
}

}  // namespace corvans
