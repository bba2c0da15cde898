/*
 * Works out what one production stage still owes an order, spreads that work over seven day boxes,
 * and turns the schedule search panel's ticks into a query or a refusal. scheduleFigures writes
 * the needed, standard, daily and hours figures as text, and autoScheduleDays later reads those
 * texts back. Fractional comparisons use a small tolerance instead of exact equality.
 */
#include "orders/schedulerules.h"

#include "db/sqltext.h"
#include "masterdata/productrules.h"
#include "text/datetimetext.h"
#include "text/numbertext.h"

#include <cmath>

namespace varnok::orders {

using records::StageKind;
using text::numberText;
using text::toNumber;
using text::wholeOf;

namespace {

constexpr double Tolerance = 1e-7;
constexpr int PlannedDays = 7;

}  // namespace

ScheduleFigures scheduleFigures(StageKind stage, const QString &ordered, const QString &producedByStage,
                                const records::ProductRecord &product)
{
    ScheduleFigures figures;
    const double needed = toNumber(ordered) - toNumber(producedByStage);
    figures.needed = numberText(needed);
    // The order counts as complete when less than one piece is left: needed 0.5 gives 0.5 − 1 =
    // −0.5, which is below −Tolerance, while needed 1 gives 0 and is not complete.
    figures.complete = needed - 1 < -Tolerance;

    const QString capacity = records::stageTables(stage).capacityColumn;
    double piecesPerHour = toNumber(product.value(capacity));
    qint64 divisor = wholeOf(product.value(capacity));
    // For moulding, both the pace and the whole-number divisor are multiplied by the product's 穴数:
    // 50 an hour with 4 gives 200 pieces an hour.
    if (stage == StageKind::Moulding) {
        piecesPerHour *= toNumber(product.value(QStringLiteral("穴数")));
        divisor *= wholeOf(product.value(QStringLiteral("穴数")));
    }
    figures.standard = numberText(piecesPerHour * masterdata::HoursPerDay);
    // The test is made on the text just produced, so a standard that prints as zero counts as no
    // capacity, and daily and hours stay empty.
    figures.hasCapacity = std::abs(toNumber(figures.standard)) > Tolerance;
    if (!figures.hasCapacity) {
        figures.standard.clear();
        return figures;
    }
    // The two values are compared as whole numbers: needed 800 against a standard of 2200 gives a
    // daily of 800, and needed 3000 gives 2200.
    figures.daily = wholeOf(figures.needed) < wholeOf(figures.standard) ? figures.needed : figures.standard;
    // A zero divisor leaves hours empty; otherwise needed 800 at 200 an hour gives 4, rounded half
    // away from zero.
    if (divisor != 0)
        figures.hours = QString::number(text::roundHalfAway(static_cast<double>(wholeOf(figures.needed)) / divisor));
    return figures;
}

std::optional<DayPlan> autoScheduleDays(const QDate &start, const QString &hours, const QString &needed,
                                        const QString &daily, const QString &standard)
{
    if (std::abs(toNumber(standard)) <= Tolerance)
        return std::nullopt;
    // Every box starts empty, so a short plan never keeps days of a longer one made before.
    DayPlan plan{QString(), QStringList(PlannedDays)};
    // Hours are turned into working days; a plan of at most one day ends on the start date and
    // puts the whole daily figure in the first box.
    const double days = toNumber(hours) / masterdata::HoursPerDay;
    if (days - 1 <= Tolerance) {
        plan.end = text::plainDateText(start);
        plan.days[0] = daily;
        return plan;
    }
    // Whole days of two and more end as the others do: the day after the last full one counts too.
    plan.end = text::plainDateText(start.addDays(text::truncateToWhole(days + 1)));
    const double total = toNumber(needed);
    const double perDay = toNumber(daily);
    // The loop finds the first k at which what is left after k full days is positive but no more
    // than one day's work. With needed 5000 and daily and standard both 2000, it stops at k = 2
    // with the boxes 2000, 2000, 1000.
    for (int k = 1; k < PlannedDays; ++k) {
        const double rest = total - k * perDay;
        // Any rest counts, a single piece included.
        if (rest > Tolerance && rest - perDay <= Tolerance) {
            for (int day = 0; day < k; ++day)
                plan.days[day] = standard;
            plan.days[k] = numberText(rest);
            return plan;
        }
    }
    // When no short remainder fitted, a plan of seven days or more fills every box with the
    // standard day.
    if (days - PlannedDays >= -Tolerance)
        plan.days.fill(standard);
    return plan;
}

SearchPlan planScheduleSearch(StageKind stage, const ScheduleSearch &search)
{
    const QString table = records::stageTables(stage).scheduleTable;
    const QString all = QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE ");
    const QString dates =
        QStringLiteral("排单日期 >= %1 and 排单日期 <= %2").arg(db::quoteText(search.start), db::quoteText(search.end));
    const QString order = QStringLiteral("订单号 = ") + db::quoteText(search.order);
    const QString machine = QStringLiteral("机台号 = ") + db::quoteText(search.machine);
    const auto refuse = [](const char *message) {
        return SearchPlan{SearchPlan::Say::MessageBox, QString::fromUtf8(message), QString()};
    };
    const auto run = [](const QString &sql) { return SearchPlan{SearchPlan::Say::Nothing, QString(), sql}; };
    const bool haveOrder = !search.order.isEmpty();
    const bool haveMachine = !search.machine.isEmpty();

    // A ticked order and a ticked machine must both have values. The date range is put in front
    // whenever 按日期 is ticked, and a search with nothing ticked is refused.
    if (search.byOrder && search.byMachine) {
        if (!haveOrder || !haveMachine)
            return refuse("请选择要搜索的机台号和订单号！");
        return run(all + (search.byDate ? dates + QStringLiteral(" and ") : QString()) + machine +
                   QStringLiteral(" and ") + order);
    }
    if (search.byOrder) {
        if (!haveOrder)
            return refuse(search.byDate ? "请选择要搜索的订单号！" : "请输入要搜索的订单号！");
        return run(all + (search.byDate ? dates + QStringLiteral(" and ") : QString()) + order);
    }
    if (search.byMachine) {
        if (!haveMachine)
            return refuse("请选择要搜索的机台号！");
        return run(all + (search.byDate ? dates + QStringLiteral(" and ") : QString()) + machine);
    }
    if (search.byDate)
        return run(all + dates);
    return refuse("请选择要搜索的机台号和订单号！");
}

}  // namespace varnok::orders
