#pragma once
// What a sale document form does apart from its widgets: the mode the menu
// command set, the record as the form shows it, the number box's loader
// (enter mode refuses a used number and prefills from the deal of that
// number; modify and delete modes load the stored document), the document
// last loaded (the only one MODIFY and DELETE may act on) and the one PRINT
// prints (last saved or loaded, with its voucher type). The form maps its
// boxes to `record` and shows the outcomes.

#include "sale/SaleCommon.h"

#include <QString>
#include <optional>

namespace corvans::sale {

enum class FormMode { Enter, Modify, Delete };

// What leaving the number box did.
enum class NumberLeft {
    Nothing,    // empty box: nothing looked at, nothing changed
    Refused,    // enter mode, number taken: the message, focus back, nothing changed
    Prefilled,  // enter mode, a deal of that number filled the record
    Cleared,    // no deal (enter mode) or no document (modify, delete): amounts cleared
    Loaded,     // modify or delete mode: the stored document is on the form
};

// A number as the box holds it: digits only, 1 to 32767; nullopt otherwise.
std::optional<int> typedNumber(const QString& text);

// The document PRINT prints.
struct PrintKey {
    QString voucherType;
    int number = 0;
};

}  // namespace corvans::sale
