#pragma once
// An account as stored in tblPartyInfo, and its opening-balance row: plain
// values that the account records and the accounts directory
// (ledger/Accounts.h) share. No SQL.

#include "platform/core/Decimal.h"

#include <QDate>
#include <QString>

namespace corvans::ledger {

// An account's stored details (the columns the account forms show).
struct AccountDetails {
    QString code;
    QString name;
    QString nameUrdu;
    QString address;
    QString addressUrdu;
    QString city;
    QString phone;
    QString fax;
    QString email;
    QString careOf;
    QString saleTaxNo;
};

// An opening-balance row as stored.
struct OpeningRow {
    QDate date;
    Decimal debit;
    Decimal credit;
};

}  // namespace corvans::ledger
