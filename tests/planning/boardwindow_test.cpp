#include "output/printrenderer.h"
#include "planning/boardcanvas.h"
#include "planning/boardwindow.h"
#include "text/datetimetext.h"
#include "tests/support/windowtest.h"
#include "ui/common/edgescroller.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFontMetricsF>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <functional>

using namespace varnok;
using planning::StageKind;

namespace {

QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

// The board opens on this week's Monday.
QDate thisMonday()
{
    const QDate today = QDate::currentDate();
    return today.addDays(1 - today.dayOfWeek());
}

// The tests plan next week, where every day is still ahead.
QDate monday()
{
    return thisMonday().addDays(7);
}

QString plain(const QDate &date)
{
    return text::plainDateText(date);
}

class BoardWindowTest : public test::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        insert(u8("equipment"), {{u8("设备编号"), u8("M1")}});
        insert(u8("equipment"), {{u8("设备编号"), u8("M2")}});
        insert(u8("po"), {{u8("订单号"), u8("O1")}, {u8("产品型号"), u8("P")}});
        // 440 a moulding day.
        insert(u8("data_base"), {{u8("产品型号"), u8("P")}, {u8("穴数"), u8("4")}, {u8("成型产能模"), u8("10")},
                                 {u8("拆边产能"), u8("20")}, {u8("检查产能"), u8("30")}});
    }
    // A schedule of 800 pieces at 440 a day (20 hours), as the schedule windows store it.
    void addSchedule(const char *table, const char *order, const char *machine, const QString &start,
                     const QStringList &days)
    {
        QList<std::pair<QString, QString>> values = {
            {u8("排单日期"), u8("2024-05-01")}, {u8("订单号"), u8(order)},    {u8("机台号"), u8(machine)},
            {u8("产品型号"), u8("P")},          {u8("订单数量"), u8("1000")}, {u8("需生产数"), u8("800")},
            {u8("日产能"), u8("440")},          {u8("标准产能"), u8("440")},  {u8("产生工时"), u8("20")},
            {u8("开始日期"), start},            {u8("结束日期"), u8("")},     {u8("录入员"), u8("张丽")}};
        for (int d = 0; d < days.size(); ++d)
            values << std::pair{QStringLiteral("第%1天").arg(d + 1), days[d]};
        insert(u8(table), values);
    }
    // Every stored column of every schedule of a table, one text per row.
    QStringList storedRows(const char *table)
    {
        db::DbSession session = database.connect();
        db::RecordSet rows = session.query(u8("SELECT * FROM ") + u8(table) + u8(" ORDER BY Id"));
        QStringList result;
        for (qint64 i = 0; i < rows.rowCount(); ++i, rows.nextRow()) {
            QStringList values;
            for (int c = 0; c < rows.columnNames().size(); ++c)
                values << rows.columnNames()[c] + u8("=") + rows.value(c);
            result << values.join(u8("|"));
        }
        return result;
    }
    QStringList notes(const ui::BoardWindow &window)
    {
        QStringList texts;
        auto *list = find<QListWidget>(window, "列表提示");
        for (int i = 0; i < list->count(); ++i)
            texts << list->item(i)->text();
        return texts;
    }
    // Drags with the left button from one point of the canvas to another.
    static void drag(QWidget *canvas, const QPoint &from, const QPoint &to)
    {
        const auto send = [canvas](QEvent::Type type, const QPoint &at, Qt::MouseButtons buttons) {
            QMouseEvent event(type, at, canvas->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
            QApplication::sendEvent(canvas, &event);
        };
        send(QEvent::MouseButtonPress, from, Qt::LeftButton);
        send(QEvent::MouseMove, (from + to) / 2, Qt::LeftButton);
        send(QEvent::MouseMove, to, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, to, Qt::NoButton);
    }
    // The board from monday() over four weeks, wider than its view; returns the view's scroll area
    // once the layout has given the view its final size (with its scroll bars).
    static QScrollArea *showFourWeeks(ui::BoardWindow &window)
    {
        window.resize(1000, 560);
        window.show();
        find<QDateEdit>(window, "日期框开始")->setDate(monday());
        find<QComboBox>(window, "组合框周数")->setCurrentIndex(2);
        auto *scroll = find<QScrollArea>(window, "滚动区看板");
        const bool tall = window.canvas()->height() > scroll->height();
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                return scroll->horizontalScrollBar()->isVisible() && (!tall || scroll->verticalScrollBar()->isVisible());
            },
            5000));
        return scroll;
    }
    // Sends one mouse event to the canvas with the pointer at a point of the view.
    static void pointAt(QWidget *canvas, QEvent::Type type, const QPoint &inView, Qt::MouseButtons buttons)
    {
        const QWidget *view = canvas->parentWidget();
        const QPoint at = canvas->mapFrom(view, inView);
        QMouseEvent event(type, at, view->mapToGlobal(inView), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(canvas, &event);
    }
    // The machine and the day whose moulding cell holds a point of the canvas.
    static std::pair<QString, QDate> cellAt(const ui::BoardCanvas &canvas, const QStringList &machines, const QPoint &at)
    {
        const int half = canvas.dayWidth() / 2;
        for (const QString &machine : machines) {
            for (int day = 0; day < 28; ++day) {
                const QPoint centre = canvas.dayPoint(machine, StageKind::Moulding, monday().addDays(day));
                const QRect cell(centre - QPoint(half, ui::BoardCanvas::TrackHeight / 2 + ui::BoardCanvas::LoadStrip / 2),
                                 QSize(canvas.dayWidth(), ui::BoardCanvas::TrackHeight + ui::BoardCanvas::LoadStrip));
                if (cell.contains(at))
                    return {machine, monday().addDays(day)};
            }
        }
        return {};
    }
    int barOf(const ui::BoardWindow &window, const char *order, StageKind stage)
    {
        for (int i = 0; i < window.board().bars.size(); ++i) {
            if (window.board().bars[i].order == u8(order) && window.board().bars[i].stage == stage)
                return i;
        }
        return -1;
    }
};

}  // namespace

TEST_F(BoardWindowTest, ShowsTheWeekItsClashesAndWhatCannotBePlaced)
{
    addSchedule("cxpd", "O1", "M1", plain(monday().addDays(1)), {"440", "360"});
    addSchedule("cxpd", "O-gone", "M1", plain(monday().addDays(1)), {"100"});
    addSchedule("cbpd", "O1", "M1", u8(""), {"100"});
    insert(u8("equipmentchange"), {{u8("设备编号"), u8("M2")}, {u8("维修日期"), text::isoDateText(monday().addDays(3))}});

    ui::BoardWindow window(context());
    window.show();
    QApplication::processEvents();
    // One week fills the view as soon as it shows, not only after a reload.
    const QWidget *view = find<QScrollArea>(window, "滚动区看板")->viewport();
    EXPECT_GT(window.canvas()->width(), view->width() - 7);
    EXPECT_LE(window.canvas()->width(), view->width());
    EXPECT_EQ(window.windowTitle(), u8("排产看板"));
    EXPECT_EQ(window.firstDay(), thisMonday());
    find<QDateEdit>(window, "日期框开始")->setDate(monday());
    EXPECT_EQ(window.dayCount(), 7);
    EXPECT_EQ(window.board().machines, (QStringList{u8("M1"), u8("M2")}));
    EXPECT_EQ(window.board().repairs, (QList<planning::RepairDay>{{u8("M2"), monday().addDays(3)}}));
    const QString day = monday().addDays(1).toString(u8("M月d日"));
    EXPECT_EQ(notes(window), (QStringList{u8("超负荷: M1 %1 成型 540件 (123%)").arg(day),
                                          u8("订单不存在: O-gone (成型 M1)")}));
    const QString range = text::isoDateText(monday()) + u8(" 至 ") + text::isoDateText(monday().addDays(6));
    EXPECT_EQ(find<QLabel>(window, "标签状态")->text(), range + u8("  共2个排单, 超负荷1处, 未排入看板0个"));
    // Two bars overlap on M1: the second goes under the first, both inside the canvas.
    const QRect first = window.canvas()->barRect(0);
    const QRect second = window.canvas()->barRect(1);
    EXPECT_FALSE(first.intersects(second));
    EXPECT_TRUE(window.canvas()->rect().contains(first) && window.canvas()->rect().contains(second));

    // Trimming: the schedule without a start date is listed apart.
    find<QComboBox>(window, "组合框工序")->setCurrentIndex(1);
    EXPECT_EQ(notes(window), QStringList{u8("未排入看板: 拆边 订单O1 P (无开始日期)")});

    // All three stages: one lane per stage and machine.
    find<QComboBox>(window, "组合框工序")->setCurrentIndex(3);
    EXPECT_EQ(window.shownStages().size(), 3);
    EXPECT_NE(window.canvas()->dayPoint(u8("M2"), StageKind::Inspection, monday()), QPoint());

    // A week with nothing planned says so.
    // (The schedule without a start date is still listed apart.)
    const QDate later = monday().addDays(7 * 60);
    find<QDateEdit>(window, "日期框开始")->setDate(later);
    EXPECT_EQ(find<QLabel>(window, "标签状态")->text(),
              text::isoDateText(later) + u8(" 至 ") + text::isoDateText(later.addDays(6)) + u8(" 没有排单, 未排入看板1个"));
    find<QComboBox>(window, "组合框工序")->setCurrentIndex(0);
    EXPECT_EQ(find<QLabel>(window, "标签状态")->text(),
              text::isoDateText(later) + u8(" 至 ") + text::isoDateText(later.addDays(6)) + u8(" 没有排单"));
    EXPECT_TRUE(notes(window).isEmpty());

    // Four weeks scroll: wider than the view, each day still readable.
    find<QComboBox>(window, "组合框周数")->setCurrentIndex(2);
    EXPECT_EQ(window.dayCount(), 28);
    EXPECT_GE(window.canvas()->dayWidth(), 96);
}

TEST_F(BoardWindowTest, ADraggedScheduleIsPlannedAgainAndWrittenAlone)
{
    addSchedule("cxpd", "O1", "M1", plain(monday()), {"400", "400"});
    addSchedule("cxpd", "O2", "M2", plain(monday()), {"100"});
    addSchedule("cbpd", "O1", "M1", plain(monday().addDays(1)), {"100"});
    const QStringList before = storedRows("cxpd");
    const QStringList trimmingBefore = storedRows("cbpd");

    ui::BoardWindow window(context());
    window.show();
    find<QDateEdit>(window, "日期框开始")->setDate(monday());
    const int bar = barOf(window, "O1", StageKind::Moulding);
    ASSERT_GE(bar, 0);
    ui::BoardCanvas *canvas = window.canvas();
    // Grab the bar on its first day and drop it two days later on M2.
    drag(canvas, canvas->dayPoint(u8("M1"), StageKind::Moulding, monday()) - QPoint(0, 4),
         canvas->dayPoint(u8("M2"), StageKind::Moulding, monday().addDays(2)));

    ASSERT_EQ(interaction.questions.size(), 1);
    const QString preview = interaction.questions.first().text;
    EXPECT_TRUE(preview.contains(u8("从 M1 %1 移到 M2 %2").arg(plain(monday()), plain(monday().addDays(2)))))
        << preview.toStdString();
    // Planned again from the stored figures: a full day and the rest.
    EXPECT_TRUE(preview.contains(u8("新排单: %1 440, %2 360")
                                     .arg(monday().addDays(2).toString(u8("M月d日")),
                                          monday().addDays(3).toString(u8("M月d日")))))
        << preview.toStdString();
    EXPECT_TRUE(interaction.lastWasSuccess());

    QStringList expected = before;
    expected[0].replace(u8("机台号=M1"), u8("机台号=M2"))
        .replace(u8("开始日期=") + plain(monday()), u8("开始日期=") + plain(monday().addDays(2)))
        .replace(u8("结束日期=|"), u8("结束日期=") + plain(monday().addDays(4)) + u8("|"))
        .replace(u8("第1天=400|第2天=400"), u8("第1天=440|第2天=360"));
    EXPECT_EQ(storedRows("cxpd"), expected);
    EXPECT_EQ(storedRows("cbpd"), trimmingBefore);
    // The board shows the schedule where it went.
    const int moved = barOf(window, "O1", StageKind::Moulding);
    ASSERT_GE(moved, 0);
    EXPECT_EQ(window.board().bars[moved].machine, u8("M2"));
    EXPECT_EQ(window.board().bars[moved].days.first().date, monday().addDays(2));
}

TEST_F(BoardWindowTest, AMoveNotConfirmedOrChangedElsewhereWritesNothing)
{
    addSchedule("cxpd", "O1", "M1", plain(monday()), {"400", "400"});
    ui::BoardWindow window(context());
    find<QDateEdit>(window, "日期框开始")->setDate(monday());
    const int bar = barOf(window, "O1", StageKind::Moulding);
    ASSERT_GE(bar, 0);
    const QStringList before = storedRows("cxpd");

    interaction.answer = false;
    window.moveSchedule(bar, u8("M2"), 1);
    EXPECT_EQ(interaction.questions.size(), 1);
    EXPECT_TRUE(interaction.notices.isEmpty());
    EXPECT_EQ(storedRows("cxpd"), before);

    // Another PC changes the schedule after the board read it.
    interaction.answer = true;
    execute(u8("UPDATE cxpd SET 第1天 = '300'"));
    const QStringList changed = storedRows("cxpd");
    window.moveSchedule(bar, u8("M2"), 1);
    ASSERT_EQ(interaction.messages.size(), 1);
    EXPECT_EQ(interaction.messages.first().text,
              u8("该排单已被其他电脑修改，本次移动没有保存:\n第1天: 原为“400”, 现为“300”\n看板已刷新，请重新移动。"));
    EXPECT_EQ(storedRows("cxpd"), changed);
    // The board read the schedule again: a move now goes through.
    const int again = barOf(window, "O1", StageKind::Moulding);
    window.moveSchedule(again, u8("M2"), 0);
    EXPECT_TRUE(interaction.lastWasSuccess());
    EXPECT_TRUE(storedRows("cxpd").first().contains(u8("机台号=M2|")));
    EXPECT_TRUE(storedRows("cxpd").first().contains(u8("第1天=300|第2天=400|")));
}

// One piece over a full day is listed as an overload that reads as one; a product without a
// capacity for the stage gets a line of its own instead of no word at all.
TEST_F(BoardWindowTest, AnOverloadReadsAsOneAndAProductWithoutCapacityIsListed)
{
    insert(u8("data_base"), {{u8("产品型号"), u8("N")}, {u8("穴数"), u8("4")}, {u8("成型产能模"), u8("0")}});
    insert(u8("po"), {{u8("订单号"), u8("O2")}, {u8("产品型号"), u8("N")}});
    addSchedule("cxpd", "O1", "M1", plain(monday()), {"441"});
    QList<std::pair<QString, QString>> unmeasured = {{u8("订单号"), u8("O2")}, {u8("机台号"), u8("M2")},
                                                     {u8("产品型号"), u8("N")}, {u8("标准产能"), u8("0")},
                                                     {u8("开始日期"), plain(monday())}, {u8("第1天"), u8("300")}};
    insert(u8("cxpd"), unmeasured);
    ui::BoardWindow window(context());
    find<QDateEdit>(window, "日期框开始")->setDate(monday());
    const QString day = monday().toString(u8("M月d日"));
    EXPECT_EQ(notes(window), (QStringList{u8("超负荷: M1 %1 成型 441件 (101%)").arg(day),
                                          u8("产能未设定: N 成型 订单O2 (M2)，负荷无法计算")}));
}

// Dates end with the year 9999: a range that would run past it starts earlier, and says so.
TEST_F(BoardWindowTest, ARangePastTheLastDateIsMovedBackWithANotice)
{
    ui::BoardWindow window(context());
    find<QComboBox>(window, "组合框周数")->setCurrentIndex(2);
    find<QDateEdit>(window, "日期框开始")->setDate(QDate(9999, 12, 20));
    ASSERT_FALSE(interaction.messages.isEmpty());
    EXPECT_EQ(interaction.messages.last().text, u8("看板最多显示到 9999-12-31，开始日期已改为 9999-12-04。"));
    EXPECT_EQ(window.firstDay(), QDate(9999, 12, 4));
    EXPECT_EQ(find<QLabel>(window, "标签状态")->text(), u8("9999-12-04 至 9999-12-31 没有排单"));
    // More weeks from a late start: moved back as well.
    find<QComboBox>(window, "组合框周数")->setCurrentIndex(0);
    find<QDateEdit>(window, "日期框开始")->setDate(QDate(9999, 12, 31));
    find<QComboBox>(window, "组合框周数")->setCurrentIndex(1);
    EXPECT_EQ(window.firstDay(), QDate(9999, 12, 18));
    EXPECT_EQ(find<QLabel>(window, "标签状态")->text(), u8("9999-12-18 至 9999-12-31 没有排单"));
}

TEST_F(BoardWindowTest, PrintsTheWeeksShownInLandscape)
{
    addSchedule("cxpd", "O1", "M1", plain(monday()), {"400", "400"});
    ui::BoardWindow window(context());
    window.show();
    find<QDateEdit>(window, "日期框开始")->setDate(monday());
    find<QComboBox>(window, "组合框周数")->setCurrentIndex(1);
    click(window, "按钮打印");
    QPointer<output::PreviewProgressWindow> progress = window.findChild<output::PreviewProgressWindow *>();
    ASSERT_TRUE(progress);
    ASSERT_NE(progress->grid(), nullptr);
    // Two weeks: two pages, each ending after the week's last machine.
    int pages = 0;
    for (int row = 1; row <= progress->grid()->rowCount(); ++row)
        pages += progress->grid()->pageEndsAfter(row) ? 1 : 0;
    EXPECT_EQ(pages, 2);
    EXPECT_EQ(progress->grid()->text(3, 2), u8("P O1 400"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return progress && progress->preview(); }, 60000));
    QPointer<QPrintPreviewDialog> preview = progress->preview();
    EXPECT_EQ(preview->printer()->pageLayout().orientation(), QPageLayout::Landscape);
    preview->reject();
    EXPECT_TRUE(QTest::qWaitFor([&] { return progress.isNull() && preview.isNull(); }, 5000));
}

// Every bar of a machine day prints whole: each line fits its cell in the printer's own face and
// size, and the row is tall enough for all of them, the second schedule of the day included.
TEST_F(BoardWindowTest, EveryBarPrintsWholeInItsCell)
{
    insert(u8("po"), {{u8("订单号"), u8("PO20241215001")}, {u8("产品型号"), u8("P")}});
    insert(u8("po"), {{u8("订单号"), u8("PO20241215002-加急")}, {u8("产品型号"), u8("P")}});
    addSchedule("cxpd", "PO20241215001", "M1", plain(monday()), {"1200"});
    addSchedule("cxpd", "PO20241215002-加急", "M1", plain(monday()), {"360"});
    ui::BoardWindow window(context());
    find<QDateEdit>(window, "日期框开始")->setDate(monday());
    click(window, "按钮打印");
    QPointer<output::PreviewProgressWindow> progress = window.findChild<output::PreviewProgressWindow *>();
    ASSERT_TRUE(progress);
    const output::PrintGrid *grid = progress->grid();
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->text(3, 1), u8("M1"));
    const QString cell = grid->text(3, 2);
    for (const char *part : {"PO20241215001", "1200", "PO20241215002", "加急", "360"})
        EXPECT_TRUE(cell.contains(u8(part))) << part << " in " << cell.toStdString();

    const output::PrintCell &format = grid->cell(3, 2);
    QFont font(format.face);
    font.setFamilies({format.face, u8("Noto Serif CJK SC"), u8("Noto Sans CJK SC")});
    font.setPixelSize(qRound(format.fontSize));
    const QFontMetricsF metrics(font);
    const QStringList lines = cell.split(u'\n');
    const double room = grid->columnWidth(2) - 2 * 10;  // the printer's padding on both sides
    for (const QString &line : lines)
        EXPECT_LE(metrics.horizontalAdvance(line), room) << line.toStdString();
    EXPECT_GE(grid->rowHeight(3), lines.size() * metrics.lineSpacing() + 10) << lines.size();
    ASSERT_TRUE(QTest::qWaitFor([&] { return progress && progress->preview(); }, 60000));
    QPointer<QPrintPreviewDialog> preview = progress->preview();
    preview->reject();
    EXPECT_TRUE(QTest::qWaitFor([&] { return progress.isNull() && preview.isNull(); }, 5000));
}

TEST_F(BoardWindowTest, ABarHeldAtAnEdgeScrollsTheBoardAndLandsOnTheDayUnderThePointer)
{
    QStringList machines = {u8("M1"), u8("M2")};
    for (int m = 3; m <= 16; ++m) {
        machines << u8("M%1").arg(m);
        insert(u8("equipment"), {{u8("设备编号"), machines.last()}});
    }
    addSchedule("cxpd", "O1", "M1", plain(monday()), {"400", "400"});
    ui::BoardWindow window(context());
    QScrollArea *scroll = showFourWeeks(window);
    ui::BoardCanvas *canvas = window.canvas();
    QWidget *view = scroll->viewport();
    ASSERT_TRUE(scroll->verticalScrollBar()->isVisible());
    auto *edges = scroll->findChild<ui::EdgeScroller *>();
    ASSERT_NE(edges, nullptr);
    const auto cellUnder = [&](const QPoint &inView) { return cellAt(*canvas, machines, canvas->mapFrom(view, inView)); };
    interaction.answer = false;  // the move is only previewed: each case starts from the same board

    // Two days or machines further than was in sight at the edge.
    const auto daysPast = [](const std::pair<QString, QDate> &from, const std::pair<QString, QDate> &to) {
        return from.second.daysTo(to.second) >= 2;
    };
    const auto machinesPast = [&machines](const std::pair<QString, QDate> &from, const std::pair<QString, QDate> &to) {
        return machines.indexOf(to.first) - machines.indexOf(from.first) >= 2;
    };
    const int laneMiddle = ui::BoardCanvas::HeaderHeight + 44;  // M1's lane, below the top edge's zone
    const struct {
        const char *edge;
        QPoint held;       // in the view, inside the edge's zone
        QPoint droppedAt;  // in the view, where the pointer goes before the bar is let go
        QScrollBar *bar;   // the one that moves
        std::function<bool(const std::pair<QString, QDate> &, const std::pair<QString, QDate> &)> past;
    } cases[] = {
        {"right", QPoint(view->width() - 3, laneMiddle), QPoint(view->width() - 3, laneMiddle),
         scroll->horizontalScrollBar(), daysPast},
        // Back in the middle: the scrolling stops, and the bar goes where the pointer is.
        {"bottom", QPoint(300, view->height() - 3), QPoint(300, view->height() / 2), scroll->verticalScrollBar(),
         machinesPast},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.edge);
        interaction.clear();
        scroll->horizontalScrollBar()->setValue(0);
        scroll->verticalScrollBar()->setValue(0);
        const std::pair<QString, QDate> inSight = cellUnder(c.held);
        ASSERT_FALSE(inSight.first.isEmpty());

        const QPoint grab =
            canvas->mapTo(view, canvas->dayPoint(u8("M1"), StageKind::Moulding, monday()) - QPoint(0, 4));
        pointAt(canvas, QEvent::MouseButtonPress, grab, Qt::LeftButton);
        pointAt(canvas, QEvent::MouseMove, (grab + c.held) / 2, Qt::LeftButton);
        pointAt(canvas, QEvent::MouseMove, c.held, Qt::LeftButton);
        EXPECT_TRUE(edges->isScrolling());
        // Held still.
        EXPECT_TRUE(QTest::qWaitFor([&] { return c.past(inSight, cellUnder(c.droppedAt)); }, 20000));
        EXPECT_GT(c.bar->value(), 0);
        pointAt(canvas, QEvent::MouseMove, c.droppedAt, Qt::LeftButton);
        EXPECT_EQ(edges->isScrolling(), c.droppedAt == c.held);

        const std::pair<QString, QDate> under = cellUnder(c.droppedAt);
        ASSERT_FALSE(under.first.isEmpty());
        pointAt(canvas, QEvent::MouseButtonRelease, c.droppedAt, Qt::NoButton);
        EXPECT_FALSE(edges->isScrolling());
        ASSERT_EQ(interaction.questions.size(), 1);
        const QString preview = interaction.questions.first().text;
        EXPECT_TRUE(preview.contains(u8("从 M1 %1 移到 %2 %3").arg(plain(monday()), under.first, plain(under.second))))
            << preview.toStdString();
    }
}

TEST_F(BoardWindowTest, ABarLetGoOverThePinnedNamesOrOutsideTheViewStaysWhereItWas)
{
    addSchedule("cxpd", "O1", "M1", plain(monday()), {"400", "400"});
    ui::BoardWindow window(context());
    QScrollArea *scroll = showFourWeeks(window);
    ui::BoardCanvas *canvas = window.canvas();
    QWidget *view = scroll->viewport();
    // The bar's first day is under the names, its second in sight beside them.
    scroll->horizontalScrollBar()->setValue(canvas->dayWidth());
    const QPoint grab = canvas->mapTo(view, canvas->dayPoint(u8("M1"), StageKind::Moulding, monday().addDays(1)));
    ASSERT_GT(grab.x(), ui::BoardCanvas::MachineWidth);
    // Days lie under both points, hidden from the clerk.
    const QPoint overNames(ui::BoardCanvas::MachineWidth / 2, grab.y());
    const QPoint pastTheView(view->width() + 40, grab.y());
    for (const QPoint &letGo : {overNames, pastTheView}) {
        pointAt(canvas, QEvent::MouseButtonPress, grab, Qt::LeftButton);
        pointAt(canvas, QEvent::MouseMove, letGo, Qt::LeftButton);
        pointAt(canvas, QEvent::MouseButtonRelease, letGo, Qt::NoButton);
    }
    EXPECT_TRUE(interaction.questions.isEmpty());
    // Let go beside the names, it moves.
    pointAt(canvas, QEvent::MouseButtonPress, grab, Qt::LeftButton);
    pointAt(canvas, QEvent::MouseMove, grab + QPoint(canvas->dayWidth(), 0), Qt::LeftButton);
    pointAt(canvas, QEvent::MouseButtonRelease, grab + QPoint(canvas->dayWidth(), 0), Qt::NoButton);
    ASSERT_EQ(interaction.questions.size(), 1);
    EXPECT_TRUE(interaction.questions.first().text.contains(
        u8("从 M1 %1 移到 M1 %2").arg(plain(monday()), plain(monday().addDays(1)))));
}
