#pragma once

#include "db/dbsession.h"
#include "records/record.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace varnok::ui {

// Choosing an order number in the trigger field fills the form from the order and the product it
// makes. The look-up is the orders store's; the window names which fields receive which columns.
struct OrderFill {
    QString trigger;                                  // the order-number field (a combo box); empty: no fill
    QString modelField = QStringLiteral("产品型号");  // names the product when there is no such order
    QStringList clearedFirst;                         // emptied before the look-up
    QList<std::pair<QString, QString>> fromOrder;     // field column, column of the order
    QList<std::pair<QString, QString>> fromProduct;   // field column, column of the product
    QStringList keptWhenTyped;                        // figures the clerk types: filled only while empty
    // The order with this number and the product of its model; without the order, the product of model.
    std::function<records::OrderAndProduct(db::DbSession &, const QString &orderNumber, const QString &model)> find;
};

}  // namespace varnok::ui
