#pragma once

#include "records/searchplan.h"

#include <QList>
#include <QString>
#include <QStringList>

// The equipment, repair and mould rules: searches, the repair trend and the mould's year and month.
namespace varnok::equipment {

// The machines whose 设备编号 is exactly the typed text.
records::SearchPlan planEquipmentSearch(const QString &equipmentNumber);

// The repair search panel as the clerk left it.
struct RepairSearch {
    bool byCode = false;  // 按资材编号
    bool byDate = false;  // 按日期
    QString code;         // 资材编号
    QString start;        // yyyy-MM-dd, included
    QString end;          // yyyy-MM-dd, included
};
// Neither tick is a failure notice.
records::SearchPlan planRepairSearch(const RepairSearch &search);

// Where the repair list keeps its month and count.
inline constexpr int RepairMonthColumn = 14;  // 月份
inline constexpr int RepairCountColumn = 15;  // 次数

// One point of the monthly repair trend.
struct TrendPoint {
    QString month;
    qint64 repairs = 0;

    bool operator==(const TrendPoint &) const = default;
};
// rows: repair list rows merged by 月份; one point per row, in row order, its 次数 whole.
QList<TrendPoint> repairTrend(const QList<QStringList> &rows);

// The 月份 of a repair dated repairDate (either stored date form): "8月"; empty when it is no date.
QString repairMonthOf(const QString &repairDate);

// The year and month of a mould's 开模日期 ("yyyy-MM-dd"): its first and second parts.
struct YearMonth {
    QString year;
    QString month;

    bool operator==(const YearMonth &) const = default;
};
YearMonth splitMouldDate(const QString &isoDate);

}  // namespace varnok::equipment
