#include "closing/closedmonth.h"

#include <gtest/gtest.h>

using namespace varnok::closing;

// Dates as old rows and other programs stored them: each is in one month or in none.
TEST(ClosedMonth, MonthOfAStoredDate)
{
    const struct {
        const char *stored;
        const char *month;
    } cases[] = {
        {"2025-05-05", "2025-05"},
        {"2025-05-5", "2025-05"},
        {"2025-05-05 08:00:00", "2025-05"},
        {"2025-05", "2025-05"},
        {"2025-05-32", "2025-05"},  // no real day, but paid and locked in May
        {"2024-02-30", "2024-02"},
        {"2025-12-31", "2025-12"},
        {"2025-5-5", ""},  // read as text it would sort into December
        {"2025-051", ""},
        {" 2025-05-05", ""},
        {"2025-13-01", ""},
        {"2025-00-10", ""},
        {"2025/05/05", ""},
        {"2024年5月3日", ""},
        {"2025-0", ""},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(monthOfStoredDate(QString::fromUtf8(c.stored)), QString::fromUtf8(c.month)) << c.stored;
}

TEST(ClosedMonth, MonthsAndCaptions)
{
    EXPECT_EQ(nextMonth(QStringLiteral("2024-12")), QStringLiteral("2025-01"));
    EXPECT_EQ(nextMonth(QStringLiteral("2024-5")), QString());
    EXPECT_EQ(monthCaption(QStringLiteral("2024-05")), QStringLiteral("2024年5月"));
    EXPECT_EQ(monthCaption(QStringLiteral("2024-5")), QStringLiteral("2024-5"));
    EXPECT_TRUE(closedMonthRefusal(QStringLiteral("2024-05")).startsWith(QStringLiteral("2024年5月的工资已确认")));
    // A text that is no month selects nothing rather than something.
    EXPECT_EQ(storedDateInMonth(QStringLiteral("`d`"), QStringLiteral("2024-5%")), QStringLiteral("FALSE"));
}
