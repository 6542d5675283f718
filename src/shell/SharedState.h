#pragma once
// The run-time state every form shares: the connection, the logged-on user,
// the voucher and report values the forms hand to each other, the business
// details printed on report headers, and the result flags that the check
// procedures set and their callers read right after the call.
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

// The voucher form's mode, "NEW" or "MODIFY".
inline QString VoucherMode;
// The date of the document being saved or searched; null when its box held
// no date.
inline QDate VoucherDate;
// The date under which the voucher being modified is posted.
inline QDate OldVoucherDate;
// Cash-in-hand balance: the magnitude and its side, "DR" or "CR".
inline Decimal CashBalance;
inline QString CashBalanceSide;
inline QDate ChequeDateValue;
inline QDate ReportStartDate;
inline QDate ReportEndDate;
inline int ReportZoom = 0;

// The item last looked up by an invoice form, on any form; kept as it was
// when a look-up finds no item.
inline int ItemWeightFormula = 0;
inline QString ItemAccountCode;

// The business's own details for report headers (LoadBusinessDetails).
inline QString ClientName;
inline QString ClientAddress;
inline QString ClientPhone;
inline QString ClientEmail;
inline QString ClientSaleTaxNo;
inline QString ClientNameUrdu;
inline QString ClientAddressUrdu;

// Result flags: each check clears its flag first and sets it only when the
// value passes.
inline bool DateIsValid = false;     // ValidateDate, ValidateYear
inline bool DateIsOpen = false;      // CheckClosingDate
inline bool PartyFound = false;      // CheckPartyCode
inline bool PartyNameFound = false;  // CheckPartyName

// Fills ClientName ... ClientAddressUrdu from the settings.
void LoadBusinessDetails();

// The open connection; throws db::DbError when none is open, so that a
// procedure called too early reports it like any other database failure.
db::Database& connection();

}  // namespace corvans
