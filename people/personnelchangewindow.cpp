/*
 * Runs the employee transfer window: the form and record list over ptransfer, a comparison list
 * under it, three kind radios, a search panel and a chart overlay. Choosing a name copies the
 * employee's place from personnel into the form, date changes recount leave or absence days, and
 * saving stamps the month. Searching turns the ticks and dates into a peoplerules plan that fills
 * both lists; analysing repeats the search, merges the lists by month where the chart case asks,
 * then draws what changeChart builds from the list texts.
 */
#include "people/personnelchangewindow.h"

#include "db/lookups.h"
#include "people/stafflists.h"
#include "text/datetimetext.h"
#include "ui/common/chartoverlay.h"
#include "ui/common/listhelpers.h"
#include "ui/common/reportlist.h"
#include "ui/common/searchpanel.h"
#include "ui/common/waitcursor.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <tuple>

using namespace Qt::StringLiterals;

namespace varnok::ui {

namespace {

// Gap left under the comparison list when the window grows to hold it.
constexpr int Margin = 12;
constexpr int ComparisonHeight = 150;
// Also where the charts begin: buildCharts places them this far right of the record list's left
// edge, plus 8 px.
constexpr int PanelWidth = 340;
constexpr int PanelHeight = 276;

// A line chart when plain.line is set, bars otherwise; each plain series becomes one ChartSeries
// in the same order, keeping its name, colour, values and per-point colours.
ChartData chartDataOf(const people::PlainChart &plain)
{
    ChartData data;
    data.kind = plain.line ? ChartData::Kind::Line : ChartData::Kind::Bar;
    data.xAxisTitle = plain.xAxisTitle;
    data.categories = plain.categories;
    for (const people::PlainSeries &s : plain.series)
        data.series << ChartSeries{s.name, s.colour, std::nullopt, s.values, s.pointColours};
    return data;
}

}  // namespace

DataWindowDesign PersonnelChangeWindow::changeDesign()
{
    DataWindowDesign d;
    d.objectName = u"PersonnelChangeWindow"_s;
    d.title = u"人员异动"_s;
    d.table = u"ptransfer"_s;
    d.listName = u"超级列表人员异动"_s;
    // With the Id in cell 0, these fields put 姓名, 请假天数, 旷工天数 and 月份 in cells 1, 12, 14 and 15, the
    // cells peoplerules names, so this order and those constants must change together.
    d.fields = {
        combo(u"姓名"_s).named(u"组合框异动姓名"_s).pickStaff(),
        combo(u"原部门"_s).withItems(people::Departments),
        combo(u"原职位"_s).withItems(people::Positions),
        combo(u"原岗位"_s).withItems(people::Posts),
        date(u"入职日期"_s),
        edit(u"工号"_s),
        combo(u"现部门"_s).withItems(people::Departments),
        combo(u"现职位"_s).withItems(people::Positions),
        combo(u"现岗位"_s).withItems(people::Posts),
        date(u"开始日期"_s),
        date(u"结束日期"_s),
        edit(u"请假天数"_s).number(),
        edit(u"原因概述"_s),
        edit(u"旷工天数"_s).number(),
        edit(u"月份"_s).readOnlyControl(),
        combo(u"次数"_s).withItems(people::Posts),
    };
    d.save = {u"按钮增加信息"_s, u"增加信息"_s};
    d.saveCaptionModify = u"修改信息"_s;
    d.remove = {u"按钮删除"_s, u"删除信息"_s};
    d.reload = {u"按钮人员刷新"_s, u"刷新信息"_s};
    d.addRadio = {u"单选框增加信息"_s, u"增加信息"_s, QString()};
    d.modifyRadio = {u"单选框修改信息"_s, u"修改信息"_s, u"修改模式"_s};
    // Choosing a list row loads it into the form only while the 修改信息 radio is ticked.
    d.rowFillsOnlyWhileModifyTicked = true;
    d.notices = DataWindowDesign::Notices::about(u"人员"_s, u"异动人员数据"_s);
    d.formColumns = 4;
    d.labelWidth = 62;
    d.controlWidth = 128;
    d.sidePanelWidth = 200;
    d.listHeight = 276;
    return d;
}

// The comparison list must exist before buildCharts, whose chart area reaches down to that list's
// bottom.
PersonnelChangeWindow::PersonnelChangeWindow(const app::WindowContext &context, QWidget *parent)
    : DataWindow(context, changeDesign(), parent)
{
    // The comparison list under the record list: the second range of a search.
    const QRect records = list()->geometry();
    auto *caption = new QLabel(u"分析对比列表"_s, this);
    caption->setGeometry(records.x(), records.bottom() + 5, 200, 20);
    // Same headers as the record list, so changeChart can read both lists with the same cell
    // constants.
    m_comparison = new ReportList(listDesign().headers, this);
    m_comparison->setObjectName(u"超级列表人员异动对比"_s);
    m_comparison->setGeometry(records.x(), records.bottom() + 26, records.width(), ComparisonHeight);
    // QRect::bottom is top + height - 1, so the + 1 gives the list's true lower edge before the
    // margin is added.
    resize(width(), m_comparison->geometry().bottom() + 1 + Margin);

    auto *names = qobject_cast<QComboBox *>(control(u"姓名"_s));
    // textActivated fires only when the user picks a name, so the setText calls below and in
    // fillFromEmployee never start a lookup.
    connect(names, &QComboBox::textActivated, this, &PersonnelChangeWindow::fillFromEmployee);
    // Either date changing recounts the days; countDays returns early until both boxes hold a
    // date.
    for (const QString &column : {u"开始日期"_s, u"结束日期"_s})
        connect(qobject_cast<QDateEdit *>(control(column)), &QDateEdit::dateChanged, this,
                &PersonnelChangeWindow::countDays);
    control(u"月份"_s)->setToolTip(u"保存时填入当月"_s);
    // The choices start empty: nothing is saved that the user did not pick.
    for (const FieldSpec &field : design().fields) {
        if (field.kind == ControlKind::Combo)
            setText(field.column, QString());
    }
    // These build order-dependent parts in turn; finishSetUp comes last, once every control
    // exists.
    buildSidePanel();
    buildSearchPanel();
    buildCharts();
    finishSetUp();
}

// The three kind radios share one exclusive button group, laid 64 px apart 34 px below the side
// panel's top; fillFromEmployee and countDays read which one is checked.
void PersonnelChangeWindow::buildSidePanel()
{
    const QRect side = sidePanel();
    auto *kinds = new QButtonGroup(this);
    int x = side.x();
    // Each tuple carries the address of a member pointer, so assigning through radio fills
    // m_transfer, m_leave and m_absence.
    for (auto [radio, caption, name] :
         {std::tuple{&m_transfer, u"变更"_s, u"单选框变更"_s}, std::tuple{&m_leave, u"请假"_s, u"单选框请假"_s},
          std::tuple{&m_absence, u"旷工"_s, u"单选框旷工"_s}}) {
        *radio = new QRadioButton(caption, this);
        (*radio)->setObjectName(name);
        (*radio)->setGeometry(x, side.y() + 34, 62, 26);
        kinds->addButton(*radio);
        x += 64;
    }
    // Switching to leave empties the absence count, and the next line does the reverse, so a
    // switch never leaves the other kind's days behind.
    connect(m_leave, &QRadioButton::clicked, this, [this] { setText(u"旷工天数"_s, QString()); });
    connect(m_absence, &QRadioButton::clicked, this, [this] { setText(u"请假天数"_s, QString()); });
}

void PersonnelChangeWindow::buildSearchPanel()
{
    const QRect records = list()->geometry();
    const SearchPanel search(this, context(), sidePanel().topLeft(),
                             QRect(records.x(), records.y(), PanelWidth, PanelHeight), u"分组框搜索分析"_s,
                             u"搜索分析"_s, {u"单选框搜开"_s, u"单选框关搜"_s});
    m_byName = search.tick(u"按姓名"_s, u"选择框姓名"_s, QRect(10, 28, 74, 22));
    m_byDate = search.tick(u"按日期"_s, u"选择框日期"_s, QRect(86, 28, 74, 22));
    m_leaveTick = search.tick(u"请假"_s, u"选择框请假"_s, QRect(162, 28, 64, 22));
    m_absenceTick = search.tick(u"旷工"_s, u"选择框旷工"_s, QRect(230, 28, 64, 22));
    m_byMonth = search.tick(u"按月显示"_s, u"选择框按月"_s, QRect(10, 52, 90, 22));
    m_compareRanges = search.tick(u"按日期分析对比"_s, u"选择框日期分析对比"_s, QRect(104, 52, 140, 22));
    m_compareByMonth = search.tick(u"按月分析对比 开发中"_s, u"选择框按月分析对比"_s, QRect(10, 76, 200, 22));
    // The name choices come from the 姓名 column of personnel.
    m_searchName =
        search.distinctRow(u"姓名"_s, u"组合框搜索姓名"_s, {u"personnel"_s, u"姓名"_s}, 106, {.width = 160});

    // This month so far, against the whole month before it.
    const DateBoxes first = search.dateRangeRow(u"日期范围"_s, {u"日期框开始日期1"_s, u"日期框结束日期1"_s},
                                                monthToDate(search.today()), 138, 112);
    // The range boxes are kept for search() and for the range names that analyseChanges passes to
    // the charts.
    m_start1 = first.from;
    m_end1 = first.to;
    const DateBoxes second = search.dateRangeRow(u"分析对比"_s, {u"日期框开始日期2"_s, u"日期框结束日期2"_s},
                                                 previousMonth(search.today()), 168, 112);
    m_start2 = second.from;
    m_end2 = second.to;
    const QList<QPushButton *> buttons =
        search.buttons({{u"搜索"_s, u"按钮_搜索异动"_s, 70}, {u"异动分析"_s, u"按钮异动分析"_s, 90}});
    // The buttons come back in the order requested: search first, then analysis.
    connect(buttons[0], &QPushButton::clicked, this, &PersonnelChangeWindow::searchChanges);
    connect(buttons[1], &QPushButton::clicked, this, &PersonnelChangeWindow::analyseChanges);

    // Closing the search puts the line away; the bars of a comparison go with its tick.
    connect(search.closeRadio(), &QRadioButton::clicked, this, [this] { m_charts->hide(ChartData::Kind::Line); });
    // Ticking does nothing by itself; the bars appear only on the next analysis.
    connect(m_compareRanges, &QCheckBox::toggled, this, [this](bool ticked) {
        if (!ticked)
            m_charts->hide(ChartData::Kind::Bar);
    });
}

// The overlay covers everything right of the search panel down to the comparison list. For
// example, with the record list at x 10, y 100 and 900 wide, the area starts at x 358 and is 10 +
// 900 - 358 = 552 px wide.
void PersonnelChangeWindow::buildCharts()
{
    // Right of the search panel, over both lists.
    const QRect records = list()->geometry();
    const int left = records.x() + PanelWidth + 8;
    const QRect area(left, records.y(), records.right() + 1 - left,
                     m_comparison->geometry().bottom() + 1 - records.y());
    m_charts = new ChartOverlay(this, {.area = area,
                                       .panels = {u"柱状图控件人员异动"_s, u"曲线图人员异动"_s},
                                       .closeButton = {u"按钮关闭图表"_s, u"关闭图表"_s, 86}});
}

ChartPanel *PersonnelChangeWindow::barChart() const
{
    return m_charts->panel(ChartData::Kind::Bar);
}

ChartPanel *PersonnelChangeWindow::lineChart() const
{
    return m_charts->panel(ChartData::Kind::Line);
}

// Looks the employee up by name in personnel; the values come back in the order asked for, so
// index 0 to 4 are department, position, post, number and joining date. An unknown name leaves the
// form as it was.
void PersonnelChangeWindow::fillFromEmployee(const QString &name)
{
    // Shows the wait cursor while the lookup runs.
    const WaitCursor wait;
    db::DbSession session = openSession();
    const db::LookupResult found =
        db::lookupFields(session, u"personnel"_s, u"姓名"_s, name,
                         {u"部门"_s, u"职位"_s, u"岗位"_s, u"工号"_s, u"入职日期"_s});
    if (!found.found)
        return;
    // A missing column value becomes empty text instead of stopping the fill.
    const QStringList now = {found.values[0].value_or(QString()), found.values[1].value_or(QString()),
                             found.values[2].value_or(QString())};
    // A transfer starts from where the employee is; leave and absence change nothing.
    const QStringList after = m_transfer->isChecked() ? QStringList{QString(), QString(), QString()} : now;
    const QStringList before = {u"原部门"_s, u"原职位"_s, u"原岗位"_s};
    const QStringList current = {u"现部门"_s, u"现职位"_s, u"现岗位"_s};
    // Former fields always get the register's values; the current ones get them as well, or stay
    // empty for a transfer.
    for (int i = 0; i < 3; ++i) {
        setText(before[i], now[i]);
        setText(current[i], after[i]);
    }
    setText(u"工号"_s, found.values[3].value_or(QString()));
    // The date box cannot be empty: a register without the date leaves what it shows.
    setText(u"入职日期"_s, found.values[4].value_or(QString()));
}

// Only for leave or absence; both dates must parse as ISO dates. From 2024-05-01 to 2024-05-03 the
// ticked kind's field gets "2", and with the dates swapped it gets "-2".
void PersonnelChangeWindow::countDays()
{
    if (!m_leave->isChecked() && !m_absence->isChecked())
        return;
    const auto start = text::parseIsoDate(text(u"开始日期"_s));
    const auto end = text::parseIsoDate(text(u"结束日期"_s));
    if (!start || !end)
        return;
    const QString days = people::dayDifferenceText(*start, *end);
    setText(m_leave->isChecked() ? u"请假天数"_s : u"旷工天数"_s, days);
    // The other kind's count is emptied, so a record carries only one of the two counts.
    setText(m_leave->isChecked() ? u"旷工天数"_s : u"请假天数"_s, QString());
}

// Returns true every time, so saving is never held back here; the edit mode is not used.
bool PersonnelChangeWindow::prepareSave(FormValues &values, app::EditMode)
{
    // A record saved in May gets "5", both in the saved values and in the read-only 月份 box.
    const QString month = people::monthOfSave(QDate::currentDate());
    values.set(u"月份"_s, month);
    setText(u"月份"_s, month);
    return true;
}

// The 按月 ticks are left out: they shape only the chart, which analyseChanges reads from the ticks
// itself.
people::ChangeSearch PersonnelChangeWindow::search() const
{
    people::ChangeSearch s;
    s.byName = m_byName->isChecked();
    s.byDate = m_byDate->isChecked();
    s.leave = m_leaveTick->isChecked();
    s.absence = m_absenceTick->isChecked();
    s.compareRanges = m_compareRanges->isChecked();
    s.name = m_searchName->currentText();
    s.start1 = m_start1->date();
    s.end1 = m_end1->date();
    s.start2 = m_start2->date();
    s.end2 = m_end2->date();
    return s;
}

void PersonnelChangeWindow::searchChanges()
{
    const people::ChangeSearchPlan plan = people::planChangeSearch(search());
    // The comparison list is cleared first, so a search without a comparison range leaves it empty
    // instead of showing an earlier result.
    m_comparison->deleteAllRows();
    runSearch(plan.records, app::Interaction::Icon::Critical);
    if (plan.comparisonSql.isEmpty())
        return;
    const WaitCursor wait;
    db::DbSession session = openSession();
    // Uses the record list's column layout, so both lists line up cell for cell.
    fillFromQuery(*m_comparison, session, plan.comparisonSql, listDesign().columns);
}

// Runs the search again first, so the chart reads lists made from the ticks and dates as they are
// now, freshly filled before any month merge.
void PersonnelChangeWindow::analyseChanges()
{
    searchChanges();
    // Aggregate initialisation by position: the order must match AnalysisTicks field by field, or
    // ticks would land in the wrong member without a compile error.
    const people::AnalysisTicks ticks{
        m_byName->isChecked(),  m_byDate->isChecked(),        m_leaveTick->isChecked(),     m_absenceTick->isChecked(),
        m_byMonth->isChecked(), m_compareRanges->isChecked(), m_compareByMonth->isChecked()};
    const people::ChartCase chart = people::chartCaseFor(ticks);
    if (people::chartsMonths(chart)) {
        // Rows that share a month become one, with the leave and absence cells as the merged
        // columns; the record list is merged on screen and the comparison list only when the case
        // charts it.
        const QList<int> days = {people::LeaveCell, people::AbsenceCell};
        showMergedRows(people::MonthCell, days);
        if (people::mergesComparisonList(chart))
            mergeRowsByKey(*m_comparison, people::MonthCell, days, true);
    }
    // The rows are read after merging, so a month case charts one row per month.
    const people::PlainChart plain = people::changeChart(chart, listRowTexts(*list()), listRowTexts(*m_comparison),
                                                         people::rangeText(m_start1->date(), m_end1->date()),
                                                         people::rangeText(m_start2->date(), m_end2->date()));
    const ChartData drawn = chartDataOf(plain);
    // No rows, no bars: the chart stays as it was shown or hidden.
    if (plain.line || !plain.categories.isEmpty() || m_charts->isShown(ChartData::Kind::Bar)) {
        m_charts->show(drawn);
        return;
    }
    // Otherwise the empty chart is still handed to the overlay before it closes, so the overlay
    // holds the latest result.
    m_charts->setChart(drawn);
    m_charts->close();
}

void PersonnelChangeWindow::closeCharts()
{
    m_charts->close();
}

}  // namespace varnok::ui
