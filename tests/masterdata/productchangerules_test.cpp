/*
 * Table-driven tests of three pure planning functions, with no database or widgets.
 * planProductChangeSearch turns the three ticks, a date range and a model into SQL or a refusal.
 * planProductChangeAnalysis turns the ticks alone into a chart kind, a reload flag or a refusal.
 * changeCounts merges rows on one column and adds up their count cells as whole numbers.
 */
#include "masterdata/productchangerules.h"

#include <gtest/gtest.h>

using namespace varnok::masterdata;
using Plan = varnok::records::SearchPlan;

namespace {

QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

}  // namespace

TEST(ProductChangeRules, SearchByEveryCombinationOfTicks)
{
    const QString dates =
        u8("SELECT * FROM Material_change WHERE 变更日期 >= '2024-03-01' and 变更日期 <= '2024-03-31'");
    // The quote in the model is doubled inside the SQL literal, so KX'1 becomes 'KX''1'.
    const QString model = u8("SELECT * FROM Material_change WHERE 产品型号 = 'KX''1'");
    // A combined search is the date query with the model condition appended after " and ".
    const QString both = dates + u8(" and 产品型号 = 'KX''1'");
    // A refused case expects an empty sql and a FailureNotice; an accepted case expects no
    // message.
    struct Case {
        bool byModel, byDate, byMonth;
        const char *model;
        Plan::Say say;
        const char *message;
        QString sql;
    } cases[] = {
        {false, false, false, "KX'1", Plan::Say::FailureNotice, "请选择要搜索的类型!", QString()},
        {true, false, false, "KX'1", Plan::Say::Nothing, "", model},
        {true, false, false, "", Plan::Say::FailureNotice, "请选择要搜索的型号!", QString()},
        {false, true, false, "", Plan::Say::Nothing, "", dates},
        {false, false, true, "", Plan::Say::Nothing, "", dates},
        {true, true, false, "KX'1", Plan::Say::Nothing, "", both},
        {true, true, false, "", Plan::Say::FailureNotice, "请选择要搜索的型号!", QString()},
        // A month display is a date search, whatever is ticked beside it.
        {false, true, true, "KX'1", Plan::Say::Nothing, "", dates},
        {true, false, true, "KX'1", Plan::Say::Nothing, "", both},
        {true, true, true, "KX'1", Plan::Say::Nothing, "", both},
        {true, false, true, "", Plan::Say::FailureNotice, "请选择要搜索的型号!", QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.byModel << c.byDate << c.byMonth << " model " << c.model);
        // The input is built in the order model tick, date tick, month tick, start date, end date,
        // model text.
        const Plan plan =
            planProductChangeSearch({c.byModel, c.byDate, c.byMonth, u8("2024-03-01"), u8("2024-03-31"), u8(c.model)});
        EXPECT_EQ(plan.say, c.say);
        EXPECT_EQ(plan.message, u8(c.message));
        EXPECT_EQ(plan.sql, c.sql);
    }
}

// Exactly one tick is accepted. Model charts per model after a reload. Date charts per model over
// the current rows with no reload. Month charts per month after a reload. Any two or more ticks
// give the refusal.
TEST(ProductChangeRules, AnalysisByEveryCombinationOfTicks)
{
    using Chart = ChangeAnalysisPlan::Chart;
    const QString refused = u8("请选择要分析的类型!");
    struct Case {
        bool byModel, byDate, byMonth;
        Chart chart;
        bool reload;
        QString refusal;
    } cases[] = {
        {false, false, false, Chart::None, false, refused},
        {true, false, false, Chart::PerModel, true, QString()},
        // The rows a date search left are charted as they stand.
        {false, true, false, Chart::PerModel, false, QString()},
        {false, false, true, Chart::PerMonth, true, QString()},
        {true, true, false, Chart::None, false, refused},
        {true, false, true, Chart::None, false, refused},
        {false, true, true, Chart::None, false, refused},
        {true, true, true, Chart::None, false, refused},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.byModel << c.byDate << c.byMonth);
        const ChangeAnalysisPlan plan = planProductChangeAnalysis(c.byModel, c.byDate, c.byMonth);
        EXPECT_EQ(plan.chart, c.chart);
        EXPECT_EQ(plan.reload, c.reload);
        EXPECT_EQ(plan.refusal, c.refusal);
    }
}

// Each count text is cut toward zero: "2.9" gives 2, "-1.5" gives -1, and a non-numeric or empty
// text gives 0.
TEST(ProductChangeRules, CountsAreWholeNumbersOfTheMergedRows)
{
    QList<QStringList> rows;
    for (const char *count : {"3", "2.9", "-1.5", "次", ""}) {
        // Each row has 30 cells, as many as the list has columns, so the column constants index
        // inside it.
        QStringList row(30);
        row[ChangeModelColumn] = u8("KX") + u8(count);
        row[ChangeMonthColumn] = u8("5月");
        row[ChangeCountColumn] = u8(count);
        rows << row;
    }
    const QList<ChangeCount> expected = {
        {u8("KX3"), 3}, {u8("KX2.9"), 2}, {u8("KX-1.5"), -1}, {u8("KX次"), 0}, {u8("KX"), 0}};
    EXPECT_EQ(changeCounts(rows, ChangeModelColumn), expected);
    // Merging only the first row on the month column gives 5月 with its count of 3.
    EXPECT_EQ(changeCounts(rows.mid(0, 1), ChangeMonthColumn), QList<ChangeCount>({{u8("5月"), 3}}));
}
