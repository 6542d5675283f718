/*
 * Copies the settings' business details into the shared globals and hands out the shared
 * connection, refusing with db::DbError while DbConnection is still null.
 */
#include "shell/SharedState.h"

#include "shell/Settings.h"

namespace corvans {

void LoadBusinessDetails()
{
    const BusinessDetails details = Settings::businessDetails();
    ClientName = details.ClientName;
    ClientAddress = details.ClientAddress;
    ClientPhone = details.ClientPhone;
    ClientEmail = details.ClientEmail;
    ClientSaleTaxNo = details.ClientSaleTaxNo;
    ClientNameUrdu = details.ClientNameUrdu;
    ClientAddressUrdu = details.ClientAddressUrdu;
}

db::Database& connection()
{
    if (!DbConnection)
        throw db::DbError(QStringLiteral("No database is open."));
    return *DbConnection;
}

}  // namespace corvans
