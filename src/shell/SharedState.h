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
#include "users/LogOnSession.h"

#include <QDate>
#include <QString>
#include <memory>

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
// The log-on's session (users/LogOnSession.h): what the log-on keeps in the
// year database between steps, its voucher lines above all, is kept under
// it beside the user name. CurrentLogOn holds the session's marker for as
// long as the log-on runs; it ends before the connection closes.
inline long long CurrentSessionId = 0;
inline std::unique_ptr<admin::LogOnSession> CurrentLogOn;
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
