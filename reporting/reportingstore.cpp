#include "reporting/reportingstore.h"

#include "db/recordlookups.h"
#include "db/sqltext.h"

namespace varnok::reporting {

bool countOrderDown(db::DbSession &session, records::StageKind stage, const OrderCount &count)
{
    const records::OrderRecord order = db::findOrder(session, count.order, db::Locking::ForUpdate);
    if (order.isEmpty())
        return session.lastFailure() == db::DbSession::Failure::None;
    const QString column = records::stageTables(stage).orderRemainder;
    const Remainder left = countDown(order.value(column), count.quantity, count.givenBack);
    db::FieldList fields;
    // Once complete, an order stays complete.
    if (left.complete)
        fields.add(QStringLiteral("是否完成"), QStringLiteral("是"));
    fields.add(column, left.left);
    return session.execute(db::buildUpdate(QStringLiteral("po"), fields, db::idCondition(order.id())));
}

std::optional<ReportQuantity> storedReportQuantity(db::DbSession &session, records::StageKind stage, const QString &id)
{
    db::RecordSet rows =
        session.query(db::buildSelectWhere(records::stageTables(stage).reportTable, QStringLiteral("Id"), id) +
                      QStringLiteral(" FOR UPDATE"));
    if (rows.rowCount() == 0)
        return std::nullopt;
    return ReportQuantity{rows.value(QStringLiteral("订单号")), rows.value(QStringLiteral("作业数"))};
}

namespace {

bool countAll(db::DbSession &session, records::StageKind stage, const QList<OrderCount> &counts)
{
    for (const OrderCount &count : counts) {
        if (!countOrderDown(session, stage, count))
            return false;
    }
    return true;
}

BookingStockResult moveAll(db::DbSession &session, const QList<StockMove> &moves)
{
    BookingStockResult result;
    for (const StockMove &move : moves) {
        switch (moveStock(session, move)) {
        case StockMoveResult::Moved:
            break;
        case StockMoveResult::NoSuchProduct:
            result.unknownModels << move.model;
            break;
        case StockMoveResult::Failed:
            return result;
        }
    }
    result.ok = true;
    return result;
}

}  // namespace

bool countOrdersDown(db::DbSession &session, records::StageKind stage, const std::optional<ReportQuantity> &stored,
                     const ReportQuantity &saved)
{
    return countAll(session, stage, orderCountsForSave(stored, saved));
}

bool giveBackToOrder(db::DbSession &session, records::StageKind stage, const ReportQuantity &stored)
{
    return countAll(session, stage, orderCountsForDelete(stored));
}

QStringList sameShiftReports(db::DbSession &session, records::StageKind stage, const ShiftKey &key,
                             const QString &exceptId)
{
    const QString sql =
        QStringLiteral("SELECT Id FROM %1 WHERE `生产日期` = %2 AND `班次` = %3 AND `机台号` = %4 AND `作业员` = %5 "
                       "AND `订单号` = %6 AND Id <> %7 ORDER BY Id")
            .arg(records::stageTables(stage).reportTable, db::quoteText(key.date), db::quoteText(key.shift),
                 db::quoteText(key.machine), db::quoteText(key.operatorName), db::quoteText(key.order),
                 db::quoteText(exceptId.isEmpty() ? QStringLiteral("0") : exceptId));
    QStringList ids;
    db::RecordSet rows = session.query(sql);
    for (qint64 i = 0; i < rows.rowCount(); ++i, rows.nextRow())
        ids << rows.value(0);
    return ids;
}

bool countOrdersDownForSave(db::DbSession &session, records::StageKind stage, const QString &changedId,
                            const ReportQuantity &saved)
{
    std::optional<ReportQuantity> stored;
    if (!changedId.isEmpty()) {
        stored = storedReportQuantity(session, stage, changedId);
        if (!stored)
            return session.lastFailure() == db::DbSession::Failure::None;
    }
    return countOrdersDown(session, stage, stored, saved);
}

StockMoveResult moveStock(db::DbSession &session, const StockMove &move)
{
    const records::ProductRecord product = db::findProduct(session, move.model, db::Locking::ForUpdate);
    if (session.lastFailure() != db::DbSession::Failure::None)
        return StockMoveResult::Failed;
    if (product.isEmpty())
        return StockMoveResult::NoSuchProduct;
    db::FieldList stock;
    stock.add(QStringLiteral("成品库存"), stockAfter(product.value(QStringLiteral("成品库存")), move.change));
    const bool written =
        session.execute(db::buildUpdate(QStringLiteral("data_base"), stock, db::idCondition(product.id())));
    return written ? StockMoveResult::Moved : StockMoveResult::Failed;
}

std::optional<Booking> storedBooking(db::DbSession &session, WarehouseDirection direction, const QString &id)
{
    const WarehouseTables &tables = warehouseTables(direction);
    db::RecordSet rows =
        session.query(db::buildSelectWhere(tables.table, QStringLiteral("Id"), id) + QStringLiteral(" FOR UPDATE"));
    if (rows.rowCount() == 0)
        return std::nullopt;
    return Booking{rows.value(QStringLiteral("产品型号")), rows.value(tables.quantityColumn)};
}

BookingStockResult moveStockForSave(db::DbSession &session, WarehouseDirection direction,
                                    const std::optional<Booking> &stored, const Booking &saved)
{
    return moveAll(session, stockMovesForSave(direction, stored, saved));
}

BookingStockResult moveStockForDelete(db::DbSession &session, WarehouseDirection direction, const Booking &stored)
{
    return moveAll(session, stockMovesForDelete(direction, stored));
}

}  // namespace varnok::reporting
