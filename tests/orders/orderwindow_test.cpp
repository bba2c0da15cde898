/*
 * Drives OrderWindow through its own controls on a test database that holds two products: KXA with
 * stock 200 and KXB with stock 0, both with 4 cavities and 10 shots. The helpers find controls by
 * the po column they edit. stored reads back a whole po column, and save presses the one button
 * that adds or updates depending on the mode. The fixture's interaction records the notices,
 * messages and questions the window gives, and interaction.answer sets the reply to its questions.
 * The tests cover adding and modifying orders, moving remainders when the quantity changes,
 * duplicate numbers, planning, the model pick list, searching, the progress chart and summary, and
 * export.
 */
#include "orders/orderprogress.h"
#include "orders/orderwindow.h"
#include "output/reportexport.h"
#include "templatelib/templatelibrary.h"
#include "tests/support/windowtest.h"
#include "text/datetimetext.h"
#include "text/numbertext.h"
#include "ui/common/chartpanel.h"
#include "ui/common/reportlist.h"

#include <QChart>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <functional>

using namespace varnok;

namespace {

class OrderWindowTest : public test::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        addProduct("KXA", "200", "4", "10");
        addProduct("KXB", "0", "4", "10");
        // Built after the products exist, so every test starts with both of them stored.
        window = std::make_unique<ui::OrderWindow>(context());
    }

    // Every product shares the customer 华瑞, a weight of 50 per shot and the colour 黑色. Only stock,
    // cavities and shots differ.
    void addProduct(const char *model, const char *stock, const char *cavities, const char *shots)
    {
        insert(QStringLiteral("data_base"), {{QStringLiteral("产品型号"), QString::fromUtf8(model)},
                                             {QStringLiteral("客户名称"), QStringLiteral("华瑞")},
                                             {QStringLiteral("成品库存"), QString::fromUtf8(stock)},
                                             {QStringLiteral("穴数"), QString::fromUtf8(cavities)},
                                             {QStringLiteral("成型产能模"), QString::fromUtf8(shots)},
                                             {QStringLiteral("每模料重"), QStringLiteral("50")},
                                             {QStringLiteral("产品颜色"), QStringLiteral("黑色")}});
    }
    // The trimming and inspection remainders start at the quantity ordered, while the moulding
    // remainder is passed in. No material is stored, so summaries over these orders show 0 KG.
    void addOrder(const char *date, const char *number, const char *model, const char *ordered, const char *left)
    {
        insert(QStringLiteral("po"), {{QStringLiteral("下单日期"), QString::fromUtf8(date)},
                                      {QStringLiteral("订单号"), QString::fromUtf8(number)},
                                      {QStringLiteral("产品型号"), QString::fromUtf8(model)},
                                      {QStringLiteral("客户名称"), QStringLiteral("华瑞")},
                                      {QStringLiteral("订单数"), QString::fromUtf8(ordered)},
                                      {QStringLiteral("剩余单数"), QString::fromUtf8(left)},
                                      {QStringLiteral("拆边余单"), QString::fromUtf8(ordered)},
                                      {QStringLiteral("检查余单"), QString::fromUtf8(ordered)}});
    }

    // setControlText and controlText let type and shown work for any kind of control bound to a
    // column.
    void type(const char *column, const QString &text)
    {
        ui::setControlText(window->control(QString::fromUtf8(column)), text);
    }
    QString shown(const char *column) const { return ui::controlText(window->control(QString::fromUtf8(column))); }
    // Every stored value of one po column, one entry per row.
    QStringList stored(const char *name) { return column(QStringLiteral("po"), QString::fromUtf8(name)); }
    // The same button adds in Add mode and updates in Modify mode.
    void save() { click(*window, "按钮增加订单"); }
    void tick(const char *name, bool on = true) { find<QCheckBox>(*window, name)->setChecked(on); }
    // Marks the row as selected in the list, then calls chooseRow, which is the step that fills
    // the form.
    void choose(int row)
    {
        window->list()->setSelectedRow(row);
        window->chooseRow(row);
    }
    // lookupOrderProduct comes first and fills in the product's fields, stock among them. The date
    // is typed in its Chinese form and is stored as 2024-05-07.
    void enterNewOrder(const char *number, const char *model, const char *ordered)
    {
        window->lookupOrderProduct(QString::fromUtf8(model));
        type("产品型号", QString::fromUtf8(model));
        type("订单号", QString::fromUtf8(number));
        type("订单数", QString::fromUtf8(ordered));
        type("下单日期", QStringLiteral("2024年5月7日"));
    }

    std::unique_ptr<ui::OrderWindow> window;
};

}  // namespace

TEST_F(OrderWindowTest, ANewOrderStartsItsRemaindersAndKeepsTheProductsFieldsForTheNext)
{
    enterNewOrder("PO1", "KXA", "1000");
    EXPECT_EQ(shown("成品库存"), QStringLiteral("200"));
    // Saved with stock 200 on the form: 1000 − 200 = 800 is left to mould, the other remainders
    // start at 1000, and the colour is copied from the product.
    save();
    EXPECT_EQ(interaction.lastNotice(), QStringLiteral("添加订单成功!"));
    EXPECT_EQ(stored("下单日期"), QStringList({"2024-05-07"}));
    EXPECT_EQ(stored("剩余单数"), QStringList({"800"}));
    EXPECT_EQ(stored("拆边余单"), QStringList({"1000"}));
    EXPECT_EQ(stored("检查余单"), QStringList({"1000"}));
    EXPECT_EQ(stored("是否完成"), QStringList({"否"}));
    EXPECT_EQ(stored("产品颜色"), QStringList({"黑色"}));
    // The window stays on the order it added, so a second press adds no copy.
    EXPECT_EQ(window->mode(), app::EditMode::Modify);
    EXPECT_EQ(shown("订单号"), QStringLiteral("PO1"));
    save();
    EXPECT_EQ(interaction.lastNotice(), QStringLiteral("更新订单成功!"));
    EXPECT_EQ(stored("订单号"), QStringList({"PO1"}));
    // The next order starts from an empty form, the customer's PO number too, with a number of its own.
    type("客户订单号", QStringLiteral("C-1"));
    // This save updates PO1 again; only the radio button below empties the form.
    save();
    click(*window, "单选框增加订单");
    EXPECT_EQ(window->mode(), app::EditMode::Add);
    EXPECT_EQ(shown("订单号"), QString());
    EXPECT_EQ(shown("订单数"), QString());
    EXPECT_EQ(shown("客户订单号"), QString());
    EXPECT_TRUE(window->control(QStringLiteral("订单号"))->isEnabled());
    // Three saves, yet only one order is stored.
    EXPECT_EQ(window->list()->rowCount(), 1);
}

TEST_F(OrderWindowTest, AModifyKeepsTheCountDownOfTheDailyReportsAndNeverWipesTheOrder)
{
    enterNewOrder("PO1", "KXA", "1000");
    save();
    // Rows load into the form only in Modify mode, so the radio button is clicked before choose.
    QTest::mouseClick(find<QRadioButton>(*window, "单选框修改订单"), Qt::LeftButton);
    choose(0);
    EXPECT_EQ(window->mode(), app::EditMode::Modify);
    // In Modify mode the number cannot be edited.
    EXPECT_FALSE(window->control(QStringLiteral("订单号"))->isEnabled());
    // A daily report counts the order down while the clerk edits it.
    execute(QStringLiteral("UPDATE po SET 剩余单数 = '500', 拆边余单 = '900'"));
    type("客户订单号", QStringLiteral("C-9"));
    save();
    EXPECT_EQ(interaction.lastNotice(), QStringLiteral("更新订单成功!\n该记录已被其他电脑修改，窗口已重新读取该记录。"));
    // The save writes the clerk's change but keeps the remainders the other computer stored, and
    // the notice says the form was read again.
    EXPECT_EQ(stored("客户订单号"), QStringList({"C-9"}));
    EXPECT_EQ(stored("剩余单数"), QStringList({"500"}));
    EXPECT_EQ(stored("拆边余单"), QStringList({"900"}));

    // The updated order stays chosen: a second press updates it again and adds no copy.
    EXPECT_EQ(window->mode(), app::EditMode::Modify);
    EXPECT_EQ(shown("订单号"), QStringLiteral("PO1"));
    type("客户订单号", QStringLiteral("C-10"));
    save();
    EXPECT_EQ(interaction.lastNotice(), QStringLiteral("更新订单成功!"));
    EXPECT_EQ(stored("订单号"), QStringList({"PO1"}));
    EXPECT_EQ(stored("客户订单号"), QStringList({"C-10"}));
    EXPECT_EQ(stored("订单数"), QStringList({"1000"}));

    // An emptied 成型余单 starts the progress again from the order.
    QTest::mouseClick(find<QRadioButton>(*window, "单选框修改订单"), Qt::LeftButton);
    choose(0);
    // An emptied moulding remainder is worked out afresh from 1000 and stock 200. The typed 是 is
    // not kept, so the order counts as not complete again.
    type("剩余单数", QString());
    type("是否完成", QStringLiteral("是"));
    save();
    EXPECT_EQ(stored("剩余单数"), QStringList({"800"}));
    EXPECT_EQ(stored("拆边余单"), QStringList({"1000"}));
    EXPECT_EQ(stored("是否完成"), QStringList({"否"}));
}

// A changed 订单数 moves the three remainders by the difference, after the clerk agreed: from what
// is stored at the save, so a daily report counted meanwhile still counts; a remainder the clerk typed
// is saved as typed.
TEST_F(OrderWindowTest, AChangedOrderQuantityMovesTheRemaindersByTheDifferenceWhenAgreed)
{
    addOrder("2024-05-07", "PO1", "KXA", "12000", "784");
    window->reload();
    QTest::mouseClick(find<QRadioButton>(*window, "单选框修改订单"), Qt::LeftButton);
    choose(0);
    type("订单数", QStringLiteral("15000"));
    // Answering no saves nothing, but the typed quantity stays on the form.
    interaction.answer = false;
    save();
    ASSERT_EQ(interaction.questions.size(), 1);
    // Each remainder moves by 15000 − 12000 = 3000, and the question lists every one.
    EXPECT_EQ(interaction.questions.last().text,
              QStringLiteral("订单“PO1”的订单数由 12000 改为 15000，余单随之增加 3000：\n成型余单 784 → 3784\n"
                             "拆边余单 12000 → 15000\n检查余单 12000 → 15000\n\n确定修改吗？"));
    EXPECT_EQ(stored("订单数"), QStringList({"12000"}));
    EXPECT_EQ(shown("订单数"), QStringLiteral("15000"));  // kept as typed

    interaction.answer = true;
    // The difference is added to what is stored at the save: 700 + 3000 = 3700, not the 784 + 3000
    // = 3784 the question showed.
    execute(QStringLiteral("UPDATE po SET 剩余单数 = '700'"));  // a daily report counted 84 meanwhile
    save();
    // The form shows the record as stored now, and says why.
    EXPECT_EQ(interaction.lastNotice(),
              QStringLiteral("更新订单成功!\n该记录已被其他电脑修改，窗口已重新读取该记录。"));
    // After the reread the form shows the stored 3700.
    EXPECT_EQ(shown("剩余单数"), QStringLiteral("3700"));
    EXPECT_EQ(stored("订单数"), QStringList({"15000"}));
    EXPECT_EQ(stored("剩余单数"), QStringList({"3700"}));
    EXPECT_EQ(stored("拆边余单"), QStringList({"15000"}));
    EXPECT_EQ(stored("检查余单"), QStringList({"15000"}));

    // Down again, with 拆边余单 typed by the clerk: the others move, that one is saved as typed.
    QTest::mouseClick(find<QRadioButton>(*window, "单选框修改订单"), Qt::LeftButton);
    choose(0);
    type("订单数", QStringLiteral("14000"));
    // A trimming remainder the clerk typed is left out of the question and saved as typed. The
    // moulding and inspection remainders still drop by 1000.
    type("拆边余单", QStringLiteral("9000"));
    save();
    EXPECT_TRUE(interaction.questions.last().text.contains(QStringLiteral("减少 1000：\n成型余单 3700 → 2700\n检查余单")))
        << interaction.questions.last().text.toStdString();
    EXPECT_EQ(stored("剩余单数"), QStringList({"2700"}));
    EXPECT_EQ(stored("拆边余单"), QStringList({"9000"}));
    EXPECT_EQ(stored("检查余单"), QStringList({"14000"}));

    // Other changes ask nothing and move nothing.
    const qsizetype asked = interaction.questions.size();
    QTest::mouseClick(find<QRadioButton>(*window, "单选框修改订单"), Qt::LeftButton);
    choose(0);
    type("客户订单号", QStringLiteral("C-1"));
    save();
    EXPECT_EQ(interaction.questions.size(), asked);
    EXPECT_EQ(stored("剩余单数"), QStringList({"2700"}));
}

// An order stored twice under one number before the numbers had keys: the later one has none, and
// a modify that keeps its number is still saved.
TEST_F(OrderWindowTest, AnOrderSharingItsNumberFromBeforeStillSavesWhenItKeepsIt)
{
    addOrder("2024-05-07", "PO1", "KXA", "1000", "800");
    addOrder("2024-05-08", "PO1", "KXA", "2000", "2000");
    // unique_values keys only record 1 under PO1. Record 2 carries the same number with no key.
    execute(QStringLiteral("INSERT INTO unique_values (`表名`, `列名`, `值`, `记录Id`) VALUES ('po', '订单号', 'PO1', 1)"));
    window->reload();
    QTest::mouseClick(find<QRadioButton>(*window, "单选框修改订单"), Qt::LeftButton);
    // Column 0 of the list holds the record id, so this picks the second PO1.
    choose(window->list()->findRow(QStringLiteral("2"), 0));
    ASSERT_EQ(shown("订单数"), QStringLiteral("2000"));
    type("客户订单号", QStringLiteral("C-2"));
    save();
    EXPECT_EQ(interaction.lastNotice(), QStringLiteral("更新订单成功!"));
    // Only the second PO1 changed; the first keeps its empty customer PO number.
    EXPECT_EQ(stored("客户订单号"), QStringList({"", "C-2"}));
    // No key is added for record 2, so the keys still name record 1 alone.
    EXPECT_EQ(database.connect().query(QStringLiteral("SELECT GROUP_CONCAT(`记录Id`) FROM unique_values")).value(0),
              QStringLiteral("1"));
}

TEST_F(OrderWindowTest, ANumberAlreadyGivenIsRefusedNamingIt)
{
    addOrder("2024-05-07", "PO1", "KXA", "1000", "800");
    window->reload();
    enterNewOrder("PO1", "KXA", "300");
    save();
    EXPECT_EQ(interaction.lastNotice(), QStringLiteral("订单号“PO1”已存在，不能重复!"));
    EXPECT_EQ(stored("订单数"), QStringList({"1000"}));
    // The refused form keeps its values so the clerk can correct the number.
    EXPECT_EQ(shown("订单数"), QStringLiteral("300"));  // kept to be corrected

    // Another number goes through; changing it to a number in use is refused as well.
    type("订单号", QStringLiteral("PO2"));
    save();
    EXPECT_EQ(stored("订单号"), QStringList({"PO1", "PO2"}));
    QTest::mouseClick(find<QRadioButton>(*window, "单选框修改订单"), Qt::LeftButton);
    // Column 2 of the list holds the order number.
    choose(window->list()->findRow(QStringLiteral("PO2"), 2));
    ASSERT_EQ(shown("订单号"), QStringLiteral("PO2"));
    type("订单号", QStringLiteral("PO1"));
    save();
    EXPECT_EQ(interaction.lastNotice(), QStringLiteral("订单号“PO1”已存在，不能重复!"));
    EXPECT_EQ(stored("订单号"), QStringList({"PO1", "PO2"}));
}

TEST_F(OrderWindowTest, RowsLoadOnlyWhileModifyIsTicked)
{
    addOrder("2024-05-07", "PO1", "KXA", "1000", "800");
    window->reload();
    // In Add mode a chosen row fills in nothing.
    choose(0);
    EXPECT_EQ(window->mode(), app::EditMode::Add);
    EXPECT_EQ(shown("订单号"), QString());
    QTest::mouseClick(find<QRadioButton>(*window, "单选框修改订单"), Qt::LeftButton);
    // The modify radio button renames both the window and the save button.
    EXPECT_EQ(window->windowTitle(), QStringLiteral("修改订单"));
    choose(0);
    EXPECT_EQ(shown("订单号"), QStringLiteral("PO1"));
    EXPECT_EQ(find<QPushButton>(*window, "按钮增加订单")->text(), QStringLiteral("修改订单"));
}

TEST_F(OrderWindowTest, GeneratedNumbersFollowTheLastOrderAndDuplicatesOnlyWarn)
{
    const QDate today = QDate::currentDate();
    // Today's date with no padding, built the same way as generateOrderNumber does it. With no
    // orders stored, the number ends in 00 and nothing is said.
    const QString day = QStringLiteral("%1%2%3").arg(today.year()).arg(today.month()).arg(today.day());
    window->newOrderNumber();
    EXPECT_EQ(shown("订单号"), QStringLiteral("PO") + day + QStringLiteral("00"));
    EXPECT_TRUE(interaction.messages.isEmpty());

    addOrder("2024-05-07", "PO1", "KXA", "1000", "800");
    // With two orders stored, the next number ends in 02, which the second order already carries.
    addOrder("2024-05-08", (QStringLiteral("PO") + day + QStringLiteral("02")).toUtf8().constData(), "KXA", "10", "10");
    window->reload();
    window->newOrderNumber();
    EXPECT_EQ(shown("订单号"), QStringLiteral("PO") + day + QStringLiteral("02"));
    // The clash only draws a warning; the generated number stays on the form.
    ASSERT_EQ(interaction.messages.size(), 1);
    EXPECT_EQ(interaction.messages[0].text, QStringLiteral("订单号有重复请重新输入！"));
}

TEST_F(OrderWindowTest, PlanningFromAStartDate)
{
    window->lookupOrderProduct(QStringLiteral("KXA"));
    type("订单数", QStringLiteral("1000"));
    const QDate start(2024, 5, 7);
    // Setting the start date is what runs the planning. With KXA's 4 cavities, 10 shots and 50 per
    // shot, the figures match the first planning case in the rules test.
    find<QDateEdit>(*window, "日期框_时间3")->setDate(start);
    EXPECT_EQ(shown("预计生产日期"), text::plainDateText(start));
    EXPECT_EQ(shown("产生工时"), QStringLiteral("25"));
    EXPECT_EQ(shown("预计用料"), QStringLiteral("13"));
    EXPECT_EQ(shown("预计完成日期"), text::plainDateText(start.addDays(3)));

    // Without cavities nothing can be planned, and nothing changes.
    type("穴数", QStringLiteral("0"));
    find<QDateEdit>(*window, "日期框_时间3")->setDate(start.addDays(10));
    // The refusal is a notice, and the new date in the box is not copied into 预计生产日期.
    EXPECT_EQ(interaction.lastNotice(), QStringLiteral("穴数或成型产能模为零,无法计算!"));
    EXPECT_EQ(shown("预计完成日期"), text::plainDateText(start.addDays(3)));
    EXPECT_EQ(shown("预计生产日期"), text::plainDateText(start));
}

TEST_F(OrderWindowTest, ThePickListFollowsTheModelText)
{
    auto *modelBox = qobject_cast<QLineEdit *>(window->control(QStringLiteral("产品型号")));
    auto *picks = find<ui::ReportList>(*window, "超级列表框_数据源");
    modelBox->setFocus();
    // Only KXB contains B, so one row is offered.
    QTest::keyClicks(modelBox, QStringLiteral("B"));
    EXPECT_FALSE(picks->isHidden());
    ASSERT_EQ(picks->rowCount(), 1);
    picks->setSelectedRow(0);
    // Choosing a row fills the model, customer and cavities from the product and hides the list.
    emit picks->rowChosen(0);
    EXPECT_TRUE(picks->isHidden());
    EXPECT_EQ(shown("产品型号"), QStringLiteral("KXB"));
    EXPECT_EQ(shown("客户名称"), QStringLiteral("华瑞"));
    EXPECT_EQ(shown("穴数"), QStringLiteral("4"));
}

TEST_F(OrderWindowTest, ThePickListClosesLikeADropDownAndKeepsTheTypedText)
{
    // The window is shown and made active so that focus changes and clicks reach its boxes.
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    auto *modelBox = qobject_cast<QLineEdit *>(window->control(QStringLiteral("产品型号")));
    auto *picks = find<ui::ReportList>(*window, "超级列表框_数据源");
    const struct {
        const char *name;
        std::function<void()> leave;
    } ways[] = {
        {"Escape in the model box", [&] { QTest::keyClick(modelBox, Qt::Key_Escape); }},
        {"a click in another box",
         [&] { QTest::mouseClick(window->control(QStringLiteral("订单数")), Qt::LeftButton); }},
        {"a click on the window", [&] { QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(2, 2)); }},
        {"the keyboard to another box", [&] { window->control(QStringLiteral("客户料号"))->setFocus(); }},
    };
    for (const auto &way : ways) {
        SCOPED_TRACE(way.name);
        // Each way starts from a fresh KX, which both products match, so the list is open before
        // the box is left.
        modelBox->clear();
        modelBox->setFocus();
        QTest::keyClicks(modelBox, QStringLiteral("KX"));
        ASSERT_FALSE(picks->isHidden());
        way.leave();
        EXPECT_TRUE(picks->isHidden());
        // Leaving keeps the typed text; no product is picked on the way out.
        EXPECT_EQ(modelBox->text(), QStringLiteral("KX"));
    }
    // A click inside the list or the box keeps it open.
    modelBox->setFocus();
    QTest::keyClicks(modelBox, QStringLiteral("A"));
    // The box now holds KXA, the KX left by the loop plus A, and a click inside it leaves the list
    // open.
    QTest::mouseClick(modelBox, Qt::LeftButton);
    EXPECT_FALSE(picks->isHidden());
}

TEST_F(OrderWindowTest, TheDeleteQuestionNamesTheOrderNumber)
{
    addOrder("2024-05-07", "PO1", "KXA", "1000", "800");
    window->reload();
    // Answering no keeps the order.
    interaction.answer = false;
    window->list()->setSelectedRow(0);
    window->chooseRow(0);
    click(*window, "按钮_删除订单");
    ASSERT_EQ(interaction.questions.size(), 1);
    EXPECT_EQ(interaction.questions[0].text, QStringLiteral("确定要删除订单号“PO1”吗？"));
    EXPECT_EQ(stored("订单号"), QStringList{QStringLiteral("PO1")});
}

TEST_F(OrderWindowTest, TheSearchPanelOpensClearOfTheFormButtons)
{
    // The window's own size and two common screen sizes.
    for (const QSize size : {window->size(), QSize(1366, 698), QSize(1920, 1010)}) {
        SCOPED_TRACE(size.width());
        window->resize(size);
        window->show();
        find<QRadioButton>(*window, "单选框开启搜索")->click();
        QCoreApplication::processEvents();  // the panel moves aside once the window's layout is done
        auto *panel = find<QWidget>(*window, "外形框1");
        ASSERT_TRUE(panel->isVisible());
        // The panel must clear both buttons and all three radio buttons, and fit inside the
        // window.
        for (const char *name : {"按钮增加订单", "按钮_删除订单", "单选框增加订单", "单选框修改订单", "单选框关闭搜索"})
            EXPECT_FALSE(panel->geometry().intersects(find<QWidget>(*window, name)->geometry())) << name;
        EXPECT_TRUE(window->rect().contains(panel->geometry()));
        find<QRadioButton>(*window, "单选框关闭搜索")->click();
    }
}

TEST_F(OrderWindowTest, SearchesTellWhatIsMissing)
{
    addOrder("2024-05-07", "PO1", "KXA", "1000", "800");
    addOrder("2024-06-07", "PO2", "KXB", "300", "0");
    window->reload();
    // No tick at all brings a critical message box, and the list is left empty.
    click(*window, "按钮_搜索订单");
    ASSERT_EQ(interaction.messages.size(), 1);
    EXPECT_EQ(interaction.messages[0].text, QStringLiteral("请选择要搜索的类型！"));
    EXPECT_EQ(interaction.messages[0].icon, app::Interaction::Icon::Critical);
    EXPECT_EQ(window->list()->rowCount(), 0);

    tick("选择框按内单号");
    click(*window, "按钮_搜索订单");
    // The internal-number tick without a number gives a notice, not a message box.
    EXPECT_EQ(interaction.lastNotice(), QStringLiteral("请输入要搜索的订单号!"));
    find<QLineEdit>(*window, "编辑框_搜索订单")->setText(QStringLiteral("PO2"));
    click(*window, "按钮_搜索订单");
    ASSERT_EQ(window->list()->rowCount(), 1);
    EXPECT_EQ(window->list()->cellText(0, 2), QStringLiteral("PO2"));

    tick("选择框按内单号", false);
    tick("选择框按日期");
    find<QDateEdit>(*window, "日期框开始日期")->setDate(QDate(2024, 5, 1));
    find<QDateEdit>(*window, "日期框结束日期")->setDate(QDate(2024, 5, 31));
    // Only PO1 falls in May; PO2 is dated in June.
    click(*window, "按钮_搜索订单");
    ASSERT_EQ(window->list()->rowCount(), 1);
    EXPECT_EQ(window->list()->cellText(0, 2), QStringLiteral("PO1"));
}

TEST_F(OrderWindowTest, ProgressChartAndSummaryPerModel)
{
    addOrder("2024-05-02", "PO1", "A", "1000", "200");
    addOrder("2024-05-03", "PO2", "A", "500", "500");
    addOrder("2024-05-04", "PO3", "B", "300", "0");
    window->reload();

    tick("选择框按客户");
    // The customer tick alone cannot be analysed. This notice ends in a half-width !, unlike the
    // search's message, and the list keeps its three orders.
    click(*window, "按钮_分析订单");
    EXPECT_EQ(interaction.lastNotice(), QStringLiteral("请选择要搜索的类型!"));
    EXPECT_EQ(window->list()->rowCount(), 3);

    tick("选择框按客户", false);
    tick("选择框按日期");
    find<QDateEdit>(*window, "日期框开始日期")->setDate(QDate(2024, 5, 1));
    find<QDateEdit>(*window, "日期框结束日期")->setDate(QDate(2024, 5, 31));
    click(*window, "按钮_分析订单");
    auto *chart = find<ui::ChartPanel>(*window, "柱状图控件订单进度");
    EXPECT_FALSE(chart->isHidden());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("订单进度柱状图"));
    const ui::ChartData &data = chart->chartData();
    EXPECT_EQ(data.categories, QStringList({"A", "B"}));
    ASSERT_EQ(data.series.size(), 4);
    EXPECT_EQ(data.series[0].name, QStringLiteral("订单"));
    // These are the figures of the first OrderSums case: A ordered 1000+500 with 800 moulded, and
    // B ordered 300 with all 300 moulded.
    EXPECT_EQ(data.series[0].values, QList<double>({1500, 300}));
    EXPECT_EQ(data.series[1].name, QStringLiteral("已成型数"));
    EXPECT_EQ(data.series[1].values, QList<double>({800, 300}));
    EXPECT_EQ(data.series[0].colour, 255);  // red
    // The summary shows 0 KG because addOrder stores no material.
    EXPECT_EQ(find<QLabel>(*window, "透明标签报告")->text(),
              QStringLiteral("2024-05-01 --- 2024-05-31 共接到订单 3 批次  总计订单 1800 PCS 完成订单 1100 PCS "
                             "尚欠订单 700 PCS 订单总用料 0 KG 达成率为 61%"));
    // The list is back to single orders; the form is out of the way but for stock and kind.
    EXPECT_EQ(window->list()->rowCount(), 3);
    EXPECT_TRUE(window->control(QStringLiteral("订单号"))->isHidden());
    EXPECT_FALSE(window->control(QStringLiteral("成品库存"))->isHidden());

    // Closing the chart hides the summary too, and brings back the form and the title for adding.
    click(*window, "单选框关闭进度图");
    EXPECT_TRUE(chart->isHidden());
    EXPECT_TRUE(find<QLabel>(*window, "透明标签报告")->isHidden());
    EXPECT_FALSE(window->control(QStringLiteral("订单号"))->isHidden());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("增加订单----双击产品型号会自动显示相应数据"));
}

// 年报 charts the orders listed when it is pressed; its summary is of the orders the search finds.
TEST_F(OrderWindowTest, YearlyChartIsOfTheListedOrdersAndItsSummaryOfTheSearch)
{
    addOrder("2024-05-02", "PO1", "A", "1000", "200");
    addOrder("2024-05-03", "PO2", "B", "300", "0");
    addOrder("2024-05-04", "PO3", "A", "500", "500");
    window->reload();
    tick("选择框按内单号");
    find<QLineEdit>(*window, "编辑框_搜索订单")->setText(QStringLiteral("PO2"));
    find<QDateEdit>(*window, "日期框开始日期")->setDate(QDate(2024, 5, 1));
    find<QDateEdit>(*window, "日期框结束日期")->setDate(QDate(2024, 5, 31));

    // The chart uses all three listed orders, though the ticked search finds PO2 only.
    click(*window, "按钮年报");
    const ui::ChartData &data = find<ui::ChartPanel>(*window, "柱状图控件订单进度")->chartData();
    EXPECT_EQ(data.categories, QStringList({"A", "B"}));
    ASSERT_EQ(data.series.size(), 4);
    EXPECT_EQ(data.series[0].values, QList<double>({1500, 300}));
    EXPECT_EQ(data.series[1].values, QList<double>({800, 300}));
    // The summary comes from the search: one order of 300, all moulded, so 100%.
    EXPECT_EQ(find<QLabel>(*window, "透明标签报告")->text(),
              QStringLiteral("2024-05-01 --- 2024-05-31 共接到订单 1 批次  总计订单 300 PCS 完成订单 300 PCS "
                             "尚欠订单 0 PCS 订单总用料 0 KG 达成率为 100%"));
    // After 年报 the list shows the search's result.
    ASSERT_EQ(window->list()->rowCount(), 1);
    EXPECT_EQ(window->list()->cellText(0, 2), QStringLiteral("PO2"));

    // 报告 alone searches and sums again; the chart stays as it was.
    find<QLineEdit>(*window, "编辑框_搜索订单")->setText(QStringLiteral("PO3"));
    // 报告 runs the search again, now for PO3: 500 ordered, with all 500 still left to mould.
    click(*window, "按钮报告");
    EXPECT_TRUE(find<QLabel>(*window, "透明标签报告")
                    ->text()
                    .contains(QStringLiteral("共接到订单 1 批次  总计订单 500 PCS 完成订单 0 PCS")));
    EXPECT_EQ(data.categories, QStringList({"A", "B"}));
}

// The analysis reads its figures from the listed rows as stored: they must add up to what the rules
// make of the texts the clerks typed, odd ones included.
TEST_F(OrderWindowTest, AnalysisAddsUpTheListedTextsAsTheRulesRead)
{
    struct Order {
        const char *model, *ordered, *left, *material, *trimming, *inspection;
    } const orders[] = {
        {"密封圈A", "1000", "200", "12.5", "1000", "600"},
        {"密封圈A", "", "abc", "", " 7", "1.5公斤"},
        {"KX-1", "\u3000300", "0", "4", "-3", "１２"},  // a full-width space, full-width digits
        {"KX-1 ", "2.5", "0.5", "x", "", "12abc"},
        {"密封圈A", "123456789012345678", "1e3", "0.1", "-0", "-.5"},
        {"", "8", "8", "8", "8", "8"},
    };
    orders::OrderSums expected;
    int day = 1;
    for (const Order &o : orders) {
        const auto text = [](const char *t) { return QString::fromUtf8(t); };
        insert(QStringLiteral("po"),
               {{QStringLiteral("下单日期"), QStringLiteral("2024-05-%1").arg(day++, 2, 10, QChar(u'0'))},
                {QStringLiteral("订单号"), QStringLiteral("PO%1").arg(day)},
                {QStringLiteral("产品型号"), text(o.model)},
                {QStringLiteral("订单数"), text(o.ordered)},
                {QStringLiteral("剩余单数"), text(o.left)},
                {QStringLiteral("预计用料"), text(o.material)},
                {QStringLiteral("拆边余单"), text(o.trimming)},
                {QStringLiteral("检查余单"), text(o.inspection)}});
        // The expected sums go through the same toNumber and OrderSums, so the chart must match
        // whatever those rules give.
        expected.add(text(o.model),
                     {text::toNumber(text(o.ordered)), text::toNumber(text(o.left)), text::toNumber(text(o.material)),
                      text::toNumber(text(o.trimming)), text::toNumber(text(o.inspection))});
    }
    tick("选择框按日期");
    find<QDateEdit>(*window, "日期框开始日期")->setDate(QDate(2024, 5, 1));
    find<QDateEdit>(*window, "日期框结束日期")->setDate(QDate(2024, 5, 31));
    click(*window, "按钮_分析订单");
    // All six orders are dated in May, so all six are listed.
    ASSERT_EQ(window->list()->rowCount(), 6);

    const ui::ChartData &data = find<ui::ChartPanel>(*window, "柱状图控件订单进度")->chartData();
    const QList<orders::ModelProgress> progress = expected.progress();
    ASSERT_EQ(data.categories.size(), progress.size());
    ASSERT_EQ(data.series.size(), 4);
    for (qsizetype i = 0; i < progress.size(); ++i) {
        SCOPED_TRACE(progress[i].model.toStdString());
        EXPECT_EQ(data.categories[i], progress[i].model);
        EXPECT_EQ(data.series[0].values[i], static_cast<double>(progress[i].ordered));
        EXPECT_EQ(data.series[1].values[i], static_cast<double>(progress[i].moulded));
        EXPECT_EQ(data.series[2].values[i], static_cast<double>(progress[i].trimmed));
        EXPECT_EQ(data.series[3].values[i], static_cast<double>(progress[i].inspected));
    }
    // Four bars, because a trailing space and the empty model each count as a model of their own.
    EXPECT_EQ(data.categories, QStringList({"密封圈A", "KX-1", "KX-1 ", ""}));
    EXPECT_EQ(find<QLabel>(*window, "透明标签报告")->text(),
              expected.summary(QStringLiteral("2024-05-01"), QStringLiteral("2024-05-31")));
}

TEST_F(OrderWindowTest, QuotesAndBackslashesAreStoredAsTyped)
{
    // Quotes, double quotes, backslashes and a non-ASCII character, all of which must reach the
    // database unchanged.
    const QString hostile = QStringLiteral("O'Neil \"6\" C:\\new\\ 縗'");
    const char *const texts[] = {"订单号",   "产品型号", "客户名称",     "物料名称",     "尺寸规格",   "材质",
                                 "客户料号", "纳期",     "预计生产日期", "预计完成日期", "客户订单号", "产品颜色"};
    for (const char *name : texts)
        type(name, hostile);
    // The quantity is typed as a number; the other twelve fields all hold the same text.
    type("订单数", QStringLiteral("10"));
    save();
    EXPECT_EQ(interaction.lastNotice(), QStringLiteral("添加订单成功!"));
    for (const char *name : texts)
        EXPECT_EQ(stored(name), QStringList({hostile})) << name;
}

TEST_F(OrderWindowTest, OnlyDateAndCustomerTicksCombine)
{
    const char *const boxes[] = {"选择框按日期", "选择框按内单号", "选择框按外单号", "选择框按客户"};
    struct Case {
        const char *first, *second;
        bool firstStays;
    } cases[] = {
        {"选择框按日期", "选择框按客户", true},      {"选择框按客户", "选择框按日期", true},
        {"选择框按日期", "选择框按内单号", false},   {"选择框按客户", "选择框按外单号", false},
        {"选择框按内单号", "选择框按外单号", false}, {"选择框按外单号", "选择框按日期", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.first) + " then " + c.second);
        for (const char *box : boxes)
            tick(box, false);
        QTest::mouseClick(find<QCheckBox>(*window, c.first), Qt::LeftButton);
        // Only date and customer may be ticked together; any other second tick clears the first.
        QTest::mouseClick(find<QCheckBox>(*window, c.second), Qt::LeftButton);
        EXPECT_TRUE(find<QCheckBox>(*window, c.second)->isChecked());
        EXPECT_EQ(find<QCheckBox>(*window, c.first)->isChecked(), c.firstStays);
    }
}

TEST_F(OrderWindowTest, TheReviewFormIsExportedFromTheListedOrders)
{
    // The template library file must exist before the review form can be exported.
    ASSERT_TRUE(templates::ensureLibraryFile(app::programDirectory()));
    insert(QStringLiteral("po"), {{QStringLiteral("订单号"), QStringLiteral("PO7")}});
    // A fresh window on the stack, built after the PO7 row is stored.
    ui::OrderWindow window(context());
    click(window, "按钮生成表格");
    ASSERT_EQ(interaction.messages.size(), 1);
    const QString file = QDir(output::exportFolder()).filePath(output::OrderReviewFileName);
    // The message says where the file went.
    EXPECT_EQ(interaction.messages[0].text, QStringLiteral("导出成功！\n文件已保存到：") + QDir::toNativeSeparators(file));
    EXPECT_TRUE(QFile::exists(file));
}

// Hundreds of models cannot be read as bars: the largest are drawn, and every model is listed beside
// the chart with its exact figures.
TEST_F(OrderWindowTest, AnalysisOfManyModelsDrawsTheLargestAndListsEveryModel)
{
    // KX00 ... KX19, ordered 100 ... 2000, half of each moulded.
    for (int i = 0; i < 20; ++i) {
        const QByteArray model = QStringLiteral("KX%1").arg(i, 2, 10, QChar(u'0')).toUtf8();
        const QByteArray number = QStringLiteral("PO%1").arg(i).toUtf8();
        const QByteArray ordered = QByteArray::number((i + 1) * 100);
        const QByteArray left = QByteArray::number((i + 1) * 50);
        // Half of each order is left to mould. Trimming and inspection remainders equal the order,
        // so those figures are 0.
        addOrder("2024-05-02", number.constData(), model.constData(), ordered.constData(), left.constData());
    }
    tick("选择框按日期");
    find<QDateEdit>(*window, "日期框开始日期")->setDate(QDate(2024, 5, 1));
    find<QDateEdit>(*window, "日期框结束日期")->setDate(QDate(2024, 5, 31));
    window->show();
    click(*window, "按钮_分析订单");
    auto *panel = find<ui::ChartPanel>(*window, "柱状图控件订单进度");
    // chartData keeps every model; only the drawing is cut down to 15.
    ASSERT_EQ(panel->chartData().categories.size(), 20);  // the figures, every model

    // drawnCategories keeps the 15 largest orders, biggest first: from KX19 with 2000 down to KX05
    // with 600, of which 300 are moulded.
    const ui::ChartData drawn = ui::drawnCategories(panel->chartData());
    ASSERT_EQ(drawn.categories.size(), 15);
    EXPECT_EQ(drawn.categories.first(), QStringLiteral("KX19"));
    EXPECT_EQ(drawn.categories.last(), QStringLiteral("KX05"));
    ASSERT_EQ(drawn.series.size(), 4);
    EXPECT_EQ(drawn.series[0].values.last(), 600);
    EXPECT_EQ(drawn.series[1].values.last(), 300);
    // The title gives the number of bars drawn and the 5 models left to the table.
    EXPECT_EQ(panel->chart()->title(), QStringLiteral("订单最多的15项，其余5项见右表"));

    const ui::ReportList *table = panel->table();
    ASSERT_FALSE(table->isHidden());
    // The table lists all 20 models, largest first, with the model, ordered, moulded, trimmed and
    // inspected figures in each row.
    ASSERT_EQ(table->rowCount(), 20);
    const auto row = [table](int r) {
        QStringList cells;
        for (int column = 0; column < 5; ++column)
            cells << table->cellText(r, column);
        return cells.join(u'|');
    };
    EXPECT_EQ(row(0), QStringLiteral("KX19|2000|1000|0|0"));
    EXPECT_EQ(row(19), QStringLiteral("KX00|100|50|0|0"));
    // Beside the chart, inside the list's area, and both readable.
    const QRect area = window->list()->geometry();
    // The panel sits inside the list's area, with at least 250 of width for the table and 300 for
    // the plot.
    EXPECT_TRUE(area.contains(panel->geometry()));
    EXPECT_GE(table->width(), 250);
    EXPECT_GE(panel->chart()->plotArea().width(), 300);
}
