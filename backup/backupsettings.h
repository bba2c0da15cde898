#pragma once

#include "backup/retention.h"
#include "db/connectionprofile.h"

#include <QString>

namespace varnok::backup {

// The [backup] group of the settings file; what it lacks keeps its default.
struct BackupSettings {
    QString folder;       // default: varnok/backups in the user's data folder, beside the private server's data
    QString copyFolder;   // a second place each good backup is copied to (a USB stick, a share); empty: none
    RetentionRule retention;
    int warnAfterDays = 2;  // the main window warns when the newest good backup is older
    // A database tool that makes no progress this long is stopped and the run fails: a paused
    // server never holds a nightly run.
    int toolIdleSeconds = 300;
    // This PC's record of its runs the server's log could not take (the server was away), read by
    // the main window beside that log.
    QString stateFile;
    QString dumpTool = QStringLiteral("mariadb-dump");
    QString clientTool = QStringLiteral("mariadb");
    // The account backups use when the program's own may only read and write rows (dumping and
    // restoring need more); empty: the program's account.
    QString user;
    QString password;

    // The program's profile with the backup account, when one is set.
    db::ConnectionProfile accountFor(const db::ConnectionProfile &program) const;

    static BackupSettings load(const QString &iniPath);
    static QString defaultFolder();
    static QString defaultStateFile();
};

}  // namespace varnok::backup
