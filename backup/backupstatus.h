#pragma once

#include "backup/backupstore.h"

#include <QDateTime>
#include <QString>

namespace varnok::backup {

// The line the main window shows about backups, and whether it is a warning: no backup yet, the last
// run failed, or the newest good backup is older than warnAfterDays.
struct BackupStatus {
    QString text;
    bool warning = false;
    QString detail;  // for the tool tip: why the last run failed, the newest good backup
};
BackupStatus describeBackupStatus(const BackupHistory &history, const QDateTime &now, int warnAfterDays);

// Keeps a run the server's log could not take (the server was away) in this PC's state file;
// false when the file could not be written.
bool recordUnloggedRun(const QString &stateFile, const BackupLogEntry &entry);
// The server's history joined with the run kept in the state file: a newer one is the newest run.
BackupHistory withUnloggedRun(BackupHistory history, const QString &stateFile);

}  // namespace varnok::backup
