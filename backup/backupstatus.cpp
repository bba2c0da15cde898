/*
 * Turns the backup history into the status line and tool tip the main window shows. It also keeps,
 * in a local INI state file, the one run the server's log could not record. recordUnloggedRun
 * writes that run, and withUnloggedRun merges it back into the server's history before
 * describeBackupStatus reads it.
 */
#include "backup/backupstatus.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace varnok::backup {

namespace {

QString shortTime(const QDateTime &at)
{
    return at.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

}  // namespace

BackupStatus describeBackupStatus(const BackupHistory &history, const QDateTime &now, int warnAfterDays)
{
    // Cases are checked in order: no run at all, then a failed newest run, then age. A failure is
    // therefore reported even when an older good backup exists.
    if (!history.newest)
        return {QStringLiteral("尚未备份数据"), true, QStringLiteral("还没有任何备份记录")};
    if (!history.newest->good) {
        QString detail = history.newest->reason;
        detail += history.newestGood ? QStringLiteral("\n最近的有效备份: %1").arg(shortTime(history.newestGood->at))
                                     : QStringLiteral("\n还没有有效备份");
        return {QStringLiteral("上次备份失败: %1").arg(shortTime(history.newest->at)), true, detail};
    }
    const QDateTime at = history.newest->at;
    // The test is strictly greater. With warnAfterDays 2 the limit is 172800 seconds, so a backup
    // exactly two days old still shows as verified with no warning.
    if (at.secsTo(now) > qint64(warnAfterDays) * 24 * 3600)
        return {QStringLiteral("上次备份: %1, 已超过 %2 天").arg(shortTime(at)).arg(warnAfterDays), true,
                QStringLiteral("最近的备份已验证，但已超过 %1 天没有备份").arg(warnAfterDays)};
    return {QStringLiteral("上次备份: %1, 已验证").arg(shortTime(at)), false, {}};
}

namespace {

const QString UnloggedGroup = QStringLiteral("unlogged");

}  // namespace

bool recordUnloggedRun(const QString &stateFile, const BackupLogEntry &entry)
{
    if (stateFile.isEmpty() || !QDir().mkpath(QFileInfo(stateFile).absolutePath()))
        return false;
    QSettings state(stateFile, QSettings::IniFormat);
    // Every run is written to one fixed group, so each recorded run overwrites the previous one
    // and only the latest unlogged run is kept.
    state.beginGroup(UnloggedGroup);
    state.setValue(QStringLiteral("at"), entry.at.toString(Qt::ISODate));
    state.setValue(QStringLiteral("file"), entry.file);
    state.setValue(QStringLiteral("good"), entry.good);
    state.setValue(QStringLiteral("reason"), entry.reason);
    state.endGroup();
    // Forces the write now, so that status() reports whether the file could really be written.
    state.sync();
    return state.status() == QSettings::NoError;
}

BackupHistory withUnloggedRun(BackupHistory history, const QString &stateFile)
{
    if (stateFile.isEmpty() || !QFileInfo::exists(stateFile))
        return history;
    QSettings state(stateFile, QSettings::IniFormat);
    state.beginGroup(UnloggedGroup);
    BackupLogEntry entry;
    entry.at = QDateTime::fromString(state.value(QStringLiteral("at")).toString(), Qt::ISODate);
    entry.file = state.value(QStringLiteral("file")).toString();
    entry.good = state.value(QStringLiteral("good")).toBool();
    entry.reason = state.value(QStringLiteral("reason")).toString();
    // A missing or unparsable time means no run is kept, and the history comes back unchanged.
    if (!entry.at.isValid())
        return history;
    // The kept run replaces the server's newest only when it is strictly newer. A good run also
    // competes for newestGood; a failed one never does.
    if (!history.newest || history.newest->at < entry.at)
        history.newest = entry;
    if (entry.good && (!history.newestGood || history.newestGood->at < entry.at))
        history.newestGood = entry;
    return history;
}

}  // namespace varnok::backup
