/*
 * Checks how describeBackupStatus turns a backup history, the current time and an age limit into
 * status text, a warning flag and a tool-tip detail. Every case is judged against one fixed now.
 */
#include "backup/backupstatus.h"

#include <gtest/gtest.h>

using namespace varnok::backup;

TEST(BackupStatus, WarnsWhenThereIsNoRecentGoodBackup)
{
    const QDateTime now(QDate(2026, 12, 14), QTime(9, 0));
    const BackupLogEntry good{QDateTime(QDate(2026, 12, 13), QTime(2, 0)), "a", 1, 1, 1, true, {}};
    const BackupLogEntry oldGood{QDateTime(QDate(2026, 12, 10), QTime(2, 0)), "b", 1, 1, 1, true, {}};
    const BackupLogEntry failed{QDateTime(QDate(2026, 12, 14), QTime(2, 0)), "c", 0, 0, 0, false, "x"};
    const struct {
        BackupHistory history;
        QString text;
        bool warning;
    } cases[] = {
        {{}, QStringLiteral("尚未备份数据"), true},
        {{good, good}, QStringLiteral("上次备份: 2026-12-13 02:00, 已验证"), false},
        {{oldGood, oldGood}, QStringLiteral("上次备份: 2026-12-10 02:00, 已超过 2 天"), true},
        {{failed, good}, QStringLiteral("上次备份失败: 2026-12-14 02:00"), true},
        {{failed, std::nullopt}, QStringLiteral("上次备份失败: 2026-12-14 02:00"), true},
    };
    for (const auto &c : cases) {
        // With 2 as the limit, a good run 31 hours old counts as recent, and one 4 days and 7
        // hours old does not.
        const BackupStatus status = describeBackupStatus(c.history, now, 2);
        EXPECT_EQ(status.text, c.text);
        // The status text is streamed so that a failing case names itself.
        EXPECT_EQ(status.warning, c.warning) << status.text.toStdString();
    }
    // The tool tip of a failed run says why and where the last good backup is.
    const BackupStatus failedRun = describeBackupStatus({failed, good}, now, 2);
    EXPECT_EQ(failedRun.detail, QStringLiteral("x\n最近的有效备份: 2026-12-13 02:00"));
}
