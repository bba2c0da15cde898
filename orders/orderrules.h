#pragma once

#include "records/searchplan.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The order register's rules: numbers, plans, remainders and searches (the progress sums: orderprogress.h).
namespace varnok::orders {

// "PO" + today's year, month and day without zero padding + "0" + the last order Id:
// PO202457015 on 7 May 2024 with last Id 15.
QString generateOrderNumber(const QDate &today, qint64 lastOrderId);

// What an order needs: work hours, material (kg) and the planned finish as plain date text.
struct OrderPlan {
    QString workHours;
    QString material;
    QString finish;
};
// nullopt when 穴数 or 成型产能模 is zero (or no number): nothing can be planned.
std::optional<OrderPlan> planOrderDates(const QDate &start, const QString &ordered, const QString &cavities,
                                        const QString &shotsPerHour, const QString &weightPerShot);

// A new order's progress state: 剩余单数 = 订单数 − 成品库存, 拆边余单 and 检查余单 = 订单数, not complete.
struct Remainders {
    QString moulding;
    QString trimming;
    QString inspection;
    QString complete;
};
Remainders initialRemainders(const QString &ordered, const QString &stock);

// A changed 订单数 moves each remainder by the difference: the difference from before to after, or
// nullopt when they are equal or either is no number (nothing moves then).
std::optional<double> orderedDifference(const QString &before, const QString &after);
// A remainder moved by difference; nullopt for one that is no number (left as it is).
std::optional<QString> movedRemainder(const QString &remainder, double difference);

// The search panel as the clerk left it.
struct OrderSearch {
    bool byDate = false;
    bool byInternalNumber = false;
    bool byExternalNumber = false;
    bool byCustomer = false;
    QString start;  // yyyy-MM-dd
    QString end;
    QString number;
    QString customer;
};
using records::SearchPlan;
SearchPlan planOrderSearch(const OrderSearch &search);

}  // namespace varnok::orders
