#pragma once

#include "backup/manifest.h"
#include "backup/retention.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace varnok::backup {

// "<database>_<yyyyMMdd_HHmmss>.sql.gz"
QString backupFileName(const QString &database, const QDateTime &at);
// "<database>_restored_<yyyyMMdd_HHmmss>", the database a restore loads into.
QString restoredDatabaseName(const QString &database, const QDateTime &at);

// One backup file of a folder, with its manifest when that could be read.
struct BackupListing {
    QString path;
    Manifest manifest;
    bool manifestRead = false;

    bool good() const { return manifestRead && manifest.state == Manifest::State::Good; }
};
// The backups of a folder, newest first: every "*.sql.gz" that has a manifest beside it.
QList<BackupListing> listBackups(const QString &folder);

// Deletes what the rule lets go (the file and its manifest); the names deleted.
QStringList applyRetention(const QString &folder, const RetentionRule &rule);

// Copies a backup and its manifest into another folder and checks the copy by size and SHA-256;
// "" when the copy is whole, else why not.
QString copyBackup(const QString &backupPath, const Manifest &manifest, const QString &folder);

}  // namespace varnok::backup
