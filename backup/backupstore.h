#pragma once

#include "backup/manifest.h"
#include "db/dbsession.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace varnok::backup {

// What the server says about the databases a backup reads and the ones it restores into.
QString serverVersion(db::DbSession &session);

struct DatabaseDefaults {
    QString characterSet;
    QString collation;
};
std::optional<DatabaseDefaults> databaseDefaults(db::DbSession &session, const QString &database);
bool databaseExists(db::DbSession &session, const QString &database);

// The base tables of a database with their collations; rows and checksums are left empty.
QList<TableFacts> tableLayout(db::DbSession &session, const QString &database);
// Fills each table's row count and CHECKSUM TABLE value; false when a table could not be read.
bool measureTables(db::DbSession &session, const QString &database, QList<TableFacts> &tables);

bool createDatabase(db::DbSession &session, const QString &database, const DatabaseDefaults &defaults);
bool dropDatabase(db::DbSession &session, const QString &database);

// A work database (see workDatabaseName) is claimed by a server lock of its name for as long as the
// session that claimed it lives; a run that dies, or a server that restarts, lets it go.
bool claimWorkDatabase(db::DbSession &session, const QString &database);
// Drops the work databases no running verification or restore claims: what runs cut short left
// behind. The names dropped.
QStringList dropAbandonedWorkDatabases(db::DbSession &session);
// Moves every table of from into a new database to, in one statement, and drops from. A database
// with views, triggers, routines or events is refused ("" when done, else why not).
QString moveTables(db::DbSession &session, const QString &from, const QString &to, const DatabaseDefaults &defaults);

// The plant databases of the server (those with the orders table), work databases left out.
QStringList plantDatabases(db::DbSession &session);
// How many connections other than the session's own use database now (other PCs, other programs);
// -1 when the server does not say.
int otherConnectionsUsing(db::DbSession &session, const QString &database);

// One run of a backup in backup_log.
struct BackupLogEntry {
    QDateTime at;
    QString file;
    qint64 size = 0;
    int tables = 0;
    qint64 rows = 0;
    bool good = false;
    QString reason;
};
bool writeBackupLog(db::DbSession &session, const BackupLogEntry &entry);

// The newest run, and the newest run that made a good backup.
struct BackupHistory {
    std::optional<BackupLogEntry> newest;
    std::optional<BackupLogEntry> newestGood;
};
BackupHistory readBackupHistory(db::DbSession &session);

// Lets the program's account read and write the rows of a restored database, as it may its current
// one; the owner's session grants it. "" when done (or when both are the same account), else why not.
QString grantProgramAccount(const db::ConnectionProfile &owner, const db::ConnectionProfile &program,
                            const QString &database);

// A database or table name as one quoted identifier.
QString quoteName(const QString &name);

}  // namespace varnok::backup
