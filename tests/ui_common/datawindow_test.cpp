/*
 * Exercises DataWindow, a register of form and list built from a DataWindowDesign, against a
 * database the WindowTest fixture provides. Tests act as a clerk would: they type into controls by
 * column name, click buttons and radios found by object name, and choose list rows. They then read
 * the stored table back with column(), and the messages shown through the fixture's interaction
 * recorder. Each register class declares one design and calls finishSetUp as the last step of its
 * constructor; most start from ProblemRegister::design and change only what their tests need. The
 * proxied fixture places a TCP proxy between window and server so replies can be held back.
 */
#include "tests/support/tcpproxy.h"
#include "tests/support/windowtest.h"
#include "db/recordlookups.h"
#include "db/sqltext.h"
#include "ui/common/datawindow.h"
#include "ui/common/reportlist.h"

#include <QCheckBox>
#include <QComboBox>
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
    // finishSetUp is called only after the base has taken the design, and every register here does
    // the same.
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
        // Six notices, in the order add success, add failure, modify success, modify failure,
        // delete success and delete failure, as the messages the tests expect show.
        d.notices = {QStringLiteral("添加问题成功!"), QStringLiteral("添加问题失败!"), QStringLiteral("修改问题成功!"),
                     QStringLiteral("修改问题失败!"), QStringLiteral("删除问题成功!"), QStringLiteral("删除问题失败!")};
        return d;
    }

    // Sets the control's text directly, without key events, using the column name to find the
    // control.
    void type(const QString &column, const QString &text) { ui::setControlText(control(column), text); }
    void click(const char *button)
    {
        // The button or radio is found by its object name, such as 按钮增加数据.
        QTest::mouseClick(findChild<QAbstractButton *>(QString::fromUtf8(button)), Qt::LeftButton);
    }
};

class DataWindowTest : public test::WindowTest {
protected:
    // All values of a BUG column in stored order, for checking what actually reached the database.
    QStringList column(const char *name) { return WindowTest::column(QStringLiteral("BUG"), QString::fromUtf8(name)); }
};

}  // namespace

TEST_F(DataWindowTest, AddThenChooseAndModifyTheChosenRowOnly)
{
    ProblemRegister window(context());
    EXPECT_EQ(window.mode(), app::EditMode::Add);
    for (const char *who : {"王芳", "李强"}) {
        // The add radio is clicked before each entry. After an add the window stays on the new
        // record, so without it the second press would modify the first row.
        window.click("单选框增加数据");
        window.type(QStringLiteral("发现人"), QString::fromUtf8(who));
        window.type(QStringLiteral("问题描述"), QStringLiteral("列表不刷新"));
        window.type(QStringLiteral("发现日期"), QStringLiteral("2026-12-01"));
        window.click("按钮增加数据");
        EXPECT_EQ(interaction.lastNotice(), QStringLiteral("添加问题成功!"));
    }
    ASSERT_EQ(window.list()->rowCount(), 2);
    EXPECT_EQ(column("发现日期"), QStringList({"2026-12-01", "2026-12-01"}));

    // Choosing a row switches to Modify and fills the form from that row. The save button's text
    // then reads 修改数据.
    window.chooseRow(1);
    EXPECT_EQ(window.mode(), app::EditMode::Modify);
    EXPECT_EQ(ui::controlText(window.control(QStringLiteral("发现人"))), QStringLiteral("李强"));
    EXPECT_EQ(window.findChild<QPushButton *>(QStringLiteral("按钮增加数据"))->text(), QStringLiteral("修改数据"));
    // A single quote, a double quote and a backslash must all be stored unchanged.
    window.type(QStringLiteral("建议"), QStringLiteral("It's 6\" \\ long"));
    window.click("按钮增加数据");
    EXPECT_EQ(interaction.lastNotice(), QStringLiteral("修改问题成功!"));
    // Only row 1 changed. Row 0 keeps an empty 建议, and the names of both rows are as they were.
    EXPECT_EQ(column("建议"), QStringList({"", "It's 6\" \\ long"}));
    EXPECT_EQ(column("发现人"), QStringList({"王芳", "李强"}));
}

TEST_F(DataWindowTest, EachWindowKeepsItsOwnChosenRow)
{
    ProblemRegister first(context());
    first.type(QStringLiteral("发现人"), QStringLiteral("王芳"));
    first.click("按钮增加数据");
    // The reload lets the first window's list hold the row it just added before row 0 is chosen.
    first.reload();
    first.chooseRow(0);  // modify mode in the first window only

    ProblemRegister second(context());
    // A second window starts in Add, whatever row the first window has chosen.
    EXPECT_EQ(second.mode(), app::EditMode::Add);
    second.type(QStringLiteral("发现人"), QStringLiteral("陈静"));
    second.click("按钮增加数据");
    // The second window adds a row of its own instead of modifying the first window's record.
    EXPECT_EQ(column("发现人"), QStringList({"王芳", "陈静"}));
}

TEST_F(DataWindowTest, RefusesSavesAndDeletesWithoutAChosenRow)
{
    ProblemRegister window(context());
    window.type(QStringLiteral("发现人"), QStringLiteral("王芳"));
    window.click("按钮增加数据");
    // The add radio after the save leaves the window with no chosen row.
    window.click("单选框增加数据");

    // A delete with no chosen row fails with the delete failure notice, and the recorder marks it
    // as no success.
    window.click("按钮数据删除");
    EXPECT_EQ(interaction.lastNotice(), QStringLiteral("删除问题失败!"));
    EXPECT_FALSE(interaction.lastWasSuccess());

    // Ticking the modify radio alone chooses nothing, so the save fails and the table stays as it
    // was.
    QTest::mouseClick(window.findChild<QRadioButton *>(QStringLiteral("单选框修改数据")), Qt::LeftButton);
    window.click("按钮增加数据");
    EXPECT_EQ(interaction.lastNotice(), QStringLiteral("修改问题失败!"));
    EXPECT_EQ(column("发现人"), QStringList({"王芳"}));

    window.chooseRow(0);
    window.click("按钮数据删除");
    EXPECT_EQ(interaction.lastNotice(), QStringLiteral("删除问题成功!"));
    EXPECT_TRUE(column("发现人").isEmpty());
    EXPECT_EQ(window.list()->rowCount(), 0);
    // Deleting the chosen row empties the list and puts the window back in Add.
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
        // Every pass resets all three fields, so only the column under test holds bad text.
        window.type(QStringLiteral("问题描述"), QStringLiteral("列表不刷新"));
        window.type(QStringLiteral("建议"), QString());
        window.type(QStringLiteral("发现人"), QStringLiteral("王芳"));
        window.type(QString::fromUtf8(c.column), c.typed);
        window.click("按钮增加数据");
        EXPECT_EQ(interaction.lastNotice(), c.notice);
        // The refused text stays in the control for the clerk to correct.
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
    // The row is deleted behind the window, as another PC would do it, while it is still chosen
    // here.
    execute(QStringLiteral("DELETE FROM BUG"));
    window.type(QStringLiteral("建议"), QStringLiteral("重启"));
    window.click("按钮增加数据");
    // The notice says why, so the clerk does not try again.
    EXPECT_EQ(interaction.lastNotice().section(u'\n', 0, 0), QStringLiteral("修改问题失败!"));
    EXPECT_TRUE(interaction.lastNotice().contains(QStringLiteral("该记录已被其他电脑删除")));
    EXPECT_TRUE(column("发现人").isEmpty());
}

TEST_F(DataWindowTest, DeleteAsksFirstNamingTheRow)
{
    ProblemRegister window(context());
    window.type(QStringLiteral("发现日期"), QStringLiteral("2026-12-01"));
    window.type(QStringLiteral("发现人"), QStringLiteral("王芳"));
    window.click("按钮增加数据");
    window.chooseRow(0);
    // Cleared so that only the delete's own question and notices are counted.
    interaction.clear();

    // Answering no to the question must leave the row, the form and the notices untouched.
    interaction.answer = false;
    window.click("按钮数据删除");
    ASSERT_EQ(interaction.questions.size(), 1);
    // The question quotes the first field's value of the chosen row.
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
        // ASSERT_TRUE in SetUp ends the test at once if the proxy could not start.
        ASSERT_TRUE(proxy.ok());
        // From here on the window's connections go through the proxy instead of straight to the
        // server.
        routeThroughProxy(proxy);
    }
    // Built from the database profile's host and port as a member initializer, so the proxy exists
    // before SetUp runs.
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
    // A server that does not answer gets its own second line under the add failure notice.
    EXPECT_EQ(interaction.lastNotice(), QStringLiteral("添加问题失败!\n数据库服务器没有响应，请稍后再试。"));

    // Paused before the save: the connect itself gets no answer.
    proxy.stall();
    window.click("按钮增加数据");
    EXPECT_EQ(interaction.lastNotice(), QStringLiteral("添加问题失败!\n无法连接数据库服务器，请检查网络或稍后再试。"));
    EXPECT_LT(clock.elapsed(), 20000);  // two saves, each bounded well below ten seconds: no frozen window

    // After both failures the typed name is still in the form and nothing is stored.
    EXPECT_EQ(ui::controlText(window.control(QStringLiteral("发现人"))), QStringLiteral("王芳"));
    EXPECT_TRUE(column("发现人").isEmpty());
}

TEST_F(ProxiedDataWindowTest, ALostCommitSaysTheOutcomeIsUnknownAndShowsWhatIsStored)
{
    ProblemRegister window(context());
    window.type(QStringLiteral("发现人"), QStringLiteral("王芳"));
    // The COMMIT reaches the server, and only its reply is held back.
    proxy.swallowRepliesAfter("COMMIT");
    window.click("按钮增加数据");
    EXPECT_FALSE(interaction.lastWasSuccess());
    // Not being able to tell whether the commit took effect is reported as a failure whose notice
    // starts with 保存结果未知.
    EXPECT_TRUE(interaction.lastNotice().startsWith(QStringLiteral("保存结果未知")));
    // The commit did reach the server; the reloaded list shows it.
    EXPECT_EQ(column("发现人"), QStringList({"王芳"}));
    ASSERT_EQ(window.list()->rowCount(), 1);
}

namespace {

// A register that uses the richer parts of the field table: a pick list from another table, a
// look-up that fills a field, a column saved only while a box is ticked, a field the add radio
// keeps, and a window that stays on the record it updated.
class FindingsRegister : public ui::DataWindow {
public:
    explicit FindingsRegister(const app::WindowContext &context) : DataWindow(context, design()) { finishSetUp(); }

    static ui::DataWindowDesign design()
    {
        // Starts from the plain register's design and keeps its table, list and notices while
        // replacing the fields.
        ui::DataWindowDesign d = ProblemRegister::design();
        d.objectName = QStringLiteral("FindingsRegister");
        d.fields = {
            ui::combo(QStringLiteral("发现人")).pickFrom(QStringLiteral("personnel"), QStringLiteral("姓名")),
            ui::edit(QStringLiteral("所在窗口")).keptByAddRadio(),
            ui::edit(QStringLiteral("问题描述")),
            ui::check(QStringLiteral("有建议")).named(QStringLiteral("选择框有建议")).notSaved().notListed(),
            ui::edit(QStringLiteral("建议")).savedOnlyWhenTicked(QStringLiteral("选择框有建议")),
        };
        // Choosing a 发现人 looks up the personnel row with that 姓名 and copies its 部门 into 所在窗口.
        d.lookups = {{QStringLiteral("发现人"),
                      QStringLiteral("personnel"),
                      QStringLiteral("姓名"),
                      {{QStringLiteral("所在窗口"), QStringLiteral("部门")}}}};
        d.addRadio.title = QStringLiteral("增加问题");
        // Object name, radio text and window title, in that order, as
        // RadiosButtonsAndTheAddRadioFollowTheDesign reads them back.
        d.modifyRadio = {QStringLiteral("单选框改问题"), QStringLiteral("改问题"), QStringLiteral("修改问题")};
        // The add radio clears the form except for the fields marked keptByAddRadio.
        d.clearOnAddRadio = true;
        // An empty name for the delete button leaves the window with no delete button at all.
        d.remove.name.clear();
        return d;
    }

    void type(const QString &column, const QString &text) { ui::setControlText(control(column), text); }
    QString shown(const QString &column) const { return ui::controlText(control(column)); }
    using DataWindow::showMergedRows;
};

}  // namespace

TEST_F(DataWindowTest, PickListAndLookUpComeFromAnotherTable)
{
    insert(QStringLiteral("personnel"),
           {{QStringLiteral("姓名"), QStringLiteral("王芳")}, {QStringLiteral("部门"), QStringLiteral("品质部")}});
    insert(QStringLiteral("personnel"),
           {{QStringLiteral("姓名"), QStringLiteral("李强")}, {QStringLiteral("部门"), QStringLiteral("制造部")}});
    FindingsRegister window(context());
    auto *finder = window.findChild<QComboBox *>(QStringLiteral("组合框发现人"));
    // The popup is opened and closed once before the items are read, so the pick list is read
    // after opening.
    finder->showPopup();
    finder->hidePopup();
    QStringList items;
    for (int i = 0; i < finder->count(); ++i)
        items << finder->itemText(i);
    // Both names from personnel, in the order they were inserted.
    EXPECT_EQ(items, QStringList({"王芳", "李强"}));

    finder->setCurrentIndex(1);
    // setCurrentIndex does not emit textActivated, since Qt emits that signal only for user
    // choices, so the test emits it as a pick would.
    emit finder->textActivated(QStringLiteral("李强"));
    // The look-up copied the chosen person's 部门 into 所在窗口.
    EXPECT_EQ(window.shown(QStringLiteral("所在窗口")), QStringLiteral("制造部"));
}

TEST_F(DataWindowTest, AColumnIsSavedOnlyWhileItsBoxIsTicked)
{
    FindingsRegister window(context());
    auto *ticked = window.findChild<QCheckBox *>(QStringLiteral("选择框有建议"));
    for (const bool tick : {false, true}) {
        click(window, "单选框增加数据");
        ticked->setChecked(tick);
        window.type(QStringLiteral("问题描述"), tick ? QStringLiteral("二") : QStringLiteral("一"));
        window.type(QStringLiteral("建议"), QStringLiteral("重启"));
        QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("按钮增加数据")), Qt::LeftButton);
    }
    EXPECT_EQ(column("问题描述"), QStringList({"一", "二"}));
    // The unticked first save stores an empty 建议 even though text was typed; the ticked second
    // save stores it.
    EXPECT_EQ(column("建议"), QStringList({"", "重启"}));
}

TEST_F(DataWindowTest, AWindowThatStaysOnItsRecordUpdatesItAgain)
{
    FindingsRegister window(context());
    window.type(QStringLiteral("问题描述"), QStringLiteral("列表不刷新"));
    QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("按钮增加数据")), Qt::LeftButton);
    // The list selection is set as well as the chosen row, as a click on the list would set both.
    window.list()->setSelectedRow(0);
    window.chooseRow(0);
    for (const char *text : {"列表偶尔不刷新", "列表保存后不刷新"}) {
        window.type(QStringLiteral("问题描述"), QString::fromUtf8(text));
        QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("按钮增加数据")), Qt::LeftButton);
        EXPECT_EQ(interaction.lastNotice(), QStringLiteral("修改问题成功!"));
        // The window stays in Modify after each update, so the next press updates the same record
        // again.
        EXPECT_EQ(window.mode(), app::EditMode::Modify);
    }
    // Still a single row, holding the last text.
    EXPECT_EQ(column("问题描述"), QStringList({"列表保存后不刷新"}));
}

TEST_F(DataWindowTest, RadiosButtonsAndTheAddRadioFollowTheDesign)
{
    FindingsRegister window(context());
    // remove.name was cleared in the design, so there is no delete button.
    EXPECT_EQ(window.findChild<QPushButton *>(QStringLiteral("按钮数据删除")), nullptr);
    EXPECT_NE(window.findChild<QPushButton *>(QStringLiteral("按钮数据刷新")), nullptr);
    auto *modify = window.findChild<QRadioButton *>(QStringLiteral("单选框改问题"));
    ASSERT_NE(modify, nullptr);
    EXPECT_EQ(modify->text(), QStringLiteral("改问题"));
    QTest::mouseClick(modify, Qt::LeftButton);
    // The modify radio's third entry becomes the window title.
    EXPECT_EQ(window.windowTitle(), QStringLiteral("修改问题"));

    window.type(QStringLiteral("所在窗口"), QStringLiteral("新增数据"));
    window.type(QStringLiteral("问题描述"), QStringLiteral("列表不刷新"));
    QTest::mouseClick(window.findChild<QRadioButton *>(QStringLiteral("单选框增加数据")), Qt::LeftButton);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("增加问题"));
    EXPECT_EQ(window.shown(QStringLiteral("问题描述")), QString());
    // The add radio cleared 问题描述 but kept 所在窗口, which is marked keptByAddRadio, and the title
    // changed to the add radio's title.
    EXPECT_EQ(window.shown(QStringLiteral("所在窗口")), QStringLiteral("新增数据"));
}

TEST_F(DataWindowTest, AMergedListIsReadOnlyUntilReloaded)
{
    ProblemRegister plain(context());
    plain.type(QStringLiteral("发现人"), QStringLiteral("王芳"));
    plain.click("按钮增加数据");

    FindingsRegister window(context());
    // Once the list shows merged rows, choosing one neither fills the form nor leaves Add.
    window.showMergedRows(1, {});
    window.list()->setSelectedRow(0);
    window.chooseRow(0);
    EXPECT_EQ(window.mode(), app::EditMode::Add);
    EXPECT_EQ(window.shown(QStringLiteral("发现人")), QString());

    // A reload brings back the plain rows, which can be chosen for a modify again.
    window.reload();
    window.chooseRow(0);
    EXPECT_EQ(window.mode(), app::EditMode::Modify);
    EXPECT_EQ(window.shown(QStringLiteral("发现人")), QStringLiteral("王芳"));
}

TEST_F(DataWindowTest, SaveAndDeleteWriteNothingOnMergedRows)
{
    ProblemRegister plain(context());
    // Two records share one 发现人, so merging by finder turns three rows into two.
    for (const char *who : {"王芳", "王芳", "李强"}) {
        plain.click("单选框增加数据");
        plain.type(QStringLiteral("发现人"), QString::fromUtf8(who));
        plain.type(QStringLiteral("问题描述"), QStringLiteral("列表不刷新"));
        plain.click("按钮增加数据");
    }
    const QStringList stored = column("问题描述");

    FindingsRegister window(context());
    window.list()->setSelectedRow(0);
    window.chooseRow(0);
    ASSERT_EQ(window.mode(), app::EditMode::Modify);
    // Per finder: the chosen record is gone from the list, and so is the modify mode.
    window.showMergedRows(1, {});
    EXPECT_EQ(window.list()->rowCount(), 2);
    EXPECT_EQ(window.mode(), app::EditMode::Add);
    EXPECT_EQ(window.chosenRow(), -1);

    // A merged row can be neither chosen for a change nor deleted.
    window.type(QStringLiteral("问题描述"), QStringLiteral("打印偏移"));
    click(window, "单选框改问题");
    window.list()->setSelectedRow(0);
    // A merged row cannot become the chosen row, so the modify save that follows has nothing to
    // update.
    window.chooseRow(0);
    EXPECT_EQ(window.chosenRow(), -1);
    click(window, "按钮增加数据");
    EXPECT_EQ(interaction.lastNotice(), QStringLiteral("修改问题失败!"));
    window.deleteChosen();
    EXPECT_EQ(interaction.lastNotice(), QStringLiteral("删除问题失败!"));
    // Neither the refused modify nor the refused delete wrote anything, and the typed text stays
    // in the form.
    EXPECT_EQ(column("问题描述"), stored);
    EXPECT_EQ(window.shown(QStringLiteral("问题描述")), QStringLiteral("打印偏移"));

    // A new record is added as usual, and the list is read again.
    click(window, "单选框增加数据");
    window.type(QStringLiteral("问题描述"), QStringLiteral("打印偏移"));
    click(window, "按钮增加数据");
    EXPECT_EQ(interaction.lastNotice(), QStringLiteral("添加问题成功!"));
    // Adding still works, and the list is read again as plain rows: three earlier records plus the
    // new one.
    EXPECT_EQ(window.list()->rowCount(), 4);
    EXPECT_EQ(column("问题描述"), stored + QStringList{QStringLiteral("打印偏移")});
}

namespace {

// Two long texts on bands of their own under the grid of short fields.
class BandedRegister : public ui::DataWindow {
public:
    explicit BandedRegister(const app::WindowContext &context) : DataWindow(context, design()) { finishSetUp(); }

    static ui::DataWindowDesign design()
    {
        ui::DataWindowDesign d = ProblemRegister::design();
        d.objectName = QStringLiteral("BandedRegister");
        d.fields = {
            ui::date(QStringLiteral("发现日期")), ui::multiLine(QStringLiteral("问题描述")).onBand(3),
            ui::edit(QStringLiteral("所在窗口")), ui::multiLine(QStringLiteral("建议")).onBand(2),
            ui::edit(QStringLiteral("发现人")),
        };
        // Two grid columns, so the three short fields take two rows.
        d.formColumns = 2;
        return d;
    }
};

// The findings register whose rows load only while its modify radio is ticked.
class GuardedRegister : public ui::DataWindow {
public:
    explicit GuardedRegister(const app::WindowContext &context) : DataWindow(context, design()) { finishSetUp(); }

    static ui::DataWindowDesign design()
    {
        ui::DataWindowDesign d = FindingsRegister::design();
        d.objectName = QStringLiteral("GuardedRegister");
        // Choosing a row fills the form only while the modify radio is ticked.
        d.rowFillsOnlyWhileModifyTicked = true;
        return d;
    }

    void type(const QString &column, const QString &text) { ui::setControlText(control(column), text); }
    QString shown(const QString &column) const { return ui::controlText(control(column)); }
    void save() { QTest::mouseClick(findChild<QPushButton *>(QStringLiteral("按钮增加数据")), Qt::LeftButton); }
    void choose(int row)
    {
        // Sets the list selection and then the chosen row, as a click on the list would.
        list()->setSelectedRow(row);
        chooseRow(row);
    }
};

}  // namespace

TEST_F(DataWindowTest, BandsTakeTheFormsWidthUnderTheOtherFieldsAndAboveTheList)
{
    BandedRegister window(context());
    auto geometry = [&](const char *name) { return window.findChild<QWidget *>(QString::fromUtf8(name))->geometry(); };
    const QRect date = geometry("日期框发现日期"), place = geometry("编辑框所在窗口"),
                finder = geometry("编辑框发现人");
    const QRect description = geometry("编辑框问题描述"), suggestion = geometry("编辑框建议");
    // The short fields keep the grid to themselves, in field order.
    EXPECT_EQ(place.y(), date.y());
    EXPECT_GT(place.x(), date.x());
    EXPECT_EQ(finder.x(), date.x());
    EXPECT_GT(finder.y(), date.y());

    // Form rows are 30 pixels apart. The first band starts one row below 发现人, and a band of 3 rows
    // is 3 * 30 - 4 = 86 pixels high, leaving 4 pixels of gap.
    EXPECT_EQ(description.top(), finder.top() + 30);
    EXPECT_EQ(description.height(), 3 * 30 - 4);
    // The second band starts after the first band's three rows, 90 pixels further down, and is 2 *
    // 30 - 4 = 56 pixels high.
    EXPECT_EQ(suggestion.top(), description.top() + 3 * 30);
    EXPECT_EQ(suggestion.height(), 2 * 30 - 4);
    // Each band spans from the left edge of the first column to the right edge of the last column.
    for (const QRect &band : {description, suggestion}) {
        EXPECT_EQ(band.left(), date.left());
        EXPECT_EQ(band.right(), place.right());
    }
    // The list and every push button lie below the last band.
    EXPECT_GT(window.list()->geometry().top(), suggestion.bottom());
    for (QPushButton *button : window.findChildren<QPushButton *>())
        EXPECT_GT(button->geometry().top(), suggestion.bottom()) << button->objectName().toStdString();

    // Listed and saved like any other field.
    ui::setControlText(window.control(QStringLiteral("问题描述")), QStringLiteral("第一行\n第二行"));
    QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("按钮增加数据")), Qt::LeftButton);
    EXPECT_EQ(column("问题描述"), QStringList({"第一行\n第二行"}));
    // The line break survives both storage and the list cell.
    EXPECT_EQ(window.list()->cellText(0, 2), QStringLiteral("第一行\n第二行"));
}

TEST_F(DataWindowTest, ARowFillsTheFormOnlyWhileTheModifyRadioIsTicked)
{
    for (const char *text : {"列表不刷新", "按钮太小"})
        insert(QStringLiteral("BUG"), {{QStringLiteral("问题描述"), QString::fromUtf8(text)}});
    GuardedRegister window(context());
    // Chosen while the add radio is ticked: the row counts for a delete, but the form stays empty
    // and the mode stays Add.
    window.choose(1);
    EXPECT_EQ(window.mode(), app::EditMode::Add);
    EXPECT_EQ(window.chosenRow(), 1);  // chosen for a delete
    EXPECT_EQ(window.shown(QStringLiteral("问题描述")), QString());
    window.type(QStringLiteral("问题描述"), QStringLiteral("新问题"));
    // In Add the save inserts a new record, and the chosen row is left alone.
    window.save();
    EXPECT_EQ(interaction.lastNotice(), QStringLiteral("添加问题成功!"));

    QTest::mouseClick(window.findChild<QRadioButton *>(QStringLiteral("单选框改问题")), Qt::LeftButton);
    window.choose(1);
    EXPECT_EQ(window.mode(), app::EditMode::Modify);
    // Row 1 is still the second record inserted, because the new row comes after it.
    EXPECT_EQ(window.shown(QStringLiteral("问题描述")), QStringLiteral("按钮太小"));
    // The reload after an update ticks the add radio; the updated record is loaded again all the same.
    for (const char *text : {"按钮偏小", "按钮太小了"}) {
        window.type(QStringLiteral("问题描述"), QString::fromUtf8(text));
        window.save();
        EXPECT_EQ(interaction.lastNotice(), QStringLiteral("修改问题成功!"));
        EXPECT_EQ(window.mode(), app::EditMode::Modify);
    }
    // The second record was updated twice in place, and the added record follows it.
    EXPECT_EQ(column("问题描述"), QStringList({"列表不刷新", "按钮太小了", "新问题"}));
}

namespace {

// A register whose fields carry the save's flags: 发现日期 is a date stored as ISO text that refuses
// what is no date, 所在窗口 one that keeps such a text, 建议 is written only when the clerk changed it.
class FlaggedRegister : public ui::DataWindow {
public:
    explicit FlaggedRegister(const app::WindowContext &context) : DataWindow(context, design()) { finishSetUp(); }

    static ui::DataWindowDesign design()
    {
        ui::DataWindowDesign d = ProblemRegister::design();
        d.objectName = QStringLiteral("FlaggedRegister");
        d.fields = {
            ui::edit(QStringLiteral("发现日期")).storedAsIsoDate(ui::UnreadableDate::Refused),
            ui::edit(QStringLiteral("所在窗口")).storedAsIsoDate(),
            ui::edit(QStringLiteral("问题描述")),
            ui::edit(QStringLiteral("建议")).writtenOnlyWhenChanged(),
        };
        return d;
    }

    void type(const QString &column, const QString &text) { ui::setControlText(control(column), text); }
    QString shown(const QString &column) const { return ui::controlText(control(column)); }
    void choose(int row)
    {
        list()->setSelectedRow(row);
        chooseRow(row);
    }
};

}  // namespace

TEST_F(DataWindowTest, DatesAreStoredAsIsoTextWhateverDateTextWasTyped)
{
    struct Case {
        // The text typed into each of the two date columns.
        const char *found, *place;              // typed into 发现日期 and 所在窗口
        const char *storedFound, *storedPlace;  // nullptr: refused, nothing stored
    } cases[] = {
        {"2026年3月5日", "2026年12月31日8时5分", "2026-03-05", "2026-12-31"},
        {"", "", "", ""},
        {"2026-03-05", "下周", "2026-03-05", "下周"},
        {"下周", "2026-3-5", nullptr, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.found);
        // Every case starts from an empty table and a new window.
        execute(QStringLiteral("DELETE FROM BUG"));
        FlaggedRegister window(context());
        window.type(QStringLiteral("发现日期"), QString::fromUtf8(c.found));
        window.type(QStringLiteral("所在窗口"), QString::fromUtf8(c.place));
        window.type(QStringLiteral("问题描述"), QStringLiteral("列表不刷新"));
        window.save();
        if (!c.storedFound) {
            EXPECT_EQ(interaction.lastNotice(), QStringLiteral("发现日期不是有效的日期!"));
            EXPECT_EQ(column("问题描述"), QStringList());
            // The refused text stays in the form.
            EXPECT_EQ(window.shown(QStringLiteral("发现日期")), QString::fromUtf8(c.found));
            continue;
        }
        EXPECT_EQ(interaction.lastNotice(), QStringLiteral("添加问题成功!"));
        EXPECT_EQ(column("发现日期"), QStringList({QString::fromUtf8(c.storedFound)}));
        EXPECT_EQ(column("所在窗口"), QStringList({QString::fromUtf8(c.storedPlace)}));
    }
}

// Someone else changes 建议 while the row is open here: a modify leaves it alone unless the clerk
// changed it; a new row writes it whatever it holds.
TEST_F(DataWindowTest, AFieldWrittenOnlyWhenChangedKeepsWhatOthersStoredMeanwhile)
{
    insert(QStringLiteral("BUG"), {{QStringLiteral("问题描述"), QStringLiteral("列表不刷新")},
                                   {QStringLiteral("建议"), QStringLiteral("重启")}});
    FlaggedRegister window(context());
    struct Case {
        // Text typed into 建议; null leaves it as shown.
        const char *typed;  // into 建议; nullptr: left as shown
        const char *stored;
        int asked;  // edit conflicts: the other PC's change met the clerk's own only in the last case
        bool told;  // the other PC's change kept, the clerk is told the record was changed elsewhere
    } cases[] = {{nullptr, "换电脑", 0, true}, {"", "", 0, false}, {"升级", "升级", 1, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored);
        // Reloading and choosing again makes what is stored now the starting point for each case.
        window.reload();
        window.choose(0);
        // Another PC's change, made after the row was chosen.
        execute(QStringLiteral("UPDATE BUG SET 建议 = '换电脑'"));
        // 问题描述 always changes, so every case has something to save.
        window.type(QStringLiteral("问题描述"), QString::fromUtf8(c.stored) + QStringLiteral("后不刷新"));
        if (c.typed)
            window.type(QStringLiteral("建议"), QString::fromUtf8(c.typed));
        // The clerk's own change of a field the other PC changed too is asked about; overwriting keeps it.
        interaction.conflicts.clear();
        // Any conflict is answered by keeping the clerk's own text.
        interaction.conflictAnswer = app::Interaction::ConflictChoice::OverwriteMine;
        window.save();
        EXPECT_EQ(interaction.lastNotice(),
                  QStringLiteral("修改问题成功!") +
                      (c.told ? QStringLiteral("\n该记录已被其他电脑修改，窗口已重新读取该记录。") : QString()));
        EXPECT_EQ(column("问题描述"), QStringList({QString::fromUtf8(c.stored) + QStringLiteral("后不刷新")}));
        EXPECT_EQ(column("建议"), QStringList({QString::fromUtf8(c.stored)}));
        EXPECT_EQ(interaction.conflicts.size(), c.asked);
    }

    // Chosen, then back to adding: the copy is a new row, written whole.
    window.reload();
    window.choose(0);
    QTest::mouseClick(window.findChild<QRadioButton *>(QStringLiteral("单选框增加数据")), Qt::LeftButton);
    window.save();
    EXPECT_EQ(interaction.lastNotice(), QStringLiteral("添加问题成功!"));
    EXPECT_EQ(column("建议"), QStringList({"升级", "升级"}));
}

namespace {

// Choosing an order in 发现人 fills 所在窗口 from the order's model and 问题描述 from its product's
// customer; 建议 is emptied first, then the window adds what it was told.
class OrderFilledRegister : public ui::DataWindow {
public:
    explicit OrderFilledRegister(const app::WindowContext &context) : DataWindow(context, design()) { finishSetUp(); }

    static ui::DataWindowDesign design()
    {
        ui::DataWindowDesign d = ProblemRegister::design();
        d.objectName = QStringLiteral("OrderFilledRegister");
        d.fields = {
            ui::combo(QStringLiteral("发现人")),
            ui::edit(QStringLiteral("所在窗口")),
            ui::edit(QStringLiteral("问题描述")),
            ui::edit(QStringLiteral("建议")),
        };
        // Picking an order in 发现人 starts the fill. 所在窗口 provides the model used when no order is
        // found. 建议 is emptied before the fill, and the two maps name the order and product
        // columns each field is filled from.
        d.orderFill.trigger = QStringLiteral("发现人");
        d.orderFill.modelField = QStringLiteral("所在窗口");
        d.orderFill.clearedFirst = {QStringLiteral("建议")};
        d.orderFill.fromOrder = {{QStringLiteral("所在窗口"), QStringLiteral("产品型号")}};
        d.orderFill.fromProduct = {{QStringLiteral("问题描述"), QStringLiteral("客户名称")}};
        // Finds the order by its number. The product is found by the order's 产品型号, or by the model
        // the form shows when there is no such order.
        d.orderFill.find = [](db::DbSession &session, const QString &number, const QString &model) {
            records::OrderAndProduct found;
            found.order = db::findOrder(session, number);
            found.product =
                db::findProduct(session, found.order.isEmpty() ? model : found.order.value(QStringLiteral("产品型号")));
            return found;
        };
        return d;
    }

    void type(const QString &column, const QString &text) { ui::setControlText(control(column), text); }
    QString shown(const QString &column) const { return ui::controlText(control(column)); }

protected:
    // Appends the order number, 有单 or 无单, and 断开 if the session is closed, so 建议 records how the
    // hook was called. 建议 is emptied first, so the result reads, for example, PO1有单.
    void afterOrderFill(db::DbSession &session, const QString &number, const records::OrderAndProduct &found) override
    {
        setText(QStringLiteral("建议"), text(QStringLiteral("建议")) + number +
                                            (found.order.isEmpty() ? QStringLiteral("无单") : QStringLiteral("有单")) +
                                            (session.isOpen() ? QString() : QStringLiteral("断开")));
    }
};

}  // namespace

TEST_F(DataWindowTest, ChoosingAnOrderFillsTheDeclaredFieldsFromTheOrderAndItsProduct)
{
    insert(QStringLiteral("po"),
           {{QStringLiteral("订单号"), QStringLiteral("PO1")}, {QStringLiteral("产品型号"), QStringLiteral("KXA")}});
    insert(QStringLiteral("data_base"),
           {{QStringLiteral("产品型号"), QStringLiteral("KXA")}, {QStringLiteral("客户名称"), QStringLiteral("华瑞")}});
    insert(QStringLiteral("data_base"),
           {{QStringLiteral("产品型号"), QStringLiteral("KXB")}, {QStringLiteral("客户名称"), QStringLiteral("金宏")}});
    struct Case {
        const char *order, *typedModel;
        const char *model, *customer, *told;  // shown afterwards
    } cases[] = {
        {"PO1", "KXB", "KXA", "华瑞", "PO1有单"},
        // No such order: the product of the model the form shows.
        {"PO9", "KXB", "KXB", "金宏", "PO9无单"},
        // Nothing found: what was typed stays.
        {"PO9", "KXZ", "KXZ", "旧客户", "PO9无单"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.customer);
        OrderFilledRegister window(context());
        window.type(QStringLiteral("所在窗口"), QString::fromUtf8(c.typedModel));
        window.type(QStringLiteral("问题描述"), QStringLiteral("旧客户"));
        window.type(QStringLiteral("建议"), QStringLiteral("旧建议"));
        // Emitted directly, as a pick from the list would, with the order number as text.
        emit window.findChild<QComboBox *>(QStringLiteral("组合框发现人"))->textActivated(QString::fromUtf8(c.order));
        EXPECT_EQ(window.shown(QStringLiteral("所在窗口")), QString::fromUtf8(c.model));
        EXPECT_EQ(window.shown(QStringLiteral("问题描述")), QString::fromUtf8(c.customer));
        EXPECT_EQ(window.shown(QStringLiteral("建议")), QString::fromUtf8(c.told));
    }
}

namespace {

// A register whose records each hold one piece of a product's stock (the product named in
// 所在窗口): the move is declared in its design with what a delete gives back. A record on "禁止" is
// refused by the effect; a record on "锁定" cannot be deleted.
class StockRegister : public ui::DataWindow {
public:
    // pageSize goes straight into the design; the add test runs with both 0 and 1.
    StockRegister(const app::WindowContext &context, app::Interaction &told, int pageSize = 0)
        : DataWindow(context, design(told, pageSize))
    {
        finishSetUp();
    }

    static ui::DataWindowDesign design(app::Interaction &told, int pageSize)
    {
        ui::DataWindowDesign d = ProblemRegister::design();
        d.objectName = QStringLiteral("StockRegister");
        d.pageSize = pageSize;
        // The delete question describes the row by these two fields besides its Id.
        d.deleteDescribedBy = {QStringLiteral("发现日期"), QStringLiteral("发现人")};
        // Adds by to 成品库存 of the product named by model. The model is quoted with db::quoteText,
        // and a failed statement makes the effect fail.
        const auto move = [](db::DbSession &session, const QString &model, int by) {
            return session.execute(QStringLiteral("UPDATE data_base SET 成品库存 = 成品库存 + %1 WHERE 产品型号 = %2")
                                       .arg(by)
                                       .arg(db::quoteText(model)));
        };
        // The first function runs inside a save and the second inside a delete; returning false
        // refuses the action.
        d.effects << ui::SaveEffect{
            [move, &told](ui::SaveContext &c) {
                // Refused with the effect's own notice, which is the only notice the clerk gets.
                if (c.after(QStringLiteral("所在窗口")) == QStringLiteral("禁止")) {
                    told.failureNotice(QStringLiteral("不能记在禁止上"));
                    return false;
                }
                // A modify first takes one back from the product stored before and then adds one
                // to the product now typed. Moving from KXA to KXB gives 0,1,0,0.
                if (c.mode == app::EditMode::Modify && !move(c.session, c.stored.value(QStringLiteral("所在窗口")), -1))
                    return false;
                return move(c.session, c.after(QStringLiteral("所在窗口")), 1);
            },
            [move, &told](db::DbSession &session, const QString &, const QHash<QString, QString> &stored) {
                if (stored.value(QStringLiteral("所在窗口")) == QStringLiteral("锁定")) {
                    told.failureNotice(QStringLiteral("锁定的不能删"));
                    return false;
                }
                // A delete gives back the one its save added.
                return move(session, stored.value(QStringLiteral("所在窗口")), -1);
            }};
        return d;
    }

    void type(const QString &column, const QString &text) { ui::setControlText(control(column), text); }
    QString shown(const QString &column) const { return ui::controlText(control(column)); }
    void click(const char *button)
    {
        QTest::mouseClick(findChild<QAbstractButton *>(QString::fromUtf8(button)), Qt::LeftButton);
    }
    using DataWindow::chosenId;
};

class StockRegisterTest : public DataWindowTest {
protected:
    void SetUp() override
    {
        DataWindowTest::SetUp();
        // Four products, each with 0 in stock, in a fixed order: KXA, KXB, 禁止, 锁定.
        for (const char *model : {"KXA", "KXB", "禁止", "锁定"})
            insert(QStringLiteral("data_base"),
                   {{QStringLiteral("产品型号"), QString::fromUtf8(model)}, {QStringLiteral("成品库存"), QStringLiteral("0")}});
    }
    // The stock column joined in stored order, so "1,0,0,0" means KXA holds 1.
    QString stock() { return WindowTest::column(QStringLiteral("data_base"), QStringLiteral("成品库存")).join(u','); }
};

}  // namespace

// After an add the window stays on the record it added: a second press updates it and moves
// nothing again, also when the list page shown does not hold the new record.
TEST_F(StockRegisterTest, ASecondPressAfterAnAddSavesNothingTwice)
{
    for (const int pageSize : {0, 1}) {
        SCOPED_TRACE(pageSize);
        // Every pass starts from an empty table and zero stock, with one older record, so the new
        // record comes second.
        execute(QStringLiteral("DELETE FROM BUG"));
        execute(QStringLiteral("UPDATE data_base SET 成品库存 = '0'"));
        insert(QStringLiteral("BUG"), {{QStringLiteral("问题描述"), QStringLiteral("旧问题")}});
        StockRegister window(context(), interaction, pageSize);
        window.type(QStringLiteral("问题描述"), QStringLiteral("列表不刷新"));
        window.type(QStringLiteral("所在窗口"), QStringLiteral("KXA"));
        window.click("按钮增加数据");
        EXPECT_EQ(interaction.lastNotice(), QStringLiteral("添加问题成功!"));
        // After the add the window stays on the new record and holds its Id.
        EXPECT_EQ(window.mode(), app::EditMode::Modify);
        const QStringList ids = column("Id");
        ASSERT_EQ(ids.size(), 2);
        EXPECT_EQ(window.chosenId(), ids[1]);

        window.click("按钮增加数据");
        EXPECT_EQ(interaction.lastNotice(), QStringLiteral("修改问题成功!"));
        EXPECT_EQ(column("问题描述"), QStringList({"旧问题", "列表不刷新"}));
        // The second press is a modify from KXA to KXA: minus one, then plus one, so the stock
        // stays at 1 and no second row appears.
        EXPECT_EQ(stock(), QStringLiteral("1,0,0,0"));

        // Changed and pressed again: the same record, its move by the difference.
        window.type(QStringLiteral("所在窗口"), QStringLiteral("KXB"));
        window.click("按钮增加数据");
        EXPECT_EQ(interaction.lastNotice(), QStringLiteral("修改问题成功!"));
        EXPECT_EQ(column("所在窗口"), QStringList({"", "KXB"}));
        // Changing to KXB moves the one piece from KXA to KXB.
        EXPECT_EQ(stock(), QStringLiteral("0,1,0,0"));

        // Only the add radio starts a new record.
        window.click("单选框增加数据");
        // The add radio leaves KXB in the form, so the new record takes a second piece of KXB.
        window.click("按钮增加数据");
        EXPECT_EQ(interaction.lastNotice(), QStringLiteral("添加问题成功!"));
        EXPECT_EQ(column("所在窗口"), QStringList({"", "KXB", "KXB"}));
        EXPECT_EQ(stock(), QStringLiteral("0,2,0,0"));
    }
}

// What a save moved, its delete gives back in the same transaction; an effect that says no refuses
// the save or delete with its own notice only, and undoes everything.
TEST_F(StockRegisterTest, DeclaredEffectsRunInTheSaveAndAreGivenBackByTheDelete)
{
    StockRegister window(context(), interaction);
    struct Case {
        const char *model;
        const char *notice;
        const char *stock;
        int rows;
    } saves[] = {
        {"KXA", "添加问题成功!", "1,0,0,0", 1},
        {"禁止", "不能记在禁止上", "1,0,0,0", 1},
        {"锁定", "添加问题成功!", "1,0,0,1", 2},
    };
    for (const Case &c : saves) {
        SCOPED_TRACE(c.model);
        // The add radio before each save, so every save inserts a record instead of modifying the
        // last one.
        window.click("单选框增加数据");
        window.type(QStringLiteral("所在窗口"), QString::fromUtf8(c.model));
        interaction.clear();
        window.click("按钮增加数据");
        // A refused save is told once, by the effect, with no failure notice after it.
        ASSERT_EQ(interaction.notices.size(), 1);
        EXPECT_EQ(interaction.lastNotice(), QString::fromUtf8(c.notice));
        EXPECT_EQ(stock(), QString::fromUtf8(c.stock));
        EXPECT_EQ(column("Id").size(), c.rows);
    }

    struct Delete {
        int row;
        const char *notice;
        const char *stock;
        QStringList left;
    } deletes[] = {
        {1, "锁定的不能删", "1,0,0,1", {"KXA", "锁定"}},
        {0, "删除问题成功!", "0,0,0,1", {"锁定"}},
    };
    for (const Delete &d : deletes) {
        SCOPED_TRACE(d.notice);
        window.list()->setSelectedRow(d.row);
        window.chooseRow(d.row);
        interaction.clear();
        window.click("按钮数据删除");
        // One notice: a refusal is told once, by the effect that refused.
        ASSERT_EQ(interaction.notices.size(), 1);
        EXPECT_EQ(interaction.lastNotice(), QString::fromUtf8(d.notice));
        EXPECT_EQ(stock(), QString::fromUtf8(d.stock));
        EXPECT_EQ(column("所在窗口"), d.left);
    }
}

// Rows that share a date are told apart in the delete question by the fields the design names.
TEST_F(StockRegisterTest, TheDeleteQuestionNamesTheRowByItsIdAndDescribingFields)
{
    for (const char *who : {"王芳", "李强"})
        insert(QStringLiteral("BUG"),
               {{QStringLiteral("发现日期"), QStringLiteral("2026-12-01")}, {QStringLiteral("发现人"), QString::fromUtf8(who)}});
    StockRegister window(context(), interaction);
    window.list()->setSelectedRow(1);
    window.chooseRow(1);
    interaction.answer = false;
    window.click("按钮数据删除");
    ASSERT_EQ(interaction.questions.size(), 1);
    // Both rows share a date, so the question adds the row's Id and 发现人 to tell them apart.
    EXPECT_EQ(interaction.questions[0].text,
              QStringLiteral("确定要删除这一行吗？\nID %1，发现日期 2026-12-01，发现人 李强").arg(column("Id")[1]));
}

// After an add, the add radio starts the next record from an empty form, the kept fields too; the
// kept fields stay only while the clerk goes on adding.
TEST_F(DataWindowTest, TheAddRadioAfterASavedRecordStartsFromAnEmptyForm)
{
    FindingsRegister window(context());
    window.type(QStringLiteral("所在窗口"), QStringLiteral("订单窗口"));
    window.type(QStringLiteral("问题描述"), QStringLiteral("列表不刷新"));
    click(window, "按钮增加数据");
    ASSERT_EQ(interaction.lastNotice(), QStringLiteral("添加问题成功!"));
    // After the add the window stays on the saved record, so the kept field still shows.
    EXPECT_EQ(window.shown(QStringLiteral("所在窗口")), QStringLiteral("订单窗口"));

    click(window, "单选框增加数据");
    EXPECT_EQ(window.mode(), app::EditMode::Add);
    // The add radio after a saved record clears every field, the kept 所在窗口 too.
    EXPECT_EQ(window.shown(QStringLiteral("所在窗口")), QString());
    EXPECT_EQ(window.shown(QStringLiteral("问题描述")), QString());
}

// Another PC changed the record after it was chosen, in a field this clerk left alone: the save
// goes through, says so, and the form shows the record as stored.
TEST_F(DataWindowTest, ASaveOverAnotherPcsChangeSaysSoAndShowsTheStoredRecord)
{
    insert(QStringLiteral("BUG"),
           {{QStringLiteral("问题描述"), QStringLiteral("列表不刷新")}, {QStringLiteral("建议"), QStringLiteral("重启")}});
    FindingsRegister window(context());
    window.list()->setSelectedRow(0);
    window.chooseRow(0);
    // Another PC changes 所在窗口, a field this clerk does not touch.
    execute(QStringLiteral("UPDATE BUG SET 所在窗口 = '订单窗口'"));
    window.type(QStringLiteral("问题描述"), QStringLiteral("列表偶尔不刷新"));
    click(window, "按钮增加数据");
    EXPECT_TRUE(interaction.lastWasSuccess());
    // The save succeeds, with a second line saying the record was changed elsewhere and read
    // again.
    EXPECT_EQ(interaction.lastNotice(),
              QStringLiteral("修改问题成功!\n该记录已被其他电脑修改，窗口已重新读取该记录。"));
    // After the save the form shows the other PC's value, read back from the record as stored.
    EXPECT_EQ(window.shown(QStringLiteral("所在窗口")), QStringLiteral("订单窗口"));
    EXPECT_EQ(column("问题描述"), QStringList({"列表偶尔不刷新"}));

    // Saved again with nothing changed elsewhere: the plain notice.
    click(window, "按钮增加数据");
    // The second save finds no change by anyone else, so only the plain notice appears.
    EXPECT_EQ(interaction.lastNotice(), QStringLiteral("修改问题成功!"));
}
