#pragma once

#include "records/searchplan.h"

#include <QList>
#include <QString>
#include <optional>

// The warehouse bookings' rules: which stock a booking moves, and how the booking lists are searched.
namespace varnok::reporting {

enum class WarehouseDirection { In, Out };

// Where a direction keeps its bookings.
struct WarehouseTables {
    QString table;           // rkrb, ckrb
    QString dateColumn;      // 入库日期, 出库日期
    QString quantityColumn;  // 入库数量, 出库数量
    QString monthColumn;     // 入库月, 出库月
};
const WarehouseTables &warehouseTables(WarehouseDirection direction);

// The month of a "yyyy-MM-dd" date: the text between its first and second "-".
QString monthText(const QString &isoDate);

// A booking's product and pieces.
struct Booking {
    QString model;
    QString quantity;
};
// One product's stock changed by change pieces.
struct StockMove {
    QString model;
    qint64 change = 0;

    bool operator==(const StockMove &) const = default;
};
// What saving a booking does to the stock: an added booking moves its product's stock (up for
// in, down for out); a changed one first undoes the stored booking (on the product it was stored
// with); an unchanged one moves nothing. Quantities count as whole numbers.
QList<StockMove> stockMovesForSave(WarehouseDirection direction, const std::optional<Booking> &stored,
                                   const Booking &saved);
// What deleting a stored booking does to the stock: it is undone.
QList<StockMove> stockMovesForDelete(WarehouseDirection direction, const Booking &stored);
// A stock text after a move.
QString stockAfter(const QString &stock, qint64 change);

// The booking search panel as the clerk left it: three radios (at most one), two ticks.
struct WarehouseSearch {
    bool byProductionDate = false;  // P
    bool byBookingDate = false;     // R
    bool byOrder = false;           // O
    bool byModel = false;           // M
    bool monthly = false;           // B: for the analysis only
    QString start;                  // yyyy-MM-dd
    QString end;
    QString order;
    QString model;
};
struct WarehouseSearchPlan {
    records::SearchPlan plan;  // refusals are failure notices
    bool untickMonthly = false;
};
WarehouseSearchPlan planWarehouseSearch(WarehouseDirection direction, const WarehouseSearch &search);

}  // namespace varnok::reporting
