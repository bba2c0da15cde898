#pragma once

#include "db/dbsession.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

// The product register's look-ups and writes beyond the window's own table, and the company row.
namespace varnok::masterdata {

// Column texts by column name, as a save writes them.
using ColumnTexts = QList<std::pair<QString, QString>>;

// Every product's 产品型号, in table order.
QStringList productModels(db::DbSession &session);

// Adds one row to the product's stock history (table inventory), inside the save's transaction: the
// saved texts, but on a change (changedId) the 成品库存 as now stored, since a change writes the stock
// only when the clerk changed it. False when a statement failed or the changed row is gone.
bool addInventorySnapshot(db::DbSession &session, const ColumnTexts &saved, const QString &changedId);

// Writes the company row (Id 1). False when a statement failed or there is no such row: an update
// that matched nothing stored nothing.
bool writeCompany(db::DbSession &session, const ColumnTexts &columns);

}  // namespace varnok::masterdata
