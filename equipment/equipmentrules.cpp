/*
 * Turns the search panels' choices into SearchPlans, reads the monthly repair points out of listed
 * rows, and derives month text and year/month parts from date text.
 */
#include "equipment/equipmentrules.h"

#include "db/sqltext.h"
#include "text/datetimetext.h"
#include "text/numbertext.h"

namespace varnok::equipment {

records::SearchPlan planEquipmentSearch(const QString &equipmentNumber)
{
    // Matches exactly. The typed text is quoted by db::quoteText, and empty text looks for an
    // empty 设备编号.
    return {records::SearchPlan::Say::Nothing, QString(),
            QStringLiteral("SELECT * FROM equipment WHERE 设备编号 = ") + db::quoteText(equipmentNumber)};
}

records::SearchPlan planRepairSearch(const RepairSearch &search)
{
    using Plan = records::SearchPlan;
    // The plan carries only the notice text. There is no SQL to run.
    if (!search.byCode && !search.byDate)
        return {Plan::Say::FailureNotice, QStringLiteral("请选择要搜索的项目!"), QString()};
    QStringList conditions;
    // Dates are stored as yyyy-MM-dd text, so text order is date order.
    if (search.byDate)
        conditions << QStringLiteral("维修日期 >= %1 and 维修日期 <= %2")
                          .arg(db::quoteText(search.start), db::quoteText(search.end));
    // With both ticks the conditions are joined by " and ", so a record must match both the dates
    // and the code.
    if (search.byCode)
        conditions << QStringLiteral("资材编号 = ") + db::quoteText(search.code);
    return {Plan::Say::Nothing, QString(),
            QStringLiteral("SELECT * FROM equipmentchange WHERE ") + conditions.join(QStringLiteral(" and "))};
}

QList<TrendPoint> repairTrend(const QList<QStringList> &rows)
{
    QList<TrendPoint> points;
    for (const QStringList &row : rows)
        points.append({row.value(RepairMonthColumn), text::wholeOf(row.value(RepairCountColumn))});
    return points;
}

QString repairMonthOf(const QString &repairDate)
{
    const auto date = text::dateOfText(repairDate);
    return date ? QString::number(date->month()) + QStringLiteral("月") : QString();
}

YearMonth splitMouldDate(const QString &isoDate)
{
    const QStringList parts = isoDate.split(QLatin1Char('-'));
    // Text without a '-' gives the whole text as the year and an empty month.
    return {parts.value(0), parts.value(1)};
}

}  // namespace varnok::equipment
