#pragma once

#include "db/dbsession.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The data side of the lookups that fill pick lists and entry controls from a table.
namespace varnok::db {

// Items for a pick list and the item to select (-1: none).
struct ComboItems {
    QStringList items;
    int current = -1;
};

// The distinct values of column over all rows, in order of first appearance; the selection is on
// the value that repeated last.
ComboItems distinctColumnValues(DbSession &session, const QString &table, const QString &column);

// The same over the rows where keyColumn equals keyValue, each new value put first, so the items
// come in the reverse order of first appearance.
ComboItems distinctColumnValuesWhere(DbSession &session, const QString &table, const QString &keyColumn,
                                     const QString &keyValue, const QString &column);

// The names of the personnel register (where keyColumn equals keyValue, when a key is given) of the
// people still employed on today: no leaving date, or one after today. Ordered as the two above.
ComboItems currentStaffNames(DbSession &session, const QString &keyColumn, const QString &keyValue, const QDate &today);

// Up to nine fields of the row where keyColumn equals keyValue (the last one when several match).
// found is false when no row matched; a field the table lacks comes back as nullopt.
struct LookupResult {
    bool found = false;
    QList<std::optional<QString>> values;
};
LookupResult lookupFields(DbSession &session, const QString &table, const QString &keyColumn, const QString &keyValue,
                          const QStringList &fields);

// Whether another row of table than exceptId (empty: any row) holds value in column, read with a
// locking read so that two saves of the same value inside their transactions take turns. False
// also when the query failed: the session's lastFailure tells.
bool valueHeldByAnotherRow(DbSession &session, const QString &table, const QString &column, const QString &value,
                           const QString &exceptId);

// A value that must be unique in its column also holds a key of its own in unique_values, written
// in the save's transaction. A cluster certifies that key, so two PCs saving one value on two
// nodes cannot both commit, where the locking read above holds on one server only.
enum class UniqueClaim { Claimed, HeldByAnother, Failed };
// Gives up the record's key of column and claims value's key for it (none for an empty value). A
// key whose record no longer holds the value (deleted or changed by an older program) is taken over.
UniqueClaim claimUniqueValue(DbSession &session, const QString &table, const QString &column, const QString &value,
                             const QString &recordId);
// Gives up every key of the record, for its delete. False when the statement failed.
bool releaseUniqueValues(DbSession &session, const QString &table, const QString &recordId);

// The most characters each text column of table holds, by column name (the current database's
// table; empty when it cannot be read).
QHash<QString, int> columnWidths(DbSession &session, const QString &table);

}  // namespace varnok::db
