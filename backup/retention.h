#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

namespace varnok::backup {

// How many good backups are kept: the newest of each of the last keepDaily days that have one, of
// the last keepWeekly weeks and of the last keepMonthly months.
struct RetentionRule {
    int keepDaily = 7;
    int keepWeekly = 4;
    int keepMonthly = 12;
};

struct BackupEntry {
    QString file;
    QDateTime createdAt;
    bool good = false;
};

// The backups to delete. The newest good backup is always kept; a backup that is not good never
// fills a place, and goes once a newer good backup exists (until then it explains the last failure).
QStringList backupsToDelete(const QList<BackupEntry> &backups, const RetentionRule &rule);

}  // namespace varnok::backup
