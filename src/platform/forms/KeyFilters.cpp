/*
 * Filters for entry-field keys: each returns the key code, a capital in place of a small letter,
 * or 0 to drop the key. The integer and decimal filters build on the digit rule.
 */
#include "platform/forms/KeyFilters.h"

namespace corvans::forms {

namespace {

bool isDigit(int k) { return k >= '0' && k <= '9'; }
bool isSmallLetter(int k) { return k >= 'a' && k <= 'z'; }

}  // namespace

int AllowDigitsOnly(int keyAscii, const QString&)
{
    return keyAscii == keys::Backspace || isDigit(keyAscii) ? keyAscii : 0;
}

int AllowDigitsOnlyInt(int keyAscii, const QString& currentText)
{
    return AllowDigitsOnly(keyAscii, currentText);
}

int AllowDecimalNumber(int keyAscii, const QString& currentText)
{
    if (keyAscii == '.' && !currentText.contains(u'.'))
        return keyAscii;
    // Any other key, Backspace included, falls to the digit rule.
    return AllowDigitsOnly(keyAscii);
}

int AllowLettersUpperCase(int keyAscii, const QString&)
{
    if (keyAscii == keys::Backspace)
        return keyAscii;
    if (keyAscii < 'A' || keyAscii > 'z')
        return 0;
    // The range 65 to 122 admits capitals and the six signs between them; 'q' (113) becomes 'Q'
    // (81).
    return isSmallLetter(keyAscii) ? keyAscii - 32 : keyAscii;
}

int UpperCaseNoQuotes(int keyAscii, const QString&)
{
    if (isSmallLetter(keyAscii))
        return keyAscii - 32;
    switch (keyAscii) {
    case '"':
    case '\'':
    case ':':
    case ';':
        return 0;
    default:
        return keyAscii;
    }
}

}  // namespace corvans::forms
