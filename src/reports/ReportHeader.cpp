/*
 * Gives a report job its data source and fills the shared header's text objects from a
 * HeaderTexts, then colours them.
 */
#include "reports/ReportHeader.h"

namespace corvans::reports {

void SetReportHeader(report::ReportJob& rpt, const QString& source, const HeaderTexts& header)
{
    rpt.setSource(source);
    const BusinessDetails& b = header.business;
    rpt.setText(QStringLiteral("CVClientName"), b.ClientName);
    rpt.setText(QStringLiteral("CVClientAddress"), b.ClientAddress);
    rpt.setText(QStringLiteral("CVClientPhone"), b.ClientPhone);
    rpt.setText(QStringLiteral("CVClientEmail"), b.ClientEmail);
    rpt.setText(QStringLiteral("CVClientSaleTaxNo"), b.ClientSaleTaxNo);
    rpt.setText(QStringLiteral("CVClientNameUrdu"), b.ClientNameUrdu);
    rpt.setText(QStringLiteral("CVClientAddressUrdu"), b.ClientAddressUrdu);
    // The maker's two lines go into CVCompanyName and CVContact.
    rpt.setText(QStringLiteral("CVCompanyName"), header.companyLine);
    rpt.setText(QStringLiteral("CVContact"), header.contactLine);

    // The business name and the maker's lines are printed in kHeaderColour. The bxTitle box is
    // filled with the same colour, and Title is set to white so it shows against that fill.
    rpt.setTextColour(QStringLiteral("CVClientName"), kHeaderColour);
    rpt.setFillColour(QStringLiteral("bxTitle"), kHeaderColour);
    rpt.setTextColour(QStringLiteral("Title"), Qt::white);
    rpt.setTextColour(QStringLiteral("CVCompanyName"), kHeaderColour);
    rpt.setTextColour(QStringLiteral("CVContact"), kHeaderColour);
}

}  // namespace corvans::reports
