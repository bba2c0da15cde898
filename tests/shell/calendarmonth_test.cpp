/*
 * Checks the calendar helpers as plain functions. calendarMonthLayout lays the month of a time
 * into a six-row, Sunday-first grid of cells, taking grey cells from the months on either side. It
 * marks today only inside the shown month and marks task days anywhere in the grid. The month
 * caption reads back through monthFromCaption with a month offset. calendarDayMessage names the
 * date of a clicked cell. scheduledTaskDays and schedulesOnDay read schedule rows, each a start
 * date followed by seven daily quantities.
 */
#include "shell/calendarmonth.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace varnok::ui {
namespace {

// Builds a local date and time, with the clock at midnight unless it is given.
QDateTime at(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second));
}

// Rows are counted from 1, and row 6 is the last. The cell index is (row − 1) × CalendarColumns +
// column.
std::vector<int> rowNumbers(const CalendarMonthLayout &layout, int row)
{
    std::vector<int> numbers;
    for (int column = 0; column < CalendarColumns; ++column)
        numbers.push_back(layout.days[static_cast<std::size_t>((row - 1) * CalendarColumns + column)].day);
    return numbers;
}

// firstRow and lastRow hold the day numbers of rows 1 and 6. firstCell and lastCell hold the dates
// of the grid's first and last cells.
struct LayoutCase {
    QDateTime time;
    QString caption;
    int leading;   // grey cells of the previous month
    int trailing;  // grey cells of the next month
    std::vector<int> firstRow;
    std::vector<int> lastRow;
    QDate firstCell;
    QDate lastCell;
};

TEST(CalendarMonthLayout, PlacesTheMonthBetweenItsNeighbours)
{
    const LayoutCase cases[] = {
        // Starts on a Tuesday.
        {at(2017, 8, 19, 9, 5),
         QStringLiteral("2017年8月"),
         2,
         9,
         {30, 31, 1, 2, 3, 4, 5},
         {3, 4, 5, 6, 7, 8, 9},
         QDate(2017, 7, 30),
         QDate(2017, 9, 9)},
        // Leading cells come from December of the year before.
        {at(2018, 1, 31, 23, 59, 59),
         QStringLiteral("2018年1月"),
         1,
         10,
         {31, 1, 2, 3, 4, 5, 6},
         {4, 5, 6, 7, 8, 9, 10},
         QDate(2017, 12, 31),
         QDate(2018, 2, 10)},
        // Starts on a Sunday with 28 days: no leading cells, two whole rows of the next month.
        {at(2015, 2, 1),
         QStringLiteral("2015年2月"),
         0,
         14,
         {1, 2, 3, 4, 5, 6, 7},
         {8, 9, 10, 11, 12, 13, 14},
         QDate(2015, 2, 1),
         QDate(2015, 3, 14)},
        // Starts on a Saturday: six leading cells, the month reaches into the last row.
        {at(2017, 7, 1),
         QStringLiteral("2017年7月"),
         6,
         5,
         {25, 26, 27, 28, 29, 30, 1},
         {30, 31, 1, 2, 3, 4, 5},
         QDate(2017, 6, 25),
         QDate(2017, 8, 5)},
        // After a leap February.
        {at(2016, 3, 15),
         QStringLiteral("2016年3月"),
         2,
         9,
         {28, 29, 1, 2, 3, 4, 5},
         {3, 4, 5, 6, 7, 8, 9},
         QDate(2016, 2, 28),
         QDate(2016, 4, 9)},
        // December leads into January of the next year.
        {at(2017, 12, 1),
         QStringLiteral("2017年12月"),
         5,
         6,
         {26, 27, 28, 29, 30, 1, 2},
         {31, 1, 2, 3, 4, 5, 6},
         QDate(2017, 11, 26),
         QDate(2018, 1, 6)},
    };
    for (const LayoutCase &c : cases) {
        SCOPED_TRACE(c.caption.toStdString());
        // An invalid today and no task days leave only the layout to check.
        const CalendarMonthLayout layout = calendarMonthLayout(c.time, QDate(), {});
        EXPECT_EQ(layout.caption, c.caption);
        // firstDay is the 1st of the month whatever the time of day, even at 23:59:59 on the 31st.
        EXPECT_EQ(layout.firstDay, QDate(c.time.date().year(), c.time.date().month(), 1));
        EXPECT_EQ(rowNumbers(layout, 1), c.firstRow);
        EXPECT_EQ(rowNumbers(layout, 6), c.lastRow);
        EXPECT_EQ(layout.days.front().date, c.firstCell);
        EXPECT_EQ(layout.days.back().date, c.lastCell);

        int leading = 0;
        int trailing = 0;
        for (std::size_t i = 0; i < layout.days.size(); ++i) {
            const CalendarDay &day = layout.days[i];
            SCOPED_TRACE(testing::Message() << "cell " << i);
            EXPECT_EQ(day.day, day.date.day());
            // The grid is one run of consecutive dates.
            if (i > 0) {
                EXPECT_EQ(layout.days[i - 1].date.addDays(1), day.date);
            }
            const bool inMonth = day.date.month() == c.time.date().month();
            // A cell is grey exactly when its date lies outside the shown month, and its part says
            // whether it comes before or after that month.
            EXPECT_EQ(day.grey(), !inMonth);
            if (day.part == CalendarMonthPart::Previous)
                ++leading;
            if (day.part == CalendarMonthPart::Next)
                ++trailing;
        }
        EXPECT_EQ(leading, c.leading);
        EXPECT_EQ(trailing, c.trailing);
    }
}

TEST(CalendarMonthLayout, HeaderRowIsSundayFirstWithRedWeekend)
{
    const QStringList expected = {QStringLiteral("周日"), QStringLiteral("周一"), QStringLiteral("周二"),
                                  QStringLiteral("周三"), QStringLiteral("周四"), QStringLiteral("周五"),
                                  QStringLiteral("周六")};
    EXPECT_EQ(calendarHeaders(), expected);
    // Sunday is column 0 and Saturday is column 6, and both are weekend columns.
    const bool weekend[] = {true, false, false, false, false, false, true};
    for (int column = 0; column < CalendarColumns; ++column)
        EXPECT_EQ(isWeekendColumn(column), weekend[column]) << "column " << column;
}

struct TodayCase {
    QDate today;
    int cell;  // -1: no cell is today
};

TEST(CalendarMonthLayout, MarksTodayOnlyInTheShownMonth)
{
    // August 2017 has 2 leading cells, so the 19th is cell 2 + 18 = 20 and the 31st is cell 32.
    // July 31 is cell 1 and September 1 is cell 33, but both are grey.
    const TodayCase cases[] = {
        {QDate(2017, 8, 19), 20},
        {QDate(2017, 8, 1), 2},
        {QDate(2017, 8, 31), 32},
        // Shown grey, so not marked.
        {QDate(2017, 7, 31), -1},
        {QDate(2017, 9, 1), -1},
        // Same day and month, another year.
        {QDate(2016, 8, 19), -1},
        {QDate(), -1},
    };
    for (const TodayCase &c : cases) {
        SCOPED_TRACE(c.today.toString(Qt::ISODate).toStdString());
        // The shown month comes from August 10, so only a today inside August 2017 is marked.
        const CalendarMonthLayout layout = calendarMonthLayout(at(2017, 8, 10, 12), c.today, {});
        for (int i = 0; i < CalendarDayCells; ++i)
            EXPECT_EQ(layout.days[static_cast<std::size_t>(i)].today, i == c.cell) << "cell " << i;
    }
}

TEST(CalendarMonthLayout, MarksTaskDaysAlsoInNeighbouringMonths)
{
    // July 30 is cell 0, August 19 is cell 20 and September 9 is cell 41. October 1 and the 2016
    // date fall outside the grid.
    const QSet<QDate> tasks = {QDate(2017, 7, 30), QDate(2017, 8, 19), QDate(2017, 9, 9), QDate(2017, 10, 1),
                               QDate(2016, 8, 2)};
    const CalendarMonthLayout layout = calendarMonthLayout(at(2017, 8, 5), QDate(2017, 8, 19), tasks);
    for (int i = 0; i < CalendarDayCells; ++i) {
        const CalendarDay &day = layout.days[static_cast<std::size_t>(i)];
        EXPECT_EQ(day.task, i == 0 || i == 20 || i == 41) << "cell " << i;
    }
    // Cell 20 is both today and a task day, so the two marks do not replace each other.
    EXPECT_TRUE(layout.days[20].today && layout.days[20].task);
}

// months is the number of months to move from the caption's month, and expected is nullopt when
// the caption cannot be read.
struct CaptionCase {
    QString caption;
    int months;
    std::optional<QDateTime> expected;
};

TEST(CalendarCaption, ReadsTheShownMonthBack)
{
    const CaptionCase cases[] = {
        {QStringLiteral("2017年8月"), 0, at(2017, 8, 1, 12, 30, 25)},
        {QStringLiteral("2017年1月"), -1, at(2016, 12, 1, 12, 30, 25)},
        {QStringLiteral("2017年12月"), 1, at(2018, 1, 1, 12, 30, 25)},
        {QStringLiteral("2017年8月"), 1, at(2017, 9, 1, 12, 30, 25)},
        {QStringLiteral("2016年3月"), -1, at(2016, 2, 1, 12, 30, 25)},
        {QString(), -1, std::nullopt},
        {QStringLiteral("2017年13月"), 1, std::nullopt},
        {QStringLiteral("2017-08"), 1, std::nullopt},
    };
    for (const CaptionCase &c : cases) {
        SCOPED_TRACE(testing::Message() << c.caption.toStdString() << " " << c.months);
        EXPECT_EQ(monthFromCaption(c.caption, c.months), c.expected);
        if (c.months == 0) {
            // shownMonthFromCaption is checked only with no move, where it must agree with
            // monthFromCaption.
            EXPECT_EQ(shownMonthFromCaption(c.caption), c.expected);
        }
    }
}

TEST(CalendarCaption, RoundTripsEveryMonthOfAYear)
{
    for (int month = 1; month <= 12; ++month) {
        const QDateTime time = at(2019, month, 28, 7, 45);
        // A caption made by the layout reads back to the 1st of the same month for each of the
        // twelve months.
        const std::optional<QDateTime> back = shownMonthFromCaption(calendarMonthLayout(time, {}, {}).caption);
        ASSERT_TRUE(back.has_value()) << month;
        EXPECT_EQ(back->date(), QDate(2019, month, 1));
    }
}

// shown is the shown month, and day is the number in the clicked cell. grey says whether that cell
// is grey, and task and today are the two marks named in the message.
struct MessageCase {
    QDate shown;
    int day;
    bool grey;
    bool task;
    bool today;
    QString expected;
};

TEST(CalendarDayMessage, NamesTheDateAndTheTwoFlags)
{
    const QDate august(2017, 8, 1);
    const MessageCase cases[] = {
        {august, 30, true, false, false, QStringLiteral("选择的日期是：2017-7-30\r\n是否有任务：假\r\n是否是今天：假")},
        {august, 1, true, false, false, QStringLiteral("选择的日期是：2017-9-1\r\n是否有任务：假\r\n是否是今天：假")},
        {august, 19, false, true, true, QStringLiteral("选择的日期是：2017-8-19\r\n是否有任务：真\r\n是否是今天：真")},
        {august, 2, false, true, false, QStringLiteral("选择的日期是：2017-8-2\r\n是否有任务：真\r\n是否是今天：假")},
        // A grey 16 is the previous month, a grey 15 the next.
        {august, 16, true, false, false, QStringLiteral("选择的日期是：2017-7-16\r\n是否有任务：假\r\n是否是今天：假")},
        {august, 15, true, false, false, QStringLiteral("选择的日期是：2017-9-15\r\n是否有任务：假\r\n是否是今天：假")},
        // Across the year in both directions.
        {QDate(2018, 1, 1), 31, true, true, false,
         QStringLiteral("选择的日期是：2017-12-31\r\n是否有任务：真\r\n是否是今天：假")},
        {QDate(2017, 12, 1), 6, true, false, false,
         QStringLiteral("选择的日期是：2018-1-6\r\n是否有任务：假\r\n是否是今天：假")},
    };
    for (const MessageCase &c : cases) {
        SCOPED_TRACE(c.expected.toStdString());
        EXPECT_EQ(calendarDayMessage(c.shown, c.day, c.grey, c.task, c.today), c.expected);
    }
}

struct ScheduleCase {
    const char *name;
    QList<ScheduleDays> rows;
    QSet<QDate> expected;
};

// The seven quantities belong to the start date and the six days after it.
ScheduleDays row(const QString &start, std::array<QString, 7> quantities)
{
    return ScheduleDays{start, quantities};
}

TEST(ScheduledTaskDays, FollowTheFilledDaysFromTheStartDate)
{
    const QString none;
    const ScheduleCase cases[] = {
        {"two days",
         {row(QStringLiteral("2017年8月19日"), {"440", "360", none, none, none, none, none})},
         {QDate(2017, 8, 19), QDate(2017, 8, 20)}},
        {"over a month end with an empty and a zero day",
         {row(QStringLiteral("2017年8月30日"), {"100", none, "100", "0", "100", none, none})},
         {QDate(2017, 8, 30), QDate(2017, 9, 1), QDate(2017, 9, 3)}},
        {"a whole week over the year end",
         {row(QStringLiteral("2017年12月30日"), {"5", "5", "5", "5", "5", "5", "5"})},
         {QDate(2017, 12, 30), QDate(2017, 12, 31), QDate(2018, 1, 1), QDate(2018, 1, 2), QDate(2018, 1, 3),
          QDate(2018, 1, 4), QDate(2018, 1, 5)}},
        {"a start date with a time of day",
         {row(QStringLiteral("2017年8月19日8时5分"), {none, "20", none, none, none, none, "1"})},
         {QDate(2017, 8, 20), QDate(2017, 8, 25)}},
        {"texts that are no quantity",
         {row(QStringLiteral("2017年8月19日"), {" ", "0.0", "abc", "00", none, none, "0.5"})},
         {QDate(2017, 8, 25)}},
        {"unreadable start dates",
         {row(QStringLiteral("2017-08-19"), {"1", "1", none, none, none, none, none}),
          row(QString(), {"1", none, none, none, none, none, none}),
          row(QStringLiteral("2017年2月30日"), {"1", none, none, none, none, none, none}),
          row(QStringLiteral("2017年9月1日"), {"7", none, none, none, none, none, none})},
         {QDate(2017, 9, 1)}},
        {"rows overlap",
         {row(QStringLiteral("2017年8月1日"), {"1", "1", "1", none, none, none, none}),
          row(QStringLiteral("2017年8月2日"), {"1", "1", "1", none, none, none, none})},
         {QDate(2017, 8, 1), QDate(2017, 8, 2), QDate(2017, 8, 3), QDate(2017, 8, 4)}},
        {"no rows", {}, {}},
    };
    for (const ScheduleCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(scheduledTaskDays(c.rows), c.expected);
    }
}

// Every planned row gets the model X-1, so the lines below differ only in stage, order, machine
// and quantity.
ScheduleDays planned(const QString &stage, const QString &order, const QString &machine, const QString &start,
                     std::array<QString, 7> quantities)
{
    ScheduleDays planned{start, quantities};
    planned.stage = stage;
    planned.orderNumber = order;
    planned.model = QStringLiteral("X-1");
    planned.machine = machine;
    return planned;
}

// On September 1, D-1 counts its slot 2 (200) and D-3 its slot 0 (40). D-2 has 0 in slot 1, D-4's
// date cannot be read, and D-5's seventh day is August 31.
TEST(SchedulesOnDay, ListTheRowsPlannedOnTheDateWithTheirQuantity)
{
    const QString none;
    const QList<ScheduleDays> rows = {
        planned(QStringLiteral("成型"), QStringLiteral("D-1"), QStringLiteral("3"), QStringLiteral("2017年8月30日"),
                {"300", none, "200", none, none, none, none}),
        // Nothing planned on the day itself, only around it.
        planned(QStringLiteral("拆边"), QStringLiteral("D-2"), QStringLiteral("5"), QStringLiteral("2017年8月31日"),
                {"10", "0", "10", none, none, none, none}),
        planned(QStringLiteral("检查"), QStringLiteral("D-3"), QString(), QStringLiteral("2017年9月1日"),
                {"40", none, none, none, none, none, none}),
        planned(QStringLiteral("检查"), QStringLiteral("D-4"), QStringLiteral("1"), QStringLiteral("不是日期"),
                {"40", none, none, none, none, none, none}),
        // Its seventh day is the day before.
        planned(QStringLiteral("成型"), QStringLiteral("D-5"), QStringLiteral("1"), QStringLiteral("2017年8月25日"),
                {"1", "1", "1", "1", "1", "1", "1"}),
    };
    const QDate day(2017, 9, 1);
    // The lines keep the rows' order, and D-3's line has no machine part because its machine is
    // empty.
    EXPECT_EQ(schedulesOnDay(rows, day), (QStringList{QStringLiteral("成型  订单号 D-1  型号 X-1  机台 3  数量 200"),
                                                      QStringLiteral("检查  订单号 D-3  型号 X-1  数量 40")}));
    // With a limit of 1, the first line is kept and a last line counts the one row left out.
    EXPECT_EQ(schedulesOnDay(rows, day, 1),
              (QStringList{QStringLiteral("成型  订单号 D-1  型号 X-1  机台 3  数量 200"), QStringLiteral("……另有1条排单")}));
    EXPECT_TRUE(schedulesOnDay(rows, QDate(2017, 9, 4)).isEmpty());

    // With no schedule lines, the message is returned unchanged.
    EXPECT_EQ(calendarDayMessageWithSchedules(QStringLiteral("选择的日期是：2017-9-4"), {}),
              QStringLiteral("选择的日期是：2017-9-4"));
}

}  // namespace
}  // namespace varnok::ui
