/*
 * Checks the order rules that need no database: the generated order number, the planned hours,
 * material and finish date, the remainders a new order starts with, and the query or message a
 * search form turns into. Each rule takes and returns texts or plain values, so the cases read as
 * tables. planOrderDates returns an empty optional when it cannot compute a plan. planOrderSearch
 * returns a SearchPlan that holds how to speak, the message and the SQL.
 */
#include "orders/orderrules.h"

#include "text/datetimetext.h"

#include <gtest/gtest.h>

using namespace varnok::orders;

TEST(OrderRules, OrderNumbersFromTodayAndTheLastId)
{
    // The number is PO, then the year, then the month and day with no padding, then a 0, then the
    // last id. For example, 2024-5-7 with 15 gives PO 2024 5 7 0 15.
    EXPECT_EQ(generateOrderNumber(QDate(2024, 5, 7), 15), QStringLiteral("PO202457015"));
    EXPECT_EQ(generateOrderNumber(QDate(2024, 5, 7), 0), QStringLiteral("PO20245700"));
    EXPECT_EQ(generateOrderNumber(QDate(2026, 12, 13), 1204), QStringLiteral("PO2026121301204"));
}

TEST(OrderRules, PlannedHoursMaterialAndFinish)
{
    // The cases fit 4 cavities × 10 shots = 40 pieces an hour, so 1000 pieces take 25 hours. They
    // fit material = ordered ÷ cavities × weight ÷ 1000, rounded up, so 250 shots × 50 = 12.5
    // becomes 13. With 11 hours a day, less than a day adds no days, and from one day on the whole
    // days plus one are added: 2.27 → 3, 1 → 2.
    const QDate start(2024, 5, 7);
    struct Case {
        const char *ordered, *cavities, *shots, *weight;
        const char *hours, *material;
        int daysAdded;
    } cases[] = {
        {"1000", "4", "10", "50", "25", "13", 3},  // 25 / 11 ≈ 2.27 days; 12.5 kg rounds up
        {"400", "4", "10", "50", "10", "5", 0},    // less than a day: the same day
        {"440", "4", "10", "50", "11", "6", 2},    // exactly one day
        {"0", "4", "10", "50", "0", "0", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.ordered);
        const auto plan = planOrderDates(start, QString::fromLatin1(c.ordered), QString::fromLatin1(c.cavities),
                                         QString::fromLatin1(c.shots), QString::fromLatin1(c.weight));
        ASSERT_TRUE(plan);
        EXPECT_EQ(plan->workHours, QString::fromLatin1(c.hours));
        EXPECT_EQ(plan->material, QString::fromLatin1(c.material));
        EXPECT_EQ(plan->finish, varnok::text::plainDateText(start.addDays(c.daysAdded)));
    }
    // A zero, empty or unreadable factor gives no plan at all rather than a plan of zeros.
    EXPECT_EQ(planOrderDates(start, "1000", "0", "10", "50"), std::nullopt);
    EXPECT_EQ(planOrderDates(start, "1000", "4", "", "50"), std::nullopt);
    EXPECT_EQ(planOrderDates(start, "1000", "abc", "10", "50"), std::nullopt);
}

TEST(OrderRules, InitialRemainders)
{
    // The second text comes off the moulding remainder only: 1000 − 200 = 800. Trimming and
    // inspection start at the full 1000, and the order starts as not complete. The window passes
    // the product's stock as this second text.
    const Remainders r = initialRemainders(QStringLiteral("1000"), QStringLiteral("200"));
    EXPECT_EQ(r.moulding, QStringLiteral("800"));
    EXPECT_EQ(r.trimming, QStringLiteral("1000"));
    EXPECT_EQ(r.inspection, QStringLiteral("1000"));
    EXPECT_EQ(r.complete, QStringLiteral("否"));
    // An empty second text counts as nothing to subtract.
    EXPECT_EQ(initialRemainders(QStringLiteral("1000"), QString()).moulding, QStringLiteral("1000"));
}

namespace {

// Bit flags, so one int can pick any mix of the four search ticks.
enum Tick { Date = 1, Internal = 2, External = 4, Customer = 8 };

// Builds a search with the May range always set. Number and customer default to empty texts, so
// the cases can test missing input.
OrderSearch ticked(int ticks, const char *number = "", const char *customer = "")
{
    OrderSearch search;
    search.byDate = ticks & Date;
    search.byInternalNumber = ticks & Internal;
    search.byExternalNumber = ticks & External;
    search.byCustomer = ticks & Customer;
    search.start = QStringLiteral("2024-05-01");
    search.end = QStringLiteral("2024-05-31");
    search.number = QString::fromUtf8(number);
    search.customer = QString::fromUtf8(customer);
    return search;
}

}  // namespace

TEST(OrderRules, SearchesByTicksAndTexts)
{
    using Say = SearchPlan::Say;
    struct Case {
        OrderSearch search;
        Say say;
        QString message;
        QString sql;
    } cases[] = {
        {ticked(0), Say::MessageBox, QStringLiteral("请选择要搜索的类型！"), QString()},
        {ticked(Date), Say::Nothing, QString(),
         QStringLiteral("select * from po where 下单日期 >= '2024-05-01' and 下单日期 <= '2024-05-31'")},
        {ticked(Internal), Say::FailureNotice, QStringLiteral("请输入要搜索的订单号!"), QString()},
        {ticked(External), Say::FailureNotice, QStringLiteral("请输入要搜索的订单号!"), QString()},
        {ticked(Internal, "PO1'"), Say::Nothing, QString(), QStringLiteral("select * from po where 订单号='PO1'''")},
        {ticked(External, "C-7"), Say::Nothing, QString(), QStringLiteral("select * from po where 客户订单号='C-7'")},
        {ticked(Date | Customer, "", "华瑞"), Say::Nothing, QString(),
         QStringLiteral(
             "select * from po where 下单日期 >= '2024-05-01' and 下单日期 <= '2024-05-31' and 客户名称 = '华瑞'")},
        {ticked(Customer, "", "华瑞"), Say::Nothing, QString(), QString()},
    };
    // No tick asks for a message box, and a number search without a number gives a failure notice.
    // The quote in PO1' is doubled inside the SQL, and the customer clause joins the date clause
    // with and. The customer tick on its own yields no query and says nothing.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sql.toStdString() + c.message.toStdString());
        const SearchPlan plan = planOrderSearch(c.search);
        EXPECT_EQ(plan.say, c.say);
        EXPECT_EQ(plan.message, c.message);
        EXPECT_EQ(plan.sql, c.sql);
    }
}
