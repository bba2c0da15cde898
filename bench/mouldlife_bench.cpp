// The start-up self-check of the moulds (worn or due for maintenance) over 2,000 moulds with
// 1,000,000 shots on their ledger, against the mariadb client running the same statement (process
// start included), in alternating repetitions; and what the check adds to start-up on the demo
// plant. Needs a server: VARNOK_BENCH_DB_HOST / _PORT / _PASSWORD (bench/run starts a throw-away
// one). Prints figures only.
#include "bench/benchfigures.h"
#include "bench/silentinteraction.h"
#include "db/dbsession.h"
#include "equipment/mouldservicestore.h"
#include "equipment/mouldwarninglist.h"
#include "reporting/stockwarnings.h"
#include "ui/common/reportlist.h"

#include <QElapsedTimer>

#include <cstdio>

using namespace varnok;

namespace {

constexpr int Moulds = 2000;
constexpr int Shots = 1000000;
constexpr int Repetitions = 7;
const QString Database = QStringLiteral("varnok_mouldbench");
const QString DemoDatabase = QStringLiteral("varnok_mouldbench_demo");
const QDate Today(2026, 12, 14);
const equipment::MouldLifeThresholds Plant{10, 20000, 90};

using bench::msSince;
using bench::printRatio;
using bench::Series;

bool createDatabase(const QString &name, const QStringList &scripts, const QStringList &statements)
{
    db::ConnectionProfile admin = bench::serverProfile(QString());
    admin.readWriteTimeoutSeconds = 600;  // a million rows take longer than a clerk's statement
    db::DbSession session(admin);
    bool ok = session.execute(QStringLiteral("DROP DATABASE IF EXISTS ") + name) &&
              session.execute(QStringLiteral("CREATE DATABASE ") + name + QStringLiteral(" CHARACTER SET utf8mb4")) &&
              session.execute(QStringLiteral("USE ") + name);
    for (const QString &script : scripts)
        ok = ok && bench::runSqlScript(session, QStringLiteral(VARNOK_SOURCE_DIR "/") + script);
    for (const QString &statement : statements)
        ok = ok && session.execute(statement);
    if (!ok)
        std::fprintf(stderr, "cannot create %s: %s\n", qPrintable(name), qPrintable(session.lastError()));
    return ok;
}

// Moulds as a plant keeps them: most with a rating, some worn, some scrapped; three maintenance
// entries each, intervals of their own on half; the ledger of the shots every report made.
QStringList plantStatements()
{
    return {
        QStringLiteral("INSERT INTO mould (模具型号, 模具套数, 开模日期, 首用日期, 预生产模数, 已生产模数, 余生产模数, "
                       "开模穴数, 生产型号1, 实际穴数1, 模具状态) "
                       "SELECT CONCAT('M', seq), '1', '2024-01-01', DATE_FORMAT('2024-01-01' + INTERVAL seq % 700 DAY, '%Y-%m-%d'), "
                       "IF(seq % 10 = 0, '', '600000'), (seq * 7919) % 640000, '', '24', "
                       "CONCAT('KX', LPAD(seq % 400, 4, '0'), '013'), '24', IF(seq % 25 = 0, '报废', '良好') "
                       "FROM seq_1_to_%1")
            .arg(Moulds),
        QStringLiteral("INSERT INTO mould_service (模具Id, 日期, 类别, 备注, 模数, 录入员, 时间) "
                       "SELECT m.Id, DATE_FORMAT('2026-01-01' + INTERVAL (m.Id * 13 + s.seq * 97) % 340 DAY, '%Y-%m-%d'), "
                       "'保养', '清洗', (m.Id * 31 + s.seq * 1000) % 500000, '王丽', '2026-01-01 08:00:00' "
                       "FROM mould m JOIN seq_1_to_3 s"),
        QStringLiteral("INSERT INTO mould_service_interval (模具Id, 间隔模数, 间隔天数) "
                       "SELECT Id, 30000, 120 FROM mould WHERE Id % 2 = 0"),
        QStringLiteral("INSERT INTO mould_shots (模具Id, 来源, 报表, 报表Id, 日期, 班次, 机台号, 模数, 录入员, 时间) "
                       "SELECT seq % %1 + 1, '日报', 'cxrb', seq, "
                       "DATE_FORMAT('2025-01-01' + INTERVAL seq % 700 DAY, '%Y-%m-%d'), '昼', CONCAT(seq % 50, '号机'), "
                       "200 + seq % 300, '张三', '2026-01-01 08:00:00' FROM seq_1_to_%2")
            .arg(Moulds)
            .arg(Shots),
    };
}

// The check as the main window runs it at start-up: its own session, the list filled.
double selfCheck(ui::ReportList &list, const QString &database, int *found = nullptr)
{
    QElapsedTimer timer;
    timer.start();
    db::DbSession session(bench::serverProfile(database));
    const int rows = ui::fillMouldWarningList(list, session, Plant, Today);
    QCoreApplication::processEvents();
    if (found)
        *found = rows;
    return msSince(timer);
}

double stockCheck(ui::ReportList &list, const QString &database)
{
    QElapsedTimer timer;
    timer.start();
    db::DbSession session(bench::serverProfile(database));
    ui::fillWarningList(list, session);
    QCoreApplication::processEvents();
    return msSince(timer);
}

}  // namespace

int main(int argc, char **argv)
{
    bench::BenchApplication application(argc, argv);
    if (!bench::serverNamed())
        return 2;
    if (!bench::generate(QStringLiteral("%1 moulds and %2 ledger rows").arg(Moulds).arg(Shots), [] {
            return createDatabase(Database, {QStringLiteral("db/schema.sql")}, plantStatements()) &&
                   createDatabase(DemoDatabase, {QStringLiteral("db/schema.sql"), QStringLiteral("db/demo.sql")}, {});
        }))
        return 1;

    const bench::ClientOptions options(bench::serverProfile(Database));

    ui::ReportList moulds(ui::mouldWarningHeaders());
    ui::ReportList stock(ui::stockListHeaders());
    moulds.resize(468, 114);
    stock.resize(444, 114);
    moulds.show();
    stock.show();
    const QString statement = equipment::mouldLivesQuery(false);
    Series client, check, demoMoulds, demoStock;
    int found = 0;
    int demoFound = 0;
    for (int r = 0; r < Repetitions; ++r) {
        client.values.push_back(bench::clientRunMs(options, Database, statement));
        check.values.push_back(selfCheck(moulds, Database, &found));
        demoStock.values.push_back(stockCheck(stock, DemoDatabase));
        demoMoulds.values.push_back(selfCheck(moulds, DemoDatabase, &demoFound));
    }

    std::printf("\n%d moulds, %d ledger rows, %d moulds warned about; %d alternating repetitions\n", Moulds, Shots,
                found, Repetitions);
    printRatio("mould self-check (2,000 moulds)", check, client, "the client's statement", 1.3);
    std::printf("\ndemo plant: %d moulds warned about\n", demoFound);
    std::printf("mould self-check added to start-up: %.1f ms median (goal <= 100 ms: %s), %.2fx the stock "
                "self-check's %.1f ms\n",
                demoMoulds.median(), demoMoulds.median() <= 100 ? "met" : "NOT met",
                demoMoulds.median() / demoStock.median(), demoStock.median());
    return 0;
}
