/*
 * Checks the stock warning rule on its own, then the stock warning window and the stock query
 * window against a test database. The rule test passes stock and level texts straight to
 * isStockWarning and stockDifference. The window tests add rows to data_base through addProduct,
 * open a window on the fixture's context, and read the report list by model, which is in column 1.
 * Each search is made through the window's own controls and button. The fixture's interaction
 * record collects any notice, so a search can be checked for silence as well as for its rows.
 */
#include "reporting/stockwarnings.h"
#include "reporting/stockwindows.h"
#include "tests/support/windowtest.h"
#include "ui/common/reportlist.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

using namespace varnok;

TEST(StockWarningRule, OutsideEitherLevelAndTheDifference)
{
    // Each case gives the stock and the upper and lower levels as text, then the expected warning
    // flag and the expected difference.
    struct Case {
        const char *stock, *high, *low;
        bool warning;
        // In every row the expected difference is the higher of the two levels minus the stock, as
        // a whole number: 100 − 30 = 70, 0 − 10 = −10, and with the levels swapped 50 − 30 = 20.
        qint64 difference;
    } cases[] = {
        {"80", "100", "50", false, 20},           // within: what is missing up to the upper level
        {"30", "100", "50", true, 70},            // below the lower level
        {"120", "100", "50", true, -20},          // above: the excess, negative
        {"50", "100", "50", false, 50},           // on the lower level
        {"100", "100", "50", false, 0},           // on the upper level
        {"49.99999999", "100", "50", false, 50},  // within the tolerance
        {"49.9", "100", "50", true, 50},
        {"", "100", "50", true, 100},  // no stock text reads as 0
        {"10", "", "", true, -10},     // no levels: above an upper level of 0
        {"30", "20", "50", true, 20},  // levels the wrong way round
    };
    // SCOPED_TRACE puts the stock and levels into any failure message, so the failing row can be
    // found in the table.
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.stock << " in [" << c.low << ", " << c.high << "]");
        // The case's three texts fill the last three fields in the order stock, upper level, lower
        // level.
        const ui::StockLevels product{QStringLiteral("1"), QStringLiteral("KX1"), QString::fromUtf8(c.stock),
                                      QString::fromUtf8(c.high), QString::fromUtf8(c.low)};
        EXPECT_EQ(ui::isStockWarning(product), c.warning);
        EXPECT_EQ(ui::stockDifference(product), c.difference);
    }
}

namespace {

// Adds data_base rows and reads report lists on top of WindowTest, which supplies insert, context,
// find, click and interaction.
class StockWindowsDatabase : public test::WindowTest {
protected:
    // The levels default to 100 and 50, so a product warns only when its stock is outside 50 to
    // 100, unless the test passes other levels.
    void addProduct(const char *model, const char *stock, const char *watched, const char *high = "100",
                    const char *low = "50")
    {
        insert(QStringLiteral("data_base"), {{QStringLiteral("产品型号"), QString::fromUtf8(model)},
                                             {QStringLiteral("成品库存"), QString::fromUtf8(stock)},
                                             {QStringLiteral("预警高"), QString::fromUtf8(high)},
                                             {QStringLiteral("预警低"), QString::fromUtf8(low)},
                                             {QStringLiteral("是否预警"), QString::fromUtf8(watched)}});
    }
    // Collects the column 1 text of every row, in list order, so a whole result can be compared as
    // one list.
    static QStringList models(const ui::ReportList &list)
    {
        QStringList texts;
        for (int row = 0; row < list.rowCount(); ++row)
            texts << list.cellText(row, 1);
        return texts;
    }
};

}  // namespace

// A10 is as low as A1 but is not marked as watched. BA1's 80 lies inside its levels, so only A1
// and C2 should be listed.
TEST_F(StockWindowsDatabase, WarningWindowListsOnlyWatchedProductsOutsideTheirLevels)
{
    addProduct("A1", "10", "是");
    addProduct("A10", "10", "否");
    addProduct("BA1", "80", "是");
    addProduct("C2", "500", "是");
    ui::StockWarningWindow window(context());
    auto *list = find<ui::ReportList>(window, "超级列表框成品库存预警");
    EXPECT_EQ(models(*list), QStringList({"A1", "C2"}));
    // Column 3 shows the difference: 100 − 10 = 90 for A1, and 100 − 500 = −400 for C2.
    EXPECT_EQ(list->cellText(0, 3), QStringLiteral("90"));
    EXPECT_EQ(list->cellText(1, 3), QStringLiteral("-400"));

    // The row is selected before rowChosen is emitted, as a user click would do, and the window
    // copies that row's model into the edit box.
    list->setSelectedRow(1);
    emit list->rowChosen(1);
    EXPECT_EQ(find<QLineEdit>(window, "编辑框产品型号预警")->text(), QStringLiteral("C2"));
}

TEST_F(StockWindowsDatabase, QueryWindowSearchesExactlyOrByPart)
{
    // No product here is watched, so the query window is expected to list products whatever their
    // warning flag. The quote in C'2 checks that typed text is quoted safely in the search.
    for (const char *model : {"A1", "A10", "BA1", "C'2"})
        addProduct(model, "80", "否");
    ui::StockQueryWindow window(context());
    auto *list = find<ui::ReportList>(window, "超级列表框成品库存");
    auto *text = find<QComboBox>(window, "组合框产品型号查");
    auto *fuzzy = find<QCheckBox>(window, "选择框模糊搜索");
    EXPECT_EQ(list->rowCount(), 4);
    EXPECT_EQ(list->cellText(0, 3), QString());

    struct Case {
        const char *typed;
        bool fuzzy;
        QStringList found;
    } cases[] = {
        {"A1", true, {"A1", "A10", "BA1"}},
        {"A1", false, {"A1"}},
        {"C'2", false, {"C'2"}},
        {"'", true, {"C'2"}},
        {"A1_", true, {"A10"}},  // the user's wildcard
        {"", true, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.typed << (c.fuzzy ? " (fuzzy)" : ""));
        fuzzy->setChecked(c.fuzzy);
        text->setEditText(QString::fromUtf8(c.typed));
        // The notices are cleared before each click, so the isEmpty check only sees what this one
        // search said.
        interaction.clear();
        click(window, "按钮模糊搜索");
        EXPECT_EQ(models(*list), c.found);
        EXPECT_TRUE(interaction.notices.isEmpty());
    }

    // An empty exact search gives a notice and lists all four products again, although the empty
    // fuzzy search just before it listed none.
    fuzzy->setChecked(false);
    text->setEditText(QString());
    click(window, "按钮模糊搜索");
    EXPECT_EQ(interaction.lastNotice(), QStringLiteral("请输入要查找的型号!"));
    EXPECT_EQ(list->rowCount(), 4);

    // Row 2 is BA1 because the list keeps the order A1, A10, BA1, C'2, and choosing it fills both
    // the model box and the stock box.
    emit list->rowChosen(2);
    EXPECT_EQ(find<QLineEdit>(window, "编辑框产品型号")->text(), QStringLiteral("BA1"));
    EXPECT_EQ(find<QLineEdit>(window, "编辑框成品库存")->text(), QStringLiteral("80"));

    // A search that finds nothing leaves no stock of an earlier row in the boxes.
    text->setEditText(QStringLiteral("ZZ9"));
    click(window, "按钮模糊搜索");
    EXPECT_EQ(list->rowCount(), 0);
    EXPECT_EQ(find<QLineEdit>(window, "编辑框产品型号")->text(), QString());
    EXPECT_EQ(find<QLineEdit>(window, "编辑框成品库存")->text(), QString());
}
