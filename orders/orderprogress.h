#pragma once

#include <QHash>
#include <QList>
#include <QString>

namespace varnok::orders {

// One product model's progress over its orders: pieces ordered and how many have passed each stage.
struct ModelProgress {
    QString model;
    qint64 ordered = 0;
    qint64 moulded = 0;
    qint64 trimmed = 0;
    qint64 inspected = 0;
};

// The figures of one order that the progress chart and the summary add up.
struct OrderFigures {
    double ordered = 0;         // 订单数
    double mouldingLeft = 0;    // 剩余单数
    double material = 0;        // 预计用料
    double trimmingLeft = 0;    // 拆边余单
    double inspectionLeft = 0;  // 检查余单
};

// The sums of the order analysis, kept as numbers while the orders are added one by one: per
// product model (in the order the models first come) for the chart, and over every order for the
// summary. A model's values are its sums taken whole; the summary adds each order's whole figures.
class OrderSums {
public:
    // model: the order's 产品型号; models differ when their texts differ at all.
    void add(const QString &model, const OrderFigures &order);
    // The same for the model at place, as modelPlace gave it: thousands of orders name a few hundred
    // models, which a caller can look up once each.
    void add(qsizetype place, const OrderFigures &order);
    // The model's place among those added so far, made for a model not seen before.
    qsizetype modelPlace(const QString &model);

    QList<ModelProgress> progress() const;
    // The summary label: lots, pieces ordered, done and open, material and the achievement rate.
    QString summary(const QString &start, const QString &end) const;

private:
    struct ModelSums {
        QString model;
        double ordered = 0;
        double mouldingLeft = 0;
        double trimmingLeft = 0;
        double inspectionLeft = 0;
    };
    QHash<QString, qsizetype> m_modelIndex;
    QList<ModelSums> m_models;
    qint64 m_lots = 0;
    qint64 m_ordered = 0;
    qint64 m_open = 0;
    qint64 m_material = 0;
};

}  // namespace varnok::orders
