#include "backup/backupjob.h"

#include "app/programversion.h"
#include "backup/backupfolder.h"
#include "backup/backupstatus.h"
#include "backup/backupstore.h"
#include "backup/dbtools.h"
#include "backup/dumpscanner.h"
#include "db/dbsession.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QVersionNumber>

namespace varnok::backup {

namespace {

const QString Dumping = QStringLiteral("正在备份");
const QString Verifying = QStringLiteral("正在验证");
const QString Restoring = QStringLiteral("正在恢复");

QSet<QString> tableNames(const QList<TableFacts> &tables)
{
    QSet<QString> names;
    for (const TableFacts &t : tables)
        names.insert(t.name);
    return names;
}

QString unreachable(const db::ConnectionProfile &profile, const db::DbSession &session)
{
    return QStringLiteral("无法连接数据库服务器 %1: %2").arg(profile.describe(), session.lastError());
}

// Work databases of earlier runs that were cut short (the program or the server died) go first.
void dropWhatEarlierRunsLeft(const db::ConnectionProfile &profile)
{
    db::DbSession session(profile);
    if (session.isOpen())
        dropAbandonedWorkDatabases(session);
}

// Loads the file into `target` (made here, in the session that claimed it) and compares what arrived
// with the manifest: the same tables with the same collations and row counts, and, once known, the
// same checksums. When recordChecksums is set the checksums are taken into the manifest instead.
// "" when all agree.
QString loadAndCheck(db::DbSession &session, const db::ConnectionProfile &profile, const BackupSettings &settings,
                     const QString &path, Manifest &manifest, const QString &target, bool recordChecksums,
                     const QString &step, const ProgressReport &progress)
{
    if (!claimWorkDatabase(session, target))
        return QStringLiteral("无法锁定临时数据库 %1: %2").arg(target, session.lastError());
    if (!createDatabase(session, target, {manifest.characterSet, manifest.collation}))
        return QStringLiteral("无法创建数据库 %1: %2").arg(target, session.lastError());

    db::ConnectionProfile into = profile;
    into.database = target;
    DumpScanner scanner;
    int done = 0;
    const int total = int(manifest.tables.size());
    scanner.onTable = [&](const QString &table) {
        if (progress)
            progress({step, table, done++, total});
    };
    const ToolResult loaded = loadDump(settings.clientTool, into, path, scanner, settings.toolIdleSeconds);
    if (!loaded.ok)
        return loaded.error;

    QList<TableFacts> restored = tableLayout(session, target);
    if (tableNames(restored) != tableNames(manifest.tables))
        return QStringLiteral("恢复出的表与备份时的表不一致");
    if (progress)
        progress({step, QStringLiteral("核对行数和校验和"), total, total});
    if (!measureTables(session, target, restored))
        return QStringLiteral("无法读取恢复出的表: %1").arg(session.lastError());
    for (const TableFacts &copy : restored) {
        TableFacts &original = *manifest.table(copy.name);
        if (copy.collation != original.collation || copy.columns != original.columns)
            return QStringLiteral("表 %1 的字符集或排序规则与备份时不同").arg(copy.name);
        if (copy.rows != original.rows)
            return QStringLiteral("表 %1 恢复出 %2 行，备份时有 %3 行").arg(copy.name).arg(copy.rows).arg(original.rows);
        if (recordChecksums)
            original.checksum = copy.checksum;
        else if (copy.checksum != original.checksum)
            return QStringLiteral("表 %1 的校验和与备份时不同").arg(copy.name);
    }
    return {};
}

// The manifest of a fresh dump: the source's layout with the rows the dump itself holds.
QString describeDump(const DumpScanner &scanner, const QList<TableFacts> &layout, Manifest &manifest)
{
    QSet<QString> dumped;
    for (const DumpScanner::Table &t : scanner.tables())
        dumped.insert(t.name);
    if (dumped != tableNames(layout))
        return QStringLiteral("备份中的表与数据库中的表不一致(备份期间表结构被修改?)");
    manifest.tables = layout;
    for (TableFacts &t : manifest.tables) {
        for (const DumpScanner::Table &d : scanner.tables()) {
            if (d.name == t.name)
                t.rows = d.rows;
        }
    }
    return {};
}

// The backup is not good: the manifest says why, and so does the log.
void markBad(BackupOutcome &outcome, const QString &reason)
{
    outcome.good = false;
    outcome.reason = reason;
    outcome.manifest.state = Manifest::State::Bad;
    outcome.manifest.reason = reason;
}

// The run in backup_log; when the server cannot take it, in this PC's state file, where the main
// window finds it too.
void logRun(const db::ConnectionProfile &profile, const BackupSettings &settings, const BackupOutcome &outcome,
            const QDateTime &now)
{
    const BackupLogEntry entry{now,
                               outcome.path.isEmpty() ? outcome.manifest.file : QFileInfo(outcome.path).fileName(),
                               outcome.manifest.size,
                               int(outcome.manifest.tables.size()),
                               outcome.manifest.totalRows(),
                               outcome.good,
                               outcome.reason};
    db::DbSession session(profile);
    if (!session.isOpen() || !writeBackupLog(session, entry))
        recordUnloggedRun(settings.stateFile, entry);
}

QString dumpInto(const db::ConnectionProfile &profile, const BackupSettings &settings, const QString &path,
                 BackupOutcome &outcome, const ProgressReport &progress)
{
    QList<TableFacts> layout;
    {
        db::DbSession session(profile);
        if (!session.isOpen())
            return QStringLiteral("无法连接数据库服务器 %1: %2").arg(profile.describe(), session.lastError());
        const auto defaults = databaseDefaults(session, profile.database);
        if (!defaults)
            return QStringLiteral("数据库 %1 不存在").arg(profile.database);
        outcome.manifest.serverVersion = serverVersion(session);
        outcome.manifest.characterSet = defaults->characterSet;
        outcome.manifest.collation = defaults->collation;
        layout = tableLayout(session, profile.database);
    }
    DumpScanner scanner;
    int done = 0;
    const int total = int(layout.size());
    scanner.onTable = [&](const QString &table) {
        if (progress)
            progress({Dumping, table, done++, total});
    };
    const ToolResult dumped = dumpDatabase(settings.dumpTool, profile, path, scanner, settings.toolIdleSeconds);
    if (!dumped.ok)
        return dumped.error;
    return describeDump(scanner, layout, outcome.manifest);
}

// Loads and checks the file in a scratch database of its own, dropped again whatever the outcome.
QString verifyInScratch(const db::ConnectionProfile &profile, const BackupSettings &settings, const QString &path,
                        Manifest &manifest, const QDateTime &now, bool recordChecksums,
                        const ProgressReport &progress)
{
    db::DbSession session(profile);
    if (!session.isOpen())
        return unreachable(profile, session);
    const QString scratch = workDatabaseName(QStringLiteral("verify"), now);
    const QString problem =
        loadAndCheck(session, profile, settings, path, manifest, scratch, recordChecksums, Verifying, progress);
    // A session lost on the way (the server went away) cannot drop it; the next run does.
    if (!dropDatabase(session, scratch)) {
        db::DbSession again(profile);
        dropDatabase(again, scratch);
    }
    return problem;
}

}  // namespace

QString BackupOutcome::summary() const
{
    const QString name = QFileInfo(path).fileName();
    if (!good)
        return QStringLiteral("备份失败: %1%2").arg(reason, name.isEmpty() ? QString() : QStringLiteral(" (") + name + u')');
    QString line = QStringLiteral("备份完成: %1, %2 张表, %3 行, %4 字节, 已验证")
                       .arg(name)
                       .arg(manifest.tables.size())
                       .arg(manifest.totalRows())
                       .arg(manifest.size);
    if (!copyProblem.isEmpty())
        line += QStringLiteral("; 复制失败: ") + copyProblem;
    return line;
}

int BackupOutcome::exitCode() const
{
    if (!good)
        return 1;
    return copyProblem.isEmpty() ? 0 : 2;
}

BackupOutcome makeBackup(const db::ConnectionProfile &profile, const BackupSettings &settings, const QDateTime &now,
                         const ProgressReport &progress)
{
    BackupOutcome outcome;
    Manifest &manifest = outcome.manifest;
    manifest.programVersion = QString::fromLatin1(app::ProgramVersion);
    manifest.database = profile.database;
    manifest.createdAt = now;
    manifest.file = backupFileName(profile.database, now);

    BackupSettings tools = settings;
    tools.dumpTool = findTool(settings.dumpTool);
    tools.clientTool = findTool(settings.clientTool);
    if (tools.dumpTool.isEmpty() || tools.clientTool.isEmpty()) {
        markBad(outcome, QStringLiteral("找不到数据库工具 %1，请安装 MariaDB 客户端程序")
                             .arg(tools.dumpTool.isEmpty() ? settings.dumpTool : settings.clientTool));
        logRun(profile, settings, outcome, now);
        return outcome;
    }
    if (!QDir().mkpath(settings.folder) || !QFileInfo(settings.folder).isWritable()) {
        markBad(outcome, QStringLiteral("备份文件夹 %1 无法写入").arg(settings.folder));
        logRun(profile, settings, outcome, now);
        return outcome;
    }

    dropWhatEarlierRunsLeft(profile);
    // The dump is written under a working name: a run that stops half-way leaves no backup file.
    const QString path = QDir(settings.folder).filePath(manifest.file);
    const QString part = path + QStringLiteral(".part");
    const QString dumpProblem = dumpInto(profile, tools, part, outcome, progress);
    if (!dumpProblem.isEmpty()) {
        QFile::remove(part);
        markBad(outcome, dumpProblem);
        logRun(profile, settings, outcome, now);
        return outcome;
    }
    QFile::remove(path);
    if (!QFile::rename(part, path)) {
        QFile::remove(part);
        markBad(outcome, QStringLiteral("无法保存备份文件 %1").arg(path));
        logRun(profile, settings, outcome, now);
        return outcome;
    }
    outcome.path = path;
    manifest.size = QFileInfo(path).size();
    manifest.sha256 = fileSha256(path);
    // Unverified until the restore below says otherwise, so a run cut short here is never taken for good.
    if (!manifest.save(manifestPathFor(path))) {
        markBad(outcome, QStringLiteral("无法写入备份清单(磁盘已满或文件夹不可写)"));
        QFile::remove(path);
        outcome.path.clear();
        logRun(profile, settings, outcome, now);
        return outcome;
    }

    const QString verifyProblem = verifyInScratch(profile, tools, path, manifest, now, true, progress);
    if (verifyProblem.isEmpty()) {
        outcome.good = true;
        manifest.state = Manifest::State::Good;
    } else {
        markBad(outcome, QStringLiteral("验证失败: ") + verifyProblem);
    }
    if (!manifest.save(manifestPathFor(path)) && outcome.good)
        markBad(outcome, QStringLiteral("无法写入备份清单(磁盘已满或文件夹不可写)"));
    logRun(profile, settings, outcome, now);

    if (outcome.good && !settings.copyFolder.isEmpty()) {
        outcome.copyProblem = copyBackup(path, manifest, settings.copyFolder);
        if (outcome.copyProblem.isEmpty())
            applyRetention(settings.copyFolder, settings.retention);
    }
    applyRetention(settings.folder, settings.retention);
    return outcome;
}

BackupOutcome verifyBackup(const db::ConnectionProfile &profile, const BackupSettings &settings,
                           const QString &backupPath, const QDateTime &now, const ProgressReport &progress)
{
    BackupOutcome outcome;
    outcome.path = backupPath;
    bool read = false;
    outcome.manifest = Manifest::load(manifestPathFor(backupPath), &read);
    if (!read) {
        outcome.reason = QStringLiteral("找不到或无法读取备份清单");
        return outcome;
    }
    Manifest &manifest = outcome.manifest;
    BackupSettings tools = settings;
    tools.clientTool = findTool(settings.clientTool);
    QString problem;
    if (QFileInfo(backupPath).size() != manifest.size || fileSha256(backupPath) != manifest.sha256)
        problem = QStringLiteral("备份文件已损坏或被修改(与清单不符)");
    else if (tools.clientTool.isEmpty())
        problem = QStringLiteral("找不到数据库工具 %1，请安装 MariaDB 客户端程序").arg(settings.clientTool);
    if (problem.isEmpty()) {
        // A manifest written before its checksums were known is checked on rows alone and then completed.
        const bool recordChecksums = manifest.state != Manifest::State::Good;
        dropWhatEarlierRunsLeft(profile);
        problem = verifyInScratch(profile, tools, backupPath, manifest, now, recordChecksums, progress);
    }
    if (problem.isEmpty()) {
        outcome.good = true;
        manifest.state = Manifest::State::Good;
        manifest.reason.clear();
    } else {
        markBad(outcome, QStringLiteral("验证失败: ") + problem);
    }
    if (!manifest.save(manifestPathFor(backupPath)) && outcome.good)
        markBad(outcome, QStringLiteral("无法写入备份清单(磁盘已满或文件夹不可写)"));
    return outcome;
}

RestoreOutcome restoreBackup(const db::ConnectionProfile &profile, const BackupSettings &settings,
                             const QString &backupPath, const QDateTime &now, const ProgressReport &progress)
{
    bool read = false;
    Manifest manifest = Manifest::load(manifestPathFor(backupPath), &read);
    if (!read)
        return {false, {}, QStringLiteral("找不到或无法读取备份清单，不能恢复")};
    if (manifest.state != Manifest::State::Good)
        return {false, {}, QStringLiteral("该备份未通过验证，不能恢复%1")
                               .arg(manifest.reason.isEmpty() ? QString() : QStringLiteral(": ") + manifest.reason)};
    const auto ours = QVersionNumber::fromString(QString::fromLatin1(app::ProgramVersion));
    if (QVersionNumber::fromString(manifest.programVersion) > ours)
        return {false, {}, QStringLiteral("该备份由较新版本(%1)的程序生成，当前版本 %2 不能恢复")
                               .arg(manifest.programVersion, ours.toString())};
    if (QFileInfo(backupPath).size() != manifest.size || fileSha256(backupPath) != manifest.sha256)
        return {false, {}, QStringLiteral("备份文件已损坏或被修改(与清单不符)，不能恢复")};
    const QString clientTool = findTool(settings.clientTool);
    if (clientTool.isEmpty())
        return {false, {}, QStringLiteral("找不到数据库工具 %1，请安装 MariaDB 客户端程序").arg(settings.clientTool)};

    dropWhatEarlierRunsLeft(profile);
    db::DbSession session(profile);
    if (!session.isOpen())
        return {false, {}, QStringLiteral("恢复失败: ") + unreachable(profile, session)};
    const QString target = restoredDatabaseName(manifest.database, now);
    if (databaseExists(session, target))
        return {false, {}, QStringLiteral("数据库 %1 已存在，请稍后再试").arg(target)};
    // Loaded under a work name and given the final name only once whole and checked: a restore cut
    // short never looks like a finished one, and the next run drops what it left.
    BackupSettings tools = settings;
    tools.clientTool = clientTool;
    const QString work = workDatabaseName(QStringLiteral("restoring"), now);
    QString problem = loadAndCheck(session, profile, tools, backupPath, manifest, work, false, Restoring, progress);
    if (problem.isEmpty())
        problem = moveTables(session, work, target, {manifest.characterSet, manifest.collation});
    if (!problem.isEmpty()) {
        if (!dropDatabase(session, work)) {
            db::DbSession again(profile);
            dropDatabase(again, work);
        }
        return {false, {}, QStringLiteral("恢复失败: ") + problem};
    }
    return {true, target, {}};
}

}  // namespace varnok::backup
