#pragma once
// The key filters of the entry fields. Each one looks at a key code as the
// field's key-press handler receives it and returns the code to let through,
// possibly changed, or 0 to drop the key. Key codes are Unicode code points,
// with Backspace 8, Enter 13 and Esc 27.
//
// They are pure functions of the key and the box's current text, so they can
// be attached to a box with attachKeyFilter() (FieldBehaviour.h), chained with
// other filters of the same signature (the Urdu keyboard among them), and
// tested as tables.

#include <QString>
#include <functional>

namespace corvans::forms {

using KeyFilter = std::function<int(int keyAscii, const QString& currentText)>;

namespace keys {
constexpr int Backspace = 8;
constexpr int Enter = 13;
constexpr int Esc = 27;
}  // namespace keys

// Number boxes: Backspace and the digits 0-9 pass; everything else, Enter and
// Esc included, is dropped.
int AllowDigitsOnly(int keyAscii, const QString& currentText = {});
// The same rule, for masked code and date boxes.
int AllowDigitsOnlyInt(int keyAscii, const QString& currentText = {});
// Amount boxes: as the digit rule, plus one full stop while the box's whole
// text (selected or not) holds none.
int AllowDecimalNumber(int keyAscii, const QString& currentText);
// User-name boxes: Backspace passes; small letters become capitals; codes 65
// to 96 (capitals and "[\]^_`") pass; everything else is dropped.
int AllowLettersUpperCase(int keyAscii, const QString& currentText = {});
// English text: small letters become capitals; the double quote, apostrophe,
// colon and semicolon are dropped; every other key passes.
int UpperCaseNoQuotes(int keyAscii, const QString& currentText = {});

}  // namespace corvans::forms
