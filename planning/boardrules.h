#pragma once

#include "records/record.h"
#include "records/stagekind.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The schedule board: the stage schedules laid out per machine over real dates, with each machine
// day's load against capacity, repair days, stages planned ahead of moulding, and reported against
// planned quantities. Pure: the store hands in what it read, "today" included.
namespace varnok::planning {

using records::StageKind;

inline constexpr int ScheduleDays = 7;

// One row of cxpd, cbpd or jcpd as stored.
struct ScheduleRow {
    StageKind stage = StageKind::Moulding;
    records::Record record;   // every column as read, to see later whether another PC changed it
    bool orderExists = true;  // the order is still in po

    QString id() const { return record.id(); }
    QString order() const { return record.value(QStringLiteral("订单号")); }
    QString machine() const { return record.value(QStringLiteral("机台号")); }
    QString product() const { return record.value(QStringLiteral("产品型号")); }
    QString start() const { return record.value(QStringLiteral("开始日期")); }
    // 第1天 … 第7天 as stored.
    QStringList days() const;
};

// What the reports of one stage hold for one order on one day. A sum of everything reported before
// the board's first day carries the day before it.
struct ReportedDay {
    StageKind stage = StageKind::Moulding;
    QString order;
    QDate date;
    double quantity = 0;
};

// A repair (设备维修) of a machine on a day: the machine is not available then.
struct RepairDay {
    QString machine;
    QDate date;
    bool operator==(const RepairDay &) const = default;
};

struct BoardInput {
    QDate from;   // first day shown
    QDate to;     // last day shown
    QDate today;  // days before it are history: reports count there, plans from it on
    QStringList machines;  // the equipment register, in its order
    // The schedules on the board, and the other schedules of their orders (whose days count in the
    // cumulative check across stages).
    QList<ScheduleRow> schedules;
    QList<ReportedDay> reported;
    QList<RepairDay> repairs;
    QHash<QString, records::ProductRecord> products;  // by 产品型号
};

// One day of a bar.
struct BarDay {
    QDate date;
    double planned = 0;
    std::optional<double> actual;  // a day before today: what the stage reported for the order
    bool shortfall = false;        // reported less than planned
    bool aheadOfMoulding = false;  // trimming or inspection beyond what moulding has made by then
    bool onRepair = false;         // the machine is under repair that day
    bool overloaded = false;       // the machine day is over its capacity
};

// A schedule across its planned days that fall on the board.
struct Bar {
    int schedule = -1;  // index in BoardInput::schedules
    StageKind stage = StageKind::Moulding;
    QString machine;
    QString order;
    QString product;
    bool orderMissing = false;
    QList<BarDay> days;  // in date order, only days with a quantity
    bool noCapacity = false;  // its product has no capacity for the stage: its days' load is not known
};

// One machine's planned work of one stage on one day, against its capacity.
struct DayLoad {
    StageKind stage = StageKind::Moulding;
    QString machine;
    QDate date;
    double planned = 0;
    double share = 0;           // of a full day's capacity: the sum of each quantity over its product's day
    bool unmeasured = false;    // some quantity's product has no capacity for the stage
    bool repair = false;
    bool overloaded = false;    // over a full day, or any work on a repair day
};

// A schedule the board cannot place.
struct UnplacedSchedule {
    int schedule = -1;
    QString reason;  // 无开始日期, 无机台号
};

struct Board {
    QStringList machines;  // the register's first, then machines found only in schedules
    QList<Bar> bars;
    QList<DayLoad> loads;         // machine days with planned work, by stage, machine, date
    QList<RepairDay> repairs;     // inside the range
    QList<UnplacedSchedule> apart;
    bool nothingPlanned() const { return bars.isEmpty() && apart.isEmpty(); }
    QList<DayLoad> overloads() const;
};

// A stage's full day on a product as the schedule windows work it out; the schedule's stored 标准产能
// when the product is missing or has no capacity for the stage; 0 when neither has one.
double dailyCapacity(StageKind stage, const records::ProductRecord &product, const QString &storedStandard);

Board buildBoard(const BoardInput &input);

// A machine day's load as shown beside it, in percent of a full day ("85%"): rounded up once over
// capacity, so that an overload never reads as 100%; empty when some product of the day has no capacity.
QString loadText(const DayLoad &load);

// Where a moved schedule goes and what it plans there.
struct MovedSchedule {
    QString machine;
    QString start;  // plain date text, as the schedule windows write it
    QString end;
    QStringList days;  // seven
};

// The schedule moved to another machine or start date. A new start date plans the days again with
// the schedule windows' rule from the figures stored on the row; the same start date keeps the days
// as they are, hand edits included. nullopt when the days cannot be planned (no capacity).
std::optional<MovedSchedule> replanMoved(const ScheduleRow &row, const QString &machine, const QDate &start);

// The row as it will be stored once the move is written.
ScheduleRow withMove(const ScheduleRow &row, const MovedSchedule &moved);

// A column that another PC changed since the row was read.
struct ChangedColumn {
    QString column;
    QString read;
    QString now;
    bool operator==(const ChangedColumn &) const = default;
};
// The columns whose stored text differs from the text read, in the order of the row as read.
QList<ChangedColumn> changedSince(const records::Record &read, const records::Record &now);

}  // namespace varnok::planning
