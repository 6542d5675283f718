#pragma once
// SetReportHeader: gives a report its data source and the common page header
// with the business's own details, in the program's colours.

#include "platform/report/ReportJob.h"
#include "shell/Settings.h"

namespace corvans::reports {

// What every report header prints: the business details and the maker's
// two lines (CVCompanyName, CVContact).
struct HeaderTexts {
    BusinessDetails business;
    QString companyLine;
    QString contactLine;
};

// The title colour of the headers, &H004080& (red 80, green 40, blue 00).
inline const QColor kHeaderColour(0x80, 0x40, 0x00);

// Sets the job's source to `source` and fills the header objects; objects
// the design lacks are skipped.
void SetReportHeader(report::ReportJob& rpt, const QString& source, const HeaderTexts& header);

}  // namespace corvans::reports
