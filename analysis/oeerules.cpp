/*
 * Turns raw report rows into checked figures, or into the reason a row is left apart, and sums the
 * rows that are counted. AnalysisSums takes rows one at a time and keeps per-machine tallies by
 * the chosen period and by ISO week, stop minutes by category, and defect counts for each Pareto
 * grouping, so reports need not be held. takePeriodRows hands out the period figures in
 * machine-name and label order and empties the period tallies; stops, pareto and trend can be
 * asked for any number of times. The functions that take a list build the same sums from reports
 * already read.
 */
#include "analysis/oeerules.h"

#include "reporting/reportrules.h"
#include "text/datetimetext.h"
#include "text/numbertext.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace varnok::analysis {

using text::isNumberText;
using text::toNumber;

namespace {

const QString Day = QStringLiteral("昼");
const QString Night = QStringLiteral("夜");

// "7:30" as minutes after midnight; none when it is no clock time.
std::optional<int> clockMinutes(const QString &text)
{
    // Accepts a one- or two-digit hour and minute, with spaces allowed around the colon; "7:30"
    // gives 450, while "24:00" or "7:60" give none.
    static const QRegularExpression clock(QStringLiteral("^\\s*(\\d{1,2})\\s*:\\s*(\\d{1,2})\\s*$"));
    const QRegularExpressionMatch m = clock.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const int hour = m.captured(1).toInt();
    const int minute = m.captured(2).toInt();
    if (hour > 23 || minute > 59)
        return std::nullopt;
    return hour * 60 + minute;
}

// Why a report cannot be counted; empty when it can, with its figures read into report.
QString whyApart(records::StageKind stage, const ReportRow &row, bool byShift, ReadReport &report)
{
    // The checks run in this order and the first failure becomes the reason; report is left partly
    // filled when one fails.
    const std::optional<QDate> date = text::dateOfText(row.date);
    if (!date)
        return QStringLiteral("生产日期为空或无法识别");
    report.date = *date;
    if (row.machine.trimmed().isEmpty())
        return QStringLiteral("机台号为空");
    // Only a read by shift needs the shift to be 昼 or 夜; other periods ignore it.
    if (byShift && row.shift != Day && row.shift != Night)
        return QStringLiteral("班次不是昼或夜");
    const std::optional<qint64> total = durationMinutes(row.totalTime);
    if (!total)
        return QStringLiteral("总时间为空或无法识别");
    const std::optional<qint64> work = durationMinutes(row.workTime);
    if (!work)
        return QStringLiteral("作业工时为空或无法识别");
    // Only a night shift runs past midnight; its times are worked out across it.
    const std::optional<int> start = clockMinutes(row.startTime);
    const std::optional<int> end = clockMinutes(row.endTime);
    // This check applies only when both times are clock times; a missing or unreadable time passes
    // it.
    if (row.shift != Night && start && end && *end < *start)
        return QStringLiteral("开始和结束时间跨过午夜");
    if (!isNumberText(row.quantity))
        return QStringLiteral("作业数为空或不是数字");
    if (!isNumberText(row.defects))
        return QStringLiteral("不良总数为空或不是数字");
    if (!isNumberText(row.capacity))
        return QStringLiteral("标准产能为空或不是数字");
    // The stage decides how reporting::capacityPerHour turns the stored capacity into pieces per
    // hour; a rate of zero or less could give no performance.
    const double capacity = reporting::capacityPerHour(stage, toNumber(row.capacity));
    if (capacity <= 0)
        return QStringLiteral("标准产能为0");
    if (!row.stopMinutes.trimmed().isEmpty() && !isNumberText(row.stopMinutes))
        return QStringLiteral("除外时间不是数字");
    report.stopMinutes = text::wholeOf(row.stopMinutes);
    if (report.stopMinutes < 0)
        return QStringLiteral("除外时间小于0");
    // Stop minutes inside planned time are already part of the total; otherwise they come off it,
    // so a total of 480 with 30 outside gives 450.
    report.plannedMinutes = *total - (row.stop.insidePlannedTime ? 0 : report.stopMinutes);
    if (report.plannedMinutes <= 0)
        return QStringLiteral("计划时间为0");
    report.workMinutes = *work;
    if (report.workMinutes > report.plannedMinutes)
        return QStringLiteral("作业工时大于计划时间");
    report.good = toNumber(row.quantity);
    report.defects = toNumber(row.defects);
    if (report.good < 0 || report.defects < 0)
        return QStringLiteral("作业数或不良总数小于0");
    // Old reports hold texts such as "3个": counted as 3 they would lie in the Pareto.
    for (size_t i = 0; i < report.defectKinds.size(); ++i) {
        const QString kind = row.defectKinds.value(static_cast<qsizetype>(i));
        if (kind.trimmed().isEmpty())
            continue;
        if (!isNumberText(kind))
            return defectKindNames()[static_cast<qsizetype>(i)] + QStringLiteral("不是数字");
        report.defectKinds[i] = toNumber(kind);
        if (report.defectKinds[i] < 0)
            return defectKindNames()[static_cast<qsizetype>(i)] + QStringLiteral("小于0");
    }
    // Pieces reported against no worked minutes could never have been made, so such a report is
    // left apart.
    if (report.workMinutes == 0 && report.good + report.defects > 0)
        return QStringLiteral("作业工时为0却有产量");
    // The pieces the standard rate allows in the worked time: 120 per hour over 450 minutes gives
    // 900.
    report.capacityPieces = capacity * static_cast<double>(report.workMinutes) / 60.0;
    return QString();
}

std::optional<double> ratio(double part, double whole)
{
    // A whole of zero or less gives no figure instead of a division by zero.
    if (whole <= 0)
        return std::nullopt;
    return part / whole;
}

}  // namespace

QString periodName(Period period)
{
    switch (period) {
    case Period::Shift:
        return QStringLiteral("班次");
    case Period::Day:
        return QStringLiteral("日");
    case Period::Week:
        return QStringLiteral("周");
    case Period::Month:
        return QStringLiteral("月");
    }
    return QString();
}

std::optional<qint64> durationMinutes(const QString &text)
{
    // Takes two or three fields. Each field after the first must be 0 to 59, and negative values
    // or a leading + are refused. Each step multiplies what came before by 60, so "7:30" gives 450
    // and "7:75" gives none.
    const QStringList parts = text.trimmed().split(u':');
    if (parts.size() < 2 || parts.size() > 3)
        return std::nullopt;
    qint64 minutes = 0;
    for (int i = 0; i < parts.size(); ++i) {
        bool ok = false;
        const qint64 value = parts[i].toLongLong(&ok);
        if (!ok || value < 0 || parts[i].startsWith(u'+') || (i > 0 && value > 59))
            return std::nullopt;
        minutes = minutes * 60 + value;
    }
    return minutes;
}

ReadReports readReports(records::StageKind stage, const QList<ReportRow> &rows, bool byShift)
{
    ReadReports result;
    for (const ReportRow &row : rows)
        readReport(stage, row, byShift, result);
    return result;
}

// row is taken by value so that a counted row can be moved into its report without a copy.
void readReport(records::StageKind stage, ReportRow row, bool byShift, ReadReports &into)
{
    ReadReport report;
    const QString reason = whyApart(stage, row, byShift, report);
    if (reason.isEmpty()) {
        report.row = std::move(row);
        into.counted.append(std::move(report));
    } else {
        // A row left apart keeps only its id, date, machine and reason.
        into.apart.append({row.id, row.date, row.machine, reason});
    }
}

namespace {

// One machine's sums over one period.
struct GroupSums {
    int reports = 0;
    qint64 plannedMinutes = 0;
    qint64 workMinutes = 0;
    double good = 0;
    double defects = 0;
    double capacityPieces = 0;

    // Sums add up linearly, so a group's figures are ratios of its sums rather than averages of
    // each report's ratios.
    void add(const ReadReport &r)
    {
        ++reports;
        plannedMinutes += r.plannedMinutes;
        workMinutes += r.workMinutes;
        good += r.good;
        defects += r.defects;
        capacityPieces += r.capacityPieces;
    }
};

// The figures of a group are ratios of its sums.
OeeRow figuresOf(const QString &machine, const QString &period, const GroupSums &g)
{
    OeeRow row;
    row.machine = machine;
    row.period = period;
    row.reports = g.reports;
    row.plannedMinutes = g.plannedMinutes;
    row.workMinutes = g.workMinutes;
    row.good = g.good;
    row.defects = g.defects;
    row.capacityPieces = g.capacityPieces;
    // Example: working 400 of 500 planned minutes gives 0.8; making 360 pieces against 400 allowed
    // gives 0.9; 342 good of 360 gives 0.95; OEE is 0.8 × 0.9 × 0.95 = 0.684.
    row.availability = ratio(static_cast<double>(g.workMinutes), static_cast<double>(g.plannedMinutes));
    row.performance = ratio(g.good + g.defects, g.capacityPieces);
    row.quality = ratio(g.good, g.good + g.defects);
    // OEE is a figure only when all three shares are, with one exception: a group that worked no
    // minutes.
    if (row.availability && row.performance && row.quality)
        row.oee = *row.availability * *row.performance * *row.quality;
    else if (row.availability && *row.availability == 0)
        row.oee = 0.0;  // planned and never ran: nothing made, and that is a figure
    return row;
}

// A period as a number that sorts as its label does: the day's Julian number (for a shift twice
// that, 夜 before 昼 as the labels sort), the ISO year and week, or the year and month.
quint32 periodNumber(const QDate &d, const QString &shift, Period period)
{
    switch (period) {
    case Period::Shift:
        // Night adds 0 and day adds 1, so on one date the night shift sorts first, and the parity
        // tells periodLabel which shift it was.
        return static_cast<quint32>(d.toJulianDay() * 2 + (shift == Night ? 0 : 1));
    case Period::Day:
        return static_cast<quint32>(d.toJulianDay());
    case Period::Week: {
        int year = 0;
        const int week = d.weekNumber(&year);
        // The ISO week year times 100 plus the week, so week 5 ends in 05 and the numbers sort
        // like the W labels; weekNumber gives the ISO year, which can differ from d.year() near
        // the turn of the year.
        return static_cast<quint32>(year * 100 + week);
    }
    case Period::Month:
        return static_cast<quint32>(d.year() * 100 + d.month());
    }
    return 0;
}

QString periodLabel(quint32 number, Period period)
{
    switch (period) {
    case Period::Shift:
        // Odd numbers are day shifts and even numbers night shifts, as periodNumber made them.
        return text::isoDateText(QDate::fromJulianDay(number / 2)) + u' ' + (number % 2 ? Day : Night);
    case Period::Day:
        return text::isoDateText(QDate::fromJulianDay(number));
    case Period::Week:
        // The week is padded to two digits, so the labels sort as their numbers do.
        return QStringLiteral("%1-W%2").arg(number / 100).arg(number % 100, 2, 10, QLatin1Char('0'));
    case Period::Month:
        return QStringLiteral("%1-%2").arg(number / 100, 4, 10, QLatin1Char('0')).arg(number % 100, 2, 10, QLatin1Char('0'));
    }
    return QString();
}

// A machine's place and a period's number in one key.
quint64 groupKey(quint32 machine, quint32 period)
{
    // Putting the machine place in the high half makes a sort by key order first by machine, then
    // by period number.
    return (quint64(machine) << 32) | period;
}

// Defects counted against labels, in the order the labels first came.
struct ParetoTally {
    QHash<QString, qsizetype> index;
    QList<ParetoBar> bars;

    void add(const QString &label, double count)
    {
        // The first time a label is seen, a zero bar is appended and its position recorded, so
        // bars keep the order in which labels first came.
        auto it = index.constFind(label);
        if (it == index.cend()) {
            it = index.insert(label, bars.size());
            bars.append({label, 0, 0});
        }
        bars[*it].count += count;
    }

    // Most first, ties in the order they came, with the running share of all of them.
    QList<ParetoBar> sorted() const
    {
        QList<ParetoBar> result = bars;
        // Zero bars are removed first, so total is positive whenever result is not empty and the
        // division below never divides by zero.
        result.removeIf([](const ParetoBar &bar) { return bar.count <= 0; });
        std::stable_sort(result.begin(), result.end(),
                         [](const ParetoBar &a, const ParetoBar &b) { return a.count > b.count; });
        double total = 0;
        for (const ParetoBar &bar : result)
            total += bar.count;
        double running = 0;
        for (ParetoBar &bar : result) {
            running += bar.count;
            // Counts 6, 3 and 1 give running shares of 60, 90 and 100.
            bar.cumulativePercent = running / total * 100;
        }
        return result;
    }
};

constexpr int ParetoKinds = 5;

AnalysisSums sumsOf(const QList<ReadReport> &reports, Period period)
{
    // The stage matters only for raw rows checked in add(ReportRow); reports already read go
    // through add(ReadReport), so Moulding here changes nothing.
    AnalysisSums sums(records::StageKind::Moulding, period);
    for (const ReadReport &r : reports)
        sums.add(r);
    return sums;
}

}  // namespace

QString periodOf(const ReadReport &report, Period period)
{
    // Gives the label of the group a read report falls in, as takePeriodRows would name it.
    return periodLabel(periodNumber(report.date, report.row.shift, period), period);
}

QList<OeeRow> oeeByPeriod(const QList<ReadReport> &reports, Period period)
{
    QList<OeeRow> rows;
    sumsOf(reports, period).takePeriodRows([&rows](const OeeRow &row) { rows.append(row); });
    return rows;
}

// A percent equal to either limit is yellow: with red at 60 and green at 85, 85.0 is yellow and
// 85.01 is green.
Light lightOf(double percent, const OeeThresholds &thresholds)
{
    if (percent < thresholds.red)
        return Light::Red;
    if (percent > thresholds.green)
        return Light::Green;
    return Light::Yellow;
}

PercentCell percentCell(const std::optional<double> &ratio, const OeeThresholds &thresholds)
{
    // A missing ratio shows a dash and no light, which packedLights leaves at 0.
    if (!ratio)
        return {QStringLiteral("—"), std::nullopt};
    // Taken to a millionth of a percent, far below what reports can tell apart: 17/20 is 85 %
    // exactly, though its double times 100 is not.
    constexpr double Steps = 1e6;
    constexpr int MostDecimals = 6;
    const double percent = std::round(*ratio * 100 * Steps) / Steps;
    const Light light = lightOf(percent, thresholds);
    QString text;
    // Uses the fewest decimals, from one to six, whose shown text falls on the same light as the
    // figure: with green at 85, 85.04 would show as 85.0 and read as yellow, so it is shown as
    // 85.04.
    for (int decimals = 1; decimals <= MostDecimals; ++decimals) {
        text = QString::number(percent, 'f', decimals);
        if (lightOf(text.toDouble(), thresholds) == light)
            break;
    }
    return {text + u'%', light};
}

QList<MachineStops> stopsByCategory(const QList<ReadReport> &reports)
{
    // The period does not affect stops, pareto or trend, so Day is just one choice among any.
    return sumsOf(reports, Period::Day).stops();
}

QString paretoByName(ParetoBy by)
{
    switch (by) {
    case ParetoBy::DefectKind:
        return QStringLiteral("不良类别");
    case ParetoBy::Model:
        return QStringLiteral("产品型号");
    case ParetoBy::Machine:
        return QStringLiteral("机台号");
    case ParetoBy::Operator:
        return QStringLiteral("作业员");
    case ParetoBy::Mould:
        return QStringLiteral("模具");
    }
    return QString();
}

const QStringList &defectKindNames()
{
    // The order of these names is the order of a report's defectKinds.
    static const QStringList names = {QStringLiteral("缺料"), QStringLiteral("异物"), QStringLiteral("麻面"),
                                      QStringLiteral("包风"), QStringLiteral("尺寸"), QStringLiteral("落地"),
                                      QStringLiteral("粘模"), QStringLiteral("其他")};
    return names;
}

QList<ParetoBar> defectPareto(const QList<ReadReport> &reports, ParetoBy by)
{
    return sumsOf(reports, Period::Day).pareto(by);
}

OeeTrend weeklyTrend(const QList<ReadReport> &reports)
{
    return sumsOf(reports, Period::Day).trend();
}

struct AnalysisSums::Tallies {
    // Machines by their place, in the order they came.
    QHash<QString, quint32> machineIndex;
    QStringList machines;
    // Keyed by groupKey of the machine place and the period number in the chosen period.
    QHash<quint64, GroupSums> periods;
    // The same, keyed by ISO week number and kept whatever period is chosen, for the trend.
    QHash<quint64, GroupSums> weeks;
    QList<QMap<QString, qint64>> stops;  // per machine place: minutes by category
    std::array<ParetoTally, ParetoKinds> paretos;

    quint32 machinePlace(const QString &machine)
    {
        auto it = machineIndex.constFind(machine);
        if (it == machineIndex.cend()) {
            // A new machine also gets its empty stop map, so stops stays parallel to machines.
            it = machineIndex.insert(machine, static_cast<quint32>(machines.size()));
            machines.append(machine);
            stops.append(QMap<QString, qint64>());
        }
        return *it;
    }
};

AnalysisSums::AnalysisSums(records::StageKind stage, Period period)
    : m_stage(stage), m_period(period), m_tallies(std::make_unique<Tallies>())
{
    // The defect kinds come in report order, each even when none was counted.
    for (const QString &kind : defectKindNames())
        m_tallies->paretos[static_cast<size_t>(ParetoBy::DefectKind)].add(kind, 0);
}

AnalysisSums::~AnalysisSums() = default;
AnalysisSums::AnalysisSums(AnalysisSums &&) noexcept = default;
AnalysisSums &AnalysisSums::operator=(AnalysisSums &&) noexcept = default;

QString AnalysisSums::add(const ReportRow &row)
{
    ReadReport report;
    // Reads by shift only when the period is Shift, so other periods accept reports with any shift
    // text.
    QString reason = whyApart(m_stage, row, m_period == Period::Shift, report);
    if (!reason.isEmpty()) {
        // A row left apart only raises the count; nothing else of it is kept.
        ++m_apart;
        return reason;
    }
    addCounted(row, report);
    return reason;
}

void AnalysisSums::add(const ReadReport &report)
{
    addCounted(report.row, report);
}

void AnalysisSums::addCounted(const ReportRow &row, const ReadReport &r)
{
    Tallies &t = *m_tallies;
    ++m_counted;
    const quint32 machine = t.machinePlace(row.machine);
    t.periods[groupKey(machine, periodNumber(r.date, row.shift, m_period))].add(r);
    // Every counted report also enters the weekly tally, so trend works whatever period was
    // chosen.
    t.weeks[groupKey(machine, periodNumber(r.date, row.shift, Period::Week))].add(r);
    // Only positive stop minutes are added, so a machine without any stop keeps an empty map and
    // is left out of stops().
    if (r.stopMinutes > 0)
        t.stops[machine][row.stop.category] += r.stopMinutes;
    const auto tally = [&t](ParetoBy by) -> ParetoTally & { return t.paretos[static_cast<size_t>(by)]; };
    QList<ParetoBar> &kinds = tally(ParetoBy::DefectKind).bars;
    for (size_t i = 0; i < r.defectKinds.size(); ++i)
        kinds[static_cast<qsizetype>(i)].count += r.defectKinds[i];
    // The other groupings take the report's total defects under its label, not the per-kind
    // counts.
    tally(ParetoBy::Model).add(row.model, r.defects);
    tally(ParetoBy::Machine).add(row.machine, r.defects);
    tally(ParetoBy::Operator).add(row.operatorName, r.defects);
    tally(ParetoBy::Mould).add(row.mould.isEmpty() ? NoMouldLabel : row.mould, r.defects);
}

void AnalysisSums::takePeriodRows(const std::function<void(const OeeRow &row)> &onRow)
{
    Tallies &t = *m_tallies;
    // Machines by name; each machine's periods in the order of their labels.
    QList<quint32> byName(t.machines.size());
    std::iota(byName.begin(), byName.end(), 0u);
    std::sort(byName.begin(), byName.end(), [&t](quint32 a, quint32 b) { return t.machines[a] < t.machines[b]; });
    QList<quint32> rank(t.machines.size());
    for (quint32 i = 0; i < byName.size(); ++i)
        rank[byName[i]] = i;
    std::vector<std::pair<quint64, GroupSums>> groups;
    groups.reserve(static_cast<size_t>(t.periods.size()));
    for (auto it = t.periods.cbegin(); it != t.periods.cend(); ++it)
        groups.emplace_back(groupKey(rank[static_cast<qsizetype>(it.key() >> 32)], static_cast<quint32>(it.key())),
                            it.value());
    // The period tallies are dropped here, before the rows are made, so a second call hands out
    // nothing.
    t.periods = {};
    std::sort(groups.begin(), groups.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    for (const auto &[key, sums] : groups)
        onRow(figuresOf(t.machines[byName[static_cast<qsizetype>(key >> 32)]],
                        periodLabel(static_cast<quint32>(key), m_period), sums));
}

QList<MachineStops> AnalysisSums::stops() const
{
    // A QMap keyed by name gives machines in name order; machines without stop minutes are
    // skipped.
    QMap<QString, QMap<QString, qint64>> byMachine;
    for (qsizetype i = 0; i < m_tallies->machines.size(); ++i)
        if (!m_tallies->stops[i].isEmpty())
            byMachine.insert(m_tallies->machines[i], m_tallies->stops[i]);
    QList<MachineStops> result;
    for (auto it = byMachine.cbegin(); it != byMachine.cend(); ++it)
        result.append({it.key(), it.value()});
    return result;
}

QList<ParetoBar> AnalysisSums::pareto(ParetoBy by) const
{
    return m_tallies->paretos[static_cast<size_t>(by)].sorted();
}

OeeTrend AnalysisSums::trend() const
{
    const Tallies &t = *m_tallies;
    QList<quint32> weeks;
    // The low half is the week number; a week appears once per machine that worked in it, hence
    // the unique below.
    for (auto it = t.weeks.cbegin(); it != t.weeks.cend(); ++it)
        weeks.append(static_cast<quint32>(it.key()));
    std::sort(weeks.begin(), weeks.end());
    weeks.erase(std::unique(weeks.begin(), weeks.end()), weeks.end());
    OeeTrend trend;
    for (quint32 week : weeks)
        trend.weeks.append(periodLabel(week, Period::Week));
    for (auto it = t.weeks.cbegin(); it != t.weeks.cend(); ++it) {
        const QString &machine = t.machines[static_cast<qsizetype>(it.key() >> 32)];
        auto &values = trend.machines[machine];
        // A machine's list is sized to all weeks once, leaving none in the weeks it did not work.
        if (values.isEmpty())
            values.resize(weeks.size());
        // The position of this group's week in the sorted list; it is always found, because weeks
        // was built from these same keys.
        const auto at = std::lower_bound(weeks.cbegin(), weeks.cend(), static_cast<quint32>(it.key()));
        values[at - weeks.cbegin()] = figuresOf(machine, QString(), it.value()).oee;
    }
    return trend;
}

}  // namespace varnok::analysis
