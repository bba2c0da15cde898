/*
 * Drives the personnel change window through its controls against a test database. SetUp registers
 * two employees, and addSixRecords adds transfer records with Ids 1 to 6 whose dates straddle the
 * ends of May. Tests type into controls by column name, click buttons and radios by object name,
 * then check shown texts, the rows of both lists, stored columns and the notices the fixture's
 * interaction keeps. Covered are day counting per record kind, filling from the register, saving,
 * modifying and deleting the chosen record, the search for every tick combination, and the
 * analysis charts with the month-merged list they leave.
 */
#include "people/personnelchangewindow.h"
#include "tests/support/windowtest.h"
#include "ui/common/chartpanel.h"
#include "ui/common/reportlist.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace varnok;

namespace {

QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

constexpr int Red = 255;
constexpr int Yellow = 65535;
constexpr int Purple = 8388736;
constexpr int Magenta = 16711935;

class PersonnelChangeWindowTest : public test::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // 张三 has full register data; 李四 has no 职位 and no 工号, which show as empty fields when
        // chosen.
        insert(u8("personnel"), {{u8("姓名"), u8("张三")},
                                 {u8("部门"), u8("制造部")},
                                 {u8("职位"), u8("员工")},
                                 {u8("岗位"), u8("成型员")},
                                 {u8("工号"), u8("A001")},
                                 {u8("入职日期"), u8("2019-03-15")}});
        insert(u8("personnel"), {{u8("姓名"), u8("李四")}, {u8("部门"), u8("品质部")}, {u8("岗位"), u8("IPQC")}});
    }

    // Two names; leave and absence; a transfer; the first range's two ends (May) and a day either
    // side; one record in June, the second range.
    void addSixRecords()
    {
        // Inserted in order, so the rows get Ids 1 to 6. Record 5's leave of 0 keeps it out of the
        // leave searches, and records 3 and 4 sit a day outside May.
        struct Row {
            const char *name, *start, *leave, *absence, *month;
        } rows[] = {
            {"张三", "2024-05-01", "2", "", "5"},   // 1
            {"张三", "2024-05-31", "", "1", "6"},   // 2
            {"李四", "2024-06-01", "4", "", "6"},   // 3
            {"李四", "2024-04-30", "", "2", "5"},   // 4
            {"张三", "2024-05-15", "0", "", "5"},   // 5: a transfer
            {"李四", "2024-05-20", "1", "1", "5"},  // 6
        };
        for (const Row &r : rows)
            insert(u8("ptransfer"), {{u8("姓名"), u8(r.name)},
                                     {u8("开始日期"), u8(r.start)},
                                     {u8("请假天数"), u8(r.leave)},
                                     {u8("旷工天数"), u8(r.absence)},
                                     {u8("月份"), u8(r.month)}});
    }

    // Reads and writes a control's text by the database column it is bound to.
    static QString shown(const ui::DataWindow &window, const char *column)
    {
        return ui::controlText(window.control(u8(column)));
    }
    static void type(ui::DataWindow &window, const char *column, const char *value)
    {
        ui::setControlText(window.control(u8(column)), u8(value));
    }
    // Sets the text and emits textActivated, as a pick from the drop-down would, which is what
    // fills the other fields.
    static void chooseName(ui::PersonnelChangeWindow &window, const char *name)
    {
        auto *names = qobject_cast<QComboBox *>(window.control(u8("姓名")));
        names->setEditText(u8(name));
        emit names->textActivated(u8(name));
    }
    // The first cell of each list row, which holds the record's Id.
    static QStringList ids(const ui::ReportList &list)
    {
        QStringList texts;
        for (int row = 0; row < list.rowCount(); ++row)
            texts << list.cellText(row, 0);
        return texts;
    }
    // The search panel's ticks ("NDLAMCX": 按姓名, 按日期, 请假, 旷工, 按月显示, 按日期分析对比,
    // 按月分析对比), name 张三, May against June.
    static void setSearch(ui::PersonnelChangeWindow &window, const char *ticks)
    {
        // Every letter not in ticks unticks its box, so each call fully replaces the previous
        // search.
        const std::string t = ticks;
        const std::pair<char, const char *> boxes[] = {
            {'N', "选择框姓名"}, {'D', "选择框日期"},         {'L', "选择框请假"},         {'A', "选择框旷工"},
            {'M', "选择框按月"}, {'C', "选择框日期分析对比"}, {'X', "选择框按月分析对比"},
        };
        for (const auto &[letter, name] : boxes)
            find<QCheckBox>(window, name)->setChecked(t.find(letter) != std::string::npos);
        find<QComboBox>(window, "组合框搜索姓名")->setEditText(u8("张三"));
        find<QDateEdit>(window, "日期框开始日期1")->setDate({2024, 5, 1});
        find<QDateEdit>(window, "日期框结束日期1")->setDate({2024, 5, 31});
        find<QDateEdit>(window, "日期框开始日期2")->setDate({2024, 6, 1});
        find<QDateEdit>(window, "日期框结束日期2")->setDate({2024, 6, 30});
    }
    // Switches to modify mode, then selects and chooses a row, which loads it into the fields.
    static void modify(ui::PersonnelChangeWindow &window, int row)
    {
        click(window, "单选框修改信息");
        window.list()->setSelectedRow(row);
        window.chooseRow(row);
    }
};

}  // namespace

TEST_F(PersonnelChangeWindowTest, LeaveAndAbsenceCountTheDaysAndTheKindRadiosClearTheOther)
{
    ui::PersonnelChangeWindow window(context());
    struct Case {
        const char *radio;
        int from, to;
        const char *leave, *absence;
    } cases[] = {
        {"单选框请假", 3, 5, "2", ""},
        {"单选框旷工", 3, 5, "", "2"},
        {"单选框请假", 5, 3, "-2", ""},
        {"单选框变更", 1, 9, "7", "8"},  // the days stay as typed
    };
    // For leave or absence, the chosen kind's field gets end minus start and the other field is
    // emptied; for 变更 both typed values stay.
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.radio) + c.leave + c.absence);
        type(window, "请假天数", "7");
        type(window, "旷工天数", "8");
        click(window, c.radio);
        // The two dates are first typed to one same day, so every case starts from the same dates.
        type(window, "开始日期", "2024-05-01");
        type(window, "结束日期", "2024-05-01");
        find<QDateEdit>(window, "日期框开始日期")->setDate({2024, 5, c.from});
        find<QDateEdit>(window, "日期框结束日期")->setDate({2024, 5, c.to});
        EXPECT_EQ(shown(window, "请假天数"), u8(c.leave));
        EXPECT_EQ(shown(window, "旷工天数"), u8(c.absence));
    }
    // A kind radio alone empties the other field but keeps its own typed value.
    type(window, "请假天数", "3");
    type(window, "旷工天数", "4");
    click(window, "单选框请假");
    EXPECT_EQ(shown(window, "旷工天数"), QString());
    EXPECT_EQ(shown(window, "请假天数"), u8("3"));
    type(window, "旷工天数", "4");
    click(window, "单选框旷工");
    EXPECT_EQ(shown(window, "请假天数"), QString());
    EXPECT_EQ(shown(window, "旷工天数"), u8("4"));
}

TEST_F(PersonnelChangeWindowTest, ANameFillsFromTheRegisterWhichTheSaveLeavesAlone)
{
    ui::PersonnelChangeWindow window(context());
    // Before any name is chosen these fields are empty.
    for (const char *choice : {"原部门", "现职位", "次数"})
        EXPECT_EQ(shown(window, choice), QString()) << choice;
    type(window, "现部门", "业务部");
    click(window, "单选框变更");
    chooseName(window, "张三");
    // Choosing 张三 under 变更 fills the old department, position, post, staff number and hire date
    // from the register, and empties the new fields typed before.
    EXPECT_EQ(
        QStringList({shown(window, "原部门"), shown(window, "原职位"), shown(window, "原岗位"), shown(window, "工号")}),
        QStringList({u8("制造部"), u8("员工"), u8("成型员"), u8("A001")}));
    EXPECT_EQ(shown(window, "入职日期"), u8("2019-03-15"));
    EXPECT_EQ(QStringList({shown(window, "现部门"), shown(window, "现职位"), shown(window, "现岗位")}),
              QStringList({u8(""), u8(""), u8("")}));

    type(window, "现部门", "品质部");
    type(window, "现岗位", "IPQC");
    type(window, "开始日期", "2024-05-01");
    type(window, "结束日期", "2024-01-01");  // a date of another month than the save's
    click(window, "按钮增加信息");
    EXPECT_EQ(interaction.lastNotice(), u8("添加人员成功!"));
    // The saved month is that of the save day, not of either date, so the January end date does
    // not show in it.
    const QString month = QString::number(QDate::currentDate().month());
    EXPECT_EQ(column(u8("ptransfer"), u8("月份")), QStringList({month}));
    EXPECT_EQ(shown(window, "月份"), month);
    EXPECT_EQ(column(u8("ptransfer"), u8("现部门")), QStringList({u8("品质部")}));
    EXPECT_EQ(column(u8("ptransfer"), u8("原部门")), QStringList({u8("制造部")}));
    EXPECT_EQ(column(u8("ptransfer"), u8("入职日期")), QStringList({u8("2019-03-15")}));
    // The register is left as it was: 张三 stays in 制造部 as 成型员.
    EXPECT_EQ(column(u8("personnel"), u8("部门")), QStringList({u8("制造部"), u8("品质部")}));
    EXPECT_EQ(column(u8("personnel"), u8("岗位")), QStringList({u8("成型员"), u8("IPQC")}));

    // Leave and absence change nothing: before and after are both where the employee is.
    click(window, "单选框请假");
    // For leave, old and new fields both hold the register values; 李四's 工号 is empty, as
    // registered.
    chooseName(window, "李四");
    EXPECT_EQ(QStringList({shown(window, "原部门"), shown(window, "现部门"), shown(window, "原岗位"),
                           shown(window, "现岗位"), shown(window, "工号")}),
              QStringList({u8("品质部"), u8("品质部"), u8("IPQC"), u8("IPQC"), u8("")}));
    chooseName(window, "无此人");  // nobody: nothing is emptied
    EXPECT_EQ(shown(window, "原部门"), u8("品质部"));

    // Days that are no number are refused, naming the field.
    type(window, "请假天数", "两天");
    click(window, "按钮增加信息");
    EXPECT_EQ(interaction.lastNotice(), u8("请假天数必须是数字，“两天”不是数字"));
    // The refused save adds nothing: still one record.
    EXPECT_EQ(column(u8("ptransfer"), u8("Id")).size(), 1);
}

TEST_F(PersonnelChangeWindowTest, SavesFollowTheChosenRecordAndDeletesNeedOne)
{
    addSixRecords();
    ui::PersonnelChangeWindow window(context());
    // In add mode choosing a row only selects it; no field is loaded.
    window.list()->setSelectedRow(2);
    window.chooseRow(2);  // under 增加信息: selected, not loaded
    EXPECT_EQ(window.mode(), app::EditMode::Add);
    EXPECT_EQ(shown(window, "姓名"), QString());

    // Row 2 is record 3, whose leave is 4.
    modify(window, 2);
    EXPECT_EQ(window.mode(), app::EditMode::Modify);
    EXPECT_EQ(shown(window, "请假天数"), u8("4"));
    EXPECT_EQ(window.windowTitle(), u8("修改模式"));
    EXPECT_EQ(find<QPushButton>(window, "按钮增加信息")->text(), u8("修改信息"));
    // Someone else removes the first record meanwhile: the saves follow the chosen one.
    execute(u8("DELETE FROM ptransfer WHERE Id = 1"));
    // Both saves update record 3 by its Id, the second overwriting the first; record 1's removal
    // elsewhere does not shift them to another record.
    for (const char *reason : {"病假", "病假两天"}) {
        type(window, "原因概述", reason);
        click(window, "按钮增加信息");
        EXPECT_EQ(interaction.lastNotice(), u8("更新人员成功!"));
    }
    EXPECT_EQ(column(u8("ptransfer"), u8("Id")), QStringList({u8("2"), u8("3"), u8("4"), u8("5"), u8("6")}));
    EXPECT_EQ(column(u8("ptransfer"), u8("原因概述")), QStringList({u8(""), u8("病假两天"), u8(""), u8(""), u8("")}));

    click(window, "单选框增加信息");
    EXPECT_EQ(find<QPushButton>(window, "按钮增加信息")->text(), u8("增加信息"));
    interaction.clear();
    // Switching to add mode leaves no record chosen, so the delete fails.
    click(window, "按钮删除");
    EXPECT_EQ(interaction.lastNotice(), u8("删除异动人员数据失败!"));
    // Row 0 now is record 2, which is deleted.
    window.list()->setSelectedRow(0);
    window.chooseRow(0);
    click(window, "按钮删除");
    EXPECT_EQ(interaction.lastNotice(), u8("删除异动人员数据成功!"));
    EXPECT_EQ(column(u8("ptransfer"), u8("Id")), QStringList({u8("3"), u8("4"), u8("5"), u8("6")}));
}

TEST_F(PersonnelChangeWindowTest, EveryCombinationOfTicksFindsItsRecords)
{
    addSixRecords();
    ui::PersonnelChangeWindow window(context());
    // L and A pick records whose leave or absence is neither empty nor 0, so the transfer record 5
    // never comes with them. Other ticks narrow each other, L and A together take either, and C
    // fills the comparison list with June's record 3.
    struct Case {
        const char *ticks;
        QStringList records, comparison;
    } cases[] = {
        {"", {}, {}},
        {"N", {"1", "2", "5"}, {}},
        {"D", {"1", "2", "5", "6"}, {}},
        {"L", {"1", "3", "6"}, {}},
        {"A", {"2", "4", "6"}, {}},
        {"ND", {"1", "2", "5"}, {}},
        {"NL", {"1"}, {}},
        {"NA", {"2"}, {}},
        {"NDL", {"1"}, {}},
        {"NDA", {"2"}, {}},
        {"DL", {"1", "6"}, {}},
        {"DA", {"2", "6"}, {}},
        {"DLA", {"1", "2", "6"}, {}},
        {"LA", {"1", "2", "3", "4", "6"}, {}},
        {"NLA", {"1", "2"}, {}},
        {"NDLA", {"1", "2"}, {}},
        // Comparing ranges keeps each list in its range, with 按日期 or without.
        {"DC", {"1", "2", "5", "6"}, {"3"}},
        {"LC", {"1", "6"}, {"3"}},
        {"NAC", {"2"}, {}},
        {"C", {"1", "2", "5", "6"}, {"3"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.ticks);
        interaction.clear();
        window.comparisonList()->addRow();  // left from before: a search replaces it
        setSearch(window, c.ticks);
        click(window, "按钮_搜索异动");
        EXPECT_EQ(ids(*window.list()), c.records);
        EXPECT_EQ(ids(*window.comparisonList()), c.comparison);
        // A search with ticks gives no notice; one with none gives the failure notice.
        if (*c.ticks) {
            EXPECT_TRUE(interaction.notices.isEmpty());
        } else {
            EXPECT_EQ(interaction.lastNotice(), u8("请选择要搜索的项目!"));
            EXPECT_FALSE(interaction.lastWasSuccess());
        }
    }
}

TEST_F(PersonnelChangeWindowTest, AnalysisChartsPerPersonRangeOrMonth)
{
    addSixRecords();
    ui::PersonnelChangeWindow window(context());
    window.show();
    // Both charts exist from the start under their object names and stay hidden until an analysis.
    ui::ChartPanel *bar = window.barChart();
    ui::ChartPanel *line = window.lineChart();
    EXPECT_EQ(bar->objectName(), u8("柱状图控件人员异动"));
    EXPECT_EQ(line->objectName(), u8("曲线图人员异动"));
    EXPECT_FALSE(bar->isVisible());
    EXPECT_FALSE(line->isVisible());

    // The two ranges' leave: two bars named by their ranges, with each list's total.
    setSearch(window, "LC");
    click(window, "按钮异动分析");
    EXPECT_TRUE(bar->isVisible());
    EXPECT_FALSE(line->isVisible());
    // May's leave records are 1 and 6, 2 + 1 = 3; June's record 3 has 4.
    ui::ChartData totals;
    totals.categories = {u8("2024-5-1至2024-5-31"), u8("2024-6-1至2024-6-30")};
    totals.series = {{u8("2024-5-1至2024-5-31和 2024-6-1至2024-6-30"), Yellow, std::nullopt, {3, 4}, {Yellow, Red}}};
    totals.xAxisTitle = u8("姓名");
    EXPECT_EQ(bar->chartData(), totals);

    // Unticking the comparison hides the bars.
    find<QCheckBox>(window, "选择框日期分析对比")->setChecked(false);
    EXPECT_FALSE(bar->isVisible());

    setSearch(window, "DLA");
    click(window, "按钮异动分析");
    ui::ChartData both;
    // DLA lists records 1, 2 and 6: leave 2, 0, 1 and absence 0, 1, 1, with 张三 named once per
    // record.
    both.categories = {u8("张三"), u8("张三"), u8("李四")};
    both.series = {{u8("请假天数"), Yellow, std::nullopt, {2, 0, 1}}, {u8("旷工天数"), Red, std::nullopt, {0, 1, 1}}};
    both.xAxisTitle = u8("姓名");
    EXPECT_EQ(bar->chartData(), both);
    EXPECT_TRUE(bar->isVisible());

    setSearch(window, "ND");
    click(window, "按钮异动分析");
    // ND lists records 1, 2 and 5, whose leaves (2, empty and 0) chart as 2, 0, 0 in a single
    // series.
    EXPECT_EQ(bar->chartData().series.value(0).name, u8("请假天数"));
    EXPECT_EQ(bar->chartData().series.value(0).colour, Magenta);
    EXPECT_EQ(bar->chartData().series.value(0).values, QList<double>({2, 0, 0}));

    // Per month: the list merged by month, the line drawn and the bars hidden.
    setSearch(window, "MDL");
    click(window, "按钮异动分析");
    EXPECT_FALSE(bar->isVisible());
    EXPECT_TRUE(line->isVisible());
    ui::ChartData months;
    months.kind = ui::ChartData::Kind::Line;
    // Records 1 and 6 are May's leave records, so one month with 2 + 1 = 3; the list itself now
    // holds that one merged row.
    months.categories = {u8("5月")};
    months.series = {{u8("请假天数"), Purple, std::nullopt, {3}}};
    months.xAxisTitle = u8("月份");
    EXPECT_EQ(line->chartData(), months);
    ASSERT_EQ(window.list()->rowCount(), 1);
    // Cell 12 of the merged row shows the summed leave.
    EXPECT_EQ(window.list()->cellText(0, 12), u8("3"));

    // "关闭搜索" hides the panel and the line; the close button hides any chart.
    click(window, "单选框搜开");
    click(window, "单选框关搜");
    EXPECT_FALSE(line->isVisible());
    EXPECT_FALSE(find<QWidget>(window, "外形框1")->isVisible());
    setSearch(window, "A");
    click(window, "按钮异动分析");
    EXPECT_TRUE(bar->isVisible());
    click(window, "按钮关闭图表");
    EXPECT_FALSE(bar->isVisible());
    EXPECT_FALSE(find<QPushButton>(window, "按钮关闭图表")->isVisible());
}

TEST_F(PersonnelChangeWindowTest, AMonthMergedListIsReadOnlyUntilReloaded)
{
    addSixRecords();
    ui::PersonnelChangeWindow window(context());
    // Record 1 is loaded for modifying before the month-merged analysis.
    modify(window, 0);
    ASSERT_EQ(window.mode(), app::EditMode::Modify);
    setSearch(window, "MDL");
    click(window, "按钮异动分析");
    ASSERT_EQ(window.list()->rowCount(), 1);
    // Merging by month drops back to add mode, leaving no record chosen.
    EXPECT_EQ(window.mode(), app::EditMode::Add);

    type(window, "请假天数", "");
    // Modifying a merged row chooses nothing (row -1) and loads nothing, so the save fails and all
    // six stored leaves stay as they were.
    modify(window, 0);
    EXPECT_EQ(window.chosenRow(), -1);
    EXPECT_EQ(shown(window, "请假天数"), QString());  // the sum was not loaded
    click(window, "按钮增加信息");
    EXPECT_EQ(interaction.lastNotice(), u8("更新人员失败!"));
    EXPECT_EQ(column(u8("ptransfer"), u8("请假天数")),
              QStringList({u8("2"), u8(""), u8("4"), u8(""), u8("0"), u8("1")}));

    // Refreshing lists the six records again, and modifying then loads row 0, record 1, with leave
    // 2.
    click(window, "按钮人员刷新");
    EXPECT_EQ(window.list()->rowCount(), 6);
    modify(window, 0);
    EXPECT_EQ(window.mode(), app::EditMode::Modify);
    EXPECT_EQ(shown(window, "请假天数"), u8("2"));
}
