#include "analysis/analysiswindow.h"
#include "analysis/analysiswindows.h"
#include "analysis/stopreasonwindow.h"
#include "output/reportexport.h"
#include "tests/templatelib/workbookreader.h"
#include "tests/support/windowtest.h"
#include "ui/common/chartoverlay.h"
#include "ui/common/reportlist.h"
#include "ui/common/windowregistry.h"

#include <QComboBox>
#include <QDir>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <memory>

using namespace varnok;

namespace {

QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

class AnalysisWindowTest : public test::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        execute(u8("UPDATE stop_reasons SET 类别 = '计划停机', 计入计划时间 = 0 WHERE 代码 = 'A'"));
        execute(u8("UPDATE stop_reasons SET 类别 = '故障' WHERE 代码 = 'B'"));
        // M1's day: a planned hour in the day shift, no stop at night; M2 lost an hour to a breakdown.
        addReport("2024-03-04", "M1", "昼", "10:00", "60", "1次A", "760", "40", "100", {"40", "", "", "", "", "", "", ""});
        addReport("2024-03-04", "M1", "夜", "11:00", "", "", "990", "0", "100", {});
        addReport("2024-03-04", "M2", "昼", "10:00", "60", "1次B", "760", "40", "100", {"10", "", "30", "", "", "", "", ""});
        addReport("2024-03-05", "M2", "昼", "11:00", "", "", "1200", "10", "100", {"", "", "10", "", "", "", "", ""});
        addReport("2024-03-05", "M3", "昼", "11:00", "", "", "500", "0", "", {});  // no capacity
    }
    void addReport(const char *date, const char *machine, const char *shift, const char *work, const char *stop,
                   const char *reason, const char *good, const char *defects, const char *capacity,
                   const QStringList &kinds)
    {
        QList<std::pair<QString, QString>> values = {
            {u8("生产日期"), u8(date)}, {u8("机台号"), u8(machine)},  {u8("班次"), u8(shift)},
            {u8("总时间"), u8("11:00")}, {u8("作业工时"), u8(work)},  {u8("除外时间"), u8(stop)},
            {u8("除外原因"), u8(reason)}, {u8("作业数"), u8(good)},   {u8("不良总数"), u8(defects)},
            {u8("标准产能"), u8(capacity)}, {u8("产品型号"), u8("KXA")}, {u8("作业员"), u8("张三")}};
        const char *kindColumns[] = {"缺料", "异物", "麻面", "包风", "尺寸", "落地", "粘模", "其他"};
        for (int i = 0; i < kinds.size(); ++i)
            values.append({u8(kindColumns[i]), kinds[i]});
        insert(u8("cxrb"), values);
    }
    static void setRange(ui::AnalysisWindow &window, const char *from, const char *to)
    {
        find<QDateEdit>(window, "日期框开始日期")->setDate(QDate::fromString(u8(from), Qt::ISODate));
        find<QDateEdit>(window, "日期框结束日期")->setDate(QDate::fromString(u8(to), Qt::ISODate));
    }
    // Asks for the figures and waits, bounded, until they are shown.
    static void analyse(ui::AnalysisWindow &window)
    {
        click(window, "按钮分析");
        ASSERT_TRUE(QTest::qWaitFor([&window] { return !window.isLoading(); }, 60000));
    }
    static QStringList rows(const ui::ReportList &list, QList<int> columns)
    {
        QStringList result;
        for (int row = 0; row < list.rowCount(); ++row) {
            QStringList cells;
            for (int column : columns)
                cells << list.cellText(row, column);
            result << cells.join(u8("|"));
        }
        return result;
    }
};

}  // namespace

TEST_F(AnalysisWindowTest, FiguresPerMachineAndPeriodWithTheUncountableApart)
{
    ui::AnalysisWindow window(context());
    setRange(window, "2024-03-01", "2024-03-31");
    struct Case {
        const char *period;
        QStringList figures;  // machine|period|A|P|Q|OEE|hint
    };
    const Case cases[] = {
        {"日",
         {u8("M1|2024-03-04|100.0%|85.2%|97.8%|83.3%|"), u8("M2|2024-03-04|90.9%|80.0%|95.0%|69.1%|"),
          u8("M2|2024-03-05|100.0%|110.0%|99.2%|109.1%|标准产能可能有误")}},
        {"月",
         {u8("M1|2024-03|100.0%|85.2%|97.8%|83.3%|"), u8("M2|2024-03|95.5%|95.7%|97.5%|89.1%|")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.period);
        find<QComboBox>(window, "组合框期间")->setCurrentText(u8(c.period));
        analyse(window);
        EXPECT_EQ(rows(*window.list(), {0, 1, 8, 9, 10, 11, 12}), c.figures);
        EXPECT_EQ(rows(*window.apartList(), {2, 3}), QStringList({u8("M3|标准产能为空或不是数字")}));
        EXPECT_EQ(find<QLabel>(window, "标签提示")->text(), u8("共 5 份日报，计入 4 份，另列 1 份"));
    }

    // A filter narrows to one machine; an empty period says so.
    find<QLineEdit>(window, "编辑框机台号")->setText(u8("M1"));
    analyse(window);
    EXPECT_EQ(window.list()->rowCount(), 1);
    setRange(window, "2024-04-01", "2024-04-30");
    analyse(window);
    EXPECT_EQ(window.list()->rowCount(), 0);
    EXPECT_EQ(window.apartList()->rowCount(), 0);
    EXPECT_EQ(find<QLabel>(window, "标签提示")->text(), u8("所选期间没有日报"));
}

TEST_F(AnalysisWindowTest, ChartsOfStopsDefectsAndTheWeeklyTrend)
{
    ui::AnalysisWindow window(context());
    setRange(window, "2024-03-01", "2024-03-31");
    analyse(window);

    click(window, "按钮停机损失");
    ui::ChartData chart = window.charts()->panel()->chartData();
    EXPECT_EQ(chart.kind, ui::ChartData::Kind::StackedBar);
    EXPECT_EQ(chart.categories, QStringList({u8("M1"), u8("M2")}));
    ASSERT_EQ(chart.series.size(), 6);
    EXPECT_EQ(chart.series[0].name, u8("计划停机"));
    EXPECT_EQ(chart.series[0].values, QList<double>({60, 0}));
    EXPECT_EQ(chart.series[1].name, u8("故障"));
    EXPECT_EQ(chart.series[1].values, QList<double>({0, 60}));

    find<QComboBox>(window, "组合框不良按")->setCurrentText(u8("不良类别"));
    click(window, "按钮不良柏拉图");
    chart = window.charts()->panel()->chartData();
    EXPECT_EQ(chart.kind, ui::ChartData::Kind::Pareto);
    EXPECT_EQ(chart.categories, QStringList({u8("缺料"), u8("麻面")}));
    ASSERT_EQ(chart.series.size(), 2);
    EXPECT_EQ(chart.series[0].values, QList<double>({50, 40}));
    EXPECT_NEAR(chart.series[1].values.value(0), 50.0 / 90 * 100, 1e-9);
    EXPECT_EQ(chart.series[1].values.value(1), 100);

    // By mould: the moulding reports' shots name it; a trimming report's shots with the same Id do not count.
    execute(u8("INSERT INTO mould (模具型号) VALUES ('MJ-7'), ('MJ-9')"));
    execute(u8("INSERT INTO mould_shots (模具Id, 来源, 报表, 报表Id, 模数) SELECT Id, '日报', 'cxrb', 1, 100 FROM mould "
               "WHERE 模具型号 = 'MJ-7' UNION ALL SELECT Id, '日报', 'cxrb', 4, 100 FROM mould WHERE 模具型号 = 'MJ-7' "
               "UNION ALL SELECT Id, '日报', 'cbrb', 3, 100 FROM mould WHERE 模具型号 = 'MJ-9'"));
    analyse(window);
    find<QComboBox>(window, "组合框不良按")->setCurrentText(u8("模具"));
    click(window, "按钮不良柏拉图");
    chart = window.charts()->panel()->chartData();
    EXPECT_EQ(chart.categories, QStringList({u8("MJ-7"), u8("(未指定模具)")}));
    ASSERT_EQ(chart.series.size(), 2);
    EXPECT_EQ(chart.series[0].values, QList<double>({50, 40}));
    // Only moulding reports name a mould.
    const auto choices = [&window] {
        QStringList texts;
        const auto *combo = find<QComboBox>(window, "组合框不良按");
        for (int i = 0; i < combo->count(); ++i)
            texts << combo->itemText(i);
        return texts;
    };
    EXPECT_TRUE(choices().contains(u8("模具")));
    find<QComboBox>(window, "组合框工序")->setCurrentIndex(1);
    EXPECT_FALSE(choices().contains(u8("模具")));
    find<QComboBox>(window, "组合框工序")->setCurrentIndex(0);

    click(window, "按钮OEE趋势");
    chart = window.charts()->panel()->chartData();
    EXPECT_EQ(chart.kind, ui::ChartData::Kind::Line);
    EXPECT_EQ(chart.categories, QStringList({u8("2024-W10")}));
    ASSERT_EQ(chart.series.size(), 2);
    EXPECT_EQ(chart.series[0].name, u8("M1"));
    EXPECT_NEAR(chart.series[0].values.value(0), 1750.0 / 2100 * 100, 1e-9);
}

TEST_F(AnalysisWindowTest, ExportsTheFiguresAndTheReportsLeftApart)
{
    ui::AnalysisWindow window(context());
    setRange(window, "2024-03-01", "2024-03-31");
    find<QComboBox>(window, "组合框期间")->setCurrentText(u8("月"));
    analyse(window);
    click(window, "按钮导出表格");
    ASSERT_EQ(interaction.messages.size(), 1);
    EXPECT_EQ(interaction.messages[0].text,
              u8("导出成功！\n文件已保存到：") + QDir(output::exportFolder()).filePath(u8("生产分析.xls")));

    test::Workbook workbook = test::Workbook::fromFile(QDir(output::exportFolder()).filePath(u8("生产分析.xls")));
    ASSERT_TRUE(workbook.isOpen());
    EXPECT_EQ(workbook.sheetNames(), QStringList({u8("生产分析"), u8("未计入")}));
    workbook.selectSheet(0);
    struct Cell {
        const char *reference;
        const char *text;
    };
    // Three title lines, the header, then M1 and M2 over the month; the shares as the list shows them.
    const Cell figures[] = {{"A1", "生产分析"},
                            {"A2", "成型，按月，2024-03-01 至 2024-03-31"},
                            {"A3", "共 5 份日报，计入 4 份，另列 1 份"},
                            {"A4", "机台号"},
                            {"L4", "OEE"},
                            {"A5", "M1"},
                            {"B5", "2024-03"},
                            {"L5", "83.3%"},
                            {"A6", "M2"},
                            {"M6", "<no text>"}};  // no hint: P is under 100 %
    for (const Cell &c : figures)
        EXPECT_EQ(workbook.text(u8(c.reference)), u8(c.text)) << c.reference;
    ASSERT_TRUE(workbook.cell(u8("C5")).has_value());
    EXPECT_EQ(workbook.cell(u8("C5"))->type, FREEXL_CELL_INT);
    EXPECT_EQ(workbook.cell(u8("C5"))->value.int_value, 2);  // two reports of M1, as a number
    workbook.selectSheet(1);
    EXPECT_EQ(workbook.text(u8("A3")), u8("ID"));
    EXPECT_EQ(workbook.text(u8("C4")), u8("M3"));
    EXPECT_EQ(workbook.text(u8("D4")), u8("标准产能为空或不是数字"));
}

TEST_F(AnalysisWindowTest, OpensTheStopReasonsAndCountsStopsAgainWhenOneIsSaved)
{
    // Opened as the main window opens windows; without one, the clerk is told.
    {
        ui::AnalysisWindow alone(context());
        click(alone, "按钮停机原因");
        EXPECT_EQ(interaction.lastNotice(), u8("无法打开停机原因窗口"));
    }
    app::WindowContext withOpener = context();
    ui::WindowRegistry registry;
    ui::registerAnalysisWindows(registry);
    std::unique_ptr<QWidget> opened;
    withOpener.setWindowOpener([&](const QString &key) {
        opened.reset(registry.create(key, withOpener));
        return opened.get();
    });
    ui::AnalysisWindow window(withOpener);
    setRange(window, "2024-03-01", "2024-03-31");
    analyse(window);
    const auto minutesOf = [&window](const char *category) {
        click(window, "按钮停机损失");
        for (const ui::ChartSeries &series : window.charts()->panel()->chartData().series) {
            if (series.name == u8(category))
                return series.values;
        }
        return QList<double>();
    };
    EXPECT_EQ(minutesOf("故障"), QList<double>({0, 60}));

    click(window, "按钮停机原因");
    auto *reasons = qobject_cast<ui::StopReasonWindow *>(opened.get());
    ASSERT_NE(reasons, nullptr);
    // M2's stop named B: a breakdown, now a mould change.
    const int row = reasons->list()->findRow(u8("B"), 1);
    ASSERT_GE(row, 0);
    reasons->list()->setSelectedRow(row);
    reasons->chooseRow(row);
    ui::setControlText(reasons->control(u8("类别")), u8("换模"));
    const QSignalSpy shown(&window, &ui::AnalysisWindow::loaded);
    click(*reasons, "按钮增加数据");
    EXPECT_EQ(interaction.lastNotice(), u8("更新停机原因成功!"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown.count() > 0 && !window.isLoading(); }, 60000));
    EXPECT_EQ(minutesOf("故障"), QList<double>({0, 0}));
    EXPECT_EQ(minutesOf("换模"), QList<double>({0, 60}));
}

// The light of a share comes from its exact figure, and the text reads in the same light: 85.0091 %
// is green and shows as such, not as a yellow "85.0%".
TEST_F(AnalysisWindowTest, TrafficLightsFollowTheExactShare)
{
    // 9351 of 11000 minutes is 85.0091 %, 7149 of them 64.99 %; every piece the standard allows.
    insert(u8("cxrb"), {{u8("生产日期"), u8("2024-04-02")}, {u8("机台号"), u8("L1")}, {u8("总时间"), u8("183:20")},
                        {u8("作业工时"), u8("155:51")}, {u8("作业数"), u8("15585")}, {u8("不良总数"), u8("0")},
                        {u8("标准产能"), u8("100")}});
    insert(u8("cxrb"), {{u8("生产日期"), u8("2024-04-02")}, {u8("机台号"), u8("L2")}, {u8("总时间"), u8("183:20")},
                        {u8("作业工时"), u8("119:09")}, {u8("作业数"), u8("11915")}, {u8("不良总数"), u8("0")},
                        {u8("标准产能"), u8("100")}});
    insert(u8("cxrb"), {{u8("生产日期"), u8("2024-04-02")}, {u8("机台号"), u8("L3")}, {u8("总时间"), u8("10:00")},
                        {u8("作业工时"), u8("8:30")}, {u8("作业数"), u8("850")}, {u8("不良总数"), u8("0")},
                        {u8("标准产能"), u8("100")}});
    ui::AnalysisWindow window(context());
    setRange(window, "2024-04-01", "2024-04-30");
    analyse(window);
    const QColor red(0xF4, 0xB6, 0xB6), yellow(0xFF, 0xE5, 0x99), green(0xB9, 0xE4, 0xB0);
    const auto tint = [&window](int row, int column) {
        const ui::ReportListModel &model = *window.list()->listModel();
        return model.data(model.index(row, column), Qt::BackgroundRole).value<QColor>();
    };
    struct Case {
        int row;
        const char *a;  // 稼动率A
        QColor light;
    };
    const Case cases[] = {{0, "85.01%", green}, {1, "64.99%", red}, {2, "85.0%", yellow}};
    ASSERT_EQ(window.list()->rowCount(), 3);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.a);
        EXPECT_EQ(window.list()->cellText(c.row, 8), u8(c.a));
        EXPECT_EQ(tint(c.row, 8), c.light);
        // Every piece the standard allows, all good: P and Q are 100 % and green.
        EXPECT_EQ(window.list()->cellText(c.row, 9), u8("100.0%"));
        EXPECT_EQ(tint(c.row, 9), green);
        EXPECT_EQ(window.list()->cellText(c.row, 11), u8(c.a));
        EXPECT_EQ(tint(c.row, 11), c.light);
    }
    // Columns that are no share stay plain.
    EXPECT_FALSE(tint(0, 2).isValid());
}

// A defect count that is no number ("3个") leaves its report apart, out of every figure; a period
// without defects says so instead of drawing an empty chart.
TEST_F(AnalysisWindowTest, DefectParetoLeavesUnreadableCountsApartAndSaysWhenThereAreNone)
{
    addReport("2024-03-06", "M1", "昼", "11:00", "", "", "990", "3", "100", {"3个", "", "", "", "", "", "", ""});
    ui::AnalysisWindow window(context());
    setRange(window, "2024-03-01", "2024-03-31");
    analyse(window);
    EXPECT_EQ(rows(*window.apartList(), {1, 2, 3}),
              QStringList({u8("2024-03-05|M3|标准产能为空或不是数字"), u8("2024-03-06|M1|缺料不是数字")}));
    EXPECT_EQ(find<QLabel>(window, "标签提示")->text(), u8("共 6 份日报，计入 4 份，另列 2 份"));
    find<QComboBox>(window, "组合框不良按")->setCurrentText(u8("不良类别"));
    click(window, "按钮不良柏拉图");
    ui::ChartData chart = window.charts()->panel()->chartData();
    EXPECT_EQ(chart.categories, QStringList({u8("缺料"), u8("麻面")}));
    ASSERT_EQ(chart.series.size(), 2);
    EXPECT_EQ(chart.series[0].values, QList<double>({50, 40}));
    EXPECT_FALSE(window.charts()->panel()->isHidden());

    // Reports without a defect, and a period without reports: told, and the chart goes.
    addReport("2024-04-02", "M1", "昼", "11:00", "", "", "990", "0", "100", {"0", "", "", "", "", "", "", ""});
    for (const char *to : {"2024-04-30", "2024-04-01"}) {
        SCOPED_TRACE(to);
        setRange(window, "2024-04-01", to);
        analyse(window);
        interaction.messages.clear();
        click(window, "按钮不良柏拉图");
        ASSERT_EQ(interaction.messages.size(), 1);
        EXPECT_EQ(interaction.messages[0].text, u8("所选期间计入的日报没有不良，无需绘制柏拉图"));
        EXPECT_TRUE(window.charts()->panel()->isHidden());
    }
}

// A filter with a character the database cannot hold is named, and no read is tried.
TEST_F(AnalysisWindowTest, AFilterTheDatabaseCannotHoldIsNamed)
{
    ui::AnalysisWindow window(context());
    setRange(window, "2024-03-01", "2024-03-31");
    const char *const filters[][2] = {{"编辑框机台号", "机台号"}, {"编辑框型号", "型号"}, {"编辑框作业员", "作业员"}};
    for (const auto &[box, caption] : filters) {
        SCOPED_TRACE(caption);
        analyse(window);
        ASSERT_GT(window.list()->rowCount(), 0);
        find<QLineEdit>(window, box)->setText(u8("M1 \xF0\x9F\x98\x80"));  // an emoji
        analyse(window);
        EXPECT_EQ(find<QLabel>(window, "标签提示")->text(),
                  u8("%1含有数据库无法存储的字符，无法按它查找，请修改%1").arg(u8(caption)));
        EXPECT_EQ(window.list()->rowCount(), 0);
        EXPECT_EQ(window.apartList()->rowCount(), 0);
        // What the clerk typed stays to be mended.
        EXPECT_EQ(find<QLineEdit>(window, box)->text(), u8("M1 \xF0\x9F\x98\x80"));
        find<QLineEdit>(window, box)->clear();
    }
}
