/*
 * Finds the products whose finished stock lies outside their warning bounds and fills the warning
 * list with them. Only rows marked 是否预警 = '是' are read. Each is checked against its low and high
 * bounds, and those outside become rows of id, model, stock, difference, high and low.
 */
#include "ui/main/stockwarnings.h"

#include "db/dbsession.h"
#include "text/numbertext.h"
#include "ui/common/listhelpers.h"
#include "ui/common/reportlist.h"

namespace varnok::ui {

namespace {
// Margin against rounding error in the converted numbers, so a stock equal to a bound is not
// flagged.
constexpr double Tolerance = 0.0000001;
}

bool isStockWarning(const StockLevels &product)
{
    const double stock = text::toNumber(product.stock);
    // A warning when stock is below low or above high by more than Tolerance.
    return text::toNumber(product.low) - stock > Tolerance || stock - text::toNumber(product.high) > Tolerance;
}

qint64 stockDifference(const StockLevels &product)
{
    const double stock = text::toNumber(product.stock);
    const double toHigh = text::toNumber(product.high) - stock;
    const double toLow = text::toNumber(product.low) - stock;
    // The gap to low is returned only when stock is at or above high and still below low, which
    // needs low above high. Otherwise it is the gap to high: stock 80, high 500 and low 100 give
    // 420, while stock 600 gives -100.
    if (toHigh <= Tolerance && toLow > Tolerance)
        return text::truncateToWhole(toLow);
    return text::truncateToWhole(toHigh);
}

QStringList warningRow(const StockLevels &product)
{
    return {product.id,   product.model, product.stock, QString::number(stockDifference(product)),
            product.high, product.low};
}

std::vector<QStringList> loadStockWarnings(db::DbSession &session)
{
    std::vector<QStringList> rows;
    // Only products marked for warning are read; isStockWarning then decides which are outside
    // bounds.
    db::RecordSet products = session.query(QStringLiteral("SELECT * FROM data_base where 是否预警 ='是'"));
    for (qint64 i = 0; i < products.rowCount(); ++i, products.nextRow()) {
        const StockLevels product{products.value(QStringLiteral("Id")), products.value(QStringLiteral("产品型号")),
                                  products.value(QStringLiteral("成品库存")), products.value(QStringLiteral("预警高")),
                                  products.value(QStringLiteral("预警低"))};
        if (isStockWarning(product))
            rows.push_back(warningRow(product));
    }
    return rows;
}

QStringList stockListHeaders()
{
    return {QStringLiteral("ID"),       QStringLiteral("产品型号"), QStringLiteral("当前库存"),
            QStringLiteral("库存差异"), QStringLiteral("预警高"),   QStringLiteral("预警低")};
}

int fillWarningList(ReportList &list, db::DbSession &session)
{
    std::vector<ReportRow> rows;
    // The cells are moved out of each temporary row rather than copied.
    for (QStringList &cells : loadStockWarnings(session))
        rows.push_back({std::move(cells), 0});
    list.setRows(std::move(rows));
    autoSizeColumns(list);
    // Returns how many rows the list holds after setRows.
    return list.rowCount();
}

}  // namespace varnok::ui
