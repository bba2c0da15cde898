#pragma once

#include "db/dbsession.h"
#include "records/stagekind.h"
#include "reporting/reportrules.h"

#include <QString>

namespace varnok::reporting {

// Counts an order down for a stage, inside the caller's transaction: the po row is read locked,
// so reports saved at the same time for one order take turns. An order with no po row is left
// alone. False when a statement failed.
bool countOrderDown(db::DbSession &session, records::StageKind stage, const OrderCount &count);

// The order and pieces of a stored report, its row locked until the transaction ends; nothing when
// the report is gone.
std::optional<ReportQuantity> storedReportQuantity(db::DbSession &session, records::StageKind stage, const QString &id);

}  // namespace varnok::reporting
