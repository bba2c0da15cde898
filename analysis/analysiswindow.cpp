/*
 * Reads one stage's daily reports in a worker thread and sums each report as it arrives into
 * per-machine, per-period OEE figures. The finished rows are then swapped into the main list, and
 * the reports left apart into the second list. reload() builds the filter from the controls and
 * refuses texts the database cannot store. It lets one read run at a time; a read asked for
 * meanwhile is run again when the running one finishes. Each figure row carries its four traffic
 * lights packed into its row value, and the cell tint reads them back. The charts, printing and
 * export all work from what the last shown read left in m_sums and the lists.
 */
#include "analysis/analysiswindow.h"

#include "analysis/oeestore.h"
#include "analysis/stopreasonwindow.h"
#include "app/programdirectory.h"
#include "app/settings.h"
#include "db/sqltext.h"
#include "output/printsettingswindow.h"
#include "output/tablesheetexport.h"
#include "text/datetimetext.h"
#include "ui/common/chartoverlay.h"
#include "ui/common/listhelpers.h"
#include "ui/common/placedcontrol.h"
#include "ui/common/proportionallayout.h"
#include "ui/common/reportlist.h"
#include "ui/common/waitcursor.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QThread>
#include <QThreadPool>
#include <array>
#include <cmath>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <memory>
#include <utility>

namespace varnok::ui {

using namespace Qt::StringLiterals;
using analysis::Light;
using analysis::Period;
using records::StageKind;

namespace {

constexpr int FirstFigureColumn = 8;  // 稼动率A, 性能P, 良率Q, OEE
// The four shares fill columns 8 to 11; lightTint and packedLights both rely on this span.
constexpr int FigureColumns = 4;
// Chart colours as Windows colour values (red in the lowest byte).
constexpr int BarColour = 0xB47C1F;
constexpr int LineColour = 0x2626D9;
// Series colours are taken by index modulo the table's size, so a seventh category reuses the
// first colour.
const int CategoryColours[] = {0x8C6B1F, 0x2626D9, 0x1A9CF2, 0x2CA02C, 0xBD67A9, 0x7F7F7F};
const int MachineColours[] = {0xB4771F, 0x0E7FFF, 0x2CA02C, 0x2827D6, 0xBD6794, 0x4B568C, 0xC277E3, 0x7F7F7F};

// The lights of a row's four shares, decided from their exact figures, kept in the row's value:
// two bits each, 0 where the share has no figure.
int packedLights(const std::array<analysis::PercentCell, FigureColumns> &cells)
{
    // Example: if share 0's light converts to 2 and share 3's to 0, packed is (2+1) | (0+1)<<6 = 3
    // + 64 = 67; the +1 keeps 0 free to mean no figure.
    int packed = 0;
    for (int i = 0; i < FigureColumns; ++i)
        if (const auto light = cells[static_cast<size_t>(i)].light)
            packed |= (static_cast<int>(*light) + 1) << (2 * i);
    return packed;
}

std::optional<Light> lightAt(int packed, int figure)
{
    // Reads back the two bits of one share; & 3 masks them, and subtracting 1 undoes the offset
    // packedLights adds.
    const int bits = (packed >> (2 * figure)) & 3;
    return bits == 0 ? std::nullopt : std::optional<Light>(static_cast<Light>(bits - 1));
}

// The figure cells in their traffic-light colours; a cell without a figure stays plain.
QColor lightTint(const ReportListModel &model, int row, int column)
{
    // Column 8 is figure 0; columns before or after the four shares get an invalid colour, which
    // leaves them untinted.
    const int figure = column - FirstFigureColumn;
    if (figure < 0 || figure >= FigureColumns)
        return {};
    const auto light = lightAt(model.rowValue(row), figure);
    if (!light)
        return {};
    // Indexed by the light's integer value, so the order of this table must follow the order of
    // the Light values.
    static const QColor colours[] = {QColor(0xF4, 0xB6, 0xB6), QColor(0xFF, 0xE5, 0x99), QColor(0xB9, 0xE4, 0xB0)};
    return colours[static_cast<int>(*light)];
}

ListWindowDesign analysisDesign()
{
    ListWindowDesign d;
    d.objectName = u"AnalysisWindow"_s;
    d.title = u"生产分析"_s;
    d.listName = u"超级列表生产分析"_s;
    // Thirteen headers; their positions must match the cells appended per row in reload(), with
    // the shares starting at FirstFigureColumn.
    d.headers = {u"机台号"_s, u"期间"_s,   u"报表数"_s, u"计划时间(分)"_s, u"作业工时(分)"_s, u"良品数"_s,
                 u"不良数"_s, u"标准数"_s, u"稼动率A"_s, u"性能P"_s,        u"良率Q"_s,         u"OEE"_s,
                 u"提示"_s};
    return d;
}

}  // namespace

AnalysisWindow::AnalysisWindow(const app::WindowContext &context, QWidget *parent)
    : ListWindow(context, analysisDesign(), parent)
{
    // The red and green limits come from the settings file in the program directory and are read
    // only here, so a changed limit shows only in a newly built window.
    const app::OeeLimits limits = app::OeeLimits::load(app::programFile(QString::fromLatin1(app::SettingsFileName)));
    m_thresholds = {limits.red, limits.green};
    buildControls();
    // The tint gets the model and row, and finds the lights in the row value that packedLights
    // set.
    list()->listModel()->setCellTint(lightTint);
    resize(1100, 680);
    attachProportionalLayout(this);
    output::startExportEngine();
    // A stop counts by its reason's category, read with the reports.
    connect(&context.events(), &app::AppEvents::stopReasonsChanged, this, &AnalysisWindow::reload);
    // The first read starts as soon as the window is built, with the default filters.
    reload();
}

void AnalysisWindow::buildControls()
{
    // Each lambda places its widget at x and moves x right, so the order of the calls below sets
    // the order of the controls from left to right.
    int x = 8;
    const auto label = [this, &x](const QString &caption, int width) {
        auto *l = new QLabel(caption, this);
        l->setGeometry(x, 10, width, 24);
        x += width;
    };
    const auto place = [&x](QWidget *w, const QString &name, int width) {
        w->setObjectName(name);
        w->setGeometry(x, 10, width, 26);
        x += width + 10;
    };
    label(u"工序"_s, 32);
    m_stage = new QComboBox(this);
    for (StageKind stage : records::AllStages)
        m_stage->addItem(records::stageTables(stage).name, static_cast<int>(stage));
    place(m_stage, u"组合框工序"_s, 70);
    label(u"期间"_s, 32);
    m_period = new QComboBox(this);
    for (Period p : {Period::Shift, Period::Day, Period::Week, Period::Month})
        m_period->addItem(analysis::periodName(p), static_cast<int>(p));
    // Index 1 is Day, the second choice added above.
    m_period->setCurrentIndex(1);
    place(m_period, u"组合框期间"_s, 64);
    label(u"从"_s, 18);
    const QDate today = QDate::currentDate();
    // The first of the current month: on day 17, addDays(1 - 17) goes back 16 days to day 1.
    m_from = new QDateEdit(today.addDays(1 - today.day()), this);
    m_from->setDisplayFormat(u"yyyy-MM-dd"_s);
    m_from->setCalendarPopup(true);
    place(m_from, u"日期框开始日期"_s, 110);
    label(u"到"_s, 18);
    m_to = new QDateEdit(today, this);
    m_to->setDisplayFormat(u"yyyy-MM-dd"_s);
    m_to->setCalendarPopup(true);
    place(m_to, u"日期框结束日期"_s, 110);
    label(u"机台号"_s, 46);
    place(m_machine = new QLineEdit(this), u"编辑框机台号"_s, 80);
    label(u"型号"_s, 32);
    place(m_model = new QLineEdit(this), u"编辑框型号"_s, 100);
    label(u"作业员"_s, 46);
    place(m_operator = new QLineEdit(this), u"编辑框作业员"_s, 80);
    // At the right end of the filters' row: the reasons the stops are counted by.
    auto *reasons = placedControl(new QPushButton(u"停机原因"_s, this), u"按钮停机原因"_s, QRect(1002, 10, 90, 26));
    connect(reasons, &QPushButton::clicked, this, &AnalysisWindow::openStopReasons);

    // x restarts for the second row, the buttons at y 44.
    x = 8;
    const auto button = [this, &x](const QString &name, const QString &caption, int width, auto slot) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setGeometry(x, 44, width, 28);
        x += width + 10;
        connect(b, &QPushButton::clicked, this, slot);
    };
    button(u"按钮分析"_s, u"分析"_s, 80, &AnalysisWindow::reload);
    button(u"按钮停机损失"_s, u"停机损失"_s, 90, &AnalysisWindow::showStopLosses);
    m_paretoBy = new QComboBox(this);
    // Filled once before the stage signal is connected, using the stage already chosen in m_stage.
    fillParetoChoices();
    connect(m_stage, &QComboBox::currentIndexChanged, this, &AnalysisWindow::fillParetoChoices);
    m_paretoBy->setObjectName(u"组合框不良按"_s);
    m_paretoBy->setGeometry(x, 45, 96, 26);
    x += 100;
    button(u"按钮不良柏拉图"_s, u"不良柏拉图"_s, 100, &AnalysisWindow::showDefectPareto);
    button(u"按钮OEE趋势"_s, u"OEE周趋势"_s, 100, &AnalysisWindow::showOeeTrend);
    button(u"按钮打印"_s, u"打印"_s, 80, &AnalysisWindow::printTable);
    button(u"按钮导出表格"_s, u"导出表格"_s, 90, &AnalysisWindow::exportTable);
    m_status = new QLabel(this);
    m_status->setObjectName(u"标签提示"_s);
    // The status label takes what is left of the row, up to x 1090.
    m_status->setGeometry(x + 10, 44, 1090 - x - 10, 28);

    const QRect listArea(8, 82, 1084, 370);
    placeListArea(listArea);
    auto *apartCaption = new QLabel(u"未计入的日报（缺少或无法识别的数据）"_s, this);
    apartCaption->setGeometry(8, 458, 400, 22);
    m_apart = new ReportList({u"ID"_s, u"生产日期"_s, u"机台号"_s, u"原因"_s}, this);
    m_apart->setObjectName(u"超级列表未计入"_s);
    m_apart->setGeometry(8, 482, 1084, 190);
    // The chart overlay covers part of the list area and is closed with its own button.
    m_charts = new ChartOverlay(this, {.area = rightPartOf(listArea, 760),
                                       .panels = {u"图表生产分析"_s},
                                       .closeButton = {u"按钮关闭图表"_s, u"关闭图表"_s, 80}});
}

void AnalysisWindow::fillParetoChoices()
{
    // Only moulding reports name a mould.
    using analysis::ParetoBy;
    QList<ParetoBy> choices = {ParetoBy::DefectKind, ParetoBy::Model, ParetoBy::Machine, ParetoBy::Operator};
    if (static_cast<StageKind>(m_stage->currentData().toInt()) == StageKind::Moulding)
        choices << ParetoBy::Mould;
    // The choice made before the refill is kept when it is still offered. findData gives -1 when
    // it is not, for example Mould after leaving moulding, and std::max turns that into index 0,
    // the defect kinds. On the first fill there is no current data, so it also lands on 0.
    const QVariant chosen = m_paretoBy->currentData();
    m_paretoBy->clear();
    for (ParetoBy by : choices)
        m_paretoBy->addItem(analysis::paretoByName(by), static_cast<int>(by));
    m_paretoBy->setCurrentIndex(std::max(0, m_paretoBy->findData(chosen)));
}

Period AnalysisWindow::period() const
{
    // buildControls stores the period as each item's data, so the cast gets the enum back whatever
    // the shown text.
    return static_cast<Period>(m_period->currentData().toInt());
}

// What a read in the background hands back: the sums of the reports read and the rows of both
// lists, made there too, so that the event loop only swaps them in.
struct AnalysisWindow::Loaded {
    QString what;  // stage, period and dates read
    // False until the worker's read finishes without breaking off, and also false when the filter
    // was refused.
    bool read = false;
    QString refused;  // why the filter could not be searched for; empty when it could
    // Every row the read delivered, counted or left apart.
    qsizetype rowCount = 0;
    analysis::AnalysisSums sums;
    // Rows of the main list, each with its packed lights as the row value.
    CellStore figures;
    CellStore apart;
};

AnalysisWindow::~AnalysisWindow()
{
    // Blocks until a running read ends, so the thread object is not destroyed while it still runs.
    if (m_worker)
        m_worker->wait();
}

namespace {

// Why a filter text cannot be searched for: a character the database cannot hold matches nothing
// it stores, and the statement could not even be sent. Empty when every filter can.
QString filterRefusal(const analysis::ReportFilter &filter)
{
    // Each caption is paired with its field so the message names the field whose text fails; the
    // first such field is the one reported.
    const std::pair<QString, const QString *> fields[] = {
        {u"机台号"_s, &filter.machine}, {u"型号"_s, &filter.model}, {u"作业员"_s, &filter.operatorName}};
    for (const auto &[caption, value] : fields) {
        if (db::valueProblem(*value, -1) == db::ValueProblem::Unencodable)
            return u"%1含有数据库无法存储的字符，无法按它查找，请修改%1"_s.arg(caption);
    }
    return QString();
}

// Gives the memory that freed figures leave behind back to the system: a million reports' worth
// would otherwise stay with the program after each reload, and grow with the next.
void giveFreedMemoryBack()
{
#ifdef __GLIBC__
    // The trim runs on a pool thread so the event loop does not wait for it; without glibc the
    // function does nothing.
    QThreadPool::globalInstance()->start([] { malloc_trim(0); });
#endif
}

}  // namespace

void AnalysisWindow::reload()
{
    // A second request only sets the flag; the running read's finished handler starts the new one,
    // using the controls as they are at that moment.
    if (m_worker) {
        m_reloadAgain = true;
        return;
    }
    // The three text filters are trimmed, so spaces typed around a machine, model or operator are
    // not searched for.
    analysis::ReportFilter filter;
    filter.stage = static_cast<StageKind>(m_stage->currentData().toInt());
    filter.from = text::isoDateText(m_from->date());
    filter.to = text::isoDateText(m_to->date());
    filter.machine = m_machine->text().trimmed();
    filter.model = m_model->text().trimmed();
    filter.operatorName = m_operator->text().trimmed();
    const Period period = this->period();
    auto result = std::make_shared<Loaded>();
    result->sums = analysis::AnalysisSums(filter.stage, period);
    result->what = u"%1，按%2，%3 至 %4"_s.arg(m_stage->currentText(), m_period->currentText(), filter.from, filter.to);
    result->refused = filterRefusal(filter);
    // A refused filter shows an empty result with the refusal as status and emits loaded at once,
    // without starting a thread.
    if (!result->refused.isEmpty()) {
        showLoaded(std::move(*result));
        emit loaded();
        return;
    }
    // What was shown goes before the next read: a million reports' figures are not held twice.
    list()->listModel()->setStore(CellStore());
    m_apart->listModel()->setStore(CellStore());
    m_sums = analysis::AnalysisSums();
    // The session is opened here: its factory belongs to this thread; the worker only uses it.
    auto session = std::make_shared<db::DbSession>(openSession());
    m_status->setText(u"正在读取日报…"_s);
    // Copied so the worker lambda holds no pointer into the window.
    const analysis::OeeThresholds thresholds = m_thresholds;
    // The lambda captures by value; result is shared with the finished handler, which is its only
    // reader once the thread ends.
    m_worker = QThread::create([filter, period, result, session, thresholds] {
        // Each report is added to the sums as it comes and let go: only the sums and the reports
        // left apart are held.
        result->read = analysis::forEachReportRow(*session, filter, [&](analysis::ReportRow &&row) {
            // Counts every delivered row, including those left apart, for the status line.
            ++result->rowCount;
            const QString why = result->sums.add(row);
            if (!why.isEmpty())
                result->apart.appendRow({row.id, row.date, row.machine, why});
        });
        // The worker closes the session once the read ends, whether or not the read succeeded.
        session->close();
        if (!result->read) {
            // A read broken off shows nothing, not part of the period.
            result->sums = analysis::AnalysisSums(filter.stage, period);
            result->apart.clear();
            return;
        }
        // takePeriodRows hands out each machine and period in name and label order, and empties
        // the per-period sums as it goes.
        result->sums.takePeriodRows([&](const analysis::OeeRow &r) {
            const std::array<analysis::PercentCell, FigureColumns> shares = {
                analysis::percentCell(r.availability, thresholds), analysis::percentCell(r.performance, thresholds),
                analysis::percentCell(r.quality, thresholds), analysis::percentCell(r.oee, thresholds)};
            result->figures.appendRow(
                {r.machine, r.period, QString::number(r.reports), QString::number(r.plannedMinutes),
                 QString::number(r.workMinutes), QString::number(r.good), QString::number(r.defects),
                 QString::number(qRound64(r.capacityPieces)), shares[0].text, shares[1].text, shares[2].text,
                 shares[3].text, r.performanceOver100() ? u"标准产能可能有误"_s : QString()},
                packedLights(shares));
        });
    });
    // Runs in this window's thread after the worker finishes, because this is the connection's
    // context object.
    connect(m_worker, &QThread::finished, this, [this, result] {
        m_worker->deleteLater();
        // Cleared before reload() below, so that call starts a read instead of only setting the
        // flag again.
        m_worker = nullptr;
        if (m_reloadAgain) {
            // Superseded: what it read is let go unseen.
            m_reloadAgain = false;
            *result = Loaded();
            // Memory from the dropped figures is returned before the new read starts filling up
            // again.
            giveFreedMemoryBack();
            reload();
            return;
        }
        // The moved-from result leaves only empty members in the shared object.
        showLoaded(std::move(*result));
        emit loaded();
    });
    m_worker->start();
}

void AnalysisWindow::showLoaded(Loaded &&result)
{
    // From here on, m_sums is what the charts and the status counts use.
    m_sums = std::move(result.sums);
    m_loadedWhat = result.what;
    list()->listModel()->setStore(std::move(result.figures));
    autoSizeColumns(*list());
    m_apart->listModel()->setStore(std::move(result.apart));
    autoSizeColumns(*m_apart);
    // The stores replaced above have been freed, so their memory can be returned.
    giveFreedMemoryBack();
    // The status follows this precedence: the refusal, then a broken read, then no reports, and
    // otherwise the total, counted and apart counts.
    if (!result.refused.isEmpty())
        m_status->setText(result.refused);
    else if (!result.read)
        m_status->setText(u"读取日报失败，请检查数据库连接"_s);
    else if (result.rowCount == 0)
        m_status->setText(u"所选期间没有日报"_s);
    else
        m_status->setText(u"共 %1 份日报，计入 %2 份，另列 %3 份"_s.arg(result.rowCount)
                              .arg(m_sums.counted())
                              .arg(m_sums.apart()));
}

void AnalysisWindow::showStopLosses()
{
    // Machines come in name order, and only those with stop minutes above zero.
    const QList<analysis::MachineStops> stops = m_sums.stops();
    ChartData chart;
    chart.kind = ChartData::Kind::StackedBar;
    chart.title = u"各机台停机分钟（按类别）"_s;
    chart.yAxisTitle = u"分钟"_s;
    for (const analysis::MachineStops &machine : stops)
        chart.categories << machine.machine;
    const QStringList &categories = analysis::stopCategories();
    // One series per stop category. A machine without minutes in a category gets 0 from
    // QMap::value, which keeps every series aligned with chart.categories.
    for (int i = 0; i < categories.size(); ++i) {
        ChartSeries series{categories[i], CategoryColours[i % std::size(CategoryColours)], std::nullopt, {}};
        for (const analysis::MachineStops &machine : stops)
            series.values << static_cast<double>(machine.minutes.value(categories[i]));
        chart.series << series;
    }
    m_charts->show(chart);
}

void AnalysisWindow::showDefectPareto()
{
    const auto by = static_cast<analysis::ParetoBy>(m_paretoBy->currentData().toInt());
    // pareto drops bars without defects, so this list is empty when no counted report had any.
    const QList<analysis::ParetoBar> bars = m_sums.pareto(by);
    if (bars.isEmpty()) {
        // An empty chart would look like a chart that failed to draw.
        m_charts->close();
        interaction().message(u"不良柏拉图"_s, u"所选期间计入的日报没有不良，无需绘制柏拉图"_s,
                              app::Interaction::Icon::Information);
        return;
    }
    ChartData chart;
    chart.kind = ChartData::Kind::Pareto;
    chart.title = u"不良柏拉图（按%1）"_s.arg(analysis::paretoByName(by));
    chart.yAxisTitle = u"不良数"_s;
    ChartSeries counts{u"不良数"_s, BarColour, std::nullopt, {}};
    ChartSeries cumulative{u"累计百分比"_s, LineColour, std::nullopt, {}};
    // Bars come largest first, and the line rises to 100 % at the last bar; for example, counts 6,
    // 3 and 1 give 60, 90 and 100.
    for (const analysis::ParetoBar &bar : bars) {
        chart.categories << bar.label;
        counts.values << bar.count;
        cumulative.values << bar.cumulativePercent;
    }
    chart.series = {counts, cumulative};
    m_charts->show(chart);
}

void AnalysisWindow::showOeeTrend()
{
    // The weeks are the ISO weeks in which any machine worked, in order; each machine's list has
    // one entry per week.
    const analysis::OeeTrend trend = m_sums.trend();
    ChartData chart;
    chart.kind = ChartData::Kind::Line;
    chart.title = u"各机台OEE周趋势"_s;
    chart.yAxisTitle = u"OEE %"_s;
    chart.categories = trend.weeks;
    // i counts machines in the trend's iteration order and is used only to pick a colour.
    int i = 0;
    for (auto it = trend.machines.cbegin(); it != trend.machines.cend(); ++it, ++i) {
        // Colours cycle, so a ninth machine reuses the first colour.
        ChartSeries series{it.key(), MachineColours[i % std::size(MachineColours)], std::nullopt, {}};
        // A week without a figure has no point, rather than one at 0.
        for (const std::optional<double> &oee : it.value())
            series.values << (oee ? *oee * 100 : std::nan(""));
        chart.series << series;
    }
    m_charts->show(chart);
}

void AnalysisWindow::exportTable()
{
    // The wait cursor lasts until the function returns, which covers writing the file.
    const WaitCursor wait;
    // Copies a list's row texts into the vector form that TableSheet takes.
    const auto rowsOf = [](const ReportList &list) {
        std::vector<QStringList> rows;
        for (const QStringList &row : listRowTexts(list))
            rows.push_back(row);
        return rows;
    };
    const auto headersOf = [](const ReportList &list) {
        QStringList headers;
        for (int column = 0; column < list.columnCount(); ++column)
            headers << list.model()->headerData(column, Qt::Horizontal).toString();
        return headers;
    };
    output::TableSheet figures;
    figures.sheetName = u"生产分析"_s;
    // The title lines repeat what was read and the status, so the sheet tells which period and
    // which counts it holds.
    figures.titleLines = {u"生产分析"_s, m_loadedWhat, m_status->text()};
    figures.headers = headersOf(*list());
    figures.rows = rowsOf(*list());
    figures.numberColumns = {2, 3, 4, 5, 6, 7};  // 报表数 ... 标准数; the percentages stay as shown
    QList<output::TableSheet> sheets = {figures};
    // The second sheet is written only when some report was left apart.
    if (m_apart->rowCount() > 0) {
        output::TableSheet apart;
        apart.sheetName = u"未计入"_s;
        apart.titleLines = {u"未计入的日报"_s, m_loadedWhat};
        apart.headers = headersOf(*m_apart);
        apart.rows = rowsOf(*m_apart);
        sheets << apart;
    }
    const QString fileName = u"生产分析.xls"_s;
    // The file name is fixed, so every export uses the same name.
    output::tellExportResult(interaction(), output::exportTableSheets(sheets, fileName), false, fileName);
}

void AnalysisWindow::openStopReasons()
{
    // openWindow gives false when the window could not be opened; the user is then told, rather
    // than seeing nothing happen.
    if (!context().openWindow(StopReasonWindow::windowKey()))
        interaction().failureNotice(u"无法打开停机原因窗口"_s);
}

void AnalysisWindow::printTable()
{
    // Only the main list is passed; the list of reports left apart is not printed.
    output::openPrintSettings(context(), this, list(), u"生产分析"_s, m_status->text(), QString(), QString(),
                              output::PrintedColumns::ShownTicked);
}

}  // namespace varnok::ui
