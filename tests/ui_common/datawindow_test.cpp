#include "tests/support/windowtest.h"
#include "ui/common/datawindow.h"
#include "ui/common/reportlist.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace varnok;

namespace {

// A plain register: nothing but its field table.
class ProblemRegister : public ui::DataWindow {
public:
    ProblemRegister() : DataWindow(design()) { finishSetUp(); }

    static ui::DataWindowDesign design()
    {
        ui::DataWindowDesign d;
        d.objectName = QStringLiteral("ProblemRegister");
        d.title = QStringLiteral("问题登记");
        d.table = QStringLiteral("BUG");
        d.listName = QStringLiteral("超级列表问题");
        d.fields = {
            ui::date(QStringLiteral("发现日期")),
            ui::combo(QStringLiteral("所在窗口")).withItems({QStringLiteral("新增数据"), QStringLiteral("增加日报")}),
            ui::edit(QStringLiteral("问题描述")),
            ui::edit(QStringLiteral("建议")),
            ui::edit(QStringLiteral("发现人")),
        };
        d.notices = {QStringLiteral("添加问题成功!"), QStringLiteral("添加问题失败!"), QStringLiteral("修改问题成功!"),
                     QStringLiteral("修改问题失败!"), QStringLiteral("删除问题成功!"), QStringLiteral("删除问题失败!")};
        return d;
    }

    void type(const QString &column, const QString &text) { ui::setControlText(control(column), text); }
    void click(const char *button)
    {
        QTest::mouseClick(findChild<QPushButton *>(QString::fromUtf8(button)), Qt::LeftButton);
    }
};

class DataWindowTest : public test::WindowTest {
protected:
    QStringList column(const char *name) { return WindowTest::column(QStringLiteral("BUG"), QString::fromUtf8(name)); }
};

}  // namespace

TEST_F(DataWindowTest, AddThenChooseAndModifyTheChosenRowOnly)
{
    ProblemRegister window;
    EXPECT_EQ(window.mode(), app::EditMode::Add);
    for (const char *who : {"王芳", "李强"}) {
        window.type(QStringLiteral("发现人"), QString::fromUtf8(who));
        window.type(QStringLiteral("问题描述"), QStringLiteral("列表不刷新"));
        window.type(QStringLiteral("发现日期"), QStringLiteral("2026-12-01"));
        window.click("按钮增加数据");
        EXPECT_EQ(interaction.lastNotice(), QStringLiteral("添加问题成功!"));
    }
    ASSERT_EQ(window.list()->rowCount(), 2);
    EXPECT_EQ(column("发现日期"), QStringList({"2026-12-01", "2026-12-01"}));

    window.chooseRow(1);
    EXPECT_EQ(window.mode(), app::EditMode::Modify);
    EXPECT_EQ(ui::controlText(window.control(QStringLiteral("发现人"))), QStringLiteral("李强"));
    EXPECT_EQ(window.findChild<QPushButton *>(QStringLiteral("按钮增加数据"))->text(), QStringLiteral("修改数据"));
    window.type(QStringLiteral("建议"), QStringLiteral("It's 6\" \\ long"));
    window.click("按钮增加数据");
    EXPECT_EQ(interaction.lastNotice(), QStringLiteral("修改问题成功!"));
    EXPECT_EQ(column("建议"), QStringList({"", "It's 6\" \\ long"}));
    EXPECT_EQ(column("发现人"), QStringList({"王芳", "李强"}));
}

TEST_F(DataWindowTest, EachWindowKeepsItsOwnChosenRow)
{
    ProblemRegister first;
    first.type(QStringLiteral("发现人"), QStringLiteral("王芳"));
    first.click("按钮增加数据");
    first.reload();
    first.chooseRow(0);  // modify mode in the first window only

    ProblemRegister second;
    EXPECT_EQ(second.mode(), app::EditMode::Add);
    second.type(QStringLiteral("发现人"), QStringLiteral("陈静"));
    second.click("按钮增加数据");
    EXPECT_EQ(column("发现人"), QStringList({"王芳", "陈静"}));
}

TEST_F(DataWindowTest, RefusesSavesAndDeletesWithoutAChosenRow)
{
    ProblemRegister window;
    window.type(QStringLiteral("发现人"), QStringLiteral("王芳"));
    window.click("按钮增加数据");

    window.click("按钮数据删除");
    EXPECT_EQ(interaction.lastNotice(), QStringLiteral("删除问题失败!"));
    EXPECT_FALSE(interaction.lastWasSuccess());

    QTest::mouseClick(window.findChild<QRadioButton *>(QStringLiteral("单选框修改数据")), Qt::LeftButton);
    window.click("按钮增加数据");
    EXPECT_EQ(interaction.lastNotice(), QStringLiteral("修改问题失败!"));
    EXPECT_EQ(column("发现人"), QStringList({"王芳"}));

    window.chooseRow(0);
    window.click("按钮数据删除");
    EXPECT_EQ(interaction.lastNotice(), QStringLiteral("删除问题成功!"));
    EXPECT_TRUE(column("发现人").isEmpty());
    EXPECT_EQ(window.list()->rowCount(), 0);
    EXPECT_EQ(window.mode(), app::EditMode::Add);
}

TEST_F(DataWindowTest, AFailedSaveShowsItsFailureNotice)
{
    ProblemRegister window;
    window.type(QStringLiteral("问题描述"), QStringLiteral("表情 😀"));
    window.click("按钮增加数据");
    EXPECT_EQ(interaction.lastNotice(), QStringLiteral("添加问题失败!"));
    EXPECT_TRUE(column("问题描述").isEmpty());
}
