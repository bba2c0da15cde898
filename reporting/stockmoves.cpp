/*
 * Holds the two database steps a warehouse booking needs: setting a product's 成品库存 to the stock
 * after the move's change, and reading a stored booking's product and pieces back by its Id.
 */
#include "reporting/stockmoves.h"

#include "db/recordlookups.h"
#include "db/sqltext.h"

namespace varnok::reporting {

StockMoveResult moveStock(db::DbSession &session, const StockMove &move)
{
    const records::ProductRecord product = db::findProduct(session, move.model, db::Locking::ForUpdate);
    // The failure is checked before emptiness, so a database error comes back as Failed and is not
    // taken for a missing product.
    if (session.lastFailure() != db::DbSession::Failure::None)
        return StockMoveResult::Failed;
    if (product.isEmpty())
        return StockMoveResult::NoSuchProduct;
    db::FieldList stock;
    // Only this one column is written, to the value stockAfter gives for the stored figure and
    // move.change, on the row matched by the product's Id.
    stock.add(QStringLiteral("成品库存"), stockAfter(product.value(QStringLiteral("成品库存")), move.change));
    const bool written =
        session.execute(db::buildUpdate(QStringLiteral("data_base"), stock, db::idCondition(product.id())));
    return written ? StockMoveResult::Moved : StockMoveResult::Failed;
}

std::optional<Booking> storedBooking(db::DbSession &session, WarehouseDirection direction, const QString &id)
{
    const WarehouseTables &tables = warehouseTables(direction);
    // Both the table and the quantity column depend on the direction; the row is chosen by its Id.
    db::RecordSet rows =
        session.query(db::buildSelectWhere(tables.table, QStringLiteral("Id"), id) + QStringLiteral(" FOR UPDATE"));
    if (rows.rowCount() == 0)
        return std::nullopt;
    return Booking{rows.value(QStringLiteral("产品型号")), rows.value(tables.quantityColumn)};
}

}  // namespace varnok::reporting
