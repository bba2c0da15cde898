/*
 * Checks the database layout against a live test server reached through the DatabaseTest fixture's
 * `database`. It covers table names, column counts, a second run of schema.sql followed by the
 * demo data, and the collation of every text column. It also covers upgrade.sql, which must
 * convert tables of older layouts, recreate missing newer tables exactly as the schema makes them,
 * and fill unique_values from existing rows. Two helpers serve the upgrade tests. columnsNotNoPad
 * lists the columns still off utf8mb4_nopad_bin, and upgradeStatement loads upgrade.sql as one
 * statement; every upgrade test runs it at least once, and some run it twice to prove a second run
 * changes nothing.
 */
#include "db/dbsession.h"
#include "tests/support/databasetest.h"

#include <QFile>
#include <QRegularExpression>

using namespace varnok::db;
using varnok::test::DatabaseTest;
using varnok::test::sourcePath;

using SchemaTest = DatabaseTest;

// Each table is read with LIMIT 0, so only its existence under that exact spelling is tested and
// no rows are fetched.
TEST_F(SchemaTest, EveryTableExistsUnderItsExactName)
{
    DbSession session = database.connect();
    const QStringList tables = {"user",
                                "company",
                                "data_base",
                                "inventory",
                                "cpyj",
                                "po",
                                "cxpd",
                                "cbpd",
                                "jcpd",
                                "cxrb",
                                "cbrb",
                                "jcrb",
                                "rkrb",
                                "ckrb",
                                "personnel",
                                "ptransfer",
                                "equipment",
                                "equipmentchange",
                                "Material_change",
                                "mould",
                                "5S",
                                "BUG"};
    for (const QString &table : tables) {
        // Names the table in any failure message, since one loop covers all of them.
        SCOPED_TRACE(table.toStdString());
        EXPECT_TRUE(session.execute(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" LIMIT 0")));
        // Takes the empty result of the SELECT so the session holds no pending result when the
        // next statement is sent on it.
        session.storeResult();
    }
    // Names are case-sensitive on this server: another spelling is another (missing) table.
    EXPECT_FALSE(session.execute(QStringLiteral("SELECT * FROM material_change")));
}

// Each expected count includes the Id column, and column 0 of every one of these tables must be
// named Id.
TEST_F(SchemaTest, ColumnCountsOfTheWideTables)
{
    DbSession session = database.connect();
    struct Case {
        const char *table;
        int columns;  // Id included
    } cases[] = {{"data_base", 36}, {"po", 23},    {"cxpd", 24},      {"jcpd", 24},           {"cxrb", 37},
                 {"cbrb", 37},      {"mould", 20}, {"inventory", 14}, {"Material_change", 30}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.table);
        // LIMIT 0 still returns the column names, which is all the count needs.
        RecordSet rows = session.query(QStringLiteral("SELECT * FROM %1 LIMIT 0").arg(QString::fromLatin1(c.table)));
        EXPECT_EQ(rows.columnNames().size(), c.columns);
        EXPECT_EQ(rows.columnNames().value(0), QStringLiteral("Id"));
    }
}

TEST_F(SchemaTest, SchemaRunsAgainHarmlesslyAndDemoDataLoads)
{
    // The schema has already been applied by the fixture, so this second run must succeed on
    // existing tables before demo.sql loads.
    ASSERT_TRUE(database.runScript(sourcePath(QStringLiteral("db/schema.sql")))) << database.error().toStdString();
    ASSERT_TRUE(database.runScript(sourcePath(QStringLiteral("db/demo.sql")))) << database.error().toStdString();
    DbSession session = database.connect();

    RecordSet company = session.query(QStringLiteral("SELECT * FROM company"));
    // The demo data holds exactly one company, with Id 1 and a non-empty 公司名称.
    ASSERT_EQ(company.rowCount(), 1);
    EXPECT_EQ(company.value(QStringLiteral("Id")), QStringLiteral("1"));
    EXPECT_FALSE(company.value(QStringLiteral("公司名称")).isEmpty());

    RecordSet products = session.query(QStringLiteral("SELECT * FROM data_base"));
    EXPECT_GE(products.rowCount(), 8);
    // KX, four digits or capitals, then three digits: KX1234013 matches as KX + 1234 + 013.
    const QRegularExpression model(QStringLiteral("^KX[0-9A-Z]{4}[0-9]{3}$"));
    // i only counts rows, while nextRow moves the RecordSet on to the row that value() reads.
    for (qint64 i = 0; i < products.rowCount(); ++i, products.nextRow())
        EXPECT_TRUE(model.match(products.value(QStringLiteral("产品型号"))).hasMatch())
            << products.value(QStringLiteral("产品型号")).toStdString();

    // Three watched products lie outside their limits.
    RecordSet warnings = session.query(QStringLiteral(
        "SELECT * FROM data_base WHERE 是否预警 = '是' AND (CAST(成品库存 AS DECIMAL(20,4)) < CAST(预警低 AS "
        "DECIMAL(20,4)) OR CAST(成品库存 AS DECIMAL(20,4)) > CAST(预警高 AS DECIMAL(20,4)))"));
    // The casts compare stock and limits as numbers rather than as text, where '9' would sort
    // above '10'; exactly three watched rows fall outside their limits.
    EXPECT_EQ(warnings.rowCount(), 3);

    // Each machine number occurs exactly once in equipment.
    for (const char *machine : {"1号机", "6号机"})
        EXPECT_EQ(
            session
                .query(QStringLiteral("SELECT * FROM equipment WHERE 设备编号 = '%1'").arg(QString::fromUtf8(machine)))
                .rowCount(),
            1);
    // Each position, post and department filter must match at least one person; the trace names
    // the filter that found none.
    for (const char *filter : {"职位 = '文员'", "职位 = '班长'", "职位 = '生产部主管'", "岗位 = '成型员'",
                               "岗位 = '拆边员'", "岗位 = 'IPQC'", "部门 = '制造部'"}) {
        SCOPED_TRACE(filter);
        EXPECT_GE(
            session.query(QStringLiteral("SELECT * FROM personnel WHERE ") + QString::fromUtf8(filter)).rowCount(), 1);
    }

    RecordSet account = session.query(QStringLiteral("SELECT * FROM user WHERE 用户名 = 'admin'"));
    ASSERT_EQ(account.rowCount(), 1);
    // The admin password is stored as an argon2id hash string, never as the bare password.
    EXPECT_TRUE(account.value(QStringLiteral("密码")).startsWith(QStringLiteral("$argon2id$")));
}

namespace {

// Returns "table.column" for every column of the current database that has a collation other than
// utf8mb4_nopad_bin, sorted. Columns without a collation, such as INT Id, are skipped, so an empty
// list means every text column complies.
QStringList columnsNotNoPad(DbSession &session)
{
    RecordSet rows = session.query(QStringLiteral(
        "SELECT CONCAT(TABLE_NAME, '.', COLUMN_NAME) FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() "
        "AND COLLATION_NAME IS NOT NULL AND COLLATION_NAME <> 'utf8mb4_nopad_bin' ORDER BY 1"));
    QStringList columns;
    for (qint64 i = 0; i < rows.rowCount(); ++i, rows.nextRow())
        columns << rows.value(0);
    return columns;
}

// upgrade.sql is one compound statement, sent as a whole.
QString upgradeStatement()
{
    QFile file(sourcePath(QStringLiteral("db/upgrade.sql")));
    // A failed open is only recorded as a test failure; the function goes on and returns empty
    // text.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    // Drops only lines that start with "--" after trimming; a trailing comment after code on the
    // same line is kept.
    lines.removeIf([](const QString &line) { return line.trimmed().startsWith(QStringLiteral("--")); });
    // Joins the kept lines with newlines, so the statement keeps its line structure.
    return lines.join(u'\n');
}

}  // namespace

TEST_F(SchemaTest, EveryTextColumnComparesExactly)
{
    DbSession session = database.connect();
    // A schema freshly made by the fixture must leave no text column on another collation.
    EXPECT_EQ(columnsNotNoPad(session), QStringList());
}

TEST_F(SchemaTest, UpgradeConvertsTablesOfOlderVersionsAndKeepsTheirRows)
{
    DbSession session = database.connect();
    ASSERT_TRUE(session.execute(QStringLiteral("DROP TABLE data_base")));
    // Rebuilds data_base in an older layout, with a utf8mb4_bin table collation and only two text
    // columns, and gives it one row that must survive.
    ASSERT_TRUE(session.execute(QStringLiteral("CREATE TABLE data_base (Id INT AUTO_INCREMENT PRIMARY KEY, "
                                               "产品型号 VARCHAR(255), 客户名称 VARCHAR(255)) COLLATE utf8mb4_bin")));
    ASSERT_TRUE(
        session.execute(QStringLiteral("INSERT INTO data_base (产品型号, 客户名称) VALUES ('KX1234013', '甲')")));
    // Precondition: the two text columns are the only ones the upgrade has to convert.
    ASSERT_EQ(columnsNotNoPad(session), QStringList({"data_base.产品型号", "data_base.客户名称"}));

    // The second run meets an already converted table and must neither fail nor leave anything to
    // convert.
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        ASSERT_TRUE(session.execute(upgradeStatement())) << session.lastError().toStdString();
        EXPECT_EQ(columnsNotNoPad(session), QStringList());
    }
    EXPECT_EQ(session.query(QStringLiteral("SELECT 客户名称 FROM data_base WHERE 产品型号 = 'KX1234013'")).value(0),
              QStringLiteral("甲"));
    // Under a pad collation, trailing spaces are ignored in comparisons. After conversion to
    // nopad, 'KX1234013 ' no longer equals the stored value, so the count is 0.
    EXPECT_EQ(session.query(QStringLiteral("SELECT COUNT(*) FROM data_base WHERE 产品型号 = 'KX1234013 '")).value(0),
              QStringLiteral("0"));
}

TEST_F(SchemaTest, UpgradeAddsTheTablesOfNewerVersionsAsTheSchemaMakesThem)
{
    DbSession session = database.connect();
    for (const QString &table :
         {QStringLiteral("login_throttle"), QStringLiteral("backup_log"), QStringLiteral("mould_shots"),
          QStringLiteral("mould_service"), QStringLiteral("mould_service_interval"),
          QStringLiteral("stop_reasons"), QStringLiteral("report_stops"), QStringLiteral("pay_rate"),
          QStringLiteral("pay_adjustment"), QStringLiteral("pay_confirmation"),
          QStringLiteral("pay_confirmation_rate"), QStringLiteral("unique_values")}) {
        // Column 1 of SHOW CREATE TABLE holds the full CREATE statement, keys included.
        const auto definition = [&session, &table] {
            return session.query(QStringLiteral("SHOW CREATE TABLE ") + table).value(1);
        };
        const QString made = definition();
        // The definition must name a key, so the comparison covers indexes as well as columns.
        ASSERT_TRUE(made.contains(QStringLiteral("KEY"))) << made.toStdString();
        // Only this one table is dropped; every other table stays as the schema made it while the
        // upgrade runs.
        ASSERT_TRUE(session.execute(QStringLiteral("DROP TABLE ") + table));
        ASSERT_TRUE(session.execute(upgradeStatement())) << session.lastError().toStdString();
        EXPECT_EQ(definition(), made) << table.toStdString();
    }
}

// Values stored before they had keys: the upgrade keys the first record of each, leaves a later
// duplicate unkeyed instead of failing, and changes nothing when run again.
TEST_F(SchemaTest, UpgradeKeysTheFirstRecordOfEachUniqueValue)
{
    DbSession session = database.connect();
    // With unique_values gone, the upgrade has to create it and fill it from the rows already
    // stored.
    ASSERT_TRUE(session.execute(QStringLiteral("DROP TABLE unique_values")));
    // Fresh tables give Ids from 1. po holds PO1 at Ids 1 and 3, PO2 at 2, plus an empty value and
    // a NULL. personnel holds 工号 A1 at Ids 1 and 2 and A2 at 3, and 身份证号 4401 at Ids 1 and 3.
    // mould holds M1 at Ids 1 and 2.
    for (const char *sql : {"INSERT INTO po (订单号) VALUES ('PO1'), ('PO2'), ('PO1'), (''), (NULL)",
                            "INSERT INTO personnel (姓名, 工号, 身份证号) VALUES ('甲', 'A1', '4401'), ('乙', 'A1', NULL), "
                            "('丙', 'A2', '4401')",
                            "INSERT INTO mould (模具型号) VALUES ('M1'), ('M1')"})
        ASSERT_TRUE(session.execute(QString::fromUtf8(sql))) << session.lastError().toStdString();
    // Entries read table.column=value@recordId. Only the first record of each value is keyed:
    // PO1@1 but not @3, A1@1 but not person 2, 4401@1 but not person 3. The empty and NULL order
    // numbers get no entry.
    const QStringList keyed = {"mould.模具型号=M1@1", "personnel.工号=A1@1", "personnel.工号=A2@3",
                               "personnel.身份证号=4401@1", "po.订单号=PO1@1", "po.订单号=PO2@2"};
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        ASSERT_TRUE(session.execute(upgradeStatement())) << session.lastError().toStdString();
        // Rows for stop_reasons are excluded from the comparison. ORDER BY 1 sorts the entries
        // into the same order as the expected list.
        RecordSet keys = session.query(QStringLiteral(
            "SELECT CONCAT(`表名`, '.', `列名`, '=', `值`, '@', `记录Id`) FROM unique_values "
            "WHERE `表名` <> 'stop_reasons' ORDER BY 1"));
        QStringList found;
        for (qint64 i = 0; i < keys.rowCount(); ++i, keys.nextRow())
            found << keys.value(0);
        EXPECT_EQ(found, keyed);
    }
}
