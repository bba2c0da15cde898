/*
 * Checks the planning rules without a database: most tests build a BoardInput by hand for the 6th
 * to the 12th, with the 8th as today, and pass it to buildBoard. The others call replanMoved,
 * changedSince or withMove directly and compare the results with expected values. Board loads are
 * compared as compact text lines, and the helpers in the anonymous namespace produce both the
 * schedule rows and that text, so a change to the row layout or to the load fields must be made
 * here as well. Each case table runs under SCOPED_TRACE, so a failure names its case.
 */
#include "planning/boardrules.h"

#include <gtest/gtest.h>

using namespace varnok;
using namespace varnok::planning;

namespace {

QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

QDate day(int d)
{
    return QDate(2024, 5, d);
}

// A schedule row as the schedule windows store it; days from the first.
ScheduleRow schedule(StageKind stage, const char *order, const char *machine, const char *start,
                     const QStringList &days, const char *product = "P", const char *standard = "")
{
    // The counter is shared across every call and never reset, so ids keep rising over the whole
    // test binary; tests only compare a row's id with the id of its own moved copy.
    static int nextId = 1;
    // The column and value lists are built in step, so a column added to one must go at the same
    // place in the other; 结束日期 is always left empty here.
    QStringList columns = {u8("Id"), u8("订单号"), u8("机台号"), u8("产品型号"), u8("标准产能"), u8("开始日期"), u8("结束日期")};
    QStringList values = {QString::number(nextId++), u8(order), u8(machine), u8(product), u8(standard), u8(start), QString()};
    // All ScheduleDays day columns are always written; days past the given list get
    // QStringList::value's empty default, so {"440"} gives 440 on the first day and empty days
    // after it.
    for (int d = 0; d < ScheduleDays; ++d) {
        columns << QStringLiteral("第%1天").arg(d + 1);
        values << days.value(d);
    }
    // The last field is orderExists, true here; MachinesOrdersAndAnEmptyWeek clears it to test a
    // missing order.
    return ScheduleRow{stage, records::Record(columns, values), true};
}

// P: 440 a moulding day (4 × 10 × 11), 220 trimming, 330 inspection. Q: 110 moulding.
QHash<QString, records::ProductRecord> products()
{
    // Each product row holds only these four columns, in this order; the zeros leave Q with no
    // trimming or inspection capacity, which the no-capacity cases rely on.
    const QStringList columns = {u8("穴数"), u8("成型产能模"), u8("拆边产能"), u8("检查产能")};
    return {{u8("P"), records::Record(columns, {u8("4"), u8("10"), u8("20"), u8("30")})},
            {u8("Q"), records::Record(columns, {u8("1"), u8("10"), u8("0"), u8("0")})}};
}

// The week of 6 May 2024, today the 8th.
BoardInput week(const QList<ScheduleRow> &schedules)
{
    BoardInput input;
    input.from = day(6);
    input.to = day(12);
    // With today in mid-week, the 6th and 7th are past days whose reports are compared with the
    // plan and never flagged ahead of moulding; from the 8th the days are open.
    input.today = day(8);
    // M1 and M2 form the register; buildBoard appends machines that appear only in schedules or
    // repairs, as the tests below expect.
    input.machines = {u8("M1"), u8("M2")};
    input.schedules = schedules;
    input.products = products();
    return input;
}

// "M1 9 440 1.00" with ! overloaded, R repair, ? unmeasured.
QStringList loadTexts(const Board &board)
{
    QStringList texts;
    for (const DayLoad &load : board.loads) {
        // The share has two decimals, so 221/220 = 1.0045 prints as 1.00 and only the ! shows it
        // is over; the flags follow without spaces in the order overloaded, repair, unmeasured.
        texts << QStringLiteral("%1 %2 %3 %4%5%6%7")
                     .arg(load.machine)
                     .arg(load.date.day())
                     .arg(load.planned)
                     .arg(load.share, 0, 'f', 2)
                     .arg(load.overloaded ? QStringLiteral("!") : QString())
                     .arg(load.repair ? QStringLiteral("R") : QString())
                     .arg(load.unmeasured ? QStringLiteral("?") : QString());
    }
    return texts;
}

}  // namespace

TEST(BoardRules, DayLoadAgainstCapacity)
{
    const auto M = StageKind::Moulding;
    struct Case {
        const char *name;
        QList<ScheduleRow> schedules;
        QList<RepairDay> repairs;
        // Expected load lines in board order, one for each machine, date and stage that has
        // planned work in the week.
        QStringList loads;
        // Counted from board.overloads(), which the cases show leaves out unmeasured days but
        // includes work on a repair day.
        int overloads;
    } cases[] = {
        {"a full day", {schedule(M, "O1", "M1", "2024年5月9日", {"440"})}, {}, {"M1 9 440 1.00"}, 0},
        {"two orders on one press",
         {schedule(M, "O1", "M1", "2024年5月9日", {"440"}), schedule(M, "O2", "M1", "2024年5月9日", {"100"})},
         {},
         {"M1 9 540 1.23!"},
         1},
        {"the same work on two presses",
         {schedule(M, "O1", "M1", "2024年5月9日", {"440"}), schedule(M, "O2", "M2", "2024年5月9日", {"440"})},
         {},
         {"M1 9 440 1.00", "M2 9 440 1.00"},
         0},
        {"each quantity over its own product's day",
         {schedule(M, "O1", "M1", "2024年5月9日", {"220"}), schedule(M, "O2", "M1", "2024年5月9日", {"55"}, "Q")},
         {},
         {"M1 9 275 1.00"},
         0},
        {"one piece more than that",
         {schedule(M, "O1", "M1", "2024年5月9日", {"220"}), schedule(M, "O2", "M1", "2024年5月9日", {"56"}, "Q")},
         {},
         {"M1 9 276 1.01!"},
         1},
        {"a day spread over the days after the start",
         {schedule(M, "O1", "M1", "2024年5月9日", {"440", "", "360"})},
         {},
         {"M1 9 440 1.00", "M1 11 360 0.82"},
         0},
        {"a repair day takes no work at all",
         {schedule(M, "O1", "M1", "2024年5月9日", {"440", "1"})},
         {{u8("M1"), day(10)}, {u8("M2"), day(10)}},
         {"M1 9 440 1.00", "M1 10 1 0.00!R"},
         1},
        {"a product gone: the stored day's capacity",
         {schedule(M, "O1", "M1", "2024年5月9日", {"150"}, "X", "100")},
         {},
         {"M1 9 150 1.50!"},
         1},
        {"no capacity anywhere is not judged",
         {schedule(M, "O1", "M1", "2024年5月9日", {"150"}, "X", "")},
         {},
         {"M1 9 150 0.00?"},
         0},
        {"trimming has its own capacity",
         {schedule(StageKind::Trimming, "O1", "M1", "2024年5月9日", {"221"})},
         {},
         {"M1 9 221 1.00!"},
         1},
        {"stages are loaded apart",
         {schedule(M, "O1", "M1", "2024年5月9日", {"440"}), schedule(StageKind::Inspection, "O1", "M1", "2024年5月9日", {"330"})},
         {},
         {"M1 9 440 1.00", "M1 9 330 1.00"},
         0},
        {"days outside the week are not shown",
         {schedule(M, "O1", "M1", "2024年5月4日", {"440", "440", "440"}), schedule(M, "O2", "M1", "2024年5月12日", {"1", "999"})},
         {},
         {"M1 6 440 1.00", "M1 12 1 0.00"},
         0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        BoardInput input = week(c.schedules);
        input.repairs = c.repairs;
        const Board board = buildBoard(input);
        // Worked numbers: two orders on M1 give 540 against 440, a share of 1.227 shown as 1.23;
        // 220 of P and 55 of Q each fill half of their own product's day, 0.5 + 0.5 = 1.00, while
        // 56 of Q gives 0.509 and 1.01 in all; 360 two days after the start is 360/440 = 0.82, and
        // the empty day between has no line.
        EXPECT_EQ(loadTexts(board), c.loads);
        // More cases: the repair day holds 1 piece at a share of 0.00 yet counts as an overload;
        // product X with 标准产能 100 gives 150/100 = 1.50; with no capacity at all the day gets ? and
        // is not counted; the schedule from the 4th shows only its 6th, and the one from the 12th
        // only that day.
        EXPECT_EQ(board.overloads().size(), c.overloads);
        // Every bar day must carry the same overloaded flag as the load of its machine, date and
        // stage, so a bar and its load strip never disagree.
        for (const Bar &bar : board.bars) {
            for (const BarDay &barDay : bar.days) {
                const bool overloadedDay = std::any_of(board.loads.cbegin(), board.loads.cend(), [&](const DayLoad &l) {
                    return l.overloaded && l.machine == bar.machine && l.date == barDay.date && l.stage == bar.stage;
                });
                EXPECT_EQ(barDay.overloaded, overloadedDay) << barDay.date.toString().toStdString();
            }
        }
    }
}

// The load shown beside a machine day: one piece over a full day reads as an overload, not as
// 100%; a day with a product of no capacity shows no figure, and its bar says why.
TEST(BoardRules, TheLoadShownReadsAsAnOverloadOnceOver)
{
    const auto M = StageKind::Moulding;
    struct Case {
        QList<ScheduleRow> schedules;
        const char *shown;
        // Whether the last bar is marked noCapacity, the mark that explains why no figure is
        // shown.
        bool noCapacity;
    } cases[] = {
        {{schedule(M, "O1", "M1", "2024年5月9日", {"440"})}, "100%", false},
        {{schedule(M, "O1", "M1", "2024年5月9日", {"441"})}, "101%", false},
        {{schedule(M, "O1", "M1", "2024年5月9日", {"438"})}, "100%", false},  // 99.5 %: not over
        {{schedule(M, "O1", "M1", "2024年5月9日", {"660"})}, "150%", false},
        {{schedule(M, "O1", "M1", "2024年5月9日", {"374"})}, "85%", false},
        {{schedule(M, "O1", "M1", "2024年5月9日", {"150"}, "X", "")}, "", true},
        {{schedule(StageKind::Trimming, "O1", "M1", "2024年5月9日", {"50"}, "Q")}, "", true},
        {{schedule(M, "O1", "M1", "2024年5月9日", {"220"}), schedule(M, "O2", "M1", "2024年5月9日", {"5"}, "X", "0")},
         "",
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.shown);
        const Board board = buildBoard(week(c.schedules));
        // Each case puts work on one machine, day and stage, so exactly one load is expected even
        // with two schedules.
        ASSERT_EQ(board.loads.size(), 1);
        // 441 is 100.2% of 440 and shows 101% because it is over, while 438 is 99.5% and rounds to
        // 100%; 660 and 374 give 150% and 85%. X without 标准产能, Q in trimming, or X at 标准产能 0 next
        // to P all show an empty text.
        EXPECT_EQ(loadText(board.loads.first()), u8(c.shown));
        // The bar of the product without a capacity comes last in the case with two.
        EXPECT_EQ(board.bars.last().noCapacity, c.noCapacity);
        if (board.bars.size() > 1) {
            EXPECT_FALSE(board.bars.first().noCapacity);
        }
    }
}

TEST(BoardRules, RepairDaysInsideTheWeekOnly)
{
    BoardInput input = week({});
    // The 5th and the 13th fall outside the week, the repeated entry for the 7th collapses to one,
    // and M7 on the 12th is kept even though it is not in the register.
    input.repairs = {{u8("M1"), day(5)}, {u8("M1"), day(7)}, {u8("M1"), day(7)}, {u8("M7"), day(12)}, {u8("M2"), day(13)}};
    const Board board = buildBoard(input);
    EXPECT_EQ(board.repairs, (QList<RepairDay>{{u8("M1"), day(7)}, {u8("M7"), day(12)}}));
    // A machine under repair but not in the register still gets its row.
    EXPECT_EQ(board.machines, (QStringList{u8("M1"), u8("M2"), u8("M7")}));
}

TEST(BoardRules, TrimmingAndInspectionAheadOfMoulding)
{
    const auto M = StageKind::Moulding;
    const auto T = StageKind::Trimming;
    const auto I = StageKind::Inspection;
    struct Case {
        const char *name;
        QList<ScheduleRow> schedules;
        QList<ReportedDay> reported;
        // The stage is printed as its integer value, so 1 marks trimming and 2 inspection,
        // followed by the day of the month.
        QStringList flagged;  // "stage day" of the days flagged
    } cases[] = {
        {"trimming on the day moulding makes the parts",
         {schedule(M, "O1", "M1", "2024年5月9日", {"300"}), schedule(T, "O1", "T1", "2024年5月9日", {"300"})},
         {},
         {}},
        {"one piece more than moulded by then",
         {schedule(M, "O1", "M1", "2024年5月9日", {"300"}), schedule(T, "O1", "T1", "2024年5月9日", {"301"})},
         {},
         {"1 9"}},
        {"trimming the day before moulding",
         {schedule(M, "O1", "M1", "2024年5月9日", {"300"}), schedule(T, "O1", "T1", "2024年5月8日", {"100", "200"})},
         {},
         {"1 8"}},
        {"moulding reported before today counts, before the week too",
         {schedule(T, "O1", "T1", "2024年5月8日", {"300"})},
         {{M, u8("O1"), day(5), 100}, {M, u8("O1"), day(7), 200}},
         {}},
        {"a plan of a past day does not count, the report does",
         {schedule(M, "O1", "M1", "2024年5月7日", {"500"}), schedule(T, "O1", "T1", "2024年5月8日", {"100"})},
         {{M, u8("O1"), day(7), 50}},
         {"1 8"}},
        {"what trimming already reported is asked of moulding too",
         {schedule(T, "O1", "T1", "2024年5月8日", {"100"})},
         {{M, u8("O1"), day(6), 200}, {T, u8("O1"), day(7), 150}},
         {"1 8"}},
        {"another order's moulding does not help",
         {schedule(M, "O2", "M1", "2024年5月8日", {"440"}), schedule(T, "O1", "T1", "2024年5月9日", {"10"})},
         {{M, u8("O2"), day(7), 500}},
         {"1 9"}},
        {"inspection against moulding, later days as the sum grows",
         {schedule(M, "O1", "M1", "2024年5月8日", {"100", "100"}), schedule(I, "O1", "C1", "2024年5月8日", {"100", "100", "1"})},
         {},
         {"2 10"}},
        {"past days are history, not flagged",
         {schedule(T, "O1", "T1", "2024年5月6日", {"100", "100"})},
         {},
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        BoardInput input = week(c.schedules);
        input.reported = c.reported;
        // Worked sums: trimming 301 on the 9th exceeds the 300 moulded by then; trimming 100 on
        // the 8th comes before any moulding on the 9th; reported moulding of 100 + 200 before
        // today covers 300; a plan of 500 on the past 7th is ignored, and only its reported 50
        // counts against 100; reported trimming 150 plus 100 planned makes 250 against 200
        // moulded; inspection reaches 201 on the 10th against 200 moulded.
        const Board board = buildBoard(input);
        QStringList flagged;
        // Flags are collected over all bars, moulding included, though no case expects one on a
        // moulding day.
        for (const Bar &bar : board.bars) {
            for (const BarDay &barDay : bar.days) {
                if (barDay.aheadOfMoulding)
                    flagged << QStringLiteral("%1 %2").arg(static_cast<int>(bar.stage)).arg(barDay.date.day());
            }
        }
        EXPECT_EQ(flagged, c.flagged);
    }
}

TEST(BoardRules, ReportedAgainstPlannedOnPastDays)
{
    // Five days of 100 from the 5th cover the 5th to the 9th; only the 6th to the 9th fall in the
    // week, which is why four bar days are expected.
    BoardInput input = week({schedule(StageKind::Trimming, "O1", "T1", "2024年5月5日", {"100", "100", "100", "100", "100"})});
    // The two trimming reports for O1 on the 7th must be summed to 90; the moulding and O9 rows
    // must not add to it, and the report on the 8th is ignored because today is still open.
    input.reported = {{StageKind::Trimming, u8("O1"), day(6), 120},
                      {StageKind::Trimming, u8("O1"), day(7), 40},
                      {StageKind::Trimming, u8("O1"), day(7), 50},
                      {StageKind::Moulding, u8("O1"), day(7), 500},   // another stage
                      {StageKind::Trimming, u8("O9"), day(7), 500},   // another order
                      {StageKind::Trimming, u8("O1"), day(8), 100}};  // today: still open
    const Board board = buildBoard(input);
    ASSERT_EQ(board.bars.size(), 1);
    struct Expected {
        int date;
        std::optional<double> actual;
        bool shortfall;
    } expected[] = {{6, 120, false}, {7, 90, true}, {8, std::nullopt, false}, {9, std::nullopt, false}};
    const QList<BarDay> &days = board.bars[0].days;
    ASSERT_EQ(days.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(expected[i].date);
        EXPECT_EQ(days[i].date, day(expected[i].date));
        EXPECT_EQ(days[i].planned, 100);
        EXPECT_EQ(days[i].actual, expected[i].actual);
        EXPECT_EQ(days[i].shortfall, expected[i].shortfall);
    }
    // A past day with a plan and no report at all is a shortfall of the whole day.
    input.reported.clear();
    const Board unreported = buildBoard(input);
    EXPECT_EQ(unreported.bars[0].days[0].actual, 0.0);
    EXPECT_TRUE(unreported.bars[0].days[0].shortfall);
}

TEST(BoardRules, SchedulesThatCannotBePlacedAreListedApart)
{
    const auto M = StageKind::Moulding;
    struct Case {
        const char *name;
        ScheduleRow row;
        QString reason;  // empty: placed
    } cases[] = {
        {"plain date text", schedule(M, "O1", "M1", "2024年5月9日", {"10"}), QString()},
        {"stored date form", schedule(M, "O1", "M1", "2024-05-09", {"10"}), QString()},
        {"with a time of day", schedule(M, "O1", "M1", "2024年5月9日8时", {"10"}), QString()},
        {"no start date", schedule(M, "O1", "M1", "", {"10"}), u8("无开始日期")},
        {"a start that is no date", schedule(M, "O1", "M1", "下周一", {"10"}), u8("无开始日期")},
        {"no machine", schedule(M, "O1", " ", "2024年5月9日", {"10"}), u8("无机台号")},
        {"neither", schedule(M, "O1", "", "", {"10"}), u8("无开始日期、无机台号")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A start in Chinese date text, in the stored ISO form or with an hour suffix all land on
        // the 9th; an empty or non-date start gives the same reason, a machine of only blanks
        // counts as none, and both reasons are joined with 、, start first.
        const Board board = buildBoard(week({c.row}));
        if (c.reason.isEmpty()) {
            ASSERT_EQ(board.bars.size(), 1);
            EXPECT_EQ(board.bars[0].days.first().date, day(9));
            EXPECT_TRUE(board.apart.isEmpty());
        } else {
            EXPECT_TRUE(board.bars.isEmpty());
            ASSERT_EQ(board.apart.size(), 1);
            // schedule is the index of the row in input.schedules, here 0 because it is the only
            // row.
            EXPECT_EQ(board.apart[0].schedule, 0);
            EXPECT_EQ(board.apart[0].reason, c.reason);
        }
        // A schedule listed apart still counts as planned, so the board does not report an empty
        // week.
        EXPECT_FALSE(board.nothingPlanned());
    }
}

TEST(BoardRules, MachinesOrdersAndAnEmptyWeek)
{
    ScheduleRow gone = schedule(StageKind::Moulding, "O-gone", "M9", "2024年5月10日", {"10"});
    gone.orderExists = false;
    BoardInput input = week({schedule(StageKind::Moulding, "O1", "M1", "2024年5月6日", {"10"}), gone});
    // The register repeats M2 and holds an empty name; the board keeps first occurrences in
    // register order, drops the blank and appends M9 from the schedule.
    input.machines = {u8("M2"), u8(""), u8("M1"), u8("M2")};
    const Board board = buildBoard(input);
    EXPECT_EQ(board.machines, (QStringList{u8("M2"), u8("M1"), u8("M9")}));
    ASSERT_EQ(board.bars.size(), 2);
    EXPECT_EQ(board.bars[0].order, u8("O1"));
    EXPECT_FALSE(board.bars[0].orderMissing);
    EXPECT_EQ(board.bars[1].order, u8("O-gone"));
    // orderExists false on the row becomes orderMissing on its bar, and the bar is still placed.
    EXPECT_TRUE(board.bars[1].orderMissing);

    // Schedules only before or after the week: nothing is planned in it.
    const Board empty = buildBoard(week({schedule(StageKind::Moulding, "O1", "M1", "2024年4月1日", {"10"}),
                                         schedule(StageKind::Moulding, "O1", "M1", "2024年5月13日", {"10"})}));
    // One schedule falls on the 1st of the month before and the other on the 13th, both outside
    // the 6th to 12th, so nothing is planned and there are no loads.
    EXPECT_TRUE(empty.nothingPlanned());
    EXPECT_TRUE(empty.loads.isEmpty());
}

TEST(BoardRules, MovedScheduleIsPlannedAgain)
{
    // Moulding, 需生产数 800 at 440 a day: 20 hours.
    auto stored = [](const char *needed, const char *daily, const char *standard, const char *hours,
                     const QStringList &days) {
        // The record is rebuilt from parallel column and value lists with three columns appended,
        // and the stored end becomes the 8th for a start on the 6th.
        ScheduleRow row = schedule(StageKind::Moulding, "O1", "M1", "2024年5月6日", days);
        QStringList columns = row.record.columns();
        QStringList values;
        for (const QString &column : columns)
            values << row.record.value(column);
        columns << u8("需生产数") << u8("日产能") << u8("产生工时");
        values << u8(needed) << u8(daily) << u8(hours);
        // 标准产能 and 结束日期 are overwritten in place through their column index.
        values[columns.indexOf(u8("标准产能"))] = u8(standard);
        values[columns.indexOf(u8("结束日期"))] = u8("2024年5月8日");
        row.record = records::Record(columns, values);
        return row;
    };
    struct Case {
        const char *name;
        ScheduleRow row;
        QString machine;
        QDate start;
        std::optional<MovedSchedule> expected;
    } cases[] = {
        {"a later start, planned again",
         stored("800", "440", "440", "20", {"400", "400"}),
         u8("M2"),
         day(9),
         MovedSchedule{u8("M2"), u8("2024年5月9日"), u8("2024年5月11日"), {"440", "360", "", "", "", "", ""}}},
        {"four full days and the rest",
         stored("2000", "440", "440", "50", {"440", "440", "440", "440", "240"}),
         u8("M1"),
         day(20),
         MovedSchedule{u8("M1"), u8("2024年5月20日"), u8("2024年5月25日"), {"440", "440", "440", "440", "240", "", ""}}},
        {"less than a day",
         stored("300", "300", "440", "8", {"300"}),
         u8("M1"),
         day(7),
         MovedSchedule{u8("M1"), u8("2024年5月7日"), u8("2024年5月7日"), {"300", "", "", "", "", "", ""}}},
        {"another machine, the same day: the days as they stand",
         stored("800", "440", "440", "20", {"400", "400"}),
         u8("M2"),
         day(6),
         MovedSchedule{u8("M2"), u8("2024年5月6日"), u8("2024年5月8日"), {"400", "400", "", "", "", "", ""}}},
        {"no capacity to plan with", stored("800", "0", "0", "", {"400", "400"}), u8("M2"), day(9), std::nullopt},
        {"no date", stored("800", "440", "440", "20", {"400"}), u8("M2"), QDate(), std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Worked results: 800 at 440 from the 9th gives 440 then 360, ending on the 11th; 2000
        // gives four days of 440 and 240, ending on the 25th; 300 fits the 7th and ends that day.
        // Another machine on the same start keeps 400, 400 and the stored end. A capacity of 0 or
        // an invalid start gives no result.
        const std::optional<MovedSchedule> moved = replanMoved(c.row, c.machine, c.start);
        // Presence is asserted first so the dereferences below never touch an empty optional.
        ASSERT_EQ(moved.has_value(), c.expected.has_value());
        if (!moved)
            continue;
        EXPECT_EQ(moved->machine, c.expected->machine);
        EXPECT_EQ(moved->start, c.expected->start);
        EXPECT_EQ(moved->end, c.expected->end);
        EXPECT_EQ(moved->days, c.expected->days);
    }
}

TEST(BoardRules, ChangedSinceRead)
{
    const QStringList columns = {u8("Id"), u8("机台号"), u8("第1天")};
    const records::Record read(columns, {u8("5"), u8("M1"), u8("440")});
    struct Case {
        const char *name;
        QStringList now;
        QList<ChangedColumn> changed;
    } cases[] = {
        {"untouched", {u8("5"), u8("M1"), u8("440")}, {}},
        {"one column", {u8("5"), u8("M1"), u8("400")}, {{u8("第1天"), u8("440"), u8("400")}}},
        {"emptied and changed, in column order",
         {u8("5"), u8("M3"), u8("")},
         {{u8("机台号"), u8("M1"), u8("M3")}, {u8("第1天"), u8("440"), u8("")}}},
        {"a trailing blank is a change", {u8("5"), u8("M1 "), u8("440")}, {{u8("机台号"), u8("M1"), u8("M1 ")}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Changes come in column order as column, old value, new value; text is compared exactly,
        // so "M1 " differs from "M1".
        EXPECT_EQ(changedSince(read, records::Record(columns, c.now)), c.changed);
    }
}

TEST(BoardRules, AMovedRowKeepsItsOtherColumns)
{
    const ScheduleRow row = schedule(StageKind::Trimming, "O1", "M1", "2024年5月6日", {"400", "400"}, "P", "220");
    const MovedSchedule moved{u8("M2"), u8("2024年5月9日"), u8("2024年5月10日"), {"220", "180", "", "", "", "", ""}};
    // The stage, Id, column list, order and 标准产能 must pass through unchanged, while machine,
    // start, end and days take the moved values.
    const ScheduleRow after = withMove(row, moved);
    EXPECT_EQ(after.stage, StageKind::Trimming);
    EXPECT_EQ(after.id(), row.id());
    EXPECT_EQ(after.record.columns(), row.record.columns());
    EXPECT_EQ(after.machine(), u8("M2"));
    EXPECT_EQ(after.start(), u8("2024年5月9日"));
    EXPECT_EQ(after.record.value(u8("结束日期")), u8("2024年5月10日"));
    EXPECT_EQ(after.days(), moved.days);
    EXPECT_EQ(after.order(), u8("O1"));
    EXPECT_EQ(after.record.value(u8("标准产能")), u8("220"));
    // On the board it now loads M2 and no longer M1.
    const Board board = buildBoard(week({after}));
    // P's trimming capacity is 220, so 220 gives 1.00 and 180 gives 180/220 = 0.82; M1 gets no
    // line at all.
    EXPECT_EQ(loadTexts(board), (QStringList{u8("M2 9 220 1.00"), u8("M2 10 180 0.82")}));
}
