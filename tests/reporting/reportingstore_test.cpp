#include "db/transaction.h"
#include "reporting/reportingstore.h"
#include "tests/support/databasetest.h"

#include <atomic>
#include <functional>
#include <thread>

using namespace varnok;
using records::StageKind;
using reporting::WarehouseDirection;

namespace {

QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

class ReportingStoreTest : public test::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        for (const char *model : {"KXA", "KXB"})
            insert(u8("data_base"), {{u8("产品型号"), u8(model)}, {u8("成品库存"), u8("120")}});
        for (const char *order : {"PO1", "PO2"})
            insert(u8("po"), {{u8("订单号"), u8(order)},
                              {u8("产品型号"), u8("KXA")},
                              {u8("剩余单数"), u8("500")},
                              {u8("是否完成"), u8("否")}});
    }

    // Remainder and completion of the orders for moulding.
    QStringList orders()
    {
        return {column(u8("po"), u8("剩余单数")).join(u8(",")), column(u8("po"), u8("是否完成")).join(u8(","))};
    }
    QStringList stock() { return column(u8("data_base"), u8("成品库存")); }

    static constexpr int Workers = 4;
    static constexpr int EachSaves = 10;
    // Workers sessions at once, each running save EachSaves times in a transaction of its own; how
    // many of those saves failed.
    int failedAtOnce(const std::function<bool(db::DbSession &, int worker)> &save)
    {
        std::vector<std::thread> workers;
        std::atomic<int> failed = 0;
        for (int w = 0; w < Workers; ++w) {
            workers.emplace_back([&, w] {
                db::DbSession session = database.connect();
                for (int i = 0; i < EachSaves; ++i) {
                    db::Transaction transaction(session);
                    if (!(transaction.isOpen() && save(session, w) && transaction.commit()))
                        ++failed;
                }
            });
        }
        for (std::thread &worker : workers)
            worker.join();
        return failed;
    }
};

// Reports saved at the same moment on several machines for one order: each is counted once.
TEST_F(ReportingStoreTest, ConcurrentCountDownsOfOneOrderAreExact)
{
    EXPECT_EQ(failedAtOnce([](db::DbSession &session, int) {
                  return reporting::countOrderDown(session, StageKind::Moulding, {u8("PO1"), u8("3"), QString()}) &&
                         session.execute(u8("INSERT INTO cxrb (订单号, 作业数) VALUES ('PO1', '3')"));
              }),
              0);
    EXPECT_EQ(column(u8("cxrb"), u8("Id")).size(), Workers * EachSaves);
    EXPECT_EQ(orders(), QStringList({u8("380,500"), u8("否,否")}));
}

// A changed report gives its pieces back to the order it had and counts the one it has now down; a
// report deleted meanwhile counts nothing, and its update then fails the save.
TEST_F(ReportingStoreTest, AChangedReportMovesItsCountBetweenOrders)
{
    insert(u8("cxrb"), {{u8("订单号"), u8("PO1")}, {u8("作业数"), u8("100")}});
    const QString id = column(u8("cxrb"), u8("Id")).value(0);
    execute(u8("UPDATE po SET 剩余单数 = '400' WHERE 订单号 = 'PO1'"));
    db::DbSession session = database.connect();
    {
        db::Transaction transaction(session);
        ASSERT_TRUE(transaction.isOpen());
        EXPECT_TRUE(reporting::countOrdersDownForSave(session, StageKind::Moulding, id, {u8("PO2"), u8("30")}));
        ASSERT_TRUE(transaction.commit());
    }
    EXPECT_EQ(orders(), QStringList({u8("500,470"), u8("否,否")}));

    db::Transaction transaction(session);
    ASSERT_TRUE(transaction.isOpen());
    EXPECT_TRUE(reporting::countOrdersDownForSave(session, StageKind::Moulding, u8("999"), {u8("PO2"), u8("30")}));
    ASSERT_TRUE(transaction.commit());
    EXPECT_EQ(orders(), QStringList({u8("500,470"), u8("否,否")}));
}

// Bookings of one product saved at the same moment by several clerks: each moves the stock once.
TEST_F(ReportingStoreTest, ConcurrentBookingsOfOneProductAreExact)
{
    EXPECT_EQ(failedAtOnce([](db::DbSession &session, int clerk) {
                  const bool in = clerk % 2 == 0;
                  return reporting::moveStock(session, {u8("KXA"), in ? 7 : -2}) == reporting::StockMoveResult::Moved;
              }),
              0);
    EXPECT_EQ(stock(), QStringList({u8("220"), u8("120")}));  // 120 + 20 × 7 − 20 × 2
}

// A booking moved to a model that is no product still undoes the stored one and names the model.
TEST_F(ReportingStoreTest, ABookingMovedToAnUnknownModelUndoesTheOldMoveAndNamesTheModel)
{
    db::DbSession session = database.connect();
    db::Transaction transaction(session);
    ASSERT_TRUE(transaction.isOpen());
    const reporting::BookingStockResult moved = reporting::moveStockForSave(
        session, WarehouseDirection::In, reporting::Booking{u8("KXB"), u8("20")}, {u8("KXZ"), u8("5")});
    ASSERT_TRUE(transaction.commit());
    EXPECT_TRUE(moved.ok);
    EXPECT_EQ(moved.unknownModels, QStringList({u8("KXZ")}));
    EXPECT_EQ(stock(), QStringList({u8("120"), u8("100")}));
}

}  // namespace
