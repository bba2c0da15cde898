#pragma once

#include "db/dbsession.h"

#include <QString>

// The lock a confirmed pay month puts on its reports, read inside the saves and deletes that change
// them. The pay sheet records the confirmations (pay_confirmation); this only reads them.
namespace varnok::closing {

// Failed first: a state nobody set never lets a change through.
enum class MonthState { Failed, Open, Confirmed };

// Inside a transaction that writes to month: reads its confirmation with a shared lock on the
// confirmation rows and the gap a new one would go into, so a confirmation cannot be recorded until
// this transaction ends, and one recorded but not yet committed is waited for.
MonthState lockMonth(db::DbSession &session, const QString &month);

// Inside the save or delete of a daily report of table: the refusal (after locking each month) when
// the report's stored date (by id, when given) or its new date is in a confirmed month by
// monthOfStoredDate; empty when both are open or on a failed read (then session says so).
QString reportChangeRefusal(db::DbSession &session, const QString &table, const QString &id,
                            const QString &newDate);

}  // namespace varnok::closing
