#include "orders/orderstore.h"

#include "db/recordlookups.h"
#include "db/sqltext.h"

namespace varnok::orders {

bool orderNumberTaken(db::DbSession &session, const QString &number)
{
    return session.query(db::buildSelectWhere(QStringLiteral("po"), QStringLiteral("订单号"), number)).rowCount() > 0;
}

OrderAndProduct findOrderAndProduct(db::DbSession &session, const QString &orderNumber,
                                    const QString &modelWithoutOrder)
{
    OrderAndProduct found;
    found.order = db::findOrder(session, orderNumber);
    const QString model = found.order.isEmpty() ? modelWithoutOrder : found.order.value(QStringLiteral("产品型号"));
    found.product = db::findProduct(session, model);
    return found;
}

}  // namespace varnok::orders
