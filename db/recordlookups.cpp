/*
 * Looks up single records, sums and product lists, turning the row under a RecordSet's cursor into
 * a records::Record. findProduct, findOrder and readCompany take the last matching row. The first
 * two can add FOR UPDATE, so the row they read stays locked until the caller's transaction ends.
 */
#include "db/recordlookups.h"

#include "db/sqltext.h"

namespace varnok::db {

namespace {

records::Record lastRowWhere(DbSession &session, const QString &table, const QString &column, const QString &value,
                             Locking locking = Locking::None)
{
    // FOR UPDATE is appended after the WHERE clause that buildSelectWhere builds.
    const QString forUpdate = locking == Locking::ForUpdate ? QStringLiteral(" FOR UPDATE") : QString();
    RecordSet rows = session.query(buildSelectWhere(table, column, value) + forUpdate);
    if (rows.rowCount() == 0)
        return {};
    rows.toLastRow();
    return currentRecord(rows);
}

}  // namespace

// Values are read by column index in columnNames order, so the record's names and values line up
// one to one.
records::Record currentRecord(const RecordSet &rows)
{
    QStringList values;
    values.reserve(rows.columnNames().size());
    for (int i = 0; i < rows.columnNames().size(); ++i)
        values << rows.value(i);
    return records::Record(rows.columnNames(), values);
}

records::ProductRecord findProduct(DbSession &session, const QString &model, Locking locking)
{
    return lastRowWhere(session, QStringLiteral("data_base"), QStringLiteral("产品型号"), model, locking);
}

records::OrderRecord findOrder(DbSession &session, const QString &orderNumber, Locking locking)
{
    return lastRowWhere(session, QStringLiteral("po"), QStringLiteral("订单号"), orderNumber, locking);
}

records::CompanyRecord readCompany(DbSession &session)
{
    RecordSet rows = session.query(QStringLiteral("SELECT * FROM company"));
    if (rows.rowCount() == 0)
        return {};
    rows.toLastRow();
    return currentRecord(rows);
}

QString stageProducedQuantity(DbSession &session, records::StageKind stage, const QString &orderNumber)
{
    const QString table = records::stageTables(stage).reportTable;
    // SUM over no rows gives SQL NULL, which is read back as the empty text.
    return session
        .query(QStringLiteral("select sum(`作业数`) from `%1` where 订单号 = ").arg(table) + quoteText(orderNumber))
        .value(0);
}

RecordSet searchProducts(DbSession &session, ProductSearchBy by, const QString &text)
{
    // Model, and any value the switch does not return for, falls through to the exact model match
    // below.
    switch (by) {
    case ProductSearchBy::ModelContains:
        return session.query(QStringLiteral("SELECT * FROM data_base WHERE 产品型号 LIKE ") + containsPattern(text));
    case ProductSearchBy::CustomerPart:
        return session.query(buildSelectWhere(QStringLiteral("data_base"), QStringLiteral("客户料号"), text));
    case ProductSearchBy::Model:
        break;
    }
    return session.query(buildSelectWhere(QStringLiteral("data_base"), QStringLiteral("产品型号"), text));
}

}  // namespace varnok::db
