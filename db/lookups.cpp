#include "db/lookups.h"

#include "db/sqltext.h"

#include <QSet>

namespace varnok::db {

namespace {

enum class NewValuesGo { Last, First };

ComboItems collectDistinct(RecordSet rows, const QString &column, NewValuesGo placement)
{
    ComboItems result;
    QSet<QString> seen;
    QString lastRepeated;
    bool repeated = false;
    for (qint64 i = 0; i < rows.rowCount(); ++i) {
        const QString value = rows.value(column);
        if (seen.contains(value)) {
            lastRepeated = value;
            repeated = true;
        } else {
            seen.insert(value);
            if (placement == NewValuesGo::Last)
                result.items.append(value);
            else
                result.items.prepend(value);
        }
        rows.nextRow();
    }
    if (repeated)
        result.current = static_cast<int>(result.items.indexOf(lastRepeated));
    return result;
}

}  // namespace

ComboItems distinctColumnValues(DbSession &session, const QString &table, const QString &column)
{
    return collectDistinct(session.query(QStringLiteral("SELECT * FROM ") + table), column, NewValuesGo::Last);
}

ComboItems distinctColumnValuesWhere(DbSession &session, const QString &table, const QString &keyColumn,
                                     const QString &keyValue, const QString &column)
{
    return collectDistinct(session.query(buildSelectWhere(table, keyColumn, keyValue)), column, NewValuesGo::First);
}

LookupResult lookupFields(DbSession &session, const QString &table, const QString &keyColumn, const QString &keyValue,
                          const QStringList &fields)
{
    LookupResult result;
    RecordSet rows = session.query(buildSelectWhere(table, keyColumn, keyValue));
    if (rows.rowCount() == 0)
        return result;
    rows.toLastRow();
    result.found = true;
    for (const QString &field : fields) {
        QString text;
        if (rows.readField(field, text))
            result.values.append(text);
        else
            result.values.append(std::nullopt);
    }
    return result;
}

}  // namespace varnok::db
