#pragma once
// The business header every printed document and register carries. The
// report area knows how to fill it (SetReportHeader); the program hands that
// over once at start-up, and the areas that print documents fill their jobs
// through it without knowing the report area.

#include "platform/report/ReportJob.h"

#include <QString>
#include <functional>

namespace corvans::report {

// Gives a job its data source and the business header.
using HeaderFill = std::function<void(ReportJob&, const QString& source)>;

// The program's header fill; empty until the program sets it at start-up.
inline HeaderFill programHeaderFill;

// Fills the job through `fill`; with no fill only the source is set.
void fillHeader(ReportJob& job, const QString& source, const HeaderFill& fill = programHeaderFill);

}  // namespace corvans::report
