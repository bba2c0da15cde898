/*
 * Checks the warehouse rules as plain functions, with no window or database. The month is taken
 * from a dashed date, and stock moves are worked out for saving or deleting a booking. stockAfter
 * adds one move to a stock text. planWarehouseSearch turns the five search flags, a date range, an
 * order and a model into either an SQL statement for ckrb or a failure notice. Its result also
 * says whether the monthly option must be unticked.
 */
#include "reporting/warehouserules.h"

#include <gtest/gtest.h>

using namespace varnok::reporting;
using Say = varnok::records::SearchPlan::Say;

namespace {

QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

TEST(WarehouseRules, MonthOfADate)
{
    // The month is the two digits between the dashes, and a date with no text gives an empty
    // month.
    EXPECT_EQ(monthText(u8("2024-05-06")), u8("05"));
    EXPECT_EQ(monthText(u8("")), u8(""));
}

TEST(WarehouseRules, WhichStockABookingMoves)
{
    using Stored = std::optional<Booking>;
    const QString a = u8("KXA"), b = u8("KXB");
    // stored is the booking as it was last saved, or nullopt when the save adds a new one. saved
    // is the booking being saved, and moves lists the stock changes expected.
    struct Case {
        const char *name;
        WarehouseDirection direction;
        Stored stored;
        Booking saved;
        QList<StockMove> moves;
    } cases[] = {
        {"in added", WarehouseDirection::In, std::nullopt, {a, u8("50")}, {{a, 50}}},
        {"in changed", WarehouseDirection::In, Stored({a, u8("50")}), {a, u8("30")}, {{a, -20}}},
        {"in unchanged", WarehouseDirection::In, Stored({a, u8("30")}), {a, u8("30")}, {}},
        {"out added", WarehouseDirection::Out, std::nullopt, {a, u8("50")}, {{a, -50}}},
        {"out changed", WarehouseDirection::Out, Stored({a, u8("50")}), {a, u8("30")}, {{a, 20}}},
        {"in to another product", WarehouseDirection::In, Stored({a, u8("50")}), {b, u8("30")}, {{a, -50}, {b, 30}}},
        {"out to another product", WarehouseDirection::Out, Stored({a, u8("50")}), {b, u8("30")}, {{a, 50}, {b, -30}}},
        {"whole numbers", WarehouseDirection::In, std::nullopt, {a, u8("12.9箱")}, {{a, 12}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(stockMovesForSave(c.direction, c.stored, c.saved), c.moves);
    }
    // A delete undoes the booking.
    EXPECT_EQ(stockMovesForDelete(WarehouseDirection::In, {a, u8("50")}), QList<StockMove>({{a, -50}}));
    EXPECT_EQ(stockMovesForDelete(WarehouseDirection::Out, {a, u8("50")}), QList<StockMove>({{a, 50}}));
    // The move is added to the stock read as a number, and an empty stock text reads as 0.
    EXPECT_EQ(stockAfter(u8("120"), 50), u8("170"));
    EXPECT_EQ(stockAfter(u8("20"), -50), u8("-30"));  // out bookings may go below nothing
    EXPECT_EQ(stockAfter(u8(""), 5), u8("5"));
}

TEST(WarehouseRules, SearchOptions)
{
    struct Case {
        // The five flags are passed in this order as the first five fields of WarehouseSearch.
        bool p, r, o, m, b;
        const char *order, *model;
        Say say;
        // For Say::Nothing the text is the expected SQL (empty when nothing is run). Otherwise it
        // is the notice shown.
        const char *text;  // the message, or the statement
        bool untick;
    } cases[] = {
        {false, false, false, false, false, "", "", Say::FailureNotice, "请选择要搜索的类型!", false},
        {true, false, false, false, false, "", "", Say::Nothing,
         "SELECT * FROM ckrb WHERE 生产日期 >= '2024-05-01' and 生产日期 <= '2024-05-31'", false},
        {false, true, false, false, false, "", "", Say::Nothing,
         "SELECT * FROM ckrb WHERE 出库日期 >= '2024-05-01' and 出库日期 <= '2024-05-31'", false},
        {false, false, true, false, false, "", "", Say::FailureNotice, "请选择要搜索的订单号!", false},
        {false, false, true, false, false, "PO'1", "", Say::Nothing, "SELECT * FROM ckrb WHERE 订单号 = 'PO''1'",
         false},
        {false, false, false, true, false, "", "", Say::FailureNotice, "请选择要搜索的产品型号!", false},
        {false, false, false, true, false, "", "KXA", Say::Nothing, "SELECT * FROM ckrb WHERE 产品型号 = 'KXA'", false},
        {true, false, false, true, false, "", "", Say::FailureNotice, "请选择要搜索的产品型号!", false},
        {false, true, false, true, false, "", "KXA", Say::Nothing,
         "SELECT * FROM ckrb WHERE 出库日期 >= '2024-05-01' and 出库日期 <= '2024-05-31' and 产品型号 = 'KXA'", false},
        {true, false, false, false, true, "", "", Say::FailureNotice, "你不能这样搜索,按月只用于分析!", true},
        {false, false, false, true, true, "", "KXA", Say::FailureNotice, "你不能这样搜索,按月只用于分析!", true},
        {true, false, false, true, true, "", "KXA", Say::Nothing, "", false},  // other combinations do nothing
        {false, false, false, false, true, "", "", Say::Nothing, "", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        // The range is fixed to May 2024 for every case, and the direction is Out, so each
        // statement reads ckrb.
        WarehouseSearch search{c.p, c.r, c.o, c.m, c.b, u8("2024-05-01"), u8("2024-05-31"), u8(c.order), u8(c.model)};
        const WarehouseSearchPlan planned = planWarehouseSearch(WarehouseDirection::Out, search);
        EXPECT_EQ(planned.plan.say, c.say);
        // Only one of the two texts is meaningful for each case, so the check picks sql or message
        // by the expected say.
        EXPECT_EQ(c.say == Say::Nothing ? planned.plan.sql : planned.plan.message, u8(c.text));
        EXPECT_EQ(planned.untickMonthly, c.untick);
    }
}

}  // namespace
