/*
 * Drives EquipmentChangeWindow through the WindowTest fixture against a database that holds one
 * machine, ZC-1, in equipment. The helpers reach each input control by its column name. They read
 * and write it as text, pick a material number the way a user would, and read any list column. The
 * tests cover copying a machine's fields when its number is chosen and the date pickers writing
 * stored dates. They also cover saving and then changing a repair, and searching by ticked
 * criteria. The last test covers the monthly repair trend, whose merged rows cannot be edited.
 */
#include "equipment/equipmentchangewindow.h"
#include "tests/support/windowtest.h"
#include "text/datetimetext.h"
#include "ui/common/chartpanel.h"
#include "ui/common/reportlist.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QPushButton>

using namespace varnok;

namespace {

// The literals in these tests are UTF-8, so every one passes through here.
QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

// The machine fields a chosen material number copies from equipment, in the order of each case's
// machine array.
const char *const MachineColumns[] = {"设备编号", "设备名称", "使用部门", "购入日期", "存放位置", "设备状态", "备注"};

class EquipmentChangeWindowTest : public test::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // Every test starts with this one machine, material number ZC-1.
        insert(u8("equipment"), {{u8("资材编号"), u8("ZC-1")},
                                 {u8("设备编号"), u8("1号机")},
                                 {u8("设备名称"), u8("平板硫化机")},
                                 {u8("使用部门"), u8("制造部")},
                                 {u8("购入日期"), u8("2019-04-20")},
                                 {u8("存放位置"), u8("A区")},
                                 {u8("设备状态"), u8("正常")},
                                 {u8("备注"), u8("250T")}});
    }
    // A stored repair: material number, repair date, month, count.
    void addRepair(const char *code, const char *repaired, const char *month, const char *count)
    {
        insert(u8("equipmentchange"), {{u8("资材编号"), u8(code)},
                                       {u8("维修日期"), u8(repaired)},
                                       {u8("月份"), u8(month)},
                                       {u8("次数"), u8(count)}});
    }
    // Reads any control as text through controlText, whatever kind of widget it is.
    static QString shown(const ui::DataWindow &window, const char *column)
    {
        return ui::controlText(window.control(u8(column)));
    }
    static void type(ui::DataWindow &window, const char *column, const QString &value)
    {
        ui::setControlText(window.control(u8(column)), value);
    }
    // setEditText alone does not emit textActivated, so the signal is emitted by hand as if the
    // user had picked the entry.
    static void chooseCode(ui::DataWindow &window, const char *code)
    {
        auto *codes = qobject_cast<QComboBox *>(window.control(u8("资材编号")));
        codes->setEditText(u8(code));
        emit codes->textActivated(u8(code));
    }
    // Collects one column's text for every row currently in the list.
    static QStringList listed(const ui::ReportList &list, int column)
    {
        QStringList cells;
        for (int row = 0; row < list.rowCount(); ++row)
            cells << list.cellText(row, column);
        return cells;
    }
};

}  // namespace

TEST_F(EquipmentChangeWindowTest, AMaterialNumberCopiesItsMachineAndLeavesTheRepairAlone)
{
    ui::EquipmentChangeWindow window(context());
    // A new repair starts with a count of 1.
    EXPECT_EQ(shown(window, "次数"), u8("1"));
    auto *codes = qobject_cast<QComboBox *>(window.control(u8("资材编号")));
    // After the list is opened and closed, it holds exactly the one stored material number.
    codes->showPopup();
    codes->hidePopup();
    ASSERT_EQ(codes->count(), 1);
    EXPECT_EQ(codes->itemText(0), u8("ZC-1"));

    type(window, "维修原因", u8("漏油"));
    type(window, "月份", u8("5月"));
    type(window, "次数", u8("2"));
    const struct {
        const char *code;
        const char *machine[7];
    } cases[] = {
        {"ZC-1", {"1号机", "平板硫化机", "制造部", "2019-04-20", "A区", "正常", "250T"}},
        {"ZC-9", {"1号机", "平板硫化机", "制造部", "2019-04-20", "A区", "正常", "250T"}},  // unknown: unchanged
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        chooseCode(window, c.code);
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(shown(window, MachineColumns[i]), u8(c.machine[i])) << MachineColumns[i];
        // Choosing a number touches only machine fields. The typed reason, month and count stay.
        EXPECT_EQ(shown(window, "维修原因"), u8("漏油"));
        EXPECT_EQ(shown(window, "月份"), u8("5月"));
        EXPECT_EQ(shown(window, "次数"), u8("2"));
    }
}

TEST_F(EquipmentChangeWindowTest, TheSmallDateBoxesWriteStoredDates)
{
    ui::EquipmentChangeWindow window(context());
    const struct {
        const char *picker, *column;
        QDate date;
        const char *text;
    } cases[] = {
        {"日期框_时间1", "购入日期", QDate(2019, 4, 2), "2019-04-02"},
        {"日期框_时间", "维修日期", QDate(2024, 5, 31), "2024-05-31"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.picker);
        // Setting a picker's date writes its ISO text into the matching column's box.
        find<QDateEdit>(window, c.picker)->setDate(c.date);
        EXPECT_EQ(shown(window, c.column), u8(c.text));
    }
    EXPECT_EQ(shown(window, "月份"), u8("5月"));  // the repair's month follows its date
}

TEST_F(EquipmentChangeWindowTest, ARepairStartsTodayAndPickingTheDateShownFillsAnEmptiedBox)
{
    ui::EquipmentChangeWindow window(context());
    const QDate today = QDate::currentDate();
    // Both the date and its month are set at start; the month has no leading zero, so May gives
    // 5月.
    EXPECT_EQ(shown(window, "维修日期"), text::isoDateText(today));
    EXPECT_EQ(shown(window, "月份"), QString::number(today.month()) + u8("月"));

    // The picker already holds today: picking it again changes nothing in the picker.
    type(window, "维修日期", QString());
    type(window, "月份", u8("1月"));
    auto *picker = find<QDateEdit>(window, "日期框_时间");
    ASSERT_EQ(picker->date(), today);
    // The click is emitted directly, because setDate(today) would not change the picker and would
    // write nothing.
    emit picker->calendarWidget()->clicked(today);
    EXPECT_EQ(shown(window, "维修日期"), text::isoDateText(today));
    EXPECT_EQ(shown(window, "月份"), QString::number(today.month()) + u8("月"));

    // The saved month is the date's, whatever the month box was left at.
    chooseCode(window, "ZC-1");
    // A date of 2024-08-09 with 1月 in the month box is saved as 8月.
    type(window, "维修日期", u8("2024-08-09"));
    type(window, "月份", u8("1月"));
    click(window, "按钮增加设备");
    EXPECT_EQ(interaction.lastNotice(), u8("添加设备成功!"));
    EXPECT_EQ(column(u8("equipmentchange"), u8("月份")), QStringList({u8("8月")}));
}

TEST_F(EquipmentChangeWindowTest, ASavedRepairReadsBackLeavesTheMachineAloneAndStaysChosen)
{
    ui::EquipmentChangeWindow window(context());
    chooseCode(window, "ZC-1");
    // The values include single and double quotes, to show they are stored and read back
    // unchanged.
    const QList<std::pair<const char *, QString>> typed = {{"维修日期", u8("2024-05-06")},
                                                           {"维修原因", u8("主油缸\"漏油\"")},
                                                           {"更换配件", u8("密封圈'一套'")},
                                                           {"维修人员", u8("钟永明")},
                                                           {"设备状态", u8("维修")},
                                                           {"填写记录", u8("否")},
                                                           {"备注", u8("待'配件'")},
                                                           {"月份", u8("5月")},
                                                           {"次数", u8("3")}};
    for (const auto &[name, value] : typed)
        type(window, name, value);
    click(window, "按钮增加设备");
    EXPECT_EQ(interaction.lastNotice(), u8("添加设备成功!"));
    // The saved repair appears as the only row in the list.
    ASSERT_EQ(window.list()->rowCount(), 1);
    for (const auto &[name, value] : typed) {
        SCOPED_TRACE(name);
        EXPECT_EQ(column(u8("equipmentchange"), u8(name)), QStringList({value}));
    }
    // The machine name copied from ZC-1 is stored with the repair.
    EXPECT_EQ(column(u8("equipmentchange"), u8("设备名称")), QStringList({u8("平板硫化机")}));
    // List column 8 shows 维修原因 with its quotes intact.
    EXPECT_EQ(window.list()->cellText(0, 8), u8("主油缸\"漏油\""));
    // The machine's own state is the equipment register's business.
    EXPECT_EQ(column(u8("equipment"), u8("设备状态")), QStringList({u8("正常")}));

    window.list()->setSelectedRow(0);
    // Choosing the row loads it and puts the window in modify mode, which changes the save
    // button's text.
    window.chooseRow(0);
    EXPECT_EQ(find<QPushButton>(window, "按钮增加设备")->text(), u8("修改设备"));
    for (const char *who : {"王师傅", "李师傅"}) {
        SCOPED_TRACE(who);
        type(window, "维修人员", u8(who));
        click(window, "按钮增加设备");
        EXPECT_EQ(interaction.lastNotice(), u8("更新设备成功!"));
        // Each change updates the same record, so the column still holds one value, the latest
        // name.
        EXPECT_EQ(column(u8("equipmentchange"), u8("维修人员")), QStringList({u8(who)}));
    }
    click(window, "单选框增加数据");
    // Ticking the add option returns the button to adding, with its text exactly as shown.
    EXPECT_EQ(find<QPushButton>(window, "按钮增加设备")->text(), u8("增加设备备"));
}

// Five repairs around May 2024, A and B mixed. The range test needs the dates just inside and just
// outside both ends.
TEST_F(EquipmentChangeWindowTest, SearchesByTheTicksWithBothEndsOfTheRange)
{
    addRepair("A", "2024-04-30", "4月", "1");
    addRepair("A", "2024-05-01", "5月", "1");
    addRepair("B", "2024-05-15", "5月", "1");
    addRepair("A", "2024-05-31", "5月", "1");
    addRepair("B", "2024-06-01", "6月", "1");
    ui::EquipmentChangeWindow window(context());
    auto *panel = find<QFrame>(window, "外形框1");
    // The search panel stays hidden until the open-search option is clicked.
    EXPECT_TRUE(panel->isHidden());
    click(window, "单选框搜开");
    EXPECT_FALSE(panel->isHidden());
    find<QComboBox>(window, "组合框搜索资材编号")->setEditText(u8("A"));
    find<QDateEdit>(window, "日期框开始日期1")->setDate(QDate(2024, 5, 1));
    find<QDateEdit>(window, "日期框结束日期1")->setDate(QDate(2024, 5, 31));
    const struct {
        bool byCode, byDate;
        // The range includes both ends. 2024-05-01 and 2024-05-31 are found, while 04-30 and 06-01
        // are not.
        QStringList found;  // 维修日期
    } cases[] = {
        {true, false, {u8("2024-04-30"), u8("2024-05-01"), u8("2024-05-31")}},
        {false, true, {u8("2024-05-01"), u8("2024-05-15"), u8("2024-05-31")}},
        {true, true, {u8("2024-05-01"), u8("2024-05-31")}},
        {false, false, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.byCode << c.byDate);
        // Clears earlier notices, so a search that raises none leaves lastNotice empty.
        interaction.clear();
        find<QCheckBox>(window, "选择框资材编号")->setChecked(c.byCode);
        find<QCheckBox>(window, "选择框日期")->setChecked(c.byDate);
        click(window, "按钮_搜索异动");
        EXPECT_EQ(listed(*window.list(), 7), c.found);
        // With neither box ticked, no search runs, the list stays empty and the user is told to
        // choose a criterion.
        EXPECT_EQ(interaction.lastNotice(), c.byCode || c.byDate ? QString() : u8("请选择要搜索的项目!"));
    }
    click(window, "单选框关搜");
    EXPECT_TRUE(panel->isHidden());
}

TEST_F(EquipmentChangeWindowTest, RepairTrendDrawsOnePointPerMonthOverTheWholeTable)
{
    // Per month over all records: May is 1+2+1=4 and June is 1.
    addRepair("A", "2024-05-02", "5月", "1");
    addRepair("B", "2024-06-03", "6月", "1");
    addRepair("A", "2024-05-10", "5月", "2");
    addRepair("B", "2024-05-20", "5月", "1");
    ui::EquipmentChangeWindow window(context());
    ui::ChartPanel *chart = window.trendChart();
    click(window, "单选框搜开");
    struct Case {
        const char *added;  // a record added before drawing
        QStringList months;
        QList<double> repairs;
    };
    const Case cases[] = {
        {nullptr, {u8("5月"), u8("6月")}, {4, 1}},
        {"", {u8("5月"), u8("6月"), u8("")}, {4, 1, 3}},  // no month is a point of its own
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.months.size());
        if (c.added)
            addRepair("B", "2024-07-01", c.added, "3");
        // A search narrows the list; the trend still counts every record.
        find<QCheckBox>(window, "选择框资材编号")->setChecked(true);
        find<QComboBox>(window, "组合框搜索资材编号")->setEditText(u8("A"));
        // The search leaves only A's rows in the list, yet the trend drawn next counts every
        // record in the table.
        click(window, "按钮_搜索异动");
        click(window, "按钮月修走势");
        const ui::ChartData &drawn = chart->chartData();
        EXPECT_EQ(drawn.kind, ui::ChartData::Kind::Line);
        EXPECT_EQ(drawn.xAxisTitle, u8("月份"));
        EXPECT_EQ(drawn.categories, c.months);
        ASSERT_EQ(drawn.series.size(), 1);
        EXPECT_EQ(drawn.series[0].name, u8("维修"));
        EXPECT_EQ(drawn.series[0].colour, 16711935);
        EXPECT_EQ(drawn.series[0].values, c.repairs);
        EXPECT_FALSE(chart->isHidden());
        // Column 14 of the list now holds the merged monthly rows, one per category.
        EXPECT_EQ(listed(*window.list(), 14), c.months);
    }

    // The merged rows are sums, no records: none can be changed or deleted through them.
    window.list()->setSelectedRow(0);
    // Choosing a merged row loads nothing: the window stays in add mode and the count stays at its
    // default of 1.
    window.chooseRow(0);
    EXPECT_EQ(window.mode(), app::EditMode::Add);
    EXPECT_EQ(shown(window, "次数"), u8("1"));
    click(window, "按钮_删除设备");
    EXPECT_EQ(interaction.lastNotice(), u8("删除设备失败!"));
    // The delete changed nothing; all five stored counts remain.
    EXPECT_EQ(column(u8("equipmentchange"), u8("次数")), QStringList({u8("1"), u8("1"), u8("2"), u8("1"), u8("3")}));

    click(window, "单选框关搜");
    EXPECT_TRUE(chart->isHidden());
    // Reloading lists the five records again and closes the merged view.
    click(window, "按钮_获取列表设备");
    EXPECT_EQ(window.list()->rowCount(), 5);
    window.list()->setSelectedRow(2);
    // Row 2 is a real record, the A repair of 2024-05-10 with count 2, so choosing it enters
    // modify mode.
    window.chooseRow(2);
    EXPECT_EQ(window.mode(), app::EditMode::Modify);
    EXPECT_EQ(shown(window, "次数"), u8("2"));
}
