#include "equipment/mouldwindow.h"
#include "tests/support/windowtest.h"
#include "ui/common/reportlist.h"

#include <QDateEdit>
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
    EXPECT_EQ(column(u8("mould"), u8("开模年")), QStringList({u8("2017")}));
    EXPECT_EQ(column(u8("mould"), u8("开模月")), QStringList({u8("09")}));
    EXPECT_EQ(find<QLineEdit>(window, "编辑框开模年")->text(), u8("2017"));
    EXPECT_EQ(find<QLineEdit>(window, "编辑框开模月")->text(), u8("09"));

    // Listed without the year and month; the counts stay as typed.
    ASSERT_EQ(window.list()->rowCount(), 1);
    EXPECT_EQ(window.list()->columnCount(), 18);
    EXPECT_EQ(window.list()->cellText(0, 1), u8("M-\"硅胶\"-'1'"));
    EXPECT_EQ(window.list()->cellText(0, 7), u8("164400"));
    EXPECT_EQ(window.list()->cellText(0, 9), u8("KX'2101013"));
    EXPECT_EQ(window.list()->cellText(0, 16), u8("2"));
    EXPECT_EQ(window.list()->cellText(0, 17), u8("报废"));
}

TEST_F(MouldWindowTest, AnEditedCountShowsWhenChosenAgainAndASecondSaveUpdatesTheSameMould)
{
    addMould("M1", "500");
    addMould("M2", "700");
    ui::MouldWindow window(context());
    choose(window, 1);
    EXPECT_EQ(window.mode(), app::EditMode::Modify);
    EXPECT_EQ(shown(window, "余生产模数"), u8("700"));
    EXPECT_EQ(shown(window, "开模日期"), u8("2020-03-04"));

    type(window, "余生产模数", u8("650"));
    click(window, "按钮增加数据");
    EXPECT_EQ(interaction.lastNotice(), u8("更新模具信息成功!"));
    EXPECT_EQ(window.list()->cellText(1, 7), u8("650"));
    EXPECT_EQ(shown(window, "余生产模数"), u8("650"));
    choose(window, 0);
    choose(window, 1);
    EXPECT_EQ(shown(window, "余生产模数"), u8("650"));

    type(window, "余生产模数", u8("600"));
    click(window, "按钮增加数据");
    click(window, "按钮增加数据");
    EXPECT_EQ(interaction.lastNotice(), u8("更新模具信息成功!"));
    EXPECT_EQ(column(u8("mould"), u8("余生产模数")), QStringList({u8("500"), u8("600")}));
    EXPECT_EQ(column(u8("mould"), u8("开模年")), QStringList({QString(), u8("2020")}));
}

TEST_F(MouldWindowTest, AClickBesideTheRowsLeavesAddMode)
{
    ui::MouldWindow window(context());
    window.show();
    ASSERT_EQ(window.list()->rowCount(), 0);
    QTest::mouseClick(window.list()->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(window.mode(), app::EditMode::Add);
    type(window, "模具型号", u8("M1"));
    click(window, "按钮增加数据");
    EXPECT_EQ(interaction.lastNotice(), u8("添加模具信息成功!"));

    choose(window, 0);
    EXPECT_EQ(window.mode(), app::EditMode::Modify);
    QTest::mouseClick(window.list()->viewport(), Qt::LeftButton, {},
                      QPoint(20, window.list()->viewport()->height() - 5));
    EXPECT_EQ(window.mode(), app::EditMode::Add);
    click(window, "按钮增加数据");
    EXPECT_EQ(column(u8("mould"), u8("模具型号")), QStringList({u8("M1"), u8("M1")}));
}

TEST_F(MouldWindowTest, DeleteRemovesTheChosenMouldOnly)
{
    addMould("M1", "500");
    addMould("M2", "700");
    ui::MouldWindow window(context());
    click(window, "按钮_删除数据");
    EXPECT_EQ(interaction.lastNotice(), u8("删除数据失败!"));
    choose(window, 0);
    click(window, "按钮_删除数据");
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
    execute(u8("UPDATE mould SET 已生产模数 = '555'"));
    const QString id = column(u8("mould"), u8("Id")).value(0);
    insert(u8("mould_shots"), {{u8("模具Id"), id}, {u8("来源"), u8("日报")}, {u8("报表"), u8("cxrb")},
                               {u8("报表Id"), u8("1")}, {u8("模数"), u8("40")}});
    ui::MouldWindow window(context());
    interaction.answer = false;
    window.recountShots();
    ASSERT_EQ(interaction.questions.size(), 1);
    EXPECT_TRUE(interaction.questions.last().text.contains(u8("M1：现在 555，按日报应为 40")))
        << interaction.questions.last().text.toStdString();
    EXPECT_EQ(column(u8("mould"), u8("已生产模数")), QStringList({u8("555")}));

    interaction.answer = true;
    window.recountShots();
    EXPECT_EQ(interaction.lastNotice(), u8("重算模数成功!"));
    EXPECT_EQ(column(u8("mould"), u8("已生产模数")), QStringList({u8("40")}));
    EXPECT_EQ(column(u8("mould"), u8("余生产模数")), QStringList({u8("960")}));

    window.recountShots();
    EXPECT_EQ(interaction.messages.last().text, u8("每副模具的已生产模数都与成型日报记录一致，无需重算。"));
}
