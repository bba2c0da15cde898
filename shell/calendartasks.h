#pragma once

#include "db/dbsession.h"
#include "shell/calendarmonth.h"

#include <QDate>
#include <QList>
#include <QSet>

namespace varnok::ui {

// The start dates and day quantities of every row of the three stage schedules (cxpd, cbpd, jcpd).
// A table that cannot be read contributes no rows.
QList<ScheduleDays> readScheduleDays(db::DbSession &session);

// The calendar's task days: every date some stage schedule plans production on.
QSet<QDate> loadTaskDays(db::DbSession &session);

}  // namespace varnok::ui
