/*
 * Checks loadTaskDays and the CalendarPanel against a real test database provided by DatabaseTest.
 * Rows are written into the three schedule tables, each with a start date in year-month-day form
 * and numbered per-day quantity columns. A day is planned when its column holds a non-empty,
 * non-zero value, at the start date plus the column's offset. The panel test then checks those
 * days on the grid and in the double-click message.
 */
#include "app/appstate.h"
#include "shell/calendarpanel.h"
#include "shell/calendartasks.h"
#include "tests/shell/doubleclick.h"
#include "tests/support/databasetest.h"
#include "tests/support/recordinginteraction.h"

#include <QTableWidget>
#include <QTest>

namespace varnok::ui {
namespace {

class CalendarTaskDaysDatabase : public test::DatabaseTest {
protected:
    // Builds one INSERT with order number D-1 and the start date; the k-th value goes into the
    // column for day k+1. An empty list inserts only those two columns.
    void insertSchedule(const QString &table, const QString &start, const QStringList &days)
    {
        QString columns = QStringLiteral("`订单号`, `开始日期`");
        QString values = QStringLiteral("'D-1', '%1'").arg(start);
        for (int k = 0; k < days.size(); ++k) {
            columns += QStringLiteral(", `第%1天`").arg(k + 1);
            values += QStringLiteral(", '%1'").arg(days[k]);
        }
        db::DbSession session = database.connect();
        ASSERT_TRUE(session.execute(QStringLiteral("INSERT INTO `%1` (%2) VALUES (%3)").arg(table, columns, values)))
            << session.lastError().toStdString();
    }
};

TEST_F(CalendarTaskDaysDatabase, ReadsAllThreeSchedules)
{
    // From 30 August, day 1 (300) gives 30 August, day 2 is empty and skipped, and day 3 (200)
    // gives 1 September.
    insertSchedule(QStringLiteral("cxpd"), QStringLiteral("2017年8月30日"), {"300", "", "200"});
    // Day 1 is "0" and is skipped; day 2 gives 6 September.
    insertSchedule(QStringLiteral("cbpd"), QStringLiteral("2017年9月5日"), {"0", "10"});
    // Day 2 crosses into the new year, on 1 January 2018.
    insertSchedule(QStringLiteral("jcpd"), QStringLiteral("2017年12月31日"), {"1", "1"});
    // A start that cannot be read as a date gives no days, even with a quantity present.
    insertSchedule(QStringLiteral("jcpd"), QStringLiteral("不是日期"), {"5"});
    {
        // A row whose day columns were never written (NULL).
        db::DbSession session = database.connect();
        ASSERT_TRUE(session.execute(QStringLiteral("INSERT INTO cxpd (`开始日期`) VALUES ('2017年10月1日')")));
    }

    db::DbSession session = database.connect();
    ASSERT_TRUE(session.isOpen());
    const QSet<QDate> expected = {QDate(2017, 8, 30), QDate(2017, 9, 1), QDate(2017, 9, 6), QDate(2017, 12, 31),
                                  QDate(2018, 1, 1)};
    // The five days come from all three tables in one call, and the two rows with nothing usable
    // add none.
    EXPECT_EQ(loadTaskDays(session), expected);
}

TEST_F(CalendarTaskDaysDatabase, PanelMarksTheScheduledDays)
{
    insertSchedule(QStringLiteral("cxpd"), QStringLiteral("2017年8月30日"), {"300", "", "200"});

    test::RecordingInteraction recorder;
    app::ConnectionSettings settings = app::ConnectionSettings::defaults();
    settings.remote = database.profile();
    app::AppState state(settings, &recorder);
    // With no task source set, the panel queries the database through this remote profile.
    state.useRemoteServer = 1;

    CalendarPanel panel(state.windowContext());
    panel.setClock([] { return QDateTime(QDate(2017, 8, 19), QTime(9, 0)); });
    panel.resize(300, 250);
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    // showCurrentMonth takes the month from the clock, August 2017.
    panel.showCurrentMonth();
    EXPECT_EQ(panel.taskDays(), (QSet<QDate>{QDate(2017, 8, 30), QDate(2017, 9, 1)}));

    auto *grid = panel.findChild<QTableWidget *>(QStringLiteral("高级表格1"));
    ASSERT_NE(grid, nullptr);
    const QColor lightBlue(183, 228, 255);
    // 30 August in row 5, column 3; the grey 1 September two cells on; 31 August between them is free.
    const struct {
        int column;
        bool task;
    } cells[] = {{2, false}, {3, true}, {4, false}, {5, true}, {6, false}};
    for (const auto &c : cells) {
        const QTableWidgetItem *item = grid->item(5, c.column);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->background().style() != Qt::NoBrush && item->background().color() == lightBlue, c.task)
            << "column " << c.column;
    }

    // Double-clicks 1 September, the grey cell at row 5 column 5.
    test::doubleClickCell(grid, grid->item(5, 5));
    ASSERT_EQ(recorder.messages.size(), 1);
    // A planned day lists what is planned on it.
    EXPECT_EQ(recorder.messages.front().text,
              QStringLiteral("选择的日期是：2017-9-1\r\n是否有任务：真\r\n是否是今天：假\r\n\r\n当日排单：\r\n"
                             "成型  订单号 D-1  数量 200"));
}

}  // namespace
}  // namespace varnok::ui
