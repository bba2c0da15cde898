/*
 * Drives the start sequence against a test database. begin() either readies a visible login window
 * or reports why it cannot and returns false. Logging in then either ends a first run through the
 * finished signal or opens the main window, and closing that window ends the sequence. The fixture
 * adds a helper that loads the demo data and logs in as admin through the login window's own
 * widgets. Each failure test expects exactly one critical message naming the cause, and a separate
 * test checks that the Qt translation gives Chinese button texts and calendar names.
 */
#include "shell/mainwindow.h"
#include "shell/qttranslation.h"
#include "shell/startsequence.h"
#include "templatelib/templatelibrary.h"
#include "tests/support/windowtest.h"
#include "ui/login/loginwindow.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QLibraryInfo>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTranslator>

using namespace varnok;

namespace {

// Uses the database, state, interaction, programDir and context inherited from its base; it adds
// only the admin login helper.
class StartSequenceDatabase : public test::WindowTest {
protected:
    void logInAsAdmin(ui::StartSequence &start)
    {
        // Loads the demo data before logging in; if the script fails, the helper stops and reports
        // the database's error.
        ASSERT_TRUE(database.runScript(test::sourcePath(QStringLiteral("db/demo.sql"))))
            << database.error().toStdString();
        ui::LoginWindow *login = start.loginWindow();
        // Widgets are looked up by object name, so renaming them in the login window breaks this
        // helper.
        find<QComboBox>(*login, "组合框用户")->setEditText(QStringLiteral("admin"));
        find<QLineEdit>(*login, "编辑框密码1")->setText(QStringLiteral("varnok2026"));
        // The click's effects are checked straight after by the callers, with no event loop run in
        // between.
        click(*login, "按钮3");
    }
};

}  // namespace

TEST_F(StartSequenceDatabase, FirstRunEndsAfterLoginAndTheNextOpensTheMainWindow)
{
    {
        // Scoped so this first sequence is destroyed before the second one begins on the same
        // state.
        ui::StartSequence start(*state);
        QSignalSpy finished(&start, &ui::StartSequence::finished);
        ASSERT_TRUE(start.begin());
        // begin() writes the template library file into the program folder and leaves a picture
        // choice of 1 or 2 in the state.
        EXPECT_TRUE(QFile::exists(programDir.filePath(templates::libraryFileName())));
        EXPECT_TRUE(state->pictureChoice == 1 || state->pictureChoice == 2);
        ASSERT_TRUE(start.loginWindow()->isVisible());

        logInAsAdmin(start);
        ASSERT_EQ(finished.count(), 1);
        // On this first run, finished carries 0, no main window is created, and update.ini is left
        // in the program folder.
        EXPECT_EQ(finished.first().value(0).toInt(), 0);
        EXPECT_EQ(start.mainWindow(), nullptr);
        EXPECT_TRUE(QFile::exists(programDir.filePath(QStringLiteral("update.ini"))));
    }
    ui::StartSequence start(*state);
    QSignalSpy finished(&start, &ui::StartSequence::finished);
    ASSERT_TRUE(start.begin());
    // A row planted in cpyj before login lets the test see the table emptied when the main window
    // opens.
    insert(QStringLiteral("cpyj"), {{QStringLiteral("产品型号"), QStringLiteral("old")}});
    EXPECT_EQ(context().account(), QString());
    logInAsAdmin(start);
    ASSERT_NE(start.mainWindow(), nullptr);
    // The windows opened from now on know who logged in.
    EXPECT_EQ(context().account(), QStringLiteral("admin"));
    // Opening the main window empties the stock-warning table and makes the exports' folder.
    EXPECT_TRUE(column(QStringLiteral("cpyj"), QStringLiteral("Id")).isEmpty());
    EXPECT_TRUE(QFileInfo(programDir.filePath(QStringLiteral("新生成的表格"))).isDir());
    EXPECT_TRUE(start.mainWindow()->isVisible());
    // Runs pending deferred deletions so that the closed login window is actually destroyed before
    // the null check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(start.loginWindow(), nullptr);  // closed and gone
    // The sequence does not finish while the main window is still open.
    EXPECT_EQ(finished.count(), 0);

    // Closing the main window and running the deferred deletions is what ends the sequence, again
    // with 0.
    start.mainWindow()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(finished.first().value(0).toInt(), 0);
}

TEST_F(StartSequenceDatabase, WithoutADatabaseItSaysWhichServerFailedAndStops)
{
    // Port 1 on the local host gives a connect that fails. A password is set so that the failure
    // comes from connecting and not from the missing-password check.
    app::ConnectionSettings nowhere = app::ConnectionSettings::defaults();
    nowhere.remote.host = QStringLiteral("127.0.0.1");
    nowhere.remote.port = 1;
    nowhere.remote.password = QStringLiteral("any");
    state->setSettings(nowhere);
    ui::StartSequence start(*state);
    EXPECT_FALSE(start.begin());
    EXPECT_EQ(start.loginWindow(), nullptr);
    ASSERT_EQ(interaction.messages.size(), 1);
    EXPECT_EQ(interaction.messages[0].icon, app::Interaction::Icon::Critical);
    // The message must name the failed server by the text built from the remote host and port set
    // above.
    EXPECT_TRUE(interaction.messages[0].text.contains(QStringLiteral("varnok@127.0.0.1:1/clone")));
}

// No password is built in: a profile without one is named before any connect is tried.
TEST_F(StartSequenceDatabase, AProfileWithoutAPasswordIsNamedWithTheSetting)
{
    app::ConnectionSettings settings = state->settings();
    // With the password cleared, begin() stops before any connect and reports the profile.
    settings.remote.password.clear();
    state->setSettings(settings);
    ui::StartSequence start(*state);
    EXPECT_FALSE(start.begin());
    EXPECT_EQ(start.loginWindow(), nullptr);
    ASSERT_EQ(interaction.messages.size(), 1);
    EXPECT_EQ(interaction.messages[0].icon, app::Interaction::Icon::Critical);
    // The message must name the settings section, the settings file and the key where the password
    // belongs.
    for (const char *part : {"[remote]", "没有填写密码", "varnok.ini", "password="})
        EXPECT_TRUE(interaction.messages[0].text.contains(QString::fromUtf8(part))) << part;
}

// A database made by an older version and never upgraded: said once at the start, with how to upgrade,
// instead of "Table ... doesn't exist" in the windows.
TEST_F(StartSequenceDatabase, AnOlderDatabaseIsToldToBeUpgraded)
{
    // Only these two tables are dropped, and the message must list both of them.
    execute(QStringLiteral("DROP TABLE login_throttle"));
    execute(QStringLiteral("DROP TABLE pay_rate"));
    ui::StartSequence start(*state);
    EXPECT_FALSE(start.begin());
    EXPECT_EQ(start.loginWindow(), nullptr);
    ASSERT_EQ(interaction.messages.size(), 1);
    EXPECT_EQ(interaction.messages[0].title, QStringLiteral("数据库需要升级"));
    const QString text = interaction.messages[0].text;
    for (const char *part : {"旧版本", "login_throttle", "pay_rate", "./run", "plantserver.sh setup"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part << "\n" << text.toStdString();
    // The negative check keeps cxrb, which the test did not drop, out of the message.
    EXPECT_FALSE(text.contains(QStringLiteral("cxrb")));
}

TEST(QtTranslation, MessageBoxButtonsSpeakChinese)
{
    // Captures the default locale so it can be restored at the end.
    const QLocale before;
    QTranslator *translator = ui::installQtTranslation(*QCoreApplication::instance());
    // A null translator means the Qt base translation file was not found; the failure names the
    // folder that was searched.
    ASSERT_NE(translator, nullptr) << "no qtbase_zh_CN.qm in "
                                   << QLibraryInfo::path(QLibraryInfo::TranslationsPath).toStdString();
    const struct {
        QMessageBox::StandardButton button;
        const char *text;
    } cases[] = {{QMessageBox::Ok, "确定"},
                 {QMessageBox::Cancel, "取消"},
                 {QMessageBox::Yes, "是(&Y)"},
                 {QMessageBox::No, "否(&N)"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        QMessageBox box;
        // Each box holds one standard button, so its text is read on its own.
        box.setStandardButtons(c.button);
        EXPECT_EQ(box.button(c.button)->text().toStdString(), c.text);
    }
    // The calendar pop-up of a date box names months and weekdays in Chinese.
    QDateEdit date(QDate(2026, 1, 5));
    date.setCalendarPopup(true);
    // In Qt's numbering, month 1 is January and day 1 is Monday.
    EXPECT_EQ(date.calendarWidget()->locale().standaloneMonthName(1), QStringLiteral("一月"));
    EXPECT_EQ(date.calendarWidget()->locale().dayName(1, QLocale::ShortFormat), QStringLiteral("周一"));
    // Undoes the install so that later tests in the same process see the translations and locale
    // they started with.
    QCoreApplication::removeTranslator(translator);
    delete translator;
    QLocale::setDefault(before);
}
