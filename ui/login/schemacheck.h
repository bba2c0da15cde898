#pragma once

#include <QString>
#include <QStringList>

namespace varnok::db {
class DbSession;
}

namespace varnok::ui {

// The tables this version's schema makes (db/schema.sql, read when the program is built) that the
// session's database lacks: a database made by an older version and never upgraded.
struct SchemaCheck {
    bool ok = false;  // the database's tables could be read
    QStringList missing;
};
SchemaCheck checkSchemaTables(db::DbSession &session);

// What the user is told about a database that lacks missing: that it is of an older version and how
// to upgrade it.
QString olderDatabaseText(const QString &database, const QStringList &missing);

}  // namespace varnok::ui
