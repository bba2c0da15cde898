/*
 * Checks the inbound and outbound warehouse booking windows against a test database. Each test
 * starts with two products, KXA and KXB, both with stock 120, and an order PO1 for KXA. The
 * helpers read and write a form control by its column name and choose a list row as a user would.
 * They also read the stock column, which the checks take as KXA then KXB. The tests drive both
 * directions through the same steps: filling a form from an order, months written on save, and
 * stock moved by add, modify and delete. They also cover the question before an out booking goes
 * below zero, unknown models, paging, search options and the analysis chart.
 */
#include "reporting/warehousewindow.h"
#include "tests/support/windowtest.h"
#include "ui/common/chartpanel.h"
#include "ui/common/reportlist.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace varnok;
using reporting::WarehouseDirection;

namespace {

QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

class WarehouseWindowTest : public test::WindowTest {
protected:
    // Both products share every field but the model, so the tests can tell stock moves apart only
    // by the order of the stock column.
    void SetUp() override
    {
        WindowTest::SetUp();
        for (const char *model : {"KXA", "KXB"})
            insert(u8("data_base"), {{u8("产品型号"), u8(model)},
                                     {u8("客户名称"), u8("华达")},
                                     {u8("本厂料号"), u8("BC-1")},
                                     {u8("材质"), u8("硅胶")},
                                     {u8("尺寸规格"), u8("10x20")},
                                     {u8("成品库存"), u8("120")}});
        insert(u8("po"), {{u8("订单号"), u8("PO1")}, {u8("产品型号"), u8("KXA")}});
    }

    // Returns the window as its base type, so one loop body can run the same steps for the in and
    // out windows.
    static std::unique_ptr<ui::WarehouseWindow> open(WarehouseDirection direction, const app::WindowContext &context)
    {
        if (direction == WarehouseDirection::In)
            return std::make_unique<ui::WarehouseInWindow>(context);
        return std::make_unique<ui::WarehouseOutWindow>(context);
    }
    // Reads the text of the control bound to a column through controlText, whatever kind of widget
    // that control is.
    static QString shown(const ui::DataWindow &window, const char *column)
    {
        return ui::controlText(window.control(u8(column)));
    }
    static void type(ui::DataWindow &window, const QString &column, const char *value)
    {
        ui::setControlText(window.control(column), u8(value));
    }
    // The row is selected in the list before chooseRow, so the window sees the same selection it
    // would see after a click.
    static void choose(ui::DataWindow &window, int row)
    {
        window.list()->setSelectedRow(row);
        window.chooseRow(row);
    }
    QStringList stock() { return column(u8("data_base"), u8("成品库存")); }
    // Each direction keeps its quantity in its own column, 入库数量 or 出库数量, so the loops look it up
    // instead of naming it.
    static QString quantityColumn(WarehouseDirection direction)
    {
        return reporting::warehouseTables(direction).quantityColumn;
    }
};

TEST_F(WarehouseWindowTest, AnOrderFillsTheProductAndASaveWritesTheMonths)
{
    ui::WarehouseInWindow window(context());
    auto *orders = qobject_cast<QComboBox *>(window.control(u8("订单号")));
    orders->setEditText(u8("PO1"));
    // Picking PO1 looks up its model, KXA, and fills the form from that product. The 料号 box shows
    // the product's 本厂料号.
    emit orders->textActivated(u8("PO1"));
    EXPECT_EQ(shown(window, "产品型号"), u8("KXA"));
    EXPECT_EQ(shown(window, "料号"), u8("BC-1"));
    EXPECT_EQ(shown(window, "尺寸规格"), u8("10x20"));
    EXPECT_EQ(window.list()->listModel()->headers().value(15), u8("入库月"));

    type(window, u8("生产日期"), "2024-04-28");
    type(window, u8("入库日期"), "2024-05-02");
    type(window, u8("入库数量"), "50");
    // The save writes 生产月 04 from the production date and 入库月 05 from the in date, and the form
    // shows the month it wrote.
    click(window, "按钮增加日报");
    EXPECT_EQ(interaction.lastNotice(), u8("添加入库日报成功!"));
    EXPECT_EQ(column(u8("rkrb"), u8("生产月")), QStringList({u8("04")}));
    EXPECT_EQ(column(u8("rkrb"), u8("入库月")), QStringList({u8("05")}));
    EXPECT_EQ(shown(window, "入库月"), u8("05"));

    // A chosen row shows its dates again; the mode radios only show the mode.
    choose(window, 0);
    EXPECT_EQ(shown(window, "入库日期"), u8("2024-05-02"));
    EXPECT_TRUE(find<QRadioButton>(window, "单选框修改数据")->isChecked());
    click(window, "单选框增加数据");
    EXPECT_EQ(window.mode(), app::EditMode::Modify);
}

TEST_F(WarehouseWindowTest, BookingsMoveTheStockOnceInTheirOwnTransaction)
{
    for (WarehouseDirection direction : {WarehouseDirection::In, WarehouseDirection::Out}) {
        const bool in = direction == WarehouseDirection::In;
        SCOPED_TRACE(in ? "in" : "out");
        // The stock is reset to 120 on each pass, so the in and out runs start from the same
        // numbers.
        execute(u8("UPDATE data_base SET 成品库存 = '120'"));
        auto window = open(direction, context());
        const QString quantity = quantityColumn(direction);
        const QString done = in ? u8("入库日报") : u8("出库日报");
        type(*window, u8("产品型号"), "KXA");
        type(*window, quantity, "50");
        click(*window, "按钮增加日报");
        EXPECT_EQ(interaction.lastNotice(), u8("添加") + done + u8("成功!"));
        // Adding 50 gives 120 + 50 = 170 in, or 120 − 50 = 70 out, and leaves KXB at 120.
        EXPECT_EQ(stock(), QStringList({in ? u8("170") : u8("70"), u8("120")}));

        choose(*window, 0);
        type(*window, quantity, "30");
        // Changing 50 to 30 moves only the 20 between them: 170 − 20 = 150 in, or 70 + 20 = 90
        // out.
        click(*window, "按钮增加日报");
        EXPECT_EQ(interaction.lastNotice(), u8("更新") + done + u8("成功!"));
        EXPECT_EQ(stock(), QStringList({in ? u8("150") : u8("90"), u8("120")}));

        choose(*window, 0);  // saved again unchanged
        click(*window, "按钮增加日报");
        EXPECT_EQ(stock(), QStringList({in ? u8("150") : u8("90"), u8("120")}));

        // The booking is still chosen, so this save is a modify to another product. KXA gets all
        // 30 back and returns to 120, and KXB takes the 30.
        type(*window, u8("产品型号"), "KXB");  // booked for the other product
        click(*window, "按钮增加日报");
        EXPECT_EQ(stock(), QStringList({u8("120"), in ? u8("150") : u8("90")}));

        // A booking the server refuses moves nothing.
        type(*window, quantity, "5");
        // The server refuses this batch text, and the stock stays as it was, so the stock move
        // fails together with the booking.
        type(*window, u8("材料批号"), "批\xF0\x9F\x98\x80");
        click(*window, "按钮增加日报");
        EXPECT_FALSE(interaction.lastWasSuccess());
        EXPECT_EQ(stock(), QStringList({u8("120"), in ? u8("150") : u8("90")}));

        // Deleted, the booking moves the stock back.
        interaction.clear();
        choose(*window, 0);
        click(*window, "按钮_删除日报");
        EXPECT_EQ(interaction.lastNotice(), u8("删除成品") + done + u8("成功!"));
        EXPECT_EQ(stock(), QStringList({u8("120"), u8("120")}));
    }
}

TEST_F(WarehouseWindowTest, ABookingOutBeyondTheStockAsksFirst)
{
    // Here KXA has 1800, so an out booking of 5000 would leave 1800 − 5000 = −3200, which the
    // question states.
    execute(u8("UPDATE data_base SET 成品库存 = '1800' WHERE 产品型号 = 'KXA'"));
    ui::WarehouseOutWindow window(context());
    type(window, u8("产品型号"), "KXA");
    type(window, u8("出库数量"), "5000");
    // With a no answer, no booking is written and no notice is shown, and the typed quantity stays
    // in the form to be changed.
    interaction.answer = false;  // Escape, or 否
    click(window, "按钮增加日报");
    ASSERT_EQ(interaction.questions.size(), 1);
    EXPECT_EQ(interaction.questions[0].title, u8("库存不足"));
    EXPECT_EQ(interaction.questions[0].text,
              u8("型号“KXA”的成品库存只有 1800，本次出库 5000，保存后库存将为 -3200。\n确定要保存吗？"));
    EXPECT_TRUE(interaction.notices.isEmpty());
    EXPECT_TRUE(column(u8("ckrb"), u8("Id")).isEmpty());
    EXPECT_EQ(shown(window, "出库数量"), u8("5000"));

    interaction.answer = true;
    click(window, "按钮增加日报");
    EXPECT_EQ(interaction.lastNotice(), u8("添加出库日报成功!"));
    EXPECT_EQ(stock(), QStringList({u8("-3200"), u8("120")}));

    // Within the stock, nothing is asked; a modify asks only for what it takes beyond the stock.
    // The saved booking stays chosen until the list is read again.
    interaction.clear();
    // Reading the list again drops the chosen booking, so the next save adds a new one.
    click(window, "按钮_获取列表成型");
    type(window, u8("产品型号"), "KXB");
    type(window, u8("出库数量"), "100");
    // KXB has 120, and taking 100 leaves 20, so nothing is asked.
    click(window, "按钮增加日报");
    EXPECT_TRUE(interaction.questions.isEmpty());
    EXPECT_EQ(stock(), QStringList({u8("-3200"), u8("20")}));
    // Raising 100 to 110 takes only 10 more, which the stock of 20 covers. Raising to 200 takes 90
    // more against a stock of 10, so the question shows 10, 90 and 10 − 90 = −80.
    choose(window, window.list()->findRow(u8("KXB"), 3));
    type(window, u8("出库数量"), "110");
    click(window, "按钮增加日报");
    EXPECT_TRUE(interaction.questions.isEmpty());
    type(window, u8("出库数量"), "200");
    click(window, "按钮增加日报");
    ASSERT_EQ(interaction.questions.size(), 1);
    EXPECT_EQ(interaction.questions[0].text,
              u8("型号“KXB”的成品库存只有 10，本次出库 90，保存后库存将为 -80。\n确定要保存吗？"));
}

TEST_F(WarehouseWindowTest, ABookingOfAnUnknownModelSavesAndSaysNoStockMoved)
{
    ui::WarehouseOutWindow window(context());
    type(window, u8("产品型号"), "KXZ");
    type(window, u8("出库数量"), "500");
    // The booking for KXZ is saved, then a separate message says no product has that model, and
    // neither known stock changes.
    click(window, "按钮增加日报");
    EXPECT_EQ(interaction.lastNotice(), u8("添加出库日报成功!"));
    EXPECT_EQ(column(u8("ckrb"), u8("产品型号")), QStringList({u8("KXZ")}));
    ASSERT_EQ(interaction.messages.size(), 1);
    EXPECT_EQ(interaction.messages[0].text, u8("产品信息中没有型号“KXZ”，库存没有改变。"));
    EXPECT_EQ(stock(), QStringList({u8("120"), u8("120")}));
}

TEST_F(WarehouseWindowTest, EachWindowPagesItsOwnBookings)
{
    // Thirty-three in bookings at 16 rows a page make three pages: 16, 16 and 1.
    for (int i = 1; i <= 33; ++i)
        insert(u8("rkrb"), {{u8("产品型号"), u8("M%1").arg(i)}, {u8("入库数量"), u8("1")}});
    insert(u8("ckrb"), {{u8("产品型号"), u8("OUT")}});
    ui::WarehouseInWindow in(context());
    ui::WarehouseOutWindow out(context());
    EXPECT_EQ(find<QLineEdit>(in, "总页数编辑框")->text(), u8("3"));
    EXPECT_EQ(in.list()->rowCount(), 16);
    click(in, "尾页按钮");
    // The last page holds only M33, and the next page button is off there.
    ASSERT_EQ(in.list()->rowCount(), 1);
    EXPECT_EQ(in.list()->cellText(0, 3), u8("M33"));
    EXPECT_FALSE(find<QPushButton>(in, "下页按钮")->isEnabled());
    // The out window pages its own table, which has one row, so the in bookings do not show in it.
    EXPECT_EQ(find<QLineEdit>(out, "当前页编辑框")->text(), u8("1"));
    EXPECT_EQ(out.list()->rowCount(), 1);

    // After a modify on the last page, the window stays on page 3 and shows the new quantity in
    // column 10.
    choose(in, 0);
    type(in, u8("入库数量"), "2");
    click(in, "按钮增加日报");
    EXPECT_EQ(interaction.lastNotice(), u8("更新入库日报成功!"));
    ASSERT_EQ(in.list()->rowCount(), 1);
    EXPECT_EQ(in.list()->cellText(0, 10), u8("2"));
    EXPECT_EQ(find<QLineEdit>(in, "当前页编辑框")->text(), u8("3"));
}

TEST_F(WarehouseWindowTest, SearchOptionsExcludeEachOtherAndMonthlyIsForTheAnalysis)
{
    insert(u8("ckrb"), {{u8("订单号"), u8("PO1")}, {u8("产品型号"), u8("KXA")}, {u8("出库日期"), u8("2024-05-02")}});
    insert(u8("ckrb"), {{u8("订单号"), u8("PO2")}, {u8("产品型号"), u8("KXB")}, {u8("出库日期"), u8("2024-06-02")}});
    ui::WarehouseOutWindow window(context());
    auto *byOrder = find<QRadioButton>(window, "选择框订单号");
    auto *byModel = find<QCheckBox>(window, "选择框产品型号");
    auto *monthly = find<QCheckBox>(window, "选择框按月");
    // The out window's date radio still carries the text 按入库日期, and the test pins it as it is.
    EXPECT_EQ(find<QRadioButton>(window, "选择框出库日期")->text(), u8("按入库日期"));
    // The monthly option stays hidden until a search has been made.
    EXPECT_TRUE(monthly->isHidden());

    // The order radio and the model check box turn each other off, although they are different
    // kinds of widget.
    byOrder->click();
    byModel->click();
    EXPECT_FALSE(byOrder->isChecked());
    byOrder->click();
    EXPECT_FALSE(byModel->isChecked());

    // Searching by order with no order picked gives a notice, leaves the list empty and shows the
    // monthly option.
    click(window, "按钮_搜索日报");  // no order picked
    EXPECT_EQ(interaction.lastNotice(), u8("请选择要搜索的订单号!"));
    EXPECT_EQ(window.list()->rowCount(), 0);
    EXPECT_FALSE(monthly->isHidden());

    find<QComboBox>(window, "组合框订单号查")->setEditText(u8("PO2"));
    click(window, "按钮_搜索日报");
    ASSERT_EQ(window.list()->rowCount(), 1);
    EXPECT_EQ(window.list()->cellText(0, 3), u8("KXB"));

    // Only PO1 was booked out within May, so it is the one row found; column 1 holds the order
    // number.
    find<QRadioButton>(window, "选择框出库日期")->click();
    find<QDateEdit>(window, "日期框开始日期")->setDate(QDate(2024, 5, 1));
    find<QDateEdit>(window, "日期框结束日期")->setDate(QDate(2024, 5, 31));
    click(window, "按钮_搜索日报");
    ASSERT_EQ(window.list()->rowCount(), 1);
    EXPECT_EQ(window.list()->cellText(0, 1), u8("PO1"));

    // Monthly together with a date option is refused and unticked, as the rules test expects for
    // the same flags.
    monthly->setChecked(true);
    click(window, "按钮_搜索日报");
    EXPECT_EQ(interaction.lastNotice(), u8("你不能这样搜索,按月只用于分析!"));
    EXPECT_FALSE(monthly->isChecked());
}

TEST_F(WarehouseWindowTest, AnalysisChartsThePageByProductionDate)
{
    for (const char *pieces : {"40", "100", "70"})
        insert(u8("rkrb"), {{u8("产品型号"), u8("KX") + u8(pieces)}, {u8("入库数量"), u8(pieces)}});
    ui::WarehouseInWindow window(context());
    // The window is shown so that isVisible reflects each panel's own state.
    window.show();
    // With no option picked, the analysis shows only the 外形框3 frame and no chart.
    click(window, "按钮分析");  // no option: the frame only
    EXPECT_TRUE(find<QWidget>(window, "外形框3")->isVisible());
    EXPECT_FALSE(window.analysisChart()->isVisible());

    find<QRadioButton>(window, "选择框生产日期")->click();
    click(window, "按钮分析");
    // By production date, the chart is a line with one point per booking of the page, in list
    // order, and the quantity as its value. The maximum here is 200 for a largest value of 100.
    ASSERT_TRUE(window.analysisChart()->isVisible());
    const ui::ChartData &chart = window.analysisChart()->chartData();
    EXPECT_EQ(chart.kind, ui::ChartData::Kind::Line);
    EXPECT_EQ(chart.categories, QStringList({u8("KX40"), u8("KX100"), u8("KX70")}));
    ASSERT_EQ(chart.series.size(), 1);
    EXPECT_EQ(chart.series[0].values, QList<double>({40, 100, 70}));
    EXPECT_EQ(chart.maximum, 200.0);
    EXPECT_EQ(chart.yAxisTitle, u8("生产数"));

    // The 关搜 radio hides the frame again.
    click(window, "单选框关搜");
    EXPECT_FALSE(find<QWidget>(window, "外形框3")->isVisible());
}

}  // namespace

// A second press after a booking is added changes nothing; typed dates are read as elsewhere.
TEST_F(WarehouseWindowTest, ASecondPressBooksOnceAndTypedDatesAreRead)
{
    // The stock is reset to 120 on each pass, so both directions start from the same numbers.
    for (WarehouseDirection direction : {WarehouseDirection::In, WarehouseDirection::Out}) {
        const bool in = direction == WarehouseDirection::In;
        SCOPED_TRACE(in ? "in" : "out");
        execute(u8("UPDATE data_base SET 成品库存 = '120'"));
        auto window = open(direction, context());
        const reporting::WarehouseTables &tables = reporting::warehouseTables(direction);
        type(*window, u8("产品型号"), "KXA");
        type(*window, tables.quantityColumn, "50");
        // The dates are typed in two other formats, and the checks below expect them stored as
        // dashed dates with the month taken from them.
        type(*window, u8("生产日期"), "2024年4月28日");
        type(*window, tables.dateColumn, "2024/5/2");
        const QString done = in ? u8("入库日报") : u8("出库日报");
        // The booking stays chosen after it is added, so the second press updates it. The stock
        // check after the loop shows that it moved only once.
        for (const char *notice : {"添加", "更新"}) {
            click(*window, "按钮增加日报");
            EXPECT_EQ(interaction.lastNotice(), u8(notice) + done + u8("成功!"));
        }
        EXPECT_EQ(stock(), QStringList({in ? u8("170") : u8("70"), u8("120")}));
        EXPECT_EQ(column(tables.table, u8("生产日期")), QStringList({u8("2024-04-28")}));
        EXPECT_EQ(column(tables.table, tables.dateColumn), QStringList({u8("2024-05-02")}));
        EXPECT_EQ(column(tables.table, tables.monthColumn), QStringList({u8("05")}));

        // A date that is none is refused by name; nothing moves.
        type(*window, tables.dateColumn, "下周");
        click(*window, "按钮增加日报");
        EXPECT_EQ(interaction.lastNotice(), tables.dateColumn + u8("不是有效的日期!"));
        EXPECT_EQ(stock(), QStringList({in ? u8("170") : u8("70"), u8("120")}));
    }
}
