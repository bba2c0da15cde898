#include "db/lookups.h"

#include "db/sqltext.h"

#include <QSet>

#include <algorithm>
#include <climits>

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

QHash<QString, int> columnWidths(DbSession &session, const QString &table)
{
    QHash<QString, int> widths;
    RecordSet rows = session.query(
        QStringLiteral("SELECT COLUMN_NAME, CHARACTER_MAXIMUM_LENGTH, CHARACTER_OCTET_LENGTH "
                       "FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = ") +
        quoteText(table) + QStringLiteral(" AND CHARACTER_MAXIMUM_LENGTH IS NOT NULL"));
    for (qint64 i = 0; i < rows.rowCount(); ++i, rows.nextRow()) {
        // Text columns are limited in bytes; three bytes a character covers every GBK character.
        const qint64 characters = rows.value(1).toLongLong();
        const qint64 bytes = rows.value(2).toLongLong();
        widths.insert(rows.value(0), static_cast<int>(std::min({characters, bytes / 3, qint64(INT_MAX)})));
    }
    return widths;
}

}  // namespace varnok::db
