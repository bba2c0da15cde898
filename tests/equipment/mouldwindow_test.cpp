/*
 * Drives the mould window through its form, list and dialogs against a test database. It covers
 * saving and reading back a mould, refusing a second mould of one 模具型号, modifying, deleting, the
 * recount prompt, the 寿命 column and its tint, the maintenance dialog and the monthly shots chart.
 * addMould inserts a row with fixed 模具套数, 开模日期 and status. choose selects a list row and then
 * chooses it, which loads it into the form. Notices, messages and questions are read from the
 * recorded interaction, whose answer settles yes-or-no prompts.
 */
#include "equipment/mouldservicedialog.h"
#include "equipment/mouldwindow.h"
#include "tests/support/windowtest.h"
#include "ui/common/chartpanel.h"
#include "ui/common/reportlist.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>

using namespace varnok;

namespace {

QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

class MouldWindowTest : public test::WindowTest {
protected:
    void addMould(const char *model, const char *remaining)
    {
        insert(u8("mould"), {{u8("模具型号"), u8(model)},
                             {u8("模具套数"), u8("2")},
                             {u8("开模日期"), u8("2020-03-04")},
                             {u8("预生产模数"), u8("1000")},
                             {u8("余生产模数"), u8(remaining)},
                             {u8("模具状态"), u8("良好")}});
    }
    static QString shown(const ui::DataWindow &window, const char *column)
    {
        return ui::controlText(window.control(u8(column)));
    }
    static void type(ui::DataWindow &window, const char *column, const QString &value)
    {
        ui::setControlText(window.control(u8(column)), value);
    }
    static void choose(ui::DataWindow &window, int row)
    {
        window.list()->setSelectedRow(row);
        window.chooseRow(row);
    }
};

}  // namespace

TEST_F(MouldWindowTest, ASavedMouldReadsBackWithTheYearAndMonthOfItsMaking)
{
    ui::MouldWindow window(context());
    // Quotes sit in 模具型号 and 生产型号1, and 开模日期 is the date the year and month are taken from.
    const QList<std::pair<const char *, QString>> typed = {{"模具型号", u8("M-\"硅胶\"-'1'")},
                                                           {"模具套数", u8("3")},
                                                           {"开模日期", u8("2017-09-05")},
                                                           {"首用日期", u8("2017-10-01")},
                                                           {"预生产模数", u8("200000")},
                                                           {"已生产模数", u8("35600")},
                                                           {"余生产模数", u8("164400")},
                                                           {"开模穴数", u8("48")},
                                                           {"生产型号1", u8("KX'2101013")},
                                                           {"实际穴数1", u8("46")},
                                                           {"生产型号4", u8("KX6101030")},
                                                           {"实际穴数4", u8("2")},
                                                           {"模具状态", u8("报废")}};
    for (const auto &[name, value] : typed)
        type(window, name, value);
    click(window, "按钮增加数据");
    EXPECT_EQ(interaction.lastNotice(), u8("添加模具信息成功!"));
    for (const auto &[name, value] : typed) {
        SCOPED_TRACE(name);
        EXPECT_EQ(column(u8("mould"), u8(name)), QStringList({value}));
    }
    // 开模年 and 开模月 are never typed. The save derives them from 2017-09-05 as 2017 and 09 and also
    // fills their edit boxes.
    EXPECT_EQ(column(u8("mould"), u8("开模年")), QStringList({u8("2017")}));
    EXPECT_EQ(column(u8("mould"), u8("开模月")), QStringList({u8("09")}));
    EXPECT_EQ(find<QLineEdit>(window, "编辑框开模年")->text(), u8("2017"));
    EXPECT_EQ(find<QLineEdit>(window, "编辑框开模月")->text(), u8("09"));

    // Listed without the year and month; the counts stay as typed.
    ASSERT_EQ(window.list()->rowCount(), 1);
    // 寿命 is the last of the 19 columns, at 18: 35600 made of 200000 is 17.8 percent.
    EXPECT_EQ(window.list()->columnCount(), 19);
    EXPECT_EQ(window.list()->cellText(0, 18), u8("17.8%"));
    EXPECT_EQ(window.list()->cellText(0, 1), u8("M-\"硅胶\"-'1'"));
    EXPECT_EQ(window.list()->cellText(0, 7), u8("164400"));
    EXPECT_EQ(window.list()->cellText(0, 9), u8("KX'2101013"));
    EXPECT_EQ(window.list()->cellText(0, 16), u8("2"));
    EXPECT_EQ(window.list()->cellText(0, 17), u8("报废"));
}

// A 模具型号 names one mould: a second mould of that name is refused as a second order number is,
// whether added or renamed to it, and the clerk's form is kept.
TEST_F(MouldWindowTest, ASecondMouldOfOneNameIsRefusedNamingIt)
{
    // M8801 exists before the window opens.
    addMould("M8801", "500");
    ui::MouldWindow window(context());
    struct Case {
        const char *name, *notice;
    } const cases[] = {
        {"M8801", "模具型号“M8801”已存在，不能重复!"},
        {"M8802", "添加模具信息成功!"},
        {"M8802", "模具型号“M8802”已存在，不能重复!"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        click(window, "单选框增加数据");
        type(window, "模具型号", u8(c.name));
        type(window, "预生产模数", u8("9000"));
        click(window, "按钮增加数据");
        EXPECT_EQ(interaction.lastNotice(), u8(c.notice));
        // After a refusal the form still holds the typed 预生产模数.
        if (!interaction.lastWasSuccess()) {
            EXPECT_EQ(shown(window, "预生产模数"), u8("9000"));
        }
    }
    EXPECT_EQ(column(u8("mould"), u8("模具型号")), QStringList({u8("M8801"), u8("M8802")}));

    // findRow finds M8802 by its text in list column 1, whatever row it sits in.
    choose(window, window.list()->findRow(u8("M8802"), 1));
    type(window, "模具型号", u8("M8801"));
    click(window, "按钮增加数据");
    // Renaming a chosen mould to an existing name is refused too, and both names stay.
    EXPECT_EQ(interaction.lastNotice(), u8("模具型号“M8801”已存在，不能重复!"));
    EXPECT_EQ(column(u8("mould"), u8("模具型号")), QStringList({u8("M8801"), u8("M8802")}));
}

TEST_F(MouldWindowTest, AnEditedCountShowsWhenChosenAgainAndASecondSaveUpdatesTheSameMould)
{
    addMould("M1", "500");
    addMould("M2", "700");
    ui::MouldWindow window(context());
    // Rows follow insertion order, so row 1 is M2.
    choose(window, 1);
    EXPECT_EQ(window.mode(), app::EditMode::Modify);
    EXPECT_EQ(shown(window, "余生产模数"), u8("700"));
    EXPECT_EQ(shown(window, "开模日期"), u8("2020-03-04"));

    type(window, "余生产模数", u8("650"));
    click(window, "按钮增加数据");
    EXPECT_EQ(interaction.lastNotice(), u8("更新模具信息成功!"));
    // The list row is refreshed after the update; column 7 is 余生产模数.
    EXPECT_EQ(window.list()->cellText(1, 7), u8("650"));
    EXPECT_EQ(shown(window, "余生产模数"), u8("650"));
    // Choosing another row and coming back reloads the form, and it still shows 650.
    choose(window, 0);
    choose(window, 1);
    EXPECT_EQ(shown(window, "余生产模数"), u8("650"));

    type(window, "余生产模数", u8("600"));
    click(window, "按钮增加数据");
    // Both saves update M2, so there are still two moulds. The update fills M2's 开模年 from
    // 2020-03-04, while M1, never saved through the window, keeps it empty.
    click(window, "按钮增加数据");
    EXPECT_EQ(interaction.lastNotice(), u8("更新模具信息成功!"));
    EXPECT_EQ(column(u8("mould"), u8("余生产模数")), QStringList({u8("500"), u8("600")}));
    EXPECT_EQ(column(u8("mould"), u8("开模年")), QStringList({QString(), u8("2020")}));
}

TEST_F(MouldWindowTest, AClickBesideTheRowsLeavesAddMode)
{
    ui::MouldWindow window(context());
    // The window is shown so the list viewport has a size for the clicks.
    window.show();
    ASSERT_EQ(window.list()->rowCount(), 0);
    // A click at (20, 20) in an empty list hits no row, and the window stays in Add.
    QTest::mouseClick(window.list()->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(window.mode(), app::EditMode::Add);
    type(window, "模具型号", u8("M1"));
    click(window, "按钮增加数据");
    EXPECT_EQ(interaction.lastNotice(), u8("添加模具信息成功!"));

    choose(window, 0);
    EXPECT_EQ(window.mode(), app::EditMode::Modify);
    // A click near the viewport's bottom, below the only row, drops the chosen row and returns to
    // Add, so the next save inserts.
    QTest::mouseClick(window.list()->viewport(), Qt::LeftButton, {},
                      QPoint(20, window.list()->viewport()->height() - 5));
    EXPECT_EQ(window.mode(), app::EditMode::Add);
    type(window, "模具型号", u8("M2"));  // a second mould named M1 would be refused
    click(window, "按钮增加数据");
    EXPECT_EQ(column(u8("mould"), u8("模具型号")), QStringList({u8("M1"), u8("M2")}));
}

TEST_F(MouldWindowTest, DeleteRemovesTheChosenMouldOnly)
{
    addMould("M1", "500");
    addMould("M2", "700");
    ui::MouldWindow window(context());
    // With no row chosen, delete fails without asking.
    click(window, "按钮_删除数据");
    EXPECT_EQ(interaction.lastNotice(), u8("删除数据失败!"));
    choose(window, 0);
    click(window, "按钮_删除数据");
    // With a row chosen, one question is asked before the delete goes through.
    EXPECT_EQ(interaction.questions.size(), 1);
    EXPECT_EQ(interaction.lastNotice(), u8("删除数据成功!"));
    EXPECT_EQ(column(u8("mould"), u8("模具型号")), QStringList({u8("M2")}));
    EXPECT_EQ(window.list()->rowCount(), 1);
}

// Counts typed by hand before the reports counted them: the recount shows what differs, and writes
// the ledger's sums only when the clerk agrees.
TEST_F(MouldWindowTest, TheRecountShowsTheDifferencesAndFixesThemWhenAsked)
{
    addMould("M1", "500");
    // 555 is written straight into the table, while the ledger row inserted next holds only 40 for
    // report 1.
    execute(u8("UPDATE mould SET 已生产模数 = '555'"));
    const QString id = column(u8("mould"), u8("Id")).value(0);
    insert(u8("mould_shots"), {{u8("模具Id"), id}, {u8("来源"), u8("日报")}, {u8("报表"), u8("cxrb")},
                               {u8("报表Id"), u8("1")}, {u8("模数"), u8("40")}});
    ui::MouldWindow window(context());
    // Answering no leaves the counter as it was. The question shows each change, such as 余生产模数
    // going to 1000 - 40 = 960 against the default rating.
    interaction.answer = false;
    window.recountShots();
    ASSERT_EQ(interaction.questions.size(), 1);
    EXPECT_TRUE(interaction.questions.last().text.contains(u8("M1：已生产模数 555 → 40，余生产模数 500 → 960")))
        << interaction.questions.last().text.toStdString();
    EXPECT_EQ(column(u8("mould"), u8("已生产模数")), QStringList({u8("555")}));

    interaction.answer = true;
    window.recountShots();
    EXPECT_EQ(interaction.lastNotice(), u8("重算模数成功!"));
    EXPECT_EQ(column(u8("mould"), u8("已生产模数")), QStringList({u8("40")}));
    EXPECT_EQ(column(u8("mould"), u8("余生产模数")), QStringList({u8("960")}));

    // A third recount finds nothing differing and shows a message instead of asking.
    window.recountShots();
    EXPECT_EQ(interaction.messages.last().text, u8("每副模具的已生产模数和余生产模数都与成型日报记录一致，无需重算。"));
}

// 寿命 is worked out from the counts, read beside them and coloured where the mould is worn.
TEST_F(MouldWindowTest, LifeIsListedBesideTheCountsAndColouredWhereTheMouldIsWorn)
{
    const struct {
        const char *name, *rated, *made, *status, *life;
        bool tinted;
    } cases[] = {
        {"worn", "1000", "950", "良好", "95.0%", true},  {"near", "1000", "850", "良好", "85.0%", true},
        {"fresh", "1000", "100", "良好", "10.0%", false}, {"unrated", "", "100", "良好", "", false},
        {"scrapped", "1000", "990", "报废", "99.0%", false},
    };
    for (const auto &c : cases)
        insert(u8("mould"), {{u8("模具型号"), u8(c.name)},
                             {u8("预生产模数"), u8(c.rated)},
                             {u8("已生产模数"), u8(c.made)},
                             {u8("模具状态"), u8(c.status)}});
    ui::MouldWindow window(context());
    ui::ReportList &list = *window.list();
    ASSERT_EQ(list.rowCount(), 5);
    const int life = list.columnCount() - 1;
    ASSERT_EQ(list.listModel()->headers().value(life), u8("寿命"));
    QColor worn;
    for (int row = 0; row < 5; ++row) {
        SCOPED_TRACE(cases[row].name);
        EXPECT_EQ(list.cellText(row, life), u8(cases[row].life));
        const QVariant tint = list.listModel()->data(list.listModel()->index(row, life), Qt::BackgroundRole);
        EXPECT_EQ(tint.isValid(), cases[row].tinted);
        // Row 0's tint is kept to check that row 1, the near one, gets a different colour.
        if (row == 0)
            worn = tint.value<QColor>();
        // Column 1 never gets a background, so only 寿命 is tinted.
        EXPECT_FALSE(list.listModel()->data(list.listModel()->index(row, 1), Qt::BackgroundRole).isValid());
    }
    EXPECT_NE(list.listModel()->data(list.listModel()->index(1, life), Qt::BackgroundRole).value<QColor>(), worn);
    const int left = list.listModel()->headers().indexOf(u8("余生产模数"));
    // 寿命 is last in the model but is shown right after 余生产模数, and reload keeps that placement.
    EXPECT_EQ(list.horizontalHeader()->visualIndex(life), list.horizontalHeader()->visualIndex(left) + 1);
    window.reload();
    EXPECT_EQ(list.horizontalHeader()->visualIndex(life), list.horizontalHeader()->visualIndex(left) + 1);
}

// Maintenance is entered for the chosen mould with its counter of the moment; intervals that are
// not whole numbers are refused with the typed text kept.
TEST_F(MouldWindowTest, TheServiceRecordsEnterMaintenanceAndKeepTheMouldsIntervals)
{
    insert(u8("mould"), {{u8("模具型号"), u8("M1")}, {u8("预生产模数"), u8("1000")}, {u8("已生产模数"), u8("420")}});
    // The logged-in account is stored as the entry's 录入员.
    state->account = u8("王工");
    ui::MouldWindow window(context());
    // With no mould chosen, opening refuses with a notice and no dialog is created.
    window.openServiceRecords();
    EXPECT_EQ(interaction.lastNotice(), u8("请先在列表中选择一副模具!"));
    EXPECT_EQ(window.findChild<ui::MouldServiceDialog *>(), nullptr);

    choose(window, 0);
    window.openServiceRecords();
    auto *dialog = window.findChild<ui::MouldServiceDialog *>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), u8("模具保养记录 - M1"));
    EXPECT_TRUE(find<QLabel>(*dialog, "标签保养状态")->text().contains(u8("尚无保养记录")));
    find<QComboBox>(*dialog, "组合框类别")->setCurrentText(u8("维修"));
    find<QLineEdit>(*dialog, "编辑框备注")->setText(u8("顶针断"));
    // The new entry keeps 420, the mould's 已生产模数 at that moment, in column 3. The status then
    // reads 0 shots since service.
    dialog->addEntry();
    EXPECT_EQ(interaction.lastNotice(), u8("添加保养记录成功!"));
    ASSERT_EQ(dialog->entryList()->rowCount(), 1);
    EXPECT_EQ(dialog->entryList()->cellText(0, 2), u8("维修"));
    EXPECT_EQ(dialog->entryList()->cellText(0, 3), u8("420"));
    EXPECT_EQ(column(u8("mould_service"), u8("备注")), QStringList({u8("顶针断")}));
    EXPECT_EQ(column(u8("mould_service"), u8("录入员")), QStringList({u8("王工")}));
    EXPECT_TRUE(find<QLabel>(*dialog, "标签保养状态")->text().contains(u8("保养后已生产 0 模")));

    auto *shots = find<QLineEdit>(*dialog, "编辑框保养间隔模数");
    // A text that is not a whole number is refused and left in the field. Nothing reaches
    // mould_service_interval, so the query below returns an empty value.
    shots->setText(u8("5千"));
    dialog->saveIntervals();
    EXPECT_EQ(interaction.lastNotice(), u8("保养间隔模数必须是不小于0的整数（留空则用全厂默认）!"));
    EXPECT_EQ(shots->text(), u8("5千"));
    const auto intervals = [this] {
        return database.connect()
            .query(u8("SELECT CONCAT(IFNULL(间隔模数, '-'), '/', IFNULL(间隔天数, '-')) FROM mould_service_interval"))
            .value(0);
    };
    EXPECT_EQ(intervals(), QString());
    shots->setText(u8("5000"));
    // Spaces around the days are accepted, so " 30 " saves 30. Clearing the shots field later
    // saves a null, read as -, while the days stay 30.
    find<QLineEdit>(*dialog, "编辑框保养间隔天数")->setText(u8(" 30 "));
    dialog->saveIntervals();
    EXPECT_EQ(interaction.lastNotice(), u8("保存保养间隔成功!"));
    EXPECT_EQ(intervals(), u8("5000/30"));
    shots->clear();
    dialog->saveIntervals();
    EXPECT_EQ(intervals(), u8("-/30"));

    dialog->entryList()->setSelectedRow(0);
    // A yes answer lets the removal go ahead.
    interaction.answer = true;
    dialog->removeEntry();
    EXPECT_EQ(interaction.lastNotice(), u8("删除保养记录成功!"));
    EXPECT_EQ(dialog->entryList()->rowCount(), 0);
}

TEST_F(MouldWindowTest, TheShotsChartShowsTheChosenMouldsMonthsFromTheReports)
{
    insert(u8("mould"), {{u8("模具型号"), u8("M1")}});
    const QString id = column(u8("mould"), u8("Id")).value(0);
    int report = 0;
    // Three ledger rows: 30 in October, then 20 and 25 in November.
    for (const auto &[date, shots] : {std::pair{"2026-10-31", "30"}, std::pair{"2026-11-02", "20"},
                                      std::pair{"2026-11-28", "25"}})
        insert(u8("mould_shots"), {{u8("模具Id"), id}, {u8("来源"), u8("日报")}, {u8("报表"), u8("cxrb")},
                                   {u8("报表Id"), QString::number(++report)}, {u8("日期"), u8(date)},
                                   {u8("模数"), u8(shots)}});
    ui::MouldWindow window(context());
    window.show();
    choose(window, 0);
    window.showShotsChart();
    auto *chart = find<ui::ChartPanel>(window, "图表模数");
    ASSERT_NE(chart, nullptr);
    EXPECT_TRUE(chart->isVisible());
    // There is one category per month in order and a single series, whose November value sums 20 +
    // 25 = 45.
    EXPECT_EQ(chart->chartData().categories, QStringList({u8("2026-10"), u8("2026-11")}));
    ASSERT_EQ(chart->chartData().series.size(), 1);
    EXPECT_EQ(chart->chartData().series.first().values, QList<double>({30, 45}));
}
