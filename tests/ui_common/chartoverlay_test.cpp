/*
 * Checks ChartOverlay in a real shown window. The overlay is built into a parent widget from a
 * ChartOverlayDesign that gives the chart area, the panel names, and either a close button or a
 * draggable frame with a hint. The tests drive show, setChart, reveal, hide, open and close. They
 * then check visibility, stacking over a list made later, and which chart data each panel holds.
 * With one panel both chart kinds draw into it; with two, each kind has its own panel, only one is
 * up at a time, and the close button shows while any panel is up.
 */
#include "ui/common/chartoverlay.h"
#include "ui/common/draggablepanel.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace varnok::ui;

namespace {

// The chart area in window coordinates, used both in the design and for hit tests at its center.
const QRect Area(300, 100, 400, 250);

// A minimal chart of the given kind with one category and one series of a single value. The
// category text is what the tests read back to tell which chart a panel holds.
ChartData chartOf(ChartData::Kind kind, const QString &model)
{
    ChartData chart;
    chart.kind = kind;
    chart.categories = {model};
    chart.series = {{QStringLiteral("数量"), 255, std::nullopt, {12}}};
    return chart;
}

// A window with a list made after the overlay, so only raising brings a chart over it.
struct Window {
    // widget must stay declared before overlay, because members are built in declaration order and
    // the overlay is made as its child. Showing the window lets isVisible checks in the tests be
    // true.
    explicit Window(const ChartOverlayDesign &design) : overlay(new ChartOverlay(&widget, design))
    {
        widget.resize(800, 400);
        list = new QWidget(&widget);
        list->setGeometry(10, 100, 700, 250);
        widget.show();
    }
    // What the clerk clicks at the middle of the chart area.
    QWidget *topAtArea() const { return widget.childAt(Area.center()); }

    QWidget widget;
    ChartOverlay *overlay;
    // A child of widget, like the overlay's widgets, so Qt deletes it along with the window.
    QWidget *list = nullptr;
};

}  // namespace

// The button's rect is its 106 width by 26 high, with its left edge 110 pixels left of the area's
// right edge and its top 4 below the area's top. Panel and button start hidden with the list on
// top. Each show raises both above the list, and a click hides both.
TEST(ChartOverlay, ShowsOverTheListUntilItsButtonClosesIt)
{
    Window window({.area = Area,
                   .panels = {QStringLiteral("柱状图控件成型日报")},
                   .closeButton = {QStringLiteral("超级按钮3"), QStringLiteral("关闭柱状图"), 106}});
    ChartPanel *chart = window.overlay->panel();
    QPushButton *close = window.overlay->closeButton();
    ASSERT_NE(chart, nullptr);
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(chart, window.widget.findChild<ChartPanel *>(QStringLiteral("柱状图控件成型日报")));
    EXPECT_EQ(close, window.widget.findChild<QPushButton *>(QStringLiteral("超级按钮3")));
    EXPECT_EQ(chart->geometry(), Area);
    // The button in the chart's top right corner, where the daily reports have always had it.
    EXPECT_EQ(close->geometry(), QRect(Area.right() - 110, Area.y() + 4, 106, 26));
    EXPECT_FALSE(chart->isVisible());
    EXPECT_FALSE(close->isVisible());
    EXPECT_EQ(window.topAtArea(), window.list);

    // Either kind goes to the one panel.
    for (const ChartData::Kind kind : {ChartData::Kind::Bar, ChartData::Kind::Line}) {
        const ChartData drawn = chartOf(kind, QStringLiteral("KX2101013"));
        // show stores the data and raises the panel and button together. childAt at the button's
        // center shows the button stacks above the chart.
        window.overlay->show(drawn);
        EXPECT_EQ(chart->chartData(), drawn);
        EXPECT_TRUE(chart->isVisible());
        EXPECT_TRUE(close->isVisible());
        EXPECT_TRUE(chart->isAncestorOf(window.topAtArea()));
        EXPECT_EQ(window.widget.childAt(close->geometry().center()), close);
    }

    // A real mouse click through QTest, so this passes only if the button's click is wired to
    // hiding the chart.
    QTest::mouseClick(close, Qt::LeftButton);
    EXPECT_FALSE(chart->isVisible());
    EXPECT_FALSE(close->isVisible());
    EXPECT_EQ(window.topAtArea(), window.list);
    // Hiding keeps the last chart's data in the panel.
    EXPECT_EQ(chart->chartData().categories, QStringList{QStringLiteral("KX2101013")});
}

// With two panels, panel(kind) selects by kind, and showing one kind hides the other. setChart
// updates a panel without raising it, reveal raises a panel with what it holds, and hide lowers
// only its own kind. The close button stays visible while either panel is up.
TEST(ChartOverlay, OfTwoPanelsOneIsUpAndTheButtonGoesWithTheLast)
{
    Window window({.area = Area,
                   .panels = {QStringLiteral("柱状图控件人员异动"), QStringLiteral("曲线图人员异动")},
                   .closeButton = {QStringLiteral("按钮关闭图表"), QStringLiteral("关闭图表"), 86}});
    ChartOverlay &overlay = *window.overlay;
    ChartPanel *bars = overlay.panel(ChartData::Kind::Bar);
    ChartPanel *line = overlay.panel(ChartData::Kind::Line);
    ASSERT_NE(bars, line);
    EXPECT_EQ(bars->objectName(), QStringLiteral("柱状图控件人员异动"));
    EXPECT_EQ(line->objectName(), QStringLiteral("曲线图人员异动"));

    // The steps run in order, and each row's expectations depend on the state left by earlier
    // rows, so reordering them changes their meaning. HideBars, run while only the line is up,
    // changes nothing. RevealBars brings up bars holding the data set by DrawBars.
    enum class Step { ShowBars, ShowLine, DrawBars, HideBars, RevealBars, HideLine, HideBarsLast };
    struct Case {
        Step step;
        bool barsUp, lineUp;
    } cases[] = {
        {Step::ShowBars, true, false},  {Step::ShowLine, false, true},  {Step::DrawBars, false, true},
        {Step::HideBars, false, true},  {Step::RevealBars, true, false}, {Step::HideLine, true, false},
        {Step::HideBarsLast, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.step));
        switch (c.step) {
        case Step::ShowBars:
            overlay.show(chartOf(ChartData::Kind::Bar, QStringLiteral("王芳")));
            break;
        case Step::ShowLine:
            overlay.show(chartOf(ChartData::Kind::Line, QStringLiteral("2026-11")));
            break;
        case Step::DrawBars:  // drawn, not brought up
            overlay.setChart(chartOf(ChartData::Kind::Bar, QStringLiteral("李强")));
            break;
        case Step::HideBars:
        case Step::HideBarsLast:
            overlay.hide(ChartData::Kind::Bar);
            break;
        case Step::RevealBars:
            overlay.reveal(ChartData::Kind::Bar);
            break;
        case Step::HideLine:
            overlay.hide(ChartData::Kind::Line);
            break;
        }
        EXPECT_EQ(bars->isVisible(), c.barsUp);
        EXPECT_EQ(line->isVisible(), c.lineUp);
        // isShown must agree with the panel's own visibility at every step.
        EXPECT_EQ(overlay.isShown(ChartData::Kind::Bar), c.barsUp);
        EXPECT_EQ(overlay.isShown(ChartData::Kind::Line), c.lineUp);
        EXPECT_EQ(overlay.closeButton()->isVisible(), c.barsUp || c.lineUp);
    }
    // DrawBars replaced the bar data, so the bars hold that later category while the line keeps
    // the one from ShowLine.
    EXPECT_EQ(bars->chartData().categories, QStringList{QStringLiteral("李强")});
    EXPECT_EQ(line->chartData().categories, QStringList{QStringLiteral("2026-11")});
}

// A frame design puts the panel inside a DraggablePanel at the chart area, with a hint label above
// the chart, and gives no close button. open before any chart shows the frame alone. After show,
// close hides the frame, and a later open shows the chart again with the data it last held.
TEST(ChartOverlay, AFrameOpensWithWhatItLastHeld)
{
    Window window({.area = Area,
                   .panels = {QStringLiteral("曲线图成品入库日报")},
                   .frameName = QStringLiteral("外形框3"),
                   .frameHint = QStringLiteral("点这里能移动柱状图")});
    ChartOverlay &overlay = *window.overlay;
    DraggablePanel *frame = overlay.frame();
    ChartPanel *chart = overlay.panel();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(overlay.closeButton(), nullptr);
    EXPECT_EQ(frame->objectName(), QStringLiteral("外形框3"));
    EXPECT_EQ(frame->geometry(), Area);
    EXPECT_EQ(chart->parentWidget(), frame);
    EXPECT_TRUE(frame->rect().contains(chart->geometry()));
    const QLabel *hint = frame->findChild<QLabel *>();
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->text(), QStringLiteral("点这里能移动柱状图"));
    // The hint lies wholly above the chart inside the frame, so it never covers the chart.
    EXPECT_LT(hint->geometry().bottom(), chart->y());

    // Opened before anything was drawn: the frame alone.
    overlay.open();
    EXPECT_TRUE(frame->isVisible());
    EXPECT_FALSE(chart->isVisible());
    // childAt returns the deepest widget at the point, which may be the frame itself or a child of
    // it, so either is accepted.
    EXPECT_TRUE(frame->isAncestorOf(window.topAtArea()) || window.topAtArea() == frame);

    overlay.show(chartOf(ChartData::Kind::Line, QStringLiteral("KX2101013")));
    EXPECT_TRUE(chart->isVisible());
    overlay.close();
    EXPECT_FALSE(frame->isVisible());
    EXPECT_EQ(window.topAtArea(), window.list);
    overlay.open();
    // Reopening shows the chart and not just the frame, since a chart was shown before closing.
    EXPECT_TRUE(chart->isVisible());
    EXPECT_EQ(chart->chartData().categories, QStringList{QStringLiteral("KX2101013")});
}
