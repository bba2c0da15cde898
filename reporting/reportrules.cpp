/*
 * Turns one daily report's typed entries into its derived figures, builds the statements that list
 * and search a stage's reports, and works out how saving, changing or deleting a report moves its
 * order's remaining quantity. Every function here is free and keeps no state: numbers arrive and
 * leave as text, read through toNumber and wholeOf. orderCountsForDelete is orderCountsForSave
 * with a zero-piece report on the same order, and orderOverrun calls countDown twice.
 * planReportSearch appends its WHERE clause to reportListQuery's statement, so the two must agree
 * on column names.
 */
#include "reporting/reportrules.h"

#include <QHash>

#include "db/sqltext.h"
#include "masterdata/productrules.h"
#include "text/datetimetext.h"
#include "text/numbertext.h"

namespace varnok::reporting {

using text::numberText;
using text::toNumber;
using text::wholeOf;

namespace {

// Margin for comparisons of values summed from decimal texts, so rounding cannot tip a threshold
// in countDown or orderOverrun.
constexpr double Tolerance = 1e-7;
// A start hour from 7 to 16 inclusive names the day shift, and 19 or later names the night shift;
// starts at 17, 18 or 0 to 6 name neither.
constexpr int DayShiftFirstHour = 7;
constexpr int DayShiftLastHour = 16;
// A day shift ending before 18:00 keeps its times as they stand.
constexpr int DayShiftEarliestEnd = 18;
constexpr int NightShiftFirstHour = 19;

}  // namespace

ReportFigures computeReportFigures(const ReportEntries &entries)
{
    ReportFigures figures;
    double defects = 0;
    for (const QString &count : entries.defects)
        defects += toNumber(count);
    figures.defects = numberText(defects);
    // Moulding's pieces are cavities × shots − defects, e.g. 4 × 500 − 20 = 1980; the other stages
    // keep the quantity as typed.
    figures.quantity = entries.stage == records::StageKind::Moulding
                           ? numberText(toNumber(entries.cavities) * toNumber(entries.shots) - defects)
                           : entries.quantity;

    // No pieces: no rate without defects to speak of, and none that means anything with them.
    const qint64 pieces = wholeOf(figures.quantity);
    // The rate text is cut to its first four characters: 20 defects over 980 pieces gives 2.0408…,
    // shown as "2.04%". With no pieces and some defects, the rate stays empty.
    if (pieces != 0)
        figures.defectRate = numberText(static_cast<double>(wholeOf(figures.defects)) / pieces * 100).left(4) + u'%';
    else if (wholeOf(figures.defects) == 0)
        figures.defectRate = QStringLiteral("0%");

    // Carried over so that times naming no shift leave the report's shift and times unchanged.
    figures.shift = entries.shift;
    figures.totalTime = entries.totalTime;
    figures.workTime = entries.workTime;
    // All four clock boxes must be typed before the times are read at all.
    const bool timesGiven = !entries.startHour.isEmpty() && !entries.startMinute.isEmpty() &&
                            !entries.endHour.isEmpty() && !entries.endMinute.isEmpty();
    const qint64 startHour = wholeOf(entries.startHour);
    const qint64 start = startHour * 60 + wholeOf(entries.startMinute);
    const qint64 end = wholeOf(entries.endHour) * 60 + wholeOf(entries.endMinute);
    const qint64 excluded = wholeOf(entries.excludedMinutes);
    auto setTimes = [&](qint64 total) {
        // The texts are still written when negative; only the flag stops the save.
        figures.timesWrong = total < 0 || total - excluded < 0;
        figures.totalTime = text::durationText(total);
        figures.workTime = text::durationText(total - excluded);
    };
    // 7:30 to 20:00 gives 1200 − 450 − 90 = 660 minutes.
    if (timesGiven && startHour >= DayShiftFirstHour && startHour <= DayShiftLastHour) {
        figures.shift = QStringLiteral("昼");
        if (wholeOf(entries.endHour) >= DayShiftEarliestEnd)
            setTimes(end - start - BreakMinutes);
    } else if (timesGiven && startHour >= NightShiftFirstHour) {
        figures.shift = QStringLiteral("夜");
        // Start minus end, not the time across midnight: 20:00 to 7:30 is 660 minutes, 11 hours.
        setTimes(start - end - BreakMinutes);
    }
    // Joined as typed, so empty boxes give a lone colon.
    figures.startTime = entries.startHour + u':' + entries.startMinute;
    figures.endTime = entries.endHour + u':' + entries.endMinute;
    // Uses the figures' quantity, so moulding is priced on its computed pieces.
    figures.totalPrice = numberText(toNumber(figures.quantity) * toNumber(entries.unitPrice));
    return figures;
}

QString reportListQuery(records::StageKind stage)
{
    // Trimming and inspection list their table as it is.
    const QString table = records::stageTables(stage).reportTable;
    if (stage != records::StageKind::Moulding)
        return QStringLiteral("SELECT * FROM ") + table;
    // The ledger joined as a derived table that shows only the report Id and the mould's name: the
    // ledger's own 班次 and 机台号 stay out of sight, so the search's conditions need no table name.
    return QStringLiteral("SELECT %2.*, IF(k.`报表Id` IS NULL, '(未指定)', IFNULL(k.`模具型号`, '')) AS `模具` FROM %2 "
                          "LEFT JOIN (SELECT s.`报表Id`, m.`模具型号` FROM mould_shots s JOIN mould m ON m.Id = s.`模具Id` "
                          "WHERE s.`报表` = %1) k ON k.`报表Id` = %2.Id")
        .arg(db::quoteText(table), table);
}

records::SearchPlan planReportSearch(records::StageKind stage, const ReportSearch &search)
{
    using Plan = records::SearchPlan;
    // Bit flags, so every combination of ticks is one key from 1 to 15.
    enum { D = 1, M = 2, O = 4, S = 8 };
    const int ticks =
        (search.byDate ? D : 0) | (search.byModel ? M : 0) | (search.byOperator ? O : 0) | (search.byShift ? S : 0);
    // What the clerk is told when a ticked search lacks its text, per combination of ticks.
    static const QHash<int, QString> missing = {
        {M, QStringLiteral("请输入要搜索的产品型号！")},
        {O, QStringLiteral("请输入要搜索的操作员！")},
        {S, QStringLiteral("请选择要搜索的班次！")},
        {D | M, QStringLiteral("请输入要搜索的产品型号！")},
        {D | O, QStringLiteral("请输入要搜索的操作员！")},
        {D | S, QStringLiteral("请输入要搜索的班次！")},
        {M | O, QStringLiteral("请输入要搜索的型号和操作员！")},
        {M | S, QStringLiteral("请输入要搜索的型号和班次000！")},
        {O | S, QStringLiteral("请输入要搜索的操作员和班次！")},
        {D | M | O, QStringLiteral("请选择要搜索的型号和操作员！")},
        {D | M | S, QStringLiteral("请选择要搜索的班次和型号！")},
        {D | O | S, QStringLiteral("请选择要搜索的班次和操作员！")},
        {M | O | S, QStringLiteral("请输入要搜索的型号和班次和操作员！")},
        {D | M | O | S, QStringLiteral("请输入要搜索的操作员和产品型号和操作员！")},
    };
    if (ticks == 0)
        return {Plan::Say::MessageBox, QStringLiteral("请选择要搜索的类型！"), QString()};
    // The date tick needs no text, so date alone never looks into the table. The message is chosen
    // by the full set of ticks, not just by the empty ones: date and model with the model empty
    // gives the model message.
    if (((ticks & M) && search.model.isEmpty()) || ((ticks & O) && search.operatorName.isEmpty()) ||
        ((ticks & S) && search.shift.isEmpty()))
        return {Plan::Say::MessageBox, missing.value(ticks), QString()};
    QStringList conditions;
    // Both ends are inclusive and compared as quoted text, so the dates must be in the same
    // sortable form as the stored ones.
    if (ticks & D)
        conditions << QStringLiteral("生产日期 >= %1 and 生产日期 <= %2")
                          .arg(db::quoteText(search.start), db::quoteText(search.end));
    if (ticks & M)
        conditions << QStringLiteral("产品型号 = ") + db::quoteText(search.model);
    if (ticks & O)
        conditions << QStringLiteral("作业员 = ") + db::quoteText(search.operatorName);
    if (ticks & S)
        conditions << QStringLiteral("班次 = ") + db::quoteText(search.shift);
    return {Plan::Say::Nothing, QString(),
            reportListQuery(stage) + QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" and "))};
}

// The stage is ignored: the capacity comes back unchanged.
double capacityPerHour(records::StageKind, double standardCapacity)
{
    return standardCapacity;
}

qint64 analysedDays(bool byDate, const QDate &start, const QDate &end)
{
    // daysTo counts end minus start, so the 1st to the 31st is 30 days, and a reversed range is
    // negative.
    return byDate ? start.daysTo(end) : 0;
}

QList<ModelOutput> reportOutput(records::StageKind stage, const QList<QStringList> &rows, qint64 days)
{
    constexpr int ModelColumn = 3;
    constexpr int QuantityColumn = 30;
    constexpr int StandardColumn = 31;
    const qint64 hours = stage == records::StageKind::Moulding ? masterdata::HoursPerDay : 1;
    QList<ModelOutput> output;
    for (const QStringList &row : rows)
        output.append({row.value(ModelColumn), wholeOf(row.value(StandardColumn)) * days * hours,
                       wholeOf(row.value(QuantityColumn))});
    return output;
}

Remainder countDown(const QString &remainder, const QString &quantity, const QString &givenBack)
{
    const double left = toNumber(remainder) + toNumber(givenBack) - toNumber(quantity);
    // left = remainder + givenBack − quantity: 500 + 200 − 650 = 50, not complete. A left of 0.5
    // is complete, because less than one piece remains.
    return {numberText(left), left - 1 < -Tolerance};
}

QList<OrderCount> orderCountsForDelete(const ReportQuantity &stored)
{
    // The same order with a quantity of "0" gives one count that takes nothing and gives the
    // stored pieces back. A stored quantity of 0 moves nothing at all.
    return orderCountsForSave(stored, {stored.order, QStringLiteral("0")});
}

QString shotsRefusal(records::StageKind stage, const QString &cavities, const QString &shots)
{
    const bool moulding = stage == records::StageKind::Moulding;
    const auto refusal = [moulding](const QString &caption, const QString &typed, qint64 least, qint64 most) {
        const QString value = typed.trimmed();
        // Empty is refused only in moulding; the other stages need neither figure.
        if (value.isEmpty())
            return moulding ? QStringLiteral("%1不能为空").arg(caption) : QString();
        // What is no number at all is refused by the field's own number check.
        if (!text::isNumberText(value))
            return QString();
        bool whole = false;
        // toLongLong fails on text like "3.5", so a fraction is refused with the range message.
        const qint64 number = value.toLongLong(&whole);
        if (!whole || number < least || number > most)
            return QStringLiteral("%1必须是 %2 到 %3 之间的整数（现在是“%4”）").arg(caption).arg(least).arg(most).arg(value);
        return QString();
    };
    // Cavities are checked first, and only one message is returned.
    if (const QString cavitiesWrong = refusal(QStringLiteral("穴数"), cavities, 1, MaxCavities); !cavitiesWrong.isEmpty())
        return cavitiesWrong;
    return refusal(QStringLiteral("模数"), shots, 0, MaxShots);
}

std::optional<OrderOverrun> orderOverrun(const QString &remainder, const QString &quantity, const QString &givenBack)
{
    // A save that takes no more than the report already took asks nothing.
    const Remainder after = countDown(remainder, quantity, givenBack);
    // Nothing is asked when the report takes no more pieces than it gives back, or when the
    // remainder afterwards stays at zero or above.
    if (toNumber(quantity) - toNumber(givenBack) < Tolerance || toNumber(after.left) > -Tolerance)
        return std::nullopt;
    // With remainder 100, givenBack 50 and quantity 200, left is 150 and after is −50.
    return OrderOverrun{countDown(remainder, QString(), givenBack).left, after.left};
}

QList<OrderCount> orderCountsForSave(const std::optional<ReportQuantity> &stored, const ReportQuantity &saved)
{
    // A new report takes its whole quantity and gives nothing back.
    if (!stored)
        return {{saved.order, saved.quantity, QString()}};
    // Moving to another order gives every stored piece back to the old order and takes the full
    // quantity from the new one.
    if (stored->order != saved.order)
        return {{stored->order, QString(), stored->quantity}, {saved.order, saved.quantity, QString()}};
    if (text::nearlyEqual(toNumber(stored->quantity), toNumber(saved.quantity)))
        return {};
    // On the same order, one count gives the stored pieces back and takes the new ones.
    return {{saved.order, saved.quantity, stored->quantity}};
}

}  // namespace varnok::reporting
