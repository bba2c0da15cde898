/*
 * Runs DbSession, RecordSet, Transaction and the SQL text builders against the live test server of
 * the DatabaseTest fixture, whose tables the tests expect to start empty. Values go in through
 * buildInsert, buildUpdate, buildSelectWhere, quoteText and containsPattern and come back through
 * query, readField, value, fieldBytes or forEachRow, so most tests check builders and session
 * together. Sessions are expected to use GBK both ways, with NO_BACKSLASH_ESCAPES and
 * STRICT_ALL_TABLES. Failures are told apart by lastFailure and connectionLost, and two tests put
 * a TcpProxy between client and server to lose or stall replies.
 */
#include "db/dbsession.h"
#include "db/sqltext.h"
#include "db/transaction.h"
#include "tests/support/databasetest.h"
#include "tests/support/tcpproxy.h"
#include "text/gbk.h"

#include <QElapsedTimer>

using namespace varnok::db;
using varnok::test::DatabaseTest;

namespace {

// Adds the customer only when it is not null, so a null QString leaves the column NULL rather than
// empty. Returns lastInsertId as text for buildSelectWhere and idCondition; a failed insert only
// records a non-fatal failure.
QString insertProduct(DbSession &session, const QString &model, const QString &customer)
{
    FieldList fields;
    fields.add(QStringLiteral("产品型号"), model);
    if (!customer.isNull())
        fields.add(QStringLiteral("客户名称"), customer);
    EXPECT_TRUE(session.execute(buildInsert(QStringLiteral("data_base"), fields))) << session.lastError().toStdString();
    return QString::number(session.lastInsertId());
}

qint64 countRows(DbSession &session, const QString &table)
{
    // The table name is appended as written, without quoting, and the count is read from the first
    // field of the only row.
    RecordSet rows = session.query(QStringLiteral("SELECT COUNT(*) FROM ") + table);
    return rows.value(0).toLongLong();
}

}  // namespace

using DbSessionTest = DatabaseTest;

TEST_F(DbSessionTest, ChineseValuesAndColumnNamesRoundTrip)
{
    DbSession session = database.connect();
    ASSERT_TRUE(session.isOpen());
    insertProduct(session, QStringLiteral("KX1234013"), QStringLiteral("东莞华瑞橡胶"));

    RecordSet rows = session.query(QStringLiteral("SELECT * FROM data_base WHERE 产品型号 = 'KX1234013'"));
    ASSERT_EQ(rows.rowCount(), 1);
    // A column the insert never set is listed too, so SELECT * returns every column under its
    // Chinese name.
    EXPECT_TRUE(rows.columnNames().contains(QStringLiteral("成型产能模")));
    EXPECT_EQ(rows.value(QStringLiteral("客户名称")), QStringLiteral("东莞华瑞橡胶"));
    EXPECT_EQ(rows.value(QStringLiteral("产品型号")), QStringLiteral("KX1234013"));
}

TEST_F(DbSessionTest, ReadFieldRules)
{
    DbSession session = database.connect();
    const QString first = insertProduct(session, QStringLiteral("A1"), QStringLiteral("甲"));
    insertProduct(session, QStringLiteral("A2"), QString());  // 客户名称 stays NULL

    RecordSet rows = session.query(QStringLiteral("SELECT * FROM data_base ORDER BY Id"));
    ASSERT_EQ(rows.rowCount(), 2);

    QString target = QStringLiteral("keep");
    // A missing name, an index past the last column and a name that differs only in case all
    // return false and leave the target as it was.
    EXPECT_FALSE(rows.readField(QStringLiteral("不存在的列"), target));
    EXPECT_EQ(target, QStringLiteral("keep"));
    EXPECT_FALSE(rows.readField(99, target));
    EXPECT_FALSE(rows.readField(QStringLiteral("id"), target));  // names match exactly, case included
    EXPECT_EQ(target, QStringLiteral("keep"));

    EXPECT_TRUE(rows.readField(0, target));
    EXPECT_EQ(target, first);

    EXPECT_TRUE(rows.nextRow());
    target = QStringLiteral("keep");
    EXPECT_TRUE(rows.readField(QStringLiteral("客户名称"), target));
    EXPECT_EQ(target, QString());  // NULL reads as ""

    EXPECT_FALSE(rows.nextRow());
    EXPECT_FALSE(rows.nextRow());
    EXPECT_EQ(rows.value(QStringLiteral("产品型号")), QStringLiteral("A2"));  // past the end: the last row

    // After free, reads fail again without touching the target.
    rows.free();
    target = QStringLiteral("keep");
    EXPECT_FALSE(rows.readField(0, target));
    EXPECT_EQ(target, QStringLiteral("keep"));
}

TEST_F(DbSessionTest, ResultStaysReadableAfterTheSessionCloses)
{
    RecordSet rows;
    {
        DbSession session = database.connect();
        insertProduct(session, QStringLiteral("B1"), QStringLiteral("乙"));
        // The RecordSet is assigned inside the scope and read after the session is destroyed, so
        // it must hold its rows itself.
        rows = session.query(QStringLiteral("SELECT * FROM data_base"));
    }
    ASSERT_EQ(rows.rowCount(), 1);
    EXPECT_EQ(rows.value(QStringLiteral("客户名称")), QStringLiteral("乙"));
}

TEST_F(DbSessionTest, EmptyResultReadsNothing)
{
    DbSession session = database.connect();
    RecordSet rows = session.query(QStringLiteral("SELECT * FROM data_base"));
    EXPECT_EQ(rows.rowCount(), 0);
    QString target = QStringLiteral("keep");
    EXPECT_FALSE(rows.readField(QStringLiteral("产品型号"), target));
    EXPECT_EQ(target, QStringLiteral("keep"));
    EXPECT_FALSE(rows.nextRow());
}

TEST_F(DbSessionTest, StatementsOnOddlyNamedTablesWorkAsWritten)
{
    DbSession session = database.connect();
    FieldList fields;
    fields.add(QStringLiteral("被评价人"), QStringLiteral("李明"));
    fields.add(QStringLiteral("综合得分"), QStringLiteral("88"));
    // Table 5S begins with a digit, and the SELECT below names it without quotes, as the program's
    // statements do.
    ASSERT_TRUE(session.execute(buildInsert(QStringLiteral("5S"), fields))) << session.lastError().toStdString();
    EXPECT_EQ(session.query(QStringLiteral("SELECT * FROM 5S")).value(QStringLiteral("被评价人")),
              QStringLiteral("李明"));

    fields.clear();
    fields.add(QStringLiteral("产品型号"), QStringLiteral("KX1234013"));
    fields.add(QStringLiteral("原材质"), QStringLiteral("CR70°"));
    ASSERT_TRUE(session.execute(buildInsert(QStringLiteral("Material_change"), fields)));
    EXPECT_EQ(session.query(QStringLiteral("SELECT * FROM Material_change WHERE 产品型号 = 'KX1234013'"))
                  .value(QStringLiteral("原材质")),
              QStringLiteral("CR70°"));

    for (const char *quantity : {"120", "35"}) {
        fields.clear();
        fields.add(QStringLiteral("订单号"), QStringLiteral("PO202612011"));
        fields.add(QStringLiteral("作业数"), QString::fromLatin1(quantity));
        ASSERT_TRUE(session.execute(buildInsert(QStringLiteral("cxrb"), fields)));
    }
    RecordSet sum = session.query(QStringLiteral("select sum(`作业数`) from `cxrb` where 订单号 ='PO202612011'"));
    ASSERT_EQ(sum.rowCount(), 1);
    // This is 120 + 35 from the two inserts above.
    EXPECT_EQ(sum.value(0).toDouble(), 155);
    // The column of an expression is named by its text exactly as written, backquotes included.
    EXPECT_EQ(sum.columnNames().value(0), QStringLiteral("sum(`作业数`)"));
}

TEST_F(DbSessionTest, HostileValuesAreStoredAndFoundExactlyAsTyped)
{
    const QString backslashTrail = QString(QChar(0x7E17));  // 縗: GBK BF 5C, its second byte a backslash
    // If a backslash were taken as an escape, each of these values would shift where a quoted text
    // ends. The session runs NO_BACKSLASH_ESCAPES, checked in a later test, so every value must
    // read back unchanged.
    const QStringList values = {
        QStringLiteral("'"),
        QStringLiteral("\""),
        QStringLiteral("\\"),
        QStringLiteral("\\'"),
        QStringLiteral("\\', USER())-- "),
        QStringLiteral("C:\\new\\table"),
        QStringLiteral("-- 注释"),
        QStringLiteral("'; DROP TABLE BUG; --"),
        QStringLiteral("%"),
        QStringLiteral("_"),
        QStringLiteral("6\" O型圈"),
        backslashTrail,
        backslashTrail + u'\'',
        u'\'' + backslashTrail,
        backslashTrail + QStringLiteral("' OR '1'='1"),
        QString(2000, QChar(0x6A61)),  // 橡 × 2000
    };
    DbSession session = database.connect();
    for (const QString &value : values) {
        SCOPED_TRACE(value.left(40).toStdString());
        FieldList fields;
        fields.add(QStringLiteral("问题描述"), value);
        // The search column gets at most the first 100 characters, so the 2000-character value is
        // searched by its prefix.
        fields.add(QStringLiteral("发现人"), value.left(100));
        ASSERT_TRUE(session.execute(buildInsert(QStringLiteral("BUG"), fields))) << session.lastError().toStdString();
        const QString id = QString::number(session.lastInsertId());

        RecordSet byId = session.query(buildSelectWhere(QStringLiteral("BUG"), QStringLiteral("Id"), id));
        ASSERT_EQ(byId.rowCount(), 1);
        EXPECT_EQ(byId.value(QStringLiteral("问题描述")), value);

        // An = lookup by the value itself must find only this row, so % and _ count as plain
        // characters here.
        RecordSet byValue =
            session.query(buildSelectWhere(QStringLiteral("BUG"), QStringLiteral("发现人"), value.left(100)));
        ASSERT_EQ(byValue.rowCount(), 1);
        EXPECT_EQ(byValue.value(QStringLiteral("Id")), id);

        // The same value written over by an UPDATE stays exact too.
        fields.clear();
        fields.add(QStringLiteral("建议"), value);
        ASSERT_TRUE(session.execute(buildUpdate(QStringLiteral("BUG"), fields, idCondition(id))));
        EXPECT_EQ(session.query(buildSelectWhere(QStringLiteral("BUG"), QStringLiteral("Id"), id))
                      .value(QStringLiteral("建议")),
                  value);
    }
    // There is one row per value, so no statement wrote more or fewer rows than it was built for.
    EXPECT_EQ(countRows(session, QStringLiteral("BUG")), values.size());
}

TEST_F(DbSessionTest, FuzzySearchKeepsUserWildcards)
{
    DbSession session = database.connect();
    for (const char *model : {"KX1234013", "KX1299013", "KX5678045"})
        insertProduct(session, QString::fromLatin1(model), QStringLiteral("客户"));
    auto matches = [&](const QString &typed) {
        // containsPattern quotes the typed text for LIKE and leaves % and _ as wildcards. So 12
        // matches KX1234013 and KX1299013, 12_4 matches only the first, KX%45 matches only
        // KX5678045, and a lone quote matches nothing.
        return session.query(QStringLiteral("SELECT * FROM data_base WHERE 产品型号 LIKE ") + containsPattern(typed))
            .rowCount();
    };
    EXPECT_EQ(matches(QStringLiteral("12")), 2);
    EXPECT_EQ(matches(QStringLiteral("12_4")), 1);
    EXPECT_EQ(matches(QStringLiteral("KX%45")), 1);
    EXPECT_EQ(matches(QStringLiteral("'")), 0);
}

TEST_F(DbSessionTest, TextWithoutGbkFormIsRefusedAndNothingIsWritten)
{
    DbSession session = database.connect();
    // Each text holds a character with no GBK form, so execute must return false with an error and
    // write nothing.
    for (const QString &text : {QStringLiteral("模具坏了 😀"), QStringLiteral("单价 5€")}) {
        SCOPED_TRACE(text.toStdString());
        FieldList fields;
        fields.add(QStringLiteral("问题描述"), text);
        EXPECT_FALSE(session.execute(buildInsert(QStringLiteral("BUG"), fields)));
        EXPECT_FALSE(session.lastError().isEmpty());
    }
    EXPECT_EQ(countRows(session, QStringLiteral("BUG")), 0);
    // The session stays usable afterwards.
    EXPECT_TRUE(session.execute(QStringLiteral("SELECT 1")));
}

TEST_F(DbSessionTest, InsertGivesFreshIdAndUpdateByIdChangesThatRowOnly)
{
    DbSession session = database.connect();
    const QString a = insertProduct(session, QStringLiteral("A"), QStringLiteral("甲"));
    const QString b = insertProduct(session, QStringLiteral("B"), QStringLiteral("乙"));
    EXPECT_NE(a, b);

    FieldList fields;
    fields.add(QStringLiteral("客户名称"), QStringLiteral("丙"));
    ASSERT_TRUE(session.execute(buildUpdate(QStringLiteral("data_base"), fields, idCondition(b))));
    // affectedRows is 1 after both the update by id and the delete by id.
    EXPECT_EQ(session.affectedRows(), 1);
    EXPECT_EQ(session.query(buildSelectWhere(QStringLiteral("data_base"), QStringLiteral("Id"), a))
                  .value(QStringLiteral("客户名称")),
              QStringLiteral("甲"));
    EXPECT_EQ(session.query(buildSelectWhere(QStringLiteral("data_base"), QStringLiteral("Id"), b))
                  .value(QStringLiteral("客户名称")),
              QStringLiteral("丙"));

    ASSERT_TRUE(session.execute(buildDeleteById(QStringLiteral("data_base"), a)));
    EXPECT_EQ(session.affectedRows(), 1);
    EXPECT_EQ(countRows(session, QStringLiteral("data_base")), 1);
}

TEST_F(DbSessionTest, StoredDatesSelectInDateOrderAcrossMonthAndYearEnds)
{
    DbSession session = database.connect();
    // Stored as zero-padded text, the dates sort as text in date order across month and year ends.
    for (const char *date : {"2025-12-31", "2026-01-01", "2026-01-31", "2026-02-01", "2026-10-09", "2026-11-30"}) {
        FieldList fields;
        fields.add(QStringLiteral("生产日期"), QString::fromLatin1(date));
        ASSERT_TRUE(session.execute(buildInsert(QStringLiteral("cxrb"), fields)));
    }
    auto between = [&](const char *from, const char *to) {
        return session
            .query(QStringLiteral("SELECT * FROM cxrb WHERE 生产日期 >= %1 AND 生产日期 <= %2")
                       .arg(quoteText(QString::fromLatin1(from)), quoteText(QString::fromLatin1(to))))
            .rowCount();
    };
    // The counts are the year-end pair, then 01-31 and 02-01, then 02-01 and 10-09, and none in
    // December.
    EXPECT_EQ(between("2025-12-31", "2026-01-01"), 2);
    EXPECT_EQ(between("2026-01-02", "2026-02-01"), 2);
    EXPECT_EQ(between("2026-02-01", "2026-10-31"), 2);
    EXPECT_EQ(between("2026-12-01", "2026-12-31"), 0);
}

TEST_F(DbSessionTest, RollbackDiscardsEveryStatementOfTheUnit)
{
    DbSession session = database.connect();
    ASSERT_TRUE(session.beginTransaction());
    insertProduct(session, QStringLiteral("T1"), QStringLiteral("甲"));
    ASSERT_TRUE(session.rollback());
    EXPECT_EQ(countRows(session, QStringLiteral("data_base")), 0);

    ASSERT_TRUE(session.beginTransaction());
    insertProduct(session, QStringLiteral("T2"), QStringLiteral("乙"));
    ASSERT_TRUE(session.commit());
    // A second session sees the committed row, so the commit reached the server and not only this
    // session's view.
    DbSession other = database.connect();
    EXPECT_EQ(countRows(other, QStringLiteral("data_base")), 1);
}

TEST_F(DbSessionTest, UnreadResultDoesNotBlockTheNextStatement)
{
    DbSession session = database.connect();
    ASSERT_TRUE(session.execute(QStringLiteral("SELECT * FROM company")));
    // No storeResult: the next statement must still run.
    EXPECT_TRUE(session.execute(QStringLiteral("SELECT 2")));
    // storeResult returns the second statement's result, so the unread first result was discarded.
    EXPECT_EQ(session.storeResult().value(0), QStringLiteral("2"));
}

TEST(DbSessionWithoutServer, FailsQuicklyAndEverythingAfterIsHarmless)
{
    // Port 1 on the loopback address, where the connection attempt is expected to fail.
    ConnectionProfile nowhere{QStringLiteral("127.0.0.1"), 1, QStringLiteral("root"), QStringLiteral("x"),
                              QStringLiteral("clone")};
    DbSession session(nowhere);
    EXPECT_FALSE(session.isOpen());
    EXPECT_FALSE(session.lastError().isEmpty());
    // Every call after the failed connect fails or returns empty rather than crashing, and close
    // is allowed on a session that never opened.
    EXPECT_FALSE(session.execute(QStringLiteral("SELECT 1")));
    RecordSet rows = session.storeResult();
    EXPECT_EQ(rows.rowCount(), 0);
    QString target = QStringLiteral("keep");
    EXPECT_FALSE(rows.readField(0, target));
    EXPECT_EQ(target, QStringLiteral("keep"));
    EXPECT_FALSE(rows.nextRow());
    session.close();
}

TEST_F(DbSessionTest, WrongPasswordGivesNoSession)
{
    ConnectionProfile wrong = database.profile();
    wrong.password += QStringLiteral("-wrong");
    DbSession session(wrong);
    EXPECT_FALSE(session.isOpen());
    EXPECT_FALSE(session.execute(QStringLiteral("SELECT 1")));
}

// The test server offers no TLS: a profile that requires it is refused, never quietly connected in the clear.
TEST_F(DbSessionTest, ARequiredTlsIsNeverDroppedForAPlainConnection)
{
    ConnectionProfile profile = database.profile();
    profile.ssl = QStringLiteral("required");
    DbSession session(profile);
    EXPECT_FALSE(session.isOpen());
    EXPECT_TRUE(session.lastError().contains(QStringLiteral("SSL"), Qt::CaseInsensitive)) << session.lastError().toStdString();
    // Clearing ssl lets the same profile connect, so the refusal above came from the TLS setting
    // alone.
    profile.ssl.clear();
    EXPECT_TRUE(DbSession(profile).isOpen());
}

// The client library's words for a CA file it cannot read name no file; the failure names it.
TEST_F(DbSessionTest, AMissingCertificateFileIsNamed)
{
    ConnectionProfile profile = database.profile();
    profile.ssl = QStringLiteral("required");
    profile.sslCa = QStringLiteral("/nonexistent/varnok/ca.pem");
    DbSession session(profile);
    EXPECT_FALSE(session.isOpen());
    // Failure::NoSession places the fault at connecting, before any statement is sent.
    EXPECT_EQ(session.lastFailure(), DbSession::Failure::NoSession);
    EXPECT_TRUE(session.lastError().contains(profile.sslCa)) << session.lastError().toStdString();
    EXPECT_TRUE(session.lastError().contains(QStringLiteral("证书"))) << session.lastError().toStdString();
}

TEST_F(DbSessionTest, EveryCharacterWithAGbkFormRoundTripsThroughTheServer)
{
    // The client's GBK (iconv) and the server's must agree on every character, or text would
    // change on its way in or out without any error.
    QList<QChar> characters;
    // Takes every BMP code point from 0x80 up, skipping the surrogate range, which holds no
    // characters of its own. Only those that toGbk accepts are sent.
    for (char32_t u = 0x80; u < 0x10000; ++u) {
        if (u >= 0xD800 && u <= 0xDFFF)
            continue;
        const QChar c(static_cast<char16_t>(u));
        if (varnok::text::toGbk(QString(c)))
            characters << c;
    }
    // More than 20000 guards against toGbk refusing nearly everything and the test passing with
    // little to check.
    ASSERT_GT(characters.size(), 20000);

    DbSession session = database.connect();
    constexpr int Batch = 1000;
    for (qsizetype first = 0; first < characters.size(); first += Batch) {
        QStringList rows;
        for (qsizetype i = first; i < std::min(first + Batch, characters.size()); ++i)
            rows << QStringLiteral("('%1', %2)").arg(i).arg(quoteText(QString(characters[i])));
        ASSERT_TRUE(session.execute(QStringLiteral("INSERT INTO BUG (发现人, 问题描述) VALUES ") + rows.join(u',')))
            << session.lastError().toStdString();
    }
    RecordSet stored = session.query(QStringLiteral("SELECT * FROM BUG"));
    ASSERT_EQ(stored.rowCount(), characters.size());
    int changed = 0;
    for (qint64 i = 0; i < stored.rowCount(); ++i, stored.nextRow()) {
        const QChar sent = characters[stored.value(QStringLiteral("发现人")).toInt()];
        // changed counts every mismatch, since the increment runs only on a mismatch, but only the
        // first 10 are reported.
        if (stored.value(QStringLiteral("问题描述")) != QString(sent) && changed++ < 10)
            ADD_FAILURE() << "U+" << std::hex << int(sent.unicode()) << " came back changed";
    }
    EXPECT_EQ(changed, 0);
}

TEST_F(DbSessionTest, BackslashInAFuzzySearchMatchesItself)
{
    DbSession session = database.connect();
    for (const char *model : {"ab\\", "c\\d", "50%", "a_b"})
        insertProduct(session, QString::fromLatin1(model), QString());
    struct Case {
        const char *typed;
        QStringList found;
    } cases[] = {
        {"ab\\", {"ab\\"}},      {"\\", {"ab\\", "c\\d"}},
        {"\\_", {"c\\d"}},  // _ stays the one-character wildcard
        {"_b", {"ab\\", "a_b"}}, {"%", {"ab\\", "c\\d", "50%", "a_b"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        // ORDER BY Id makes the found models comparable in insertion order.
        RecordSet rows = session.query(QStringLiteral("SELECT * FROM data_base WHERE 产品型号 LIKE ") +
                                       containsPattern(QString::fromLatin1(c.typed)) + QStringLiteral(" ORDER BY Id"));
        QStringList found;
        for (qint64 i = 0; i < rows.rowCount(); ++i, rows.nextRow())
            found << rows.value(QStringLiteral("产品型号"));
        EXPECT_EQ(found, c.found);
    }
}

TEST_F(DbSessionTest, TextWithANulIsNeverSent)
{
    DbSession session = database.connect();
    FieldList fields;
    fields.add(QStringLiteral("问题描述"), QStringLiteral("模具") + QChar(u'\0') + QStringLiteral("坏了"));
    // The NUL sits between two words. The session refuses the statement itself, so lastFailure is
    // NotSent rather than Server.
    EXPECT_FALSE(session.execute(buildInsert(QStringLiteral("BUG"), fields)));
    EXPECT_EQ(session.lastFailure(), DbSession::Failure::NotSent);
    EXPECT_EQ(countRows(session, QStringLiteral("BUG")), 0);
}

TEST_F(DbSessionTest, OverLongTextIsAnErrorNeverCut)
{
    DbSession session = database.connect();
    // Strict in the session itself, whatever the server's own default is.
    EXPECT_TRUE(session.query(QStringLiteral("SELECT @@SESSION.sql_mode")).value(0).contains(u"STRICT_ALL_TABLES"));
    FieldList fields;
    // These 256 characters are expected to exceed the 客户名称 column. In strict mode the server
    // rejects the row instead of cutting it, so the failure is Server and no row exists.
    fields.add(QStringLiteral("客户名称"), QString(256, u'橡'));
    EXPECT_FALSE(session.execute(buildInsert(QStringLiteral("data_base"), fields)));
    EXPECT_EQ(session.lastFailure(), DbSession::Failure::Server);
    EXPECT_EQ(countRows(session, QStringLiteral("data_base")), 0);
}

TEST_F(DbSessionTest, AnUpdateCountsTheRowsItMatchedEvenWhenNothingChanged)
{
    DbSession session = database.connect();
    const QString id = insertProduct(session, QStringLiteral("A"), QStringLiteral("甲"));
    FieldList same;
    same.add(QStringLiteral("客户名称"), QStringLiteral("甲"));
    // Writing the value the row already holds still reports 1, since affectedRows counts matched
    // rows, not changed ones. An id that matches nothing reports 0.
    ASSERT_TRUE(session.execute(buildUpdate(QStringLiteral("data_base"), same, idCondition(id))));
    EXPECT_EQ(session.affectedRows(), 1);
    ASSERT_TRUE(session.execute(buildUpdate(QStringLiteral("data_base"), same, idCondition(QStringLiteral("999")))));
    EXPECT_EQ(session.affectedRows(), 0);
}

TEST_F(DbSessionTest, TrailingSpacesMakeTextsDifferent)
{
    DbSession session = database.connect();
    insertProduct(session, QStringLiteral("KX1234013"), QStringLiteral("甲"));
    insertProduct(session, QStringLiteral("KX1234013 "), QStringLiteral("乙"));
    insertProduct(session, QStringLiteral("   "), QStringLiteral("丙"));
    struct Case {
        const char *key;
        QStringList customers;
    } cases[] = {{"KX1234013", {"甲"}}, {"KX1234013 ", {"乙"}}, {"", {}}, {"   ", {"丙"}}};
    // Each key finds only the row stored with exactly that text. A trailing space makes a
    // different model, and the empty key finds nothing, not even the all-space row.
    for (const Case &c : cases) {
        SCOPED_TRACE('"' + std::string(c.key) + '"');
        RecordSet rows = session.query(
            buildSelectWhere(QStringLiteral("data_base"), QStringLiteral("产品型号"), QString::fromLatin1(c.key)));
        QStringList customers;
        for (qint64 i = 0; i < rows.rowCount(); ++i, rows.nextRow())
            customers << rows.value(QStringLiteral("客户名称"));
        EXPECT_EQ(customers, c.customers);
    }
}

TEST_F(DbSessionTest, ACommitWhoseAnswerIsLostIsReportedAsUnknownOutcome)
{
    // TcpProxy forwards between the session and the server, so the test can drop replies at a
    // chosen point.
    varnok::test::TcpProxy proxy(database.profile().host, database.profile().port);
    ASSERT_TRUE(proxy.ok());
    ConnectionProfile viaProxy = database.profile();
    viaProxy.port = proxy.port();
    // A 1-second read timeout ends the wait for the swallowed reply quickly.
    viaProxy.readWriteTimeoutSeconds = 1;
    DbSession session(viaProxy);
    ASSERT_TRUE(session.isOpen()) << session.lastError().toStdString();
    ASSERT_TRUE(session.beginTransaction());
    insertProduct(session, QStringLiteral("KX1234013"), QStringLiteral("甲"));
    // Replies stop from the COMMIT on, while the COMMIT itself still goes through.
    proxy.swallowRepliesAfter("COMMIT");
    EXPECT_FALSE(session.commit());
    // connectionLost, not a plain failure, tells the caller that the commit may have taken effect.
    EXPECT_TRUE(session.connectionLost());
    // The server did commit: the outcome was unknown to the client, not a failure.
    DbSession other = database.connect();
    EXPECT_EQ(countRows(other, QStringLiteral("data_base")), 1);
}

TEST_F(DbSessionTest, APausedServerCostsAtMostTheTimeOuts)
{
    varnok::test::TcpProxy proxy(database.profile().host, database.profile().port);
    ConnectionProfile viaProxy = database.profile();
    viaProxy.port = proxy.port();
    viaProxy.connectTimeoutSeconds = 1;
    viaProxy.readWriteTimeoutSeconds = 1;
    DbSession session(viaProxy);
    ASSERT_TRUE(session.isOpen());
    proxy.stall();
    QElapsedTimer clock;
    clock.start();
    // The statement fails and marks the connection lost. A new session through the same proxy then
    // fails to open with NoSession, all within the 1-second timeouts set above.
    EXPECT_FALSE(session.execute(QStringLiteral("SELECT 1")));
    EXPECT_TRUE(session.connectionLost());
    DbSession second(viaProxy);
    EXPECT_FALSE(second.isOpen());
    EXPECT_EQ(second.lastFailure(), DbSession::Failure::NoSession);
    EXPECT_LT(clock.elapsed(), 8000);  // a bound on a hang, not a speed figure
}

TEST_F(DbSessionTest, ATransactionLeftWithoutACommitUndoesItsWrites)
{
    DbSession session = database.connect();
    {
        // The Transaction begins the unit. Leaving the scope without a commit rolls the insert
        // back, as the count of 0 below shows.
        varnok::db::Transaction transaction(session);
        ASSERT_TRUE(transaction.isOpen());
        insertProduct(session, QStringLiteral("KX1234013"), QStringLiteral("甲"));
        // The follow-up write fails: the unit ends without a commit.
        EXPECT_FALSE(session.execute(QStringLiteral("INSERT INTO 没有这个表 (a) VALUES ('1')")));
    }
    EXPECT_EQ(session.lastFailure(), DbSession::Failure::Server);  // still says why, after the rollback
    EXPECT_EQ(countRows(session, QStringLiteral("data_base")), 0);

    {
        varnok::db::Transaction transaction(session);
        insertProduct(session, QStringLiteral("KX1234013"), QStringLiteral("甲"));
        // With commit called, leaving the scope keeps the row.
        EXPECT_TRUE(transaction.commit());
    }
    EXPECT_EQ(countRows(session, QStringLiteral("data_base")), 1);
}

TEST_F(DbSessionTest, RowsReadOffTheWireGiveTheirFieldsAsStoredAndCanStopEarly)
{
    DbSession session = database.connect();
    insertProduct(session, QStringLiteral("C1"), QStringLiteral("佛山市宏泰"));
    insertProduct(session, QStringLiteral("C2"), QString());
    insertProduct(session, QStringLiteral("C3"), QStringLiteral("丙"));
    QStringList customers;
    QList<QByteArray> bytes;
    // forEachRow calls the callback once per row read from the connection, and returning true asks
    // for the next row.
    EXPECT_TRUE(session.forEachRow(QStringLiteral("SELECT 产品型号, 客户名称 FROM data_base ORDER BY Id"),
                                   [&](const RowView &row) {
                                       customers << row.value(row.columnIndex(QStringLiteral("客户名称")));
                                       // fieldBytes(1) gives the raw bytes as the server sent
                                       // them, GBK here, as checked below.
                                       bytes << row.fieldBytes(1).toByteArray();
                                       // An index past the row's two columns gives empty bytes.
                                       EXPECT_TRUE(row.fieldBytes(7).isEmpty());
                                       return true;
                                   }));
    // The NULL customer reads as an empty text.
    EXPECT_EQ(customers, QStringList({"佛山市宏泰", "", "丙"}));
    EXPECT_EQ(bytes.first(), varnok::text::toGbk(QStringLiteral("佛山市宏泰")).value());

    // Stopping after the first row leaves the session ready for the next statement.
    int seen = 0;
    EXPECT_TRUE(session.forEachRow(QStringLiteral("SELECT * FROM data_base"), [&](const RowView &) {
        ++seen;
        // Returning false stops after the first row. The count below then shows that the session
        // still runs the next statement.
        return false;
    }));
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(countRows(session, QStringLiteral("data_base")), 3);

    // A query on a missing table makes forEachRow return false with a server failure.
    EXPECT_FALSE(
        session.forEachRow(QStringLiteral("SELECT * FROM no_such_table"), [](const RowView &) { return true; }));
    EXPECT_EQ(session.lastFailure(), DbSession::Failure::Server);

    // A stored result gives the same bytes.
    RecordSet rows = session.query(QStringLiteral("SELECT 客户名称 FROM data_base ORDER BY Id"));
    EXPECT_EQ(rows.fieldBytes(0).toByteArray(), bytes.first());
    // Index 3 lies past the one selected column.
    EXPECT_TRUE(rows.fieldBytes(3).isEmpty());
}

TEST_F(DbSessionTest, ASessionIsGbkWithItsModeFromTheFirstStatementOn)
{
    DbSession session = database.connect();
    RecordSet settings = session.query(
        QStringLiteral("SELECT @@SESSION.character_set_client, @@SESSION.character_set_results, @@SESSION.sql_mode"));
    EXPECT_EQ(settings.value(0), QStringLiteral("gbk"));
    EXPECT_EQ(settings.value(1), QStringLiteral("gbk"));
    // Both modes must be set for the session, whatever the server's defaults. NO_BACKSLASH_ESCAPES
    // makes a backslash an ordinary character in quoted text.
    EXPECT_TRUE(settings.value(2).contains(u"NO_BACKSLASH_ESCAPES"));
    EXPECT_TRUE(settings.value(2).contains(u"STRICT_ALL_TABLES"));
}

TEST_F(DbSessionTest, APlainServerKeepsItsReadsAsTheyWere)
{
    // One statement at connect sets the session up; on a server that is no cluster node it leaves
    // the cluster's read wait alone.
    DbSession session = database.connect();
    // A wsrep_on of 0 marks a server that is no cluster node. The session's sync wait stays 0
    // there, while sql_mode still carries the session's own setting.
    RecordSet rows = session.query(QStringLiteral("SELECT @@wsrep_on, @@SESSION.wsrep_sync_wait, @@SESSION.sql_mode"));
    EXPECT_EQ(rows.value(0), QStringLiteral("0"));
    EXPECT_EQ(rows.value(1), QStringLiteral("0"));
    EXPECT_TRUE(rows.value(2).contains(QStringLiteral("NO_BACKSLASH_ESCAPES")));
}
