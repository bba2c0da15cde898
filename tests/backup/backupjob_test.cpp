/*
 * Tests the backup job end to end against a real server. makeBackup dumps the database, checks the
 * dump by loading it into a varnok_verify_ work database, and logs the run in backup_log.
 * restoreBackup loads a file into a new "<database>_restored_<time>" database. verifyBackup and
 * listBackups report on files and their manifests. Progress callbacks name the step reached, and
 * several tests use them to cut or stall a TcpProxy at a chosen step. The fixed times passed in
 * decide every generated name, so the tests can predict those names.
 */
#include "backup/backupfolder.h"
#include "backup/backupjob.h"
#include "backup/backupstatus.h"
#include "backup/dbtools.h"
#include "tests/backup/backupfixture.h"
#include "tests/support/tcpproxy.h"

#include <QCoreApplication>
#include <QFile>
#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include <zlib.h>

using namespace varnok;
using namespace varnok::backup;
using varnok::test::BackupTest;

namespace {

// 2026-12-14 02:00:00 gives "20261214020000" in work names. A restore at Now plus 60 s gives
// "_restored_20261214_020100".
const QDateTime Now(QDate(2026, 12, 14), QTime(2, 0, 0));

class BackupJobTest : public BackupTest {};

}  // namespace

TEST_F(BackupJobTest, ABackupOfAHundredThousandReportsRestoresRowForRow)
{
    addReports(100000);
    const qint64 reports = scalar(QStringLiteral("SELECT COUNT(*) FROM cxrb")).toLongLong();
    QStringList steps;
    // A step is recorded only when it changes, so repeated reports of one step count once.
    const BackupOutcome made = makeBackup(database.profile(), settings, Now, [&](const Progress &p) {
        if (steps.isEmpty() || steps.last() != p.step)
            steps << p.step;
    });
    ASSERT_TRUE(made.good) << made.reason.toStdString();
    EXPECT_EQ(steps, QStringList({QStringLiteral("正在备份"), QStringLiteral("正在验证")}));
    EXPECT_EQ(made.exitCode(), 0);
    // The manifest's row count for cxrb must equal the count taken before the backup.
    EXPECT_EQ(made.manifest.table(QStringLiteral("cxrb"))->rows, reports);
    for (const TableFacts &t : made.manifest.tables)
        EXPECT_FALSE(t.checksum.isEmpty()) << t.name.toStdString();
    // The scratch copy of the verification is gone; the run is in the log.
    EXPECT_EQ(databasesLike(QStringLiteral("varnok\\_verify\\_20261214020000\\_%")), QStringList());
    // One log row with result 已验证 and the manifest's total row count.
    EXPECT_EQ(scalar(QStringLiteral("SELECT CONCAT(`结果`, '/', `行数`) FROM backup_log")),
              QStringLiteral("已验证/%1").arg(made.manifest.totalRows()));

    // The restore is run at Now plus 60 s, which fixes the time part of the new database's name.
    const RestoreOutcome restored = restoreBackup(database.profile(), settings, made.path, Now.addSecs(60));
    ASSERT_TRUE(restored.ok) << restored.reason.toStdString();
    madeDatabases << restored.database;
    EXPECT_EQ(restored.database, database.profile().database + QStringLiteral("_restored_20261214_020100"));
    // The log row was written after the dump, so the copy lacks exactly that row.
    execute(QStringLiteral("DELETE FROM backup_log"));
    // Every table, row for row, matches the live database.
    EXPECT_EQ(contents(restored.database), contents(database.profile().database));
}

// A clerk keeps saving reports that count an order down while the backup runs: nothing of the
// clerk's is lost, and the backup shows the order and its reports at one and the same moment.
TEST_F(BackupJobTest, SavesDuringTheBackupAreKeptAndTheBackupIsConsistent)
{
    addReports(20000);
    // The order starts with 100000 remaining. Each save below counts it down by one.
    execute(QStringLiteral("INSERT INTO po (`订单号`, `订单数`, `剩余单数`) VALUES ('PO-C', '100000', '100000')"));
    std::atomic<bool> stop{false};
    std::atomic<int> committed{0};
    std::thread clerk([&] {
        db::DbSession session = database.connect();
        while (!stop) {
            // The insert and the decrement commit together, and only a committed save is counted.
            const bool saved =
                session.beginTransaction() &&
                session.execute(QStringLiteral("INSERT INTO cxrb (`订单号`, `作业数`) VALUES ('PO-C', '1')")) &&
                session.execute(QStringLiteral("UPDATE po SET `剩余单数` = `剩余单数` - 1 WHERE `订单号` = 'PO-C'")) &&
                session.commit();
            if (saved)
                ++committed;
        }
    });
    // Waits for at least one committed save, so the backup overlaps live writes.
    while (committed == 0 && clerk.joinable())
        std::this_thread::yield();
    const BackupOutcome made = makeBackup(database.profile(), settings, Now);
    stop = true;
    clerk.join();
    ASSERT_TRUE(made.good) << made.reason.toStdString();

    // Every committed save is in the live database, and the remainder is 100000 minus their
    // number.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM cxrb WHERE `订单号` = 'PO-C'")).toInt(), committed.load());
    EXPECT_EQ(scalar(QStringLiteral("SELECT `剩余单数` FROM po WHERE `订单号` = 'PO-C'")).toInt(),
              100000 - committed.load());

    const RestoreOutcome restored = restoreBackup(database.profile(), settings, made.path, Now);
    ASSERT_TRUE(restored.ok) << restored.reason.toStdString();
    madeDatabases << restored.database;
    const QString copy = quoteName(restored.database);
    const int reports = scalar(QStringLiteral("SELECT COUNT(*) FROM %1.cxrb WHERE `订单号` = 'PO-C'").arg(copy)).toInt();
    const int remainder = scalar(QStringLiteral("SELECT `剩余单数` FROM %1.po WHERE `订单号` = 'PO-C'").arg(copy)).toInt();
    EXPECT_GT(reports, 0);
    // The sum is 100000 only if the dump took each save whole or not at all. For example, 37
    // reports with 99963 remaining.
    EXPECT_EQ(reports + remainder, 100000);
}

// A file cut short or with one changed byte is found out: its own load fails, a new check marks it
// bad, and a restore refuses it without making a database.
TEST_F(BackupJobTest, ADamagedFileIsMarkedBadAndNeverRestored)
{
    const BackupOutcome made = makeBackup(database.profile(), settings, Now);
    ASSERT_TRUE(made.good) << made.reason.toStdString();
    const QByteArray whole = [&] {
        QFile file(made.path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    // A file over 1000 bytes means the halving and the middle byte both fall inside real data.
    ASSERT_GT(whole.size(), 1000);

    const struct {
        const char *damage;
        QByteArray bytes;
    } cases[] = {
        {"cut to half", whole.left(whole.size() / 2)},
        {"one byte flipped", [&] {
             QByteArray b = whole;
             // XOR with 0x10 changes one bit of the middle byte.
             b[b.size() / 2] = char(b[b.size() / 2] ^ 0x10);
             return b;
         }()},
    };
    // Each case overwrites the backup file in place and leaves its manifest untouched.
    for (const auto &c : cases) {
        {
            QFile file(made.path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.bytes);
        }
        db::ConnectionProfile scratch = database.profile();
        // The process id keeps the scratch name apart from other test processes. Any earlier copy
        // is dropped before the database is created.
        scratch.database = QStringLiteral("varnok_damaged_%1").arg(QCoreApplication::applicationPid());
        madeDatabases << scratch.database;
        {
            db::DbSession session = database.connect();
            dropDatabase(session, scratch.database);
            ASSERT_TRUE(createDatabase(session, scratch.database, {}));
        }
        DumpScanner scanner;
        // Loading the damaged file directly must fail on its own.
        EXPECT_FALSE(loadDump(settings.clientTool, scratch, made.path, scanner, settings.toolIdleSeconds).ok) << c.damage;

        const RestoreOutcome restored = restoreBackup(database.profile(), settings, made.path, Now);
        EXPECT_FALSE(restored.ok) << c.damage;
        EXPECT_TRUE(restored.reason.contains(QStringLiteral("已损坏"))) << restored.reason.toStdString();
        // No "_restored_" database may exist after the refused restore.
        EXPECT_EQ(databasesLike(database.profile().database + QStringLiteral("_restored_%")), QStringList()) << c.damage;

        // A new check marks the file bad. The listing's manifest then carries the 已损坏 reason.
        const BackupOutcome checked = verifyBackup(database.profile(), settings, made.path, Now);
        EXPECT_FALSE(checked.good) << c.damage;
        const QList<BackupListing> listed = listBackups(settings.folder);
        ASSERT_EQ(listed.size(), 1);
        EXPECT_FALSE(listed.first().good()) << c.damage;
        EXPECT_TRUE(listed.first().manifest.reason.contains(QStringLiteral("已损坏"))) << c.damage;
    }
}

TEST_F(BackupJobTest, TheServerGoingAwayMidDumpLeavesNoBackupFile)
{
    addReports(30000);
    // The proxy forwards to the real server. The backup connects to the proxy's port, so the test
    // can cut its connections.
    test::TcpProxy proxy(database.profile().host, database.profile().port);
    ASSERT_TRUE(proxy.ok());
    db::ConnectionProfile throughProxy = database.profile();
    throughProxy.port = proxy.port();
    const BackupOutcome made = makeBackup(throughProxy, settings, Now, [&](const Progress &p) {
        // Every connection is cut as soon as the dump step is reported.
        if (p.step == QStringLiteral("正在备份"))
            proxy.cutAll();
    });
    EXPECT_FALSE(made.good);
    EXPECT_EQ(made.exitCode(), 1);
    EXPECT_TRUE(made.reason.contains(QStringLiteral("数据库工具"))) << made.reason.toStdString();
    EXPECT_TRUE(made.path.isEmpty());
    // Neither a path nor any file is left in the backup folder.
    EXPECT_EQ(QDir(settings.folder).entryList(QDir::Files), QStringList());
}

TEST_F(BackupJobTest, RefusalsSayWhyAndKeepWhatIsThere)
{
    const BackupOutcome good = makeBackup(database.profile(), settings, Now);
    ASSERT_TRUE(good.good) << good.reason.toStdString();

    // A plain file here means "a-file/backups" can never be created as a folder.
    QFile plainFile(folder.filePath(QStringLiteral("a-file")));
    ASSERT_TRUE(plainFile.open(QIODevice::WriteOnly));
    plainFile.close();

    BackupSettings noTool = settings;
    noTool.dumpTool = QStringLiteral("/nonexistent/mariadb-dump");
    BackupSettings noFolder = settings;
    noFolder.folder = folder.filePath(QStringLiteral("a-file/backups"));
    const struct {
        const char *what;
        BackupSettings settings;
        QString reason;
    } cases[] = {
        {"the dump tool is missing", noTool, QStringLiteral("找不到数据库工具 /nonexistent/mariadb-dump")},
        {"the folder cannot be written", noFolder, QStringLiteral("无法写入")},
    };
    for (const auto &c : cases) {
        // A later day's run, so that it never lands on the good backup's time.
        const BackupOutcome made = makeBackup(database.profile(), c.settings, Now.addDays(1));
        EXPECT_FALSE(made.good) << c.what;
        EXPECT_TRUE(made.reason.contains(c.reason)) << made.reason.toStdString();
        EXPECT_TRUE(made.summary().startsWith(QStringLiteral("备份失败: "))) << c.what;
    }
    // The good backup made before is still there and good; the failed runs are logged as failed.
    const QList<BackupListing> listed = listBackups(settings.folder);
    ASSERT_EQ(listed.size(), 1);
    EXPECT_TRUE(listed.first().good());
    // Both refused runs are logged with the result 失败.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM backup_log WHERE `结果` = '失败'")), QStringLiteral("2"));

    // A backup from a newer program is refused.
    Manifest newer = listed.first().manifest;
    // The manifest beside the good backup is rewritten to claim a newer program version.
    newer.programVersion = QStringLiteral("99.0");
    ASSERT_TRUE(newer.save(manifestPathFor(listed.first().path)));
    const RestoreOutcome restored = restoreBackup(database.profile(), settings, listed.first().path, Now);
    EXPECT_FALSE(restored.ok);
    EXPECT_TRUE(restored.reason.contains(QStringLiteral("较新版本"))) << restored.reason.toStdString();
}

TEST_F(BackupJobTest, AGoodBackupIsCopiedToTheSecondFolderAndCheckedThere)
{
    settings.copyFolder = folder.filePath(QStringLiteral("usb"));
    const BackupOutcome made = makeBackup(database.profile(), settings, Now);
    ASSERT_TRUE(made.good) << made.reason.toStdString();
    EXPECT_TRUE(made.copyProblem.isEmpty()) << made.copyProblem.toStdString();
    const QList<BackupListing> copies = listBackups(settings.copyFolder);
    ASSERT_EQ(copies.size(), 1);
    EXPECT_TRUE(copies.first().good());
    // The copy's SHA-256 matches the manifest's, so the copy is byte for byte the backup.
    EXPECT_EQ(fileSha256(copies.first().path), made.manifest.sha256);
}

// The program's own account may only use its database; after a restore it must reach the new one.
TEST_F(BackupJobTest, TheProgramsAccountIsLetIntoTheRestoredDatabase)
{
    // The process id keeps the test account apart from other test processes. Any account left by
    // an earlier run is dropped first.
    const QString user = QStringLiteral("varnok_t%1").arg(QCoreApplication::applicationPid());
    const QString account = QStringLiteral("'%1'@'127.0.0.1'").arg(user);
    execute(QStringLiteral("DROP USER IF EXISTS %1").arg(account));
    execute(QStringLiteral("CREATE USER %1 IDENTIFIED BY 'pw'").arg(account));
    // The grant covers only the original database, not the one the restore will make.
    execute(QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON %1.* TO %2")
                .arg(quoteName(database.profile().database), account));
    const BackupOutcome made = makeBackup(database.profile(), settings, Now);
    ASSERT_TRUE(made.good) << made.reason.toStdString();
    const RestoreOutcome restored = restoreBackup(database.profile(), settings, made.path, Now);
    ASSERT_TRUE(restored.ok) << restored.reason.toStdString();
    madeDatabases << restored.database;

    db::ConnectionProfile program = database.profile();
    program.user = user;
    program.password = QStringLiteral("pw");
    // No default database, so the query below names the restored one explicitly.
    program.database.clear();
    const QString read = QStringLiteral("SELECT COUNT(*) FROM %1.po").arg(quoteName(restored.database));
    // Before the grant the query is refused, which shows as a result without columns.
    EXPECT_TRUE(db::DbSession(program).query(read).columnNames().isEmpty()) << "reached before the grant";
    // An empty string means the grant succeeded.
    EXPECT_EQ(grantProgramAccount(database.profile(), program, restored.database), QString());
    EXPECT_EQ(db::DbSession(program).query(read).value(0), scalar(QStringLiteral("SELECT COUNT(*) FROM po")));
    execute(QStringLiteral("DROP USER %1").arg(account));
}

// After a restore the program works on "<database>_restored_<time>": backing that up, and restoring
// that backup again, must work as on the first database, with every name within the server's limit.
TEST_F(BackupJobTest, ARestoredDatabaseIsBackedUpAndRestoredAgain)
{
    const BackupOutcome first = makeBackup(database.profile(), settings, Now);
    ASSERT_TRUE(first.good) << first.reason.toStdString();
    const RestoreOutcome restored = restoreBackup(database.profile(), settings, first.path, Now.addSecs(60));
    ASSERT_TRUE(restored.ok) << restored.reason.toStdString();
    madeDatabases << restored.database;

    // The backup now runs on the restored database, just as the program would after switching to
    // it.
    db::ConnectionProfile switched = database.profile();
    switched.database = restored.database;
    const BackupOutcome second = makeBackup(switched, settings, Now.addDays(1));
    ASSERT_TRUE(second.good) << second.reason.toStdString();
    const RestoreOutcome again = restoreBackup(switched, settings, second.path, Now.addDays(1).addSecs(60));
    ASSERT_TRUE(again.ok) << again.reason.toStdString();
    madeDatabases << again.database;
    // The earlier "_restored_" part is replaced, not appended. The second restore at Now plus one
    // day and 60 s gives "_restored_20261215_020100".
    EXPECT_EQ(again.database, database.profile().database + QStringLiteral("_restored_20261215_020100"));
    EXPECT_EQ(contents(again.database).value(QStringLiteral("po")), contents(restored.database).value(QStringLiteral("po")));
}

TEST(BackupNames, EveryNameFitsTheServerAndNamesStayApart)
{
    // 19:05:07 on 2026-12-14 gives the suffix "_restored_20261214_190507" in every case.
    const QDateTime at(QDate(2026, 12, 14), QTime(19, 5, 7));
    const QString sixty = QString(60, u'a');
    // Earlier "_restored_" suffixes are dropped, however many there are. Names of 62 characters,
    // and 64 Chinese characters, are cut to MaxDatabaseNameLength.
    const struct {
        QString database;
        QString expected;  // "" when only the length and the rules below are checked
    } cases[] = {
        {QStringLiteral("clone"), QStringLiteral("clone_restored_20261214_190507")},
        {QStringLiteral("clone_restored_20261201_080000"), QStringLiteral("clone_restored_20261214_190507")},
        {QStringLiteral("clone_restored_20261201_080000_restored_20261202_080000"),
         QStringLiteral("clone_restored_20261214_190507")},
        {sixty + QStringLiteral("x1"), {}},
        {sixty + QStringLiteral("x2"), {}},
        {QString(64, QChar(0x751f)), {}},
    };
    QStringList names;
    for (const auto &c : cases) {
        const QString name = restoredDatabaseName(c.database, at);
        EXPECT_LE(name.size(), MaxDatabaseNameLength) << name.toStdString();
        EXPECT_TRUE(name.endsWith(QStringLiteral("_restored_20261214_190507"))) << name.toStdString();
        if (!c.expected.isEmpty()) {
            EXPECT_EQ(name, c.expected);
        }
        names << name;
    }
    // Two long names that differ only where they are cut still get two names.
    EXPECT_NE(names[3], names[4]);
    // Work names start with "varnok_<kind>_20261214190507_". Two calls at the same time must still
    // give different names.
    for (const QString &kind : {QStringLiteral("verify"), QStringLiteral("restoring")}) {
        const QString work = workDatabaseName(kind, at);
        EXPECT_LE(work.size(), MaxDatabaseNameLength);
        EXPECT_TRUE(work.startsWith(QStringLiteral("varnok_%1_20261214190507_").arg(kind))) << work.toStdString();
        EXPECT_NE(work, workDatabaseName(kind, at));
    }
}

// A statement the server refuses: the message quotes the server's error, not the client's echo of
// the statement around it.
TEST_F(BackupJobTest, ALoadFailureSaysWhatTheServerRefused)
{
    const QString path = folder.filePath(QStringLiteral("refused.sql.gz"));
    // A hand-written gzip dump holding a single INSERT into a table that does not exist.
    gzFile out = gzopen(QFile::encodeName(path).constData(), "wb");
    ASSERT_NE(out, nullptr);
    // The file ends with a finished dump's closing line, so the statement is the only thing wrong
    // in it.
    const QByteArray text = "INSERT INTO no_such_table VALUES (1);\n-- Dump completed on 2026-12-14  2:00:00\n";
    gzwrite(out, text.constData(), unsigned(text.size()));
    gzclose(out);
    DumpScanner scanner;
    const ToolResult loaded = loadDump(settings.clientTool, database.profile(), path, scanner, settings.toolIdleSeconds);
    EXPECT_FALSE(loaded.ok);
    // The error must carry the server's code and the table it could not find.
    EXPECT_TRUE(loaded.error.contains(QStringLiteral("ERROR 1146"))) << loaded.error.toStdString();
    EXPECT_TRUE(loaded.error.contains(QStringLiteral("no_such_table"))) << loaded.error.toStdString();
    EXPECT_FALSE(loaded.error.endsWith(u'-')) << loaded.error.toStdString();
}

// The server stops answering (paused) half-way: each run ends within its limit with a clear reason,
// a failed backup is kept where the main window reads it, a restore cut short never leaves a
// database named like a finished one, and the next run drops what the stopped one left behind.
TEST_F(BackupJobTest, APausedServerEndsTheRunInTimeAndTheNextRunClearsWhatItLeft)
{
    addReports(20000);
    const BackupOutcome good = makeBackup(database.profile(), settings, Now);
    ASSERT_TRUE(good.good) << good.reason.toStdString();
    // A tool that makes no progress for 2 s is stopped, which keeps each paused case short.
    settings.toolIdleSeconds = 2;
    // The state file goes into a "state" subfolder that does not exist yet.
    settings.stateFile = folder.filePath(QStringLiteral("state/backup-state.ini"));
    // 03:33:33 gives "20261214033333" in the names of the work databases left behind.
    const QDateTime stopped(QDate(2026, 12, 14), QTime(3, 33, 33));

    // Only a pause in the verify or restore step leaves a work database. A pause while dumping
    // leaves none.
    const struct {
        const char *what;
        QString step;  // the server pauses when the run reaches it
        bool restore;
        bool leavesWork;  // a work database is left on the server
    } cases[] = {
        {"backup, paused while dumping", QStringLiteral("正在备份"), false, false},
        {"backup, paused while verifying", QStringLiteral("正在验证"), false, true},
        {"restore, paused while loading", QStringLiteral("正在恢复"), true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts without a state file, so the status read below reflects only this
        // case's run.
        QFile::remove(settings.stateFile);
        test::TcpProxy proxy(database.profile().host, database.profile().port);
        ASSERT_TRUE(proxy.ok());
        db::ConnectionProfile throughProxy = database.profile();
        throughProxy.port = proxy.port();
        const ProgressReport pauseAtStep = [&](const Progress &p) {
            if (p.step == c.step)
                proxy.stall();
        };
        // The run goes on its own thread and reports through a promise, so the test can bound its
        // wait at 90 s.
        std::promise<QString> reason;
        std::future<QString> ended = reason.get_future();
        std::thread run([&] {
            if (c.restore)
                reason.set_value(restoreBackup(throughProxy, settings, good.path, stopped, pauseAtStep).reason);
            else
                reason.set_value(makeBackup(throughProxy, settings, stopped, pauseAtStep).reason);
        });
        const bool inTime = ended.wait_for(std::chrono::seconds(90)) == std::future_status::ready;
        // Cutting the proxy before the join keeps the join from blocking on a run that is still
        // hung.
        proxy.cutAll();  // lets a run that still hangs go
        run.join();
        ASSERT_TRUE(inTime) << "the run did not end while the server was paused";
        const QString why = ended.get();
        // Each case must end with the no-progress reason.
        EXPECT_TRUE(why.contains(QStringLiteral("没有进展"))) << why.toStdString();

        if (c.restore) {
            EXPECT_EQ(databasesLike(database.profile().database + QStringLiteral("_restored_%")), QStringList());
        } else {
            // The failed run is read from the state file, and the status line shows its time to
            // the minute.
            const BackupStatus line = describeBackupStatus(withUnloggedRun({}, settings.stateFile), stopped, 2);
            EXPECT_EQ(line.text, QStringLiteral("上次备份失败: 2026-12-14 03:33"));
            EXPECT_TRUE(line.detail.contains(why)) << line.detail.toStdString();
        }

        // The cut connections let their work databases go; the next run drops them.
        const QString left = QStringLiteral("varnok\\_%1\\_20261214033333\\_%")
                                 .arg(c.restore ? QStringLiteral("restoring") : QStringLiteral("verify"));
        // The pattern escapes underscores. The trailing % covers the part of the name that changes
        // each time.
        const QStringList leftBehind = databasesLike(left);
        EXPECT_EQ(leftBehind.size(), c.leavesWork ? 1 : 0) << leftBehind.join(u' ').toStdString();
        for (const QString &name : leftBehind) {
            // Waits, up to 300 times 100 ms, until the stopped run's named lock on the work
            // database is free.
            for (int tries = 0; scalar(QStringLiteral("SELECT IS_FREE_LOCK(%1)").arg(db::quoteText(name))) != QStringLiteral("1"); ++tries) {
                ASSERT_LT(tries, 300) << "the stopped run's lock was never let go";
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
        }
        // The next run uses the default idle limit, on a later day, and must drop the leftover
        // work database.
        BackupSettings patient = settings;
        patient.toolIdleSeconds = BackupSettings().toolIdleSeconds;
        const BackupOutcome next = makeBackup(database.profile(), patient, Now.addDays(1));
        EXPECT_TRUE(next.good) << next.reason.toStdString();
        EXPECT_EQ(databasesLike(left), QStringList());
    }
}
