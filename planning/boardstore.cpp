#include "planning/boardstore.h"

#include "db/conflictretry.h"
#include "db/sqltext.h"
#include "db/transaction.h"
#include "text/datetimetext.h"
#include "text/numbertext.h"

#include <QSet>
#include <functional>

namespace varnok::planning {

namespace {

// A schedule's start as a date on the server when it is exactly one of the two date forms, else NULL.
// The server reads dates leniently ('' as 0000-00-00, trailing text dropped), so only a text that
// reads back the same counts; the rules read every start again.
const QString StartDate = QStringLiteral(
    "CASE WHEN DATE_FORMAT(STR_TO_DATE(s.开始日期, '%Y年%c月%e日'), '%Y年%c月%e日') = s.开始日期 "
    "THEN STR_TO_DATE(s.开始日期, '%Y年%c月%e日') "
    "WHEN DATE_FORMAT(STR_TO_DATE(s.开始日期, '%Y-%m-%d'), '%Y-%m-%d') = s.开始日期 "
    "THEN STR_TO_DATE(s.开始日期, '%Y-%m-%d') END");

QString quotedList(const QSet<QString> &values)
{
    QStringList quoted;
    for (const QString &value : values)
        quoted << db::quoteText(value);
    quoted.sort();
    return quoted.join(QStringLiteral(", "));
}

// The three schedule tables in one statement: the stage as 工序, the row, and whether its order is
// still in po.
QString schedulesWhere(const QString &condition)
{
    QStringList parts;
    for (const StageKind stage : records::AllStages) {
        parts << QStringLiteral("SELECT %1 AS 工序, EXISTS(SELECT 1 FROM po WHERE po.订单号 = s.订单号) AS 订单存在, s.* "
                                "FROM %2 s WHERE ")
                         .arg(static_cast<int>(stage))
                         .arg(records::stageTables(stage).scheduleTable) +
                     condition;
    }
    return parts.join(QStringLiteral(" UNION ALL "));
}

// Sends the board's reads, noting each statement when asked to.
struct Reader {
    db::DbSession &session;
    QStringList *sent;
    bool rows(const QString &sql, const std::function<bool(const db::RowView &)> &onRow) const
    {
        if (sent)
            *sent << sql;
        return session.forEachRow(sql, onRow);
    }
};

bool readSchedules(const Reader &reader, const QString &sql, QList<ScheduleRow> &into)
{
    QStringList columns;
    return reader.rows(sql, [&](const db::RowView &row) {
        if (columns.isEmpty())
            columns = row.columnNames().mid(2);
        QStringList values;
        values.reserve(columns.size());
        for (int i = 0; i < columns.size(); ++i)
            values << row.value(i + 2);
        ScheduleRow schedule;
        schedule.stage = static_cast<StageKind>(row.value(0).toInt());
        schedule.orderExists = row.value(1) == QStringLiteral("1");
        schedule.record = records::Record(columns, values);
        into << schedule;
        return true;
    });
}

bool readReports(const Reader &reader, const QSet<QString> &orders, const QDate &from, const QDate &to,
                 QList<ReportedDay> &into)
{
    if (orders.isEmpty())
        return true;
    // Everything reported before the range comes as one sum on the day before it.
    const QString before = db::quoteText(text::isoDateText(from.addDays(-1)));
    QStringList parts;
    for (const StageKind stage : records::AllStages) {
        parts << QStringLiteral("SELECT %1, 订单号, GREATEST(生产日期, %2) AS 日, SUM(作业数) FROM %3 "
                                "WHERE 生产日期 <= %4 AND 订单号 IN (%5) GROUP BY 订单号, 日")
                     .arg(static_cast<int>(stage))
                     .arg(before, records::stageTables(stage).reportTable,
                          db::quoteText(text::isoDateText(to)), quotedList(orders));
    }
    return reader.rows(parts.join(QStringLiteral(" UNION ALL ")), [&](const db::RowView &row) {
        if (const std::optional<QDate> date = text::parseIsoDate(row.value(2)))
            into << ReportedDay{static_cast<StageKind>(row.value(0).toInt()), row.value(1), *date,
                                text::toNumber(row.value(3))};
        return true;
    });
}

}  // namespace

std::optional<BoardInput> loadBoard(db::DbSession &session, const QDate &from, const QDate &to, const QDate &today,
                                    QStringList *sent)
{
    const Reader reader{session, sent};
    BoardInput input;
    input.from = from;
    input.to = to;
    input.today = today;

    if (!reader.rows(QStringLiteral("SELECT 设备编号 FROM equipment ORDER BY Id"), [&](const db::RowView &row) {
            input.machines << row.value(0);
            return true;
        }))
        return std::nullopt;

    // A schedule's seven days reach the range when it starts at most six days before it; schedules
    // without a start or a machine always come, to be listed apart.
    const QString onBoard = QStringLiteral("(%1 BETWEEN %2 AND %3 OR %1 IS NULL OR COALESCE(s.机台号, '') = '')")
                                .arg(StartDate, db::quoteText(text::isoDateText(from.addDays(-(ScheduleDays - 1)))),
                                     db::quoteText(text::isoDateText(to)));
    if (!readSchedules(reader, schedulesWhere(onBoard), input.schedules))
        return std::nullopt;

    QSet<QString> orders;
    QSet<QString> laterStageOrders;
    for (const ScheduleRow &row : std::as_const(input.schedules)) {
        orders.insert(row.order());
        if (row.stage != StageKind::Moulding && !row.machine().trimmed().isEmpty() &&
            text::dateOfText(row.start().trimmed()))
            laterStageOrders.insert(row.order());
    }
    // What a stage does before the board's first day counts in what it has done by a later day: the
    // reports up to today, the plans from today on. So when the board lies ahead, the schedules of its
    // orders with days between today and the board come too.
    if (!laterStageOrders.isEmpty() && from > today) {
        const QString between = QStringLiteral("s.订单号 IN (%1) AND %2 >= %3 AND %2 < %4")
                                    .arg(quotedList(laterStageOrders), StartDate,
                                         db::quoteText(text::isoDateText(today.addDays(-(ScheduleDays - 1)))),
                                         db::quoteText(text::isoDateText(from.addDays(-(ScheduleDays - 1)))));
        if (!readSchedules(reader, schedulesWhere(between), input.schedules))
            return std::nullopt;
    }

    if (!readReports(reader, orders, from, to, input.reported))
        return std::nullopt;

    const QString repairs = QStringLiteral("SELECT 设备编号, 维修日期 FROM equipmentchange WHERE 维修日期 >= %1 AND 维修日期 <= %2")
                                .arg(db::quoteText(text::isoDateText(from)), db::quoteText(text::isoDateText(to)));
    if (!reader.rows(repairs, [&](const db::RowView &row) {
            if (const std::optional<QDate> date = text::parseIsoDate(row.value(1)))
                input.repairs << RepairDay{row.value(0), *date};
            return true;
        }))
        return std::nullopt;

    QSet<QString> models;
    for (const ScheduleRow &row : std::as_const(input.schedules))
        models.insert(row.product());
    if (!models.isEmpty()) {
        // The last row of a model wins, as in the schedule windows.
        const QString sql = QStringLiteral("SELECT 产品型号, 穴数, 成型产能模, 拆边产能, 检查产能 FROM data_base "
                                           "WHERE 产品型号 IN (%1) ORDER BY Id")
                                .arg(quotedList(models));
        if (!reader.rows(sql, [&](const db::RowView &row) {
                QStringList values;
                for (int i = 0; i < row.columnNames().size(); ++i)
                    values << row.value(i);
                input.products.insert(values.first(), records::Record(row.columnNames(), values));
                return true;
            }))
            return std::nullopt;
    }
    return input;
}

namespace {

MoveOutcome attemptMove(db::DbSession &session, const ScheduleRow &asRead, const MovedSchedule &moved)
{
    const QString table = records::stageTables(asRead.stage).scheduleTable;
    db::Transaction transaction(session);
    if (!transaction.isOpen())
        return {};
    db::RecordSet rows =
        session.query(db::buildSelectWhere(table, QStringLiteral("Id"), asRead.id()) + QStringLiteral(" FOR UPDATE"));
    if (session.lastFailure() != db::DbSession::Failure::None)
        return {};
    if (rows.rowCount() == 0)
        return {MoveResult::Deleted, {}};
    QStringList values;
    for (int i = 0; i < rows.columnNames().size(); ++i)
        values << rows.value(i);
    const QList<ChangedColumn> changes = changedSince(asRead.record, records::Record(rows.columnNames(), values));
    if (!changes.isEmpty())
        return {MoveResult::Changed, changes};

    db::FieldList fields;
    fields.add(QStringLiteral("机台号"), moved.machine);
    fields.add(QStringLiteral("开始日期"), moved.start);
    fields.add(QStringLiteral("结束日期"), moved.end);
    for (int day = 0; day < ScheduleDays; ++day)
        fields.add(QStringLiteral("第%1天").arg(day + 1), moved.days.value(day));
    if (!session.execute(db::buildUpdate(table, fields, db::idCondition(asRead.id()))))
        return {};
    if (!transaction.commit())
        return {};
    return {MoveResult::Written, {}};
}

}  // namespace

MoveOutcome writeMove(db::DbSession &session, const ScheduleRow &asRead, const MovedSchedule &moved)
{
    return db::retryLostToConflicts(session, [&] { return attemptMove(session, asRead, moved); });
}

}  // namespace varnok::planning
