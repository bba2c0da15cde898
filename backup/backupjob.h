#pragma once

#include "backup/backupsettings.h"
#include "backup/manifest.h"
#include "db/connectionprofile.h"

#include <QDateTime>
#include <QString>
#include <functional>

namespace varnok::backup {

// Where a long run is: its step, the table being dumped or checked, and how many of how many.
struct Progress {
    QString step;
    QString table;
    int done = 0;
    int total = 0;
};
using ProgressReport = std::function<void(const Progress &)>;

struct BackupOutcome {
    bool good = false;
    QString path;         // the backup file; empty when none was kept
    Manifest manifest;
    QString reason;       // why the backup is not good
    QString copyProblem;  // a good backup that did not reach the second folder

    // The one line the scheduler's log gets.
    QString summary() const;
    // 0 good (and copied when asked), 1 no good backup, 2 good but the copy failed.
    int exitCode() const;
};

// Dumps the profile's database in one consistent snapshot, verifies the file by a restore into a
// scratch database, logs the run in backup_log, copies a good backup to the second folder and lets
// retention go over the folder.
BackupOutcome makeBackup(const db::ConnectionProfile &profile, const BackupSettings &settings, const QDateTime &now,
                         const ProgressReport &progress = {});

// Checks a backup made earlier again: its file against the manifest's size and hash, then a restore
// into a scratch database. One that fails is marked bad in its manifest, with why.
BackupOutcome verifyBackup(const db::ConnectionProfile &profile, const BackupSettings &settings,
                           const QString &backupPath, const QDateTime &now, const ProgressReport &progress = {});

struct RestoreOutcome {
    bool ok = false;
    QString database;  // the new database holding the restored data
    QString reason;
};

// Loads a good backup into a work database, checks it against its manifest and only then moves its
// tables into a new database named by restoredDatabaseName; a refused or failed restore leaves no new
// database behind and touches nothing else. Each run first drops the work databases of runs that
// were cut short.
RestoreOutcome restoreBackup(const db::ConnectionProfile &profile, const BackupSettings &settings,
                             const QString &backupPath, const QDateTime &now, const ProgressReport &progress = {});

}  // namespace varnok::backup
