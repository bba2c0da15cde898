#include "db/lookups.h"
#include "db/paging.h"
#include "db/sqltext.h"
#include "tests/support/databasetest.h"

#include <QElapsedTimer>
#include <thread>

using namespace varnok::db;
using varnok::test::DatabaseTest;

namespace {

void insertRows(DbSession &session, const QString &table, const QStringList &columns, const QList<QStringList> &rows)
{
    for (const QStringList &row : rows) {
        FieldList fields;
        for (int i = 0; i < columns.size(); ++i)
            fields.add(columns[i], row.value(i));
        ASSERT_TRUE(session.execute(buildInsert(table, fields))) << session.lastError().toStdString();
    }
}

}  // namespace

using LookupTest = DatabaseTest;

TEST_F(LookupTest, DistinctValuesInOrderOfFirstAppearance)
{
    DbSession session = database.connect();
    const QStringList columns = {QStringLiteral("客户名称"), QStringLiteral("材质")};
    insertRows(session, QStringLiteral("data_base"), columns,
               {{QStringLiteral("A"), QStringLiteral("CR70°")},
                {QStringLiteral("B"), QStringLiteral("NBR70°")},
                {QStringLiteral("A"), QStringLiteral("CR70°")}});

    ComboItems all = distinctColumnValues(session, QStringLiteral("data_base"), QStringLiteral("客户名称"));
    EXPECT_EQ(all.items, QStringList({QStringLiteral("A"), QStringLiteral("B")}));
    EXPECT_EQ(all.current, 0);  // A repeated last

    ComboItems none = distinctColumnValues(session, QStringLiteral("data_base"), QStringLiteral("材质"));
    EXPECT_EQ(none.items, QStringList({QStringLiteral("CR70°"), QStringLiteral("NBR70°")}));

    insertRows(session, QStringLiteral("personnel"), {QStringLiteral("姓名"), QStringLiteral("职位")},
               {{QStringLiteral("王芳"), QStringLiteral("文员")},
                {QStringLiteral("李强"), QStringLiteral("班长")},
                {QStringLiteral("陈静"), QStringLiteral("文员")},
                {QStringLiteral("赵敏"), QStringLiteral("文员")}});
    ComboItems clerks = distinctColumnValuesWhere(session, QStringLiteral("personnel"), QStringLiteral("职位"),
                                                  QStringLiteral("文员"), QStringLiteral("姓名"));
    EXPECT_EQ(clerks.items, QStringList({QStringLiteral("赵敏"), QStringLiteral("陈静"), QStringLiteral("王芳")}));
    EXPECT_EQ(clerks.current, -1);

    ComboItems hostile = distinctColumnValuesWhere(session, QStringLiteral("personnel"), QStringLiteral("职位"),
                                                   QStringLiteral("文员' OR '1'='1"), QStringLiteral("姓名"));
    EXPECT_TRUE(hostile.items.isEmpty());
}

TEST_F(LookupTest, LookupFieldsTakesTheLastMatchingRow)
{
    DbSession session = database.connect();
    const QStringList columns = {QStringLiteral("订单号"), QStringLiteral("产品型号"), QStringLiteral("客户名称"),
                                 QStringLiteral("订单数")};
    insertRows(session, QStringLiteral("po"), columns,
               {{QStringLiteral("PO1"), QStringLiteral("KX1234013"), QStringLiteral("甲"), QStringLiteral("1000")},
                {QStringLiteral("PO1"), QStringLiteral("KX1234013"), QStringLiteral("乙"), QStringLiteral("2000")},
                {QStringLiteral("PO'2"), QStringLiteral("KX5678045"), QStringLiteral("丙"), QStringLiteral("3000")}});

    LookupResult po1 = lookupFields(
        session, QStringLiteral("po"), QStringLiteral("订单号"), QStringLiteral("PO1"),
        {QStringLiteral("产品型号"), QStringLiteral("客户名称"), QStringLiteral("订单数"), QStringLiteral("没有这列")});
    ASSERT_TRUE(po1.found);
    ASSERT_EQ(po1.values.size(), 4);
    EXPECT_EQ(po1.values[0], QStringLiteral("KX1234013"));
    EXPECT_EQ(po1.values[1], QStringLiteral("乙"));
    EXPECT_EQ(po1.values[2], QStringLiteral("2000"));  // the third field
    EXPECT_EQ(po1.values[3], std::nullopt);

    LookupResult quoted = lookupFields(session, QStringLiteral("po"), QStringLiteral("订单号"), QStringLiteral("PO'2"),
                                       {QStringLiteral("客户名称")});
    ASSERT_TRUE(quoted.found);
    EXPECT_EQ(quoted.values.value(0), QStringLiteral("丙"));

    EXPECT_FALSE(lookupFields(session, QStringLiteral("po"), QStringLiteral("订单号"), QStringLiteral("PO9"),
                              {QStringLiteral("客户名称")})
                     .found);
}

TEST_F(LookupTest, QueryPageReadsOnePageAndCountsPages)
{
    DbSession session = database.connect();
    PageState state;
    PageResult empty = queryPage(session, state, QStringLiteral("rkrb"), 16);
    EXPECT_EQ(empty.total, 0);
    EXPECT_EQ(state.pageCount, QStringLiteral("0"));
    EXPECT_EQ(state.rowsOnPage, 0);

    QList<QStringList> rows;
    for (int i = 1; i <= 33; ++i)
        rows << QStringList{QString::number(i)};
    insertRows(session, QStringLiteral("rkrb"), {QStringLiteral("入库数量")}, rows);

    state.reset();
    PageResult first = queryPage(session, state, QStringLiteral("rkrb"), 16);
    EXPECT_EQ(first.total, 33);
    EXPECT_EQ(state.pageCount, QStringLiteral("3"));
    EXPECT_EQ(state.rowsOnPage, 16);
    EXPECT_EQ(first.rows.value(QStringLiteral("入库数量")), QStringLiteral("1"));

    state.lastPage();
    PageResult last = queryPage(session, state, QStringLiteral("rkrb"), 16);
    EXPECT_EQ(state.currentPage, QStringLiteral("3"));
    EXPECT_EQ(state.rowsOnPage, 1);
    EXPECT_EQ(last.rows.value(QStringLiteral("入库数量")), QStringLiteral("33"));
}

TEST(LookupWithoutSession, FindsNothing)
{
    DbSession none;
    EXPECT_TRUE(distinctColumnValues(none, QStringLiteral("data_base"), QStringLiteral("材质")).items.isEmpty());
    EXPECT_FALSE(lookupFields(none, QStringLiteral("po"), QStringLiteral("订单号"), QStringLiteral("PO1"),
                              {QStringLiteral("客户名称")})
                     .found);
    PageState state;
    EXPECT_EQ(queryPage(none, state, QStringLiteral("rkrb"), 16).total, 0);
    EXPECT_EQ(state.pageCount, QStringLiteral("0"));
}

TEST_F(LookupTest, ColumnWidthsInCharacters)
{
    DbSession session = database.connect();
    const QHash<QString, int> widths = columnWidths(session, QStringLiteral("data_base"));
    EXPECT_EQ(widths.value(QStringLiteral("产品型号")), 255);
    EXPECT_EQ(widths.value(QStringLiteral("成品库存")), 64);
    EXPECT_FALSE(widths.contains(QStringLiteral("Id")));
    const QHash<QString, int> bug = columnWidths(session, QStringLiteral("BUG"));
    EXPECT_EQ(bug.value(QStringLiteral("问题描述")), 65535 / 3);  // TEXT: bytes, three a character
    EXPECT_TRUE(columnWidths(session, QStringLiteral("没有这个表")).isEmpty());
}

// Two PCs save a new order with the same number at the same moment: each checks inside its save's
// transaction that no row holds it, then inserts. The locking check makes one of them lose a
// deadlock; run again from BEGIN, it finds the other's row and is refused. One row in the end.
TEST_F(LookupTest, TwoSavesOfOneNumberAtOnceStoreItOnce)
{
    execute(QStringLiteral("INSERT INTO po (订单号) VALUES ('PO-A'), ('PO-Z')"));
    DbSession first = database.connect();
    DbSession second = database.connect();
    const QString number = QStringLiteral("PO-M");
    const QString insert = QStringLiteral("INSERT INTO po (订单号) VALUES ('PO-M')");
    enum class Ended { Stored, Refused, Lost, Failed };
    // One try of the save, split where the other PC comes in: the check, then the insert and commit.
    auto check = [&](DbSession &session) {
        return session.beginTransaction() && !valueHeldByAnotherRow(session, QStringLiteral("po"),
                                                                  QStringLiteral("订单号"), number, QString()) &&
               session.lastFailure() == DbSession::Failure::None;
    };
    auto store = [&](DbSession &session) {
        if (session.execute(insert) && session.commit())
            return Ended::Stored;
        return session.lostToAConflict() ? Ended::Lost : Ended::Failed;
    };
    ASSERT_TRUE(check(first));
    ASSERT_TRUE(check(second));
    // The first insert waits for the second PC's check; the second's insert closes the circle.
    Ended firstEnded = Ended::Failed;
    std::thread waiting([&] { firstEnded = store(first); });
    QElapsedTimer clock;
    clock.start();
    // Let the first insert reach its lock wait before the second one goes in.
    DbSession watcher = database.connect();
    // (bounded well below the sessions' read time-out)
    while (watcher.query(QStringLiteral("SELECT COUNT(*) FROM information_schema.INNODB_TRX "
                                        "WHERE trx_state = 'LOCK WAIT'")).value(0) == u"0" &&
           clock.elapsed() < 4000) {
    }
    const Ended secondEnded = store(second);
    waiting.join();
    EXPECT_TRUE((firstEnded == Ended::Stored && secondEnded == Ended::Lost) ||
                (firstEnded == Ended::Lost && secondEnded == Ended::Stored));
    // The loser's next try, from BEGIN, sees the stored number and is refused.
    DbSession &loser = firstEnded == Ended::Lost ? first : second;
    loser.rollback();
    ASSERT_TRUE(loser.beginTransaction());
    EXPECT_TRUE(valueHeldByAnotherRow(loser, QStringLiteral("po"), QStringLiteral("订单号"), number, QString()));
    loser.rollback();
    EXPECT_EQ(database.connect().query(QStringLiteral("SELECT COUNT(*) FROM po WHERE 订单号 = 'PO-M'")).value(0),
              QStringLiteral("1"));
}

// Two PCs on two nodes of a cluster each store a new order with one number: neither node's check saw
// the other's row. Their keys of the number meet: on one server the second claim waits for the first
// save and then finds the number held; on a cluster the second commit fails certification and its
// retry finds it held. Either way one order keeps the number.
TEST_F(LookupTest, TwoClaimsOfOneNumberAtOnceLeaveItToOneRecord)
{
    DbSession first = database.connect();
    DbSession second = database.connect();
    const QString po = QStringLiteral("po");
    const QString column = QStringLiteral("订单号");
    const QString number = QStringLiteral("PO-K");
    const auto storeRow = [&](DbSession &session) {
        EXPECT_TRUE(session.beginTransaction());
        EXPECT_TRUE(session.execute(QStringLiteral("INSERT INTO po (订单号) VALUES ('PO-K')")));
        return QString::number(session.lastInsertId());
    };
    const QString firstId = storeRow(first);
    const QString secondId = storeRow(second);
    ASSERT_EQ(claimUniqueValue(first, po, column, number, firstId), UniqueClaim::Claimed);

    UniqueClaim secondClaim = UniqueClaim::Failed;
    std::thread waiting([&] { secondClaim = claimUniqueValue(second, po, column, number, secondId); });
    DbSession watcher = database.connect();
    QElapsedTimer clock;
    clock.start();
    while (watcher.query(QStringLiteral("SELECT COUNT(*) FROM information_schema.INNODB_TRX "
                                        "WHERE trx_state = 'LOCK WAIT'")).value(0) == u"0" &&
           clock.elapsed() < 4000) {
    }
    EXPECT_TRUE(first.commit());
    waiting.join();
    EXPECT_EQ(secondClaim, UniqueClaim::HeldByAnother);
    second.rollback();
    EXPECT_EQ(database.connect().query(QStringLiteral("SELECT COUNT(*) FROM po WHERE 订单号 = 'PO-K'")).value(0),
              QStringLiteral("1"));
    EXPECT_EQ(database.connect().query(QStringLiteral("SELECT `记录Id` FROM unique_values WHERE `值` = 'PO-K'")).value(0),
              firstId);
}

// A key whose record no longer holds the value (deleted or renumbered by a program that keeps no
// keys) is taken over; one whose record still holds it is not.
TEST_F(LookupTest, AKeyLeftBehindIsTakenOverAndAKeyInUseIsNot)
{
    DbSession session = database.connect();
    insertRows(session, QStringLiteral("po"), {QStringLiteral("订单号")},
               {{QStringLiteral("PO-H")}, {QStringLiteral("PO-X")}, {QStringLiteral("新号")}});
    // Ids 1-3 hold PO-H, PO-X and 新号; key 4 names a record that is gone.
    insertRows(session, QStringLiteral("unique_values"),
               {QStringLiteral("表名"), QStringLiteral("列名"), QStringLiteral("值"), QStringLiteral("记录Id")},
               {{QStringLiteral("po"), QStringLiteral("订单号"), QStringLiteral("PO-H"), QStringLiteral("1")},
                {QStringLiteral("po"), QStringLiteral("订单号"), QStringLiteral("PO-C"), QStringLiteral("3")},
                {QStringLiteral("po"), QStringLiteral("订单号"), QStringLiteral("PO-D"), QStringLiteral("4")}});
    const struct {
        const char *value;
        UniqueClaim claim;
        const char *holder;
    } cases[] = {
        {"PO-H", UniqueClaim::HeldByAnother, "1"},
        {"PO-C", UniqueClaim::Claimed, "2"},  // its record holds another number now
        {"PO-D", UniqueClaim::Claimed, "2"},  // its record was deleted
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        const QString value = QString::fromUtf8(c.value);
        ASSERT_TRUE(session.beginTransaction());
        EXPECT_EQ(claimUniqueValue(session, QStringLiteral("po"), QStringLiteral("订单号"), value, QStringLiteral("2")),
                  c.claim);
        ASSERT_TRUE(session.commit());
        EXPECT_EQ(session.query(QStringLiteral("SELECT `记录Id` FROM unique_values WHERE `值` = ") + quoteText(value))
                      .value(0),
                  QString::fromUtf8(c.holder));
    }
    // Record 2 claimed one number after the other: it keeps only its last.
    EXPECT_EQ(session.query(QStringLiteral("SELECT GROUP_CONCAT(`值`) FROM unique_values WHERE `记录Id` = 2")).value(0),
              QStringLiteral("PO-D"));
}
