#pragma once
// What a check gives back when it refuses an entry: the message to show and
// the control (by its objectName) that gets the focus. Empty field: the
// focus stays where it is.

#include <QString>

namespace corvans {

struct Refusal {
    QString message;
    QString field;

    bool operator==(const Refusal&) const = default;
};

}  // namespace corvans
