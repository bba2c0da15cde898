#pragma once

#include "records/searchplan.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// The rules of the employee register and of the employees' transfers, leave and absence.
namespace varnok::people {

// The employees named exactly name.
records::SearchPlan planNameSearch(const QString &name);

// The photo of the employee name: a PNG named after the employee in 员工图片 beside the program.
// Empty when the name cannot be a file name there (empty, or with a path in it).
QString photoFile(const QString &programDirectory, const QString &name);

// Where the columns of a transfer record stand in its list row (Id is cell 0).
inline constexpr int NameCell = 1;
inline constexpr int LeaveCell = 12;
inline constexpr int AbsenceCell = 14;
inline constexpr int MonthCell = 15;

// The transfer search panel as the user left it.
struct ChangeSearch {
    bool byName = false;
    bool byDate = false;
    bool leave = false;
    bool absence = false;
    bool compareRanges = false;  // 按日期分析对比: the second range fills the comparison list
    QString name;
    QDate start1, end1, start2, end2;
};

struct ChangeSearchPlan {
    records::SearchPlan records;  // the record list
    QString comparisonSql;        // the comparison list; empty leaves it empty
};

// The ticks compose: each adds its condition, leave with absence meaning either. Comparing ranges
// limits both lists to their own range, ticked 按日期 or not.
ChangeSearchPlan planChangeSearch(const ChangeSearch &search);

// Days from start to end as number text; negative when end comes first.
QString dayDifferenceText(const QDate &start, const QDate &end);

// The month a record is saved in: "1" to "12".
QString monthOfSave(const QDate &today);

// A date range as the charts name it: "2024-5-7至2024-5-31".
QString rangeText(const QDate &start, const QDate &end);

struct AnalysisTicks {
    bool byName = false;
    bool byDate = false;
    bool leave = false;
    bool absence = false;
    bool byMonth = false;         // 按月显示
    bool compareRanges = false;   // 按日期分析对比
    bool compareByMonth = false;  // 按月分析对比
};

enum class ChartCase {
    LeavePerPerson,
    AbsencePerPerson,
    LeaveAndAbsencePerPerson,
    LeaveTotalsOfRanges,
    AbsenceTotalsOfRanges,
    LeavePerMonth,
    AbsencePerMonth,
    AbsencePerMonthOfBothLists,
};

ChartCase chartCaseFor(const AnalysisTicks &ticks);
// Whether the case charts the record list merged by month (and the comparison list too).
bool chartsMonths(ChartCase chart);
bool mergesComparisonList(ChartCase chart);

// A chart as plain data; colours are Windows colour values (red in the lowest byte).
struct PlainSeries {
    QString name;
    int colour = 0;
    QList<int> pointColours;  // a colour per point, where the points differ
    QList<double> values;

    bool operator==(const PlainSeries &) const = default;
};

struct PlainChart {
    bool line = false;
    QString xAxisTitle;
    QStringList categories;
    QList<PlainSeries> series;

    bool operator==(const PlainChart &) const = default;
};

// The chart of a case over the list rows (merged by month when the case says so); range1 and range2
// name the two ranges (rangeText).
PlainChart changeChart(ChartCase chart, const QList<QStringList> &rows, const QList<QStringList> &comparisonRows,
                       const QString &range1, const QString &range2);

}  // namespace varnok::people
