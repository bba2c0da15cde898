#include "orders/listsort.h"
#include "orders/schedulerules.h"
#include "text/datetimetext.h"

#include <gtest/gtest.h>

using namespace varnok;
using namespace varnok::orders;
using records::StageKind;

namespace {

records::ProductRecord product(const char *cavities, const char *shots, const char *trimming, const char *inspection)
{
    return records::Record(
        {QStringLiteral("穴数"), QStringLiteral("成型产能模"), QStringLiteral("拆边产能"), QStringLiteral("检查产能")},
        {QString::fromLatin1(cavities), QString::fromLatin1(shots), QString::fromLatin1(trimming),
         QString::fromLatin1(inspection)});
}

}  // namespace

TEST(ScheduleRules, FiguresPerStage)
{
    struct Case {
        StageKind stage;
        const char *ordered, *produced;
        const char *needed, *standard, *daily, *hours;
        bool complete;
    } cases[] = {
        {StageKind::Moulding, "1000", "200", "800", "440", "440", "20", false},
        {StageKind::Moulding, "1000", "700", "300", "440", "300", "8", false},  // 7.5 hours round up
        {StageKind::Moulding, "1000", "", "1000", "440", "440", "25", false},   // no reports yet
        {StageKind::Trimming, "45", "0", "45", "22", "22", "23", false},
        {StageKind::Inspection, "1000", "1000", "0", "330", "0", "0", true},
        {StageKind::Inspection, "1000", "1200", "-200", "330", "-200", "-7", true},
    };
    const records::ProductRecord made = product("4", "10", "2", "30");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.ordered + std::string("/") + c.produced);
        const ScheduleFigures f =
            scheduleFigures(c.stage, QString::fromLatin1(c.ordered), QString::fromLatin1(c.produced), made);
        EXPECT_EQ(f.needed, QString::fromLatin1(c.needed));
        EXPECT_EQ(f.standard, QString::fromLatin1(c.standard));
        EXPECT_EQ(f.daily, QString::fromLatin1(c.daily));
        EXPECT_EQ(f.hours, QString::fromLatin1(c.hours));
        EXPECT_EQ(f.complete, c.complete);
    }
    // Without a capacity for the stage nothing is filled in to plan with: no standard day, no daily
    // pieces, no hours; what is left to make is still told.
    for (const char *trimming : {"", "0", "0.00", "无"}) {
        SCOPED_TRACE(trimming);
        const ScheduleFigures f = scheduleFigures(StageKind::Trimming, "45", "0", product("4", "10", trimming, "30"));
        EXPECT_FALSE(f.hasCapacity);
        EXPECT_EQ(f.needed, QStringLiteral("45"));
        EXPECT_EQ(f.standard, QString());
        EXPECT_EQ(f.daily, QString());
        EXPECT_EQ(f.hours, QString());
    }
}

TEST(ScheduleRules, SevenDayPlans)
{
    const QDate start(2024, 5, 7);
    struct Case {
        const char *needed, *standard, *daily, *hours;
        QStringList days;
        int end;
    } cases[] = {
        {"800", "440", "440", "20", {"440", "360"}, 2},
        {"300", "440", "300", "8", {"300"}, 0},
        {"2000", "440", "440", "50", {"440", "440", "440", "440", "240"}, 5},
        {"880", "440", "440", "22", {"440", "440"}, 3},       // exactly two days
        {"881", "440", "440", "22", {"440", "440", "1"}, 3},  // a single piece left is a day's work too
        {"45", "22", "22", "23", {"22", "22", "1"}, 3},       // trimming, 拆边产能 2
        {"4000", "440", "440", "100", {"440", "440", "440", "440", "440", "440", "440"}, 10},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.needed);
        const auto plan = autoScheduleDays(start, QString::fromLatin1(c.hours), QString::fromLatin1(c.needed),
                                           QString::fromLatin1(c.daily), QString::fromLatin1(c.standard));
        ASSERT_TRUE(plan);
        QStringList expected = c.days;
        while (expected.size() < 7)
            expected << QString();
        EXPECT_EQ(plan->days, expected);
        EXPECT_EQ(plan->end, text::plainDateText(start.addDays(c.end)));
    }
    EXPECT_EQ(autoScheduleDays(start, "20", "800", "0", "0"), std::nullopt);
    EXPECT_EQ(autoScheduleDays(start, "20", "800", "", ""), std::nullopt);
}

TEST(ScheduleRules, SearchesByTicksAndTexts)
{
    using Say = SearchPlan::Say;
    auto search = [](bool date, bool order, bool machine, const char *number, const char *machineName) {
        return ScheduleSearch{date,
                              order,
                              machine,
                              QStringLiteral("2024-05-01"),
                              QStringLiteral("2024-05-31"),
                              QString::fromUtf8(number),
                              QString::fromUtf8(machineName)};
    };
    const QString dates = QStringLiteral("排单日期 >= '2024-05-01' and 排单日期 <= '2024-05-31'");
    struct Case {
        ScheduleSearch search;
        Say say;
        QString message;
        QString sql;
    } cases[] = {
        {search(true, false, false, "", ""), Say::Nothing, QString(), "SELECT * FROM cbpd WHERE " + dates},
        {search(false, true, false, "", ""), Say::MessageBox, QStringLiteral("请输入要搜索的订单号！"), QString()},
        {search(false, true, false, "PO'1", ""), Say::Nothing, QString(),
         QStringLiteral("SELECT * FROM cbpd WHERE 订单号 = 'PO''1'")},
        {search(false, false, true, "", ""), Say::MessageBox, QStringLiteral("请选择要搜索的机台号！"), QString()},
        {search(false, false, true, "", "1号机"), Say::Nothing, QString(),
         QStringLiteral("SELECT * FROM cbpd WHERE 机台号 = '1号机'")},
        {search(true, true, false, "", ""), Say::MessageBox, QStringLiteral("请选择要搜索的订单号！"), QString()},
        {search(true, true, false, "PO1", ""), Say::Nothing, QString(),
         "SELECT * FROM cbpd WHERE " + dates + QStringLiteral(" and 订单号 = 'PO1'")},
        {search(true, false, true, "", ""), Say::MessageBox, QStringLiteral("请选择要搜索的机台号！"), QString()},
        {search(true, false, true, "", "2号机"), Say::Nothing, QString(),
         "SELECT * FROM cbpd WHERE " + dates + QStringLiteral(" and 机台号 = '2号机'")},
        {search(true, true, true, "PO1", ""), Say::MessageBox, QStringLiteral("请选择要搜索的机台号和订单号！"),
         QString()},
        {search(true, true, true, "PO1", "1号机"), Say::Nothing, QString(),
         "SELECT * FROM cbpd WHERE " + dates + QStringLiteral(" and 机台号 = '1号机' and 订单号 = 'PO1'")},
        {search(false, true, true, "", "1号机"), Say::MessageBox, QStringLiteral("请选择要搜索的机台号和订单号！"),
         QString()},
        {search(false, true, true, "PO1", "1号机"), Say::Nothing, QString(),
         QStringLiteral("SELECT * FROM cbpd WHERE 机台号 = '1号机' and 订单号 = 'PO1'")},
        {search(false, false, false, "PO1", "1号机"), Say::MessageBox, QStringLiteral("请选择要搜索的机台号和订单号！"),
         QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sql.toStdString() + c.message.toStdString());
        const SearchPlan plan = planScheduleSearch(StageKind::Trimming, c.search);
        EXPECT_EQ(plan.say, c.say);
        EXPECT_EQ(plan.message, c.message);
        EXPECT_EQ(plan.sql, c.sql);
    }
    EXPECT_TRUE(planScheduleSearch(StageKind::Moulding, search(true, false, false, "", ""))
                    .sql.startsWith(QStringLiteral("SELECT * FROM cxpd ")));
}

TEST(ListSort, RowsInTheOrderOfTheirKeys)
{
    struct Case {
        QStringList keys;
        QList<int> order;
    } cases[] = {
        {{}, {}},
        {{"10", "5", "5"}, {2, 1, 0}},  // equal to the smallest so far: to the front
        {{" 300", "1000", "20", "440 "}, {2, 0, 3, 1}},
        {{"2024-05-07", "2023-12-31", "2025-01-01"}, {1, 0, 2}},  // dates read as their years
        {{"PO1", "PO2", "PO3"}, {0, 1, 2}},                       // no numbers: all 0, order kept
        {{"5", "1", "9", "3", "7", "5"}, {1, 3, 0, 5, 4, 2}},     // a middle equal goes after the one found
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.keys.join(u',').toStdString());
        EXPECT_EQ(sortOrderByKeys(c.keys), c.order);
    }
}
