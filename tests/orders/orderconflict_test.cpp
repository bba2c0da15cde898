#include "orders/orderwindow.h"
#include "tests/support/windowtest.h"
#include "ui/common/reportlist.h"

#include <QRadioButton>

using namespace varnok;

namespace {

using Choice = app::Interaction::ConflictChoice;

// Two PCs with the order window open on the same order; each keeps its own chosen row.
class OrderConflictTest : public test::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        insert(QStringLiteral("po"), {{QStringLiteral("下单日期"), QStringLiteral("2026-12-02")},
                                      {QStringLiteral("订单号"), QStringLiteral("PO1")},
                                      {QStringLiteral("产品型号"), QStringLiteral("KXA")},
                                      {QStringLiteral("客户名称"), QStringLiteral("华瑞")},
                                      {QStringLiteral("订单数"), QStringLiteral("1000")},
                                      {QStringLiteral("纳期"), QStringLiteral("2026年12月18日")},
                                      {QStringLiteral("剩余单数"), QStringLiteral("800")},
                                      {QStringLiteral("拆边余单"), QStringLiteral("1000")},
                                      {QStringLiteral("检查余单"), QStringLiteral("1000")},
                                      {QStringLiteral("是否完成"), QStringLiteral("否")},
                                      {QStringLiteral("客户订单号"), QStringLiteral("C-1")},
                                      {QStringLiteral("产品颜色"), QStringLiteral("黑色")}});
        mine = std::make_unique<ui::OrderWindow>(context());
        theirs = std::make_unique<ui::OrderWindow>(context());
    }

    static void chooseOrder(ui::OrderWindow &window)
    {
        click(window, "单选框修改订单");
        window.list()->setSelectedRow(0);
        window.chooseRow(0);
    }
    static void type(ui::OrderWindow &window, const char *column, const char *text)
    {
        ui::setControlText(window.control(QString::fromUtf8(column)), QString::fromUtf8(text));
    }
    static QString shown(const ui::OrderWindow &window, const char *column)
    {
        return ui::controlText(window.control(QString::fromUtf8(column)));
    }
    static void save(ui::OrderWindow &window) { click(window, "按钮增加订单"); }
    QString stored(const char *name) { return column(QStringLiteral("po"), QString::fromUtf8(name)).join(u'|'); }

    std::unique_ptr<ui::OrderWindow> mine;
    std::unique_ptr<ui::OrderWindow> theirs;
};

}  // namespace

// The other PC saves a new due date and customer order number after this clerk chose the order.
// Different fields are both kept; the same field is asked about, and each answer does what it says.
TEST_F(OrderConflictTest, TwoPcsChangingOneOrder)
{
    struct Case {
        const char *name;
        const char *myDue;  // nullptr: this clerk leaves the due date alone
        Choice answer;
        bool asked;
        const char *storedDue, *storedColour, *notice;
        const char *shownDue, *shownColour;  // the form afterwards
        app::EditMode modeAfter;
    } cases[] = {
        // Saved over the other PC's change, which the form shows again: the clerk is told.
        {"different fields", nullptr, Choice::Cancel, false, "2026年12月1日", "红色",
         "更新订单成功!\n该记录已被其他电脑修改，窗口已重新读取该记录。", "2026年12月1日", "红色", app::EditMode::Modify},
        {"same field, keep theirs", "2026年12月9日", Choice::KeepTheirs, true, "2026年12月1日", "黑色", "",
         "2026年12月1日", "黑色", app::EditMode::Modify},
        {"same field, overwrite with mine", "2026年12月9日", Choice::OverwriteMine, true, "2026年12月9日", "红色",
         "更新订单成功!", "2026年12月9日", "红色", app::EditMode::Modify},
        {"same field, cancel", "2026年12月9日", Choice::Cancel, true, "2026年12月1日", "黑色", "", "2026年12月9日",
         "红色", app::EditMode::Modify},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        execute(QStringLiteral("UPDATE po SET 纳期 = '2026年12月18日', 客户订单号 = 'C-1', 产品颜色 = '黑色'"));
        mine->reload();
        theirs->reload();
        interaction.clear();
        interaction.conflictAnswer = c.answer;

        chooseOrder(*mine);
        type(*mine, "产品颜色", "红色");
        if (c.myDue)
            type(*mine, "纳期", c.myDue);

        chooseOrder(*theirs);
        type(*theirs, "纳期", "2026年12月1日");
        type(*theirs, "客户订单号", "C-2");
        save(*theirs);
        ASSERT_EQ(interaction.lastNotice(), QStringLiteral("更新订单成功!"));
        interaction.clear();

        save(*mine);
        if (c.asked) {
            ASSERT_EQ(interaction.conflicts.size(), 1);
            const QList<app::Interaction::ConflictField> &fields = interaction.conflicts[0];
            ASSERT_EQ(fields.size(), 1);  // the colour only this clerk changed, the order number only theirs
            EXPECT_EQ(fields[0].caption, QStringLiteral("纳期"));
            EXPECT_EQ(fields[0].theirs, QStringLiteral("2026年12月1日"));
            EXPECT_EQ(fields[0].mine, QString::fromUtf8(c.myDue));
        } else {
            EXPECT_TRUE(interaction.conflicts.isEmpty());
        }
        EXPECT_EQ(interaction.lastNotice(), QString::fromUtf8(c.notice));
        EXPECT_EQ(stored("纳期"), QString::fromUtf8(c.storedDue));
        EXPECT_EQ(stored("产品颜色"), QString::fromUtf8(c.storedColour));
        // What the other PC changed and this clerk did not is never lost, whatever the answer.
        EXPECT_EQ(stored("客户订单号"), QStringLiteral("C-2"));
        EXPECT_EQ(stored("订单号"), QStringLiteral("PO1"));
        EXPECT_EQ(shown(*mine, "纳期"), QString::fromUtf8(c.shownDue));
        EXPECT_EQ(shown(*mine, "产品颜色"), QString::fromUtf8(c.shownColour));
        EXPECT_EQ(mine->mode(), c.modeAfter);
        if (c.answer == Choice::KeepTheirs) {
            EXPECT_EQ(shown(*mine, "客户订单号"), QStringLiteral("C-2"));
        }
    }
}

// A daily report saved on another PC counts the order down between load and save: the count-down is
// kept, and only a clerk who changed the remainder too is asked.
TEST_F(OrderConflictTest, ACountDownMeanwhileClashesOnlyWithAnEditOfTheRemainder)
{
    struct Case {
        const char *name;
        const char *column;
        const char *typed;
        bool asked;
        const char *storedLeft;
    } cases[] = {
        {"another field", "客户订单号", "C-9", false, "700"},
        {"the remainder", "剩余单数", "750", true, "700"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        execute(QStringLiteral("UPDATE po SET 剩余单数 = '800', 拆边余单 = '1000', 客户订单号 = 'C-1'"));
        mine->reload();
        interaction.clear();
        interaction.conflictAnswer = Choice::Cancel;
        chooseOrder(*mine);
        type(*mine, c.column, c.typed);
        execute(QStringLiteral("UPDATE po SET 剩余单数 = 剩余单数 - 100, 拆边余单 = 拆边余单 - 50"));
        save(*mine);
        EXPECT_EQ(stored("剩余单数"), QString::fromUtf8(c.storedLeft));
        EXPECT_EQ(stored("拆边余单"), QStringLiteral("950"));
        if (!c.asked) {
            EXPECT_TRUE(interaction.conflicts.isEmpty());
            EXPECT_EQ(interaction.lastNotice(), QStringLiteral("更新订单成功!\n该记录已被其他电脑修改，窗口已重新读取该记录。"));
            EXPECT_EQ(stored(c.column), QString::fromUtf8(c.typed));
            continue;
        }
        ASSERT_EQ(interaction.conflicts.size(), 1);
        ASSERT_EQ(interaction.conflicts[0].size(), 1);
        EXPECT_EQ(interaction.conflicts[0][0].caption, QStringLiteral("成型余单"));
        EXPECT_EQ(interaction.conflicts[0][0].theirs, QStringLiteral("700"));
        EXPECT_EQ(interaction.conflicts[0][0].mine, QString::fromUtf8(c.typed));
        EXPECT_EQ(shown(*mine, c.column), QString::fromUtf8(c.typed));
    }
}

TEST_F(OrderConflictTest, AnOrderDeletedOnAnotherPcIsNotWrittenBack)
{
    chooseOrder(*mine);
    type(*mine, "客户订单号", "C-9");
    chooseOrder(*theirs);
    click(*theirs, "按钮_删除订单");
    ASSERT_EQ(interaction.lastNotice(), QStringLiteral("删除订单成功!"));

    save(*mine);
    EXPECT_EQ(interaction.lastNotice(), QStringLiteral("更新订单失败!\n该记录已被其他电脑删除，本次修改没有保存。"));
    EXPECT_TRUE(interaction.conflicts.isEmpty());
    EXPECT_EQ(stored("订单号"), QString());
    EXPECT_EQ(mine->list()->rowCount(), 0);
    EXPECT_EQ(shown(*mine, "客户订单号"), QStringLiteral("C-9"));  // kept, to be added again if wanted
}
