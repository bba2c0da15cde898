#include "orders/schedulewindow.h"
#include "tests/support/windowtest.h"
#include "text/datetimetext.h"
#include "ui/common/reportlist.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <functional>
#include <memory>

using namespace varnok;

namespace {

class ScheduleWindowTest : public test::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        insert(QStringLiteral("data_base"), {{QStringLiteral("产品型号"), QStringLiteral("KXA")},
                                             {QStringLiteral("穴数"), QStringLiteral("4")},
                                             {QStringLiteral("成型产能模"), QStringLiteral("10")},
                                             {QStringLiteral("拆边产能"), QStringLiteral("2")},
                                             {QStringLiteral("检查产能"), QStringLiteral("0")},
                                             {QStringLiteral("存放位置"), QStringLiteral("A-01")},
                                             {QStringLiteral("硬度"), QStringLiteral("70°")},
                                             {QStringLiteral("产品颜色"), QStringLiteral("黑色")}});
        insert(QStringLiteral("po"), {{QStringLiteral("订单号"), QStringLiteral("PO1")},
                                      {QStringLiteral("产品型号"), QStringLiteral("KXA")},
                                      {QStringLiteral("订单数"), QStringLiteral("1000")},
                                      {QStringLiteral("纳期"), QStringLiteral("2024年6月1日")}});
        report("cxrb", "150");
        report("cxrb", "50");
        report("cbrb", "955");
    }
    void report(const char *table, const char *pieces)
    {
        insert(QString::fromLatin1(table), {{QStringLiteral("订单号"), QStringLiteral("PO1")},
                                            {QStringLiteral("作业数"), QString::fromLatin1(pieces)}});
    }
    static QString shown(const ui::DataWindow &window, const char *column)
    {
        return ui::controlText(window.control(QString::fromUtf8(column)));
    }
    static void chooseOrder(ui::ScheduleWindow &window, const QString &order)
    {
        auto *orders = qobject_cast<QComboBox *>(window.control(QStringLiteral("订单号")));
        orders->setEditText(order);
        emit orders->textActivated(order);
    }
    static QStringList days(const ui::DataWindow &window)
    {
        QStringList texts;
        for (int day = 1; day <= 7; ++day)
            texts << ui::controlText(window.control(QStringLiteral("第%1天").arg(day)));
        return texts;
    }
};

}  // namespace

TEST_F(ScheduleWindowTest, MouldingFiguresPlanAndSave)
{
    ui::MouldingScheduleWindow window(context());
    chooseOrder(window, QStringLiteral("PO1"));
    EXPECT_EQ(shown(window, "产品型号"), QStringLiteral("KXA"));
    EXPECT_EQ(shown(window, "已生产数"), QStringLiteral("200"));
    EXPECT_EQ(shown(window, "需生产数"), QStringLiteral("800"));
    EXPECT_EQ(shown(window, "标准产能"), QStringLiteral("440"));
    EXPECT_EQ(shown(window, "日产能"), QStringLiteral("440"));
    EXPECT_EQ(shown(window, "产生工时"), QStringLiteral("20"));
    EXPECT_EQ(shown(window, "模具位置"), QStringLiteral("A-01"));
    EXPECT_EQ(shown(window, "硬度颜色"), QStringLiteral("70°黑色"));

    const QDate start(2024, 5, 7);
    window.findChild<QDateEdit *>(QStringLiteral("日期框_时间1"))->setDate(start);
    EXPECT_EQ(shown(window, "结束日期"), text::plainDateText(start.addDays(2)));
    EXPECT_EQ(days(window), QStringList({"440", "360", "", "", "", "", ""}));

    ui::setControlText(window.control(QStringLiteral("排单日期")), QStringLiteral("2024年5月6日"));
    click(window, "按钮成型排单");
    EXPECT_EQ(interaction.lastNotice(), QStringLiteral("添加成型排单成功!"));
    EXPECT_EQ(column(QStringLiteral("cxpd"), QStringLiteral("排单日期")), QStringList({"2024-05-06"}));
    EXPECT_EQ(column(QStringLiteral("cxpd"), QStringLiteral("已生产数")), QStringList({"200"}));
    EXPECT_EQ(column(QStringLiteral("cxpd"), QStringLiteral("第2天")), QStringList({"360"}));
    EXPECT_EQ(window.findChild<QLineEdit *>(QStringLiteral("记录数编辑框"))->text(), QStringLiteral("共1条记录"));
}

TEST_F(ScheduleWindowTest, ASecondPressAfterAModifyUpdatesTheScheduleAgainAndAddsNoCopy)
{
    insert(QStringLiteral("cxpd"), {{QStringLiteral("订单号"), QStringLiteral("PO1")},
                                    {QStringLiteral("订单数量"), QStringLiteral("1000")}});
    ui::MouldingScheduleWindow window(context());
    EXPECT_EQ(shown(window, "排单日期"), text::plainDateText(QDate::currentDate()));
    window.list()->setSelectedRow(0);
    window.chooseRow(0);
    for (const char *clerk : {"陈静", "王芳"}) {
        SCOPED_TRACE(clerk);
        ui::setControlText(window.control(QStringLiteral("录入员")), QString::fromUtf8(clerk));
        click(window, "按钮成型排单");
        EXPECT_EQ(interaction.lastNotice(), QStringLiteral("更新成型排单成功!"));
        EXPECT_EQ(window.mode(), app::EditMode::Modify);
        EXPECT_EQ(column(QStringLiteral("cxpd"), QStringLiteral("录入员")), QStringList({QString::fromUtf8(clerk)}));
    }
}

TEST_F(ScheduleWindowTest, TrimmingCountsItsOwnStageAndAShortPlanLeavesNoOldDays)
{
    ui::TrimmingScheduleWindow window(context());
    EXPECT_EQ(window.list()->listModel()->headers().value(7), QStringLiteral("成型生产数"));
    chooseOrder(window, QStringLiteral("PO1"));
    EXPECT_EQ(shown(window, "已生产数"), QStringLiteral("200"));      // moulded
    EXPECT_EQ(shown(window, "拆边已生产数"), QStringLiteral("955"));  // trimmed
    EXPECT_EQ(shown(window, "需生产数"), QStringLiteral("45"));
    const QDate start(2024, 5, 7);
    auto *picker = window.findChild<QDateEdit *>(QStringLiteral("日期框_时间1"));
    picker->setDate(start);
    EXPECT_EQ(days(window), QStringList({"22", "22", "1", "", "", "", ""}));

    report("cbrb", "40");  // only 5 left now
    chooseOrder(window, QStringLiteral("PO1"));
    picker->setDate(start.addDays(1));
    EXPECT_EQ(days(window), QStringList({"5", "", "", "", "", "", ""}));
    EXPECT_EQ(shown(window, "结束日期"), text::plainDateText(start.addDays(1)));
}

TEST_F(ScheduleWindowTest, ACompletedOrderOrNoCapacityPlansNothing)
{
    ui::InspectionScheduleWindow window(context());
    report("jcrb", "1000");
    chooseOrder(window, QStringLiteral("PO1"));
    // Said when the order is chosen, naming the product and the stage.
    EXPECT_EQ(interaction.lastNotice(), QStringLiteral("产品“KXA”的检查产能为零,无法排单!"));
    // ... and nothing is filled in to plan with.
    for (const char *box : {"标准产能", "日产能", "产生工时"})
        EXPECT_EQ(shown(window, box), QString()) << box;
    EXPECT_EQ(window.findChild<QLabel *>(QStringLiteral("透明标签20"))->text(), QStringLiteral("此订单已经完成"));
    EXPECT_FALSE(window.findChild<QPushButton *>(QStringLiteral("按钮检查排单"))->isEnabled());

    window.findChild<QDateEdit *>(QStringLiteral("日期框_时间1"))->setDate(QDate(2024, 5, 7));
    EXPECT_EQ(interaction.lastNotice(), QStringLiteral("产能为零,无法排单!"));
    EXPECT_EQ(days(window), QStringList(7));
}

TEST_F(ScheduleWindowTest, EachStageNamesItselfInItsButtonAndNotices)
{
    const struct {
        const char *table;
        std::function<ui::ScheduleWindow *(const app::WindowContext &)> open;
        const char *button;
        QString addCaption;
        QString added;
        QString updated;
    } stages[] = {
        {"cxpd", [](const app::WindowContext &c) { return new ui::MouldingScheduleWindow(c); }, "按钮成型排单",
         QStringLiteral("成型排单"), QStringLiteral("添加成型排单成功!"), QStringLiteral("更新成型排单成功!")},
        {"cbpd", [](const app::WindowContext &c) { return new ui::TrimmingScheduleWindow(c); }, "按钮拆边排单",
         QStringLiteral("增加排单"), QStringLiteral("添加拆边排单成功!"), QStringLiteral("更新拆边排单成功!")},
        {"jcpd", [](const app::WindowContext &c) { return new ui::InspectionScheduleWindow(c); }, "按钮检查排单",
         QStringLiteral("增加排单"), QStringLiteral("添加检查排单成功!"), QStringLiteral("更新检查排单成功!")},
    };
    for (const auto &stage : stages) {
        SCOPED_TRACE(stage.table);
        std::unique_ptr<ui::ScheduleWindow> window(stage.open(context()));
        auto *save = window->findChild<QPushButton *>(QString::fromUtf8(stage.button));
        EXPECT_EQ(save->text(), stage.addCaption);
        ui::setControlText(window->control(QStringLiteral("机台号")), QStringLiteral("1号机"));
        save->click();
        EXPECT_EQ(interaction.lastNotice(), stage.added);
        window->list()->setSelectedRow(0);
        window->chooseRow(0);
        EXPECT_EQ(save->text(), QStringLiteral("修改排单"));
        ui::setControlText(window->control(QStringLiteral("机台号")), QStringLiteral("2号机"));
        save->click();
        EXPECT_EQ(interaction.lastNotice(), stage.updated);
        EXPECT_EQ(column(QString::fromLatin1(stage.table), QStringLiteral("机台号")), QStringList{"2号机"});
        window->findChild<QRadioButton *>(QStringLiteral("单选框增加数据"))->click();
        EXPECT_EQ(save->text(), stage.addCaption);
    }
}

TEST_F(ScheduleWindowTest, AModifyAfterASortChangesTheChosenSchedule)
{
    for (const char *quantity : {"300", "100", "200"})
        insert(QStringLiteral("cbpd"), {{QStringLiteral("订单号"), QStringLiteral("PO1")},
                                        {QStringLiteral("订单数量"), QString::fromLatin1(quantity)}});
    ui::TrimmingScheduleWindow window(context());
    window.list()->setSelectedRow(0);
    window.chooseRow(0);  // the schedule of 300
    emit window.list()->horizontalHeader()->sectionClicked(5);
    EXPECT_EQ(window.list()->cellText(0, 5), QStringLiteral("100"));
    EXPECT_EQ(window.list()->cellText(2, 5), QStringLiteral("300"));
    EXPECT_EQ(window.chosenRow(), 2);
    EXPECT_EQ(window.list()->rowValue(2), 1);

    ui::setControlText(window.control(QStringLiteral("录入员")), QStringLiteral("陈静"));
    click(window, "按钮拆边排单");
    EXPECT_EQ(interaction.lastNotice(), QStringLiteral("更新拆边排单成功!"));
    EXPECT_EQ(column(QStringLiteral("cbpd"), QStringLiteral("录入员")), QStringList({"陈静", "", ""}));
}

TEST_F(ScheduleWindowTest, TrimmingDeletesWithAPlainMessageAndSearchesSayWhatIsMissing)
{
    insert(QStringLiteral("cbpd"),
           {{QStringLiteral("订单号"), QStringLiteral("PO1")}, {QStringLiteral("机台号"), QStringLiteral("1号机")}});
    ui::TrimmingScheduleWindow window(context());
    window.chooseRow(0);
    click(window, "按钮_删除排单");
    ASSERT_FALSE(interaction.messages.isEmpty());
    EXPECT_EQ(interaction.messages.last().text, QStringLiteral("删除单据 成功！"));
    EXPECT_TRUE(column(QStringLiteral("cbpd"), QStringLiteral("订单号")).isEmpty());

    click(window, "按钮_搜索排单");
    EXPECT_EQ(interaction.messages.last().text, QStringLiteral("请选择要搜索的机台号和订单号！"));
}
