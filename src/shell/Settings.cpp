#include "shell/Settings.h"

#include "platform/core/MessageTexts.h"

#include <QDir>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>

namespace corvans {

namespace {

QSettings open()
{
    return QSettings(Settings::filePath(), QSettings::IniFormat);
}

QString value(const QString& key, const QString& fallback = {})
{
    return open().value(key, fallback).toString();
}

// The logins the program has always used; a site changes them in the file.
const QString kLocalUser = QStringLiteral("corvans");
const QString kLocalPassword = QStringLiteral("Kt482Harbor519");
const QString kOnlineAddress = QStringLiteral("localhost");
const int kOnlinePort = 1433;
const QString kOnlineUser = QStringLiteral("corvans");
const QString kOnlinePassword = QStringLiteral("!CloudLantern719Kt&");

// A port of the settings file: `fallback` when the key is absent, else the
// digits of a port from 1 to 65535. Anything else (a word, a sign, a number
// beyond the range, a list) is reported with the key and the file rather
// than handed to the connection as some other port.
int portSetting(const QString& key, int fallback)
{
    const QSettings settings = open();
    if (!settings.contains(key))
        return fallback;
    const QVariant stored = settings.value(key);
    const QString text = stored.typeId() == QMetaType::QString ? stored.toString().trimmed() : QString();
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,5}$"));
    const int port = digits.match(text).hasMatch() ? text.toInt() : 0;
    if (port < 1 || port > 65535)
        throw SettingsError(texts::settings::kPortWrong.arg(key, Settings::filePath()));
    return port;
}

}  // namespace

QString Settings::filePath()
{
    const QString fromEnv = qEnvironmentVariable("CORVANS_SETTINGS");
    if (!fromEnv.isEmpty())
        return fromEnv;
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("corvans/corvans.ini"));
}

QString Settings::dataRoot()
{
    const QSettings settings = open();
    const QString key = QStringLiteral("Offline/DataRoot");
    if (!settings.contains(key))
        return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
            .filePath(QStringLiteral("corvans"));
    // Only a folder path is taken; anything else (a list, a number, a
    // relative name) is reported rather than read as some folder under the
    // current directory.
    const QVariant stored = settings.value(key);
    const QString path = stored.typeId() == QMetaType::QString ? stored.toString().trimmed() : QString();
    if (!QDir::isAbsolutePath(path))
        throw SettingsError(
            QStringLiteral("The data folder (%1) in the settings file %2 is not a folder path.")
                .arg(key, filePath()));
    return QDir::cleanPath(path);
}

QString Settings::offlineFolder(const QString& serverText)
{
    const QString name = serverText.trimmed();
    if (QDir::isAbsolutePath(name))
        return QDir::cleanPath(name);
    return QDir(dataRoot()).filePath(name);
}

db::PgServer Settings::localServer(const QString& serverText)
{
    db::PgServer server;
    const QString text = serverText.trimmed();
    const qsizetype colon = text.lastIndexOf(u':');
    bool ok = false;
    const int port = colon > 0 ? text.mid(colon + 1).toInt(&ok) : 0;
    if (ok && port > 0) {
        server.host = text.left(colon);
        server.port = port;
    } else {
        server.host = text;
        server.port = portSetting(QStringLiteral("Local/Port"), 5432);
    }
    server.user = value(QStringLiteral("Local/User"), kLocalUser);
    server.password = value(QStringLiteral("Local/Password"), kLocalPassword);
    return server;
}

db::PgServer Settings::onlineServer()
{
    db::PgServer server;
    server.host = value(QStringLiteral("Online/Address"), kOnlineAddress);
    server.port = portSetting(QStringLiteral("Online/Port"), kOnlinePort);
    server.user = value(QStringLiteral("Online/User"), kOnlineUser);
    server.password = value(QStringLiteral("Online/Password"), kOnlinePassword);
    return server;
}

QString Settings::onlineServerName()
{
    const db::PgServer server = onlineServer();
    return QStringLiteral("tcp:%1,%2").arg(server.host).arg(server.port);
}

BusinessDetails Settings::businessDetails()
{
    BusinessDetails d;
    d.ClientName = value(QStringLiteral("Business/ClientName"));
    d.ClientAddress = value(QStringLiteral("Business/ClientAddress"));
    d.ClientPhone = value(QStringLiteral("Business/ClientPhone"));
    d.ClientEmail = value(QStringLiteral("Business/ClientEmail"));
    d.ClientSaleTaxNo = value(QStringLiteral("Business/ClientSaleTaxNo"));
    d.ClientNameUrdu = value(QStringLiteral("Business/ClientNameUrdu"));
    d.ClientAddressUrdu = value(QStringLiteral("Business/ClientAddressUrdu"));
    return d;
}

QString Settings::makerLine(int line)
{
    return value(QStringLiteral("Report/MakerLine%1").arg(line));
}

}  // namespace corvans
