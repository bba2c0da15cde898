/*
 * Checks ChartPanel, which builds a QChart from a ChartData (kind, categories, series with integer
 * colours, optional maximum, axis titles, mostBars), along with the helpers colourFromWindowsValue
 * and distinctLabels. Each test fills a ChartData, calls setChart, then reads the chart's series,
 * bar sets and axes back through the helpers in the anonymous namespace, and expects chartData()
 * to return the data as given. Tests that judge drawing first show the panel and wait for it to be
 * exposed. They then poll grabbed pixels with QTest::qWaitFor, because painting only happens
 * through the event loop. A later setChart or clear() replaces the series and axes the earlier
 * call built.
 */
#include "ui/common/chartcolours.h"
#include "ui/common/chartpanel.h"
#include "ui/common/reportlist.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QImage>
#include <QLineSeries>
#include <QStackedBarSeries>
#include <QTest>
#include <QValueAxis>
#include <gtest/gtest.h>

using namespace varnok::ui;

namespace {

// Colours as the integers ChartData takes, with red in the lowest byte as the first test pins
// down: 255 is pure red, 65535 is red plus green, 16711680 is blue and 16711935 is red plus blue.
constexpr int Red = 255;
constexpr int Yellow = 65535;
constexpr int Blue = 16711680;
constexpr int Magenta = 16711935;

// Yields null when there is no horizontal axis, more than one, or one that is not a category axis,
// so an ASSERT_NE can stop a test cleanly instead of crashing it.
QBarCategoryAxis *categoryAxis(QChart *chart)
{
    const auto axes = chart->axes(Qt::Horizontal);
    return axes.size() == 1 ? qobject_cast<QBarCategoryAxis *>(axes.first()) : nullptr;
}

// Like categoryAxis, but for the vertical axis; a Pareto chart has two vertical axes, so there the
// test asks each series for its own axis instead.
QValueAxis *valueAxis(QChart *chart)
{
    const auto axes = chart->axes(Qt::Vertical);
    return axes.size() == 1 ? qobject_cast<QValueAxis *>(axes.first()) : nullptr;
}

// The axis labels as the user reads them: without the zero-width spaces that keep repeats apart.
QStringList shownCategories(QChart *chart)
{
    // Dereferences without a null check, so it may only be called on a chart that is known to have
    // a category axis.
    QStringList labels = categoryAxis(chart)->categories();
    for (QString &label : labels)
        label.remove(QChar(0x200B));
    return labels;
}

// Copies the set's values in index order, so a whole set can be compared in one EXPECT_EQ.
QList<double> valuesOf(QBarSet *set)
{
    QList<double> values;
    for (int i = 0; i < set->count(); ++i)
        values << set->at(i);
    return values;
}

// Whether the panel's plot area, legend excluded, shows the colour somewhere.
bool plotShows(ChartPanel &panel, const QColor &colour)
{
    // The conversion to RGB32 makes every scan line an array of QRgb, which the reinterpret_cast
    // below relies on whatever format the grab came in.
    const QImage rgb = panel.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Intersecting with the image rectangle keeps every x and y inside the scan lines, even if the
    // plot area reaches past the grabbed image.
    const QRect area = panel.chart()->plotArea().toRect() & rgb.rect();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        for (int x = area.left(); x <= area.right(); ++x) {
            // Each channel may differ by up to 8, so antialiased or blended edge pixels still
            // match; for example, (250, 3, 252) counts as showing (255, 0, 255).
            if (qAbs(qRed(line[x]) - colour.red()) <= 8 && qAbs(qGreen(line[x]) - colour.green()) <= 8 &&
                qAbs(qBlue(line[x]) - colour.blue()) <= 8)
                return true;
        }
    }
    return false;
}

// One magenta bar series over three categories, with a title and an x-axis title. The third series
// member, the border colour, is left empty, and the first chart test expects it to fall back to
// the fill colour.
ChartData threeBars()
{
    ChartData data;
    data.title = QStringLiteral("请假天数");
    data.categories = {QStringLiteral("张三"), QStringLiteral("李四"), QStringLiteral("王五")};
    data.series = {{QStringLiteral("请假天数"), Magenta, std::nullopt, {3, 5, 1}}};
    data.xAxisTitle = QStringLiteral("姓名");
    return data;
}

}  // namespace

TEST(ColourFromWindowsValue, RedIsTheLowestByte)
{
    // -1 has every bit set, so its three low bytes read as white. The case with 0x01000000 shows
    // that bits above the third byte are dropped.
    struct Case {
        int value;
        QColor colour;
    } cases[] = {
        {255, QColor(255, 0, 0)},
        {65280, QColor(0, 255, 0)},
        {16711680, QColor(0, 0, 255)},
        {65535, QColor(255, 255, 0)},
        {8388736, QColor(128, 0, 128)},
        {16711935, QColor(255, 0, 255)},
        {0, QColor(0, 0, 0)},
        {0x808000, QColor(0, 128, 128)},
        {0x123456, QColor(0x56, 0x34, 0x12)},
        {0x01000000 | 255, QColor(255, 0, 0)},  // the highest byte is not part of the colour
        {-1, QColor(255, 255, 255)},
    };
    for (const Case &c : cases) {
        // SCOPED_TRACE tags any failure with the integer of the case that failed.
        SCOPED_TRACE(c.value);
        EXPECT_EQ(colourFromWindowsValue(c.value), c.colour);
    }
}

// There is one output per input, in place. Each output reads as its input once the zero-width
// spaces (U+200B) are removed, and indexOf finding each output at its own index proves that no two
// outputs are equal. Null and empty inputs must both come out non-null.
TEST(DistinctLabels, RepeatsAndEmptyLabelsStayAndReadTheSame)
{
    const QStringList labels = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("A"),
                                QString(),           QStringLiteral(""),  QStringLiteral("A")};
    const QStringList distinct = distinctLabels(labels);
    ASSERT_EQ(distinct.size(), labels.size());
    // The first "A" needs no marker, so it comes back unchanged; only the later repeats are set
    // apart.
    EXPECT_EQ(distinct.first(), QStringLiteral("A"));
    for (int i = 0; i < distinct.size(); ++i) {
        EXPECT_FALSE(distinct[i].isNull());
        EXPECT_EQ(QString(distinct[i]).remove(QChar(0x200B)), labels[i]);
        EXPECT_EQ(distinct.indexOf(distinct[i]), i);
    }
}

// One series gives one QBarSeries holding one bar set, with the label, values and colours of the
// series, and with both axes attached to it.
TEST(ChartPanel, BarChartOfOneSeries)
{
    ChartPanel panel;
    panel.setChart(threeBars());
    QChart *chart = panel.chart();

    EXPECT_EQ(chart->title(), QStringLiteral("请假天数"));
    ASSERT_EQ(chart->series().size(), 1);
    auto *bars = qobject_cast<QBarSeries *>(chart->series().first());
    ASSERT_NE(bars, nullptr);
    ASSERT_EQ(bars->count(), 1);
    QBarSet *set = bars->barSets().first();
    EXPECT_EQ(set->label(), QStringLiteral("请假天数"));
    EXPECT_EQ(valuesOf(set), QList<double>({3, 5, 1}));
    EXPECT_EQ(set->color(), QColor(255, 0, 255));
    // The border colour was left empty in threeBars, so the border takes the fill colour.
    EXPECT_EQ(set->borderColor(), QColor(255, 0, 255));

    ASSERT_NE(categoryAxis(chart), nullptr);
    // The three labels are all different, so they reach the axis without markers and compare equal
    // to the raw categories.
    EXPECT_EQ(categoryAxis(chart)->categories(), threeBars().categories);
    EXPECT_EQ(categoryAxis(chart)->titleText(), QStringLiteral("姓名"));
    EXPECT_TRUE(bars->attachedAxes().contains(categoryAxis(chart)));
    ASSERT_NE(valueAxis(chart), nullptr);
    EXPECT_TRUE(bars->attachedAxes().contains(valueAxis(chart)));
    // chartData() gives back exactly what was set, not the chart built from it.
    EXPECT_EQ(panel.chartData(), threeBars());
}

TEST(ChartPanel, BarChartOfTwoSeriesWithMaximum)
{
    ChartData data;
    data.categories = {QStringLiteral("KX0001001"), QStringLiteral("KX0002002")};
    // By the byte order tested above, 0x0000FF draws red. 0x808000 gives a (0, 128, 128) fill, and
    // the border 0xFFFF00 gives (0, 255, 255).
    data.series = {{QStringLiteral("标准产能"), 0x0000FF, 0x0000FF, {160, 80}},
                   {QStringLiteral("实际拆边数"), 0x808000, 0xFFFF00, {150, 90}}};
    // 400 lies above every value (160 at most), so the axis is expected to run exactly from 0 to
    // 400.
    data.maximum = 400;
    data.yAxisTitle = QStringLiteral("PCS");

    ChartPanel panel;
    panel.setChart(data);
    auto *bars = qobject_cast<QBarSeries *>(panel.chart()->series().value(0));
    ASSERT_NE(bars, nullptr);
    ASSERT_EQ(bars->count(), 2);
    QBarSet *standard = bars->barSets()[0];
    QBarSet *actual = bars->barSets()[1];
    EXPECT_EQ(standard->label(), QStringLiteral("标准产能"));
    EXPECT_EQ(valuesOf(standard), QList<double>({160, 80}));
    EXPECT_EQ(standard->color(), QColor(255, 0, 0));
    EXPECT_EQ(actual->label(), QStringLiteral("实际拆边数"));
    EXPECT_EQ(valuesOf(actual), QList<double>({150, 90}));
    EXPECT_EQ(actual->color(), QColor(0, 128, 128));
    EXPECT_EQ(actual->borderColor(), QColor(0, 255, 255));

    EXPECT_EQ(categoryAxis(panel.chart())->categories(), data.categories);
    ASSERT_NE(valueAxis(panel.chart()), nullptr);
    EXPECT_EQ(valueAxis(panel.chart())->min(), 0);
    EXPECT_EQ(valueAxis(panel.chart())->max(), 400);
    EXPECT_EQ(valueAxis(panel.chart())->titleText(), QStringLiteral("PCS"));
}

TEST(ChartPanel, ValueAxisHoldsEveryValue)
{
    // low is a value the axis minimum must not exceed, and highAtLeast a value the maximum must
    // reach. exactHigh, when set, is the maximum the axis must have exactly.
    struct Case {
        const char *name;
        QList<double> values;
        std::optional<double> maximum;
        double low;
        double highAtLeast;
        std::optional<double> exactHigh;
    } cases[] = {
        {"automatic from 0", {3, 17, 9}, std::nullopt, 0, 17, std::nullopt},
        {"maximum above the values", {3, 17, 9}, 50, 0, 50, 50},
        {"maximum below a value is raised", {3, 1760, 9}, 80, 0, 1760, 1760},
        {"negative values go below 0", {-20, 5}, std::nullopt, -20, 5, std::nullopt},
        {"all zero still has a scale", {0, 0}, std::nullopt, 0, 0.5, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ChartData data;
        data.categories = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
        data.series = {{QStringLiteral("数量"), Blue, std::nullopt, c.values}};
        data.maximum = c.maximum;
        // Bar and line charts must keep the same axis rules, so every case is checked in both
        // kinds.
        for (ChartData::Kind kind : {ChartData::Kind::Bar, ChartData::Kind::Line}) {
            data.kind = kind;
            ChartPanel panel;
            panel.setChart(data);
            QValueAxis *axis = valueAxis(panel.chart());
            ASSERT_NE(axis, nullptr);
            EXPECT_LE(axis->min(), c.low);
            // For {-20, 5} the minimum must lie in [-40, -20]. For values that are never negative
            // it must be 0 exactly, being both <= 0 and >= 0.
            EXPECT_GE(axis->min(), c.low < 0 ? 2 * c.low : 0);
            EXPECT_GE(axis->max(), c.highAtLeast);
            if (c.exactHigh) {
                EXPECT_EQ(axis->max(), *c.exactHigh);
            }
        }
    }
}

// Two categories with the same label must both stay on the axis. shownCategories strips the
// markers that tell them apart, so the user reads the labels as given.
TEST(ChartPanel, RepeatedCategoryLabelsEachKeepTheirBar)
{
    ChartData data = threeBars();
    data.categories = {QStringLiteral("张三"), QStringLiteral("李四"), QStringLiteral("张三")};
    ChartPanel panel;
    panel.setChart(data);
    EXPECT_EQ(shownCategories(panel.chart()), data.categories);
}

TEST(ChartPanel, LabelsTooWideToStandSideBySideAreTurnedNotCut)
{
    ChartData many = threeBars();
    many.categories.clear();
    many.series.first().values.clear();
    for (int i = 0; i < 16; ++i) {
        // Sixteen labels such as KX1000001, which are too wide to stand side by side at 640
        // pixels.
        many.categories << QStringLiteral("KX%1").arg(1000001 + i * 1001);
        many.series.first().values << i;
    }
    ChartPanel panel;
    panel.resize(640, 400);
    // The panel is shown and exposed so the axis is laid out at a real size; labels are only
    // turned once that size is known.
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    panel.setChart(many);
    QBarCategoryAxis *axis = categoryAxis(panel.chart());
    // Polls for up to five seconds, since the turn follows layout. -90 means the labels read
    // vertically, and each must also be shown whole.
    EXPECT_TRUE(QTest::qWaitFor([&] { return axis->labelsAngle() == -90 && !axis->labelsTruncated(); }, 5000));

    // Labels that could never stand side by side are turned at once, before the chart is laid out.
    for (int i = 16; i < 400; ++i) {
        // Raising the count to 400 categories.
        many.categories << QStringLiteral("KX%1").arg(1000001 + i * 1001);
        many.series.first().values << i;
    }
    panel.setChart(many);
    // Read at once, without waiting, so the turn must happen inside setChart itself.
    EXPECT_EQ(categoryAxis(panel.chart())->labelsAngle(), -90);
    panel.setChart(threeBars());
    // Three short labels fit side by side, so a new chart starts upright again without waiting.
    EXPECT_EQ(categoryAxis(panel.chart())->labelsAngle(), 0);

    // Filled while too small, the labels stand upright again once the panel has room.
    panel.resize(300, 200);
    // At 300 by 200 even the three short labels do not fit side by side, so they are turned.
    panel.setChart(threeBars());
    axis = categoryAxis(panel.chart());
    EXPECT_TRUE(QTest::qWaitFor([&] { return axis->labelsAngle() == -90; }, 5000));
    panel.resize(640, 400);
    // Waits until the resize has widened the plot area past 400 pixels before checking that the
    // labels stood up again.
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel.chart()->plotArea().width() > 400; }, 5000));
    EXPECT_EQ(axis->labelsAngle(), 0);
    EXPECT_FALSE(axis->labelsTruncated());
}

// Axis and grid lines are drawn as hairlines to paint hundreds of categories quickly: they must look
// as the theme's own lines do.
TEST(ChartPanel, AxisAndGridLinesLookAsTheThemeDrawsThem)
{
    ChartData many = threeBars();
    many.categories.clear();
    many.series.first().values.clear();
    // 120 categories with values cycling from 0 to 6, so the many-category drawing path is
    // compared too.
    for (int i = 0; i < 120; ++i) {
        many.categories << QStringLiteral("KX%1").arg(i);
        many.series.first().values << i % 7;
    }
    // Runs once with 3 categories and once with 120, each time in a fresh panel.
    for (const ChartData &data : {threeBars(), many}) {
        SCOPED_TRACE(data.categories.size());
        ChartPanel panel;
        panel.resize(640, 400);
        panel.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
        panel.setChart(data);
        // Laid out once the grid shows.
        const QColor grid = panel.chart()->axes(Qt::Vertical).first()->gridLineColor();
        ASSERT_TRUE(QTest::qWaitFor([&] { return plotShows(panel, grid); }, 5000));
        const QImage drawn = panel.grab().toImage();

        for (QAbstractAxis *axis : panel.chart()->axes()) {
            // Pairs of member-function pointers let one loop treat the axis line and the grid line
            // alike.
            for (auto [pen, setPen] : {std::pair{&QAbstractAxis::linePen, &QAbstractAxis::setLinePen},
                                       std::pair{&QAbstractAxis::gridLinePen, &QAbstractAxis::setGridLinePen}}) {
                QPen themes = (axis->*pen)();
                // A width-0 pen in Qt draws a one-pixel cosmetic line, so redrawing with the
                // theme's pen at width 1 must give a pixel-identical image.
                themes.setWidthF(1);
                (axis->*setPen)(themes);
            }
        }
        EXPECT_EQ(panel.grab().toImage(), drawn);
    }
}

// A chart shown is laid out as it is set, so its first painting is its last.
TEST(ChartPanel, AChartIsLaidOutWhenSet)
{
    ChartData many = threeBars();
    many.categories.clear();
    many.series.first().values.clear();
    for (int i = 0; i < 400; ++i) {
        // 400 labels such as KX0000A013, with the index padded to four digits.
        many.categories << QStringLiteral("KX%1A013").arg(i, 4, 10, QLatin1Char('0'));
        many.series.first().values << i % 7;
    }
    ChartPanel panel;
    panel.resize(900, 400);
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    // Going small, large and small again checks the layout in both directions of change.
    for (const ChartData &data : {threeBars(), many, threeBars()}) {
        SCOPED_TRACE(data.categories.size());
        panel.setChart(data);
        const QRectF laidOut = panel.chart()->plotArea();
        // Flushing posted and pending events gives any deferred relayout its chance to run. The
        // plot area must come out the same as it was right after setChart.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        EXPECT_EQ(panel.chart()->plotArea(), laidOut);
    }
}

TEST(ChartPanel, LineChartWithPointsAndAxisTitle)
{
    ChartData data;
    data.kind = ChartData::Kind::Line;
    data.categories = {QStringLiteral("1月"), QStringLiteral("2月"), QStringLiteral("3月")};
    // Both series share one name, and the second has a single value: it becomes one point at x 0,
    // without padding to the three categories.
    data.series = {{QStringLiteral("旷工天数"), Red, std::nullopt, {4, 0, 7}},
                   {QStringLiteral("旷工天数"), Blue, std::nullopt, {2}}};
    data.xAxisTitle = QStringLiteral("月份");

    ChartPanel panel;
    panel.setChart(data);
    QChart *chart = panel.chart();
    ASSERT_EQ(chart->series().size(), 2);
    auto *first = qobject_cast<QLineSeries *>(chart->series()[0]);
    auto *second = qobject_cast<QLineSeries *>(chart->series()[1]);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->name(), QStringLiteral("旷工天数"));
    // In a line chart, x is the category index: 0, 1 and 2 for the three months.
    EXPECT_EQ(first->points(), QList<QPointF>({{0, 4}, {1, 0}, {2, 7}}));
    EXPECT_EQ(first->color(), QColor(255, 0, 0));
    EXPECT_EQ(second->points(), QList<QPointF>({{0, 2}}));
    EXPECT_EQ(second->color(), QColor(0, 0, 255));
    ASSERT_NE(categoryAxis(chart), nullptr);
    EXPECT_EQ(categoryAxis(chart)->categories(), data.categories);
    EXPECT_EQ(categoryAxis(chart)->titleText(), QStringLiteral("月份"));
    EXPECT_TRUE(first->attachedAxes().contains(categoryAxis(chart)));
    EXPECT_TRUE(second->attachedAxes().contains(valueAxis(chart)));
}

TEST(ChartPanel, NewChartReplacesTheOldAndClearEmpties)
{
    ChartPanel panel;
    panel.setChart(threeBars());
    ChartData line;
    line.kind = ChartData::Kind::Line;
    line.categories = {QStringLiteral("5月")};
    line.series = {{QStringLiteral("维修"), Magenta, std::nullopt, {2}}};
    panel.setChart(line);
    EXPECT_EQ(panel.chart()->series().size(), 1);
    EXPECT_NE(qobject_cast<QLineSeries *>(panel.chart()->series().value(0)), nullptr);
    // Exactly two axes: the bar chart's axes are removed rather than kept beside the new ones.
    EXPECT_EQ(panel.chart()->axes().size(), 2);
    // The line chart sets no title, so the earlier title must not linger.
    EXPECT_EQ(panel.chart()->title(), QString());
    EXPECT_EQ(panel.chartData(), line);

    panel.clear();
    EXPECT_TRUE(panel.chart()->series().isEmpty());
    EXPECT_TRUE(panel.chart()->axes().isEmpty());
    // After clear, chartData() compares equal to a default-built ChartData.
    EXPECT_EQ(panel.chartData(), ChartData());
}

TEST(ChartPanel, DrawsTheSeriesInTheirColours)
{
    struct Case {
        const char *name;
        ChartData::Kind kind;
        int colour;
    } cases[] = {
        {"bars", ChartData::Kind::Bar, Magenta},
        {"line", ChartData::Kind::Line, Yellow},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ChartPanel panel;
        panel.resize(640, 400);
        panel.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
        const QColor colour = colourFromWindowsValue(c.colour);
        // The colour must be absent before any chart is set, or finding it later would prove
        // nothing.
        EXPECT_FALSE(plotShows(panel, colour));

        ChartData data = threeBars();
        data.kind = c.kind;
        data.series.first().colour = c.colour;
        panel.setChart(data);
        EXPECT_TRUE(QTest::qWaitFor([&] { return plotShows(panel, colour); }, 5000));

        panel.clear();
        // clear must also remove what was painted, not only the series objects.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !plotShows(panel, colour); }, 5000));
    }
}

TEST(ChartPanel, BarsOfOneSeriesInTheirOwnColours)
{
    ChartData data;
    data.categories = {QStringLiteral("2024-5-1至2024-5-31"), QStringLiteral("2024-6-1至2024-6-30")};
    // The last member gives each bar its own colour: the first bar keeps the series colour and the
    // second is red.
    data.series = {{QStringLiteral("两段请假天数"), Yellow, std::nullopt, {3, 4}, {Yellow, Red}}};
    ChartPanel panel;
    panel.resize(640, 400);
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    panel.setChart(data);

    auto *bars = qobject_cast<QBarSeries *>(panel.chart()->series().value(0));
    ASSERT_NE(bars, nullptr);
    // The per-bar colour must not split the series into more sets, which would add a legend entry.
    ASSERT_EQ(bars->count(), 1);  // one series, one legend entry
    QBarSet *set = bars->barSets().first();
    EXPECT_EQ(set->label(), QStringLiteral("两段请假天数"));
    EXPECT_EQ(valuesOf(set), QList<double>({3, 4}));
    EXPECT_EQ(set->color(), QColor(255, 255, 0));
    EXPECT_FALSE(set->isBarSelected(0));
    // The bar whose colour differs from the series colour is the one marked selected; bar 0
    // matches the series colour and is not marked.
    EXPECT_TRUE(set->isBarSelected(1));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return plotShows(panel, QColor(255, 255, 0)) && plotShows(panel, QColor(255, 0, 0)); }, 5000));

    // A series in one colour draws every bar in it.
    data.series.first().pointColours = {Yellow, Yellow};
    panel.setChart(data);
    // setChart replaces the series, as the replace test shows, so the bar set is fetched again.
    set = qobject_cast<QBarSeries *>(panel.chart()->series().value(0))->barSets().first();
    EXPECT_FALSE(set->isBarSelected(1));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !plotShows(panel, QColor(255, 0, 0)); }, 5000));
}

TEST(ChartPanel, StackedBarsReachTheSumOfEachCategory)
{
    ChartData data;
    data.kind = ChartData::Kind::StackedBar;
    data.categories = {QStringLiteral("M1"), QStringLiteral("M2")};
    data.series = {{QStringLiteral("故障"), Red, std::nullopt, {60, 10}},
                   {QStringLiteral("换模"), Blue, std::nullopt, {50, 5}}};
    ChartPanel panel;
    panel.resize(400, 300);
    panel.setChart(data);
    const auto series = panel.chart()->series();
    // Both series go into one QStackedBarSeries as two bar sets, rather than into two series.
    ASSERT_EQ(series.size(), 1);
    auto *stacked = qobject_cast<QStackedBarSeries *>(series.first());
    ASSERT_NE(stacked, nullptr);
    ASSERT_EQ(stacked->count(), 2);
    EXPECT_EQ(valuesOf(stacked->barSets()[1]), QList<double>({50, 5}));
    // 110 stacked in M1: grouped bars would need only 60.
    EXPECT_GE(valueAxis(panel.chart())->max(), 110);
}

TEST(ChartPanel, ParetoBarsWithTheirCumulativeLineOnAPercentAxis)
{
    ChartData data;
    data.kind = ChartData::Kind::Pareto;
    data.categories = {QStringLiteral("麻面"), QStringLiteral("缺料")};
    data.series = {{QStringLiteral("不良数"), Blue, std::nullopt, {300, 100}},
                   {QStringLiteral("累计百分比"), Red, std::nullopt, {75, 100}}};
    ChartPanel panel;
    panel.resize(400, 300);
    panel.setChart(data);
    const auto series = panel.chart()->series();
    ASSERT_EQ(series.size(), 2);
    auto *bars = qobject_cast<QBarSeries *>(series[0]);
    auto *line = qobject_cast<QLineSeries *>(series[1]);
    ASSERT_TRUE(bars && line);
    EXPECT_EQ(valuesOf(bars->barSets()[0]), QList<double>({300, 100}));
    ASSERT_EQ(line->count(), 2);
    // The line carries the given percentages as they are, so 75 stays 75.
    EXPECT_EQ(line->at(0).y(), 75);
    const auto left = panel.chart()->axes(Qt::Vertical, bars);
    const auto right = panel.chart()->axes(Qt::Vertical, line);
    ASSERT_EQ(left.size(), 1);
    ASSERT_EQ(right.size(), 1);
    // Two distinct vertical axes: one for the counts on the left and one for the percentages on
    // the right.
    EXPECT_NE(left.first(), right.first());
    EXPECT_EQ(qobject_cast<QValueAxis *>(right.first())->max(), 100);
    // The bars' axis is not stretched to the percentages, nor the line cut by the counts.
    EXPECT_GE(qobject_cast<QValueAxis *>(left.first())->max(), 300);
    // The left axis reaches at least 300 but stays below 1000, so it follows the counts and not
    // some wider scale.
    EXPECT_LT(qobject_cast<QValueAxis *>(left.first())->max(), 1000);
}

// Hundreds of categories cannot be read as bars: the largest are drawn, and a table beside the chart
// lists every category with its exact values.
TEST(ChartPanel, ManyCategoriesDrawTheLargestAndListEveryOne)
{
    struct Case {
        const char *what;
        ChartData::Kind kind;
        // categories is the count of M0, M1 and so on; mostBars is the limit on drawn bars, with 0
        // meaning no limit.
        int categories;
        int mostBars;
        QStringList drawn;  // categories drawn, repeats told apart only by zero-width spaces
        bool table;
    };
    // With 8 categories and a limit of 3 only the largest three are drawn. At exactly 3 or with no
    // limit, every category is drawn in its own order. A Pareto chart ignores the limit, because
    // its cumulative shares only make sense over all the categories.
    const Case cases[] = {
        {"more than most", ChartData::Kind::Bar, 8, 3, {"M3", "M6", "M1"}, true},
        {"stacked", ChartData::Kind::StackedBar, 8, 3, {"M3", "M6", "M1"}, true},
        {"as many as most", ChartData::Kind::Bar, 3, 3, {"M0", "M1", "M2"}, false},
        {"no limit", ChartData::Kind::Bar, 8, 0, {"M0", "M1", "M2", "M3", "M4", "M5", "M6", "M7"}, false},
        {"Pareto shares do not add up", ChartData::Kind::Pareto, 8, 3, {"M0", "M1", "M2", "M3", "M4", "M5", "M6", "M7"},
         false},
    };
    // First series: M3 and M6 tie at 90 (M3 came first), M1 70; the others 10 each.
    const QList<double> ordered = {10, 70, 10, 90, 10, 10, 90, 10};
    // The second series follows the categories of the first when they are reordered: the drawn M3,
    // M6 and M1 take 4, 7 and 2.
    const QList<double> made = {1, 2, 3, 4, 5, 6, 7, 8};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ChartData data;
        data.kind = c.kind;
        data.xAxisTitle = QStringLiteral("型号");
        for (int i = 0; i < c.categories; ++i)
            data.categories << QStringLiteral("M%1").arg(i);
        // mid cuts both value lists down to the case's category count, so the 3-category case uses
        // {10, 70, 10}.
        data.series = {{QStringLiteral("订单"), Red, std::nullopt, ordered.mid(0, c.categories)},
                       {QStringLiteral("已成型数"), Blue, std::nullopt, made.mid(0, c.categories)}};
        data.mostBars = c.mostBars;
        ChartPanel panel;
        panel.resize(900, 400);
        panel.show();
        panel.setChart(data);

        EXPECT_EQ(panel.chartData(), data);  // as given, every category in it
        ASSERT_NE(categoryAxis(panel.chart()), nullptr);
        EXPECT_EQ(shownCategories(panel.chart()), c.drawn);
        // The side table appears only in the cases that drop categories from the bars.
        EXPECT_EQ(panel.table()->isHidden(), !c.table);
        if (!c.table) {
            EXPECT_EQ(panel.chart()->title(), QString());
            continue;
        }
        // The title names the first series, the 3 drawn and the 8 - 3 = 5 listed only in the
        // table.
        EXPECT_EQ(panel.chart()->title(), QStringLiteral("订单最多的3项，其余5项见右表"));
        auto *bars = qobject_cast<QAbstractBarSeries *>(panel.chart()->series().first());
        ASSERT_NE(bars, nullptr);
        ASSERT_EQ(bars->barSets().size(), 2);
        // M3 and M6 tie at 90 and keep their first-come order ahead of M1 at 70.
        EXPECT_EQ(valuesOf(bars->barSets()[0]), QList<double>({90, 90, 70}));
        EXPECT_EQ(valuesOf(bars->barSets()[1]), QList<double>({4, 7, 2}));
        // The table: every category, largest first, as the bars go.
        const ReportList &table = *panel.table();
        EXPECT_EQ(table.model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("型号"));
        EXPECT_EQ(table.model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("已成型数"));
        QStringList rows;
        for (int row = 0; row < table.rowCount(); ++row)
            rows << table.cellText(row, 0) + u'|' + table.cellText(row, 1) + u'|' + table.cellText(row, 2);
        // Every one of the 8 categories is listed in the order of the bars. The five ties at 10
        // keep the order of their input: M0, M2, M4, M5, M7.
        EXPECT_EQ(rows, QStringList({"M3|90|4", "M6|90|7", "M1|70|2", "M0|10|1", "M2|10|3", "M4|10|5", "M5|10|6",
                                     "M7|10|8"}));
        // Side by side, the chart keeps most of the width.
        EXPECT_GT(panel.table()->geometry().left(), panel.width() / 2);
        // Even with the table beside it, the plot stays at least 200 pixels wide at a panel width
        // of 900.
        EXPECT_GE(panel.chart()->plotArea().width(), 200);

        // A chart of a few categories takes the table away again.
        panel.setChart(threeBars());
        EXPECT_TRUE(panel.table()->isHidden());
        // A chart within the limit empties the table as well as hiding it.
        EXPECT_EQ(panel.table()->rowCount(), 0);
    }
}
