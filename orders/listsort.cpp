#include "orders/listsort.h"

#include "text/numbertext.h"

#include <cmath>

namespace varnok::orders {

namespace {

constexpr double Tolerance = 1e-7;

}  // namespace

QList<int> sortOrderByKeys(const QStringList &keys)
{
    QList<double> placed;
    QList<int> order;
    for (int row = 0; row < keys.size(); ++row) {
        const double key = text::toNumber(keys[row].trimmed());
        qsizetype at = 0;
        if (placed.isEmpty() || key - placed.last() >= -Tolerance) {
            at = placed.size();
        } else if (key - placed.first() <= Tolerance) {
            at = 0;
        } else {
            // Strictly between the first and the last: halve until two neighbours remain.
            qsizetype low = 0;
            qsizetype high = placed.size() - 1;
            while (low < high - 1) {
                const qsizetype middle = (low + high) / 2;
                if (std::abs(key - placed[middle]) <= Tolerance) {
                    low = middle;
                    break;
                }
                if (key > placed[middle])
                    low = middle;
                else
                    high = middle;
            }
            at = low + 1;
        }
        placed.insert(at, key);
        order.insert(at, row);
    }
    return order;
}

}  // namespace varnok::orders
