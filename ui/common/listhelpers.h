#pragma once

#include "db/dbsession.h"

#include <QList>
#include <QStringList>

namespace varnok::ui {

class ReportList;

// Widens columns 1..n so header and content fit; column 0 keeps its width. Long lists are sampled.
void autoSizeColumns(ReportList &list);

// Merges rows whose key cell is equal: the first row of each key stays in place and, with addUp,
// receives the sums of sumColumns; the others go. Rows whose value was not 0 take no part.
// Returns the change of the row count (0 or negative).
int mergeRowsByKey(ReportList &list, int keyColumn, const QList<int> &sumColumns, bool addUp, int marker = -888888888);

// The smallest (or largest) cell of column as a whole number, truncated toward zero; 0 when empty.
qint64 columnExtreme(const ReportList &list, int column, bool takeMinimum = true);

// Every row's cell texts, in list order.
QList<QStringList> listRowTexts(const ReportList &list);

// Replaces the list's rows with one row per result row: column 0 the field Id, then columns.
void fillFromRecordSet(ReportList &list, db::RecordSet &rows, const QStringList &columns);

// The same for the rows of sql, read as they arrive and shown in batches: between batches the
// window's pending events run, so a list of 100,000 rows never freezes it. Stops reading when the
// list goes away meanwhile. False when the statement failed or the list went away.
bool fillFromQuery(ReportList &list, db::DbSession &session, const QString &sql, const QStringList &columns);

// The same read whole, still as the rows arrive, before the list shows any of them and with no event
// run meanwhile: for a search, which must not start again halfway. A failed read leaves it empty.
bool fillWholeFromQuery(ReportList &list, db::DbSession &session, const QString &sql, const QStringList &columns);

}  // namespace varnok::ui
