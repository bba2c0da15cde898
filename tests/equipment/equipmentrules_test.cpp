/*
 * Checks the pure equipment rules with no database: the SQL an equipment search and a repair
 * search build, the trend points read from repair rows, and the year and month taken from a mould
 * date. Each test is a table of cases run in a loop, and SCOPED_TRACE names the case that fails.
 */
#include "equipment/equipmentrules.h"

#include <gtest/gtest.h>

using namespace varnok;
using equipment::RepairSearch;
using equipment::TrendPoint;
using equipment::YearMonth;
using Say = records::SearchPlan::Say;

namespace {

// Builds a QString from UTF-8 source text; every Chinese literal in the cases passes through it
// before comparison.
QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

}  // namespace

TEST(EquipmentRules, EquipmentSearchMatchesTheWholeNumberQuoted)
{
    // In the second case the quote typed in the number is doubled inside the SQL literal, so O'1
    // becomes 'O''1'. The match is by equality, never a LIKE pattern.
    const struct {
        const char *typed, *sql;
    } cases[] = {
        {"1号机", "SELECT * FROM equipment WHERE 设备编号 = '1号机'"},
        {"O'1", "SELECT * FROM equipment WHERE 设备编号 = 'O''1'"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        const records::SearchPlan plan = equipment::planEquipmentSearch(u8(c.typed));
        EXPECT_EQ(plan.say, Say::Nothing);
        EXPECT_EQ(plan.sql, u8(c.sql));
    }
}

TEST(EquipmentRules, RepairSearchByTheTicksWithBothEndsOfTheRange)
{
    // With no tick the plan refuses with a failure notice and empty SQL. The date tick adds both
    // range ends as >= and <=. With both ticks the date clause comes first and the code clause is
    // appended with and.
    const struct {
        bool byCode, byDate;
        Say say;
        const char *message, *sql;
    } cases[] = {
        {false, false, Say::FailureNotice, "请选择要搜索的项目!", ""},
        {true, false, Say::Nothing, "", "SELECT * FROM equipmentchange WHERE 资材编号 = 'Z''1'"},
        {false, true, Say::Nothing, "",
         "SELECT * FROM equipmentchange WHERE 维修日期 >= '2024-05-01' and 维修日期 <= '2024-05-31'"},
        {true, true, Say::Nothing, "",
         "SELECT * FROM equipmentchange WHERE 维修日期 >= '2024-05-01' and 维修日期 <= '2024-05-31' and 资材编号 = "
         "'Z''1'"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.byCode << c.byDate);
        const records::SearchPlan plan =
            equipment::planRepairSearch({c.byCode, c.byDate, u8("Z'1"), u8("2024-05-01"), u8("2024-05-31")});
        EXPECT_EQ(plan.say, c.say);
        EXPECT_EQ(plan.message, u8(c.message));
        EXPECT_EQ(plan.sql, u8(c.sql));
    }
}

TEST(EquipmentRules, TrendHasOnePointPerMergedRowWithWholeCounts)
{
    // Builds a 16-cell row with only the month and count cells filled, at the column indexes the
    // rules read.
    auto row = [](const char *month, const char *count) {
        QStringList cells(16);
        cells[equipment::RepairMonthColumn] = u8(month);
        cells[equipment::RepairCountColumn] = u8(count);
        return cells;
    };
    // Counts become whole numbers: "1.9" gives 1 and the non-number "次" gives 0. A row with an
    // empty month still yields a point, and an empty input yields an empty trend.
    const QList<QStringList> rows = {row("5月", "4"), row("6月", "1.9"), row("", "2"), row("7月", "次")};
    const QList<TrendPoint> expected = {{u8("5月"), 4}, {u8("6月"), 1}, {u8(""), 2}, {u8("7月"), 0}};
    EXPECT_EQ(equipment::repairTrend(rows), expected);
    EXPECT_TRUE(equipment::repairTrend({}).isEmpty());
}

TEST(EquipmentRules, MouldDateGivesItsYearAndMonthTexts)
{
    const struct {
        const char *date, *year, *month;
    } cases[] = {
        {"2017-09-05", "2017", "09"},
        {"2024-12-31", "2024", "12"},
        {"", "", ""},
    };
    // An empty date gives an empty year and month rather than a failure.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.date);
        EXPECT_EQ(equipment::splitMouldDate(u8(c.date)), (YearMonth{u8(c.year), u8(c.month)}));
    }
}
