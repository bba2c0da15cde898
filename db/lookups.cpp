/*
 * Reads tables through a DbSession to fill pick lists, fetch fields of one keyed row, check and
 * claim unique values, and read column widths from the schema. The three list functions share
 * collectDistinct, which walks a RecordSet once, keeping each value's first appearance and taking
 * the value that repeated last as the selection. claimUniqueValue and releaseUniqueValues keep the
 * unique_values table in step with saves and deletes. They run inside the save's or delete's
 * transaction, and their locking reads hold only until that transaction ends.
 */
#include "db/lookups.h"

#include "db/sqltext.h"
#include "text/datetimetext.h"

#include <QSet>

#include <algorithm>
#include <climits>
#include <functional>

namespace varnok::db {

namespace {

enum class NewValuesGo { Last, First };

// rows is taken by value and its cursor moves one step per pass, so every pass, a skipped one
// included, must call nextRow. wanted tests the row under the cursor. Values A, B, A, C give items
// A, B, C with current 0 when new values go last. They give C, B, A with current 2 when new values
// go first. With no repeat, current stays -1.
ComboItems collectDistinct(RecordSet rows, const QString &column, NewValuesGo placement,
                           const std::function<bool(RecordSet &)> &wanted = {})
{
    ComboItems result;
    QSet<QString> seen;
    QString lastRepeated;
    bool repeated = false;
    for (qint64 i = 0; i < rows.rowCount(); ++i) {
        if (wanted && !wanted(rows)) {
            rows.nextRow();
            continue;
        }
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
    // The index is looked up only after all rows are read, so it matches the final order even when
    // values were prepended.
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

ComboItems currentStaffNames(DbSession &session, const QString &keyColumn, const QString &keyValue, const QDate &today)
{
    const QString table = QStringLiteral("personnel");
    const bool keyed = !keyColumn.isEmpty();
    RecordSet rows = session.query(keyed ? buildSelectWhere(table, keyColumn, keyValue)
                                         : QStringLiteral("SELECT * FROM ") + table);
    // The leaving date must be after today, so a person whose leaving date is today counts as
    // gone.
    const auto stillHere = [&today](RecordSet &row) {
        const QString left = row.value(QStringLiteral("离职日期")).trimmed();
        if (left.isEmpty())
            return true;
        const std::optional<QDate> date = text::dateOfText(left);
        // A leaving date that cannot be read still says the person has left.
        return date && *date > today;
    };
    return collectDistinct(std::move(rows), QStringLiteral("姓名"), keyed ? NewValuesGo::First : NewValuesGo::Last,
                           stillHere);
}

LookupResult lookupFields(DbSession &session, const QString &table, const QString &keyColumn, const QString &keyValue,
                          const QStringList &fields)
{
    LookupResult result;
    RecordSet rows = session.query(buildSelectWhere(table, keyColumn, keyValue));
    if (rows.rowCount() == 0)
        return result;
    // When several rows match, the fields come from the last one.
    rows.toLastRow();
    result.found = true;
    for (const QString &field : fields) {
        QString text;
        // readField fails for a column the result lacks; that field comes back as nullopt, so
        // values stays aligned with fields.
        if (rows.readField(field, text))
            result.values.append(text);
        else
            result.values.append(std::nullopt);
    }
    return result;
}

bool valueHeldByAnotherRow(DbSession &session, const QString &table, const QString &column, const QString &value,
                           const QString &exceptId)
{
    QString sql = QStringLiteral("SELECT Id FROM %1 WHERE %2 = %3").arg(table, column, quoteText(value));
    // An empty exceptId leaves out the Id test, so any row holding the value counts.
    if (!exceptId.isEmpty())
        sql += QStringLiteral(" AND Id <> ") + quoteText(exceptId);
    return session.query(sql + QStringLiteral(" LIMIT 1 FOR UPDATE")).rowCount() > 0;
}

namespace {

QString keyOf(const QString &table, const QString &column)
{
    return QStringLiteral("`表名` = %1 AND `列名` = %2").arg(quoteText(table), quoteText(column));
}

}  // namespace

UniqueClaim claimUniqueValue(DbSession &session, const QString &table, const QString &column, const QString &value,
                             const QString &recordId)
{
    const QString key = keyOf(table, column);
    // The record's own key for this column is deleted first, so a changed value frees the old one.
    // Any key found after this belongs to another record.
    if (!session.execute(QStringLiteral("DELETE FROM unique_values WHERE %1 AND `记录Id` = %2").arg(key, quoteText(recordId))))
        return UniqueClaim::Failed;
    if (value.trimmed().isEmpty())
        return UniqueClaim::Claimed;
    const QString valueKey = key + QStringLiteral(" AND `值` = ") + quoteText(value);
    if (!session.execute(QStringLiteral("INSERT IGNORE INTO unique_values (`表名`, `列名`, `值`, `记录Id`) VALUES (%1, %2, %3, %4)")
                             .arg(quoteText(table), quoteText(column), quoteText(value), quoteText(recordId))))
        return UniqueClaim::Failed;
    // INSERT IGNORE leaves affectedRows at 0 when a key for this value already exists, which leads
    // on to checking who holds it.
    if (session.affectedRows() > 0)
        return UniqueClaim::Claimed;
    const RecordSet holder =
        session.query(QStringLiteral("SELECT `记录Id` FROM unique_values WHERE %1 FOR UPDATE").arg(valueKey));
    if (session.lastFailure() != DbSession::Failure::None)
        return UniqueClaim::Failed;
    // The holder counts only while its row still has the value in this column; otherwise the key
    // is stale and is taken over below.
    const RecordSet holds = session.query(QStringLiteral("SELECT Id FROM `%1` WHERE Id = %2 AND `%3` = %4 FOR UPDATE")
                                              .arg(table, quoteText(holder.value(0)), column, quoteText(value)));
    if (session.lastFailure() != DbSession::Failure::None)
        return UniqueClaim::Failed;
    if (holds.rowCount() > 0)
        return UniqueClaim::HeldByAnother;
    // Taken over with a write, so that the cluster certifies it as any claim.
    if (!session.execute(QStringLiteral("UPDATE unique_values SET `记录Id` = %1 WHERE %2").arg(quoteText(recordId), valueKey)))
        return UniqueClaim::Failed;
    return UniqueClaim::Claimed;
}

bool releaseUniqueValues(DbSession &session, const QString &table, const QString &recordId)
{
    return session.execute(QStringLiteral("DELETE FROM unique_values WHERE `表名` = %1 AND `记录Id` = %2")
                               .arg(quoteText(table), quoteText(recordId)));
}

QHash<QString, int> columnWidths(DbSession &session, const QString &table)
{
    QHash<QString, int> widths;
    RecordSet rows = session.query(
        QStringLiteral("SELECT COLUMN_NAME, CHARACTER_MAXIMUM_LENGTH, CHARACTER_OCTET_LENGTH "
                       "FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = ") +
        quoteText(table) + QStringLiteral(" AND CHARACTER_MAXIMUM_LENGTH IS NOT NULL"));
    // For example, 20 characters and 60 bytes give 20, while 20 characters and 40 bytes give 13.
    // The INT_MAX bound keeps a very long text type within int.
    for (qint64 i = 0; i < rows.rowCount(); ++i, rows.nextRow()) {
        // Text columns are limited in bytes; three bytes a character covers every GBK character.
        const qint64 characters = rows.value(1).toLongLong();
        const qint64 bytes = rows.value(2).toLongLong();
        widths.insert(rows.value(0), static_cast<int>(std::min({characters, bytes / 3, qint64(INT_MAX)})));
    }
    return widths;
}

}  // namespace varnok::db
