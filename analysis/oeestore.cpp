/*
 * Reads a stage's daily reports out of the database for the analysis. reportRowsQuery builds one
 * SELECT that left-joins each report's recorded stop and, for moulding, the mould its shots name.
 * forEachReportRow runs it and turns each result row into a ReportRow, and loadReportRows gathers
 * those rows into a list. Result columns are read by position: ReportColumns in order, then the
 * stop's 报表Id and 原因代码, then the mould.
 */
#include "analysis/oeestore.h"

#include "analysis/stopstore.h"
#include "db/fieldtexts.h"
#include "db/sqltext.h"

namespace varnok::analysis {

namespace {

// The report columns read, in this order, then the recorded stop's report Id and code (NULL when
// none was recorded), then the mould's 模具型号 (moulding reports only; NULL when none).
const QStringList ReportColumns = {
    QStringLiteral("Id"),     QStringLiteral("生产日期"), QStringLiteral("机台号"),   QStringLiteral("班次"),
    QStringLiteral("产品型号"), QStringLiteral("作业员"),   QStringLiteral("开始时间"), QStringLiteral("结束时间"),
    QStringLiteral("总时间"),  QStringLiteral("作业工时"), QStringLiteral("除外时间"), QStringLiteral("除外原因"),
    QStringLiteral("作业数"),  QStringLiteral("不良总数"), QStringLiteral("标准产能"), QStringLiteral("缺料"),
    QStringLiteral("异物"),   QStringLiteral("麻面"),    QStringLiteral("包风"),    QStringLiteral("尺寸"),
    QStringLiteral("落地"),   QStringLiteral("粘模"),    QStringLiteral("其他"),
};
// The index of 缺料 in ReportColumns; the eight defect kinds run from here to the end of the list.
constexpr int FirstDefectKind = 15;

}  // namespace

QString reportRowsQuery(const ReportFilter &filter)
{
    const QString table = records::stageTables(filter.stage).reportTable;
    QStringList columns;
    for (const QString &column : ReportColumns)
        columns << QStringLiteral("r.") + column;
    // The date range always applies; each other filter adds a condition only when it is given.
    QStringList conditions = {QStringLiteral("r.生产日期 >= ") + db::quoteText(filter.from),
                              QStringLiteral("r.生产日期 <= ") + db::quoteText(filter.to)};
    if (!filter.machine.isEmpty())
        conditions << QStringLiteral("r.机台号 = ") + db::quoteText(filter.machine);
    if (!filter.model.isEmpty())
        conditions << QStringLiteral("r.产品型号 = ") + db::quoteText(filter.model);
    if (!filter.operatorName.isEmpty())
        conditions << QStringLiteral("r.作业员 = ") + db::quoteText(filter.operatorName);
    // Only moulding reports wear a mould; its shots name it.
    const bool moulds = filter.stage == records::StageKind::Moulding;
    // mould_shots names its report by table name and Id, so the table name is quoted here as a
    // value.
    const QString mouldJoin =
        moulds ? QStringLiteral(" LEFT JOIN mould_shots ms ON ms.报表 = %1 AND ms.报表Id = r.Id LEFT JOIN mould m ON m.Id = ms.模具Id")
                     .arg(db::quoteText(table))
               : QString();
    // Other stages select NULL in the mould's place, so the mould keeps the same position at every
    // stage. All placeholders are filled in one arg call, so a % inside a quoted filter value is
    // never read as a placeholder.
    return QStringLiteral("SELECT %1, s.报表Id, s.原因代码, %2 FROM %3 r LEFT JOIN report_stops s ON s.报表 = %4 AND s.报表Id = r.Id"
                          "%5 WHERE %6")
        .arg(columns.join(QStringLiteral(", ")), moulds ? QStringLiteral("m.模具型号") : QStringLiteral("NULL"), table,
             db::quoteText(table), mouldJoin, conditions.join(QStringLiteral(" AND ")));
}

std::optional<QList<ReportRow>> loadReportRows(db::DbSession &session, const ReportFilter &filter)
{
    QList<ReportRow> rows;
    // A failed read throws away the rows gathered so far.
    if (!forEachReportRow(session, filter, [&rows](ReportRow &&row) { rows.append(std::move(row)); }))
        return std::nullopt;
    return rows;
}

bool forEachReportRow(db::DbSession &session, const ReportFilter &filter,
                      const std::function<void(ReportRow &&row)> &onRow)
{
    // Reasons are loaded before the query runs; if they fail, nothing is read.
    const std::optional<QList<StopReason>> reasons = loadStopReasons(session);
    if (!reasons)
        return false;
    // This is 23, the position of s.报表Id; 原因代码 is at 24 and the mould at 25.
    const int stopColumns = static_cast<int>(ReportColumns.size());
    // Reports repeat their machines, shifts, models, times and figures.
    db::FieldTexts texts;
    return session.forEachRow(reportRowsQuery(filter), [&](const db::RowView &v) {
        const auto text = [&](int i) { return texts.text(v, i); };
        ReportRow r;
        r.id = v.value(0);
        r.date = text(1);
        r.machine = text(2);
        r.shift = text(3);
        r.model = text(4);
        r.operatorName = text(5);
        r.startTime = text(6);
        r.endTime = text(7);
        r.totalTime = text(8);
        r.workTime = text(9);
        r.stopMinutes = text(10);
        r.quantity = text(12);
        r.defects = text(13);
        r.capacity = text(14);
        for (int i = FirstDefectKind; i < stopColumns; ++i)
            r.defectKinds << text(i);
        // A report saved before stops were recorded has no stop row: its text says the reason.
        const bool recorded = !v.fieldBytes(stopColumns).isEmpty();
        // For example, a report with a stop row takes its code from 原因代码. One without a stop row
        // has its 除外原因 "2次B" read as reason B. Column 11 is used only here and is not kept in the
        // row.
        const QString code = recorded ? text(stopColumns + 1) : reasonCodeOf(v.value(11), *reasons);
        r.stop = stopReasonFor(code, *reasons);
        r.mould = text(stopColumns + 2);
        onRow(std::move(r));
        return true;
    });
}

}  // namespace varnok::analysis
