/*
 * Tests the command a scheduler runs for a backup. runBackupCommand reads an ini file, returns an
 * exit code and prints one line to the stream it is given. The fixture writes each run's ini from
 * the test database's profile and settings, changing only the program password, an optional second
 * copy folder and the password of a separate backup account.
 */
#include "backup/backupcommand.h"
#include "tests/backup/backupfixture.h"

#include <QFile>
#include <QSettings>
#include <QTextStream>

using namespace varnok;
using varnok::test::BackupTest;

namespace {

class BackupCommandTest : public BackupTest {
protected:
    // Runs the scheduler's command with a settings file; the exit code and the line it printed.
    std::pair<int, QString> run(const QString &password, const QString &copyFolder = {},
                                const QString &backupPassword = {})
    {
        // The ini and the state file sit in the fixture's temporary folder, so each run keeps its
        // state there.
        const QString ini = folder.filePath(QStringLiteral("varnok.ini"));
        {
            QSettings file(ini, QSettings::IniFormat);
            const db::ConnectionProfile &p = database.profile();
            file.setValue(QStringLiteral("remote/host"), p.host);
            file.setValue(QStringLiteral("remote/port"), p.port);
            file.setValue(QStringLiteral("remote/user"), p.user);
            file.setValue(QStringLiteral("remote/password"), password);
            file.setValue(QStringLiteral("remote/database"), p.database);
            file.setValue(QStringLiteral("backup/folder"), settings.folder);
            file.setValue(QStringLiteral("backup/copyFolder"), copyFolder);
            file.setValue(QStringLiteral("backup/stateFile"), folder.filePath(QStringLiteral("backup-state.ini")));
            // The backup account's user is written only together with a backup password. With both
            // empty, the command has only the [remote] account to use.
            file.setValue(QStringLiteral("backup/user"), backupPassword.isEmpty() ? QString() : p.user);
            file.setValue(QStringLiteral("backup/password"), backupPassword);
        }
        QString printed;
        QTextStream out(&printed);
        const int code = backup::runBackupCommand(ini, out);
        return {code, printed};
    }
};

}  // namespace

TEST_F(BackupCommandTest, ExitCodesTellTheSchedulerWhatHappened)
{
    // A plain file named a-file means "a-file/usb" cannot be made a folder, which is how the copy
    // case fails.
    QFile plainFile(folder.filePath(QStringLiteral("a-file")));
    ASSERT_TRUE(plainFile.open(QIODevice::WriteOnly));
    plainFile.close();

    // The codes are 0 for a good backup and 1 when the server cannot be reached. Code 2 means the
    // backup is good but its copy failed, so the printed line still starts 备份完成. The last case
    // succeeds on the [backup] account although the program's own password is wrong.
    const struct {
        const char *what;
        QString password;
        QString copyFolder;
        QString backupPassword;
        int code;
        QString starts;
    } cases[] = {
        {"a good backup", database.profile().password, {}, {}, 0, QStringLiteral("备份完成: ")},
        {"a wrong password", QStringLiteral("wrong"), {}, {}, 1, QStringLiteral("备份失败: 无法连接数据库服务器")},
        {"good, but the copy cannot be written", database.profile().password,
         folder.filePath(QStringLiteral("a-file/usb")), {}, 2, QStringLiteral("备份完成: ")},
        {"the backup account of [backup] is used, not the program's", QStringLiteral("wrong"), {},
         database.profile().password, 0, QStringLiteral("备份完成: ")},
    };
    for (const auto &c : cases) {
        const auto [code, printed] = run(c.password, c.copyFolder, c.backupPassword);
        EXPECT_EQ(code, c.code) << c.what;
        EXPECT_TRUE(printed.startsWith(c.starts)) << c.what << ": " << printed.toStdString();
        // Every outcome prints exactly one line.
        EXPECT_EQ(printed.count(u'\n'), 1) << c.what;
    }
}
