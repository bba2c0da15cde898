#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

// The month calendar of the main window as plain data: which number goes into which cell, how it is
// marked, and the texts the calendar shows. No widgets and no database here.
namespace varnok::ui {

// Which month a day cell belongs to; cells of the neighbouring months are shown grey.
enum class CalendarMonthPart { Previous, Shown, Next };

struct CalendarDay {
    int day = 0;
    CalendarMonthPart part = CalendarMonthPart::Shown;
    QDate date;
    // Red text. Only a day of the shown month is marked as today, never a grey one.
    bool today = false;
    // Light blue background: production is planned on this date.
    bool task = false;

    bool grey() const { return part != CalendarMonthPart::Shown; }
};

inline constexpr int CalendarColumns = 7;
inline constexpr int CalendarDayCells = 42;

// Day cell i sits in grid row 1 + i / 7, column i % 7 (row 0 holds the weekday names).
struct CalendarMonthLayout {
    QString caption;  // "2017年8月"
    QDate firstDay;   // first day of the shown month
    std::array<CalendarDay, CalendarDayCells> days;
};

// "周日", "周一" ... "周六": the header row, Sunday first.
QStringList calendarHeaders();
// Sunday and Saturday columns, whose headers are red.
bool isWeekendColumn(int column);

// The month that contains time, with today and the task days marked.
CalendarMonthLayout calendarMonthLayout(const QDateTime &time, const QDate &today, const QSet<QDate> &taskDays);

// The shown month read back from the caption: caption + "1日12时30分25秒" ("2017年8月" gives
// 1 August 2017 12:30:25); nullopt when the caption does not read as a date.
std::optional<QDateTime> shownMonthFromCaption(const QString &caption);
// The shown month's first day moved by months (-1 for "<<", +1 for ">>").
std::optional<QDateTime> monthFromCaption(const QString &caption, int months);

// The date a day cell stands for, as "2017-7-30". A grey number above 15 belongs to the previous
// month, any other grey number to the next one.
QString calendarDateText(const QDate &shownFirstDay, int day, bool grey);
// The date a day cell stands for, by the same rule.
QDate calendarCellDate(const QDate &shownFirstDay, int day, bool grey);
// "选择的日期是：2017-8-19\r\n是否有任务：真\r\n是否是今天：假"
QString calendarDayMessage(const QDate &shownFirstDay, int day, bool grey, bool task, bool today);

// One schedule row as far as the calendar cares: its start date (plain date text, "2017年8月19日")
// and the planned quantities of its seven days.
struct ScheduleDays {
    QString startDate;
    std::array<QString, 7> quantities;
    // What the day's list names it by.
    QString stage;  // 成型, 拆边 or 检查
    QString orderNumber;
    QString model;
    QString machine;
};

// The dates on which some schedule plans production: day k of a row (a quantity that is a number
// other than 0) is its start date plus k - 1 days. Rows whose start date is unreadable add nothing.
QSet<QDate> scheduledTaskDays(const QList<ScheduleDays> &rows);

// The schedules that plan production on date, one line each ("成型  订单号 D-1  型号 X  机台 3  数量 300", empty parts left out),
// in the order of rows; at most limit lines, then one line saying how many more there are.
QStringList schedulesOnDay(const QList<ScheduleDays> &rows, const QDate &date, int limit = 15);
// The day message followed by the day's schedules, when there are any.
QString calendarDayMessageWithSchedules(const QString &dayMessage, const QStringList &schedules);

}  // namespace varnok::ui
