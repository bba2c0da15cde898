/*
 * Turns warehouse bookings into stock changes, and the booking search panel into a query or a
 * refusal, without touching the database itself. A direction selects one of two table and column
 * sets, which every other function reads. stockMovesForDelete runs through stockMovesForSave with
 * a zero quantity, so saving and deleting share one difference rule. Callers apply the returned
 * moves and run the returned plan.
 */
#include "reporting/warehouserules.h"

#include "db/sqltext.h"
#include "text/numbertext.h"

namespace varnok::reporting {

// Both sets are function-local statics, so the returned reference stays valid for the whole run;
// any direction but In gets the out set.
const WarehouseTables &warehouseTables(WarehouseDirection direction)
{
    static const WarehouseTables in{QStringLiteral("rkrb"), QStringLiteral("入库日期"), QStringLiteral("入库数量"),
                                    QStringLiteral("入库月")};
    static const WarehouseTables out{QStringLiteral("ckrb"), QStringLiteral("出库日期"), QStringLiteral("出库数量"),
                                     QStringLiteral("出库月")};
    return direction == WarehouseDirection::In ? in : out;
}

QString monthText(const QString &isoDate)
{
    // Takes field 1 of the '-'-separated text as it stands; a text without '-' gives an empty
    // string.
    return isoDate.section(QLatin1Char('-'), 1, 1);
}

QList<StockMove> stockMovesForSave(WarehouseDirection direction, const std::optional<Booking> &stored,
                                   const Booking &saved)
{
    // Worked through for In: stored {A, "5"} saved as {A, "8"} gives {A, +3}; stored {A, "5"}
    // saved as {B, "8"} gives {A, -5} then {B, +8}. For Out every sign flips.
    const qint64 sign = direction == WarehouseDirection::In ? 1 : -1;
    const qint64 pieces = text::wholeOf(saved.quantity);
    if (!stored)
        return {{saved.model, sign * pieces}};
    const qint64 before = text::wholeOf(stored->quantity);
    // Models compare as exact text, so the old product gets its whole stored amount back and the
    // new one takes the whole saved amount.
    if (stored->model != saved.model)
        return {{stored->model, -sign * before}, {saved.model, sign * pieces}};
    // Same model and same whole pieces gives an empty list, so no stock row is touched.
    if (pieces == before)
        return {};
    return {{saved.model, sign * (pieces - before)}};
}

QList<StockMove> stockMovesForDelete(WarehouseDirection direction, const Booking &stored)
{
    // A stored In booking {A, "5"} gives {A, -5}; one stored with zero pieces gives an empty list.
    return stockMovesForSave(direction, stored, {stored.model, QStringLiteral("0")});
}

QString stockAfter(const QString &stock, qint64 change)
{
    return text::numberText(text::toNumber(stock) + static_cast<double>(change));
}

WarehouseSearchPlan planWarehouseSearch(WarehouseDirection direction, const WarehouseSearch &search)
{
    using Plan = records::SearchPlan;
    const WarehouseTables &tables = warehouseTables(direction);
    const int options = search.byProductionDate + search.byBookingDate + search.byOrder + search.byModel;
    auto refuse = [](const char *message) {
        return WarehouseSearchPlan{{Plan::Say::FailureNotice, QString::fromUtf8(message), QString()}, false};
    };
    if (options == 0 && !search.monthly)
        return refuse("请选择要搜索的类型!");
    // Monthly with exactly one option yields a default plan; with no option or several it is
    // refused and the tick is taken back.
    if (search.monthly) {
        if (options != 1)
            return {};
        WarehouseSearchPlan plan = refuse("你不能这样搜索,按月只用于分析!");
        plan.untickMonthly = true;
        return plan;
    }
    const QString select = QStringLiteral("SELECT * FROM ") + tables.table + QStringLiteral(" WHERE ");
    auto dateRange = [&](const QString &column) {
        return QStringLiteral("%1 >= %2 and %1 <= %3")
            .arg(column, db::quoteText(search.start), db::quoteText(search.end));
    };
    const QString modelCondition = QStringLiteral(" and 产品型号 = ") + db::quoteText(search.model);
    // Order plus an empty model is not refused here; that mix, like three options, falls through
    // to the default plan at the end.
    if (search.byModel && search.model.isEmpty() && (options == 1 || search.byProductionDate || search.byBookingDate))
        return refuse("请选择要搜索的产品型号!");
    if (options == 1 && search.byProductionDate)
        return {{Plan::Say::Nothing, QString(), select + dateRange(QStringLiteral("生产日期"))}, false};
    if (options == 1 && search.byBookingDate)
        return {{Plan::Say::Nothing, QString(), select + dateRange(tables.dateColumn)}, false};
    if (options == 1 && search.byOrder) {
        if (search.order.isEmpty())
            return refuse("请选择要搜索的订单号!");
        return {{Plan::Say::Nothing, QString(), select + QStringLiteral("订单号 = ") + db::quoteText(search.order)},
                false};
    }
    if (options == 1 && search.byModel)
        return {{Plan::Say::Nothing, QString(), select + QStringLiteral("产品型号 = ") + db::quoteText(search.model)},
                false};
    if (options == 2 && search.byModel && search.byProductionDate)
        return {{Plan::Say::Nothing, QString(), select + dateRange(QStringLiteral("生产日期")) + modelCondition},
                false};
    if (options == 2 && search.byModel && search.byBookingDate)
        return {{Plan::Say::Nothing, QString(), select + dateRange(tables.dateColumn) + modelCondition}, false};
    return {};
}

}  // namespace varnok::reporting
