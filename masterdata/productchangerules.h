#pragma once

#include "records/searchplan.h"

#include <QList>
#include <QString>
#include <QStringList>

// The rules of the product change records: which product value goes into which before and after
// column, and what the search panel's ticks ask for.
namespace varnok::masterdata {

// A product column of data_base and the two change-record columns that hold its value before (原)
// and after (现) the change.
struct ChangePair {
    QString product;
    QString before;
    QString after;

    bool operator==(const ChangePair &) const = default;
};
// The 11 product values a change record keeps, in list order of their 原 columns.
const QList<ChangePair> &productChangePairs();

// Where a change record keeps what the analyses count, as list columns (Id is 0).
inline constexpr int ChangeModelColumn = 1;
inline constexpr int ChangeMonthColumn = 25;
inline constexpr int ChangeCountColumn = 26;
// Magenta, as a Windows colour value (red in the low byte).
inline constexpr int ChangeChartColour = 16711935;

// The search panel as the clerk left it.
struct ProductChangeSearch {
    bool byModel = false;  // 按型号
    bool byDate = false;   // 按日期
    bool byMonth = false;  // 按月显示: searched as 按日期
    QString start;         // yyyy-MM-dd, both ends included
    QString end;
    QString model;
};
// Refusals are failure notices.
records::SearchPlan planProductChangeSearch(const ProductChangeSearch &search);

// What "变更分析" does for a combination of ticks.
struct ChangeAnalysisPlan {
    enum class Chart { None, PerModel, PerMonth };
    Chart chart = Chart::None;
    bool reload = false;  // the list is read again before it is merged
    QString refusal;      // a failure notice; the charts are hidden
};
ChangeAnalysisPlan planProductChangeAnalysis(bool byModel, bool byDate, bool byMonth);

// One bar or point of an analysis: a merged row's label and its 次数 as a whole number.
struct ChangeCount {
    QString label;
    qint64 count = 0;

    bool operator==(const ChangeCount &) const = default;
};
// rows: list rows merged by labelColumn, 次数 summed.
QList<ChangeCount> changeCounts(const QList<QStringList> &rows, int labelColumn);

}  // namespace varnok::masterdata
