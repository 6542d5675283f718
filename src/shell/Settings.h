#pragma once
// The program's settings: one INI file (QSettings). Its path is
// $CORVANS_SETTINGS when set (tests), else corvans.ini in the user's
// configuration folder. Logins and passwords live here, never in the code;
// the values the program has always used are the defaults. Nothing here is
// ever logged or shown.

#include "platform/db/Database.h"

#include <QString>

namespace corvans {

struct BusinessDetails {
    QString ClientName;
    QString ClientAddress;
    QString ClientPhone;
    QString ClientEmail;
    QString ClientSaleTaxNo;
    QString ClientNameUrdu;
    QString ClientAddressUrdu;
};

// A setting the program cannot use; the message names the key and the file.
// A db::DbError, so that a failed connection or listing reports it.
class SettingsError : public db::DbError {
public:
    using db::DbError::DbError;
};

class Settings {
public:
    static QString filePath();

    // The folder under which "OFFLINE" data folders (one per server name)
    // hold the SQLite year databases. Throws SettingsError when the settings
    // file names something that is not an absolute folder path.
    static QString dataRoot();
    // The data folder of an "OFFLINE" server name: a bare name is a folder
    // under the data root, a path is taken as it is (SettingsError as above).
    static QString offlineFolder(const QString& serverText);

    // "LOCAL": the PostgreSQL server named in the server box ("host" or
    // "host:port"), with the login from the settings. Throws SettingsError
    // when the settings file's port (Local/Port) is not a port from 1 to 65535.
    static db::PgServer localServer(const QString& serverText);
    // "ONLINE": the hosted server of the settings (SettingsError for its
    // Online/Port as above).
    static db::PgServer onlineServer();
    // The hosted server as the program names it: "tcp:" address ",port".
    static QString onlineServerName();

    static BusinessDetails businessDetails();
    // The maker's two lines printed under report headers (empty by default).
    static QString makerLine(int line);
};

}  // namespace corvans
