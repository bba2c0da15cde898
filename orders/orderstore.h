#pragma once

#include "db/dbsession.h"
#include "records/record.h"

#include <QString>

// The look-ups of the orders in table po that the order, report, booking and schedule windows make.
namespace varnok::orders {

// Whether some order already has this number.
bool orderNumberTaken(db::DbSession &session, const QString &number);

using records::OrderAndProduct;
// The order with this number and the product of its 产品型号; without such an order, the product of
// modelWithoutOrder (what the form shows).
OrderAndProduct findOrderAndProduct(db::DbSession &session, const QString &orderNumber,
                                    const QString &modelWithoutOrder);

}  // namespace varnok::orders
