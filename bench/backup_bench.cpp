// A backup with its verification restore, over a plant database with 100,000 moulding reports,
// against mariadb-dump of the same database to a file and a mariadb restore of that file into a new
// database, in alternating repetitions. Needs a
// server: VARNOK_BENCH_DB_HOST / _PORT / _PASSWORD (bench/run starts a throw-away one).
#include "backup/backupjob.h"
#include "backup/backupstore.h"
#include "bench/benchfigures.h"
#include "db/dbsession.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <cstdio>

using namespace varnok;

namespace {

constexpr int Reports = 100000;
constexpr int Repetitions = 3;
// Dropped and rebuilt at the start of each run, and dropped again at the end.
const QString Database = QStringLiteral("varnok_backupbench");

bool createPlant()
{
    db::ConnectionProfile admin = bench::serverProfile(QString());
    db::DbSession session(admin);
    // The database is made from nothing each run, so rows left by an earlier run never swell the
    // figures.
    if (!backup::dropDatabase(session, Database) ||
        !session.execute(QStringLiteral("CREATE DATABASE %1 CHARACTER SET utf8mb4").arg(Database)))
        return false;
    db::DbSession plant(bench::serverProfile(Database));
    return bench::runSqlScript(plant, QStringLiteral(VARNOK_SOURCE_DIR "/db/schema.sql")) &&
           bench::runSqlScript(plant, QStringLiteral(VARNOK_SOURCE_DIR "/db/demo.sql")) &&
           plant.execute(QStringLiteral(
               "INSERT INTO cxrb (`生产日期`, `机台号`, `产品型号`, `客户名称`, `班次`, `穴数`, `模数`, `作业员`, "
               "`不良总数`, `订单号`, `作业数`, `除外原因`) "
               "SELECT CONCAT('2026-', LPAD(seq MOD 12 + 1, 2, '0'), '-', LPAD(seq MOD 28 + 1, 2, '0')), "
               "CONCAT('M', seq MOD 40), CONCAT('P-', seq MOD 300), '东莞客户', '白班', '8', seq MOD 200, "
               "'张三', seq MOD 7, CONCAT('PO', seq MOD 500), seq MOD 1000, '换模' FROM seq_1_to_%1")
                            .arg(Reports));
}

// An owner-only option file with the server's address and account, so that no password is on a
// command line.
bool writeOptions(QTemporaryFile &file)
{
    const db::ConnectionProfile p = bench::serverProfile(QString());
    if (!file.open())
        return false;
    QByteArray password = p.password.toUtf8();
    password.replace('\\', "\\\\").replace('"', "\\\"");
    file.write("[client]\nhost=" + p.host.toUtf8() + "\nport=" + QByteArray::number(p.port) + "\nuser=" +
               p.user.toUtf8() + "\npassword=\"" + password + "\"\n");
    // The file is closed but kept: QTemporaryFile removes it only when options is destroyed at the
    // end of main, and the client tools read it by name until then.
    file.close();
    return true;
}

bool runTool(const QString &tool, const QStringList &arguments, const QString &in, const QString &out)
{
    QProcess process;
    if (!in.isEmpty())
        process.setStandardInputFile(in);
    if (!out.isEmpty())
        process.setStandardOutputFile(out);
    process.start(tool, arguments);
    // Waits with no time limit. A crash or a non-zero exit both count as failure, and the tool's
    // error output is printed.
    process.waitForFinished(-1);
    if (process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
        return true;
    std::fprintf(stderr, "%s failed: %s\n", qPrintable(tool), process.readAllStandardError().constData());
    return false;
}

// What an administrator would do by hand for the same assurance: mariadb-dump to a file, then the
// mariadb client restoring that file into a new database, dropped again.
double dumpAndRestore(const QString &options, const QString &file)
{
    const QString defaults = QStringLiteral("--defaults-extra-file=") + options;
    // The restore target; it is created, filled and dropped within the timed span.
    const QString copy = Database + QStringLiteral("_anchor");
    QElapsedTimer timer;
    // The timer covers four process starts: the dump, the create, the restore and the drop.
    timer.start();
    runTool(QStringLiteral("mariadb-dump"),
            {defaults, QStringLiteral("--single-transaction"), QStringLiteral("--routines"), QStringLiteral("--events"),
             QStringLiteral("--triggers"), QStringLiteral("--default-character-set=utf8mb4"), Database},
            {}, file);
    runTool(QStringLiteral("mariadb"),
            {defaults, QStringLiteral("-e"), QStringLiteral("CREATE DATABASE %1 CHARACTER SET utf8mb4").arg(copy)}, {}, {});
    // The dump file becomes the client's standard input, so the client replays it statement by
    // statement into copy.
    runTool(QStringLiteral("mariadb"), {defaults, QStringLiteral("--default-character-set=utf8mb4"), copy}, file, {});
    runTool(QStringLiteral("mariadb"), {defaults, QStringLiteral("-e"), QStringLiteral("DROP DATABASE %1").arg(copy)},
            {}, {});
    return bench::msSince(timer);
}

}  // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    if (!createPlant()) {
        std::fprintf(stderr, "cannot create the bench database\n");
        return 1;
    }
    QTemporaryDir folder;
    QTemporaryFile options;
    if (!writeOptions(options)) {
        std::fprintf(stderr, "cannot write the client's option file\n");
        return 1;
    }
    backup::BackupSettings settings;
    settings.folder = folder.filePath(QStringLiteral("backups"));
    settings.retention = {1000, 0, 0};

    bench::Series anchor, measured;
    // A fixed starting time, advanced by a minute each repetition, so no two backups share a
    // creation time.
    QDateTime at(QDate(2026, 12, 14), QTime(2, 0));
    for (int i = 0; i < Repetitions; ++i) {
        // The anchor and the measured backup alternate within each repetition, so any drift in the
        // server or the disk affects both series alike.
        anchor.values.push_back(dumpAndRestore(options.fileName(), folder.filePath(QStringLiteral("bare.sql"))));
        QElapsedTimer timer;
        timer.start();
        const backup::BackupOutcome outcome = backup::makeBackup(bench::serverProfile(Database), settings, at);
        // Recorded before the outcome is checked; a failed backup then ends the run with exit code
        // 1.
        measured.values.push_back(bench::msSince(timer));
        if (!outcome.good) {
            std::fprintf(stderr, "the backup failed: %s\n", qPrintable(outcome.reason));
            return 1;
        }
        at = at.addSecs(60);
    }
    std::printf("Backup of %d reports, compressed and verified by a restore\n", Reports);
    // The goal is met when the median backup takes at most 1.5 times the median dump and restore.
    bench::printRatio("backup + verification / dump + restore", measured, anchor, "mariadb-dump + mariadb", 1.5);
    db::DbSession session(bench::serverProfile(QString()));
    // Reached only after every backup succeeded; an earlier return leaves the bench database in
    // place.
    backup::dropDatabase(session, Database);
    return 0;
}
