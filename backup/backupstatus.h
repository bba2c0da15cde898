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

}  // namespace varnok::backup
