#pragma once

#include "analysis/stopreasons.h"
#include "db/dbsession.h"

#include <QList>
#include <QString>
#include <optional>

// The plant's stop reasons and each daily report's stop, kept beside the report tables.
namespace varnok::analysis {

// Every reason, by code; none when the read failed.
std::optional<QList<StopReason>> loadStopReasons(db::DbSession &session);

// The statement that lists the reasons for their window, by code, 计入计划时间 as 是 or 否.
QString stopReasonListQuery();

// The reason with this Id as stored, its row locked until the transaction ends, and how many
// reports' stops name its code. nullopt when a read failed or no reason has the Id.
struct ReasonInUse {
    QString code;
    qint64 reports = 0;
};
std::optional<ReasonInUse> lockReasonInUse(db::DbSession &session, const QString &id);

// Sets 计入计划时间 of the reason with this Id, or with an empty id of the one the session inserted
// last, in the save's transaction.
bool storeInsidePlannedTime(db::DbSession &session, const QString &id, bool inside);

// Records the stop of report id of reportTable (cxrb, cbrb, jcrb) as the report now stands in the
// session: its 除外时间 as minutes and the reason its 除外原因 names (empty when none). A report
// with neither a stop nor a reason keeps no row. Run it inside the report's save transaction,
// after the report is written; false when a statement failed.
bool recordReportStop(db::DbSession &session, const QString &reportTable, const QString &id);

// Removes the stop of a report that is being deleted, in the delete's transaction.
bool forgetReportStop(db::DbSession &session, const QString &reportTable, const QString &id);

}  // namespace varnok::analysis
