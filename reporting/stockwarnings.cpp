/*
 * Picks the watched products whose stock lies outside their warning band, ranks them and turns
 * them into rows for the warning list. Loading reads each data_base row flagged 是否预警 ='是', keeps
 * those isStockWarning accepts, stable-sorts them with warnsBefore and formats each with
 * warningRow. fillWarningList then puts those rows into a ReportList and returns how many there
 * are.
 */
#include "reporting/stockwarnings.h"

#include "db/dbsession.h"
#include "text/numbertext.h"
#include "ui/common/listhelpers.h"
#include "ui/common/reportlist.h"

#include <algorithm>
#include <cmath>

namespace varnok::ui {

namespace {
// Every comparison uses this margin, so a stock lying exactly on a level after text-to-number
// conversion does not count as beyond it.
constexpr double Tolerance = 0.0000001;
}

bool isStockWarning(const StockLevels &product)
{
    const double stock = text::toNumber(product.stock);
    // Example: low 100, high 500: a stock of 99.9 is 0.1 short, a warning; a stock of exactly 500
    // exceeds nothing beyond the margin, so no warning.
    return text::toNumber(product.low) - stock > Tolerance || stock - text::toNumber(product.high) > Tolerance;
}

qint64 stockDifference(const StockLevels &product)
{
    const double stock = text::toNumber(product.stock);
    const double toHigh = text::toNumber(product.high) - stock;
    const double toLow = text::toNumber(product.low) - stock;
    // Example: high 50, low 80, stock 60: toHigh is −10, within the margin, and toLow is 20, above
    // it, so the result is 20.
    if (toHigh <= Tolerance && toLow > Tolerance)
        return text::truncateToWhole(toLow);
    return text::truncateToWhole(toHigh);
}

namespace {

// How much is missing up to 预警低 (positive), else how much lies above 预警高 (negative).
double shortage(const StockLevels &product)
{
    const double stock = text::toNumber(product.stock);
    const double missing = text::toNumber(product.low) - stock;
    // Example: low 100, high 500, stock 620: missing is −520, not above the margin, so the result
    // is −(620 − 500) = −120.
    return missing > Tolerance ? missing : -(stock - text::toNumber(product.high));
}

}  // namespace

bool warnsBefore(const StockLevels &a, const StockLevels &b)
{
    const double shortA = shortage(a);
    const double shortB = shortage(b);
    // A positive shortage sorts ahead of a non-positive one; between two of the same sign the
    // larger magnitude goes first, so shortages of 30 and 5 list 30 first.
    if ((shortA > 0) != (shortB > 0))
        return shortA > 0;
    return std::abs(shortA) > std::abs(shortB);
}

QStringList warningRow(const StockLevels &product)
{
    return {product.id,   product.model, product.stock, QString::number(stockDifference(product)),
            product.high, product.low};
}

std::vector<QStringList> loadStockWarnings(db::DbSession &session)
{
    std::vector<StockLevels> warnings;
    db::RecordSet products = session.query(QStringLiteral("SELECT * FROM data_base where 是否预警 ='是'"));
    for (qint64 i = 0; i < products.rowCount(); ++i, products.nextRow()) {
        StockLevels product{products.value(QStringLiteral("Id")), products.value(QStringLiteral("产品型号")),
                            products.value(QStringLiteral("成品库存")), products.value(QStringLiteral("预警高")),
                            products.value(QStringLiteral("预警低"))};
        if (isStockWarning(product))
            warnings.push_back(std::move(product));
    }
    // The list shows only its first rows without scrolling: those must be the ones to act on.
    std::stable_sort(warnings.begin(), warnings.end(), warnsBefore);
    std::vector<QStringList> rows;
    for (const StockLevels &product : warnings)
        rows.push_back(warningRow(product));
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
    for (QStringList &cells : loadStockWarnings(session))
        rows.push_back({std::move(cells), 0});
    list.setRows(std::move(rows));
    autoSizeColumns(list);
    // The rows arrive worst first, so the top of the list is where the clerk should look.
    list.scrollToTop();
    return list.rowCount();
}

}  // namespace varnok::ui
