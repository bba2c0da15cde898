#pragma once

#include "orders/orderrules.h"
#include "records/record.h"
#include "records/stagekind.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

// The stage schedules' rules: an order's figures for one stage, the seven-day plan, the search.
namespace varnok::orders {

// What one stage still has to do for an order, and at what pace.
struct ScheduleFigures {
    QString needed;         // 需生产数: ordered − what this stage has reported
    // Without a capacity for the stage (0 or none) the three below stay empty: nothing can be planned.
    QString standard;       // 标准产能: the product's pieces per hour × 11
    QString daily;          // 日产能: needed when below a standard day, else the standard day
    QString hours;          // 产生工时
    bool complete = false;  // nothing, or less than one piece, is left for the stage
    bool hasCapacity = false;  // the standard day is not zero, so the days can be planned
};
ScheduleFigures scheduleFigures(records::StageKind stage, const QString &ordered, const QString &producedByStage,
                                const records::ProductRecord &product);

// The plan of the seven day boxes: the end date (plain date text) and each day's pieces ("" for a
// day without work).
struct DayPlan {
    QString end;
    QStringList days;  // always seven
};
// nullopt when the standard day is zero: the stage has no capacity to plan with.
std::optional<DayPlan> autoScheduleDays(const QDate &start, const QString &hours, const QString &needed,
                                        const QString &daily, const QString &standard);

// The schedule search panel as the planner left it.
struct ScheduleSearch {
    bool byDate = false;
    bool byOrder = false;
    bool byMachine = false;
    QString start;  // yyyy-MM-dd
    QString end;
    QString order;
    QString machine;
};
// Every refusal is a plain message box.
SearchPlan planScheduleSearch(records::StageKind stage, const ScheduleSearch &search);

}  // namespace varnok::orders
