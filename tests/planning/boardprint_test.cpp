/*
 * Checks how a schedule board is printed: two machines over two weeks, with orders, an
 * over-capacity day and a repair day, printed for one stage and then for three. The grid must be
 * landscape with eight columns and a page break after each week. Each machine gets one lane per
 * stage, and no cell may go below the smallest printed font.
 */
#include "planning/boardprint.h"

#include <gtest/gtest.h>

using namespace varnok;
using namespace varnok::planning;

namespace {

QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

// Makes a row with Id 1, model P and standard capacity 100, plus one 第N天 column per schedule day.
// days.value returns an empty string past the list, so later days stay empty.
ScheduleRow schedule(StageKind stage, const char *order, const char *machine, const char *start, const QStringList &days)
{
    QStringList columns = {u8("Id"), u8("订单号"), u8("机台号"), u8("产品型号"), u8("标准产能"), u8("开始日期")};
    QStringList values = {u8("1"), u8(order), u8(machine), u8("P"), u8("100"), u8(start)};
    for (int d = 0; d < ScheduleDays; ++d) {
        columns << QStringLiteral("第%1天").arg(d + 1);
        values << days.value(d);
    }
    return ScheduleRow{stage, records::Record(columns, values), true};
}

}  // namespace

TEST(BoardPrint, OneLandscapePageAWeekNothingBelowTheSmallestFont)
{
    BoardInput input;
    input.from = QDate(2024, 5, 6);
    input.to = QDate(2024, 5, 19);
    input.today = QDate(2024, 5, 1);
    input.machines = {u8("M1"), u8("M2")};
    // O1 on M1 has 80 on its first day (10 May) and 50 on its fourth day (13 May).
    input.schedules = {schedule(StageKind::Moulding, "O1", "M1", "2024年5月10日", {"80", "", "", "50"}),
                       schedule(StageKind::Moulding, "O2", "M1", "2024年5月10日", {"30"}),
                       schedule(StageKind::Trimming, "O1", "M2", "2024年5月13日", {"20"})};
    input.repairs = {{u8("M2"), QDate(2024, 5, 7)}};
    const Board board = buildBoard(input);

    struct Case {
        QList<StageKind> stages;
        int machineRows;  // per week
    } cases[] = {{{StageKind::Moulding}, 2}, {{StageKind::Moulding, StageKind::Trimming, StageKind::Inspection}, 6}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.machineRows);
        // Prints two weeks starting from input.from.
        const output::PrintGrid grid = boardPrintGrid(board, c.stages, input.from, 2);
        EXPECT_EQ(grid.pageSettings().orientation, 1);
        EXPECT_EQ(grid.columnCount(), 8);
        // Each week has two heading rows before its machine lanes.
        const int weekRows = 2 + c.machineRows;
        ASSERT_EQ(grid.rowCount(), 2 * weekRows);
        for (int row = 1; row <= grid.rowCount(); ++row) {
            // A page ends exactly after the last row of each week.
            EXPECT_EQ(grid.pageEndsAfter(row), row % weekRows == 0) << row;
            for (int column = 1; column <= grid.columnCount(); ++column)
                EXPECT_GE(grid.cell(row, column).fontSize, output::MinimumPrintedFont) << row << "/" << column;
        }
        EXPECT_EQ(grid.text(2, 1), u8("机台"));
        EXPECT_EQ(grid.text(2, 2), u8("5月6日 周一"));
        EXPECT_EQ(grid.text(weekRows + 2, 2), u8("5月13日 周一"));
        // M1 on Friday the 10th: two orders, over the day's capacity.
        EXPECT_EQ(grid.text(3, 6), u8("P O1 80\nP O2 30"));
        // Column 1 holds the lanes and column 2 is Monday, so column 6 is Friday. There 80 plus 30
        // exceeds the capacity of 100 and the cell is shaded; Thursday's is not.
        EXPECT_TRUE(grid.cell(3, 6).background.isValid());
        EXPECT_FALSE(grid.cell(3, 5).background.isValid());
        // The rest of O1 falls on the second Monday.
        EXPECT_EQ(grid.text(weekRows + 3, 2), u8("P O1 50"));
        // M2's repair day on Tuesday the 7th, in every lane of M2.
        const int m2 = 3 + static_cast<int>(c.stages.size());
        // Column 3 is Tuesday. Row m2 is M2's first lane, which follows M1's lanes.
        EXPECT_EQ(grid.text(m2, 3), u8("维修"));
        // The lane label includes the stage name only when several stages are printed.
        EXPECT_EQ(grid.text(m2, 1), c.stages.size() > 1 ? u8("M2 成型") : u8("M2"));
    }
}
