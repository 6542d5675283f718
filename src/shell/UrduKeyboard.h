#pragma once
// The phonetic Urdu keyboard: the user types on a Latin layout and every key
// of an Urdu field is turned into an Urdu letter, a vowel mark or an
// Arabic-script punctuation mark by one fixed table. Digits, space and most
// punctuation pass; everything else is dropped.

#include <QString>

namespace corvans {

// The character the table gives for a key code, as a one-character string;
// U+0000 for a key that is dropped (codes outside 32..166 and the codes
// inside that the table lacks).
QString UrduCharForKey(int keyCode);

// Key filter of an Urdu field: returns the code point to insert, or 0 to
// drop the key. Backspace, Enter and Esc are dropped too, so a caller that
// gives them a meaning acts on them before it calls this. The field's text
// is not needed; the parameter lets the filter attach like any other.
int UrduKeyPress(int keyAscii, const QString& currentText = {});

}  // namespace corvans
