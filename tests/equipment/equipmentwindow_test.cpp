/*
 * Drives the equipment window and the main window through their widgets against a test database,
 * then checks what the list shows, what the table holds after saves, and which notices were
 * recorded. EquipmentWindowTest inserts three machines in SetUp before any test builds its window,
 * so the window's first load already lists them. Its helpers read and write form controls by
 * database column name and read list cells by row. EquipmentLabelsTest opens each window from a
 * main-window label and checks its title and list columns.
 */
#include "equipment/equipmentwindow.h"
#include "shell/allwindows.h"
#include "shell/mainwindow.h"
#include "tests/support/windowtest.h"
#include "ui/common/reportlist.h"

#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

using namespace varnok;

namespace {

QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

// Reads the model's horizontal header texts in column order, so a list's columns can be compared
// with the expected names.
QStringList headersOf(const ui::ReportList &list)
{
    QStringList headers;
    for (int i = 0; i < list.model()->columnCount(); ++i)
        headers << list.model()->headerData(i, Qt::Horizontal).toString();
    return headers;
}

class EquipmentWindowTest : public test::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // The rows go in as ZC-1, ZC-2, ZC-3, and list rows and the 备注 column are later checked in
        // that order. The third number holds a quote and the third remark is empty.
        addMachine("ZC-1", "1号机", "平板硫化机", "2019-04-20", "正常", "250T");
        addMachine("ZC-2", "2号机", "真空硫化机", "2020-09-12", "维修", "漏油");
        addMachine("ZC-3", "O'3号机", "平板硫化机", "2021-01-02", "停机", "");
    }
    void addMachine(const char *code, const char *number, const char *name, const char *bought, const char *state,
                    const char *remark)
    {
        insert(u8("equipment"), {{u8("资材编号"), u8(code)},
                                 {u8("设备编号"), u8(number)},
                                 {u8("设备名称"), u8(name)},
                                 {u8("使用部门"), u8("制造部")},
                                 {u8("购入日期"), u8(bought)},
                                 {u8("存放位置"), u8("A区")},
                                 {u8("设备状态"), u8(state)},
                                 {u8("备注"), u8(remark)}});
    }
    // Reads or writes the form control bound to a database column through the same ui helpers the
    // window uses.
    static QString shown(const ui::DataWindow &window, const char *column)
    {
        return ui::controlText(window.control(u8(column)));
    }
    static void type(ui::DataWindow &window, const char *column, const QString &value)
    {
        ui::setControlText(window.control(u8(column)), value);
    }
    // Collects one list column from top to bottom. Column 2 is 设备编号, after ID and 资材编号, as the
    // header check shows.
    static QStringList listed(const ui::ReportList &list, int column)
    {
        QStringList cells;
        for (int row = 0; row < list.rowCount(); ++row)
            cells << list.cellText(row, column);
        return cells;
    }
};

}  // namespace

TEST_F(EquipmentWindowTest, SearchFindsOnlyTheWholeEquipmentNumber)
{
    ui::EquipmentWindow window(context());
    // Before any search, all three machines are listed.
    EXPECT_EQ(listed(*window.list(), 2), QStringList({u8("1号机"), u8("2号机"), u8("O'3号机")}));
    // The search is exact on 设备编号: a machine name or a prefix such as 1号 finds nothing, while a
    // whole number holding a quote is still found.
    const struct {
        const char *typed;
        QStringList found;
    } cases[] = {
        {"平板硫化机", {}},  // a name, not a number
        {"1号", {}},
        {"1号机", {u8("1号机")}},
        {"O'3号机", {u8("O'3号机")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        find<QLineEdit>(window, "编辑框_设备")->setText(u8(c.typed));
        click(window, "按钮_搜索设备");
        EXPECT_EQ(listed(*window.list(), 2), c.found);
    }
    // Searches that find nothing raise no notice or message.
    EXPECT_TRUE(interaction.notices.isEmpty());
    EXPECT_TRUE(interaction.messages.isEmpty());
}

TEST_F(EquipmentWindowTest, ARowChosenUnderTheAddRadioIsModifiedAndStaysChosen)
{
    ui::EquipmentWindow window(context());
    auto *save = find<QPushButton>(window, "按钮增加设备");
    EXPECT_EQ(save->text(), u8("增加设备"));
    click(window, "单选框增加数据");
    EXPECT_EQ(save->text(), u8("增加设备备"));
    EXPECT_EQ(window.windowTitle(), u8("增加设备"));

    // Selecting and choosing row 1 loads ZC-2 into the form. It switches the window to Modify even
    // though the add radio was clicked, and the save button is relabelled.
    window.list()->setSelectedRow(1);
    window.chooseRow(1);
    EXPECT_EQ(window.mode(), app::EditMode::Modify);
    EXPECT_EQ(save->text(), u8("修改设备"));
    EXPECT_EQ(shown(window, "资材编号"), u8("ZC-2"));
    EXPECT_EQ(shown(window, "购入日期"), u8("2020-09-12"));
    EXPECT_EQ(shown(window, "设备状态"), u8("维修"));
    EXPECT_EQ(shown(window, "备注"), u8("漏油"));

    // Two saves after one choice change that machine twice and add none.
    for (const char *remark : {"换油封", "换油封，已试机"}) {
        SCOPED_TRACE(remark);
        type(window, "备注", u8(remark));
        click(window, "按钮增加设备");
        EXPECT_EQ(interaction.lastNotice(), u8("更新设备成功!"));
        // Only the second machine's remark changes on each save, and the other rows stay as
        // inserted.
        EXPECT_EQ(column(u8("equipment"), u8("备注")), QStringList({u8("250T"), u8(remark), QString()}));
        // The mode stays Modify after the save, so the next save updates the same row again
        // instead of inserting.
        EXPECT_EQ(window.mode(), app::EditMode::Modify);
    }

    // Clicking the modify radio leaves no row chosen, so save and delete both fail with notices
    // and the table keeps its three rows.
    click(window, "单选框修改数据");
    EXPECT_EQ(save->text(), u8("修改设备"));
    EXPECT_EQ(window.windowTitle(), u8("修改设备"));
    click(window, "按钮增加设备");  // no row chosen
    EXPECT_EQ(interaction.lastNotice(), u8("更新设备失败!"));
    click(window, "按钮_删除设备");
    EXPECT_EQ(interaction.lastNotice(), u8("删除设备失败!"));
    EXPECT_EQ(column(u8("equipment"), u8("Id")).size(), 3);
}

TEST_F(EquipmentWindowTest, ASavedMachineReadsBackExactly)
{
    // The table is emptied first, so the one saved machine lands in list row 0.
    execute(u8("DELETE FROM equipment"));
    ui::EquipmentWindow window(context());
    EXPECT_EQ(headersOf(*window.list()),
              QStringList({u8("ID"), u8("资材编号"), u8("设备编号"), u8("设备名称"), u8("使用部门"), u8("购入日期"),
                           u8("存放位置"), u8("设备状态"), u8("备注")}));
    // The values carry single and double quotes so the test can check they pass through SQL and
    // back unchanged.
    const QList<std::pair<const char *, QString>> typed = {
        {"资材编号", u8("ZC-'9'")}, {"设备编号", u8("9号机\"新\"")},         {"设备名称", u8("硅胶机")},
        {"使用部门", u8("制造部")}, {"购入日期", u8("2024-05-06")},          {"存放位置", u8("C区")},
        {"设备状态", u8("停机")},   {"备注", u8("他说：\"别动\"，'等配件'")}};
    for (const auto &[name, value] : typed)
        type(window, name, value);
    click(window, "按钮增加设备");
    EXPECT_EQ(interaction.lastNotice(), u8("添加设备成功!"));
    ASSERT_EQ(window.list()->rowCount(), 1);
    // typed follows the list's column order, so entry i shows in list column i+1, just after ID.
    for (int i = 0; i < typed.size(); ++i) {
        SCOPED_TRACE(typed[i].first);
        EXPECT_EQ(column(u8("equipment"), u8(typed[i].first)), QStringList({typed[i].second}));
        EXPECT_EQ(window.list()->cellText(0, i + 1), typed[i].second);
    }
}

// The main window's labels open the three windows with their lists.
class EquipmentLabelsTest : public test::WindowTest {};

TEST_F(EquipmentLabelsTest, EachLabelOpensItsWindowWithItsColumns)
{
    ui::MainWindow main(context(), ui::programWindows());
    main.show();
    const struct {
        int page;
        const char *label, *window, *title, *list;
        int columns;
        const char *lastHeader;
    } cases[] = {
        {0, "透明标签23", "EquipmentWindow", "增加设备", "超级列表设备", 9, "备注"},
        {3, "透明标签10", "EquipmentChangeWindow", "设备异动", "超级列表设备异动", 16, "次数"},
        {0, "透明标签17", "MouldWindow", "窗口模具信息", "超级列表模具信息", 19, "寿命"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        // The tab page is switched first, because each label sits on the page its case names.
        main.findChild<QTabWidget *>()->setCurrentIndex(c.page);
        auto *label = find<QLabel>(main, c.label);
        ASSERT_NE(label, nullptr);
        EXPECT_TRUE(label->isEnabled());
        QTest::mouseClick(label, Qt::LeftButton);
        QWidget *opened = nullptr;
        // The opened window is found among the visible top-level widgets by object name; a hidden
        // widget of that name does not match.
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (top->objectName() == u8(c.window) && top->isVisible())
                opened = top;
        }
        ASSERT_NE(opened, nullptr);
        EXPECT_EQ(opened->windowTitle(), u8(c.title));
        auto *list = find<ui::ReportList>(*opened, c.list);
        ASSERT_NE(list, nullptr);
        const QStringList headers = headersOf(*list);
        EXPECT_EQ(headers.size(), c.columns);
        EXPECT_EQ(headers.value(0), u8("ID"));
        EXPECT_EQ(headers.value(headers.size() - 1), u8(c.lastHeader));
        // Closing each window leaves only the next case's window to be found.
        opened->close();
    }
}
