/*
 * Turns schedule rows, stage reports and repair days into a Board: one bar per placed schedule
 * over its planned days inside the from–to window, one load per stage, machine and day, and
 * overload flags on both. buildBoard makes two passes over the schedules. The first places each
 * row by start date and machine, and gathers cumulative quantities. The second builds bars and
 * loads from that data. For a dragged bar, replanMoved works out the new dates and days, withMove
 * writes them into a copy of the row, and changedSince lists the columns that differ between two
 * reads of a record.
 */
#include "planning/boardrules.h"

#include "orders/schedulerules.h"
#include "text/datetimetext.h"
#include "text/numbertext.h"

#include <QMap>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>

namespace varnok::planning {

using text::toNumber;

namespace {

// Quantities at or below this count as none, and the comparisons add it so that float rounding
// never flips a shortfall, an overload or an ahead-of-moulding flag.
constexpr double Tolerance = 1e-7;

QString dayColumn(int day)
{
    // Day indexes start at zero, while the column names start at one.
    return QStringLiteral("第%1天").arg(day + 1);
}

// The planned quantity of a day box; 0 for an empty box or no quantity.
double dayQuantity(const QString &text)
{
    const double quantity = toNumber(text.trimmed());
    // Negative and near-zero values both become 0, so a day box holding one counts as an empty
    // day.
    return quantity > Tolerance ? quantity : 0;
}

using OrderKey = std::pair<int, QString>;  // stage, order

OrderKey orderKey(StageKind stage, const QString &order)
{
    return {static_cast<int>(stage), order};
}

// What a stage has done for an order by each day: the reports before today, the plan from today on.
class CumulativeQuantities {
public:
    void add(StageKind stage, const QString &order, const QDate &date, double quantity)
    {
        // Several entries for the same stage, order and date add up rather than replace each
        // other.
        m_byOrder[orderKey(stage, order)][date] += quantity;
    }
    // Everything up to and including the day.
    double upTo(StageKind stage, const QString &order, const QDate &date) const
    {
        const auto found = m_byOrder.constFind(orderKey(stage, order));
        if (found == m_byOrder.cend())
            return 0;
        double sum = 0;
        // The inner QMap is ordered by date, so the loop stops at the first entry after the day.
        for (auto it = found->cbegin(); it != found->cend() && it.key() <= date; ++it)
            sum += it.value();
        return sum;
    }

private:
    QMap<OrderKey, QMap<QDate, double>> m_byOrder;
};

struct PlacedSchedule {
    QDate start;
    QString machine;
};

std::optional<PlacedSchedule> place(const ScheduleRow &row, QString &reason)
{
    const std::optional<QDate> start = text::dateOfText(row.start().trimmed());
    const QString machine = row.machine().trimmed();
    QStringList missing;
    if (!start)
        missing << QStringLiteral("无开始日期");
    if (machine.isEmpty())
        missing << QStringLiteral("无机台号");
    // The reason is also set when placing succeeds, and is then empty; when both parts are missing
    // it names both.
    reason = missing.join(QStringLiteral("、"));
    if (!missing.isEmpty())
        return std::nullopt;
    return PlacedSchedule{*start, machine};
}

}  // namespace

QStringList ScheduleRow::days() const
{
    QStringList days;
    for (int day = 0; day < ScheduleDays; ++day)
        days << record.value(dayColumn(day));
    return days;
}

QList<DayLoad> Board::overloads() const
{
    QList<DayLoad> over;
    for (const DayLoad &load : loads) {
        if (load.overloaded)
            over << load;
    }
    return over;
}

double dailyCapacity(StageKind stage, const records::ProductRecord &product, const QString &storedStandard)
{
    // A usable capacity from the product's figures wins over the row's stored standard, which is
    // only the fallback.
    if (!product.isEmpty()) {
        const orders::ScheduleFigures figures = orders::scheduleFigures(stage, QString(), QString(), product);
        if (figures.hasCapacity)
            return toNumber(figures.standard);
    }
    const double stored = toNumber(storedStandard);
    return stored > Tolerance ? stored : 0;
}

Board buildBoard(const BoardInput &input)
{
    Board board;
    for (const QString &machine : input.machines) {
        // Machines are trimmed and listed once, in input order. Machines that appear only on
        // schedules or repairs are appended later.
        if (!machine.trimmed().isEmpty() && !board.machines.contains(machine.trimmed()))
            board.machines << machine.trimmed();
    }

    QSet<std::pair<QString, QDate>> repairDays;
    for (const RepairDay &repair : input.repairs) {
        // Repairs outside the window or with a blank machine are dropped, and a repeated machine
        // and day is kept only once.
        if (repair.date < input.from || repair.date > input.to || repair.machine.trimmed().isEmpty())
            continue;
        const RepairDay day{repair.machine.trimmed(), repair.date};
        if (!repairDays.contains({day.machine, day.date})) {
            repairDays.insert({day.machine, day.date});
            board.repairs << day;
        }
    }

    CumulativeQuantities done;
    for (const ReportedDay &report : input.reported) {
        // Reports count only before today, and plans only from today on (see below). Example: a
        // Monday report of 100 and a Wednesday plan of 50, with today Wednesday, give upTo
        // Wednesday = 150.
        if (report.date < input.today)
            done.add(report.stage, report.order, report.date, report.quantity);
    }
    QMap<std::tuple<int, QString, QDate>, double> reportedOn;
    // Unlike done, this sums every report whatever its date, keyed by stage, order and day.
    for (const ReportedDay &report : input.reported)
        reportedOn[{static_cast<int>(report.stage), report.order, report.date}] += report.quantity;

    // This list stays index-aligned with input.schedules, so the second pass can look up each
    // row's placement by i.
    QList<std::optional<PlacedSchedule>> placed;
    for (int i = 0; i < input.schedules.size(); ++i) {
        const ScheduleRow &row = input.schedules[i];
        QString reason;
        placed << place(row, reason);
        if (!placed.last()) {
            board.apart << UnplacedSchedule{i, reason};
            continue;
        }
        const QStringList days = row.days();
        for (int day = 0; day < ScheduleDays; ++day) {
            const QDate date = placed.last()->start.addDays(day);
            // Planned days outside the window still count here, so the cumulative totals see the
            // whole plan.
            if (date >= input.today)
                done.add(row.stage, row.order(), date, dayQuantity(days[day]));
        }
    }

    QMap<std::tuple<int, int, QDate>, DayLoad> loads;  // stage, machine row, date
    for (int i = 0; i < input.schedules.size(); ++i) {
        if (!placed[i])
            continue;
        const ScheduleRow &row = input.schedules[i];
        const PlacedSchedule &at = *placed[i];
        Bar bar{i, row.stage, at.machine, row.order(), row.product(), !row.orderExists, {}};
        const QStringList days = row.days();
        const double capacity =
            dailyCapacity(row.stage, input.products.value(row.product()), row.record.value(QStringLiteral("标准产能")));
        bar.noCapacity = capacity <= Tolerance;
        for (int day = 0; day < ScheduleDays; ++day) {
            const QDate date = at.start.addDays(day);
            const double planned = dayQuantity(days[day]);
            // Empty days and days outside the window make no bar day and no load. A bar left with
            // no days is dropped below, so every kept bar has a first day.
            if (planned <= 0 || date < input.from || date > input.to)
                continue;
            BarDay barDay;
            barDay.date = date;
            barDay.planned = planned;
            if (date < input.today) {
                // A past day with no report reads as 0, and is therefore a shortfall whenever
                // anything was planned.
                barDay.actual = reportedOn.value({static_cast<int>(row.stage), row.order(), date});
                barDay.shortfall = *barDay.actual < planned - Tolerance;
            } else if (row.stage != StageKind::Moulding) {
                // Example: if moulding has 300 done or planned by Thursday and this stage 350, the
                // stage is ahead of moulding on Thursday.
                barDay.aheadOfMoulding = done.upTo(row.stage, row.order(), date) >
                                         done.upTo(StageKind::Moulding, row.order(), date) + Tolerance;
            }
            barDay.onRepair = repairDays.contains({at.machine, date});
            bar.days << barDay;

            // The machine is added before indexOf, so the load key never holds -1.
            if (!board.machines.contains(at.machine))
                board.machines << at.machine;
            DayLoad &load =
                loads[{static_cast<int>(row.stage), static_cast<int>(board.machines.indexOf(at.machine)), date}];
            load.stage = row.stage;
            load.machine = at.machine;
            load.date = date;
            load.planned += planned;
            if (capacity > Tolerance)
                load.share += planned / capacity;
            else
                load.unmeasured = true;
            load.repair = barDay.onRepair;
        }
        if (!bar.days.isEmpty())
            board.bars << bar;
    }
    for (const RepairDay &repair : board.repairs) {
        if (!board.machines.contains(repair.machine))
            board.machines << repair.machine;
    }

    std::set<std::tuple<int, QString, QDate>> over;
    for (DayLoad &load : loads) {
        // A repair day makes the load overloaded whatever its share.
        load.overloaded = load.share > 1 + Tolerance || load.repair;
        if (load.overloaded)
            over.insert({static_cast<int>(load.stage), load.machine, load.date});
        board.loads << load;
    }
    for (Bar &bar : board.bars) {
        for (BarDay &day : bar.days)
            day.overloaded = over.count({static_cast<int>(bar.stage), bar.machine, day.date}) > 0;
    }
    // Bars are ordered by board row, then stage, then first day. Ties keep schedule order because
    // the sort is stable.
    std::stable_sort(board.bars.begin(), board.bars.end(), [&board](const Bar &a, const Bar &b) {
        const auto rowOf = [&board](const Bar &bar) { return board.machines.indexOf(bar.machine); };
        return std::make_tuple(rowOf(a), static_cast<int>(a.stage), a.days.first().date) <
               std::make_tuple(rowOf(b), static_cast<int>(b.stage), b.days.first().date);
    });
    return board;
}

std::optional<MovedSchedule> replanMoved(const ScheduleRow &row, const QString &machine, const QDate &start)
{
    if (!start.isValid())
        return std::nullopt;
    MovedSchedule moved{machine, text::plainDateText(start), row.record.value(QStringLiteral("结束日期")), row.days()};
    // When the start date is unchanged, the row's own start text, end and day boxes are kept, so
    // only the machine moves.
    if (text::dateOfText(row.start().trimmed()) == start) {
        moved.start = row.start();
        return moved;
    }
    const auto plan = orders::autoScheduleDays(start, row.record.value(QStringLiteral("产生工时")), row.record.value(QStringLiteral("需生产数")),
                                               row.record.value(QStringLiteral("日产能")),
                                               row.record.value(QStringLiteral("标准产能")));
    // There is no move when automatic planning fails for the row's figures.
    if (!plan)
        return std::nullopt;
    moved.end = plan->end;
    moved.days = plan->days;
    return moved;
}

ScheduleRow withMove(const ScheduleRow &row, const MovedSchedule &moved)
{
    QHash<QString, QString> written = {{QStringLiteral("机台号"), moved.machine},
                                       {QStringLiteral("开始日期"), moved.start},
                                       {QStringLiteral("结束日期"), moved.end}};
    for (int day = 0; day < ScheduleDays; ++day)
        written.insert(dayColumn(day), moved.days.value(day));
    QStringList values;
    // Only columns the row already has are written, in its own order; other moved values are
    // ignored.
    for (const QString &column : row.record.columns())
        values << written.value(column, row.record.value(column));
    ScheduleRow after = row;
    after.record = records::Record(row.record.columns(), values);
    return after;
}

QList<ChangedColumn> changedSince(const records::Record &read, const records::Record &now)
{
    QList<ChangedColumn> changed;
    // Only the columns of the first record are compared, so columns present only in the second are
    // never reported.
    for (const QString &column : read.columns()) {
        const QString before = read.value(column);
        const QString after = now.value(column);
        if (before != after)
            changed << ChangedColumn{column, before, after};
    }
    return changed;
}

QString loadText(const DayLoad &load)
{
    // A load with any unmeasured schedule shows no percentage at all.
    if (load.unmeasured)
        return QString();
    const double percent = load.share * 100;
    // Over 100% rounds up so that an overload never shows as 100%. The small offset stops float
    // noise from adding a point: a share of 1.01 gives 101.00000000000001, which shows as 101, not
    // 102. A share of 0.996 rounds to 100.
    const double shown = load.share > 1 + Tolerance ? std::ceil(percent - 1e-6) : std::round(percent);
    return QString::number(static_cast<qint64>(shown)) + QLatin1Char('%');
}

}  // namespace varnok::planning
