#include "tests/support/tcpproxy.h"
#include "tests/support/windowtest.h"
#include "ui/common/datawindow.h"
#include "ui/common/reportlist.h"

#include <QDateEdit>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace varnok;

namespace {

// A plain register: nothing but its field table.
class ProblemRegister : public ui::DataWindow {
public:
    explicit ProblemRegister(const app::WindowContext &context) : DataWindow(context, design()) { finishSetUp(); }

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
    ProblemRegister window(context());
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
    ProblemRegister first(context());
    first.type(QStringLiteral("发现人"), QStringLiteral("王芳"));
    first.click("按钮增加数据");
    first.reload();
    first.chooseRow(0);  // modify mode in the first window only

    ProblemRegister second(context());
    EXPECT_EQ(second.mode(), app::EditMode::Add);
    second.type(QStringLiteral("发现人"), QStringLiteral("陈静"));
    second.click("按钮增加数据");
    EXPECT_EQ(column("发现人"), QStringList({"王芳", "陈静"}));
}

TEST_F(DataWindowTest, RefusesSavesAndDeletesWithoutAChosenRow)
{
    ProblemRegister window(context());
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

TEST_F(DataWindowTest, ARefusedSaveNamesTheFieldAndKeepsWhatWasTyped)
{
    struct Case {
        const char *column;
        QString typed;
        QString notice;
    } cases[] = {
        {"问题描述", QStringLiteral("表情 😀"), QStringLiteral("问题描述含有无法保存的字符")},
        {"建议", QStringLiteral("换") + QChar(u'\0') + QStringLiteral("模"), QStringLiteral("建议含有无法保存的字符")},
        {"发现人", QString(256, u'王'), QStringLiteral("发现人超过 255 个字符")},
    };
    ProblemRegister window(context());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.column);
        window.type(QStringLiteral("问题描述"), QStringLiteral("列表不刷新"));
        window.type(QStringLiteral("建议"), QString());
        window.type(QStringLiteral("发现人"), QStringLiteral("王芳"));
        window.type(QString::fromUtf8(c.column), c.typed);
        window.click("按钮增加数据");
        EXPECT_EQ(interaction.lastNotice(), c.notice);
        EXPECT_EQ(ui::controlText(window.control(QString::fromUtf8(c.column))), c.typed);
        EXPECT_TRUE(column("发现人").isEmpty());
    }
}

TEST_F(DataWindowTest, ModifyingARowSomeoneElseDeletedIsAFailure)
{
    ProblemRegister window(context());
    window.type(QStringLiteral("发现人"), QStringLiteral("王芳"));
    window.click("按钮增加数据");
    window.chooseRow(0);
    execute(QStringLiteral("DELETE FROM BUG"));
    window.type(QStringLiteral("建议"), QStringLiteral("重启"));
    window.click("按钮增加数据");
    EXPECT_EQ(interaction.lastNotice(), QStringLiteral("修改问题失败!"));
    EXPECT_TRUE(column("发现人").isEmpty());
}

TEST_F(DataWindowTest, DeleteAsksFirstNamingTheRow)
{
    ProblemRegister window(context());
    window.type(QStringLiteral("发现日期"), QStringLiteral("2026-12-01"));
    window.type(QStringLiteral("发现人"), QStringLiteral("王芳"));
    window.click("按钮增加数据");
    window.chooseRow(0);
    interaction.clear();

    interaction.answer = false;
    window.click("按钮数据删除");
    ASSERT_EQ(interaction.questions.size(), 1);
    EXPECT_EQ(interaction.questions[0].text, QStringLiteral("确定要删除发现日期“2026-12-01”吗？"));
    EXPECT_TRUE(interaction.notices.isEmpty());
    EXPECT_EQ(column("发现人"), QStringList({"王芳"}));
    EXPECT_EQ(ui::controlText(window.control(QStringLiteral("发现人"))), QStringLiteral("王芳"));

    interaction.answer = true;
    window.click("按钮数据删除");
    EXPECT_EQ(interaction.lastNotice(), QStringLiteral("删除问题成功!"));
    EXPECT_TRUE(column("发现人").isEmpty());
    // The deleted row no longer shows in the form.
    EXPECT_EQ(ui::controlText(window.control(QStringLiteral("发现人"))), QString());
}

namespace {

// A register whose database goes through a proxy the test controls.
class ProxiedDataWindowTest : public DataWindowTest {
protected:
    void SetUp() override
    {
        DataWindowTest::SetUp();
        ASSERT_TRUE(proxy.ok());
        app::ConnectionSettings settings = state->settings();
        settings.remote.port = proxy.port();
        settings.remote.connectTimeoutSeconds = 1;
        settings.remote.readWriteTimeoutSeconds = 1;
        state->setSettings(settings);
    }
    test::TcpProxy proxy{database.profile().host, database.profile().port};
};

}  // namespace

TEST_F(ProxiedDataWindowTest, APausedServerGivesAPromptFailureAndKeepsTheInput)
{
    ProblemRegister window(context());
    window.type(QStringLiteral("发现人"), QStringLiteral("王芳"));
    // Paused in the middle of the save: the INSERT reaches the server, no answer comes back.
    proxy.swallowRepliesAfter("INSERT");
    QElapsedTimer clock;
    clock.start();
    window.click("按钮增加数据");
    EXPECT_EQ(interaction.lastNotice(), QStringLiteral("添加问题失败!\n数据库服务器没有响应，请稍后再试。"));

    // Paused before the save: the connect itself gets no answer.
    proxy.stall();
    window.click("按钮增加数据");
    EXPECT_EQ(interaction.lastNotice(), QStringLiteral("添加问题失败!\n无法连接数据库服务器，请检查网络或稍后再试。"));
    EXPECT_LT(clock.elapsed(), 20000);  // two saves, each bounded well below ten seconds: no frozen window

    EXPECT_EQ(ui::controlText(window.control(QStringLiteral("发现人"))), QStringLiteral("王芳"));
    EXPECT_TRUE(column("发现人").isEmpty());
}

TEST_F(ProxiedDataWindowTest, ALostCommitSaysTheOutcomeIsUnknownAndShowsWhatIsStored)
{
    ProblemRegister window(context());
    window.type(QStringLiteral("发现人"), QStringLiteral("王芳"));
    proxy.swallowRepliesAfter("COMMIT");
    window.click("按钮增加数据");
    EXPECT_FALSE(interaction.lastWasSuccess());
    EXPECT_TRUE(interaction.lastNotice().startsWith(QStringLiteral("保存结果未知")));
    // The commit did reach the server; the reloaded list shows it.
    EXPECT_EQ(column("发现人"), QStringList({"王芳"}));
    ASSERT_EQ(window.list()->rowCount(), 1);
}
