#include "backup/backupstatus.h"

namespace varnok::backup {

namespace {

QString shortTime(const QDateTime &at)
{
    return at.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

}  // namespace

BackupStatus describeBackupStatus(const BackupHistory &history, const QDateTime &now, int warnAfterDays)
{
    if (!history.newest)
        return {QStringLiteral("尚未备份数据"), true};
    if (!history.newest->good) {
        QString text = QStringLiteral("上次备份失败: %1").arg(shortTime(history.newest->at));
        if (history.newestGood)
            text += QStringLiteral("，最近的有效备份: %1").arg(shortTime(history.newestGood->at));
        return {text, true};
    }
    const QDateTime at = history.newest->at;
    if (at.secsTo(now) > qint64(warnAfterDays) * 24 * 3600)
        return {QStringLiteral("上次备份: %1, 已验证(已超过 %2 天未备份)").arg(shortTime(at)).arg(warnAfterDays), true};
    return {QStringLiteral("上次备份: %1, 已验证").arg(shortTime(at)), false};
}

}  // namespace varnok::backup
