// Clerks saving at once through the program's own save steps: moulding reports that count one order
// down and warehouse bookings that move one product's stock, each in one transaction on a new session,
// retried whole when it loses to a conflict. Afterwards every server named is checked: remainder, stock
// and rows agree with the saves that were committed.
//   varnok_clusterbench --hosts H[,H...] --database D [--spread] [--clerks N] [--saves N]
//                       [--check H,H...] [--kill CMD --restart CMD]
// The root password comes on standard input's first line, never on the command line (ps shows it).
// --spread starts clerk i at server i (mod the count) of the list; otherwise every clerk has the same
// list, as every PC of a plant does. --kill runs CMD once a third of the saves are done, --restart
// once two thirds are. Prints one line of figures; exits 1 when a server is not exact.
#include "db/conflictretry.h"
#include "db/dbsession.h"
#include "db/sqltext.h"
#include "db/transaction.h"
#include "reporting/reportingstore.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <QTextStream>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

using namespace varnok;

namespace {

const QString Order = QStringLiteral("PO-BENCH");
const QString Model = QStringLiteral("KX-BENCH");
constexpr qint64 StartRemainder = 1000000;
constexpr qint64 StartStock = 1000000;
constexpr int CountedDown = 7, BookedIn = 5, BookedOut = 3;

enum class Outcome { Saved, Failed, Unknown };

struct Tally {
    std::atomic<int> saved{0}, failed{0}, unknown{0}, retried{0};
};

// As the windows tell it: only a COMMIT whose answer was lost leaves the outcome open.
Outcome finish(db::DbSession &session, db::Transaction &transaction, bool written)
{
    if (!written)
        return Outcome::Failed;
    if (transaction.commit())
        return Outcome::Saved;
    return session.connectionLost() ? Outcome::Unknown : Outcome::Failed;
}

// The moulding report window's save: count the order down, then the report row.
Outcome saveReport(db::DbSession &session, const QString &clerk)
{
    db::Transaction transaction(session);
    if (!transaction.isOpen())
        return Outcome::Failed;
    db::FieldList report;
    report.add(QStringLiteral("生产日期"), QStringLiteral("2026-12-14"));
    report.add(QStringLiteral("订单号"), Order);
    report.add(QStringLiteral("产品型号"), Model);
    report.add(QStringLiteral("作业数"), QString::number(CountedDown));
    report.add(QStringLiteral("作业员"), clerk);
    const bool written =
        reporting::countOrdersDownForSave(session, records::StageKind::Moulding, QString(),
                                          {Order, QString::number(CountedDown)}) &&
        session.lastFailure() == db::DbSession::Failure::None &&
        session.execute(db::buildInsert(QStringLiteral("cxrb"), report));
    return finish(session, transaction, written);
}

// The warehouse window's save: the booking row, then the stock it moves.
Outcome saveBooking(db::DbSession &session, reporting::WarehouseDirection direction)
{
    db::Transaction transaction(session);
    if (!transaction.isOpen())
        return Outcome::Failed;
    const reporting::WarehouseTables &tables = reporting::warehouseTables(direction);
    const QString quantity = QString::number(direction == reporting::WarehouseDirection::In ? BookedIn : BookedOut);
    db::FieldList booking;
    booking.add(tables.dateColumn, QStringLiteral("2026-12-14"));
    booking.add(QStringLiteral("产品型号"), Model);
    booking.add(tables.quantityColumn, quantity);
    const bool written = session.execute(db::buildInsert(tables.table, booking)) &&
                         reporting::moveStockForSave(session, direction, std::nullopt, {Model, quantity}).ok;
    return finish(session, transaction, written);
}

db::ConnectionProfile profileFor(const QStringList &hosts, int first, const QString &password, const QString &database)
{
    QStringList rotated;
    for (qsizetype i = 0; i < hosts.size(); ++i)
        rotated << hosts[(first + i) % hosts.size()];
    db::ConnectionProfile p;
    p.host = rotated.join(u',');
    p.user = QStringLiteral("root");
    p.password = password;
    p.database = database;
    return p;
}

void count(Tally &tally, Outcome outcome)
{
    (outcome == Outcome::Saved ? tally.saved : outcome == Outcome::Failed ? tally.failed : tally.unknown)++;
}

QString single(db::DbSession &session, const QString &sql)
{
    return session.query(sql).value(0);
}

bool reset(const db::ConnectionProfile &profile)
{
    db::DbSession s(profile);
    bool ok = s.execute(QStringLiteral("DELETE FROM cxrb")) && s.execute(QStringLiteral("DELETE FROM rkrb")) &&
              s.execute(QStringLiteral("DELETE FROM ckrb")) && s.execute(QStringLiteral("DELETE FROM po")) &&
              s.execute(QStringLiteral("DELETE FROM data_base"));
    ok = ok &&
         s.execute(QStringLiteral("INSERT INTO data_base (产品型号, 成品库存) VALUES (%1, '%2')")
                       .arg(db::quoteText(Model))
                       .arg(StartStock)) &&
         s.execute(QStringLiteral("INSERT INTO po (订单号, 产品型号, 剩余单数, 是否完成) VALUES (%1, %2, '%3', '否')")
                       .arg(db::quoteText(Order), db::quoteText(Model))
                       .arg(StartRemainder));
    if (!ok)
        std::fprintf(stderr, "cannot set the data up on %s: %s\n", qPrintable(s.server().text()),
                     qPrintable(s.lastError()));
    return ok;
}

// Remainder, stock and rows on one server against the committed saves.
bool exactOn(const QString &host, const QString &password, const QString &database, const Tally &reports,
             const Tally &bookingsIn, const Tally &bookingsOut)
{
    db::DbSession s(profileFor({host}, 0, password, database));
    const qint64 reportRows = single(s, QStringLiteral("SELECT COUNT(*) FROM cxrb")).toLongLong();
    const qint64 inRows = single(s, QStringLiteral("SELECT COUNT(*) FROM rkrb")).toLongLong();
    const qint64 outRows = single(s, QStringLiteral("SELECT COUNT(*) FROM ckrb")).toLongLong();
    const qint64 remainder =
        single(s, QStringLiteral("SELECT 剩余单数 FROM po WHERE 订单号 = %1").arg(db::quoteText(Order))).toLongLong();
    const qint64 stock =
        single(s, QStringLiteral("SELECT 成品库存 FROM data_base WHERE 产品型号 = %1").arg(db::quoteText(Model)))
            .toLongLong();
    const QString syncWait = single(s, QStringLiteral("SELECT @@SESSION.wsrep_sync_wait"));
    // A save whose COMMIT lost its answer may or may not be there; every other one is known.
    auto rowsAgree = [](qint64 rows, const Tally &t) { return rows >= t.saved && rows <= t.saved + t.unknown; };
    const bool exact = s.isOpen() && remainder == StartRemainder - CountedDown * reportRows &&
                       stock == StartStock + BookedIn * inRows - BookedOut * outRows &&
                       rowsAgree(reportRows, reports) && rowsAgree(inRows, bookingsIn) &&
                       rowsAgree(outRows, bookingsOut);
    std::printf("    %s: reports %lld, remainder %lld (%s), bookings in %lld out %lld, stock %lld (%s), "
                "wsrep_sync_wait %s: %s\n",
                qPrintable(host), reportRows, remainder,
                remainder == StartRemainder - CountedDown * reportRows ? "exact" : "WRONG", inRows, outRows, stock,
                stock == StartStock + BookedIn * inRows - BookedOut * outRows ? "exact" : "WRONG",
                qPrintable(syncWait), exact ? "exact" : "NOT EXACT");
    return exact;
}

}  // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList hosts, check;
    QString password, database = QStringLiteral("clusterbench"), killCommand, restartCommand;
    bool spread = false;
    int clerks = 6, saves = 30;
    const QStringList args = app.arguments();
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString &a = args[i];
        const QString next = args.value(i + 1);
        if (a == u"--spread") {
            spread = true;
            continue;
        }
        ++i;
        if (a == u"--hosts")
            hosts = next.split(u',');
        else if (a == u"--check")
            check = next.split(u',');
        else if (a == u"--database")
            database = next;
        else if (a == u"--clerks")
            clerks = next.toInt();
        else if (a == u"--saves")
            saves = next.toInt();
        else if (a == u"--kill")
            killCommand = next;
        else if (a == u"--restart")
            restartCommand = next;
    }
    if (hosts.isEmpty() || clerks < 1 || saves < 1) {
        std::fprintf(stderr, "usage: varnok_clusterbench --hosts H[,H...] [--spread] ... < password\n");
        return 2;
    }
    {
        QTextStream in(stdin);
        password = in.readLine();
    }
    if (check.isEmpty())
        check = hosts;
    if (!reset(profileFor(hosts, 0, password, database)))
        return 1;

    Tally reports, bookingsIn, bookingsOut;
    std::atomic<int> done{0};
    std::atomic<qint64> lastEnd{0};  // ns since the start, when the last clerk finished
    const int total = clerks * saves;
    QElapsedTimer clock;
    clock.start();
    std::vector<std::thread> threads;
    for (int clerk = 0; clerk < clerks; ++clerk) {
        threads.emplace_back([&, clerk] {
            const db::ConnectionProfile profile =
                profileFor(hosts, spread ? clerk % static_cast<int>(hosts.size()) : 0, password, database);
            const auto direction = clerk % 2 == 0 ? reporting::WarehouseDirection::In : reporting::WarehouseDirection::Out;
            for (int n = 0; n < saves; ++n) {
                // A new session per save, as the program opens one per action.
                db::DbSession session(profile);
                const bool report = n % 2 == 0;
                int tries = 0;
                const Outcome outcome = !session.isOpen() ? Outcome::Failed
                                                          : db::retryLostToConflicts(session, [&] {
                                                                ++tries;
                                                                return report ? saveReport(session, QString::number(clerk))
                                                                              : saveBooking(session, direction);
                                                            });
                Tally &tally = report ? reports : direction == reporting::WarehouseDirection::In ? bookingsIn : bookingsOut;
                count(tally, outcome);
                tally.retried += tries - 1;
                ++done;
            }
            const qint64 end = clock.nsecsElapsed();
            for (qint64 seen = lastEnd; seen < end && !lastEnd.compare_exchange_weak(seen, end);) {
            }
        });
    }
    if (!killCommand.isEmpty()) {
        while (done < total / 3)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        std::printf("    killing a node after %d saves\n", done.load());
        std::fflush(stdout);
        if (std::system(killCommand.toLocal8Bit().constData()) != 0)
            std::fprintf(stderr, "kill command failed\n");
        while (done < 2 * total / 3)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        std::printf("    restarting it after %d saves\n", done.load());
        std::fflush(stdout);
        if (std::system(restartCommand.toLocal8Bit().constData()) != 0)
            std::fprintf(stderr, "restart command failed\n");
    }
    for (std::thread &t : threads)
        t.join();
    // The clerks' time, without the wait for a restarted node to be Synced again.
    const double seconds = static_cast<double>(lastEnd.load()) / 1e9;

    const int committed = reports.saved + bookingsIn.saved + bookingsOut.saved;
    const int failed = reports.failed + bookingsIn.failed + bookingsOut.failed;
    const int unknown = reports.unknown + bookingsIn.unknown + bookingsOut.unknown;
    const int retried = reports.retried + bookingsIn.retried + bookingsOut.retried;
    std::printf("    tried %d, committed %d, failure notices %d, outcome unknown %d, retries %d, %.2f s\n", total,
                committed, failed, unknown, retried, seconds);
    bool exact = true;
    for (const QString &host : check)
        exact = exactOn(host, password, database, reports, bookingsIn, bookingsOut) && exact;
    std::printf("rate %.1f\n", committed / seconds);
    return exact ? 0 : 1;
}
