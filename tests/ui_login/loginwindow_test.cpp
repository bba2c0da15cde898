/*
 * Checks LoginWindow against the test database: registration on one page, login on the other, the
 * hints beside the boxes, and the notices recorded by the fixture's interaction. It also checks
 * the failure wait kept in the login_throttle table. The fixture helpers fill the boxes by object
 * name and click the buttons, and logIn watches the loggedIn signal. startProgram builds a fresh
 * window whose LoginSeams record every hash checked and fix the PC name. advance makes every
 * stored failure lie further back, standing for the server's clock moving on.
 */
#include "tests/support/windowtest.h"
#include "ui/login/loginwindow.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTcpServer>
#include <QTest>

using namespace varnok;

namespace {

// A loopback port nothing listens on: taken from the system, then given back.
int closedLoopbackPort()
{
    QTcpServer server;
    // Port 0 lets the system choose a free port; the server stops listening when it is destroyed
    // at the return.
    EXPECT_TRUE(server.listen(QHostAddress::LocalHost, 0));
    return server.serverPort();
}

class LoginWindowTest : public test::WindowTest {
protected:
    // The base setup runs first, since the window is built from its context.
    void SetUp() override
    {
        WindowTest::SetUp();
        window = std::make_unique<ui::LoginWindow>(context());
    }

    template <typename T> T *find(const char *name) { return WindowTest::find<T>(*window, name); }
    void click(const char *name) { WindowTest::click(*window, name); }

    // Only a null repeat copies the password. An empty repeat is typed as empty, so the two boxes
    // then differ.
    void registerAccount(const QString &account, const QString &password, const QString &repeat = QString())
    {
        find<QLineEdit>("编辑框1")->setText(account);
        find<QLineEdit>("编辑框密码")->setText(password);
        find<QLineEdit>("编辑框确认密码")->setText(repeat.isNull() ? password : repeat);
        click("按钮1");
    }

    // True only when loggedIn was emitted exactly once for this click.
    bool logIn(const QString &account, const QString &password)
    {
        QSignalSpy loggedIn(window.get(), &ui::LoginWindow::loggedIn);
        find<QComboBox>("组合框用户")->setEditText(account);
        find<QLineEdit>("编辑框密码1")->setText(password);
        click("按钮3");
        if (loggedIn.count() != 1)
            return false;
        // The program learns who logged in: the account as stored.
        EXPECT_EQ(loggedIn.first().value(0).toString(), account);
        return true;
    }

    QStringList userColumn(const char *name) { return column(QStringLiteral("user"), QString::fromUtf8(name)); }

    // The program started on PC pc (again, when it ran there before): hash checks counted.
    void startProgram(const QString &pc)
    {
        // verify still runs the real check, so results are unchanged while every hash passed in is
        // recorded.
        ui::LoginSeams seams;
        seams.verify = [this](const QString &password, const QString &hash) {
            checkedHashes << hash;
            return ui::verifyPasswordHash(password, hash);
        };
        seams.pc = [pc] { return pc; };
        // The new window replaces the old one. Anything kept in the database, failure counts
        // included, carries over.
        window = std::make_unique<ui::LoginWindow>(context(), QString(), seams);
    }

    // The server's clock moves on: every failure on record lies seconds further back.
    void advance(int seconds)
    {
        // Subtracting from every stored failure time makes each failure seem that many seconds
        // older to the server.
        execute(QStringLiteral("UPDATE login_throttle SET 最后失败时间 = 最后失败时间 - INTERVAL %1 SECOND")
                    .arg(seconds));
    }

    std::unique_ptr<ui::LoginWindow> window;
    QStringList checkedHashes;
};

}  // namespace

// Login is the first page, its password box starts empty, and the login button is the default one.
TEST_F(LoginWindowTest, OpensOnTheLoginPageWithoutABuiltInPassword)
{
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Varnok生产管理工具用户登录---欢迎使用！"));
    EXPECT_EQ(find<QTabWidget>("高级选择夹1")->currentIndex(), 0);
    EXPECT_EQ(find<QLineEdit>("编辑框密码1")->text(), QString());
    EXPECT_TRUE(find<QPushButton>("按钮3")->isDefault());
}

// Names differ by case, so liqiang and LiQiang are two accounts. A wrong password, an unknown name
// and empty input all give the same failure notice, with sound 1, so the notice does not tell
// which was wrong.
TEST_F(LoginWindowTest, EveryAccountLogsInWithItsOwnPasswordOnly)
{
    registerAccount(QStringLiteral("wangfang"), QStringLiteral("secret1"));
    registerAccount(QStringLiteral("liqiang"), QStringLiteral("secret2"));
    registerAccount(QStringLiteral("LiQiang"), QStringLiteral("secret3"));  // another case is another account
    // One success notice for each of the three registrations.
    EXPECT_EQ(interaction.notices.size(), 3);
    EXPECT_EQ(interaction.notices.last().secondLine, QStringLiteral("赶快登陆试试！"));
    EXPECT_TRUE(interaction.lastWasSuccess());

    struct Case {
        const char *account;
        const char *password;
        bool ok;
    } cases[] = {{"liqiang", "secret2", true},
                 {"LiQiang", "secret3", true},
                 {"wangfang", "secret1", true},
                 {"liqiang", "secret3", false},
                 {"liqiang", "Secret2", false},
                 {"nobody", "secret1", false},
                 {"", "", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.account) + " / " + c.password);
        interaction.clear();
        EXPECT_EQ(logIn(QString::fromUtf8(c.account), QString::fromUtf8(c.password)), c.ok);
        if (!c.ok) {
            ASSERT_EQ(interaction.notices.size(), 1);
            EXPECT_EQ(interaction.notices[0].title, QStringLiteral("失败提示"));
            EXPECT_EQ(interaction.notices[0].message, QStringLiteral("输入的账号或密码有误会!"));
            EXPECT_EQ(interaction.notices[0].sound, 1);
        }
    }
}

// The second registration of wangfang is refused, and the user table still holds a single
// wangfang.
TEST_F(LoginWindowTest, DuplicateAccountIsRefusedAndNothingIsWritten)
{
    registerAccount(QStringLiteral("wangfang"), QStringLiteral("secret1"));
    registerAccount(QStringLiteral("wangfang"), QStringLiteral("other99"));
    EXPECT_EQ(interaction.lastNotice(), QStringLiteral("输入的账号有重复!"));
    EXPECT_EQ(find<QLabel>("标签_帐号")->text(), QStringLiteral("用户wangfang已经被注册了"));
    EXPECT_EQ(userColumn("用户名"), QStringList({"wangfang"}));
}

TEST_F(LoginWindowTest, LeavingTheAccountBoxSaysWhenTheNameIsTaken)
{
    registerAccount(QStringLiteral("wangfang"), QStringLiteral("secret1"));
    window->show();
    auto *account = find<QLineEdit>("编辑框1");
    account->setText(QStringLiteral("wangfang"));
    // The focus-out event is sent straight to the box, which makes the window check the name.
    QFocusEvent leave(QEvent::FocusOut);
    QApplication::sendEvent(account, &leave);
    EXPECT_EQ(find<QLabel>("标签_帐号")->text(), QStringLiteral("用户wangfang已经被注册了"));
    EXPECT_EQ(find<QLabel>("标签_帐号")->palette().color(QPalette::WindowText), QColor(255, 0, 0));

    account->setText(QStringLiteral("chenjing"));  // a free name: the length hint stays
    QApplication::sendEvent(account, &leave);
    EXPECT_EQ(find<QLabel>("标签_帐号")->text(), QStringLiteral("帐号格式输入正确"));
}

// Each setText updates the hint at once: red as 255,0,0 for a fault and green as 0,255,0 for good.
// Account length is counted in GBK bytes: 王芳 is 4 and under 6, 王芳芳 is 6, and eight characters make
// 16, over 15. The repeat cases rely on the password box still holding "abcdef" from the case
// before them.
TEST_F(LoginWindowTest, HintsTurnRedOrGreenAsTheUserTypes)
{
    struct Case {
        const char *edit;
        const char *text;
        const char *hint;
        const char *hintText;
        bool good;
    } cases[] = {{"编辑框1", "王芳", "标签_帐号", "帐号不能少于6位", false},  // 4 GBK bytes
                 {"编辑框1", "王芳芳", "标签_帐号", "帐号格式输入正确", true},
                 {"编辑框1", "王芳王芳王芳王芳", "标签_帐号", "帐号不能大于15位", false},
                 {"编辑框密码", "abc", "标签_密码", "密码不能少于6位", false},
                 {"编辑框密码", "", "标签_密码", "密码不能为空", false},
                 {"编辑框密码", "abcdef", "标签_密码", "密码输入正确", true},
                 {"编辑框确认密码", "abcdeX", "标签_密码确认", "两次密码输入不一致", false},
                 {"编辑框确认密码", "abcdef", "标签_密码确认", "密码输入正确", true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.edit) + " = " + c.text);
        find<QLineEdit>(c.edit)->setText(QString::fromUtf8(c.text));
        auto *hint = find<QLabel>(c.hint);
        EXPECT_EQ(hint->text(), QString::fromUtf8(c.hintText));
        EXPECT_EQ(hint->palette().color(QPalette::WindowText), c.good ? QColor(0, 255, 0) : QColor(255, 0, 0));
    }
}

// Each bad registration gives exactly one failure notice whose message is the text of the hint
// that turns red. Nothing is written to the user table, and all three boxes keep what was typed.
TEST_F(LoginWindowTest, RegistrationIsRefusedWhileAHintIsRed)
{
    struct Case {
        const char *account;
        const char *password;
        const char *repeat;
        const char *why;
        const char *redHint;
    } cases[] = {{"ab", "secret1", "secret1", "帐号不能少于6位", "标签_帐号"},
                 {"", "secret1", "secret1", "帐号不能少于6位", "标签_帐号"},
                 {"王芳", "secret1", "secret1", "帐号不能少于6位", "标签_帐号"},
                 {"abcdefghijklmnop", "secret1", "secret1", "帐号不能大于15位", "标签_帐号"},
                 {"王芳王芳王芳王芳", "secret1", "secret1", "帐号不能大于15位", "标签_帐号"},
                 {"admin ", "secret1", "secret1", "帐号首尾不能有空格", "标签_帐号"},
                 {" admin", "secret1", "secret1", "帐号首尾不能有空格", "标签_帐号"},
                 {"admin\t", "secret1", "secret1", "帐号不能含控制字符", "标签_帐号"},
                 {"wangfang", "1", "1", "密码不能少于6位", "标签_密码"},
                 {"wangfang", "", "", "密码不能为空", "标签_密码"},
                 {"wangfang", "123456789012345678901", "123456789012345678901", "密码不能大于20位", "标签_密码"},
                 {"wangfang", "secret1", "secret2", "两次密码输入不一致", "标签_密码确认"},
                 {"wangfang", "secret1", "", "两次密码输入不一致", "标签_密码确认"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.account) + " / " + c.password + " / " + c.repeat);
        interaction.clear();
        registerAccount(QString::fromUtf8(c.account), QString::fromUtf8(c.password), QString::fromUtf8(c.repeat));
        // Exactly one notice, so a refused registration shows no second message.
        ASSERT_EQ(interaction.notices.size(), 1);
        EXPECT_EQ(interaction.notices[0].kind, app::Interaction::Notice::Kind::Failure);
        EXPECT_EQ(interaction.notices[0].message, QString::fromUtf8(c.why));
        EXPECT_EQ(find<QLabel>(c.redHint)->text(), QString::fromUtf8(c.why));
        EXPECT_EQ(find<QLabel>(c.redHint)->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        EXPECT_EQ(userColumn("用户名"), QStringList());
        EXPECT_EQ(find<QLineEdit>("编辑框1")->text(), QString::fromUtf8(c.account));
        EXPECT_EQ(find<QLineEdit>("编辑框密码")->text(), QString::fromUtf8(c.password));
        EXPECT_EQ(find<QLineEdit>("编辑框确认密码")->text(), QString::fromUtf8(c.repeat));
    }

    // The edges of the rules are allowed.
    const char *good[][2] = {
        {"abcdef", "secret"}, {"abcdefghijklmno", "12345678901234567890"}, {"王芳芳", "密码密码密码"}};
    // Lengths of exactly 6 and 15 for the account, and 6 and 20 for the password, are accepted,
    // and each such account can then log in.
    for (const auto &[account, password] : good) {
        SCOPED_TRACE(std::string(account) + " / " + password);
        interaction.clear();
        registerAccount(QString::fromUtf8(account), QString::fromUtf8(password));
        EXPECT_EQ(interaction.lastNotice(), QStringLiteral("注册用户成功!"));
        EXPECT_TRUE(userColumn("用户名").contains(QString::fromUtf8(account)));
        EXPECT_TRUE(logIn(QString::fromUtf8(account), QString::fromUtf8(password)));
    }
}

// 按钮2 goes back to the login page after a refused registration; the registration boxes are not
// cleared.
TEST_F(LoginWindowTest, CancelShowsTheLoginPageAndKeepsWhatWasTyped)
{
    registerAccount(QStringLiteral("王芳芳"), QStringLiteral("abc"), QStringLiteral("abd"));
    click("按钮2");
    EXPECT_EQ(find<QTabWidget>("高级选择夹1")->currentIndex(), 0);
    EXPECT_EQ(find<QLineEdit>("编辑框1")->text(), QStringLiteral("王芳芳"));
    EXPECT_EQ(find<QLineEdit>("编辑框密码")->text(), QStringLiteral("abc"));
}

// The account stored without 密码 and the one stored with an empty 密码 both read back as empty text.
// Neither logs in with an empty or a one-space password.
TEST_F(LoginWindowTest, AnAccountWithoutAStoredPasswordNeverLogsIn)
{
    insert(QStringLiteral("user"), {{QStringLiteral("用户名"), QStringLiteral("nopass")}});  // 密码 stays NULL
    insert(QStringLiteral("user"),
           {{QStringLiteral("用户名"), QStringLiteral("blank1")}, {QStringLiteral("密码"), QString()}});
    EXPECT_EQ(userColumn("密码"), QStringList({"", ""}));
    for (const char *account : {"nopass", "blank1"}) {
        for (const char *password : {"", " "}) {
            SCOPED_TRACE(std::string(account) + " / '" + password + "'");
            interaction.clear();
            EXPECT_FALSE(logIn(QString::fromUtf8(account), QString::fromUtf8(password)));
            EXPECT_EQ(interaction.lastNotice(), QStringLiteral("输入的账号或密码有误会!"));
        }
    }
}

// Quotes in both the name and the password go through unchanged. The stored password is an
// argon2id hash that does not hold the typed text.
TEST_F(LoginWindowTest, PasswordsAreStoredOnlyAsHashesAndQuotesAsTyped)
{
    registerAccount(QStringLiteral("o'neil\"x"), QStringLiteral("pa'ss\"wd"));
    EXPECT_EQ(userColumn("用户名"), QStringList({"o'neil\"x"}));
    const QString stored = userColumn("密码").value(0);
    EXPECT_TRUE(stored.startsWith(QStringLiteral("$argon2id$")));
    EXPECT_FALSE(stored.contains(QStringLiteral("pa'ss")));
    EXPECT_TRUE(logIn(QStringLiteral("o'neil\"x"), QStringLiteral("pa'ss\"wd")));
}

// A plain-text 密码 is checked as typed. A wrong password leaves it in place. The right one logs in
// and replaces it with an argon2id hash, after which the same password still works.
TEST_F(LoginWindowTest, APlainTextPasswordLogsInOnceAndIsThenHashed)
{
    insert(QStringLiteral("user"), {{QStringLiteral("用户名"), QStringLiteral("legacy")},
                                    {QStringLiteral("密码"), QStringLiteral("old-plain")}});
    EXPECT_FALSE(logIn(QStringLiteral("legacy"), QStringLiteral("wrong")));
    EXPECT_EQ(userColumn("密码"), QStringList({"old-plain"}));
    EXPECT_TRUE(logIn(QStringLiteral("legacy"), QStringLiteral("old-plain")));
    EXPECT_TRUE(userColumn("密码").value(0).startsWith(QStringLiteral("$argon2id$")));
    EXPECT_TRUE(logIn(QStringLiteral("legacy"), QStringLiteral("old-plain")));
    EXPECT_FALSE(logIn(QStringLiteral("legacy"), userColumn("密码").value(0)));  // the hash itself is no password
}

// After reloadAccounts the account combo lists the last registered name first.
TEST_F(LoginWindowTest, AccountListComesInReverseOrder)
{
    for (const char *name : {"first1", "second", "third3"})
        registerAccount(QString::fromUtf8(name), QStringLiteral("secret1"));
    window->reloadAccounts();
    auto *accounts = find<QComboBox>("组合框用户");
    QStringList items;
    for (int i = 0; i < accounts->count(); ++i)
        items << accounts->itemText(i);
    EXPECT_EQ(items, QStringList({"third3", "second", "first1"}));
}

// Pointing the settings at a closed port makes login and registration both fail with a notice that
// names the server. Neither blames the input, and nothing reaches the user table.
TEST_F(LoginWindowTest, AnUnreachableServerIsNamedInsteadOfBlamingTheInput)
{
    app::ConnectionSettings nowhere = state->settings();
    nowhere.remote.port = closedLoopbackPort();
    state->setSettings(nowhere);
    const QString server = nowhere.remote.describe();

    EXPECT_FALSE(logIn(QStringLiteral("admin1"), QStringLiteral("secret1")));
    registerAccount(QStringLiteral("newuser"), QStringLiteral("secret1"));
    ASSERT_EQ(interaction.notices.size(), 2);
    for (const app::Interaction::Notice &notice : interaction.notices) {
        SCOPED_TRACE(notice.message.toStdString());
        EXPECT_EQ(notice.kind, app::Interaction::Notice::Kind::Failure);
        EXPECT_TRUE(notice.message.startsWith(QStringLiteral("无法连接数据库服务器")));
        EXPECT_TRUE(notice.message.contains(server));
    }
    EXPECT_EQ(userColumn("用户名"), QStringList());
}

// Each case expects exactly one hash in checkedHashes. An unknown name, a plain-text password and
// a missing password are each checked against the dummy hash, so their cost matches a real check.
TEST_F(LoginWindowTest, EveryTryRunsOneHashCheckWhetherTheAccountExistsOrNot)
{
    registerAccount(QStringLiteral("wangfang"), QStringLiteral("secret1"));
    insert(QStringLiteral("user"), {{QStringLiteral("用户名"), QStringLiteral("legacy")},
                                    {QStringLiteral("密码"), QStringLiteral("old-plain")}});
    insert(QStringLiteral("user"), {{QStringLiteral("用户名"), QStringLiteral("nopass")}});
    // wangfang was registered first, so its hash is the first 密码 in the column.
    const QString wangfangHash = userColumn("密码").value(0);
    startProgram(QStringLiteral("pc1"));

    struct Case {
        const char *account;
        const char *password;
        bool ok;
        bool againstDummy;  // else against the account's own hash
    } cases[] = {{"wangfang", "wrong99", false, false},
                 {"nobody", "secret1", false, true},
                 {"legacy", "wrong99", false, true},
                 {"nopass", "", false, true},
                 {"wangfang", "secret1", true, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.account) + " / " + c.password);
        checkedHashes.clear();
        EXPECT_EQ(logIn(QString::fromUtf8(c.account), QString::fromUtf8(c.password)), c.ok);
        EXPECT_EQ(checkedHashes, QStringList({c.againstDummy ? ui::dummyPasswordHash() : wangfangHash}));
    }
}

// Failures come 5 s apart, and the fifth starts a 30 s wait from its own time. After 29 s the
// right password is refused unchecked with 1 s left. After 1 s more a sixth failure is checked and
// starts a 60 s wait. After 30 s the password is refused unchecked with 30 s left, and after 30 s
// more it logs in. Finally only nobody1's rows are left in login_throttle: wangfang's success
// cleared its name and its PC.
TEST_F(LoginWindowTest, FailuresInARowMakeTheNameWaitLongerAndTheRightPasswordWorksAfterTheWait)
{
    registerAccount(QStringLiteral("wangfang"), QStringLiteral("secret1"));
    const char *wrong = "输入的账号或密码有误会!";
    struct Step {
        int advance;  // seconds the server's clock moves on before the try
        const char *password;
        bool ok;
        bool checked;  // whether the password was checked at all
        const char *notice;
    } steps[] = {{0, "wrong01", false, true, wrong},
                 {5, "wrong02", false, true, wrong},
                 {5, "wrong03", false, true, wrong},
                 {5, "wrong04", false, true, wrong},
                 {5, "wrong05", false, true, "输入的账号或密码有误会!\n已连续失败5次,请等待30秒后再试。"},
                 {29, "secret1", false, false, "登录连续失败次数过多,\n请等待1秒后再试!"},
                 {1, "wrong06", false, true, "输入的账号或密码有误会!\n已连续失败6次,请等待1分钟后再试。"},
                 {30, "secret1", false, false, "登录连续失败次数过多,\n请等待30秒后再试!"},
                 {30, "secret1", true, true, nullptr}};
    // A name that is no account waits just the same: the wait tells nothing either.
    for (const char *account : {"nobody1", "wangfang"}) {
        // Only wangfang's last step logs in; nobody1 gets the same notices and waits but never
        // gets in.
        const bool known = std::string(account) == "wangfang";
        // Each name runs on a PC of its own, so one run's PC count does not spill into the other.
        startProgram(QString::fromUtf8(account) + QStringLiteral("'s pc"));
        for (const Step &step : steps) {
            SCOPED_TRACE(std::string(account) + " / " + step.password);
            advance(step.advance);
            interaction.clear();
            checkedHashes.clear();
            EXPECT_EQ(logIn(QString::fromUtf8(account), QString::fromUtf8(step.password)), step.ok && known);
            // A try refused for waiting checks no hash at all.
            EXPECT_EQ(checkedHashes.size(), step.checked ? 1 : 0);
            if (!step.notice)
                continue;
            ASSERT_EQ(interaction.notices.size(), 1);
            EXPECT_EQ(interaction.notices[0].kind, app::Interaction::Notice::Kind::Failure);
            EXPECT_EQ(interaction.notices[0].message, QString::fromUtf8(step.notice));
        }
    }
    // Logged in: the run starts again, a wrong password is one failure again.
    EXPECT_EQ(column(QStringLiteral("login_throttle"), QStringLiteral("名称")),
              QStringList({"nobody1", "nobody1's pc"}));
    interaction.clear();
    // Right after a login a wrong password gives the plain failure notice with no wait.
    EXPECT_FALSE(logIn(QStringLiteral("wangfang"), QStringLiteral("wrong07")));
    EXPECT_EQ(interaction.lastNotice(), QString::fromUtf8(wrong));
}

// Five failures for one name make it wait on any PC, while other names on that PC still log in.
// Five failures from one PC make that PC wait for any name.
TEST_F(LoginWindowTest, TheWaitHoldsForTheNameOnEveryPcAndForThePcOnEveryName)
{
    registerAccount(QStringLiteral("wangfang"), QStringLiteral("secret1"));
    registerAccount(QStringLiteral("liqiang"), QStringLiteral("secret2"));

    startProgram(QStringLiteral("pc1"));  // PC 1 tries wangfang five times
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(logIn(QStringLiteral("wangfang"), QStringLiteral("guess%1").arg(i)));
    // On pc2 wangfang must wait the 30 s its pc1 failures started, but liqiang logs in.
    startProgram(QStringLiteral("pc2"));  // PC 2: wangfang waits, liqiang does not
    interaction.clear();
    EXPECT_FALSE(logIn(QStringLiteral("wangfang"), QStringLiteral("secret1")));
    EXPECT_EQ(interaction.lastNotice(), QStringLiteral("登录连续失败次数过多,\n请等待30秒后再试!"));
    EXPECT_TRUE(logIn(QStringLiteral("liqiang"), QStringLiteral("secret2")));

    startProgram(QStringLiteral("pc3"));  // PC 3 tries five names once each: the PC waits, whatever name comes next
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(logIn(QStringLiteral("name%1").arg(i), QStringLiteral("secret1")));
    EXPECT_EQ(interaction.lastNotice(), QStringLiteral("输入的账号或密码有误会!\n已连续失败5次,请等待30秒后再试。"));
    // Started again, the program still waits: the count is on the server.
    startProgram(QStringLiteral("pc3"));
    // The refused try on the restarted pc3 checks no hash.
    checkedHashes.clear();
    EXPECT_FALSE(logIn(QStringLiteral("liqiang"), QStringLiteral("secret2")));
    EXPECT_EQ(interaction.lastNotice(), QStringLiteral("登录连续失败次数过多,\n请等待30秒后再试!"));
    EXPECT_EQ(checkedHashes, QStringList());
    // Once 30 s pass, both pc3's wait and wangfang's wait have run out.
    advance(30);
    EXPECT_TRUE(logIn(QStringLiteral("liqiang"), QStringLiteral("secret2")));
    EXPECT_TRUE(logIn(QStringLiteral("wangfang"), QStringLiteral("secret1")));
}
