#pragma once

#include "backup/manifest.h"
#include "backup/retention.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace varnok::backup {

// "<database>_<yyyyMMdd_HHmmss>.sql.gz"
QString backupFileName(const QString &database, const QDateTime &at);
// The server's limit for a database name, in characters.
inline constexpr int MaxDatabaseNameLength = 64;

// "<database>_restored_<yyyyMMdd_HHmmss>", the name a finished restore gets: an earlier "_restored_…"
// of the database is replaced, and a name too long for the server is cut and completed by a hash.
QString restoredDatabaseName(const QString &database, const QDateTime &at);
// "varnok_<kind>_<yyyyMMddHHmmss>_<random>", a database a run works in and drops or renames away
// (kind "verify" or "restoring"); never a name a plant database has.
QString workDatabaseName(const QString &kind, const QDateTime &at);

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
