/*
 * Drives BackupWindow through a real backup, a declined and an accepted restore, and the
 * switch-and-drop steps of its database list, with the test interaction object answering every
 * question. Each run goes to a worker thread, so runAndWait clicks and then polls isBusy until the
 * run ends. The name of any restored database is kept in restored so that TearDown can drop it.
 */
#include "backup/backupstore.h"
#include "backup/backupwindow.h"
#include "tests/support/windowtest.h"

#include <QPushButton>
#include <QSettings>
#include <QTableWidget>

using namespace varnok;
using varnok::test::WindowTest;

namespace {

class BackupWindowTest : public WindowTest {
protected:
    // Loads the demo schema and points the ini's backup folder at a folder under the fixture's
    // program directory.
    void SetUp() override
    {
        WindowTest::SetUp();
        ASSERT_TRUE(database.runScript(test::sourcePath(QStringLiteral("db/demo.sql"))));
        QSettings ini(app::programFile(QStringLiteral("varnok.ini")), QSettings::IniFormat);
        ini.setValue(QStringLiteral("backup/folder"), programDir.filePath(QStringLiteral("backups")));
    }

    void TearDown() override
    {
        // This is empty when no restore was accepted, so nothing is dropped. Otherwise the
        // restored database is dropped before the base teardown runs.
        if (!restored.isEmpty()) {
            db::DbSession session = database.connect();
            backup::dropDatabase(session, restored);
        }
        WindowTest::TearDown();
    }

    // Clicks and waits, with a bound, for the run on the worker thread to end.
    static void runAndWait(backup::BackupWindow &window, QPushButton *button)
    {
        QTest::mouseClick(button, Qt::LeftButton);
        // Being busy right after the click shows that the run went to the worker thread. A failed
        // ASSERT here returns only from this helper, not from the calling test.
        ASSERT_TRUE(window.isBusy());
        // Polls for up to 120000 ms, the bound on one backup or restore run.
        QTRY_VERIFY_WITH_TIMEOUT(!window.isBusy(), 120000);
    }

    QString restored;
};

}  // namespace

TEST_F(BackupWindowTest, BacksUpListsAndRestoresIntoANewDatabaseOnlyWhenTheClerkAgrees)
{
    backup::BackupWindow window(context());
    window.show();
    runAndWait(window, window.backupButton());
    ASSERT_EQ(window.list()->rowCount(), 1);
    // Column 3 of the backup list carries the verification mark of the new backup.
    EXPECT_EQ(window.list()->item(0, 3)->text(), QStringLiteral("已验证"));
    EXPECT_TRUE(interaction.lastWasSuccess()) << interaction.lastNotice().toStdString();

    const QString original = database.profile().database;
    window.list()->selectRow(0);
    // The clerk declines, so the restore must ask once, keep the active profile, and leave no
    // database whose name is the original's name plus _restored_.
    interaction.answer = false;
    runAndWait(window, window.restoreButton());
    ASSERT_EQ(interaction.questions.size(), 1);
    EXPECT_TRUE(interaction.questions.last().text.contains(original));
    EXPECT_EQ(state->activeProfile().database, original);
    {
        db::DbSession session = database.connect();
        db::RecordSet left = session.query(
            QStringLiteral("SELECT COUNT(*) FROM information_schema.SCHEMATA WHERE SCHEMA_NAME LIKE '%1_restored_%'")
                .arg(original));
        EXPECT_EQ(left.value(0), QStringLiteral("0"));
    }

    interaction.answer = true;
    runAndWait(window, window.restoreButton());
    // Kept so that TearDown drops it even when a later expectation fails.
    restored = state->activeProfile().database;
    EXPECT_TRUE(restored.startsWith(original + QStringLiteral("_restored_"))) << restored.toStdString();
    db::DbSession copy = state->connectDatabase();
    // The restored copy must hold as many po rows as the source database.
    EXPECT_EQ(copy.query(QStringLiteral("SELECT COUNT(*) FROM po")).value(0),
              database.connect().query(QStringLiteral("SELECT COUNT(*) FROM po")).value(0));
}

TEST_F(BackupWindowTest, ARestoreNeedsAChosenBackup)
{
    backup::BackupWindow window(context());
    // With no backup row selected, a click starts no run and shows exactly one message.
    QTest::mouseClick(window.restoreButton(), Qt::LeftButton);
    EXPECT_FALSE(window.isBusy());
    ASSERT_EQ(interaction.messages.size(), 1);
    EXPECT_EQ(interaction.messages.last().text, QStringLiteral("请先在列表中选择一个备份"));
}

// After a restore switched the program over, the clerk goes back to the database used before and
// drops the restored one; the database in use is never dropped, and nothing is dropped unasked.
TEST_F(BackupWindowTest, TheClerkGoesBackToTheOldDatabaseAndDropsTheOneNotUsed)
{
    backup::BackupWindow window(context());
    window.show();
    runAndWait(window, window.backupButton());
    const QString original = database.profile().database;
    window.list()->selectRow(0);
    interaction.answer = true;
    runAndWait(window, window.restoreButton());
    restored = state->activeProfile().database;
    ASSERT_NE(restored, original);

    QTableWidget *databases = window.databaseList();
    // Gives the row of the named database in the database list, or -1 when it is not listed.
    const auto rowOf = [databases](const QString &name) {
        for (int row = 0; row < databases->rowCount(); ++row) {
            if (databases->item(row, 0)->text() == name)
                return row;
        }
        return -1;
    };
    const auto exists = [this](const QString &name) {
        db::DbSession session = database.connect();
        return backup::databaseExists(session, name);
    };
    ASSERT_GE(rowOf(original), 0);
    ASSERT_GE(rowOf(restored), 0);
    // Column 1 marks only the database the program now uses; the other row stays blank.
    EXPECT_EQ(databases->item(rowOf(restored), 1)->text(), QStringLiteral("程序正在使用"));
    EXPECT_EQ(databases->item(rowOf(original), 1)->text(), QString());

    // The database in use: refused, without a question.
    interaction.clear();
    databases->selectRow(rowOf(restored));
    QTest::mouseClick(window.dropButton(), Qt::LeftButton);
    // The refusal comes as a message with no question asked, and the database stays.
    EXPECT_TRUE(interaction.questions.isEmpty());
    ASSERT_EQ(interaction.messages.size(), 1);
    EXPECT_TRUE(interaction.messages.last().text.contains(QStringLiteral("正在使用"))) << interaction.messages.last().text.toStdString();
    EXPECT_TRUE(exists(restored));

    // Back to the old one.
    interaction.clear();
    databases->selectRow(rowOf(original));
    QTest::mouseClick(window.switchButton(), Qt::LeftButton);
    ASSERT_EQ(interaction.questions.size(), 1);
    EXPECT_TRUE(interaction.questions.last().text.contains(original));
    EXPECT_EQ(state->activeProfile().database, original);
    EXPECT_EQ(databases->item(rowOf(original), 1)->text(), QStringLiteral("程序正在使用"));
    db::DbSession used = state->connectDatabase();
    // A fresh connection from the state proves that the switch reached the connection settings,
    // not only the list.
    EXPECT_EQ(used.query(QStringLiteral("SELECT DATABASE()")).value(0), original);

    // The restored one, now unused: kept when the clerk says no, dropped when yes.
    for (const bool yes : {false, true}) {
        interaction.clear();
        interaction.answer = yes;
        databases->selectRow(rowOf(restored));
        QTest::mouseClick(window.dropButton(), Qt::LeftButton);
        ASSERT_EQ(interaction.questions.size(), 1);
        EXPECT_TRUE(interaction.questions.last().text.contains(restored));
        EXPECT_EQ(exists(restored), !yes);
    }
    // The dropped database leaves the list as well.
    EXPECT_EQ(rowOf(restored), -1);
}
