#include "quality/fivesevaluationwindow.h"
#include "tests/support/windowtest.h"
#include "ui/common/reportlist.h"

#include <QComboBox>
#include <QPushButton>
#include <algorithm>

using namespace varnok;

namespace {

class FiveSWindow : public ui::FiveSEvaluationWindow {
public:
    using FiveSEvaluationWindow::FiveSEvaluationWindow;
    void type(const char *column, const QString &text) { setText(QString::fromUtf8(column), text); }
    QString shown(const char *column) const { return text(QString::fromUtf8(column)); }
};

class FiveSEvaluationWindowTest : public test::WindowTest {
protected:
    QStringList column(const char *name) { return WindowTest::column(QStringLiteral("5S"), QString::fromUtf8(name)); }

    // A new evaluation: the add radio leaves the one saved before.
    void enter(FiveSWindow &window, const char *who, const QStringList &scores, const char *date = "2017-09-05")
    {
        click(window, "单选框增加数据");
        window.type("被评价人", QString::fromUtf8(who));
        window.type("评价人", QStringLiteral("刘国强"));
        window.type("评价日期", QString::fromUtf8(date));
        for (int i = 0; i < 6; ++i)
            window.type(QStringLiteral("项目%1").arg(i + 1).toUtf8().constData(), scores.value(i, QStringLiteral("8")));
        click(window, "按钮增加数据");
    }

    static QString saveCaption(const QWidget &window) { return find<QPushButton>(window, "按钮增加数据")->text(); }

    void addPerson(const char *name, const char *department, const char *position)
    {
        insert(QStringLiteral("personnel"), {{QStringLiteral("姓名"), QString::fromUtf8(name)},
                                             {QStringLiteral("部门"), QString::fromUtf8(department)},
                                             {QStringLiteral("职位"), QString::fromUtf8(position)}});
    }
};

QStringList droppedDownItems(QComboBox *combo)
{
    combo->showPopup();
    combo->hidePopup();
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    std::sort(items.begin(), items.end());
    return items;
}

}  // namespace

TEST_F(FiveSEvaluationWindowTest, SaveWritesTheTotalYearAndMonthAndListsThemAtOnce)
{
    FiveSWindow window(context());
    enter(window, "黄明", {"8", "9", "10", "7", "9", "8.5"});
    EXPECT_EQ(interaction.lastNotice(), QStringLiteral("添加5S评价成功!"));
    EXPECT_EQ(column("综合得分"), QStringList({"51.5"}));
    EXPECT_EQ(column("评价年"), QStringList({"2017"}));
    EXPECT_EQ(column("评价月"), QStringList({"09"}));
    EXPECT_EQ(column("评价日期"), QStringList({"2017-09-05"}));
    EXPECT_EQ(column("被评价人"), QStringList({"黄明"}));
    EXPECT_EQ(column("评价人"), QStringList({"刘国强"}));
    EXPECT_EQ(window.shown("综合得分"), QStringLiteral("51.5"));

    const ui::ReportList &list = *window.list();
    ASSERT_EQ(list.rowCount(), 1);
    const QStringList expected = {"2017-09-05", "黄明", "8",      "9",    "10", "7", "9",
                                  "8.5",        "51.5", "刘国强", "2017", "09", ""};
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ(list.cellText(0, i + 1), expected[i]) << "column " << i + 1;
}

TEST_F(FiveSEvaluationWindowTest, AnItemWithoutAScoreIsRefusedNamingIt)
{
    struct Case {
        QStringList scores;
        const char *notice;
    } cases[] = {
        {{"8", "9", "好"}, "项目3必须是数字，“好”不是数字"},
        {{"8", "2千"}, "项目2必须是数字，“2千”不是数字"},
        {{"8", "9", "10", "7", "9", " "}, "项目6不能为空"},
    };
    FiveSWindow window(context());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.notice);
        enter(window, "黄明", c.scores);
        EXPECT_EQ(interaction.lastNotice(), QString::fromUtf8(c.notice));
        EXPECT_TRUE(column("被评价人").isEmpty());
        // The clerk's input stays to be corrected.
        EXPECT_EQ(window.shown("项目1"), QStringLiteral("8"));
        EXPECT_EQ(window.shown("被评价人"), QStringLiteral("黄明"));
    }
}

TEST_F(FiveSEvaluationWindowTest, NameListsOfferShiftLeadersAndProductionStaffOnceEach)
{
    addPerson("刘国强", "制造部", "班长");
    addPerson("陈静", "品质部", "班长");
    addPerson("黄明", "制造部", "作业员");
    addPerson("刘国强", "制造部", "班长");
    addPerson("郑晓琳", "品质部", "品质员");
    FiveSWindow window(context());
    EXPECT_EQ(droppedDownItems(find<QComboBox>(window, "组合框评价人")), QStringList({"刘国强", "陈静"}));
    EXPECT_EQ(droppedDownItems(find<QComboBox>(window, "组合框被评价人")), QStringList({"刘国强", "黄明"}));

    // Refilled as they drop down: a new shift leader shows the next time.
    addPerson("赵伟", "制造部", "班长");
    EXPECT_EQ(droppedDownItems(find<QComboBox>(window, "组合框评价人")), QStringList({"刘国强", "赵伟", "陈静"}));
}

TEST_F(FiveSEvaluationWindowTest, DeleteNeedsAChosenRowAndRemovesThatRowOnly)
{
    FiveSWindow window(context());
    enter(window, "黄明", {"8"});
    enter(window, "吴海涛", {"9"});
    click(window, "单选框增加数据");  // off the evaluation just saved: nothing chosen

    click(window, "按钮_删除数据");
    EXPECT_EQ(interaction.lastNotice(), QStringLiteral("删除数据失败!"));
    EXPECT_FALSE(interaction.lastWasSuccess());
    EXPECT_EQ(column("被评价人"), QStringList({"黄明", "吴海涛"}));

    const int row = window.list()->findRow(QStringLiteral("黄明"), 2);
    window.list()->setSelectedRow(row);
    window.chooseRow(row);
    click(window, "按钮_删除数据");
    EXPECT_EQ(interaction.lastNotice(), QStringLiteral("删除数据成功!"));
    EXPECT_EQ(column("被评价人"), QStringList({"吴海涛"}));
    EXPECT_EQ(window.list()->rowCount(), 1);
}

TEST_F(FiveSEvaluationWindowTest, EditingAChosenEvaluationStaysOnItAndListsTheNewScores)
{
    FiveSWindow window(context());
    enter(window, "黄明", {"8", "8", "8", "8", "8", "8"});
    enter(window, "吴海涛", {"9", "9", "9", "9", "9", "9"});
    const int row = window.list()->findRow(QStringLiteral("黄明"), 2);
    window.list()->setSelectedRow(row);
    window.chooseRow(row);
    EXPECT_EQ(saveCaption(window), QStringLiteral("修改数据"));

    window.type("项目1", QStringLiteral("10"));
    click(window, "按钮增加数据");
    EXPECT_EQ(interaction.lastNotice(), QStringLiteral("更新5S评价成功!"));
    EXPECT_EQ(column("项目1"), QStringList({"10", "9"}));
    EXPECT_EQ(column("综合得分"), QStringList({"50", "54"}));

    // A second save changes the same evaluation again.
    window.type("项目2", QStringLiteral("10"));
    click(window, "按钮增加数据");
    EXPECT_EQ(interaction.lastNotice(), QStringLiteral("更新5S评价成功!"));
    EXPECT_EQ(column("项目2"), QStringList({"10", "9"}));
    EXPECT_EQ(column("综合得分"), QStringList({"52", "54"}));

    // Choosing it again shows what is stored.
    const int other = window.list()->findRow(QStringLiteral("吴海涛"), 2);
    window.list()->setSelectedRow(other);
    window.chooseRow(other);
    const int again = window.list()->findRow(QStringLiteral("黄明"), 2);
    window.list()->setSelectedRow(again);
    window.chooseRow(again);
    EXPECT_EQ(window.shown("项目1"), QStringLiteral("10"));
    EXPECT_EQ(window.shown("项目2"), QStringLiteral("10"));
    EXPECT_EQ(window.shown("综合得分"), QStringLiteral("52"));

    // A click beside the rows goes back to adding.
    window.chooseRow(-1);
    EXPECT_EQ(window.mode(), app::EditMode::Add);
    EXPECT_EQ(saveCaption(window), QStringLiteral("增加数据"));
}
