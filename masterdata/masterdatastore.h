#pragma once

#include "db/dbsession.h"

#include <QList>
#include <QString>
#include <utility>

// The product register's and the company row's writes beyond the window's own table.
namespace varnok::masterdata {

// Column texts by column name, as a save writes them.
using ColumnTexts = QList<std::pair<QString, QString>>;

// Adds one row to the product's stock history (table inventory), inside the save's transaction: the
// saved texts, but on a change (changedId) the 成品库存 as now stored, since a change writes the stock
// only when the clerk changed it. False when a statement failed or the changed row is gone.
bool addInventorySnapshot(db::DbSession &session, const ColumnTexts &saved, const QString &changedId);

// Writes the company row (Id 1). False when a statement failed or there is no such row: an update
// that matched nothing stored nothing.
bool writeCompany(db::DbSession &session, const ColumnTexts &columns);

}  // namespace varnok::masterdata
