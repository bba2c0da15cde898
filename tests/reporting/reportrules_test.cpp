/*
 * Tests the report rules on their own, with no database or window. They cover the figures a report
 * works out from its entries, counting an order's remainder down, which orders a save or a delete
 * touches, the range checks on 穴数 and 模数, the over-the-remainder question, the SQL a search builds
 * from its ticks, and the per-model analysis bars. The entries helper gives each test one baseline
 * report, which the cases then change.
 */
#include "reporting/reportrules.h"

#include <gtest/gtest.h>

using namespace varnok::reporting;
using varnok::records::StageKind;

namespace {

// Baseline report: 5 and 3 in the first two of eight defect slots, 4 cavities, 100 shots, a typed
// quantity of 388, unit price 0.02 and the placeholder shift text. Start and end come as "H:M"
// split on the colon, and value() turns a missing part into an empty string.
ReportEntries entries(StageKind stage, const char *start, const char *end, const char *excluded = "")
{
    ReportEntries e;
    e.stage = stage;
    e.defects = {"5", "3", "", "", "", "", "", ""};
    e.cavities = "4";
    e.shots = "100";
    e.quantity = "388";
    const QStringList from = QString::fromLatin1(start).split(u':');
    const QStringList to = QString::fromLatin1(end).split(u':');
    e.startHour = from.value(0);
    e.startMinute = from.value(1);
    e.endHour = to.value(0);
    e.endMinute = to.value(1);
    e.excludedMinutes = QString::fromLatin1(excluded);
    e.unitPrice = "0.02";
    e.shift = "请选择班次";
    return e;
}

}  // namespace

TEST(ReportRules, DefectsQuantityRateAndPrice)
{
    // Moulding ignores the typed 388 and works from the shots: 4 × 100 = 400 made, minus 8
    // defects, gives 392. The rate is 8 / 392 ≈ 2.04% and the price is 392 × 0.02 = 7.84.
    const ReportFigures moulding = computeReportFigures(entries(StageKind::Moulding, "7:30", "20:00"));
    EXPECT_EQ(moulding.defects, QStringLiteral("8"));
    EXPECT_EQ(moulding.quantity, QStringLiteral("392"));
    EXPECT_EQ(moulding.defectRate, QStringLiteral("2.04%"));
    EXPECT_EQ(moulding.totalPrice, QStringLiteral("7.84"));

    // Trimming keeps the typed quantity, so 3 defects give 3 / 388 ≈ 0.77%.
    ReportEntries typed = entries(StageKind::Trimming, "7:30", "20:00");
    typed.defects = {"3"};
    const ReportFigures trimming = computeReportFigures(typed);
    EXPECT_EQ(trimming.quantity, QStringLiteral("388"));  // typed, not computed
    EXPECT_EQ(trimming.defectRate, QStringLiteral("0.77%"));

    typed.quantity = "";
    EXPECT_EQ(computeReportFigures(typed).defectRate, QString());  // defects without pieces: no rate
    // With no defects at all, the rate is an explicit 0%, not empty.
    typed.defects = {};
    EXPECT_EQ(computeReportFigures(typed).defectRate, QStringLiteral("0%"));
}

TEST(ReportRules, ShiftsAndTheirTimes)
{
    // Each case gives start, end and excluded minutes, with the shift, total and work times
    // expected back and whether the times are flagged wrong. The expected totals fit the span less
    // 90 minutes. Day: 7:30 to 20:00 is 450 to 1200 minutes, 750 − 90 = 660 = 11:00, and 30
    // excluded leaves 630 = 10:30. Night counts start minus end: 1200 − 450 − 90 = 660.
    struct Case {
        const char *start, *end, *excluded;
        const char *shift, *total, *work;
        bool wrong;
    } cases[] = {
        {"7:30", "20:00", "30", "昼", "11:00", "10:30", false},
        {"8:00", "17:30", "", "昼", "", "", false},  // ends before 18: the times stay as they were
        {"20:00", "7:30", "", "夜", "11:00", "11:00", false},
        {"18:00", "23:00", "", "请选择班次", "", "", false},  // neither shift
        {"19:00", "21:00", "", "夜", "", "", true},           // start minus end is negative
        {"7:30", "20:00", "700", "昼", "11:00", "", true},    // more excluded than worked
    };
    // The cases share one loop, so SCOPED_TRACE labels each failure with its start-end pair. Start
    // and end must come back exactly as given, whatever the outcome.
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.start) + "-" + c.end);
        const ReportFigures f = computeReportFigures(entries(StageKind::Inspection, c.start, c.end, c.excluded));
        EXPECT_EQ(f.shift, QString::fromUtf8(c.shift));
        EXPECT_EQ(f.totalTime, QString::fromLatin1(c.total));
        EXPECT_EQ(f.workTime, QString::fromLatin1(c.work));
        EXPECT_EQ(f.timesWrong, c.wrong);
        EXPECT_EQ(f.startTime, QString::fromLatin1(c.start));
        EXPECT_EQ(f.endTime, QString::fromLatin1(c.end));
    }
}

// countDown takes the stored remainder, the report's quantity and what a modify gives back first,
// and returns the new remainder and whether the order is complete. Traced: 0 + 500 − 100 = 400;
// 100 + 500 − 500 = 100. An empty remainder acts as 0, so 0 − 10 = −10, which still counts as
// complete, as does the 0.5 left by a report of none.
TEST(ReportRules, CountingAnOrderDown)
{
    struct Case {
        const char *remainder, *quantity, *givenBack, *left;
        bool complete;
    } cases[] = {
        {"500", "500", "", "0", true},       {"500", "499", "", "1", false},
        {"0", "100", "500", "400", false},    // a modify from 500 to 100 pieces
        {"100", "500", "500", "100", false},  // unchanged modify: nothing moves
        {"0.5", "0", "", "0.5", true},       {"", "10", "", "-10", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.remainder) + " - " + c.quantity);
        const Remainder r = countDown(QString::fromLatin1(c.remainder), QString::fromLatin1(c.quantity),
                                      QString::fromLatin1(c.givenBack));
        EXPECT_EQ(r.left, QString::fromLatin1(c.left));
        EXPECT_EQ(r.complete, c.complete);
    }
}

// orderCountsForSave compares the stored report, if there is one, with the one being saved, and
// lists each order to count as (order, quantity, given back). Quantities are compared as numbers,
// so 500.0 equals 500 and moves nothing. A change of order gives PO1 its 500 back with an empty
// quantity and counts PO2 down afresh.
TEST(ReportRules, WhichOrdersASaveCountsDown)
{
    using Stored = std::optional<ReportQuantity>;
    const QString po1 = QStringLiteral("PO1"), po2 = QStringLiteral("PO2");
    struct Case {
        const char *name;
        Stored stored;
        ReportQuantity saved;
        QList<OrderCount> counts;
    } cases[] = {
        {"added", std::nullopt, {po1, "500"}, {{po1, "500", ""}}},
        {"quantity changed", Stored({po1, "500"}), {po1, "400"}, {{po1, "400", "500"}}},
        {"unchanged", Stored({po1, "500"}), {po1, "500"}, {}},
        {"same number written otherwise", Stored({po1, "500"}), {po1, "500.0"}, {}},
        {"order changed", Stored({po1, "500"}), {po2, "500"}, {{po1, "", "500"}, {po2, "500", ""}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(orderCountsForSave(c.stored, c.saved), c.counts);
    }
    // A delete gives the stored pieces back; a report of none gives nothing.
    EXPECT_EQ(orderCountsForDelete({po1, "500"}), QList<OrderCount>({{po1, "0", "500"}}));
    EXPECT_EQ(orderCountsForDelete({po1, ""}), QList<OrderCount>());
}

// shotsRefusal returns the refusal text, or an empty string when the entry may be saved. Both
// fields must be plain whole numbers: "4.0" and "120.5" are refused although they are numeric.
// Moulding needs 穴数 1 to 10000 and 模数 0 to 100000, both limits included. Trimming accepts both
// boxes empty. Inspection still range-checks a 穴数 that was typed, as the −1 case shows.
TEST(ReportRules, ShotsAndCavitiesAreWholeNumbersInRange)
{
    struct Case {
        StageKind stage;
        const char *cavities, *shots;
        const char *refusal;  // "" when saved
    } cases[] = {
        {StageKind::Moulding, "1", "0", ""},
        {StageKind::Moulding, "10000", "100000", ""},
        {StageKind::Moulding, "10001", "1", "穴数必须是 1 到 10000 之间的整数（现在是“10001”）"},
        {StageKind::Moulding, "4", "100001", "模数必须是 0 到 100000 之间的整数（现在是“100001”）"},
        {StageKind::Moulding, "4", "120.5", "模数必须是 0 到 100000 之间的整数（现在是“120.5”）"},
        {StageKind::Moulding, "4.0", "1", "穴数必须是 1 到 10000 之间的整数（现在是“4.0”）"},
        {StageKind::Moulding, "4", "", "模数不能为空"},
        {StageKind::Moulding, "4", "2千", ""},  // the field's number check names it
        {StageKind::Trimming, "", "", ""},
        {StageKind::Inspection, "-1", "", "穴数必须是 1 到 10000 之间的整数（现在是“-1”）"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.cavities) + "/" + c.shots);
        EXPECT_EQ(shotsRefusal(c.stage, QString::fromUtf8(c.cavities), QString::fromUtf8(c.shots)),
                  QString::fromUtf8(c.refusal));
    }
}

// orderOverrun returns a value only when the report takes the order further below zero than the
// pieces it gives back cover. left is the remainder after the give-back, and after is left minus
// the quantity. Traced: −100 + 600 = 500 left, and a report of 700 gives 500 − 700 = −200. The
// same 600 taken again gives nothing new to ask, even though the remainder is negative.
TEST(ReportRules, AReportBeyondWhatTheOrderHasLeft)
{
    struct Case {
        const char *remainder, *quantity, *givenBack;
        std::optional<std::pair<const char *, const char *>> overrun;  // left, after
    } cases[] = {
        {"784", "8296", "", std::pair{"784", "-7512"}},
        {"500", "500", "", std::nullopt},
        {"100", "300", "200", std::nullopt},  // what it took goes back first: exactly used up
        {"-100", "600", "600", std::nullopt},  // takes no more than it took: nothing new to ask
        {"-100", "700", "600", std::pair{"500", "-200"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.remainder) + "/" + c.quantity);
        const std::optional<OrderOverrun> over =
            orderOverrun(QString::fromUtf8(c.remainder), QString::fromUtf8(c.quantity), QString::fromUtf8(c.givenBack));
        ASSERT_EQ(over.has_value(), c.overrun.has_value());
        if (over) {
            EXPECT_EQ(over->left, QString::fromUtf8(c.overrun->first));
            EXPECT_EQ(over->after, QString::fromUtf8(c.overrun->second));
        }
    }
}

// planReportSearch turns four tick boxes into conditions joined by "and", always in the order
// date, model, operator, shift. Text is quoted by doubling single quotes, so KX'1 becomes 'KX''1'.
// Each of the 15 non-empty tick combinations runs filled and then empty. Filled gives SQL on cbrb
// with no message. Empty gives a message box and no SQL, except date alone, whose dates are always
// set. No ticks at all is refused even with texts filled.
TEST(ReportRules, SearchesEveryCombinationOfTicks)
{
    using Say = varnok::records::SearchPlan::Say;
    // Bit flags, so each case's ticks fit in one int and the search lambda can split them apart
    // with &.
    enum { D = 1, M = 2, O = 4, S = 8 };
    auto search = [](int ticks, bool filled) {
        ReportSearch s;
        s.byDate = ticks & D;
        s.byModel = ticks & M;
        s.byOperator = ticks & O;
        s.byShift = ticks & S;
        s.start = "2024-05-01";
        s.end = "2024-05-31";
        // Unfilled leaves model, operator and shift empty but keeps the dates. That is why a
        // date-only search still gives the same SQL.
        if (filled) {
            s.model = "KX'1";
            s.operatorName = "王芳";
            s.shift = "夜";
        }
        return s;
    };
    const QString dates = QStringLiteral("生产日期 >= '2024-05-01' and 生产日期 <= '2024-05-31'");
    const QString model = QStringLiteral("产品型号 = 'KX''1'");
    const QString worker = QStringLiteral("作业员 = '王芳'");
    const QString shift = QStringLiteral("班次 = '夜'");
    struct Case {
        int ticks;
        const char *missing;  // what an empty text gives
        QStringList conditions;
    } cases[] = {
        {D, nullptr, {dates}},
        {M, "请输入要搜索的产品型号！", {model}},
        {O, "请输入要搜索的操作员！", {worker}},
        {S, "请选择要搜索的班次！", {shift}},
        {D | M, "请输入要搜索的产品型号！", {dates, model}},
        {D | O, "请输入要搜索的操作员！", {dates, worker}},
        {D | S, "请输入要搜索的班次！", {dates, shift}},
        {M | O, "请输入要搜索的型号和操作员！", {model, worker}},
        {M | S, "请输入要搜索的型号和班次000！", {model, shift}},
        {O | S, "请输入要搜索的操作员和班次！", {worker, shift}},
        {D | M | O, "请选择要搜索的型号和操作员！", {dates, model, worker}},
        {D | M | S, "请选择要搜索的班次和型号！", {dates, model, shift}},
        {D | O | S, "请选择要搜索的班次和操作员！", {dates, worker, shift}},
        {M | O | S, "请输入要搜索的型号和班次和操作员！", {model, worker, shift}},
        {D | M | O | S, "请输入要搜索的操作员和产品型号和操作员！", {dates, model, worker, shift}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.ticks);
        const auto found = planReportSearch(StageKind::Trimming, search(c.ticks, true));
        EXPECT_EQ(found.say, Say::Nothing);
        EXPECT_EQ(found.sql, QStringLiteral("SELECT * FROM cbrb WHERE ") + c.conditions.join(QStringLiteral(" and ")));
        const auto refused = planReportSearch(StageKind::Trimming, search(c.ticks, false));
        if (c.missing) {
            EXPECT_EQ(refused.say, Say::MessageBox);
            EXPECT_EQ(refused.message, QString::fromUtf8(c.missing));
            EXPECT_EQ(refused.sql, QString());
        } else {
            EXPECT_EQ(refused.sql, found.sql);
        }
    }
    const auto none = planReportSearch(StageKind::Moulding, search(0, true));
    EXPECT_EQ(none.message, QStringLiteral("请选择要搜索的类型！"));
    EXPECT_EQ(none.sql, QString());
}

// analysedDays counts the days between the dates only when searching by date: 1 to 3 May is 2,
// while an unticked date or a one-day range gives 0. reportOutput reads model, quantity and
// standard from columns 3, 30 and 31. The expected standards are 80 × 2 × 11 = 1760 for moulding
// and 80 × 2 = 160 for trimming. An empty standard gives 0, as does zero days.
TEST(ReportRules, AnalysisBarsPerModel)
{
    auto merged = [](const char *model, const char *quantity, const char *standard) {
        // The cells must reach columns 30 and 31; 37 are made, and only the three cells that are
        // read are filled.
        QStringList cells(37);
        cells[3] = QString::fromLatin1(model);
        cells[30] = QString::fromLatin1(quantity);
        cells[31] = QString::fromLatin1(standard);
        return cells;
    };
    const qint64 days = analysedDays(true, QDate(2024, 5, 1), QDate(2024, 5, 3));
    EXPECT_EQ(days, 2);
    EXPECT_EQ(analysedDays(false, QDate(2024, 5, 1), QDate(2024, 5, 3)), 0);
    EXPECT_EQ(analysedDays(true, QDate(2024, 5, 3), QDate(2024, 5, 3)), 0);

    const QList<QStringList> rows = {merged("A", "650", "80"), merged("B", "90", "")};
    const QList<ModelOutput> moulding = reportOutput(StageKind::Moulding, rows, days);
    ASSERT_EQ(moulding.size(), 2);
    EXPECT_EQ(moulding[0].model, QStringLiteral("A"));
    EXPECT_EQ(moulding[0].standard, 1760);
    EXPECT_EQ(moulding[0].actual, 650);
    EXPECT_EQ(moulding[1].standard, 0);
    EXPECT_EQ(reportOutput(StageKind::Trimming, rows, days)[0].standard, 160);
    EXPECT_EQ(reportOutput(StageKind::Inspection, rows, 0)[0].standard, 0);
}
