/*
 * Sends to the server, through DbSession, the SQL that backup runs need: it reads and writes
 * backup_log, reads database defaults, table layouts, row counts and checksums, creates and drops
 * databases, and moves restored tables into a new database. A run claims its work database with a
 * user lock held by its session. This lets dropAbandonedWorkDatabases tell which work databases no
 * live run still owns.
 */
#include "backup/backupstore.h"

#include "db/sqltext.h"

namespace varnok::backup {

namespace {

// The same format is used for writing and parsing, so a time written by writeBackupLog reads back
// exactly, to the second.
const QString TimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

std::optional<BackupLogEntry> readLogRow(db::DbSession &session, const QString &where)
{
    // The where text is pasted in unquoted. Ordering by time and then Id picks the row with the
    // higher Id when two runs share a second.
    db::RecordSet rows = session.query(
        QStringLiteral("SELECT `时间`, `文件`, `大小`, `表数`, `行数`, `结果`, `原因` FROM backup_log %1 "
                       "ORDER BY `时间` DESC, Id DESC LIMIT 1")
            .arg(where));
    if (rows.rowCount() == 0)
        return std::nullopt;
    BackupLogEntry entry;
    entry.at = QDateTime::fromString(rows.value(0), TimeFormat);
    entry.file = rows.value(1);
    entry.size = rows.value(2).toLongLong();
    entry.tables = rows.value(3).toInt();
    entry.rows = rows.value(4).toLongLong();
    // A row counts as good only when its result holds exactly the text writeBackupLog writes for a
    // good run.
    entry.good = rows.value(5) == QStringLiteral("已验证");
    entry.reason = rows.value(6);
    return entry;
}

}  // namespace

QString quoteName(const QString &name)
{
    QString quoted = name;
    // Doubles each backtick inside the name, so a`b becomes `a``b`.
    quoted.replace(u'`', QStringLiteral("``"));
    return u'`' + quoted + u'`';
}

QString serverVersion(db::DbSession &session)
{
    return session.query(QStringLiteral("SELECT VERSION()")).value(0);
}

std::optional<DatabaseDefaults> databaseDefaults(db::DbSession &session, const QString &database)
{
    db::RecordSet rows = session.query(
        QStringLiteral("SELECT DEFAULT_CHARACTER_SET_NAME, DEFAULT_COLLATION_NAME FROM information_schema.SCHEMATA "
                       "WHERE SCHEMA_NAME = %1")
            .arg(db::quoteText(database)));
    // No row means the database does not exist; databaseExists depends on this.
    if (rows.rowCount() == 0)
        return std::nullopt;
    return DatabaseDefaults{rows.value(0), rows.value(1)};
}

bool databaseExists(db::DbSession &session, const QString &database)
{
    return databaseDefaults(session, database).has_value();
}

QList<TableFacts> tableLayout(db::DbSession &session, const QString &database)
{
    QList<TableFacts> tables;
    db::RecordSet rows = session.query(
        QStringLiteral("SELECT TABLE_NAME, TABLE_COLLATION FROM information_schema.TABLES "
                       "WHERE TABLE_SCHEMA = %1 AND TABLE_TYPE = 'BASE TABLE' ORDER BY TABLE_NAME")
            .arg(db::quoteText(database)));
    for (qint64 i = 0; i < rows.rowCount(); ++i, rows.nextRow())
        tables.append({rows.value(0), 0, QString(), rows.value(1), QString()});

    db::RecordSet columns = session.query(
        QStringLiteral("SELECT TABLE_NAME, COLUMN_NAME, COLLATION_NAME FROM information_schema.COLUMNS "
                       "WHERE TABLE_SCHEMA = %1 AND COLLATION_NAME IS NOT NULL "
                       "ORDER BY TABLE_NAME, ORDINAL_POSITION")
            .arg(db::quoteText(database)));
    // Each column row appends "column:collation;" to its table in ordinal order, so the string
    // changes whenever a text column or its collation changes. The query leaves out columns that
    // have no collation.
    for (qint64 i = 0; i < columns.rowCount(); ++i, columns.nextRow()) {
        for (TableFacts &t : tables) {
            if (t.name == columns.value(0))
                t.columns += columns.value(1) + u':' + columns.value(2) + u';';
        }
    }
    return tables;
}

bool measureTables(db::DbSession &session, const QString &database, QList<TableFacts> &tables)
{
    for (TableFacts &t : tables) {
        const QString name = quoteName(database) + u'.' + quoteName(t.name);
        db::RecordSet count = session.query(QStringLiteral("SELECT COUNT(*) FROM ") + name);
        // Stops at the first table whose count or checksum cannot be read. Tables before it are
        // already updated, and later tables keep their old values.
        if (count.rowCount() != 1)
            return false;
        db::RecordSet checksum = session.query(QStringLiteral("CHECKSUM TABLE ") + name);
        if (checksum.rowCount() != 1 || checksum.value(1).isEmpty())
            return false;
        // A table's values are stored only after both of its queries succeed, so no table is left
        // half-measured.
        t.rows = count.value(0).toLongLong();
        t.checksum = checksum.value(1);
    }
    return true;
}

bool createDatabase(db::DbSession &session, const QString &database, const DatabaseDefaults &defaults)
{
    QString sql = QStringLiteral("CREATE DATABASE ") + quoteName(database);
    // The character set and collation are quoted as identifiers. An empty one is left out, and the
    // server default applies.
    if (!defaults.characterSet.isEmpty())
        sql += QStringLiteral(" CHARACTER SET ") + quoteName(defaults.characterSet);
    if (!defaults.collation.isEmpty())
        sql += QStringLiteral(" COLLATE ") + quoteName(defaults.collation);
    return session.execute(sql);
}

bool dropDatabase(db::DbSession &session, const QString &database)
{
    return session.execute(QStringLiteral("DROP DATABASE IF EXISTS ") + quoteName(database));
}

bool claimWorkDatabase(db::DbSession &session, const QString &database)
{
    // A timeout of 0 makes GET_LOCK return at once. Only 1 means this session now holds the lock;
    // 0 (held elsewhere) and NULL (error) both give false.
    return session.query(QStringLiteral("SELECT GET_LOCK(%1, 0)").arg(db::quoteText(database))).value(0) ==
           QStringLiteral("1");
}

QStringList dropAbandonedWorkDatabases(db::DbSession &session)
{
    // The backslashes make the underscores literal in LIKE. IS_FREE_LOCK gives 1 only when no
    // session holds a lock of that name.
    db::RecordSet rows = session.query(QStringLiteral(
        "SELECT SCHEMA_NAME, IS_FREE_LOCK(SCHEMA_NAME) FROM information_schema.SCHEMATA "
        "WHERE SCHEMA_NAME LIKE 'varnok\\_verify\\_%' OR SCHEMA_NAME LIKE 'varnok\\_restoring\\_%'"));
    QStringList abandoned;
    for (qint64 i = 0; i < rows.rowCount(); ++i, rows.nextRow()) {
        // Not free, or not known (a server without user locks): it may be in use, so it stays.
        if (rows.value(1) == QStringLiteral("1"))
            abandoned << rows.value(0);
    }
    QStringList dropped;
    for (const QString &name : abandoned) {
        if (dropDatabase(session, name))
            dropped << name;
    }
    return dropped;
}

QString moveTables(db::DbSession &session, const QString &from, const QString &to, const DatabaseDefaults &defaults)
{
    const QString schema = db::quoteText(from);
    // Counts views, triggers, routines and events together. RENAME TABLE moves base tables only,
    // so any of these objects refuses the move before anything is created.
    const QString others =
        session
            .query(QStringLiteral(
                       "SELECT (SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = %1 AND TABLE_TYPE <> 'BASE TABLE')"
                       " + (SELECT COUNT(*) FROM information_schema.TRIGGERS WHERE TRIGGER_SCHEMA = %1)"
                       " + (SELECT COUNT(*) FROM information_schema.ROUTINES WHERE ROUTINE_SCHEMA = %1)"
                       " + (SELECT COUNT(*) FROM information_schema.EVENTS WHERE EVENT_SCHEMA = %1)")
                       .arg(schema))
            .value(0);
    // An empty value means the query itself failed, and this is reported apart from a nonzero
    // count.
    if (others.isEmpty())
        return QStringLiteral("无法读取数据库 %1 的结构: %2").arg(from, session.lastError());
    if (others != QStringLiteral("0"))
        return QStringLiteral("备份中含有视图、触发器、存储过程或事件，本程序不能恢复");
    QStringList pairs;
    for (const TableFacts &t : tableLayout(session, from))
        pairs << QStringLiteral("%1.%2 TO %3.%2").arg(quoteName(from), quoteName(t.name), quoteName(to));
    if (!createDatabase(session, to, defaults))
        return QStringLiteral("无法创建数据库 %1: %2").arg(to, session.lastError());
    // All tables move in one RENAME TABLE statement, and with no tables the new database stays
    // empty. If the rename fails, the new database is dropped and the work database is kept.
    if (!pairs.isEmpty() && !session.execute(QStringLiteral("RENAME TABLE ") + pairs.join(QStringLiteral(", ")))) {
        const QString why = session.lastError();
        dropDatabase(session, to);
        return QStringLiteral("无法把恢复的表移入数据库 %1: %2").arg(to, why);
    }
    // The work database is dropped only after the move succeeds; an empty return means success.
    dropDatabase(session, from);
    return {};
}

QStringList plantDatabases(db::DbSession &session)
{
    db::RecordSet rows = session.query(QStringLiteral(
        "SELECT TABLE_SCHEMA FROM information_schema.TABLES WHERE TABLE_NAME = 'po' AND TABLE_TYPE = 'BASE TABLE' "
        "AND TABLE_SCHEMA NOT LIKE 'varnok\\_verify\\_%' AND TABLE_SCHEMA NOT LIKE 'varnok\\_restoring\\_%' "
        "ORDER BY TABLE_SCHEMA"));
    QStringList names;
    for (qint64 i = 0; i < rows.rowCount(); ++i, rows.nextRow())
        names << rows.value(0);
    return names;
}

int otherConnectionsUsing(db::DbSession &session, const QString &database)
{
    const QString count =
        session
            .query(QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE DB = %1 AND ID <> CONNECTION_ID()")
                       .arg(db::quoteText(database)))
            .value(0);
    bool read = false;
    const int n = count.toInt(&read);
    // Returns -1 when the count could not be read, so a failed query is not taken for zero other
    // connections.
    return read ? n : -1;
}

bool writeBackupLog(db::DbSession &session, const BackupLogEntry &entry)
{
    db::FieldList fields;
    fields.add(QStringLiteral("`时间`"), entry.at.toString(TimeFormat));
    fields.add(QStringLiteral("`文件`"), entry.file);
    fields.addRaw(QStringLiteral("`大小`"), QString::number(entry.size));
    fields.addRaw(QStringLiteral("`表数`"), QString::number(entry.tables));
    fields.addRaw(QStringLiteral("`行数`"), QString::number(entry.rows));
    fields.add(QStringLiteral("`结果`"), entry.good ? QStringLiteral("已验证") : QStringLiteral("失败"));
    // The reason is cut to its first 1000 characters, while numbers go in unquoted through addRaw.
    fields.add(QStringLiteral("`原因`"), entry.reason.left(1000));
    return session.execute(db::buildInsert(QStringLiteral("backup_log"), fields));
}

QString grantProgramAccount(const db::ConnectionProfile &owner, const db::ConnectionProfile &program,
                            const QString &database)
{
    if (owner.user == program.user)
        return {};
    db::DbSession programSession(program);
    const QString account = programSession.query(QStringLiteral("SELECT CURRENT_USER()")).value(0);
    // The last @ splits user from host, so "u@%" gives user u and host %. At 0 or -1 (an empty
    // user, no @, or a failed query) the account cannot be read.
    const qsizetype at = account.lastIndexOf(u'@');
    if (at <= 0)
        return QStringLiteral("无法读取程序账号: %1").arg(programSession.lastError());
    db::DbSession session(owner);
    if (!session.execute(QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON %1.* TO %2@%3")
                             .arg(quoteName(database), db::quoteText(account.left(at)),
                                  db::quoteText(account.mid(at + 1)))))
        return QStringLiteral("无法让程序账号使用数据库 %1: %2").arg(database, session.lastError());
    return {};
}

BackupHistory readBackupHistory(db::DbSession &session)
{
    // Makes two queries: the newest run of any result and the newest good run. Each is nullopt
    // when no such run exists.
    return {readLogRow(session, QString()), readLogRow(session, QStringLiteral("WHERE `结果` = '已验证'"))};
}

}  // namespace varnok::backup
