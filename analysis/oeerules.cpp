#include "analysis/oeerules.h"

#include "reporting/reportrules.h"
#include "text/datetimetext.h"
#include "text/numbertext.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <tuple>

namespace varnok::analysis {

using text::isNumberText;
using text::toNumber;

namespace {

const QString Day = QStringLiteral("昼");
const QString Night = QStringLiteral("夜");

// "7:30" as minutes after midnight; none when it is no clock time.
std::optional<int> clockMinutes(const QString &text)
{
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
    const std::optional<QDate> date = text::dateOfText(row.date);
    if (!date)
        return QStringLiteral("生产日期为空或无法识别");
    report.date = *date;
    if (row.machine.trimmed().isEmpty())
        return QStringLiteral("机台号为空");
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
    if (row.shift != Night && start && end && *end < *start)
        return QStringLiteral("开始和结束时间跨过午夜");
    if (!isNumberText(row.quantity))
        return QStringLiteral("作业数为空或不是数字");
    if (!isNumberText(row.defects))
        return QStringLiteral("不良总数为空或不是数字");
    if (!isNumberText(row.capacity))
        return QStringLiteral("标准产能为空或不是数字");
    const double capacity = reporting::capacityPerHour(stage, toNumber(row.capacity));
    if (capacity <= 0)
        return QStringLiteral("标准产能为0");
    if (!row.stopMinutes.trimmed().isEmpty() && !isNumberText(row.stopMinutes))
        return QStringLiteral("除外时间不是数字");
    report.stopMinutes = text::wholeOf(row.stopMinutes);
    if (report.stopMinutes < 0)
        return QStringLiteral("除外时间小于0");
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
    if (report.workMinutes == 0 && report.good + report.defects > 0)
        return QStringLiteral("作业工时为0却有产量");
    report.capacityPieces = capacity * static_cast<double>(report.workMinutes) / 60.0;
    return QString();
}

std::optional<double> ratio(double part, double whole)
{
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

void readReport(records::StageKind stage, ReportRow row, bool byShift, ReadReports &into)
{
    ReadReport report;
    const QString reason = whyApart(stage, row, byShift, report);
    if (reason.isEmpty()) {
        report.row = std::move(row);
        into.counted.append(std::move(report));
    } else {
        into.apart.append({row.id, row.date, row.machine, reason});
    }
}

QString periodOf(const ReadReport &report, Period period)
{
    const QDate &d = report.date;
    switch (period) {
    case Period::Shift:
        return text::isoDateText(d) + u' ' + report.row.shift;
    case Period::Day:
        return text::isoDateText(d);
    case Period::Week: {
        int year = 0;
        const int week = d.weekNumber(&year);
        return QStringLiteral("%1-W%2").arg(year).arg(week, 2, 10, QLatin1Char('0'));
    }
    case Period::Month:
        return d.toString(QStringLiteral("yyyy-MM"));
    }
    return QString();
}

QList<OeeRow> oeeByPeriod(const QList<ReadReport> &reports, Period period)
{
    // Grouped by hash, a million reports in a few hundred thousand groups; sorted once at the end.
    QHash<std::pair<QString, QString>, OeeRow> groups;
    for (const ReadReport &r : reports) {
        const QString label = periodOf(r, period);
        OeeRow &g = groups[{r.row.machine, label}];
        if (g.reports == 0) {
            g.machine = r.row.machine;
            g.period = label;
        }
        ++g.reports;
        g.plannedMinutes += r.plannedMinutes;
        g.workMinutes += r.workMinutes;
        g.good += r.good;
        g.defects += r.defects;
        g.capacityPieces += r.capacityPieces;
    }
    QList<OeeRow> rows;
    for (OeeRow g : groups) {
        g.availability = ratio(static_cast<double>(g.workMinutes), static_cast<double>(g.plannedMinutes));
        g.performance = ratio(g.good + g.defects, g.capacityPieces);
        g.quality = ratio(g.good, g.good + g.defects);
        if (g.availability && g.performance && g.quality)
            g.oee = *g.availability * *g.performance * *g.quality;
        else if (g.availability && *g.availability == 0)
            g.oee = 0.0;  // planned and never ran: nothing made, and that is a figure
        rows.append(g);
    }
    std::sort(rows.begin(), rows.end(), [](const OeeRow &a, const OeeRow &b) {
        return std::tie(a.machine, a.period) < std::tie(b.machine, b.period);
    });
    return rows;
}

Light lightOf(double percent, const OeeThresholds &thresholds)
{
    if (percent < thresholds.red)
        return Light::Red;
    if (percent > thresholds.green)
        return Light::Green;
    return Light::Yellow;
}

QList<MachineStops> stopsByCategory(const QList<ReadReport> &reports)
{
    QMap<QString, QMap<QString, qint64>> byMachine;
    for (const ReadReport &r : reports)
        if (r.stopMinutes > 0)
            byMachine[r.row.machine][r.row.stop.category] += r.stopMinutes;
    QList<MachineStops> result;
    for (auto it = byMachine.cbegin(); it != byMachine.cend(); ++it)
        result.append({it.key(), it.value()});
    return result;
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
    static const QStringList names = {QStringLiteral("缺料"), QStringLiteral("异物"), QStringLiteral("麻面"),
                                      QStringLiteral("包风"), QStringLiteral("尺寸"), QStringLiteral("落地"),
                                      QStringLiteral("粘模"), QStringLiteral("其他")};
    return names;
}

QList<ParetoBar> defectPareto(const QList<ReadReport> &reports, ParetoBy by)
{
    // Ties keep the order in which their labels first came (the defect kinds' report order).
    QList<ParetoBar> bars;
    QHash<QString, qsizetype> index;
    const auto add = [&](const QString &label, double count) {
        auto it = index.constFind(label);
        if (it == index.cend()) {
            it = index.insert(label, bars.size());
            bars.append({label, 0, 0});
        }
        bars[*it].count += count;
    };
    for (const ReadReport &r : reports) {
        switch (by) {
        case ParetoBy::DefectKind:
            for (int i = 0; i < defectKindNames().size(); ++i)
                add(defectKindNames()[i], toNumber(r.row.defectKinds.value(i)));
            break;
        case ParetoBy::Model:
            add(r.row.model, r.defects);
            break;
        case ParetoBy::Machine:
            add(r.row.machine, r.defects);
            break;
        case ParetoBy::Operator:
            add(r.row.operatorName, r.defects);
            break;
        case ParetoBy::Mould:
            add(r.row.mould.isEmpty() ? NoMouldLabel : r.row.mould, r.defects);
            break;
        }
    }
    bars.removeIf([](const ParetoBar &bar) { return bar.count <= 0; });
    std::stable_sort(bars.begin(), bars.end(),
                     [](const ParetoBar &a, const ParetoBar &b) { return a.count > b.count; });
    double total = 0;
    for (const ParetoBar &bar : bars)
        total += bar.count;
    double running = 0;
    for (ParetoBar &bar : bars) {
        running += bar.count;
        bar.cumulativePercent = running / total * 100;
    }
    return bars;
}

OeeTrend weeklyTrend(const QList<ReadReport> &reports)
{
    const QList<OeeRow> rows = oeeByPeriod(reports, Period::Week);
    OeeTrend trend;
    for (const OeeRow &row : rows)
        if (!trend.weeks.contains(row.period))
            trend.weeks.append(row.period);
    std::sort(trend.weeks.begin(), trend.weeks.end());
    for (const OeeRow &row : rows) {
        auto &values = trend.machines[row.machine];
        if (values.isEmpty())
            values.resize(trend.weeks.size());
        values[trend.weeks.indexOf(row.period)] = row.oee;
    }
    return trend;
}

}  // namespace varnok::analysis
