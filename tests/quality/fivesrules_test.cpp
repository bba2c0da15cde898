#include "quality/fivesrules.h"

#include <gtest/gtest.h>

using namespace varnok::quality;

TEST(FiveSRules, TotalOfTheItemScores)
{
    struct Case {
        QStringList scores;
        const char *total;
    } cases[] = {
        {{"8", "9", "10", "7", "9", "8.5"}, "51.5"},
        {{"", "", "", "", "", ""}, "0"},
        {{"0.1", "0.2", "", "", "", ""}, "0.3"},
        {{"8分", "优", "9", "", "", ""}, "17"},  // a score reads as its leading number
        {{"-2", "10", "", "", "", ""}, "8"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.scores.join(QLatin1Char(',')).toStdString());
        EXPECT_EQ(fiveSTotal(c.scores), QString::fromUtf8(c.total));
    }
}

TEST(FiveSRules, YearAndMonthOfTheDate)
{
    struct Case {
        const char *date, *year, *month;
    } cases[] = {
        {"2017-09-05", "2017", "09"},
        {"2026-12-31", "2026", "12"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.date);
        const YearMonth split = yearMonthOf(QString::fromUtf8(c.date));
        EXPECT_EQ(split.year, QString::fromUtf8(c.year));
        EXPECT_EQ(split.month, QString::fromUtf8(c.month));
    }
}
