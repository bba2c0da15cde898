/*
 * Chooses which backups to delete under a rule of daily, weekly and monthly places. Good backups
 * are sorted newest first and the newest one is kept. keepNewestPerPeriod then marks the newest
 * backup of each distinct day, ISO week and month, up to each count, into one shared kept set. A
 * good backup left unmarked is deleted, and a backup that is not good is deleted once it is older
 * than the newest good one.
 */
#include "backup/retention.h"

#include <QSet>
#include <algorithm>
#include <functional>

namespace varnok::backup {

namespace {

// Marks the newest backup of each of the first `places` periods (newest first) as kept.
void keepNewestPerPeriod(const QList<BackupEntry> &newestFirst, int places,
                         const std::function<qint64(const QDate &)> &period, QSet<QString> &kept)
{
    QSet<qint64> seen;
    for (const BackupEntry &entry : newestFirst) {
        if (seen.size() >= places)
            break;
        const qint64 key = period(entry.createdAt.date());
        if (seen.contains(key))
            continue;
        seen.insert(key);
        kept.insert(entry.file);
    }
}

}  // namespace

QStringList backupsToDelete(const QList<BackupEntry> &backups, const RetentionRule &rule)
{
    QList<BackupEntry> good;
    for (const BackupEntry &entry : backups) {
        if (entry.good)
            good.append(entry);
    }
    std::sort(good.begin(), good.end(),
              [](const BackupEntry &a, const BackupEntry &b) { return a.createdAt > b.createdAt; });

    QSet<QString> kept;
    if (!good.isEmpty())
        kept.insert(good.first().file);
    keepNewestPerPeriod(good, rule.keepDaily, [](const QDate &d) { return d.toJulianDay(); }, kept);
    keepNewestPerPeriod(good, rule.keepWeekly, [](const QDate &d) {
        int year = 0;
        const int week = d.weekNumber(&year);
        // Uses the ISO week's own year times 100 plus the week, for example 202601, so
        // late-December dates that fall in week 1 share the next year's key.
        return qint64(year) * 100 + week;
    }, kept);
    keepNewestPerPeriod(good, rule.keepMonthly, [](const QDate &d) { return qint64(d.year()) * 100 + d.month(); },
                        kept);

    const QDateTime newestGood = good.isEmpty() ? QDateTime() : good.first().createdAt;
    QStringList doomed;
    for (const BackupEntry &entry : backups) {
        if (entry.good ? !kept.contains(entry.file) : (newestGood.isValid() && entry.createdAt < newestGood))
            doomed << entry.file;
    }
    return doomed;
}

}  // namespace varnok::backup
