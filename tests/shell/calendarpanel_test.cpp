/*
 * Drives a CalendarPanel through Google Test with a fixed clock and a stubbed task-day source,
 * then reads back its grid, caption, step buttons, legend and layout. The fixture builds the panel
 * on an OfflineProgram, injects the clock and the source before showing it, and finds the grid,
 * caption and two step buttons by object name. Every test calls showMonth, or clicks a step
 * button, before it reads any cell. Double-clicks go through doubleClickCell, and their messages
 * are read back from the RecordingInteraction that the program state was built with. Row 0 of the
 * 7×7 grid holds weekday headers, and rows 1–6 hold 42 days starting on the Sunday on or before
 * the 1st.
 */
#include "app/appstate.h"
#include "shell/calendarpanel.h"
#include "tests/shell/doubleclick.h"
#include "tests/support/recordinginteraction.h"

#include <QDir>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace varnok::ui {
namespace {

// Red is the ink of the Sunday and Saturday headers and of today's cell; weekend day cells stay
// plain, as 20 August (a Sunday) shows.
const QColor Red(255, 0, 0);
// Ink of the cells that belong to the month before or after the shown one.
const QColor Grey(192, 192, 192);
// Background of a task day; it combines with grey ink on a neighbouring month's day, such as 9
// September in the last cell.
const QColor LightBlue(183, 228, 255);

// 2017-08-19 is a Saturday; the task days include grey cells on both sides of August.
const QDateTime Now(QDate(2017, 8, 19), QTime(9, 5, 3));
// In the August 2017 grid, 30 July falls at row 1 column 0, 2 August at row 1 column 3, 19 August
// (today) at row 3 column 6, and 9 September at row 6 column 6, the grid's last cell.
const QSet<QDate> Tasks = {QDate(2017, 7, 30), QDate(2017, 8, 2), QDate(2017, 8, 19), QDate(2017, 9, 9)};

// A program whose database cannot be reached: sessions fail at once.
struct OfflineProgram {
    OfflineProgram()
    {
        app::ConnectionSettings settings = app::ConnectionSettings::defaults();
        settings.remote.host = settings.local.host = QStringLiteral("127.0.0.1");
        settings.remote.port = settings.local.port = 1;
        state.setSettings(settings);
    }
    test::RecordingInteraction interaction;
    // State takes the address of interaction, so interaction must stay declared above it to be
    // constructed first.
    app::AppState state{app::ConnectionSettings::defaults(), &interaction};
};

class CalendarPanelTest : public ::testing::Test {
protected:
    // The clock and the source are set before show(), so the first rendering already uses the
    // fixed date and the stub instead of the real time and the database.
    void SetUp() override
    {
        panel = std::make_unique<CalendarPanel>(program.state.windowContext());
        panel->setClock([] { return Now; });
        // taskLoads counts every call, so a test can check that each rendering asks the source
        // again.
        panel->setTaskDaySource([this] {
            ++taskLoads;
            return Tasks;
        });
        panel->resize(300, 250);
        panel->show();
        // An ASSERT failing in SetUp skips the test body, so later code can use the four pointers
        // without null checks.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
        grid = panel->findChild<QTableWidget *>(QStringLiteral("高级表格1"));
        caption = panel->findChild<QLabel *>(QStringLiteral("标签1"));
        previous = panel->findChild<QPushButton *>(QStringLiteral("超级链接框1"));
        next = panel->findChild<QPushButton *>(QStringLiteral("超级链接框2"));
        ASSERT_TRUE(grid && caption && previous && next);
    }

    // Returns nullptr for a cell the panel never filled.
    QTableWidgetItem *cell(int row, int column) const { return grid->item(row, column); }

    // An ASSERT failing here returns only from this helper; the calling test goes on but is marked
    // failed.
    void doubleClick(int row, int column)
    {
        QTableWidgetItem *item = cell(row, column);
        ASSERT_NE(item, nullptr);
        test::doubleClickCell(grid, item);
    }

    OfflineProgram program;
    std::unique_ptr<CalendarPanel> panel;
    QTableWidget *grid = nullptr;
    QLabel *caption = nullptr;
    QPushButton *previous = nullptr;
    QPushButton *next = nullptr;
    int taskLoads = 0;
};

// Plain means the foreground is neither the red nor the grey marker colour.
enum class Ink { Plain, Red, Grey };

struct CellCase {
    int row;
    int column;
    QString text;
    Ink ink;
    // Whether the cell should carry the light-blue task background.
    bool task;
};

TEST_F(CalendarPanelTest, ShowsTheMonthWithItsMarkers)
{
    panel->showMonth(Now);
    EXPECT_EQ(caption->text(), QStringLiteral("2017年8月"));
    EXPECT_EQ(grid->rowCount(), 7);
    EXPECT_EQ(grid->columnCount(), 7);

    // The cases cover the weekday headers, the grey 30 and 31 July leading into August, 1 August
    // at column 2 (a Tuesday), today at row 3 column 6, 31 August at row 5 column 4, and the grey
    // September tail ending at 9 September.
    const CellCase cases[] = {
        {0, 0, QStringLiteral("周日"), Ink::Red, false},   {0, 1, QStringLiteral("周一"), Ink::Plain, false},
        {0, 5, QStringLiteral("周五"), Ink::Plain, false}, {0, 6, QStringLiteral("周六"), Ink::Red, false},
        {1, 0, QStringLiteral("30"), Ink::Grey, true},     {1, 1, QStringLiteral("31"), Ink::Grey, false},
        {1, 2, QStringLiteral("1"), Ink::Plain, false},    {1, 3, QStringLiteral("2"), Ink::Plain, true},
        {3, 6, QStringLiteral("19"), Ink::Red, true},      {4, 0, QStringLiteral("20"), Ink::Plain, false},
        {5, 4, QStringLiteral("31"), Ink::Plain, false},   {5, 5, QStringLiteral("1"), Ink::Grey, false},
        {6, 0, QStringLiteral("3"), Ink::Grey, false},     {6, 6, QStringLiteral("9"), Ink::Grey, true},
    };
    for (const CellCase &c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " column " << c.column);
        const QTableWidgetItem *item = cell(c.row, c.column);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->text(), c.text);
        EXPECT_TRUE(item->textAlignment() & Qt::AlignHCenter);
        EXPECT_TRUE(item->textAlignment() & Qt::AlignVCenter);
        const QColor ink = item->foreground().color();
        // A brush's colour is read together with its style, so an unset foreground (NoBrush) never
        // counts as red or grey.
        const bool coloured = item->foreground().style() != Qt::NoBrush;
        // Each of the two checks fails in both directions: a cell that should be red but is not,
        // and a red cell that should not be.
        EXPECT_EQ(coloured && ink == Red, c.ink == Ink::Red);
        EXPECT_EQ(coloured && ink == Grey, c.ink == Ink::Grey);
        const bool blue = item->background().style() != Qt::NoBrush && item->background().color() == LightBlue;
        EXPECT_EQ(blue, c.task);
        // Every cell, headers included, must be read-only so a double-click cannot open an editor.
        EXPECT_FALSE(item->flags() & Qt::ItemIsEditable);
    }
    // Every one of the 49 cells is filled.
    for (int row = 0; row < 7; ++row)
        for (int column = 0; column < 7; ++column)
            EXPECT_TRUE(cell(row, column) && !cell(row, column)->text().isEmpty()) << row << "," << column;
}

// Today comes from the clock, still 19 August. The date given to showMonth only picks the month,
// so 30 September is not marked either.
TEST_F(CalendarPanelTest, TodayIsRedOnlyInItsOwnMonth)
{
    // September 2017 shows 19 August nowhere and 19 September plain.
    panel->showMonth(QDateTime(QDate(2017, 9, 30), QTime(8, 0)));
    // Row 0 is skipped because its Sunday and Saturday headers are always red.
    for (int row = 1; row < 7; ++row)
        for (int column = 0; column < 7; ++column) {
            const QTableWidgetItem *item = cell(row, column);
            ASSERT_NE(item, nullptr);
            EXPECT_FALSE(item->foreground().style() != Qt::NoBrush && item->foreground().color() == Red)
                << row << "," << column;
        }
}

struct StepCase {
    QDateTime start;
    QString buttons;  // '<' for "<<", '>' for ">>"
    QString caption;
    QString firstCell;
};

// Each case starts from a date, clicks the buttons, and checks the caption and row 1 column 0. For
// example, January 2017 stepped back gives December 2016, whose 1st is a Thursday, so the first
// cell is 27 November. 31 January 2015 stepped forward lands in February, not March, and because 1
// February 2015 is a Sunday the first cell is 1 itself.
TEST_F(CalendarPanelTest, LinksStepOneMonthFromTheCaption)
{
    const StepCase cases[] = {
        {QDateTime(QDate(2017, 1, 10), QTime(0, 0)), QStringLiteral("<"), QStringLiteral("2016年12月"),
         QStringLiteral("27")},
        {QDateTime(QDate(2017, 12, 31), QTime(23, 59)), QStringLiteral(">"), QStringLiteral("2018年1月"),
         QStringLiteral("31")},
        {Now, QStringLiteral("<<"), QStringLiteral("2017年6月"), QStringLiteral("28")},
        {Now, QStringLiteral("<"), QStringLiteral("2017年7月"), QStringLiteral("25")},
        {Now, QStringLiteral("><"), QStringLiteral("2017年8月"), QStringLiteral("30")},
        {QDateTime(QDate(2015, 1, 31), QTime(12, 0)), QStringLiteral(">"), QStringLiteral("2015年2月"),
         QStringLiteral("1")},
    };
    for (const StepCase &c : cases) {
        SCOPED_TRACE(c.caption.toStdString());
        panel->showMonth(c.start);
        // Any character other than '<' clicks the next-month button.
        for (const QChar step : c.buttons)
            QTest::mouseClick(step == u'<' ? previous : next, Qt::LeftButton);
        EXPECT_EQ(caption->text(), c.caption);
        ASSERT_NE(cell(1, 0), nullptr);
        EXPECT_EQ(cell(1, 0)->text(), c.firstCell);
    }
}

// Showing the panel and calling showMonth may both load, so only at least one load is expected at
// first; a single step must then add exactly one more.
TEST_F(CalendarPanelTest, EachRenderingReloadsTheTaskDays)
{
    panel->showMonth(Now);
    const int afterShow = taskLoads;
    EXPECT_GE(afterShow, 1);
    QTest::mouseClick(next, Qt::LeftButton);
    EXPECT_EQ(taskLoads, afterShow + 1);
    // taskDays holds what the last call to the source returned.
    EXPECT_EQ(panel->taskDays(), Tasks);
}

struct DoubleClickCase {
    int row;
    int column;
    QString text;  // empty: nothing is shown
};

// The expected message has three lines, separated by CR LF: the date without zero padding, whether
// it is a task day, and whether it is today. Grey cells report their own month's date. Header
// cells produce no message at all.
TEST_F(CalendarPanelTest, DoubleClickShowsTheDayMessage)
{
    test::RecordingInteraction &recorder = program.interaction;
    panel->showMonth(Now);

    const DoubleClickCase cases[] = {
        {3, 6, QStringLiteral("选择的日期是：2017-8-19\r\n是否有任务：真\r\n是否是今天：真")},
        {1, 0, QStringLiteral("选择的日期是：2017-7-30\r\n是否有任务：真\r\n是否是今天：假")},
        {1, 1, QStringLiteral("选择的日期是：2017-7-31\r\n是否有任务：假\r\n是否是今天：假")},
        {1, 2, QStringLiteral("选择的日期是：2017-8-1\r\n是否有任务：假\r\n是否是今天：假")},
        {1, 3, QStringLiteral("选择的日期是：2017-8-2\r\n是否有任务：真\r\n是否是今天：假")},
        {5, 5, QStringLiteral("选择的日期是：2017-9-1\r\n是否有任务：假\r\n是否是今天：假")},
        {6, 6, QStringLiteral("选择的日期是：2017-9-9\r\n是否有任务：真\r\n是否是今天：假")},
        {0, 3, QString()},
        {0, 0, QString()},
    };
    for (const DoubleClickCase &c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " column " << c.column);
        // Cleared for each case, so an empty expectation checks that this click alone produced
        // nothing.
        recorder.messages.clear();
        doubleClick(c.row, c.column);
        if (c.text.isEmpty()) {
            EXPECT_TRUE(recorder.messages.isEmpty());
            continue;
        }
        ASSERT_EQ(recorder.messages.size(), 1);
        EXPECT_EQ(recorder.messages.front().title, QString());
        EXPECT_EQ(recorder.messages.front().text, c.text);
        // The message goes out with no title and no icon, and nothing goes to the notices list.
        EXPECT_EQ(recorder.messages.front().icon, app::Interaction::Icon::None);
    }
    EXPECT_TRUE(recorder.notices.isEmpty());
}

// This checks that a double-click maps the cell through the month now shown, not through the one
// given to showMonth.
TEST_F(CalendarPanelTest, DoubleClickAfterSteppingReportsTheNewMonth)
{
    test::RecordingInteraction &recorder = program.interaction;
    panel->showMonth(QDateTime(QDate(2018, 1, 5), QTime(10, 0)));
    QTest::mouseClick(previous, Qt::LeftButton);  // December 2017 starts on a Friday
    // December 2017 starts on Friday, so row 1 column 0 is 26 November. Row 6 column 0 is 35 days
    // later, 31 December.
    doubleClick(1, 0);
    doubleClick(6, 0);
    ASSERT_EQ(recorder.messages.size(), 2);
    EXPECT_EQ(recorder.messages[0].text,
              QStringLiteral("选择的日期是：2017-11-26\r\n是否有任务：假\r\n是否是今天：假"));
    EXPECT_EQ(recorder.messages[1].text,
              QStringLiteral("选择的日期是：2017-12-31\r\n是否有任务：假\r\n是否是今天：假"));
}

struct SwatchCase {
    QString name;
    QColor colour;
};

TEST_F(CalendarPanelTest, LegendExplainsTheMarkers)
{
    panel->showMonth(Now);
    // The two legend swatches are checked by colour: one in today's red, one in the task days'
    // blue.
    const SwatchCase cases[] = {{QStringLiteral("外形框6"), Red}, {QStringLiteral("外形框7"), LightBlue}};
    for (const SwatchCase &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        auto *frame = panel->findChild<QFrame *>(c.name);
        ASSERT_NE(frame, nullptr);
        // The frame is rendered to an image and its centre pixel is sampled, so borders around the
        // swatch do not affect the check.
        const QImage picture = frame->grab().toImage();
        EXPECT_EQ(picture.pixelColor(picture.width() / 2, picture.height() / 2), c.colour);
    }
    QStringList legend;
    for (const QLabel *label : panel->findChildren<QLabel *>())
        legend << label->text();
    // The legend texts may sit in any QLabel below the panel, in any order.
    for (const QString &text : {QStringLiteral("今天"), QStringLiteral("任务计划"), QStringLiteral("双击显示日期")})
        EXPECT_TRUE(legend.contains(text)) << text.toStdString();
}

// Nothing is cut off or overlaps at the design size and when the panel grows.
TEST_F(CalendarPanelTest, FitsAtDesignSizeAndWhenResized)
{
    // The design size and double it.
    const QSize sizes[] = {QSize(300, 250), QSize(600, 500)};
    const QString folder = qEnvironmentVariable("VARNOK_SCREENSHOT_DIR");
    for (const QSize &size : sizes) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        panel->resize(size);
        // The month is shown again after each resize so the grid is laid out for the new size.
        panel->showMonth(Now);
        // Pending resize and layout events are handled first, so the geometries read below are
        // final.
        QApplication::processEvents();

        const QWidget *viewport = grid->viewport();
        // Each row and column has to end inside the viewport and has to be at least as large as
        // one line of text or the widest weekday header.
        for (int i = 0; i < 7; ++i) {
            EXPECT_LE(grid->rowViewportPosition(i) + grid->rowHeight(i), viewport->height()) << "row " << i;
            EXPECT_LE(grid->columnViewportPosition(i) + grid->columnWidth(i), viewport->width()) << "column " << i;
            EXPECT_GE(grid->rowHeight(i), grid->fontMetrics().height()) << "row " << i;
            EXPECT_GE(grid->columnWidth(i), grid->fontMetrics().horizontalAdvance(QStringLiteral("周日")))
                << "column " << i;
        }

        QList<QWidget *> parts;
        // Only direct, visible children are compared, so widgets nested inside the grid are not
        // checked against the grid itself.
        for (QWidget *child : panel->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
            if (child->isVisible())
                parts << child;
        // The panel is expected to show at least nine parts of its own.
        ASSERT_GE(parts.size(), 9);
        for (int i = 0; i < parts.size(); ++i) {
            const QWidget *part = parts[i];
            SCOPED_TRACE(part->objectName().isEmpty() ? part->metaObject()->className()
                                                      : part->objectName().toStdString());
            EXPECT_TRUE(panel->rect().contains(part->geometry()));
            if (auto *label = qobject_cast<const QLabel *>(part)) {
                EXPECT_GE(label->width(), label->sizeHint().width());
                EXPECT_GE(label->height(), label->fontMetrics().height());
            }
            if (auto *button = qobject_cast<const QPushButton *>(part)) {
                EXPECT_GE(button->width(), button->fontMetrics().horizontalAdvance(button->text()));
            }
            // Each pair is compared once, with j always after i.
            for (int j = i + 1; j < parts.size(); ++j) {
                EXPECT_FALSE(part->geometry().intersects(parts[j]->geometry()))
                    << "overlaps " << parts[j]->objectName().toStdString();
            }
        }

        // Screenshots are written only when VARNOK_SCREENSHOT_DIR is set; the folder is created
        // first if it is missing.
        if (!folder.isEmpty()) {
            QDir().mkpath(folder);
            EXPECT_TRUE(panel->grab().save(
                QDir(folder).filePath(QStringLiteral("calendar-%1x%2.png").arg(size.width()).arg(size.height()))));
        }
    }
}

// Built without the fixture, so the panel's default database query can be called directly while
// the stub feeds the grid.
TEST(CalendarPanel, WorksWithoutADatabase)
{
    OfflineProgram program;
    CalendarPanel panel(program.state.windowContext());
    panel.setClock([] { return Now; });
    panel.setTaskDaySource([] { return QSet<QDate>{}; });
    panel.resize(300, 250);
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    panel.showMonth(Now);
    // Without a database the default task day source finds nothing and the calendar still renders.
    EXPECT_EQ(panel.databaseTaskDays(), QSet<QDate>());
    auto *grid = panel.findChild<QTableWidget *>(QStringLiteral("高级表格1"));
    ASSERT_NE(grid, nullptr);
    test::doubleClickCell(grid, grid->item(3, 6));
    // The message for the cell says today is true and no task, because the stub returned no days.
    EXPECT_EQ(panel.dayMessage(3, 6), QStringLiteral("选择的日期是：2017-8-19\r\n是否有任务：假\r\n是否是今天：真"));
}

}  // namespace
}  // namespace varnok::ui
