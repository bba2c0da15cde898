#include "orders/orderprogress.h"

#include "text/numbertext.h"

namespace varnok::orders {

namespace {

// A sum taken whole as its number text reads: 13 significant digits, so that adding up 0.1 ten
// times counts as 1, not 0.
qint64 wholeSum(double sum)
{
    return text::wholeOf(text::numberText(sum));
}

}  // namespace

qsizetype OrderSums::modelPlace(const QString &model)
{
    auto found = m_modelIndex.constFind(model);
    if (found == m_modelIndex.constEnd()) {
        found = m_modelIndex.insert(model, m_models.size());
        m_models.append({model, 0, 0, 0, 0});
    }
    return *found;
}

void OrderSums::add(const QString &model, const OrderFigures &order)
{
    add(modelPlace(model), order);
}

void OrderSums::add(qsizetype place, const OrderFigures &order)
{
    ModelSums &sums = m_models[place];
    sums.ordered += order.ordered;
    sums.mouldingLeft += order.mouldingLeft;
    sums.trimmingLeft += order.trimmingLeft;
    sums.inspectionLeft += order.inspectionLeft;

    ++m_lots;
    m_ordered += text::truncateToWhole(order.ordered);
    m_open += text::truncateToWhole(order.mouldingLeft);
    m_material += text::truncateToWhole(order.material);
}

QList<ModelProgress> OrderSums::progress() const
{
    QList<ModelProgress> progress;
    progress.reserve(m_models.size());
    for (const ModelSums &sums : m_models) {
        const qint64 ordered = wholeSum(sums.ordered);
        progress.append({sums.model, ordered, ordered - wholeSum(sums.mouldingLeft),
                         ordered - wholeSum(sums.trimmingLeft), ordered - wholeSum(sums.inspectionLeft)});
    }
    return progress;
}

QString OrderSums::summary(const QString &start, const QString &end) const
{
    const qint64 done = m_ordered - m_open;
    // Nothing ordered achieves nothing: 0%, not a division by zero.
    const qint64 rate = m_ordered == 0 ? 0 : text::roundHalfAway(static_cast<double>(done) / m_ordered * 100);
    return start + QStringLiteral(" --- ") + end + QStringLiteral(" 共接到订单 ") + QString::number(m_lots) +
           QStringLiteral(" 批次  总计订单 ") + QString::number(m_ordered) + QStringLiteral(" PCS 完成订单 ") +
           QString::number(done) + QStringLiteral(" PCS 尚欠订单 ") + QString::number(m_open) +
           QStringLiteral(" PCS 订单总用料 ") + QString::number(m_material) + QStringLiteral(" KG 达成率为 ") +
           QString::number(rate) + u'%';
}

}  // namespace varnok::orders
