/*
 * Hands the job to the given header fill, or sets only its source when there is no fill.
 */
#include "platform/report/HeaderFill.h"

namespace corvans::report {

void fillHeader(ReportJob& job, const QString& source, const HeaderFill& fill)
{
    if (fill)
        fill(job, source);
    else
        job.setSource(source);
}

}  // namespace corvans::report
