// The 生产分析 window's OEE per machine per day over 1,000,000 moulding reports against the mariadb
// client running the equivalent GROUP BY (process start included), in alternating repetitions; the
// longest the event loop waits while the window reads them; and the memory it takes meanwhile and
// keeps after ten reads, against the bytes of what it shows. Needs a server:
// VARNOK_BENCH_DB_HOST / _PORT / _PASSWORD (bench/run starts a throw-away one). Prints figures only.
#include "analysis/analysiswindow.h"
#include "bench/benchfigures.h"
#include "bench/silentinteraction.h"
#include "db/dbsession.h"
#include "ui/common/reportlist.h"

#include <QComboBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QProcess>
#include <QTemporaryFile>
#include <QThreadPool>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <malloc.h>

using namespace varnok;

namespace {

constexpr int Repetitions = 3;
const QString Database = QStringLiteral("varnok_oeebench");
const QString From = QStringLiteral("2019-01-01");
const QString To = QStringLiteral("2025-12-31");

// 1,000,000 reports made by the server: 100 machines, two shifts of two reports a day over 2,500
// days; stops of four reasons (A a planned stop), one report in 997 without its standard.
const QStringList Generate = {
    QStringLiteral(
        "INSERT INTO cxrb (生产日期, 机台号, 产品型号, 班次, 开始时间, 结束时间, 作业工时, 除外时间, 总时间, 作业员, "
        "不良总数, 缺料, 异物, 麻面, 包风, 尺寸, 落地, 粘模, 其他, 除外原因, 作业数, 标准产能) "
        "SELECT DATE_FORMAT('2019-01-01' + INTERVAL (seq DIV 400) DAY, '%Y-%m-%d'), CONCAT(seq % 100 + 1, '号机'), "
        "CONCAT('KX', 2101000 + (seq DIV 200) % 40), IF((seq DIV 100) % 2 = 0, '昼', '夜'), "
        "IF((seq DIV 100) % 2 = 0, '7:30', '20:00'), IF((seq DIV 100) % 2 = 0, '20:00', '7:30'), "
        "ELT(seq % 7 + 1, '10:30', '10:00', '11:00', '9:45', '11:00', '10:50', '11:00'), "
        "ELT(seq % 7 + 1, '30', '60', '0', '75', '', '10', '0'), '11:00', "
        "ELT(seq % 8 + 1, '刘国强', '黄明', '周小军', '吴海涛', '孙红梅', '马丽娟', '张伟', '李娜'), "
        "seq % 50, (seq % 50) DIV 2, '0', (seq % 50) - (seq % 50) DIV 2, '0', '0', '0', '0', '0', "
        "ELT(seq % 7 + 1, '1次A', '1次B', '', '1次C', '', '1次D', ''), 6000 + seq % 900, IF(seq % 997 = 0, '', '640') "
        "FROM seq_0_to_999999"),
    QStringLiteral("INSERT INTO report_stops (报表, 报表Id, 原因代码, 分钟) "
                   "SELECT 'cxrb', Id, SUBSTRING(除外原因, 3), IF(除外时间 = '', 0, 除外时间) FROM cxrb WHERE 除外原因 <> ''"),
    QStringLiteral("UPDATE stop_reasons SET 类别 = '计划停机', 计入计划时间 = 0 WHERE 代码 = 'A'"),
    QStringLiteral("UPDATE stop_reasons SET 类别 = '换模' WHERE 代码 = 'C'"),
};

// What the window shows per machine and day, as one statement: the stop's reason decides the planned
// time, reports without numbers are left out. The session may hold its groups in memory, as the
// window does.
const QString GroupBy = QStringLiteral(
    "SET SESSION tmp_table_size = 1073741824, max_heap_table_size = 1073741824; "
    "SELECT r.机台号, r.生产日期, COUNT(*), "
    "SUM(TIME_TO_SEC(r.总时间) / 60 - IF(IFNULL(c.计入计划时间, 1) = 0, r.除外时间, 0)) AS planned, "
    "SUM(TIME_TO_SEC(r.作业工时) / 60) AS work, SUM(r.作业数) AS good, SUM(r.不良总数) AS defects, "
    "SUM(r.标准产能 * TIME_TO_SEC(r.作业工时) / 3600) AS standard, "
    "SUM(TIME_TO_SEC(r.作业工时) / 60) / SUM(TIME_TO_SEC(r.总时间) / 60 - IF(IFNULL(c.计入计划时间, 1) = 0, r.除外时间, 0)) AS A, "
    "SUM(r.作业数 + r.不良总数) / SUM(r.标准产能 * TIME_TO_SEC(r.作业工时) / 3600) AS P, "
    "SUM(r.作业数) / SUM(r.作业数 + r.不良总数) AS Q "
    "FROM cxrb r LEFT JOIN report_stops s ON s.报表 = 'cxrb' AND s.报表Id = r.Id "
    "LEFT JOIN stop_reasons c ON c.代码 = s.原因代码 "
    "WHERE r.生产日期 >= '2019-01-01' AND r.生产日期 <= '2025-12-31' AND r.标准产能 REGEXP '^[0-9]+$' "
    "AND r.作业数 REGEXP '^[0-9]+$' AND r.不良总数 REGEXP '^[0-9]+$' AND r.标准产能 > 0 "
    "GROUP BY r.机台号, r.生产日期");

db::ConnectionProfile profile()
{
    return bench::serverProfile(Database);
}

using bench::msSince;
using bench::printRatio;
using bench::Series;

bool createReports()
{
    db::ConnectionProfile admin = profile();
    admin.database.clear();
    admin.readWriteTimeoutSeconds = 600;  // a million rows take longer than a clerk's statement
    db::DbSession session(admin);
    bool made = bench::recreateDatabase(session, Database);
    for (const QString &statement : Generate)
        made = made && session.execute(statement);
    if (!made)
        std::fprintf(stderr, "cannot create the bench database: %s\n", qPrintable(session.lastError()));
    return made;
}

// The client's GROUP BY; the number of lines it printed (its header included).
double clientGroupBy(const QString &options, qsizetype &lines)
{
    QProcess client;
    QElapsedTimer timer;
    timer.start();
    client.start(QStringLiteral("mariadb"), {QStringLiteral("--defaults-file=") + options, QStringLiteral("--batch"),
                                             Database, QStringLiteral("-e"), GroupBy});
    QByteArray output;
    while (client.state() != QProcess::NotRunning || client.bytesAvailable() > 0) {
        client.waitForReadyRead(100);
        output += client.readAllStandardOutput();
    }
    const double ms = msSince(timer);
    lines = output.count('\n');
    return ms;
}

// One read of the period until the window shows it; stall: the longest gap between ticks of a
// 10 ms timer meanwhile.
double load(ui::AnalysisWindow &window, double &stall)
{
    QEventLoop loop;
    QObject::connect(&window, &ui::AnalysisWindow::loaded, &loop, &QEventLoop::quit);
    QTimer ticker;
    QElapsedTimer sinceTick;
    double longest = 0;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        longest = std::max(longest, msSince(sinceTick));
        sinceTick.restart();
    });
    QElapsedTimer timer;
    timer.start();
    ticker.start(10);
    sinceTick.start();
    window.reload();
    loop.exec();
    QCoreApplication::processEvents();
    const double ms = msSince(timer);
    ticker.stop();
    stall = std::max(longest, msSince(sinceTick));
    return ms;
}

// A figure of /proc/self/status in bytes: VmRSS what the process holds now, VmHWM the most it held
// since the peak was last reset.
qint64 statusBytes(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(static_cast<qsizetype>(qstrlen(field))).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return 0;
}

// Starts measuring VmHWM afresh from what the process holds now.
void resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

// What the process holds once the memory let go in the background is given back.
qint64 settledBytes()
{
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    return statusBytes("VmRSS:");
}

constexpr int Reloads = 10;

}  // namespace

int main(int argc, char **argv)
{
    bench::BenchApplication application(argc, argv);
    if (!bench::serverNamed())
        return 2;
    if (!bench::generate(QStringLiteral("1,000,000 moulding reports"), createReports))
        return 1;
    const bench::ClientOptions options(profile());
    const bench::SilentContext silent(Database);
    ui::AnalysisWindow window(silent.context());
    window.show();
    QEventLoop opened;
    QObject::connect(&window, &ui::AnalysisWindow::loaded, &opened, &QEventLoop::quit);
    if (window.isLoading())
        opened.exec();
    window.findChild<QComboBox *>(QStringLiteral("组合框期间"))->setCurrentText(QStringLiteral("日"));
    window.findChild<QDateEdit *>(QStringLiteral("日期框开始日期"))->setDate(QDate::fromString(From, Qt::ISODate));
    window.findChild<QDateEdit *>(QStringLiteral("日期框结束日期"))->setDate(QDate::fromString(To, Qt::ISODate));

    // Memory is measured from what the open window holds before the first read of the period.
    malloc_trim(0);
    const qint64 before = settledBytes();
    Series client, shown, stalls;
    std::vector<qint64> peaks, kept;
    qsizetype clientLines = 0;
    for (int r = 0; r < Reloads; ++r) {
        if (r < Repetitions)
            client.values.push_back(clientGroupBy(options.path(), clientLines));
        double stall = 0;
        resetPeak();
        const double ms = load(window, stall);
        peaks.push_back(statusBytes("VmHWM:") - before);
        kept.push_back(settledBytes() - before);
        if (r < Repetitions) {
            shown.values.push_back(ms);
            stalls.values.push_back(stall);
        }
    }
    const qint64 shownBytes =
        window.list()->listModel()->store().memoryUsed() + window.apartList()->listModel()->store().memoryUsed();

    std::printf("\n%d alternating repetitions; the window lists %d machine days, the client %lld\n", Repetitions,
                window.list()->rowCount(), static_cast<long long>(clientLines - 1));
    std::printf("window: %s\n", qPrintable(window.findChild<QLabel *>(QStringLiteral("标签提示"))->text()));
    printRatio("OEE per machine per day (read, figures, shown)", shown, client, "the client's GROUP BY", 1.5);
    std::printf("%-44s %6.1f ms max  %6.1f ms median  (goal <= 200 ms: %s)\n", "longest event-loop stall meanwhile",
                *std::max_element(stalls.values.begin(), stalls.values.end()), stalls.median(),
                *std::max_element(stalls.values.begin(), stalls.values.end()) <= 200 ? "met" : "NOT met");
    const auto mb = [](qint64 bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); };
    const auto ratio = [shownBytes](qint64 bytes) { return static_cast<double>(bytes) / static_cast<double>(shownBytes); };
    const qint64 firstPeak = peaks.front();
    const qint64 highestPeak = *std::max_element(peaks.begin(), peaks.end());
    std::printf("what both lists show: %.1f MB; resident memory above the window before the first read:\n",
                mb(shownBytes));
    std::printf("%-44s %6.2fx        (%.1f MB; goal <= 2.50x: %s)\n", "peak while reading, first read", ratio(firstPeak),
                mb(firstPeak), ratio(firstPeak) <= 2.5 ? "met" : "NOT met");
    std::printf("%-44s %6.2fx        (%.1f MB; goal <= 2.50x: %s)\n", "peak while reading, any of ten reads",
                ratio(highestPeak), mb(highestPeak), ratio(highestPeak) <= 2.5 ? "met" : "NOT met");
    std::printf("%-44s %6.2fx        (%.1f MB; goal <= 2.50x: %s)\n", "held after the first read", ratio(kept.front()),
                mb(kept.front()), ratio(kept.front()) <= 2.5 ? "met" : "NOT met");
    std::printf("%-44s %6.2fx        (%.1f MB; goal <= 2.50x and flat: %s)\n", "held after ten reads",
                ratio(kept.back()), mb(kept.back()),
                ratio(kept.back()) <= 2.5 && kept.back() <= kept.front() + shownBytes / 4 ? "met" : "NOT met");
    return 0;
}
