#include "backup/backupfolder.h"

#include "backup/dbtools.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <algorithm>

namespace varnok::backup {

QString backupFileName(const QString &database, const QDateTime &at)
{
    return database + u'_' + at.toString(QStringLiteral("yyyyMMdd_HHmmss")) + QStringLiteral(".sql.gz");
}

QString restoredDatabaseName(const QString &database, const QDateTime &at)
{
    // A restore of a restored database is named after the original again, not one suffix longer.
    static const QRegularExpression restoredSuffix(QStringLiteral("(_restored_\\d{8}_\\d{6})+$"));
    QString base = database;
    base.remove(restoredSuffix);
    const QString suffix = QStringLiteral("_restored_") + at.toString(QStringLiteral("yyyyMMdd_HHmmss"));
    if (base.size() + suffix.size() > MaxDatabaseNameLength) {
        // Cut, with a hash of the whole name: two names that differ only past the cut stay apart.
        const QString hash = QString::fromLatin1(
            QCryptographicHash::hash(base.toUtf8(), QCryptographicHash::Sha256).toHex().left(8));
        base = base.left(MaxDatabaseNameLength - suffix.size() - hash.size() - 1) + u'_' + hash;
    }
    return base + suffix;
}

QString workDatabaseName(const QString &kind, const QDateTime &at)
{
    return QStringLiteral("varnok_%1_%2_%3")
        .arg(kind, at.toString(QStringLiteral("yyyyMMddHHmmss")))
        .arg(QRandomGenerator::global()->generate64() & 0xffffffffffffULL, 12, 16, QChar(u'0'));
}

QList<BackupListing> listBackups(const QString &folder)
{
    QList<BackupListing> backups;
    const QDir dir(folder);
    for (const QString &name : dir.entryList({QStringLiteral("*.sql.gz")}, QDir::Files)) {
        const QString path = dir.filePath(name);
        if (!QFile::exists(manifestPathFor(path)))
            continue;
        BackupListing listing;
        listing.path = path;
        listing.manifest = Manifest::load(manifestPathFor(path), &listing.manifestRead);
        if (!listing.manifestRead)
            listing.manifest.createdAt = QFileInfo(path).lastModified();
        backups.append(listing);
    }
    std::sort(backups.begin(), backups.end(), [](const BackupListing &a, const BackupListing &b) {
        return a.manifest.createdAt > b.manifest.createdAt;
    });
    return backups;
}

QStringList applyRetention(const QString &folder, const RetentionRule &rule)
{
    QList<BackupEntry> entries;
    for (const BackupListing &listing : listBackups(folder))
        entries.append({listing.path, listing.manifest.createdAt, listing.good()});
    const QStringList doomed = backupsToDelete(entries, rule);
    QStringList deleted;
    for (const QString &path : doomed) {
        if (QFile::remove(path)) {
            QFile::remove(manifestPathFor(path));
            deleted << QFileInfo(path).fileName();
        }
    }
    return deleted;
}

QString copyBackup(const QString &backupPath, const Manifest &manifest, const QString &folder)
{
    if (!QDir().mkpath(folder))
        return QStringLiteral("无法创建复制文件夹 %1").arg(folder);
    const QString target = QDir(folder).filePath(QFileInfo(backupPath).fileName());
    const QString part = target + QStringLiteral(".part");
    QFile::remove(part);
    if (!QFile::copy(backupPath, part)) {
        QFile::remove(part);
        return QStringLiteral("无法复制备份到 %1(磁盘已满或文件夹不可写)").arg(folder);
    }
    if (QFileInfo(part).size() != manifest.size || fileSha256(part) != manifest.sha256) {
        QFile::remove(part);
        return QStringLiteral("复制到 %1 的备份与原文件不一致").arg(folder);
    }
    QFile::remove(target);
    if (!QFile::rename(part, target) || !manifest.save(manifestPathFor(target))) {
        QFile::remove(part);
        return QStringLiteral("无法在 %1 保存备份副本").arg(folder);
    }
    return {};
}

}  // namespace varnok::backup
