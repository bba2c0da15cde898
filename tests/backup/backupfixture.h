/*
 * Shared fixture for the backup tests, built on DatabaseTest. SetUp loads the demo data and points
 * the backup folder into a temporary directory. TearDown drops every database named in
 * madeDatabases. The helpers bulk-add moulding reports, read every table of a database row for row
 * for comparison, read a single value, and list databases matching a LIKE pattern. Tests add each
 * database they create to madeDatabases straight after making it, so TearDown drops it even if a
 * later assertion ends the test.
 */
#pragma once

#include "backup/backupsettings.h"
#include "backup/backupstore.h"
#include "tests/support/databasetest.h"

#include <QTemporaryDir>

namespace varnok::test {

// A plant database with the demo data, a backup folder of its own, and ways to read any database of
// the server row for row.
class BackupTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // The demo script must load before any test runs, and its error is printed on failure.
        ASSERT_TRUE(database.runScript(sourcePath(QStringLiteral("db/demo.sql")))) << database.error().toStdString();
        ASSERT_TRUE(folder.isValid());
        // The backups subfolder does not exist yet. The other BackupSettings fields keep their
        // defaults.
        settings.folder = folder.filePath(QStringLiteral("backups"));
    }

    void TearDown() override
    {
        db::DbSession session = database.connect();
        for (const QString &name : madeDatabases)
            backup::dropDatabase(session, name);
    }

    // Moulding reports, with texts that test the dump's quoting: quotes, backslashes, line ends, Chinese.
    void addReports(int count)
    {
        // seq_1_to_N is MariaDB's sequence table and yields rows 1..N. Dates cycle over 28 days,
        // so seq 1 gives 2026-01-02, with 40 machines and 300 products. The reason text holds a
        // quote, a backslash, "(", ")," and a line feed. Each of these a dump must escape for the
        // rows to reload unchanged.
        execute(QStringLiteral(
                    "INSERT INTO cxrb (`生产日期`, `机台号`, `产品型号`, `订单号`, `作业数`, `作业员`, `除外原因`) "
                    "SELECT CONCAT('2026-01-', LPAD(seq MOD 28 + 1, 2, '0')), CONCAT('M', seq MOD 40), "
                    "CONCAT('P-', seq MOD 300), CONCAT('PO', seq MOD 500), seq MOD 1000, '张三', "
                    "CONCAT('换模 it''s \\\\ (', seq, '),(', CHAR(10 USING gbk), '停机') FROM seq_1_to_%1")
                    .arg(count));
    }

    // Every row of every table of a database, each table's rows sorted.
    QMap<QString, QStringList> contents(const QString &name)
    {
        QMap<QString, QStringList> tables;
        db::DbSession session = database.connect();
        // Every table the layout reports is read. Each row's fields are joined with the 0x1f
        // control character, so commas or slashes in the data cannot run fields together.
        for (const backup::TableFacts &t : backup::tableLayout(session, name)) {
            QStringList rows;
            session.forEachRow(QStringLiteral("SELECT * FROM %1.%2").arg(backup::quoteName(name), backup::quoteName(t.name)),
                               [&](const db::RowView &row) {
                                   QStringList fields;
                                   for (int i = 0; i < row.columnNames().size(); ++i)
                                       fields << row.value(i);
                                   rows << fields.join(QChar(0x1f));
                                   return true;
                               });
            // Sorting makes the comparison independent of the order in which the server returns
            // rows.
            rows.sort();
            tables.insert(t.name, rows);
        }
        return tables;
    }

    QString scalar(const QString &sql)
    {
        db::DbSession session = database.connect();
        // The first column of the first row, read on a fresh session.
        return session.query(sql).value(0);
    }

    QStringList databasesLike(const QString &pattern)
    {
        db::DbSession session = database.connect();
        // The pattern is a LIKE pattern quoted as one literal. Callers escape '_' as '\_' to match
        // it literally.
        db::RecordSet rows = session.query(
            QStringLiteral("SELECT SCHEMA_NAME FROM information_schema.SCHEMATA WHERE SCHEMA_NAME LIKE %1")
                .arg(db::quoteText(pattern)));
        QStringList names;
        for (qint64 i = 0; i < rows.rowCount(); ++i, rows.nextRow())
            names << rows.value(0);
        return names;
    }

    // Removed with the fixture, together with every backup file written into it.
    QTemporaryDir folder;
    backup::BackupSettings settings;
    // Names of databases made by a test, dropped in TearDown.
    QStringList madeDatabases;
};

}  // namespace varnok::test
