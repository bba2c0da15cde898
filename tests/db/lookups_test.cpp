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
