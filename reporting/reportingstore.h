#pragma once

#include "db/dbsession.h"
#include "records/stagekind.h"
#include "reporting/reportrules.h"
#include "reporting/warehouserules.h"

#include <QString>
#include <QStringList>
#include <optional>

// The daily reports' and the bookings' writes beyond their own rows: each runs inside the caller's
// transaction, with the rows it counts read locked.
namespace varnok::reporting {

// Counts an order down for a stage, inside the caller's transaction: the po row is read locked,
// so reports saved at the same time for one order take turns. An order with no po row is left
// alone. False when a statement failed.
bool countOrderDown(db::DbSession &session, records::StageKind stage, const OrderCount &count);

// The order and pieces of a stored report, its row locked until the transaction ends; nothing when
// the report is gone.
std::optional<ReportQuantity> storedReportQuantity(db::DbSession &session, records::StageKind stage, const QString &id);

// Every count-down a report's save makes, the report as stored before it (nothing when added) given
// back first. False when a statement failed.
bool countOrdersDown(db::DbSession &session, records::StageKind stage, const std::optional<ReportQuantity> &stored,
                     const ReportQuantity &saved);
// A report's delete: its pieces go back to its order. False when a statement failed.
bool giveBackToOrder(db::DbSession &session, records::StageKind stage, const ReportQuantity &stored);

// What makes two reports one shift's: the same date, shift, machine, operator and order.
struct ShiftKey {
    QString date;  // yyyy-MM-dd
    QString shift;
    QString machine;
    QString operatorName;
    QString order;
};
// The Ids of the stage's reports with this key, but exceptId's.
QStringList sameShiftReports(db::DbSession &session, records::StageKind stage, const ShiftKey &key,
                             const QString &exceptId);

// Every count-down a report's save makes: the stored report (changedId, empty when adding) is given
// back to its order and the saved one counted down. A report deleted meanwhile counts nothing: its
// update matches no row and fails the save. False when a statement failed.
bool countOrdersDownForSave(db::DbSession &session, records::StageKind stage, const QString &changedId,
                            const ReportQuantity &saved);

// What a stock move found.
enum class StockMoveResult { Failed, Moved, NoSuchProduct };

// Moves a product's 成品库存 inside the caller's transaction: the product row is read locked, so
// bookings saved at the same time for one product take turns.
StockMoveResult moveStock(db::DbSession &session, const StockMove &move);

// The product and pieces of a stored booking, its row locked until the transaction ends; nothing
// when the booking is gone.
std::optional<Booking> storedBooking(db::DbSession &session, WarehouseDirection direction, const QString &id);

// What the stock moves of one booking's save did.
struct BookingStockResult {
    bool ok = false;             // true once every move went through
    QStringList unknownModels;   // models with no product row, whose stock could not move
};
// Every stock move a booking's save makes: the stored booking undone, the saved one booked.
BookingStockResult moveStockForSave(db::DbSession &session, WarehouseDirection direction,
                                    const std::optional<Booking> &stored, const Booking &saved);
// A booking's delete: its stock move is undone.
BookingStockResult moveStockForDelete(db::DbSession &session, WarehouseDirection direction, const Booking &stored);

}  // namespace varnok::reporting
