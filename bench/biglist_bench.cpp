// Big lists against the protocol floor: each figure is a ratio to an anchor measured in the same
// run, in alternating repetitions. Needs a server: VARNOK_BENCH_DB_HOST / _PORT / _PASSWORD
// (bench/run starts a throw-away one). Prints figures only; it asserts nothing.
#include "bench/benchfigures.h"
#include "bench/silentinteraction.h"
#include "db/dbsession.h"
#include "db/paging.h"
#include "ui/common/listhelpers.h"
#include "ui/common/reportlist.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryFile>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <malloc.h>
#include <mysql.h>
#include <vector>

using namespace varnok;

namespace {

// Rows inserted into cxrb, 1000 per statement.
constexpr int Rows = 100000;
constexpr int Repetitions = 5;
// Session opens, and bare connects, in each timed block of figure 5.
constexpr int Opens = 300;
const QString Database = QStringLiteral("varnok_bench");
// Every fill figure reads the whole table with all of its columns.
const QString Select = QStringLiteral("SELECT * FROM cxrb");

db::ConnectionProfile profile()
{
    return bench::serverProfile(Database);
}

using bench::msSince;
using bench::printRatio;
using bench::Series;

// ---- set-up ----

bool createRows()
{
    db::ConnectionProfile admin = profile();
    // Connects without a database, because that database is about to be dropped and made again.
    admin.database.clear();
    db::DbSession session(admin);
    if (!session.execute(QStringLiteral("DROP DATABASE IF EXISTS ") + Database) ||
        !session.execute(QStringLiteral("CREATE DATABASE ") + Database + QStringLiteral(" CHARACTER SET utf8mb4")) ||
        !session.execute(QStringLiteral("USE ") + Database)) {
        std::fprintf(stderr, "cannot create the bench database: %s\n", qPrintable(session.lastError()));
        // Any failure here prints the server's error and makes main return 1.
        return false;
    }
    QFile schema(QStringLiteral(VARNOK_SOURCE_DIR "/db/schema.sql"));
    if (!schema.open(QIODevice::ReadOnly))
        return false;
    const QString script = QString::fromUtf8(schema.readAll());
    // Takes only the cxrb statement out of schema.sql, from its CREATE TABLE line to the first ";"
    // at a line end after it. If that line is missing, start is -1 and set-up fails.
    const qsizetype start = script.indexOf(QStringLiteral("CREATE TABLE IF NOT EXISTS `cxrb`"));
    const qsizetype end = script.indexOf(QStringLiteral(";\n"), start);
    if (start < 0 || !session.execute(script.mid(start, end - start))) {
        std::fprintf(stderr, "cannot create cxrb: %s\n", qPrintable(session.lastError()));
        return false;
    }
    // Daily reports as a plant writes them: Chinese names, numbers, dates and times.
    const QStringList machines = {"1号机", "2号机", "3号机", "12号机"};
    const QStringList customers = {"佛山市宏泰汽车配件有限公司", "东莞市长安镇精密橡胶制品厂", "广州本田",
                                   "深圳市华强电子"};
    const QStringList materials = {"CR70°", "NBR", "EPDM黑色", "硅胶"};
    const QStringList people = {"张三", "李四", "王小明", "陈静"};
    constexpr int PerStatement = 1000;
    // 100 statements; first takes the values 0, 1000, …, 99000.
    for (int first = 0; first < Rows; first += PerStatement) {
        QString sql = QStringLiteral(
            "INSERT INTO cxrb (生产日期,机台号,产品型号,客户名称,材质,料号,尺寸规格,班次,穴数,模数,开始时间,结束时间,"
            "作业工时,除外时间,总时间,作业员,不良率,不良总数,缺料,异物,麻面,包风,尺寸,落地,粘模,其他,除外原因,录入员,"
            "订单号,作业数,标准产能,批次,总价,成型单价,IPQC确认,是否计时) VALUES ");
        for (int i = first; i < first + PerStatement; ++i) {
            // n(m) is i·7 mod m as text; for i = 3, n(9) is 21 mod 9, which is 3.
            const auto n = [i](int m) { return QString::number(i * 7 % m); };
            // 36 values, in the order of the column list above. Dates have no zero padding: i = 13
            // gives 2026-2-14. Nine rows in ten get an empty 除外原因.
            QStringList v = {QStringLiteral("2026-%1-%2").arg(i % 12 + 1).arg(i % 28 + 1),
                             machines[i % 4],
                             QStringLiteral("KX%1-013").arg(i % 9000),
                             customers[i % 4],
                             materials[i % 4],
                             QStringLiteral("LH%1").arg(i % 5000),
                             QStringLiteral("Φ12×3.5"),
                             i % 2 ? "白班" : "夜班",
                             n(8),
                             n(900),
                             QStringLiteral("08:00"),
                             QStringLiteral("20:00"),
                             QStringLiteral("11.5"),
                             QStringLiteral("0.5"),
                             QStringLiteral("12"),
                             people[i % 4],
                             QStringLiteral("1.2%"),
                             n(50),
                             n(9),
                             n(9),
                             n(9),
                             n(9),
                             n(9),
                             n(9),
                             n(9),
                             n(9),
                             i % 10 ? QString() : "换模具",
                             people[(i + 1) % 4],
                             QStringLiteral("PO2026%1").arg(i % 3000),
                             n(5000),
                             n(6000),
                             QStringLiteral("B%1").arg(i % 100),
                             n(90000),
                             QStringLiteral("0.35"),
                             people[(i + 2) % 4],
                             QStringLiteral("否")};
            // Values are joined raw inside single quotes, which holds only because none of the
            // generated texts contains a quote.
            sql +=
                (i == first ? "(" : ",(") + QStringLiteral("'") + v.join(QStringLiteral("','")) + QStringLiteral("')");
        }
        if (!session.execute(sql)) {
            std::fprintf(stderr, "cannot insert rows: %s\n", qPrintable(session.lastError()));
            return false;
        }
    }
    return true;
}

QStringList listColumns()
{
    db::DbSession session(profile());
    const db::RecordSet none = session.query(Select + QStringLiteral(" LIMIT 0"));
    // LIMIT 0 returns the column names with no rows. Id is left out here, and headersFor puts "ID"
    // back in front.
    return none.columnNames().mid(1);  // after Id
}

// ---- what is measured ----

MYSQL *bareConnect(const db::ConnectionProfile &p)
{
    MYSQL *conn = mysql_init(nullptr);
    // Connects with no client flags; a failure ends the whole program with exit code 1.
    if (!mysql_real_connect(conn, p.host.toUtf8().constData(), p.user.toUtf8().constData(),
                            p.password.toUtf8().constData(), p.database.toUtf8().constData(),
                            static_cast<unsigned int>(p.port), nullptr, 0)) {
        std::fprintf(stderr, "bare connect failed: %s\n", mysql_error(conn));
        std::exit(1);
    }
    return conn;
}

// Connector/C alone: connect, store the result, read every field.
double bareLoop(qint64 *fieldBytes = nullptr)
{
    QElapsedTimer timer;
    // The timer includes the connect, just as listFill includes opening its session.
    timer.start();
    MYSQL *conn = bareConnect(profile());
    const QByteArray sql = Select.toUtf8();
    mysql_real_query(conn, sql.constData(), static_cast<unsigned long>(sql.size()));
    MYSQL_RES *result = mysql_store_result(conn);
    const unsigned int fields = mysql_num_fields(result);
    qint64 bytes = 0;
    unsigned checksum = 0;
    while (MYSQL_ROW row = mysql_fetch_row(result)) {
        const unsigned long *lengths = mysql_fetch_lengths(result);
        for (unsigned int i = 0; i < fields; ++i) {
            bytes += static_cast<qint64>(lengths[i]);
            if (row[i] && lengths[i] > 0)
                checksum += static_cast<unsigned char>(row[i][lengths[i] - 1]);
        }
    }
    mysql_free_result(result);
    mysql_close(conn);
    if (fieldBytes)
        *fieldBytes = bytes + (checksum == 0xFFFFFFFFu ? 1 : 0);
    return msSince(timer);
}

// What a window's reload does: session, query, fill, auto-size.
double listFill(ui::ReportList &list, const QStringList &columns)
{
    QElapsedTimer timer;
    timer.start();
    db::DbSession session(profile());
    ui::fillFromQuery(list, session, Select, columns);
    ui::autoSizeColumns(list);
    return msSince(timer);
}

qint64 heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    // glibc's bytes in allocated chunks plus its bytes in mmapped blocks; mallinfo2 ties this
    // benchmark to glibc.
    return static_cast<qint64>(info.uordblks + info.hblkhd);
}

QStringList headersFor(const QStringList &columns)
{
    return QStringList{QStringLiteral("ID")} + columns;
}

}  // namespace

int main(int argc, char **argv)
{
    bench::BenchApplication application(argc, argv);
    // Exit code 2 when no server is named, 1 when set-up fails.
    if (!bench::serverNamed())
        return 2;
    if (!bench::generate(QStringLiteral("%1 cxrb rows").arg(Rows), createRows))
        return 1;
    const QStringList columns = listColumns();
    const QStringList headers = headersFor(columns);
    // This mode splits one reload, ten times over, into session open, fill and auto-size times,
    // and prints no figures.
    if (qEnvironmentVariableIsSet("VARNOK_BENCH_FILL_ONLY")) {
        for (int r = 0; r < 10; ++r) {
            ui::ReportList list(headers);
            QElapsedTimer timer;
            timer.start();
            db::DbSession session(profile());
            const double opened = msSince(timer);
            ui::fillFromQuery(list, session, Select, columns);
            const double filled = msSince(timer);
            ui::autoSizeColumns(list);
            std::printf("open %.1f fill %.1f autosize %.1f\n", opened, filled - opened, msSince(timer) - filled);
        }
        return 0;
    }

    // One option file serves every mariadb client run; it is removed when main returns.
    const bench::ClientOptions options(profile());

    // 1 and 2: the fill against the mariadb client and a bare Connector/C loop.
    Series client, bare, fill;
    qint64 fieldBytes = 0;
    // The three readers run back to back within each repetition, so server caching and any drift
    // reach all of them alike.
    for (int r = 0; r < Repetitions; ++r) {
        client.values.push_back(bench::clientRunMs(options, Database, Select, {QStringLiteral("--quick")}));
        // This count is replaced below by the byte count the session delivers.
        bare.values.push_back(bareLoop(&fieldBytes));
        // A fresh list each repetition, so no fill starts with rows left by the previous one.
        ui::ReportList list(headers);
        fill.values.push_back(listFill(list, columns));
    }

    // 3: heap growth of one filled list (its result freed) against the raw field bytes.
    qint64 listGrowth = 0;
    {
        db::DbSession session(profile());
        qint64 gbkBytes = 0;
        // Adds up the field bytes as the session hands them over; figure 3 divides the heap growth
        // by this sum.
        session.forEachRow(Select, [&](const db::RowView &row) {
            for (int i = 0; i < row.columnNames().size(); ++i)
                gbkBytes += row.fieldBytes(i).size();
            return true;
        });
        fieldBytes = gbkBytes;  // as the list holds them: GBK
        // Trims the heap, then reads the bytes in use before and after one fill. The list is
        // deleted only after the second reading.
        malloc_trim(0);
        const qint64 before = heapInUse();
        auto *list = new ui::ReportList(headers);
        listFill(*list, columns);
        listGrowth = heapInUse() - before;
        delete list;
    }

    // 4: refreshing a shown full list against its first fill; 6: the longest the event loop waits.
    Series firstFill, refresh;
    double longestStall = 0;
    for (int r = 0; r < Repetitions; ++r) {
        ui::ReportList list(headers);
        // Sized and shown, so both the first fill and the refresh act on a visible list.
        list.resize(1200, 700);
        list.show();
        // Lets the showing settle before timing; the call after the first fill runs its pending
        // events before the refresh starts.
        QCoreApplication::processEvents();
        firstFill.values.push_back(listFill(list, columns));
        QCoreApplication::processEvents();

        QElapsedTimer lastTick;
        double stall = 0;
        QTimer ticker;
        // Each tick records the gap since the previous one. Ticks arrive only when the fill lets
        // the event loop run, so a fill that never yields shows its whole length as one stall.
        ticker.setInterval(5);
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            stall = std::max(stall, msSince(lastTick));
            lastTick.restart();
        });
        ticker.start();
        lastTick.start();
        refresh.values.push_back(listFill(list, columns));
        stall = std::max(stall, msSince(lastTick));  // from the last batch to the end
        ticker.stop();
        longestStall = std::max(longestStall, stall);
    }

    // 5: session opens against bare connects, blocks alternating.
    Series opens, connects, opensWithStatement, connectsWithStatement;
    for (int r = 0; r < Repetitions; ++r) {
        QElapsedTimer timer;
        timer.start();
        // Each session is destroyed at the end of its loop body, so each iteration opens and
        // closes one connection.
        for (int i = 0; i < Opens; ++i)
            db::DbSession session(profile());
        opens.values.push_back(msSince(timer));
        timer.restart();
        for (int i = 0; i < Opens; ++i)
            mysql_close(bareConnect(profile()));
        connects.values.push_back(msSince(timer));
        // The same with one statement each: the session's mode statement is answered by then.
        timer.restart();
        for (int i = 0; i < Opens; ++i) {
            db::DbSession session(profile());
            session.query(QStringLiteral("SELECT 1"));
        }
        opensWithStatement.values.push_back(msSince(timer));
        timer.restart();
        for (int i = 0; i < Opens; ++i) {
            MYSQL *conn = bareConnect(profile());
            mysql_real_query(conn, "SELECT 1", 8);
            // The answer to SELECT 1 is read and freed before closing, just as the session reads
            // the answer to its own statement.
            mysql_free_result(mysql_store_result(conn));
            mysql_close(conn);
        }
        connectsWithStatement.values.push_back(msSince(timer));
    }

    // Paging: a page turn reads its page alone; the anchor is the LIMIT statement on a bare connection.
    Series pageTurns, bareLimits, counts;
    for (int r = 0; r < Repetitions; ++r) {
        db::PageState state;
        state.pageSize = 16;
        // firstRow 16 × 3000 = 48000 matches the bare anchor's LIMIT 48000,16.
        state.pageCount = QString::number(db::pageCountFor(Rows, 16));
        state.firstRow = 16 * 3000;
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < 20; ++i) {
            db::DbSession session(profile());
            // The page is read and then dropped. The session opens anew on each turn, as the
            // anchor connects anew.
            db::RecordSet rows = db::queryPageRows(session, state, QStringLiteral("cxrb"));
        }
        pageTurns.values.push_back(msSince(timer));
        timer.restart();
        for (int i = 0; i < 20; ++i) {
            MYSQL *conn = bareConnect(profile());
            const char sql[] = "SELECT * FROM cxrb LIMIT 48000,16";
            // sizeof sql - 1 leaves out the terminating zero.
            mysql_real_query(conn, sql, sizeof sql - 1);
            mysql_free_result(mysql_store_result(conn));
            mysql_close(conn);
        }
        bareLimits.values.push_back(msSince(timer));
        timer.restart();
        {
            db::DbSession session(profile());
            // One COUNT(*), timed with its session open, printed for reference without a goal.
            session.query(QStringLiteral("SELECT COUNT(*) FROM cxrb"));
        }
        counts.values.push_back(msSince(timer));
    }

    std::printf("\n%d cxrb rows, %d columns, %lld GBK field bytes; %d alternating repetitions\n", Rows,
                static_cast<int>(columns.size() + 1), static_cast<long long>(fieldBytes), Repetitions);
    printRatio("1. fill (session, query, fill, auto-size)", fill, client, "mariadb --batch --quick", 1.3);
    printRatio("2. the same", fill, bare, "bare Connector/C store+read", 2.0);
    // Figure 3 is the list's heap growth divided by the GBK field bytes, met when the growth is at
    // most three times those bytes.
    std::printf("%-44s %6.3fx        (goal <= 3.00x: %s)\n    %.1f MB heap for %.1f MB of fields\n",
                "3. memory growth of the filled list",
                static_cast<double>(listGrowth) / static_cast<double>(fieldBytes),
                listGrowth <= 3 * fieldBytes ? "met" : "NOT met", listGrowth / 1e6, fieldBytes / 1e6);
    printRatio("4. refresh of a shown full list", refresh, firstFill, "its first fill", 1.2);
    // Each series holds one total per block of 300, so the ratio compares the totals of whole
    // blocks.
    printRatio("5. 300 session opens", opens, connects, "300 bare connects", 1.15);
    printRatio("   (each with one statement, for reference)", opensWithStatement, connectsWithStatement,
               "bare connect + statement", 1.15);
    printRatio("6. 20 page turns (no count per turn)", pageTurns, bareLimits, "20 bare LIMIT reads", 1.15);
    std::printf("    one COUNT(*), taken only on a reload or search: %.1f / %.1f ms\n", counts.min(), counts.median());
    // The stall goal is an absolute 200 ms, not a ratio against an anchor.
    std::printf("%-44s %6.1f ms      (goal <= 200 ms: %s)\n", "7. longest event-loop stall while 100,000 load",
                longestStall, longestStall <= 200 ? "met" : "NOT met");
    return 0;
}
