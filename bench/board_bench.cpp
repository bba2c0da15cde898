// The schedule board over 50 machines and four weeks, all three stages, on 20,000 schedules and
// 1,000,000 daily reports: its opening (read, lay out, paint) against the mariadb client sending the
// very statements the board sends (noted by the store, process start included), in
// alternating repetitions; then the longest a scroll step keeps the event loop busy. Needs a server:
// VARNOK_BENCH_DB_HOST / _PORT / _PASSWORD (bench/run starts a throw-away one). Prints figures only.
#include "bench/benchfigures.h"
#include "bench/silentinteraction.h"
#include "db/dbsession.h"
#include "planning/boardcanvas.h"
#include "planning/boardwindow.h"
#include "text/gbk.h"
#include "planning/boardstore.h"

#include <QComboBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QProcess>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryFile>

#include <cstdio>

using namespace varnok;

namespace {

// Each repetition adds one figure to the client series and then one to the board series, and the
// two series are compared at the end.
constexpr int Repetitions = 7;
const QString Database = QStringLiteral("varnok_boardbench");
// Generated starts are 2026-01-05 plus (seq * 13) % 364 days; seq 1 gives 2026-01-18. So this
// first day falls inside the span of years the schedules cover.
const QDate From(2026, 6, 1);  // a Monday

db::ConnectionProfile profile()
{
    return bench::serverProfile(Database);
}

using bench::msSince;
using bench::printRatio;
using bench::Series;


// A schedule table's rows: each a start over the year, one of 50 machines, one of 2,100 orders (the
// last hundred not in po), three planned days; every 200th without a start date.
QString schedules(const QString &table, int count, int offset)
{
    // The arg() calls fill %1 with the table, %2 with the count and %3 with the offset. The offset
    // shifts order and machine per table: for cbpd, seq 1 gives PO3 on M03 with model KX0003.
    // Order numbers run PO1 to PO2100. Starts are blank when seq % 200 is 0, which gives 50 of
    // cxpd's 10,000 rows.
    return QStringLiteral(
               "INSERT INTO %1 (排单日期, 订单号, 机台号, 产品型号, 订单数量, 需生产数, 日产能, 标准产能, 产生工时, 开始日期, "
               "结束日期, 第1天, 第2天, 第3天, 录入员) "
               "SELECT '2026-01-01', CONCAT('PO', (seq + %3) % 2100 + 1), CONCAT('M', LPAD((seq + %3) % 50 + 1, 2, '0')), "
               "CONCAT('KX', LPAD(((seq + %3) % 2100 + 1) % 400, 4, '0')), '20000', '10000', '4400', '4400', '25', "
               "IF(seq % 200 = 0, '', CONCAT(YEAR(d), '年', MONTH(d), '月', DAY(d), '日')), '', '4400', '4400', '1200', '张丽' "
               "FROM (SELECT seq, DATE_ADD('2026-01-05', INTERVAL (seq * 13) % 364 DAY) AS d FROM seq_1_to_%2) s")
        .arg(table)
        .arg(count)
        .arg(offset);
}

QString reports(const QString &table, int count)
{
    // '%Y-%m-%d' holds no numbered marker, so arg() leaves it for DATE_FORMAT and fills only %1
    // and %2. seq % 364 spreads the report dates over the same year as the schedule starts.
    return QStringLiteral("INSERT INTO %1 (生产日期, 机台号, 产品型号, 订单号, 作业数, 班次) "
                          "SELECT DATE_FORMAT(DATE_ADD('2026-01-05', INTERVAL seq % 364 DAY), '%Y-%m-%d'), "
                          "CONCAT('M', LPAD(seq % 50 + 1, 2, '0')), CONCAT('KX', LPAD((seq % 2100 + 1) % 400, 4, '0')), "
                          "CONCAT('PO', seq % 2100 + 1), '1000', '昼' FROM seq_1_to_%2")
        .arg(table)
        .arg(count);
}

bool createPlant()
{
    db::ConnectionProfile admin = profile();
    // No database is selected, since the bench database may not exist yet when this session opens.
    admin.database.clear();
    // The long timeout lets the million-row report inserts finish on this session.
    admin.readWriteTimeoutSeconds = 600;  // a million rows take a while
    db::DbSession session(admin);
    if (!bench::recreateDatabase(session, Database)) {
        std::fprintf(stderr, "cannot create the bench database: %s\n", qPrintable(session.lastError()));
        return false;
    }
    // The models follow the order number modulo 400 in po, schedules and reports alike. data_base
    // uses seq - 1, giving KX0000 to KX0399, so every generated model has a row there.
    const QStringList fill = {
        QStringLiteral("INSERT INTO equipment (设备编号, 设备名称, 设备状态) "
                       "SELECT CONCAT('M', LPAD(seq, 2, '0')), '平板硫化机', '正常' FROM seq_1_to_50"),
        QStringLiteral("INSERT INTO po (订单号, 产品型号, 订单数) "
                       "SELECT CONCAT('PO', seq), CONCAT('KX', LPAD(seq % 400, 4, '0')), '20000' FROM seq_1_to_2000"),
        QStringLiteral("INSERT INTO data_base (产品型号, 穴数, 成型产能模, 拆边产能, 检查产能) "
                       "SELECT CONCAT('KX', LPAD(seq - 1, 4, '0')), '4', '100', '400', '600' FROM seq_1_to_400"),
        QStringLiteral("INSERT INTO equipmentchange (设备编号, 维修日期, 维修原因) "
                       "SELECT CONCAT('M', LPAD(seq % 50 + 1, 2, '0')), DATE_FORMAT(DATE_ADD('2026-01-05', INTERVAL seq * 7 % 364 DAY), '%Y-%m-%d'), '保养' "
                       "FROM seq_1_to_300"),
        schedules(QStringLiteral("cxpd"), 10000, 0),
        schedules(QStringLiteral("cbpd"), 5000, 1),
        schedules(QStringLiteral("jcpd"), 5000, 2),
        reports(QStringLiteral("cxrb"), 600000),
        reports(QStringLiteral("cbrb"), 200000),
        reports(QStringLiteral("jcrb"), 200000),
    };
    // Statements run in the listed order, and the first failure stops the fill and prints the
    // server's error; rows already inserted stay.
    for (const QString &sql : fill) {
        if (!session.execute(sql)) {
            std::fprintf(stderr, "cannot fill the bench database: %s\n", qPrintable(session.lastError()));
            return false;
        }
    }
    return true;
}

// The statements one opening of the board sends, as they go on the wire (GBK).
QByteArray sentStatements(const ui::BoardWindow &window)
{
    // This is a separate session from the board's own. The range is inclusive: 28 days from June 1
    // end on June 28. Each statement loadBoard issues is appended to sent.
    db::DbSession session(profile());
    QStringList sent;
    planning::loadBoard(session, window.firstDay(), window.firstDay().addDays(window.dayCount() - 1),
                        QDate::currentDate(), &sent);
    QByteArray script;
    // Each statement ends in ";\n" so the client's batch mode runs them one by one. A statement
    // toGbk cannot encode becomes a bare ";".
    for (const QString &sql : sent)
        script += text::toGbk(sql).value_or(QByteArray()) + ";\n";
    return script;
}

// The timer starts before the process does and stops at its exit. Results go to the null device,
// so the figure includes reading them but not printing them.
double clientRun(const bench::ClientOptions &options, const QString &script)
{
    QProcess client;
    client.setStandardInputFile(script);
    client.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    // --default-character-set=gbk matches the GBK bytes of the script; --quick has the client
    // print rows as they arrive instead of caching each result.
    client.start(QStringLiteral("mariadb"), {QStringLiteral("--defaults-file=") + options.path(),
                                             QStringLiteral("--default-character-set=gbk"), QStringLiteral("--batch"),
                                             QStringLiteral("--quick"), Database});
    client.waitForFinished(-1);
    return msSince(timer);
}

// repaint() paints the canvas at once rather than scheduling it, and processEvents drains what
// reload posted, so the figure ends only once the board is drawn.
double openBoard(ui::BoardWindow &window)
{
    QElapsedTimer timer;
    timer.start();
    window.reload();
    window.canvas()->repaint();
    QCoreApplication::processEvents();
    return msSince(timer);
}

// Steps through the board as a planner scrolls it, each step until it has painted; the longest.
double longestScrollStep(ui::BoardWindow &window)
{
    // The vertical bar is stepped first and set back to its minimum before the horizontal one, so
    // the horizontal steps happen at the top.
    auto *area = window.findChild<QScrollArea *>(QStringLiteral("滚动区看板"));
    double longest = 0;
    for (QScrollBar *bar : {area->verticalScrollBar(), area->horizontalScrollBar()}) {
        // Steps are a quarter page and at least 1: a page step of 600 over 0..3000 gives 21
        // values, 0, 150, and so on up to 3000.
        const int step = std::max(1, bar->pageStep() / 4);
        for (int value = bar->minimum(); value <= bar->maximum(); value += step) {
            QElapsedTimer timer;
            timer.start();
            bar->setValue(value);
            area->viewport()->repaint();
            QCoreApplication::processEvents();
            longest = std::max(longest, msSince(timer));
        }
        bar->setValue(bar->minimum());
    }
    return longest;
}

}  // namespace

// Returns 2 when no server is named and 1 when the data cannot be generated. The fixed size keeps
// the scroll ranges the same on every run.
int main(int argc, char **argv)
{
    bench::BenchApplication application(argc, argv);
    if (!bench::serverNamed())
        return 2;
    if (!bench::generate(QStringLiteral("50 machines, 20,000 schedules and 1,000,000 reports"), createPlant))
        return 1;
    const bench::ClientOptions options(profile());
    const bench::SilentContext silent(Database);
    ui::BoardWindow window(silent.context());
    window.resize(1366, 700);
    window.findChild<QDateEdit *>(QStringLiteral("日期框开始"))->setDate(From);
    window.findChild<QComboBox *>(QStringLiteral("组合框周数"))->setCurrentIndex(2);
    window.findChild<QComboBox *>(QStringLiteral("组合框工序"))->setCurrentIndex(3);
    window.show();
    // Lets the window lay out and paint once before anything is timed.
    QCoreApplication::processEvents();

    // The script is written once from the window's day range. flush() puts the whole of it in the
    // file the client then reads by name.
    QTemporaryFile script;
    script.open();
    script.write(sentStatements(window));
    script.flush();

    Series client, open;
    for (int r = 0; r < Repetitions; ++r) {
        client.values.push_back(clientRun(options, script.fileName()));
        open.values.push_back(openBoard(window));
    }
    // Adds up the days of every bar for the printed count.
    int days = 0;
    for (const planning::Bar &bar : window.board().bars)
        days += static_cast<int>(bar.days.size());
    std::printf("\n%lld machines, %lld schedules read (%lld bars, %d bar days), %lld report sums; %d alternating "
                "repetitions\n",
                static_cast<long long>(window.board().machines.size()),
                static_cast<long long>(window.input().schedules.size()),
                static_cast<long long>(window.board().bars.size()), days,
                static_cast<long long>(window.input().reported.size()), Repetitions);
    printRatio("board opens (read, lay out, paint)", open, client, "the client sending its statements", 1.5);
    // Runs on the board as the last timed opening left it.
    const double longest = longestScrollStep(window);
    // The goal shows only in the printout; main returns 0 whether or not it is met.
    std::printf("%-44s %6.1f ms  (goal <= 100 ms: %s)\n", "longest scroll step, painted", longest,
                longest <= 100 ? "met" : "NOT met");
    return 0;
}
