#pragma once
// The report designs of the program, by designer name (crTrialBalanceUptoDate
// ...), each a definition the report engine walks.

#include "platform/report/Design.h"

namespace corvans::reports {

const report::DesignRegistry& designs();
// The design of that name; throws std::logic_error for a name the program
// does not carry (a programming error, never the user's).
const report::Design& design(const QString& name);

}  // namespace corvans::reports
