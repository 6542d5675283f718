#pragma once
// The run-time state every form shares: the connection, the logged-on user,
// today's date, the report values the forms hand to each other and the
// business details printed on report headers. What one form works on (its
// mode, its document's date, a cash balance) is that form's own.
//
// One definition for the whole program. Forms read and write these directly;
// tests set them before exercising a form or a procedure.

#include "platform/core/Decimal.h"
#include "platform/db/Database.h"

#include <QDate>
#include <QString>

namespace corvans {

// The connection to the chosen year database, owned by the start-up form;
// null until it opens one.
inline db::Database* DbConnection = nullptr;
inline bool Connected = false;
inline QString ServerName;
inline QString DatabaseName;
inline QString MainTitle;

inline QString CurrentUserName;
inline QString CurrentUserType;
// The user whose rights the rights editor is working on.
inline QString RightsUserName;
// The computer's date when the main window loaded: the EntryDate stamp.
inline QDate TodayDate;

inline QDate ReportStartDate;
inline QDate ReportEndDate;
inline int ReportZoom = 0;

// The business's own details for report headers (LoadBusinessDetails).
inline QString ClientName;
inline QString ClientAddress;
inline QString ClientPhone;
inline QString ClientEmail;
inline QString ClientSaleTaxNo;
inline QString ClientNameUrdu;
inline QString ClientAddressUrdu;

// Fills ClientName ... ClientAddressUrdu from the settings.
void LoadBusinessDetails();

// The open connection; throws db::DbError when none is open, so that a
// procedure called too early reports it like any other database failure.
db::Database& connection();

}  // namespace corvans
