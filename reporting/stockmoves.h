#pragma once

#include "db/dbsession.h"
#include "reporting/warehouserules.h"

#include <optional>

namespace varnok::reporting {

// What a stock move found.
enum class StockMoveResult { Moved, NoSuchProduct, Failed };

// Moves a product's 成品库存 inside the caller's transaction: the product row is read locked, so
// bookings saved at the same time for one product take turns.
StockMoveResult moveStock(db::DbSession &session, const StockMove &move);

// The product and pieces of a stored booking, its row locked until the transaction ends; nothing
// when the booking is gone.
std::optional<Booking> storedBooking(db::DbSession &session, WarehouseDirection direction, const QString &id);

}  // namespace varnok::reporting
