// A backup with its verification restore, over a plant database with 100,000 moulding reports,
// against the bare mariadb-dump of the same database to a file, in alternating repetitions. Needs a
// server: VARNOK_BENCH_DB_HOST / _PORT / _PASSWORD (bench/run starts a throw-away one).
#include "backup/backupjob.h"
#include "backup/backupstore.h"
#include "bench/benchfigures.h"
#include "db/dbsession.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

using namespace varnok;

namespace {

constexpr int Reports = 100000;
constexpr int Repetitions = 3;
const QString Database = QStringLiteral("varnok_backupbench");

bool createPlant()
{
    db::ConnectionProfile admin = bench::serverProfile(QString());
    db::DbSession session(admin);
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

// The dump tool alone, writing its plain output to a file, as an administrator would run it.
double bareDump(const QString &file)
{
    const db::ConnectionProfile p = bench::serverProfile(Database);
    QElapsedTimer timer;
    timer.start();
    QProcess dump;
    dump.setStandardOutputFile(file);
    dump.start(QStringLiteral("mariadb-dump"),
               {QStringLiteral("-h") + p.host, QStringLiteral("-P") + QString::number(p.port),
                QStringLiteral("-u") + p.user, QStringLiteral("-p") + p.password,
                QStringLiteral("--single-transaction"), QStringLiteral("--routines"), QStringLiteral("--events"),
                QStringLiteral("--triggers"), Database});
    dump.waitForFinished(-1);
    if (dump.exitCode() != 0)
        std::fprintf(stderr, "mariadb-dump failed: %s\n", dump.readAllStandardError().constData());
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
    backup::BackupSettings settings;
    settings.folder = folder.filePath(QStringLiteral("backups"));
    settings.retention = {1000, 0, 0};

    bench::Series anchor, measured;
    QDateTime at(QDate(2026, 12, 14), QTime(2, 0));
    for (int i = 0; i < Repetitions; ++i) {
        anchor.values.push_back(bareDump(folder.filePath(QStringLiteral("bare.sql"))));
        QElapsedTimer timer;
        timer.start();
        const backup::BackupOutcome outcome = backup::makeBackup(bench::serverProfile(Database), settings, at);
        measured.values.push_back(bench::msSince(timer));
        if (!outcome.good) {
            std::fprintf(stderr, "the backup failed: %s\n", qPrintable(outcome.reason));
            return 1;
        }
        at = at.addSecs(60);
    }
    std::printf("Backup of %d reports, compressed and verified by a restore\n", Reports);
    bench::printRatio("backup + verification / bare mariadb-dump", measured, anchor, "mariadb-dump", 2.5);
    db::DbSession session(bench::serverProfile(QString()));
    backup::dropDatabase(session, Database);
    return 0;
}
