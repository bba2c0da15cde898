/*
 * Checks the order lookups against a test database that the fixture fills. It stores two products,
 * KXA and KXB, whose customer is the model followed by 客户. It stores two orders: PO1 for KXA, and
 * P'O2 for KXZ, a model with no product. findOrderAndProduct returns the order's row and its
 * product's row, and orderNumberTaken tells whether a number is stored.
 */
#include "orders/orderstore.h"
#include "tests/support/databasetest.h"

using namespace varnok;

namespace {

// Lets column names and values be written as UTF-8 literals.
QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

class OrderStoreTest : public test::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        for (const char *model : {"KXA", "KXB"})
            insert(u8("data_base"), {{u8("产品型号"), u8(model)}, {u8("客户名称"), u8(model) + u8("客户")}});
        insert(u8("po"), {{u8("订单号"), u8("PO1")}, {u8("产品型号"), u8("KXA")}});
        insert(u8("po"), {{u8("订单号"), u8("P'O2")}, {u8("产品型号"), u8("KXZ")}});
    }
};

// The order decides the product; only without an order does the model the form shows count.
TEST_F(OrderStoreTest, AnOrderLeadsToItsOwnProductElseTheFormsModelIsLookedUp)
{
    // When the order exists, its model picks the product and the form's model is ignored. Only a
    // missing order falls back to the form's model. A missing row reads as empty texts, so an
    // empty model or customer means nothing was found.
    const struct {
        const char *order;
        const char *formModel;
        const char *foundOrderModel;
        const char *foundCustomer;
    } cases[] = {
        {"PO1", "KXB", "KXA", "KXA客户"},   // the order's model, not the form's
        {"P'O2", "KXB", "KXZ", ""},         // the order's model names no product
        {"PO9", "KXB", "", "KXB客户"},      // no such order: the form's model
        {"PO9", "", "", ""},
    };
    db::DbSession session = database.connect();
    for (const auto &c : cases) {
        const orders::OrderAndProduct found = orders::findOrderAndProduct(session, u8(c.order), u8(c.formModel));
        EXPECT_EQ(found.order.value(u8("产品型号")), u8(c.foundOrderModel)) << c.order << " " << c.formModel;
        EXPECT_EQ(found.product.value(u8("客户名称")), u8(c.foundCustomer)) << c.order << " " << c.formModel;
    }
}

TEST_F(OrderStoreTest, AnOrderNumberIsTakenOnlyWhenItMatchesExactly)
{
    db::DbSession session = database.connect();
    // Matching is exact. A quote inside a number is still found, while a trailing space, or a text
    // shaped like an always-true condition, matches nothing.
    EXPECT_TRUE(orders::orderNumberTaken(session, u8("PO1")));
    EXPECT_TRUE(orders::orderNumberTaken(session, u8("P'O2")));
    EXPECT_FALSE(orders::orderNumberTaken(session, u8("PO1 ")));
    EXPECT_FALSE(orders::orderNumberTaken(session, u8("' OR '1'='1")));
}

}  // namespace
