#pragma once
// The print of a report, as every caller runs it once its job is ready:
// hourglass, a new viewer window with the caller's caption, the rows read
// (with the period write, when the job has one, in the same transaction),
// the first page laid out, the window shown maximised and brought to the
// front at the caller's zoom, or smaller where a page's whole width would
// not show at that zoom.
//
// A formula that is not valid, or rows that cannot be read, show a message
// and open no window; the program carries on.

#include "platform/report/frmViewReport.h"

namespace corvans::db {
class Database;
}

namespace corvans::report {

// caption: empty keeps the viewer's own "REPORT". Returns the viewer, or
// null when the report could not be made.
frmViewReport* showReport(db::Database& db, const ReportJob& job, const QString& caption, int zoom);

// The same steps without a window: the laid-out report (the benchmark and
// the PDF of a report printed without the viewer). Throws FormulaError and
// db::DbError.
std::unique_ptr<Paginator> makeReport(db::Database& db, const ReportJob& job);

}  // namespace corvans::report
