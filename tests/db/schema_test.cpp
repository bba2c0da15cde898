#include "db/dbsession.h"
#include "tests/support/databasetest.h"

#include <QRegularExpression>

using namespace varnok::db;
using varnok::test::DatabaseTest;
using varnok::test::sourcePath;

using SchemaTest = DatabaseTest;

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
        SCOPED_TRACE(table.toStdString());
        EXPECT_TRUE(session.execute(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" LIMIT 0")));
        session.storeResult();
    }
    // Names are case-sensitive on this server: another spelling is another (missing) table.
    EXPECT_FALSE(session.execute(QStringLiteral("SELECT * FROM material_change")));
}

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
        RecordSet rows = session.query(QStringLiteral("SELECT * FROM %1 LIMIT 0").arg(QString::fromLatin1(c.table)));
        EXPECT_EQ(rows.columnNames().size(), c.columns);
        EXPECT_EQ(rows.columnNames().value(0), QStringLiteral("Id"));
    }
}

TEST_F(SchemaTest, SchemaRunsAgainHarmlesslyAndDemoDataLoads)
{
    ASSERT_TRUE(database.runScript(sourcePath(QStringLiteral("db/schema.sql")))) << database.error().toStdString();
    ASSERT_TRUE(database.runScript(sourcePath(QStringLiteral("db/demo.sql")))) << database.error().toStdString();
    DbSession session = database.connect();

    RecordSet company = session.query(QStringLiteral("SELECT * FROM company"));
    ASSERT_EQ(company.rowCount(), 1);
    EXPECT_EQ(company.value(QStringLiteral("Id")), QStringLiteral("1"));
    EXPECT_FALSE(company.value(QStringLiteral("公司名称")).isEmpty());

    RecordSet products = session.query(QStringLiteral("SELECT * FROM data_base"));
    EXPECT_GE(products.rowCount(), 8);
    const QRegularExpression model(QStringLiteral("^KX[0-9A-Z]{4}[0-9]{3}$"));
    for (qint64 i = 0; i < products.rowCount(); ++i, products.nextRow())
        EXPECT_TRUE(model.match(products.value(QStringLiteral("产品型号"))).hasMatch())
            << products.value(QStringLiteral("产品型号")).toStdString();

    // Three watched products lie outside their limits.
    RecordSet warnings = session.query(QStringLiteral(
        "SELECT * FROM data_base WHERE 是否预警 = '是' AND (CAST(成品库存 AS DECIMAL(20,4)) < CAST(预警低 AS "
        "DECIMAL(20,4)) OR CAST(成品库存 AS DECIMAL(20,4)) > CAST(预警高 AS DECIMAL(20,4)))"));
    EXPECT_EQ(warnings.rowCount(), 3);

    for (const char *machine : {"1号机", "6号机"})
        EXPECT_EQ(
            session
                .query(QStringLiteral("SELECT * FROM equipment WHERE 设备编号 = '%1'").arg(QString::fromUtf8(machine)))
                .rowCount(),
            1);
    for (const char *filter : {"职位 = '文员'", "职位 = '班长'", "职位 = '生产部主管'", "岗位 = '成型员'",
                               "岗位 = '拆边员'", "岗位 = 'IPQC'", "部门 = '制造部'"}) {
        SCOPED_TRACE(filter);
        EXPECT_GE(
            session.query(QStringLiteral("SELECT * FROM personnel WHERE ") + QString::fromUtf8(filter)).rowCount(), 1);
    }

    RecordSet account = session.query(QStringLiteral("SELECT * FROM user WHERE 用户名 = 'admin'"));
    ASSERT_EQ(account.rowCount(), 1);
    EXPECT_TRUE(account.value(QStringLiteral("密码")).startsWith(QStringLiteral("$argon2id$")));
}
