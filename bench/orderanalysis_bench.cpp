// The order window's 分析, 年报 and 报告 over 20,000 orders against the mariadb client running the
// equivalent GROUP BY (process start included), in alternating repetitions. Needs a server:
// VARNOK_BENCH_DB_HOST / _PORT / _PASSWORD (bench/run starts a throw-away one). Prints figures only.
#include "bench/benchfigures.h"
#include "bench/silentinteraction.h"
#include "db/dbsession.h"
#include "orders/orderwindow.h"
#include "ui/common/reportlist.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QLabel>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace varnok;

namespace {

constexpr int Orders = 20000;
constexpr int Models = 400;
constexpr int Repetitions = 7;
const QString Database = QStringLiteral("varnok_orderbench");
const QString From = QStringLiteral("2026-01-01");
const QString To = QStringLiteral("2026-12-31");

// What 分析 shows, as one statement: per model the sums, and (ROLLUP) the totals of the summary.
const QString GroupBy =
    QStringLiteral("SELECT 产品型号, COUNT(*), SUM(订单数), SUM(订单数) - SUM(剩余单数), SUM(订单数) - SUM(拆边余单), "
                   "SUM(订单数) - SUM(检查余单), SUM(剩余单数), SUM(预计用料) FROM po "
                   "WHERE 下单日期 >= '2026-01-01' AND 下单日期 <= '2026-12-31' GROUP BY 产品型号 WITH ROLLUP");

db::ConnectionProfile profile()
{
    return bench::serverProfile(Database);
}

using bench::msSince;
using bench::printRatio;
using bench::Series;

bool createOrders()
{
    db::ConnectionProfile admin = profile();
    admin.database.clear();
    db::DbSession session(admin);
    if (!session.execute(QStringLiteral("DROP DATABASE IF EXISTS ") + Database) ||
        !session.execute(QStringLiteral("CREATE DATABASE ") + Database + QStringLiteral(" CHARACTER SET utf8mb4")) ||
        !session.execute(QStringLiteral("USE ") + Database) ||
        !bench::runSqlScript(session, QStringLiteral(VARNOK_SOURCE_DIR "/db/schema.sql"))) {
        std::fprintf(stderr, "cannot create the bench database: %s\n", qPrintable(session.lastError()));
        return false;
    }
    // Orders as a plant keeps them: Chinese names, a few hundred models, part of each order produced.
    const QStringList customers = {"佛山市宏泰汽车配件有限公司", "东莞市长安镇精密橡胶制品厂", "广州本田",
                                   "深圳市华强电子"};
    const QStringList materials = {"CR70°", "NBR", "EPDM黑色", "硅胶"};
    constexpr int PerStatement = 1000;
    for (int first = 0; first < Orders; first += PerStatement) {
        QString sql = QStringLiteral(
            "INSERT INTO po (下单日期,订单号,产品型号,客户名称,物料名称,尺寸规格,材质,客户料号,订单数,纳期,可否分批,"
            "剩余单数,预计生产日期,预计完成日期,预计用料,是否完成,拆边余单,检查余单,客户订单号,产品颜色,成品库存,"
            "订单类别) VALUES ");
        for (int i = first; i < first + PerStatement; ++i) {
            const int ordered = 500 + i * 37 % 9500;
            const QString date = QStringLiteral("2026-%1-%2")
                                     .arg(i % 12 + 1, 2, 10, QLatin1Char('0'))
                                     .arg(i % 28 + 1, 2, 10, QLatin1Char('0'));
            const QStringList v = {date,
                                   QStringLiteral("PO2026%1").arg(i),
                                   QStringLiteral("KX%1A013").arg(i % Models, 4, 10, QLatin1Char('0')),
                                   customers[i % 4],
                                   QStringLiteral("密封圈"),
                                   QStringLiteral("Φ12×3.5"),
                                   materials[i % 4],
                                   QStringLiteral("LH%1").arg(i % 5000),
                                   QString::number(ordered),
                                   QStringLiteral("2026年12月31日"),
                                   i % 2 ? "是" : "否",
                                   QString::number(ordered * (i % 5) / 4),
                                   QStringLiteral("2026年1月5日"),
                                   QStringLiteral("2026年1月9日"),
                                   QString::number(ordered / 40),
                                   i % 5 ? "否" : "是",
                                   QString::number(ordered * (i % 3) / 2),
                                   QString::number(ordered * (i % 7) / 6),
                                   QStringLiteral("C%1").arg(i),
                                   QStringLiteral("黑色"),
                                   QString::number(i % 300),
                                   i % 9 ? "常规订单" : "特殊订单"};
            sql += (i == first ? "('" : ",('") + v.join(QStringLiteral("','")) + QStringLiteral("')");
        }
        if (!session.execute(sql)) {
            std::fprintf(stderr, "cannot insert orders: %s\n", qPrintable(session.lastError()));
            return false;
        }
    }
    return true;
}

// One press of a button, until the window has painted what it shows. What the press let go of is
// deleted on the way, as the program's event loop does after each event: called from here, outside
// any event loop, a replaced chart's items would stay in its scene and be painted under every later
// chart.
double press(ui::OrderWindow &window, void (ui::OrderWindow::*action)())
{
    QElapsedTimer timer;
    timer.start();
    (window.*action)();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    return msSince(timer);
}

}  // namespace

int main(int argc, char **argv)
{
    bench::BenchApplication application(argc, argv);
    if (!bench::serverNamed())
        return 2;
    if (!bench::generate(QStringLiteral("%1 orders of %2 models").arg(Orders).arg(Models), createOrders))
        return 1;
    const bench::ClientOptions options(profile());
    const bench::SilentContext silent(Database);
    ui::OrderWindow window(silent.context());
    window.findChild<QCheckBox *>(QStringLiteral("选择框按日期"))->setChecked(true);
    window.findChild<QDateEdit *>(QStringLiteral("日期框开始日期"))->setDate(QDate::fromString(From, Qt::ISODate));
    window.findChild<QDateEdit *>(QStringLiteral("日期框结束日期"))->setDate(QDate::fromString(To, Qt::ISODate));
    window.show();
    QCoreApplication::processEvents();

    Series client, search, analyse, yearly, report;
    for (int r = 0; r < Repetitions; ++r) {
        client.values.push_back(bench::clientRunMs(options, Database, GroupBy));
        search.values.push_back(press(window, &ui::OrderWindow::searchOrders));
        analyse.values.push_back(press(window, &ui::OrderWindow::analyseOrders));
        yearly.values.push_back(press(window, &ui::OrderWindow::chartOrderProgress));
        report.values.push_back(press(window, &ui::OrderWindow::summariseOrders));
    }

    std::printf("\n%d orders, %d models, %d rows listed; %d alternating repetitions\n", Orders, Models,
                window.list()->rowCount(), Repetitions);
    std::printf("summary: %s\n", qPrintable(window.findChild<QLabel *>(QStringLiteral("透明标签报告"))->text()));
    std::printf("搜索 alone, for reference: %.1f / %.1f ms (min / median)\n", search.min(), search.median());
    printRatio("分析 (search, chart, summary)", analyse, client, "the client's GROUP BY", 1.5);
    printRatio("年报 (chart of the list, summary)", yearly, client, "the client's GROUP BY", 1.5);
    printRatio("报告 (search, summary)", report, client, "the client's GROUP BY", 1.5);
    return 0;
}
