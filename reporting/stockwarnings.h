#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace varnok::db {
class DbSession;
}

namespace varnok::ui {

// A watched product's stock against its two warning levels.
struct StockLevels {
    QString id;
    QString model;
    QString stock;
    QString high;
    QString low;
};

// A product needs attention when its stock lies below 预警低 or above 预警高.
bool isStockWarning(const StockLevels &product);

// 预警高 − stock, truncated to a whole number: what is missing up to the upper level, or, for a
// product above it, the (negative) excess. Only when the stock is within the upper level but
// the lower level is above it (levels entered the wrong way round) is it 预警低 − stock.
qint64 stockDifference(const StockLevels &product);

// Whether a warns more urgently than b: a shortage (below 预警低, orders cannot be shipped) before an
// excess (above 预警高), and among either the one farther from its level first.
bool warnsBefore(const StockLevels &a, const StockLevels &b);

// The list row of a warning: Id, 产品型号, 当前库存, 库存差异, 预警高, 预警低.
QStringList warningRow(const StockLevels &product);

// The warnings among the watched products of data_base, the worst first (table order among equals).
std::vector<QStringList> loadStockWarnings(db::DbSession &session);

// Headers of the warning and stock lists.
QStringList stockListHeaders();

class ReportList;
// Fills list with the current stock warnings of session's database; returns their number.
int fillWarningList(ReportList &list, db::DbSession &session);

}  // namespace varnok::ui
