#pragma once

#include "records/searchplan.h"
#include "records/stagekind.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The daily reports' rules: a shift's figures and an order's count-down.
namespace varnok::reporting {

// The entries of one daily report that its figures are made from.
struct ReportEntries {
    records::StageKind stage = records::StageKind::Moulding;
    QStringList defects;  // 缺料, 异物, 麻面, 包风, 尺寸, 落地, 粘模, 其他
    QString cavities;     // 穴数
    QString shots;        // 模数
    QString quantity;     // 作业数 as typed (moulding computes it)
    QString startHour, startMinute, endHour, endMinute;
    QString excludedMinutes;  // 除外时间
    QString unitPrice;        // 单价
    QString shift;            // 班次 as it stands; kept when the times name no shift
    QString totalTime;        // 总时间 as it stands
    QString workTime;         // 作业工时 as it stands
};

struct ReportFigures {
    QString defects;          // 不良总数
    QString quantity;         // 作业数
    QString defectRate;       // 不良率, as "2.04%"
    QString startTime;        // 开始时间, as "7:30"
    QString endTime;          // 结束时间
    QString shift;            // 班次: 昼 or 夜
    QString totalTime;        // 总时间, an hour-and-minute text
    QString workTime;         // 作业工时
    QString totalPrice;       // 总价
    bool timesWrong = false;  // the shift's times give a negative time: the report cannot be saved
};

// The break allowance of every shift, in minutes.
inline constexpr int BreakMinutes = 90;

ReportFigures computeReportFigures(const ReportEntries &entries);

// An order's remaining quantity for a stage after a report of quantity pieces, with what an
// earlier version of the same report had taken given back first.
struct Remainder {
    QString left;
    bool complete = false;  // less than one piece is left
};
Remainder countDown(const QString &remainder, const QString &quantity, const QString &givenBack = QString());

// A report's order and pieces.
struct ReportQuantity {
    QString order;
    QString quantity;
};
// One order counted down by quantity, after givenBack is given back to it.
struct OrderCount {
    QString order;
    QString quantity;
    QString givenBack;

    bool operator==(const OrderCount &) const = default;
};
// What saving a report does to the orders: an added report counts its order down; a changed one
// first gives its stored pieces back (to the order it was stored with); an unchanged one moves
// nothing.
QList<OrderCount> orderCountsForSave(const std::optional<ReportQuantity> &stored, const ReportQuantity &saved);
// What deleting a stored report does to its order: its pieces are given back.
QList<OrderCount> orderCountsForDelete(const ReportQuantity &stored);

// The most a report may give: shots of one shift, and cavities of one mould.
inline constexpr qint64 MaxShots = 100000;
inline constexpr qint64 MaxCavities = 10000;
// Why a report's 穴数 or 模数 cannot be saved, naming the field; empty when both are whole numbers
// in range (穴数 1 to MaxCavities, 模数 0 to MaxShots), or when one is no number at all (the
// field's number check says so). Moulding needs both; the other stages check them only when typed.
QString shotsRefusal(records::StageKind stage, const QString &cavities, const QString &shots);

// What an order has left for a stage after a report, for the question before reporting more than that.
struct OrderOverrun {
    QString left;   // the remainder now, with the stored report's pieces given back
    QString after;  // the remainder the save leaves
};
// Whether saving quantity pieces on an order whose stage remainder is remainder (givenBack: what
// the report being changed already took from it) leaves less than nothing.
std::optional<OrderOverrun> orderOverrun(const QString &remainder, const QString &quantity, const QString &givenBack);

// The statement that lists a stage's reports. Moulding's also names, as 模具, the mould each report
// counted its shots on (its ledger row), "(未指定)" where none, so the list is read in one pass.
QString reportListQuery(records::StageKind stage);

// The report search panel as the clerk left it; its four ticks combine freely.
struct ReportSearch {
    bool byDate = false;
    bool byModel = false;
    bool byOperator = false;
    bool byShift = false;
    QString start;  // yyyy-MM-dd
    QString end;
    QString model;
    QString operatorName;
    QString shift;
};
// Every refusal is a plain message box; the rows found are listed as reportListQuery lists them.
records::SearchPlan planReportSearch(records::StageKind stage, const ReportSearch &search);

// One model's bars of a report analysis: what the reported machines could have made in the
// searched days, and what they made.
struct ModelOutput {
    QString model;
    qint64 standard = 0;
    qint64 actual = 0;
};
// How many pieces a report's 标准产能 stands for in one worked hour. Every stage's 标准产能 is per
// hour (the product register's 产能 columns are); the per-model chart below counts trimming and
// inspection days without the 11 hours, which is that chart's own reading.
double capacityPerHour(records::StageKind stage, double standardCapacity);

// The searched days: end minus start when searched by date, else 0.
qint64 analysedDays(bool byDate, const QDate &start, const QDate &end);
// rows: report list rows merged by model (产品型号 in 3, summed 作业数 in 30, 标准产能 in 31).
// Moulding's 标准产能 is per hour, so its days count 11 hours each.
QList<ModelOutput> reportOutput(records::StageKind stage, const QList<QStringList> &rows, qint64 days);

}  // namespace varnok::reporting
