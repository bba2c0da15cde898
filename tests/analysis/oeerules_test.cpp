/*
 * Tests the OEE rules from raw report rows to figures. readReports splits one stage's rows into
 * counted reports and reports set apart with a reason. oeeByPeriod groups the counted ones by
 * machine and period and gives availability, performance, quality and OEE, each as a ratio of
 * summed minutes and pieces. Further tests cover duration texts, traffic lights, ISO week labels,
 * stop minutes per category, defect Pareto bars, the weekly trend, the streaming AnalysisSums and
 * percent cells. Most rows come from report() with one field changed.
 */
#include "analysis/oeerules.h"

#include <gtest/gtest.h>

using namespace varnok::analysis;
using varnok::records::StageKind;

namespace {

// The fourth field says whether the stop stays inside planned time. A planned stop (false) is
// taken off the planned time; a breakdown (true) stays in it and lowers availability. NoStop
// leaves every field at its default.
const StopReason Planned{"P", "计划保养", "计划停机", false};
const StopReason Breakdown{"B", "设备故障", "故障", true};
const StopReason NoStop{};

// A day-shift report of machine M1 on 2024-03-04, 7:30 to 20:00 (11 hours after the break).
ReportRow report(const char *id, const char *work, const char *stopMinutes, const StopReason &stop,
                 const char *good, const char *defects, const char *capacity)
{
    ReportRow r;
    r.id = id;
    r.date = "2024-03-04";
    r.machine = "M1";
    r.shift = "昼";
    r.model = "A-100";
    r.operatorName = "张三";
    r.startTime = "7:30";
    r.endTime = "20:00";
    r.totalTime = "11:00";
    r.workTime = work;
    r.stopMinutes = stopMinutes;
    r.stop = stop;
    r.quantity = good;
    r.defects = defects;
    r.capacity = capacity;
    return r;
}

OeeRow onlyRow(StageKind stage, const ReportRow &row)
{
    // Shifts are not required here (false). Any report set apart fails the expectation, with its
    // reason printed.
    const ReadReports read = readReports(stage, {row}, false);
    EXPECT_TRUE(read.apart.isEmpty()) << (read.apart.isEmpty() ? "" : read.apart[0].reason.toStdString());
    const QList<OeeRow> rows = oeeByPeriod(read.counted, Period::Day);
    // QList::value returns a default OeeRow instead of failing when no group comes out.
    return rows.value(0);
}

}  // namespace

TEST(OeeRules, FiguresOfOneShift)
{
    struct Case {
        const char *what;
        StageKind stage;
        ReportRow row;
        double a, p, q, oee;
        bool over100;
    };
    // Planned time is total minus planned stops, and availability is worked over planned.
    // Performance is pieces made (good plus defects) over capacity per hour times worked hours. In
    // the first case that is 760 + 40 = 800 against 100 × 10 = 1000, and quality is 760 / 800.
    const Case cases[] = {
        // 60 planned minutes shorten the planned time: 600 of 600 minutes, 800 of 1000 pieces, 760 good.
        {"planned stop", StageKind::Moulding, report("1", "10:00", "60", Planned, "760", "40", "100"),
         1.0, 0.8, 0.95, 0.76, false},
        // The same hour lost to a breakdown: 600 of 660 minutes.
        {"unplanned stop", StageKind::Moulding, report("2", "10:00", "60", Breakdown, "760", "40", "100"),
         600.0 / 660, 0.8, 0.95, 600.0 / 660 * 0.8 * 0.95, false},
        {"no defects", StageKind::Moulding, report("3", "11:00", "", NoStop, "990", "0", "100"),
         1.0, 0.9, 1.0, 0.9, false},
        // 1210 pieces where the standard allows 1100.
        {"P above 100 %", StageKind::Moulding, report("4", "11:00", "0", NoStop, "1200", "10", "100"),
         1.0, 1.1, 1200.0 / 1210, 1.1 * 1200.0 / 1210, true},
        // Trimming's 标准产能 is pieces per hour like moulding's: 200 an hour over 5:30 is 1100.
        {"trimming per hour", StageKind::Trimming, report("5", "05:30", "", NoStop, "1000", "100", "200"),
         330.0 / 660, 1.0, 1000.0 / 1100, 0.5 * 1000.0 / 1100, false},
        {"inspection per hour", StageKind::Inspection, report("6", "05:30", "", NoStop, "1000", "100", "200"),
         330.0 / 660, 1.0, 1000.0 / 1100, 0.5 * 1000.0 / 1100, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const OeeRow row = onlyRow(c.stage, c.row);
        // The figures are optionals, so all four must be present before they are dereferenced
        // below.
        ASSERT_TRUE(row.availability && row.performance && row.quality && row.oee);
        EXPECT_NEAR(*row.availability, c.a, 1e-9);
        EXPECT_NEAR(*row.performance, c.p, 1e-9);
        EXPECT_NEAR(*row.quality, c.q, 1e-9);
        EXPECT_NEAR(*row.oee, c.oee, 1e-9);
        // Only the 1210-against-1100 case, at 1.1, reads as over 100; the trimming cases' exact
        // 1.0 does not.
        EXPECT_EQ(row.performanceOver100(), c.over100);
    }
}

TEST(OeeRules, GroupsAreRatiosOfSums)
{
    ReportRow day = report("1", "10:00", "60", Planned, "760", "40", "100");
    ReportRow night = report("2", "11:00", "", NoStop, "990", "0", "100");
    night.shift = "夜";
    night.startTime = "20:00";
    night.endTime = "7:30";
    ReportRow otherMachine = report("3", "11:00", "", NoStop, "500", "0", "100");
    otherMachine.machine = "M2";
    ReportRow nextWeek = report("4", "11:00", "", NoStop, "550", "0", "100");
    nextWeek.date = "2024-03-11";

    // Shifts are required here because the Shift grouping below labels periods by them. The night
    // row runs from 20:00 to 7:30 across midnight and is still read.
    const ReadReports read = readReports(StageKind::Moulding, {day, night, otherMachine, nextWeek}, true);
    ASSERT_TRUE(read.apart.isEmpty());

    const QList<OeeRow> byDay = oeeByPeriod(read.counted, Period::Day);
    // There are three groups: M1 on 03-04 (day and night together), M1 on 03-11 and M2 on 03-04.
    // Rows come sorted by machine, then by period.
    ASSERT_EQ(byDay.size(), 3);
    EXPECT_EQ(byDay[0].machine, "M1");
    EXPECT_EQ(byDay[0].period, "2024-03-04");
    EXPECT_EQ(byDay[0].reports, 2);
    // 1260 of 1260 minutes; 1790 of 2100 pieces; 1750 of 1790 good, not the mean of the shifts' figures.
    EXPECT_NEAR(*byDay[0].availability, 1.0, 1e-9);
    EXPECT_NEAR(*byDay[0].performance, 1790.0 / 2100, 1e-9);
    EXPECT_NEAR(*byDay[0].quality, 1750.0 / 1790, 1e-9);
    EXPECT_NEAR(*byDay[0].oee, 1750.0 / 2100, 1e-9);
    EXPECT_EQ(byDay[1].period, "2024-03-11");
    EXPECT_EQ(byDay[2].machine, "M2");

    const QList<OeeRow> byShift = oeeByPeriod(read.counted, Period::Shift);
    QStringList shifts;
    for (const OeeRow &row : byShift)
        shifts << row.machine + u'/' + row.period;
    // A shift period is the date, a space and the shift; the 夜 row comes before the 昼 row of the
    // same date.
    EXPECT_EQ(shifts, QStringList({"M1/2024-03-04 夜", "M1/2024-03-04 昼", "M1/2024-03-11 昼", "M2/2024-03-04 昼"}));

    const QList<OeeRow> byWeek = oeeByPeriod(read.counted, Period::Week);
    ASSERT_EQ(byWeek.size(), 3);
    // 2024-03-04 falls in ISO week 10 and 2024-03-11 in week 11; M2's week-10 row is the third.
    EXPECT_EQ(byWeek[0].period, "2024-W10");
    EXPECT_EQ(byWeek[1].period, "2024-W11");

    const QList<OeeRow> byMonth = oeeByPeriod(read.counted, Period::Month);
    ASSERT_EQ(byMonth.size(), 2);
    EXPECT_EQ(byMonth[0].period, "2024-03");
    EXPECT_EQ(byMonth[0].reports, 3);
    // Pieces made and capacity × hours are each summed over M1's three March reports: 800 + 990 +
    // 550 against 1000 + 1100 + 1100.
    EXPECT_NEAR(*byMonth[0].performance, (800.0 + 990 + 550) / (1000.0 + 1100 + 1100), 1e-9);
}

TEST(OeeRules, UnreadableReportsGoApartWithTheirReason)
{
    struct Case {
        const char *what;
        ReportRow row;
        bool byShift;
        const char *reason;
    };
    // with() starts from a readable report: a 60-minute breakdown inside planned time, 660 planned
    // and 600 worked minutes. It applies one change, so each case isolates one reason.
    auto with = [](auto change) {
        ReportRow r = report("9", "10:00", "60", Breakdown, "760", "40", "100");
        change(r);
        return r;
    };
    // In the limit cases, a 660-minute planned stop leaves 660 − 660 = 0 planned minutes. 11:30 is
    // 690 worked minutes against 660 planned, since the breakdown stays inside. Zero worked
    // minutes with 800 pieces is refused, unlike the zero-piece shift further down.
    const Case cases[] = {
        {"no capacity", with([](ReportRow &r) { r.capacity = ""; }), false, "标准产能为空或不是数字"},
        {"zero capacity", with([](ReportRow &r) { r.capacity = "0"; }), false, "标准产能为0"},
        {"capacity not a number", with([](ReportRow &r) { r.capacity = "约100"; }), false, "标准产能为空或不是数字"},
        {"pieces not a number", with([](ReportRow &r) { r.quantity = "abc"; }), false, "作业数为空或不是数字"},
        {"no defect total", with([](ReportRow &r) { r.defects = ""; }), false, "不良总数为空或不是数字"},
        {"no total time", with([](ReportRow &r) { r.totalTime = ""; }), false, "总时间为空或无法识别"},
        {"work time not a time", with([](ReportRow &r) { r.workTime = "10小时"; }), false, "作业工时为空或无法识别"},
        {"day shift across midnight", with([](ReportRow &r) { r.startTime = "22:00", r.endTime = "6:00"; }), false,
         "开始和结束时间跨过午夜"},
        {"no planned time", with([](ReportRow &r) { r.totalTime = "00:00:00", r.workTime = "00:00:00"; }), false,
         "计划时间为0"},
        {"planned stop fills the shift", with([](ReportRow &r) { r.stop = Planned, r.stopMinutes = "660"; }), false,
         "计划时间为0"},
        {"stop minutes not a number", with([](ReportRow &r) { r.stopMinutes = "一小时"; }), false, "除外时间不是数字"},
        {"worked more than planned", with([](ReportRow &r) { r.workTime = "11:30"; }), false, "作业工时大于计划时间"},
        {"pieces without worked time", with([](ReportRow &r) { r.workTime = "00:00:00"; }), false,
         "作业工时为0却有产量"},
        {"no date", with([](ReportRow &r) { r.date = ""; }), false, "生产日期为空或无法识别"},
        {"no machine", with([](ReportRow &r) { r.machine = " "; }), false, "机台号为空"},
        {"no shift where shifts are asked", with([](ReportRow &r) { r.shift = "请选择班次"; }), true,
         "班次不是昼或夜"},
        // Old reports hold defect kinds with their unit: "3个" is not 3.
        {"defect kind with a unit", with([](ReportRow &r) { r.defectKinds = {"3个", "", "", "", "", "", "", ""}; }),
         false, "缺料不是数字"},
        {"defect kind below 0", with([](ReportRow &r) { r.defectKinds = {"", "", "-2", "", "", "", "", ""}; }), false,
         "麻面小于0"},
        {"last defect kind not a number", with([](ReportRow &r) { r.defectKinds = {"", "", "", "", "", "", "", "x"}; }),
         false, "其他不是数字"},
    };
    // The defect kinds are eight texts by position. The reasons name the first 缺料, the third 麻面
    // and the last 其他, so a bad entry is reported under its kind.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const ReadReports read = readReports(StageKind::Moulding, {c.row}, c.byShift);
        EXPECT_TRUE(read.counted.isEmpty());
        ASSERT_EQ(read.apart.size(), 1);
        // The apart entry carries the report's id, date and machine as given, with the reason
        // text.
        EXPECT_EQ(read.apart[0], (ApartReport{"9", c.row.date, c.row.machine, QString::fromUtf8(c.reason)}));
    }

    // A night shift runs across midnight; a report without a shift is counted when shifts are not asked.
    ReportRow night = with([](ReportRow &r) { r.shift = "夜", r.startTime = "20:00", r.endTime = "7:30"; });
    ReportRow noShift = with([](ReportRow &r) { r.shift = ""; });
    // Both are counted when shifts are not required. The 夜 report may cross midnight, and the
    // blank shift is not checked.
    EXPECT_EQ(readReports(StageKind::Moulding, {night, noShift}, false).counted.size(), 2);
}

TEST(OeeRules, AShiftThatNeverRanHasNoPerformanceButAnOeeOfZero)
{
    // Zero worked minutes against 660 planned gives availability 0. With no pieces, neither
    // performance (0 hours of capacity) nor quality (0 made) has a divisor, yet OEE is still given
    // as 0.
    const ReadReports read =
        readReports(StageKind::Moulding, {report("1", "00:00:00", "660", Breakdown, "0", "0", "100")}, false);
    ASSERT_EQ(read.counted.size(), 1);
    const OeeRow row = oeeByPeriod(read.counted, Period::Day).value(0);
    EXPECT_EQ(row.availability, 0.0);
    EXPECT_FALSE(row.performance.has_value());
    EXPECT_FALSE(row.quality.has_value());
    EXPECT_EQ(row.oee, 0.0);
}

TEST(OeeRules, DurationTexts)
{
    // Two-part texts are hours and minutes, so "11:00" is 660 and " 9:45 " is 585 after trimming.
    // Minutes of 75, a sign, a bare number, four parts or letters give no value.
    const std::pair<const char *, std::optional<qint64>> cases[] = {
        {"11:00", 660}, {"00:05", 5}, {"00:00:00", 0}, {"01:15:30", 4530}, {" 9:45 ", 585},
        {"", std::nullopt}, {"660", std::nullopt}, {"10:75", std::nullopt}, {"-1:00", std::nullopt},
        {"1:2:3:4", std::nullopt}, {"a:00", std::nullopt},
    };
    for (const auto &[text, minutes] : cases)
        EXPECT_EQ(durationMinutes(text), minutes) << text;
}

TEST(OeeRules, TrafficLights)
{
    // With the default thresholds 65 and 85, below 65 is red, 65 up to and including 85 is yellow,
    // and above 85 is green, with no cap at 100.
    const OeeThresholds defaults;
    const std::pair<double, Light> cases[] = {
        {0, Light::Red}, {64.99, Light::Red}, {65, Light::Yellow}, {85, Light::Yellow}, {85.01, Light::Green},
        {120, Light::Green},
    };
    for (const auto &[percent, light] : cases)
        EXPECT_EQ(lightOf(percent, defaults), light) << percent;
    // Custom thresholds move both edges: 70 is under 75 and so red, and 91 is over 90 and so
    // green.
    EXPECT_EQ(lightOf(70, OeeThresholds{75, 90}), Light::Red);
    EXPECT_EQ(lightOf(91, OeeThresholds{75, 90}), Light::Green);
}

TEST(OeeRules, IsoWeeksStartOnMonday)
{
    // Labels use the ISO week-year. Monday 2024-12-30 is week 1 of 2025, and Sunday 2021-01-03 is
    // still week 53 of 2020.
    const std::pair<const char *, const char *> cases[] = {
        {"2024-03-10", "2024-W10"},  // a Sunday
        {"2024-03-11", "2024-W11"},  // the Monday after
        {"2024-12-30", "2025-W01"},
        {"2021-01-03", "2020-W53"},
    };
    for (const auto &[date, week] : cases) {
        ReadReport r;
        r.date = QDate::fromString(QString::fromLatin1(date), Qt::ISODate);
        EXPECT_EQ(periodOf(r, Period::Week), week) << date;
    }
}

TEST(OeeRules, StopMinutesByCategoryPerMachine)
{
    ReportRow a = report("1", "10:00", "60", Planned, "760", "40", "100");
    ReportRow b = report("2", "10:30", "30", Breakdown, "760", "40", "100");
    ReportRow c = report("3", "10:00", "60", Breakdown, "760", "40", "100");
    c.machine = "M2";
    ReportRow d = report("4", "11:00", "", NoStop, "760", "40", "100");
    const QList<MachineStops> stops =
        stopsByCategory(readReports(StageKind::Moulding, {a, b, c, d}, false).counted);
    // Minutes add up per machine and per category: M1 has 60 planned and 30 of breakdown, and M2
    // has 60 of breakdown. d, with no stop, adds no category.
    EXPECT_EQ(stops, (QList<MachineStops>{{"M1", {{"计划停机", 60}, {"故障", 30}}}, {"M2", {{"故障", 60}}}}));
}

TEST(OeeRules, DefectParetoSortsAndAccumulates)
{
    ReportRow a = report("1", "11:00", "", NoStop, "900", "60", "100");
    a.defectKinds = {"10", "", "30", "", "", "", "", "20"};
    a.mould = "M2101";
    ReportRow b = report("2", "11:00", "", NoStop, "900", "40", "100");
    b.model = "B-200";
    b.operatorName = "李四";
    b.defectKinds = {"", "", "30", "", "", "", "10", ""};
    // No mould named: counted under its own label, not dropped and not under an empty one.
    ReportRow c = report("3", "11:00", "", NoStop, "900", "10", "100");
    c.defectKinds = {"10", "", "", "", "", "", "", ""};
    ReportRow d = report("4", "11:00", "", NoStop, "900", "40", "100");
    d.mould = "M2101";
    d.defectKinds = {"", "", "", "", "", "", "", "40"};
    const QList<ReadReport> counted = readReports(StageKind::Moulding, {a, b}, false).counted;
    // By mould, a's kinds (10 + 30 + 20 = 60) and d's 40 make 100 under M2101. b's 40 and c's 10
    // make 50 under the no-mould label. Bars go largest first, each with its running share of 150:
    // 66.7 % then 100 %.
    EXPECT_EQ(defectPareto(readReports(StageKind::Moulding, {a, b, c, d}, false).counted, ParetoBy::Mould),
              (QList<ParetoBar>{{"M2101", 100, 100.0 / 150 * 100}, {"(未指定模具)", 50, 100}}));
    EXPECT_EQ(defectPareto(readReports(StageKind::Moulding, {b, c}, false).counted, ParetoBy::Mould),
              (QList<ParetoBar>{{"(未指定模具)", 50, 100}}));

    // From a and b alone: 麻面 30 + 30, 其他 20, 缺料 10, and 粘模 10 from b's seventh kind. Shares
    // accumulate over the total of 100.
    EXPECT_EQ(defectPareto(counted, ParetoBy::DefectKind),
              (QList<ParetoBar>{{"麻面", 60, 60}, {"其他", 20, 80}, {"缺料", 10, 90}, {"粘模", 10, 100}}));
    EXPECT_EQ(defectPareto(counted, ParetoBy::Model), (QList<ParetoBar>{{"A-100", 60, 60}, {"B-200", 40, 100}}));
    EXPECT_EQ(defectPareto(counted, ParetoBy::Operator), (QList<ParetoBar>{{"张三", 60, 60}, {"李四", 40, 100}}));
    EXPECT_EQ(defectPareto(counted, ParetoBy::Machine), (QList<ParetoBar>{{"M1", 100, 100}}));
    EXPECT_TRUE(defectPareto({}, ParetoBy::Machine).isEmpty());
}

TEST(OeeRules, WeeklyTrendPerMachine)
{
    ReportRow w10 = report("1", "11:00", "", NoStop, "990", "0", "100");
    ReportRow w11 = report("2", "11:00", "", NoStop, "550", "0", "100");
    w11.date = "2024-03-12";
    ReportRow m2 = report("3", "11:00", "", NoStop, "880", "0", "100");
    m2.machine = "M2";
    m2.date = "2024-03-13";
    // Reports go in out of date order; weeks come out sorted, and each machine gets one slot per
    // week.
    const OeeTrend trend = weeklyTrend(readReports(StageKind::Moulding, {w11, m2, w10}, false).counted);
    EXPECT_EQ(trend.weeks, QStringList({"2024-W10", "2024-W11"}));
    ASSERT_EQ(trend.machines.size(), 2);
    const auto &m1 = trend.machines.value("M1");
    ASSERT_EQ(m1.size(), 2);
    // For M1, 990 / 1100 = 0.9 in W10 and 550 / 1100 = 0.5 in W11, with availability and quality
    // both 1.
    EXPECT_NEAR(m1[0].value_or(-1), 0.9, 1e-9);
    EXPECT_NEAR(m1[1].value_or(-1), 0.5, 1e-9);
    const auto &second = trend.machines.value("M2");
    ASSERT_EQ(second.size(), 2);
    // M2 has no report in week 10, so that slot is empty rather than 0.
    EXPECT_FALSE(second[0].has_value());
    EXPECT_NEAR(second[1].value_or(-1), 0.8, 1e-9);
}

// The sums an analysis keeps while reports stream in: each report is read, counted or left apart,
// and let go; the figures per period are handed over once and not held twice.
TEST(OeeRules, AnalysisSumsAddReportsAsTheyCome)
{
    ReportRow a = report("1", "10:00", "60", Planned, "760", "40", "100");
    a.defectKinds = {"40", "", "", "", "", "", "", ""};
    ReportRow b = report("2", "10:30", "30", Breakdown, "760", "40", "100");
    b.machine = "M0";
    // " 10 " is read as 10; spaces around a kind's number are accepted, unlike a unit.
    b.defectKinds = {" 10 ", "", "30", "", "", "", "", ""};
    ReportRow unreadable = report("3", "11:00", "", NoStop, "500", "3", "100");
    unreadable.defectKinds = {"3个", "", "", "", "", "", "", ""};

    AnalysisSums sums(StageKind::Moulding, Period::Day);
    // add returns an empty text for a counted report and the reason for one set apart; that report
    // adds to no sum.
    EXPECT_EQ(sums.add(a), "");
    EXPECT_EQ(sums.add(unreadable), "缺料不是数字");
    EXPECT_EQ(sums.add(b), "");
    EXPECT_EQ(sums.counted(), 2);
    EXPECT_EQ(sums.apart(), 1);

    QStringList periods;
    sums.takePeriodRows([&periods](const OeeRow &row) { periods << row.machine + u'/' + row.period; });
    // Rows come sorted by machine, M0 before M1, though M1 was added first.
    EXPECT_EQ(periods, QStringList({"M0/2024-03-04", "M1/2024-03-04"}));
    // The per-period sums are gone once handed over; the charts' sums stay.
    int again = 0;
    sums.takePeriodRows([&again](const OeeRow &) { ++again; });
    EXPECT_EQ(again, 0);
    // The report read as "3个" is in no Pareto.
    EXPECT_EQ(sums.pareto(ParetoBy::DefectKind), (QList<ParetoBar>{{"缺料", 50, 62.5}, {"麻面", 30, 100}}));
    EXPECT_EQ(sums.pareto(ParetoBy::Machine), (QList<ParetoBar>{{"M1", 40, 50}, {"M0", 40, 100}}));
    EXPECT_EQ(sums.stops(), (QList<MachineStops>{{"M0", {{"故障", 30}}}, {"M1", {{"计划停机", 60}}}}));
    EXPECT_EQ(sums.trend().weeks, QStringList({"2024-W10"}));
    EXPECT_EQ(sums.trend().machines.size(), 2);

    // No defects at all: no bars, whatever they are counted against.
    AnalysisSums none(StageKind::Moulding, Period::Month);
    EXPECT_EQ(none.add(report("4", "11:00", "", NoStop, "500", "0", "100")), "");
    for (ParetoBy by : {ParetoBy::DefectKind, ParetoBy::Model, ParetoBy::Machine, ParetoBy::Operator, ParetoBy::Mould})
        EXPECT_TRUE(none.pareto(by).isEmpty()) << paretoByName(by).toStdString();
}

// The light comes from the exact share; the text has as many decimals as it takes to read in the
// same light.
TEST(OeeRules, PercentTextsReadInTheLightOfTheirExactShare)
{
    struct Case {
        std::optional<double> ratio;
        OeeThresholds thresholds;
        const char *text;
        std::optional<Light> light;
    };
    const OeeThresholds usual{65, 85};
    // The text has one decimal unless rounding to one would cross a threshold; then decimals are
    // added until the text reads in the exact light. For example, 0.850091 is 85.0091 %, green,
    // and "85.01%" is the first text that stays above 85.
    const Case cases[] = {
        {0.850091, usual, "85.01%", Light::Green},         // "85.0%" would read yellow
        {0.8504, usual, "85.04%", Light::Green},
        {0.85000001, usual, "85.000001%", Light::Green},
        {17.0 / 20, usual, "85.0%", Light::Yellow},        // 85 % exactly, though its double is not
        {0.8499, usual, "85.0%", Light::Yellow},           // 85.0 is yellow too
        {0.8496, usual, "85.0%", Light::Yellow},
        {0.853, usual, "85.3%", Light::Green},
        {0.6499, usual, "64.99%", Light::Red},             // "65.0%" would read yellow
        {0.64999, usual, "64.999%", Light::Red},
        {13.0 / 20, usual, "65.0%", Light::Yellow},
        {0.6504, usual, "65.0%", Light::Yellow},
        {0.5, usual, "50.0%", Light::Red},
        {0.0, usual, "0.0%", Light::Red},
        {1.0, usual, "100.0%", Light::Green},
        {1.091, usual, "109.1%", Light::Green},
        {0.80502, {60, 80.5}, "80.502%", Light::Green},  // "80.5%" would read yellow
        {0.59996, {60, 80.5}, "59.996%", Light::Red},
        {std::nullopt, usual, "—", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const PercentCell cell = percentCell(c.ratio, c.thresholds);
        EXPECT_EQ(cell, (PercentCell{QString::fromUtf8(c.text), c.light}));
        if (cell.light) {
            // Reading the text back without its % sign must give the same light as the exact
            // share.
            EXPECT_EQ(lightOf(cell.text.chopped(1).toDouble(), c.thresholds), *cell.light);
        }
    }
}
