/*
 * Reads the [backup] group of an INI file into BackupSettings, keeping each field's default for
 * any missing key, and derives the connection profile that backups run under.
 */
#include "backup/backupsettings.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace varnok::backup {

// Built on the platform's writable generic data location, so the folder differs per user and per
// system.
QString BackupSettings::defaultFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("varnok/backups"));
}

QString BackupSettings::defaultStateFile()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("varnok/backup-state.ini"));
}

BackupSettings BackupSettings::load(const QString &iniPath)
{
    BackupSettings settings;
    QSettings ini(iniPath, QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("backup"));
    settings.folder = ini.value(QStringLiteral("folder"), defaultFolder()).toString();
    // No default is passed, so a missing key gives an empty string, which means no copy folder.
    settings.copyFolder = ini.value(QStringLiteral("copyFolder")).toString();
    settings.retention.keepDaily = ini.value(QStringLiteral("keepDaily"), settings.retention.keepDaily).toInt();
    settings.retention.keepWeekly = ini.value(QStringLiteral("keepWeekly"), settings.retention.keepWeekly).toInt();
    settings.retention.keepMonthly = ini.value(QStringLiteral("keepMonthly"), settings.retention.keepMonthly).toInt();
    settings.warnAfterDays = ini.value(QStringLiteral("warnAfterDays"), settings.warnAfterDays).toInt();
    // Clamped to 1..86400 seconds: a 0 or negative value becomes 1 and 100000 becomes 86400, so a
    // bad setting still gives a usable limit.
    settings.toolIdleSeconds =
        qBound(1, ini.value(QStringLiteral("toolIdleSeconds"), settings.toolIdleSeconds).toInt(), 24 * 3600);
    settings.stateFile = ini.value(QStringLiteral("stateFile"), defaultStateFile()).toString();
    settings.dumpTool = ini.value(QStringLiteral("dumpTool"), settings.dumpTool).toString();
    settings.clientTool = ini.value(QStringLiteral("clientTool"), settings.clientTool).toString();
    settings.user = ini.value(QStringLiteral("user")).toString();
    settings.password = ini.value(QStringLiteral("password")).toString();
    ini.endGroup();
    return settings;
}

}  // namespace varnok::backup

namespace varnok::backup {

db::ConnectionProfile BackupSettings::accountFor(const db::ConnectionProfile &program) const
{
    db::ConnectionProfile profile = program;
    // The password is taken only together with the user. An empty backup user keeps both the
    // program's user and its password, even if a backup password is set.
    if (!user.isEmpty()) {
        profile.user = user;
        profile.password = password;
    }
    return profile;
}

}  // namespace varnok::backup
