/*
 * Turns a month into the 42 day cells of the calendar grid and produces the texts the calendar
 * shows. calendarMonthLayout places the previous month's tail, the whole shown month and the next
 * month's head, and marks today and the task days. The caption it writes is parsed back later to
 * find the shown month, both for navigation and for the date of a clicked cell. Schedule rows are
 * read twice: once for the set of planned dates, and once for the lines listed under a single day.
 */
#include "shell/calendarmonth.h"

#include "text/datetimetext.h"
#include "text/numbertext.h"

#include <utility>

namespace varnok::ui {

namespace {

QString flagText(bool flag)
{
    return flag ? QStringLiteral("真") : QStringLiteral("假");
}

// Sunday = 1 ... Saturday = 7 (Qt counts Monday = 1 ... Sunday = 7).
int sundayBasedWeekday(const QDate &date)
{
    // Example: Sunday gives 7 % 7 + 1 = 1, Monday gives 1 % 7 + 1 = 2, and Saturday gives 6 % 7 +
    // 1 = 7.
    return date.dayOfWeek() % 7 + 1;
}

}  // namespace

QStringList calendarHeaders()
{
    return {QStringLiteral("周日"), QStringLiteral("周一"), QStringLiteral("周二"), QStringLiteral("周三"),
            QStringLiteral("周四"), QStringLiteral("周五"), QStringLiteral("周六")};
}

bool isWeekendColumn(int column)
{
    return column == 0 || column == CalendarColumns - 1;
}

CalendarMonthLayout calendarMonthLayout(const QDateTime &time, const QDate &today, const QSet<QDate> &taskDays)
{
    CalendarMonthLayout layout;
    layout.caption = text::fillDatePlaceholders(QStringLiteral("yy年mm月"), time);
    const QDate first(time.date().year(), time.date().month(), 1);
    layout.firstDay = first;
    // With an invalid first day every cell keeps day 0, and the panel leaves such cells blank.
    if (!first.isValid())
        return layout;

    const QDate previousFirst = first.addMonths(-1);
    const QDate nextFirst = first.addMonths(1);
    const int w = sundayBasedWeekday(first);
    const int t = first.daysInMonth();
    const int p = previousFirst.daysInMonth();

    int cell = 0;
    auto place = [&](int day, CalendarMonthPart part, const QDate &monthFirst) {
        CalendarDay &slot = layout.days[static_cast<std::size_t>(cell++)];
        slot.day = day;
        slot.part = part;
        slot.date = QDate(monthFirst.year(), monthFirst.month(), day);
        slot.today = part == CalendarMonthPart::Shown && slot.date == today;
        slot.task = taskDays.contains(slot.date);
    };
    // Fills the w - 1 cells before the first weekday with the previous month's last days. August
    // 2017 starts on a Tuesday, so w = 3 and July contributes 30 and 31; a month that starts on a
    // Sunday contributes none.
    for (int day = p - w + 2; day <= p; ++day)
        place(day, CalendarMonthPart::Previous, previousFirst);
    for (int day = 1; day <= t; ++day)
        place(day, CalendarMonthPart::Shown, first);
    // At most 6 + 31 = 37 cells are taken before this loop, so the next month always fills at
    // least five cells.
    for (int day = 1; cell < CalendarDayCells; ++day)
        place(day, CalendarMonthPart::Next, nextFirst);
    return layout;
}

std::optional<QDateTime> shownMonthFromCaption(const QString &caption)
{
    return text::parsePlainDateText(caption + QStringLiteral("1日12时30分25秒"));
}

std::optional<QDateTime> monthFromCaption(const QString &caption, int months)
{
    const std::optional<QDateTime> shown = shownMonthFromCaption(caption);
    if (!shown)
        return std::nullopt;
    return shown->addMonths(months);
}

QString calendarDateText(const QDate &shownFirstDay, int day, bool grey)
{
    QDate monthFirst = shownFirstDay;
    // The rule holds because leading grey cells are never below 23 (p - w + 2, with p at least 28
    // and w at most 7), and trailing grey cells are never above 14 (42 cells less at least 28
    // shown days).
    if (grey)
        monthFirst = shownFirstDay.addMonths(day > 15 ? -1 : 1);
    return text::fillDatePlaceholders(QStringLiteral("yy-mm-"), QDateTime(monthFirst, QTime(0, 0))) +
           QString::number(day);
}

QDate calendarCellDate(const QDate &shownFirstDay, int day, bool grey)
{
    QDate monthFirst = shownFirstDay;
    if (grey)
        monthFirst = shownFirstDay.addMonths(day > 15 ? -1 : 1);
    return QDate(monthFirst.year(), monthFirst.month(), day);
}

QString calendarDayMessage(const QDate &shownFirstDay, int day, bool grey, bool task, bool today)
{
    return QStringLiteral("选择的日期是：") + calendarDateText(shownFirstDay, day, grey) +
           QStringLiteral("\r\n是否有任务：") + flagText(task) + QStringLiteral("\r\n是否是今天：") + flagText(today);
}

QSet<QDate> scheduledTaskDays(const QList<ScheduleDays> &rows)
{
    QSet<QDate> days;
    for (const ScheduleDays &row : rows) {
        const std::optional<QDateTime> start = text::parsePlainDateText(row.startDate.trimmed());
        if (!start)
            continue;
        // k counts from 0, so the first quantity falls on the start date itself.
        for (std::size_t k = 0; k < row.quantities.size(); ++k) {
            // An empty day column reads as 0, the same as a day planned with nothing.
            if (text::toNumber(row.quantities[k]) != 0.0)
                days.insert(start->date().addDays(static_cast<qint64>(k)));
        }
    }
    return days;
}

QStringList schedulesOnDay(const QList<ScheduleDays> &rows, const QDate &date, int limit)
{
    QStringList lines;
    int more = 0;
    for (const ScheduleDays &row : rows) {
        const std::optional<QDateTime> start = text::parsePlainDateText(row.startDate.trimmed());
        if (!start)
            continue;
        const qint64 k = start->date().daysTo(date);
        // Dates before the start, or past the row's seven quantities, are not covered by this row.
        if (k < 0 || k >= static_cast<qint64>(row.quantities.size()))
            continue;
        const QString &quantity = row.quantities[static_cast<std::size_t>(k)];
        if (text::toNumber(quantity) == 0.0)
            continue;
        // Rows past the limit are only counted: with a limit of 15 and 18 matching rows, 15 lines
        // are followed by one line naming 3 more.
        if (lines.size() >= limit) {
            ++more;
            continue;
        }
        QStringList parts{row.stage};
        const std::pair<QString, QString> named[] = {{QStringLiteral("订单号"), row.orderNumber},
                                                     {QStringLiteral("型号"), row.model},
                                                     {QStringLiteral("机台"), row.machine},
                                                     {QStringLiteral("数量"), quantity}};
        // Only non-blank values are added after the stage, and they are trimmed.
        for (const auto &[caption, value] : named) {
            if (!value.trimmed().isEmpty())
                parts << caption + QLatin1Char(' ') + value.trimmed();
        }
        lines << parts.join(QStringLiteral("  "));
    }
    if (more > 0)
        lines << QStringLiteral("……另有%1条排单").arg(more);
    return lines;
}

QString calendarDayMessageWithSchedules(const QString &dayMessage, const QStringList &schedules)
{
    if (schedules.isEmpty())
        return dayMessage;
    return dayMessage + QStringLiteral("\r\n\r\n当日排单：\r\n") + schedules.join(QStringLiteral("\r\n"));
}

}  // namespace varnok::ui
