// The 成型日报 window over 100,000 moulding reports, four in five with their mould on the shot
// ledger: its reload and a search over the whole period (session, statement, list filled with the
// mould names, painted) against the mariadb client running the window's statement (process start
// included), in alternating repetitions; and against the client reading the reports alone. Needs a
// server: VARNOK_BENCH_DB_HOST / _PORT / _PASSWORD (bench/run starts a throw-away one). Prints
// figures only.
#include "bench/benchfigures.h"
#include "bench/silentinteraction.h"
#include "reporting/reportwindow.h"
#include "ui/common/reportlist.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QElapsedTimer>

#include <cstdio>

using namespace varnok;

namespace {

constexpr int Reports = 100000;
constexpr int Moulds = 200;
constexpr int Repetitions = 5;
const QString Database = QStringLiteral("varnok_reportbench");
const QString Reads = QStringLiteral("SELECT * FROM cxrb");

// Reports as a plant writes them (Chinese names, numbers, dates, times) over 2026, made by the
// server; the ledger rows the saves of four in five of them wrote.
QStringList plantStatements()
{
    return {
        QStringLiteral("INSERT INTO mould (模具型号, 预生产模数, 已生产模数, 生产型号1, 实际穴数1, 模具状态) "
                       "SELECT CONCAT('MJ-', LPAD(seq, 3, '0')), '600000', '0', CONCAT('KX', LPAD(seq % 400, 4, '0'), '-013'), "
                       "'8', '良好' FROM seq_1_to_%1")
            .arg(Moulds),
        QStringLiteral(
            "INSERT INTO cxrb (生产日期, 机台号, 产品型号, 客户名称, 材质, 料号, 尺寸规格, 班次, 穴数, 模数, 开始时间, "
            "结束时间, 作业工时, 除外时间, 总时间, 作业员, 不良率, 不良总数, 缺料, 异物, 麻面, 包风, 尺寸, 落地, 粘模, 其他, "
            "除外原因, 录入员, 订单号, 作业数, 标准产能, 批次, 总价, 成型单价, IPQC确认, 是否计时) "
            "SELECT DATE_FORMAT('2026-01-01' + INTERVAL seq % 365 DAY, '%Y-%m-%d'), CONCAT(seq % 40 + 1, '号机'), "
            "CONCAT('KX', LPAD(seq % 400, 4, '0'), '-013'), "
            "ELT(seq % 4 + 1, '佛山市宏泰汽车配件有限公司', '东莞市长安镇精密橡胶制品厂', '广州本田', '深圳市华强电子'), "
            "ELT(seq % 4 + 1, 'CR70°', 'NBR', 'EPDM黑色', '硅胶'), CONCAT('LH', seq % 5000), 'Φ12×3.5', "
            "IF(seq % 2 = 0, '昼', '夜'), '8', seq % 900, IF(seq % 2 = 0, '7:30', '20:00'), "
            "IF(seq % 2 = 0, '20:00', '7:30'), '10:30', '30', '11:00', "
            "ELT(seq % 4 + 1, '张三', '李四', '王小明', '陈静'), '1.2%', seq % 50, seq % 9, seq % 9, seq % 9, seq % 9, "
            "seq % 9, seq % 9, seq % 9, seq % 9, IF(seq % 10 = 0, '1次C', ''), '陈静', CONCAT('PO2026', seq % 3000), "
            "seq % 5000, '640', CONCAT('B', seq % 100), seq % 90000, '0.35', '李四', '否' FROM seq_1_to_%1")
            .arg(Reports),
        QStringLiteral("INSERT INTO mould_shots (模具Id, 来源, 报表, 报表Id, 日期, 班次, 机台号, 模数, 录入员, 时间) "
                       "SELECT Id % %1 + 1, '日报', 'cxrb', Id, 生产日期, 班次, 机台号, 模数, 录入员, "
                       "CONCAT(生产日期, ' 20:30:00') FROM cxrb WHERE Id % 5 <> 0")
            .arg(Moulds),
    };
}

bool createPlant()
{
    db::ConnectionProfile admin = bench::serverProfile(QString());
    admin.readWriteTimeoutSeconds = 600;
    db::DbSession session(admin);
    bool made = bench::recreateDatabase(session, Database);
    for (const QString &statement : plantStatements())
        made = made && session.execute(statement);
    if (!made)
        std::fprintf(stderr, "cannot create the bench database: %s\n", qPrintable(session.lastError()));
    return made;
}

// One click, until the window has painted what it lists.
double press(ui::ReportWindow &window, void (ui::ReportWindow::*action)())
{
    QElapsedTimer timer;
    timer.start();
    (window.*action)();
    window.repaint();
    QCoreApplication::processEvents();
    return bench::msSince(timer);
}

}  // namespace

int main(int argc, char **argv)
{
    bench::BenchApplication application(argc, argv);
    if (!bench::serverNamed())
        return 2;
    if (!bench::generate(QStringLiteral("%1 moulding reports and their shots on %2 moulds").arg(Reports).arg(Moulds),
                         createPlant))
        return 1;
    const bench::ClientOptions options(bench::serverProfile(Database));
    const bench::SilentContext silent(Database);
    ui::MouldingReportWindow window(silent.context());
    window.findChild<QCheckBox *>(QStringLiteral("选择框日期"))->setChecked(true);
    window.findChild<QDateEdit *>(QStringLiteral("日期框开始日期"))->setDate(QDate(2026, 1, 1));
    window.findChild<QDateEdit *>(QStringLiteral("日期框结束日期"))->setDate(QDate(2026, 12, 31));
    window.show();
    QCoreApplication::processEvents();

    const QString withMoulds = reporting::reportListQuery(records::StageKind::Moulding);
    bench::Series client, clientWithMoulds, reload, search;
    for (int r = 0; r < Repetitions; ++r) {
        client.values.push_back(bench::clientRunMs(options, Database, Reads, {QStringLiteral("--quick")}));
        clientWithMoulds.values.push_back(
            bench::clientRunMs(options, Database, withMoulds, {QStringLiteral("--quick")}));
        reload.values.push_back(press(window, &ui::ReportWindow::reload));
        search.values.push_back(press(window, &ui::ReportWindow::searchReports));
    }
    const int mouldColumn = window.list()->columnCount() - 1;
    std::printf("\n%d reports listed, the first naming mould \"%s\", the fifth \"%s\"; %d alternating repetitions\n",
                window.list()->rowCount(), qPrintable(window.list()->cellText(0, mouldColumn)),
                qPrintable(window.list()->cellText(4, mouldColumn)), Repetitions);
    bench::printRatio("刷新列表 (reports with their moulds, shown)", reload, clientWithMoulds,
                      "the client running its statement", 1.5);
    bench::printRatio("搜索 by date, the whole year", search, clientWithMoulds, "the client running its statement",
                      1.5);
    // The reports alone cost the same whatever the window adds: its figures stay comparable across changes.
    std::printf("against the client reading the reports alone (%.1f / %.1f ms): 刷新列表 %.3fx, 搜索 %.3fx median\n",
                client.min(), client.median(), reload.median() / client.median(), search.median() / client.median());
    return 0;
}
