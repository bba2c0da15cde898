/*
 * Holds the SQL for the stop reasons and for each report's single stop row in report_stops.
 * recordReportStop rebuilds a report's row from its saved 除外原因 and 除外时间, deleting the old row
 * first. forgetReportStop removes the row. The lock and flag helpers serve the reason window's
 * save.
 */
#include "analysis/stopstore.h"

#include "db/sqltext.h"
#include "text/numbertext.h"

namespace varnok::analysis {

namespace {

QString reportCondition(const QString &reportTable, const QString &id)
{
    // report_stops serves several report tables, so each row is keyed by the table's name as well
    // as the report Id.
    return QStringLiteral("报表 = %1 AND 报表Id = %2").arg(db::quoteText(reportTable), db::quoteText(id));
}

}  // namespace

std::optional<QList<StopReason>> loadStopReasons(db::DbSession &session)
{
    QList<StopReason> reasons;
    const bool read = session.forEachRow(
        QStringLiteral("SELECT 代码, 名称, 类别, 计入计划时间 FROM stop_reasons ORDER BY 代码"),
        [&reasons](const db::RowView &row) {
            // Any stored flag other than "0" counts as inside planned time.
            reasons.append({row.value(0), row.value(1), row.value(2), row.value(3) != QStringLiteral("0")});
            return true;
        });
    if (!read)
        return std::nullopt;
    return reasons;
}

QString stopReasonListQuery()
{
    // 是 and 否 match the texts of the window's 计入计划时间 choice.
    return QStringLiteral("SELECT Id, 代码, 名称, 类别, IF(计入计划时间 <> 0, '是', '否') AS 计入计划时间 "
                          "FROM stop_reasons ORDER BY 代码");
}

std::optional<ReasonInUse> lockReasonInUse(db::DbSession &session, const QString &id)
{
    db::RecordSet reason = session.query(QStringLiteral("SELECT 代码 FROM stop_reasons WHERE ") + db::idCondition(id) +
                                         QStringLiteral(" FOR UPDATE"));
    if (session.lastFailure() != db::DbSession::Failure::None || reason.rowCount() == 0)
        return std::nullopt;
    ReasonInUse use{reason.value(0)};
    // Stops are counted by code across every report table.
    db::RecordSet count = session.query(QStringLiteral("SELECT COUNT(*) FROM report_stops WHERE 原因代码 = ") +
                                        db::quoteText(use.code));
    if (session.lastFailure() != db::DbSession::Failure::None || count.rowCount() == 0)
        return std::nullopt;
    use.reports = count.value(0).toLongLong();
    return use;
}

bool storeInsidePlannedTime(db::DbSession &session, const QString &id, bool inside)
{
    // LAST_INSERT_ID is per connection, so this must run on the session that did the insert.
    const QString row = id.isEmpty() ? QStringLiteral("Id = LAST_INSERT_ID()") : db::idCondition(id);
    return session.execute(QStringLiteral("UPDATE stop_reasons SET 计入计划时间 = %1 WHERE ").arg(inside ? 1 : 0) + row);
}

bool recordReportStop(db::DbSession &session, const QString &reportTable, const QString &id)
{
    const std::optional<QList<StopReason>> reasons = loadStopReasons(session);
    if (!reasons)
        return false;
    db::RecordSet report = session.query(QStringLiteral("SELECT 除外原因, 除外时间 FROM ") + reportTable +
                                         QStringLiteral(" WHERE ") + db::idCondition(id));
    if (session.lastFailure() != db::DbSession::Failure::None)
        return false;
    // The old row goes whether or not a new one follows, so a report keeps at most one stop row. A
    // report that no longer exists ends here with none.
    if (!session.execute(QStringLiteral("DELETE FROM report_stops WHERE ") + reportCondition(reportTable, id)))
        return false;
    if (report.rowCount() == 0)
        return true;
    const QString code = reasonCodeOf(report.value(0), *reasons);
    const qint64 minutes = text::wholeOf(report.value(1));
    // For example, 除外原因 "2次B" with 除外时间 read as 15 stores code B and 15 minutes. An unnamed
    // 30-minute stop stores an empty code, which is later counted as 其他.
    if (code.isEmpty() && minutes <= 0)
        return true;
    db::FieldList fields;
    fields.add(QStringLiteral("报表"), reportTable);
    fields.add(QStringLiteral("报表Id"), id);
    fields.add(QStringLiteral("原因代码"), code);
    // Negative minutes are stored as 0.
    fields.addRaw(QStringLiteral("分钟"), QString::number(std::max<qint64>(minutes, 0)));
    return session.execute(db::buildInsert(QStringLiteral("report_stops"), fields));
}

bool forgetReportStop(db::DbSession &session, const QString &reportTable, const QString &id)
{
    return session.execute(QStringLiteral("DELETE FROM report_stops WHERE ") + reportCondition(reportTable, id));
}

}  // namespace varnok::analysis
