/*
 * Tests the personnel rules as plain functions, with no database or window. It covers the SQL that
 * a name search or a change search builds, where an employee's photo file lies, the day-count,
 * month and range texts, which chart case a set of analysis ticks selects, and the series
 * changeChart makes of list rows. Each test walks a table of cases, with SCOPED_TRACE naming the
 * case that fails.
 */
#include "people/peoplerules.h"

#include <gtest/gtest.h>

using namespace varnok::people;
using varnok::records::SearchPlan;

namespace {

QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

constexpr int Red = 255;
constexpr int Yellow = 65535;
constexpr int Purple = 8388736;
constexpr int Blue = 16711680;
constexpr int Magenta = 16711935;

// A transfer record's list row: name, leave days, absence days and month in their cells.
QStringList record(const char *name, const char *leave, const char *absence, const char *month)
{
    // A 17-cell row with only the four cells the charts read filled in.
    QStringList row(17);
    row[NameCell] = u8(name);
    row[LeaveCell] = u8(leave);
    row[AbsenceCell] = u8(absence);
    row[MonthCell] = u8(month);
    return row;
}

}  // namespace

TEST(PeopleRules, NameSearchAndPhotoFileTakeTheNameAsText)
{
    // A quote in the name is doubled, so O'Neil stays one SQL string literal, and the plan asks
    // for no notice.
    EXPECT_EQ(planNameSearch(u8("O'Neil")).sql, u8("SELECT * FROM personnel WHERE 姓名 = 'O''Neil'"));
    EXPECT_EQ(planNameSearch(u8("O'Neil")).say, SearchPlan::Say::Nothing);

    // The photo is base/员工图片/<name>.png and a quote is kept. An empty name, or one with .. before
    // either slash, gives an empty path.
    struct Case {
        const char *name;
        const char *file;
    } cases[] = {
        {"张三", "/opt/varnok/员工图片/张三.png"},
        {"O'Neil", "/opt/varnok/员工图片/O'Neil.png"},
        {"", ""},
        {"../张三", ""},
        {"..\\张三", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(photoFile(u8("/opt/varnok"), u8(c.name)), u8(c.file));
    }
}

TEST(PeopleRules, DaysMonthsAndRangeTexts)
{
    // The day count is end minus start, signed: 2024-02-28 to 2024-03-01 crosses the 29th and
    // gives 2, and 12-30 to 01-02 across the year gives 3.
    struct Case {
        QDate start, end;
        const char *days;
    } cases[] = {
        {{2024, 5, 3}, {2024, 5, 5}, "2"},   {{2024, 5, 5}, {2024, 5, 3}, "-2"},
        {{2024, 5, 5}, {2024, 5, 5}, "0"},   {{2024, 2, 28}, {2024, 3, 1}, "2"},  // a leap year's February
        {{2023, 12, 30}, {2024, 1, 2}, "3"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.days);
        EXPECT_EQ(dayDifferenceText(c.start, c.end), u8(c.days));
    }
    // monthOfSave gives the month number alone, with no year or leading zero. rangeText writes
    // y-M-d unpadded, joined by 至.
    EXPECT_EQ(monthOfSave({2024, 5, 31}), u8("5"));
    EXPECT_EQ(monthOfSave({2024, 12, 1}), u8("12"));
    EXPECT_EQ(monthOfSave({2025, 1, 9}), u8("1"));
    EXPECT_EQ(rangeText({2024, 5, 7}, {2024, 5, 31}), u8("2024-5-7至2024-5-31"));
    EXPECT_EQ(rangeText({2024, 10, 1}, {2025, 1, 10}), u8("2024-10-1至2025-1-10"));
}

TEST(PeopleRules, ChangeSearchSaysWhatIsMissingQuotesItsValuesAndComparesInBothRanges)
{
    // A name alone with no box ticked plans nothing: a failure notice, empty records SQL and no
    // comparison.
    ChangeSearch none;
    none.name = u8("张三");
    EXPECT_EQ(planChangeSearch(none).records.say, SearchPlan::Say::FailureNotice);
    EXPECT_EQ(planChangeSearch(none).records.message, u8("请选择要搜索的项目!"));
    EXPECT_TRUE(planChangeSearch(none).records.sql.isEmpty());
    EXPECT_TRUE(planChangeSearch(none).comparisonSql.isEmpty());

    ChangeSearch named;
    named.byName = true;
    named.name = u8("O'Neil");
    // The name reaches the SQL quoted, its quote doubled; without comparing ranges there is no
    // second query.
    EXPECT_TRUE(planChangeSearch(named).records.sql.contains(u8("'O''Neil'")));
    EXPECT_TRUE(planChangeSearch(named).comparisonSql.isEmpty());

    // Comparing ranges limits each list to its own range, without 按日期 too.
    ChangeSearch compared;
    compared.leave = true;
    compared.compareRanges = true;
    compared.start1 = {2024, 5, 1};
    compared.end1 = {2024, 5, 31};
    compared.start2 = {2024, 6, 1};
    compared.end2 = {2024, 6, 30};
    const ChangeSearchPlan plan = planChangeSearch(compared);
    // The first range's ends appear in the records SQL, the second's only in the comparison SQL.
    EXPECT_EQ(plan.records.say, SearchPlan::Say::Nothing);
    EXPECT_TRUE(plan.records.sql.contains(u8("'2024-05-01'")));
    EXPECT_TRUE(plan.records.sql.contains(u8("'2024-05-31'")));
    EXPECT_TRUE(plan.comparisonSql.contains(u8("'2024-06-01'")));
    EXPECT_TRUE(plan.comparisonSql.contains(u8("'2024-06-30'")));
    EXPECT_FALSE(plan.comparisonSql.contains(u8("2024-05")));
}
// The search's rows for every combination of ticks are checked against a database in the window's tests.

TEST(PeopleRules, TheFirstChartCaseThatAppliesIsTaken)
{
    // Tick bits in the order the AnalysisTicks initializer below takes them.
    enum { N = 1, D = 2, L = 4, A = 8, M = 16, C = 32, MC = 64 };
    // When no rule applies, the result falls back to LeavePerPerson, as for no ticks or C alone.
    struct Case {
        int ticks;
        ChartCase chart;
    } cases[] = {
        {0, ChartCase::LeavePerPerson},
        {L, ChartCase::LeavePerPerson},
        {N | D | L, ChartCase::LeavePerPerson},
        {A, ChartCase::AbsencePerPerson},
        {N | D | A, ChartCase::AbsencePerPerson},
        {A | M, ChartCase::LeavePerPerson},  // by month needs 按日期
        {L | A, ChartCase::LeaveAndAbsencePerPerson},
        {L | A | MC, ChartCase::LeavePerPerson},
        {C | L, ChartCase::LeaveTotalsOfRanges},
        {C | L | A | M, ChartCase::LeaveTotalsOfRanges},
        {C | L | MC, ChartCase::LeavePerPerson},
        {C | A, ChartCase::AbsenceTotalsOfRanges},
        {C | A | D | M, ChartCase::AbsenceTotalsOfRanges},
        {M | L | D, ChartCase::LeavePerMonth},
        {M | L, ChartCase::LeavePerPerson},
        {M | L | D | A, ChartCase::LeavePerPerson},
        {M | D | A, ChartCase::AbsencePerMonth},
        {N | M | D | A, ChartCase::AbsencePerMonth},
        {M | D | A | MC, ChartCase::AbsencePerMonthOfBothLists},
        {M | D | A | MC | C, ChartCase::LeavePerPerson},  // C with A alone would take totals, but MC rules them out
        {C, ChartCase::LeavePerPerson},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.ticks);
        const AnalysisTicks ticks{(c.ticks & N) != 0, (c.ticks & D) != 0, (c.ticks & L) != 0, (c.ticks & A) != 0,
                                  (c.ticks & M) != 0, (c.ticks & C) != 0, (c.ticks & MC) != 0};
        EXPECT_EQ(chartCaseFor(ticks), c.chart);
    }
    // Totals of ranges chart no months. The per-month case of both lists charts months and merges
    // the comparison list, while plain AbsencePerMonth does not merge it.
    EXPECT_FALSE(chartsMonths(ChartCase::LeaveTotalsOfRanges));
    EXPECT_TRUE(chartsMonths(ChartCase::AbsencePerMonthOfBothLists));
    EXPECT_TRUE(mergesComparisonList(ChartCase::AbsencePerMonthOfBothLists));
    EXPECT_FALSE(mergesComparisonList(ChartCase::AbsencePerMonth));
}

TEST(PeopleRules, EachChartCaseNamesColoursAndValuesItsSeries)
{
    // Per person: the rows as listed; per month: rows merged by month already.
    const QList<QStringList> rows = {record("张三", "2.9", "1", "5"), record("李四", "半天", "3", "6"),
                                     record("王五", "-1.5", "", "7")};
    // Day cells become whole values cut toward zero: 2.9 gives 2, -1.5 gives -1, and 半天 or an
    // empty cell gives 0.
    const QList<QStringList> comparison = {record("张三", "4", "2", "6"), record("李四", "1", "5", "6")};
    const QString range1 = u8("2024-5-1至2024-5-31");
    const QString range2 = u8("2024-6-1至2024-6-30");
    const QStringList names = {u8("张三"), u8("李四"), u8("王五")};
    const QStringList months = {u8("5月"), u8("6月"), u8("7月")};
    // Totals of ranges sum each list, one colour per bar: leave 2 + 0 - 1 = 1 against 4 + 1 = 5,
    // and absence 1 + 3 + 0 = 4 against 2 + 5 = 7.
    struct Case {
        const char *name;
        ChartCase chart;
        PlainChart expected;
    } cases[] = {
        {"leave per person",
         ChartCase::LeavePerPerson,
         {false, u8("姓名"), names, {{u8("请假天数"), Magenta, {}, {2, 0, -1}}}}},
        {"absence per person",
         ChartCase::AbsencePerPerson,
         {false, u8("姓名"), names, {{u8("旷工天数"), Red, {}, {1, 3, 0}}}}},
        {"leave and absence per person",
         ChartCase::LeaveAndAbsencePerPerson,
         {false, u8("姓名"), names, {{u8("请假天数"), Yellow, {}, {2, 0, -1}}, {u8("旷工天数"), Red, {}, {1, 3, 0}}}}},
        {"leave totals of two ranges",
         ChartCase::LeaveTotalsOfRanges,
         {false,
          u8("姓名"),
          {range1, range2},
          {{u8("2024-5-1至2024-5-31和 2024-6-1至2024-6-30"), Yellow, {Yellow, Red}, {1, 5}}}}},
        {"absence totals of two ranges",
         ChartCase::AbsenceTotalsOfRanges,
         {false,
          u8("姓名"),
          {range1, range2},
          {{u8("2024-5-1至2024-5-31 和 2024-6-1至2024-6-30"), Yellow, {Yellow, Red}, {4, 7}}}}},
        {"leave per month",
         ChartCase::LeavePerMonth,
         {true, u8("月份"), months, {{u8("请假天数"), Purple, {}, {2, 0, -1}}}}},
        {"absence per month",
         ChartCase::AbsencePerMonth,
         {true, u8("月份"), months, {{u8("旷工天数"), Red, {}, {1, 3, 0}}}}},
        {"absence per month of both lists",
         ChartCase::AbsencePerMonthOfBothLists,
         {true, u8("月份"), months, {{u8("旷工天数"), Red, {}, {1, 3, 0}}, {u8("旷工天数"), Blue, {}, {2, 5}}}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(changeChart(c.chart, rows, comparison, range1, range2), c.expected);
    }

    // The longer list gives the month labels; an empty list gives no points.
    const PlainChart longer =
        changeChart(ChartCase::AbsencePerMonthOfBothLists, {record("张三", "", "1", "5")}, comparison, range1, range2);
    EXPECT_EQ(longer.categories, QStringList({u8("5月"), u8("6月")}));
    // With no rows a per-person chart has no categories, yet totals of ranges still give two zero
    // bars.
    EXPECT_TRUE(changeChart(ChartCase::LeavePerPerson, {}, comparison, range1, range2).categories.isEmpty());
    EXPECT_EQ(changeChart(ChartCase::LeaveTotalsOfRanges, {}, {}, range1, range2).series.value(0).values,
              QList<double>({0, 0}));
}
