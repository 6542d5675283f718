#pragma once
// A column of a report design in one call, for the designs of the account,
// comparison and voucher reports.

#include "platform/report/Design.h"

namespace corvans::reports {

inline report::Column designColumn(const char* field, const char* caption, double width,
                                   report::Format format = report::Format::Plain, bool total = false,
                                   bool urdu = false)
{
    report::Column c{QString::fromLatin1(field), QString::fromLatin1(caption), width, format};
    c.total = total;
    c.urdu = urdu;
    return c;
}

}  // namespace corvans::reports
