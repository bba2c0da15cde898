/*
 * Checks OrderSums, which takes orders one at a time through add and then reports progress per
 * model and a one-line summary for a date range. The helper sumsOf passes a list of plain order
 * rows to add in the listed order, so each test reads as a table of orders. The per-model figures
 * count what is done: moulded, trimmed and inspected are each the quantity ordered less the
 * matching remainder. The summary counts batches and totals the quantity ordered, done and still
 * owed, adds up the material, and gives a rate achieved.
 */
#include "orders/orderprogress.h"

#include <gtest/gtest.h>

using namespace varnok::orders;

namespace {

// One order in the shape add takes it: the quantity ordered, what is left to mould, the material,
// and what is left to trim and to inspect, in the order sumsOf passes them.
struct Order {
    const char *model;
    double ordered, mouldingLeft, material, trimmingLeft, inspectionLeft;
};

OrderSums sumsOf(std::initializer_list<Order> orders)
{
    OrderSums sums;
    for (const Order &o : orders)
        sums.add(QString::fromUtf8(o.model), {o.ordered, o.mouldingLeft, o.material, o.trimmingLeft, o.inspectionLeft});
    return sums;
}

// The range's start and end are plain texts, copied into the head of the summary as they stand.
const QString May = QStringLiteral("2024-05-01");
const QString MayEnd = QStringLiteral("2024-05-31");

}  // namespace

TEST(OrderSums, ProgressPerModelAndTheSummary)
{
    // Two orders for A (1000 and 500, 200 and 500 left to mould), one for B (300, all moulded).
    const OrderSums sums =
        sumsOf({{"A", 1000, 200, 13, 1000, 600}, {"A", 500, 500, 7, 400, 500}, {"B", 300, 0, 4, 0, 300}});
    const QList<ModelProgress> progress = sums.progress();
    ASSERT_EQ(progress.size(), 2);
    // Worked figures for A: ordered 1000+500 = 1500, moulded (1000−200)+(500−500) = 800, trimmed
    // 1500−(1000+400) = 100, inspected 1500−(600+500) = 400. B has nothing left to mould or trim,
    // but all 300 left to inspect.
    struct Expected {
        const char *model;
        qint64 ordered, moulded, trimmed, inspected;
    } expected[] = {{"A", 1500, 800, 100, 400}, {"B", 300, 300, 300, 0}};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(expected[i].model);
        EXPECT_EQ(progress[i].model, QString::fromUtf8(expected[i].model));
        EXPECT_EQ(progress[i].ordered, expected[i].ordered);
        EXPECT_EQ(progress[i].moulded, expected[i].moulded);
        EXPECT_EQ(progress[i].trimmed, expected[i].trimmed);
        EXPECT_EQ(progress[i].inspected, expected[i].inspected);
    }
    // Summary: 3 orders, 1800 ordered, 1800−(200+500+0) = 1100 done, 700 owed, material 13+7+4 =
    // 24, and 1100/1800 ≈ 61.1% shown as 61%.
    EXPECT_EQ(sums.summary(May, MayEnd),
              QStringLiteral("2024-05-01 --- 2024-05-31 共接到订单 3 批次  总计订单 1800 PCS 完成订单 1100 "
                             "PCS 尚欠订单 700 PCS 订单总用料 24 KG 达成率为 61%"));
}

TEST(OrderSums, NoOrdersMakeASummaryOfZeros)
{
    const OrderSums sums;
    // A default OrderSums holds no models at all, not even one empty model.
    EXPECT_TRUE(sums.progress().isEmpty());
    EXPECT_EQ(sums.summary(May, MayEnd),
              QStringLiteral("2024-05-01 --- 2024-05-31 共接到订单 0 批次  总计订单 0 PCS 完成订单 0 PCS 尚欠订单 0 "
                             "PCS 订单总用料 0 KG 达成率为 0%"));
    // Orders of nothing: no rate to divide, 0%.
    EXPECT_TRUE(sumsOf({{"A", 0, 0, 0, 0, 0}}).summary(May, MayEnd).endsWith(QStringLiteral("达成率为 0%")));
}

TEST(OrderSums, ModelsComeInTheOrderTheyFirstAppearAndDifferByAnyCharacter)
{
    const OrderSums sums = sumsOf({{"KX-B", 1, 0, 0, 0, 0},
                                   {"KX-A", 2, 0, 0, 0, 0},
                                   {"KX-B", 4, 0, 0, 0, 0},
                                   {"KX-A ", 8, 0, 0, 0, 0},
                                   {"kx-a", 16, 0, 0, 0, 0},
                                   {"", 32, 0, 0, 0, 0}});
    QStringList models;
    QList<qint64> ordered;
    for (const ModelProgress &model : sums.progress()) {
        models << model.model;
        ordered << model.ordered;
    }
    // B's two orders add up to 1+4 = 5 and keep B in first place. A trailing space, a different
    // case and the empty text each make a model of their own.
    EXPECT_EQ(models, QStringList({"KX-B", "KX-A", "KX-A ", "kx-a", ""}));
    EXPECT_EQ(ordered, QList<qint64>({5, 2, 8, 16, 32}));
}

// A model's bar is its sum taken whole; the summary adds each order taken whole.
TEST(OrderSums, FractionsAreSummedPerModelAndTakenWholePerOrderInTheSummary)
{
    OrderSums tenths;
    for (int i = 0; i < 10; ++i)
        tenths.add(QStringLiteral("A"), {0.1, 0, 0.1, 0, 0});
    ASSERT_EQ(tenths.progress().size(), 1);
    EXPECT_EQ(tenths.progress()[0].ordered, 1);  // ten tenths are one piece, not 0.9999999999999999
    EXPECT_EQ(tenths.progress()[0].moulded, 1);
    // Taken whole one order at a time, each 0.1 counts as 0, so ten batches make 0 pieces in the
    // summary.
    EXPECT_TRUE(tenths.summary(May, MayEnd).contains(QStringLiteral("共接到订单 10 批次  总计订单 0 PCS")));

    // A: ordered 2.5+2.5 = 5, moulded (2.5−1.5)+(2.5−0.5) = 3. B's −1.5 becomes −1.
    const OrderSums halves = sumsOf({{"A", 2.5, 1.5, 0, 0, 0}, {"A", 2.5, 0.5, 0, 0, 0}, {"B", -1.5, 0, 0, 0, 0}});
    EXPECT_EQ(halves.progress()[0].ordered, 5);
    EXPECT_EQ(halves.progress()[0].moulded, 3);
    EXPECT_EQ(halves.progress()[1].ordered, -1);  // toward zero
    // Each order taken whole: ordered 2+2−1 = 3, done 1+2−1 = 2, owed 3−2 = 1.
    EXPECT_TRUE(halves.summary(May, MayEnd).contains(QStringLiteral("总计订单 3 PCS 完成订单 2 PCS 尚欠订单 1 PCS")));
}
