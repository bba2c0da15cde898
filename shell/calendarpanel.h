#pragma once

#include "app/windowcontext.h"

#include <QDate>
#include <QDateTime>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;
class QTableWidget;

namespace varnok::ui {

// The month calendar on the right of the main window: caption 标签1 between the "<<" and ">>" links,
// the 7 x 7 grid 高级表格1 (row 0 the weekday names) and the legend below it. The shown month lives
// only in the caption; the grid's colours are what a double-click reports.
class CalendarPanel : public QWidget {
    Q_OBJECT
public:
    using Clock = std::function<QDateTime()>;
    using TaskDaySource = std::function<QSet<QDate>()>;
    using DayScheduleSource = std::function<QStringList(const QDate &)>;

    explicit CalendarPanel(const app::WindowContext &context, QWidget *parent = nullptr);

    // Where "now" comes from (QDateTime::currentDateTime unless set), for marking today.
    void setClock(Clock clock);
    // Where the task days come from on each rendering (the stage schedules in the database unless set).
    void setTaskDaySource(TaskDaySource source);
    // Where a double-clicked day's schedules come from (the stage schedules in the database unless set).
    void setDayScheduleSource(DayScheduleSource source);
    // The task days of the stage schedules, through the context's sessions; none without a database.
    QSet<QDate> databaseTaskDays() const;
    // The schedules planned on date, one line each; none without a database.
    QStringList databaseDaySchedules(const QDate &date) const;

    // Renders the month that contains time, reloading the task days.
    void showMonth(const QDateTime &time);
    void showCurrentMonth();
    // The month in the caption rendered again with the task days read anew: after plans changed.
    void showShownMonth();
    // "<<" and ">>": one month before or after the month in the caption.
    void showPreviousMonth();
    void showNextMonth();

    QString caption() const;
    const QSet<QDate> &taskDays() const { return m_taskDays; }
    // The day's text of a cell: its date and markers; empty for the header row or an empty cell.
    QString dayMessage(int row, int column) const;
    // What a double-click on the cell shows: the day's text and, on a task day, its schedules.
    QString dayMessageWithSchedules(int row, int column) const;

    QSize sizeHint() const override { return QSize(300, 250); }

private:
    void showMonthFromCaption(int months);
    void onCellDoubleClicked(int row, int column);

    app::WindowContext m_context;
    QLabel *m_caption = nullptr;
    QPushButton *m_previous = nullptr;
    QPushButton *m_next = nullptr;
    QTableWidget *m_grid = nullptr;
    Clock m_clock;
    TaskDaySource m_taskDaySource;
    DayScheduleSource m_dayScheduleSource;
    QSet<QDate> m_taskDays;
};

}  // namespace varnok::ui
