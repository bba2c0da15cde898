#pragma once

#include "analysis/oeerules.h"
#include "db/dbsession.h"
#include "records/stagekind.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace varnok::analysis {

// Which reports an analysis reads: a stage's reports of a date range, optionally of one machine,
// model or operator (empty: all).
struct ReportFilter {
    records::StageKind stage = records::StageKind::Moulding;
    QString from;  // yyyy-MM-dd, both ends included
    QString to;
    QString machine;
    QString model;
    QString operatorName;
};

// The reports the filter finds, each with its stop's reason: the stop recorded with the report, or
// for reports saved before stops were recorded the reason their 除外原因 names. None when a read
// failed.
std::optional<QList<ReportRow>> loadReportRows(db::DbSession &session, const ReportFilter &filter);
// The same, each report handed to onRow as it comes off the wire; false when a read failed.
bool forEachReportRow(db::DbSession &session, const ReportFilter &filter,
                      const std::function<void(ReportRow &&row)> &onRow);

// The statement loadReportRows runs, for comparing its cost.
QString reportRowsQuery(const ReportFilter &filter);

}  // namespace varnok::analysis
