#pragma once

#include "analysis/stopreasons.h"
#include "records/stagekind.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <optional>

// Overall equipment effectiveness of the machines from their daily reports: availability,
// performance, quality and their product, per machine and period; and where time and pieces go.
namespace varnok::analysis {

enum class Period { Shift, Day, Week, Month };
// 班次, 日, 周, 月
QString periodName(Period period);

// One daily report as the analysis reads it: the texts as stored, and its stop's reason.
struct ReportRow {
    QString id;
    QString date;  // 生产日期
    QString machine;
    QString shift;  // 昼 or 夜
    QString model;
    QString operatorName;
    QString startTime;  // 开始时间, "7:30"
    QString endTime;
    QString totalTime;    // 总时间, "11:00"
    QString workTime;     // 作业工时
    QString stopMinutes;  // 除外时间
    StopReason stop;      // what the stop counts as
    QString quantity;     // 作业数: good pieces
    QString defects;      // 不良总数
    QString capacity;     // 标准产能
    QStringList defectKinds = {};  // 缺料 ... 其他, as stored
    QString mould = {};            // 模具型号 of the mould a moulding report names; empty when none
};

// The minutes of a duration text as the reports write them ("11:00" 660, "00:05" 5, "00:00:00" 0,
// "01:15:30" 4530); none when the text is not one.
std::optional<qint64> durationMinutes(const QString &text);

// A report that can be counted, with its figures read.
struct ReadReport {
    ReportRow row;
    QDate date;
    qint64 plannedMinutes = 0;  // 总时间 less the stops outside planned time
    qint64 workMinutes = 0;
    qint64 stopMinutes = 0;
    double good = 0;
    double defects = 0;
    double capacityPieces = 0;  // what the standard makes in the worked time
    std::array<double, 8> defectKinds = {};  // 缺料 ... 其他 as numbers; an empty text counts 0
};

// A report left out of every figure, and why (in the clerk's words).
}  // namespace varnok::analysis

// A million reports are read into one list: their texts may move by bytes when it grows.
Q_DECLARE_TYPEINFO(varnok::analysis::ReportRow, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(varnok::analysis::ReadReport, Q_RELOCATABLE_TYPE);

namespace varnok::analysis {

struct ApartReport {
    QString id;
    QString date;
    QString machine;
    QString reason;

    bool operator==(const ApartReport &) const = default;
};

struct ReadReports {
    QList<ReadReport> counted;
    QList<ApartReport> apart;
};

// Reads the reports of a stage; a report with a figure missing or unreadable, times across
// midnight on a day shift, no capacity or no planned time goes apart. byShift: a report must name
// its shift too.
ReadReports readReports(records::StageKind stage, const QList<ReportRow> &rows, bool byShift);
// The same for one report, added to into: reports read as they come need not all be held as texts.
void readReport(records::StageKind stage, ReportRow row, bool byShift, ReadReports &into);

// One machine's figures over one period. A figure whose base is empty (no planned time, no pieces,
// no standard) has no value, which is not 0.
struct OeeRow {
    QString machine;
    QString period;  // "2024-03-05 昼", "2024-03-05", "2024-W10", "2024-03"
    int reports = 0;
    qint64 plannedMinutes = 0;
    qint64 workMinutes = 0;
    double good = 0;
    double defects = 0;
    double capacityPieces = 0;
    std::optional<double> availability;
    std::optional<double> performance;
    std::optional<double> quality;
    std::optional<double> oee;
    // More pieces than the standard allows: the standard is likely wrong.
    bool performanceOver100() const { return performance && *performance > 1.0 + 1e-9; }
};

// The label of a date's period ("2024-W10" for its ISO week, Monday first).
QString periodOf(const ReadReport &report, Period period);

// Each machine's figures per period, sorted by machine then period; the figures of a group are
// ratios of its sums.
QList<OeeRow> oeeByPeriod(const QList<ReadReport> &reports, Period period);

// The traffic light of a percentage: below red is red, above green is green, between is yellow.
struct OeeThresholds {
    double red = 65;
    double green = 85;
};
enum class Light { Red, Yellow, Green };
Light lightOf(double percent, const OeeThresholds &thresholds);

// A share as the table shows it, and the light of its exact figure. The text has one decimal, or
// as many more as it takes for the text to read in the same light ("64.99%", not "65.0%"), so that
// text and colour never disagree. No light for a share without a value ("—").
struct PercentCell {
    QString text;
    std::optional<Light> light;

    bool operator==(const PercentCell &) const = default;
};
PercentCell percentCell(const std::optional<double> &ratio, const OeeThresholds &thresholds);

// A machine's stopped minutes by stop category.
struct MachineStops {
    QString machine;
    QMap<QString, qint64> minutes;  // by category

    bool operator==(const MachineStops &) const = default;
};
QList<MachineStops> stopsByCategory(const QList<ReadReport> &reports);

// Defects by what they are counted against, most first, with the running share of all of them.
enum class ParetoBy { DefectKind, Model, Machine, Operator, Mould };
QString paretoByName(ParetoBy by);
// Where defects of reports that name no mould are counted.
inline const QString NoMouldLabel = QStringLiteral("(未指定模具)");
struct ParetoBar {
    QString label;
    double count = 0;
    double cumulativePercent = 0;

    bool operator==(const ParetoBar &) const = default;
};
// The eight defect kinds, in report order.
const QStringList &defectKindNames();
QList<ParetoBar> defectPareto(const QList<ReadReport> &reports, ParetoBy by);

// Each machine's OEE per ISO week, for a trend: the weeks in order and per machine one value per
// week (none where the machine has no figure that week).
struct OeeTrend {
    QStringList weeks;
    QMap<QString, QList<std::optional<double>>> machines;
};
OeeTrend weeklyTrend(const QList<ReadReport> &reports);

// Every figure of one analysis worked out as the reports come, one at a time, holding only sums:
// per machine and period, the stops by category, the defects by each thing the Pareto counts them
// against, and each machine's weekly OEE. A million reports need not be held to be analysed.
class AnalysisSums {
public:
    // Shift periods need reports that name their shift.
    explicit AnalysisSums(records::StageKind stage = records::StageKind::Moulding, Period period = Period::Day);
    ~AnalysisSums();
    AnalysisSums(AnalysisSums &&) noexcept;
    AnalysisSums &operator=(AnalysisSums &&) noexcept;

    // Reads the report and adds it; the reason it was left apart, empty when it counted.
    QString add(const ReportRow &row);
    // Adds a report already read.
    void add(const ReadReport &report);

    qsizetype counted() const { return m_counted; }
    qsizetype apart() const { return m_apart; }

    // Each machine's figures per period (as oeeByPeriod gives them), handed to onRow in order; the
    // sums per period are let go as they are handed over, the other figures stay.
    void takePeriodRows(const std::function<void(const OeeRow &row)> &onRow);
    QList<MachineStops> stops() const;
    QList<ParetoBar> pareto(ParetoBy by) const;
    OeeTrend trend() const;

private:
    // row: the report's texts; figures: what was read of them (its own row is not looked at).
    void addCounted(const ReportRow &row, const ReadReport &figures);

    struct Tallies;
    records::StageKind m_stage;
    Period m_period;
    qsizetype m_counted = 0;
    qsizetype m_apart = 0;
    std::unique_ptr<Tallies> m_tallies;
};

}  // namespace varnok::analysis
