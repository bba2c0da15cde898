/*
 * Builds the product change window on the shared DataWindow. changeDesign lists the fields, and
 * arrangeForm moves them into two top rows and two side-by-side groups of before and after values.
 * A search panel and a chart overlay are then added over the list. Choosing a model fills both
 * value columns from the product, and the clerk edits the 现 boxes and adds the record. Searches
 * and analyses read the panel's ticks, leave the decision to productchangerules, then run the
 * query or merge and chart the list.
 */
#include "masterdata/productchangewindow.h"

#include "db/recordlookups.h"
#include "masterdata/productchangerules.h"
#include "text/datetimetext.h"
#include "ui/common/chartoverlay.h"
#include "ui/common/draggablepanel.h"
#include "ui/common/searchpanel.h"
#include "ui/common/listhelpers.h"
#include "ui/common/reportlist.h"
#include "ui/common/waitcursor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace varnok::ui {

namespace {

constexpr int Margin = 12;
constexpr int ControlHeight = 26;

// The search panel's width without and with the second range.
constexpr int NarrowPanel = 250;
constexpr int WidePanel = 460;
constexpr int PanelHeight = 212;

// Gives "1月" to "12月", the same form thisMonth takes below, so the initial value is one of the
// items.
QStringList monthItems()
{
    QStringList items;
    for (int month = 1; month <= 12; ++month)
        items << QString::number(month) + u"月"_s;
    return items;
}

// The label the data window put beside a control.
QLabel *labelOf(QWidget *window, QWidget *control)
{
    // Only the window's direct children are searched. A control with no label gives null, and
    // place then moves the control alone.
    for (auto *label : window->findChildren<QLabel *>(Qt::FindDirectChildrenOnly)) {
        if (label->buddy() == control)
            return label;
    }
    return nullptr;
}

}  // namespace

DataWindowDesign ProductChangeWindow::changeDesign()
{
    DataWindowDesign d;
    d.objectName = u"ProductChangeWindow"_s;
    d.title = u"成品变更记录"_s;
    d.table = u"Material_change"_s;
    d.listName = u"超级列表成品变更"_s;
    // Counting Id as 0, this order puts 产品型号 at 1, the date at 2, the 11 原 boxes at 3–13, the 11 现
    // boxes at 14–24, and 月份 and 次数 at 25 and 26. These are the positions ChangeModelColumn,
    // ChangeMonthColumn and ChangeCountColumn name.
    d.fields = {
        combo(u"产品型号"_s).pickFrom(u"data_base"_s, u"产品型号"_s),
        date(u"变更日期"_s).named(u"日期框_变更日期"_s),
    };
    const QList<masterdata::ChangePair> &pairs = masterdata::productChangePairs();
    for (const masterdata::ChangePair &pair : pairs)
        d.fields << edit(pair.before);
    for (const masterdata::ChangePair &pair : pairs)
        d.fields << edit(pair.after);
    // A change is mostly recorded in the month it is made.
    const QString thisMonth = QString::number(QDate::currentDate().month()) + u"月"_s;
    d.fields << combo(u"月份"_s).withItems(monthItems()).initially(thisMonth)
             << edit(u"次数"_s).initially(u"1"_s).number()
             << combo(u"变更人"_s).pickStaff(u"职位"_s, u"生产部主管"_s)
             << combo(u"填写记录"_s).withItems({u"是"_s, u"否"_s}) << edit(u"变更原因"_s);

    d.save = {u"按钮增加设备"_s, u"增加"_s};
    d.saveCaptionModify.clear();
    d.remove = {u"按钮_删除设备"_s, u"删除"_s};
    d.reload = {u"按钮_获取列表设备"_s, u"刷新列表"_s};
    d.modeRadioButtons = false;
    // A stored record is never changed here: a save while one is chosen fails like an add.
    d.notices = {u"添加记录成功!"_s, u"添加记录失败!"_s,     u"添加记录成功!"_s,
                 u"添加记录失败!"_s, u"删除方法变更成功!"_s, u"删除方法变更失败!"_s};
    // The base lays the fields out in three columns; arrangeForm puts them in their places within
    // the same room.
    d.formColumns = 3;
    d.labelWidth = 84;
    d.controlWidth = 214;
    d.listHeight = 300;
    return d;
}

ProductChangeWindow::ProductChangeWindow(const app::WindowContext &context, QWidget *parent)
    : DataWindow(context, changeDesign(), parent)
{
    // The form is arranged before the panel and charts are built over the list, and finishSetUp
    // comes only once every control exists.
    arrangeForm();
    // textActivated fires when the clerk picks a model, not when code sets the box's text.
    connect(qobject_cast<QComboBox *>(control(u"产品型号"_s)), &QComboBox::textActivated, this,
            &ProductChangeWindow::fillFromProduct);
    buildSearchPanel();
    buildCharts();
    finishSetUp();
}

void ProductChangeWindow::arrangeForm()
{
    // The room the base gave the form: its width less the margins, its rows' height.
    const QRect room(Margin, Margin, sidePanel().x() - 2 * Margin, sidePanel().height());
    // Moves a control and its label into parent at (x, y). The label gets labelWidth less 6, and
    // the control starts labelWidth to the right.
    const auto place = [this](QWidget *parent, const QString &column, int x, int y, int labelWidth, int width) {
        QWidget *box = control(column);
        if (QLabel *label = labelOf(this, box)) {
            label->setParent(parent);
            label->setGeometry(x, y, labelWidth - 6, ControlHeight);
        }
        box->setParent(parent);
        box->setGeometry(x + labelWidth, y, width, ControlHeight);
    };

    // Two rows of what the change is about, four pairs to a row.
    constexpr int Gap = 14;
    constexpr int TopLabel = 70;
    // For a room 876 wide, pair = (876 + 14) / 4 = 222 and topControl = 222 − 14 − 70 = 138.
    const int pair = (room.width() + Gap) / 4;
    const int topControl = pair - Gap - TopLabel;
    const QStringList first = {u"产品型号"_s, u"变更日期"_s, u"月份"_s, u"次数"_s};
    for (int i = 0; i < first.size(); ++i)
        place(this, first[i], room.x() + i * pair, room.y(), TopLabel, topControl);
    const QStringList second = {u"变更人"_s, u"填写记录"_s};
    for (int i = 0; i < second.size(); ++i)
        place(this, second[i], room.x() + i * pair, room.y() + 30, TopLabel, topControl);
    // 变更原因 starts at the third pair and spans the fourth. At room width 876 its control is 222 +
    // 138 = 360 wide and ends at 2·222 + 70 + 360 = 874, inside the room.
    place(this, u"变更原因"_s, room.x() + 2 * pair, room.y() + 30, TopLabel, pair + topControl);

    // The values before the change, and beside them the boxes the clerk edits.
    const int groupTop = room.y() + 64;
    const int groupWidth = (room.width() - 10) / 2;
    // room.bottom() is the last pixel row, so + 1 reaches the room's bottom edge.
    const int groupHeight = room.bottom() + 1 - groupTop;
    auto *before = new QGroupBox(u"变更前的数据"_s, this);
    before->setObjectName(u"分组框原数据"_s);
    before->setGeometry(room.x(), groupTop, groupWidth, groupHeight);
    auto *after = new QGroupBox(u"请在这里修改"_s, this);
    after->setObjectName(u"分组框1"_s);
    after->setGeometry(room.right() + 1 - groupWidth, groupTop, groupWidth, groupHeight);

    constexpr int GroupLabel = 80;
    constexpr int Inset = 8;
    constexpr int TitleRoom = 24;
    // Two pairs go to a group row. At room width 876, groupWidth = 433, cell = (433 − 16 + 12) / 2
    // = 214 and groupControl = 214 − 12 − 80 = 122.
    const int cell = (groupWidth - 2 * Inset + 12) / 2;
    const int groupControl = cell - 12 - GroupLabel;
    // Six rows hold the 11 pairs two to a row, and the pitch never falls below one control height
    // plus 2.
    const int rows = 6;
    const int pitch = std::max(ControlHeight + 2, (groupHeight - TitleRoom - Inset) / rows);
    const QList<masterdata::ChangePair> &pairs = masterdata::productChangePairs();
    for (int i = 0; i < pairs.size(); ++i) {
        const int x = Inset + (i % 2) * cell;
        const int y = TitleRoom + (i / 2) * pitch;
        // The same position in both groups puts each 原 box level with its 现 box.
        place(before, pairs[i].before, x, y, GroupLabel, groupControl);
        place(after, pairs[i].after, x, y, GroupLabel, groupControl);
    }
}

void ProductChangeWindow::buildSearchPanel()
{
    const QRect save = saveButton()->geometry();
    const QRect listArea = list()->geometry();
    const SearchPanel search(this, context(), QPoint(Margin, save.y()),
                             QRect(listArea.x() + 8, listArea.y() + 8, NarrowPanel, PanelHeight),
                             u"分组框搜索分析成品变更记录"_s, u"搜索分析"_s, {u"单选框搜开"_s, u"单选框关搜"_s});
    // The frame and group are kept for sizePanel, which resizes them by hand.
    m_searchGroup = search.group();
    m_panel = search.frame();
    // Sized here (narrow, or wide for a comparison), not scaled with the window.
    search.frame()->setScalesContents(false);
    m_byModel = search.tick(u"按型号"_s, u"选择框型号"_s, QRect(10, 22, 90, 22));
    m_byDate = search.tick(u"按日期"_s, u"选择框日期"_s, QRect(110, 22, 100, 22));
    m_byMonth = search.tick(u"按月显示"_s, u"选择框按月"_s, QRect(10, 46, 90, 22));
    m_compare = search.tick(u"按日期分析对比"_s, u"选择框日期分析对比"_s, QRect(110, 46, 120, 22));

    m_searchModel =
        search.distinctRow(u"型号"_s, u"组合框搜索型号"_s, {u"Material_change"_s, u"产品型号"_s}, 76);
    const DateBoxes dates = search.monthToDateRows({}, 106, 30);
    m_from = dates.from;
    m_to = dates.to;

    // The second range: laid out for a comparison, searched by nothing.
    constexpr int Right = NarrowPanel;
    // The compare range starts at x 250, the narrow panel's width, so it fits only inside the
    // 460-wide panel.
    QLabel *compareTitle = search.label(u"分析对比"_s, QRect(Right, 76, 190, 24));
    compareTitle->setObjectName(u"标签分析对比"_s);
    compareTitle->setAlignment(Qt::AlignCenter);
    const DateBoxes second =
        search.monthToDateRows({u"日期框开始日期2"_s, u"日期框结束日期2"_s}, 106, 30, {.x = Right});
    m_compareOnly << compareTitle << second.from << second.to;
    for (QLabel *caption : second.captions)
        m_compareOnly << caption;

    const QList<QPushButton *> buttons =
        search.buttons({{u"搜索"_s, u"按钮_搜索异动"_s, 80}, {u"变更分析"_s, u"按钮变更分析"_s, 90}});
    connect(buttons[0], &QPushButton::clicked, this, &ProductChangeWindow::searchChanges);
    connect(buttons[1], &QPushButton::clicked, this, &ProductChangeWindow::analyseChanges);

    connect(m_compare, &QCheckBox::toggled, this, &ProductChangeWindow::applyPanelLayout);
    for (QCheckBox *box : {m_byModel, m_byDate, m_byMonth})
        connect(box, &QCheckBox::clicked, m_compare, [this] { m_compare->setChecked(false); });
    // Run once here so the panel starts narrow with the second range hidden.
    applyPanelLayout();
}

void ProductChangeWindow::applyPanelLayout()
{
    const bool comparing = m_compare->isChecked();
    // Comparing clears the three search ticks, so a search or analysis with only the comparison
    // ticked is refused.
    if (comparing) {
        for (QCheckBox *box : {m_byModel, m_byDate, m_byMonth})
            box->setChecked(false);
    }
    for (QWidget *widget : m_compareOnly)
        widget->setVisible(comparing);
    sizePanel();
    // Widened, it comes over a chart beside it.
    if (comparing)
        m_panel->raise();
}

void ProductChangeWindow::sizePanel()
{
    // The panel keeps its design size whatever the window's: its controls do not scale.
    const int width = m_compare->isChecked() ? WidePanel : NarrowPanel;
    m_panel->resize(width, PanelHeight);
    m_searchGroup->resize(width - 12, PanelHeight - 10);
    // Widened near the right edge, the panel stays inside the window.
    if (m_panel->geometry().right() >= this->width())
        m_panel->move(std::max(0, this->width() - width), m_panel->y());
}

void ProductChangeWindow::resizeEvent(QResizeEvent *event)
{
    DataWindow::resizeEvent(event);
    // m_panel stays null until buildSearchPanel has run, so a resize before then is left to the
    // base alone.
    if (m_panel)
        sizePanel();
}

void ProductChangeWindow::buildCharts()
{
    // Over the right part of the list, until closed.
    m_charts = new ChartOverlay(this, {.area = rightPartOf(list()->geometry(), 600),
                                       .panels = {u"柱状图控件成品变更"_s, u"曲线图成品变更"_s},
                                       .closeButton = {u"超级按钮3"_s, u"关闭柱状图   "_s, 106}});
}

ChartPanel *ProductChangeWindow::barChart() const
{
    return m_charts->panel(ChartData::Kind::Bar);
}

ChartPanel *ProductChangeWindow::lineChart() const
{
    return m_charts->panel(ChartData::Kind::Line);
}

void ProductChangeWindow::fillFromProduct(const QString &model)
{
    const WaitCursor wait;
    db::DbSession session = openSession();
    const records::ProductRecord product = db::findProduct(session, model);
    // An unknown model leaves every box as it was.
    if (product.isEmpty())
        return;
    // Both columns start at the present value, so a 现 box the clerk leaves alone matches its 原
    // box.
    for (const masterdata::ChangePair &pair : masterdata::productChangePairs()) {
        setText(pair.before, product.value(pair.product));
        setText(pair.after, product.value(pair.product));
    }
}

bool ProductChangeWindow::prepareSave(FormValues &, app::EditMode mode)
{
    // A chosen record is only looked at: saving it again would add a copy, changing it is not done.
    if (mode == app::EditMode::Modify) {
        interaction().failureNotice(design().notices.addFailed);
        return false;
    }
    return true;
}

void ProductChangeWindow::searchChanges()
{
    masterdata::ProductChangeSearch search;
    search.byModel = m_byModel->isChecked();
    search.byDate = m_byDate->isChecked();
    search.byMonth = m_byMonth->isChecked();
    search.start = text::isoDateText(m_from->date());
    search.end = text::isoDateText(m_to->date());
    search.model = m_searchModel->currentText();
    // Refusals from the plan go out with the critical icon.
    runSearch(masterdata::planProductChangeSearch(search), app::Interaction::Icon::Critical);
}

void ProductChangeWindow::analyseChanges()
{
    using Chart = masterdata::ChangeAnalysisPlan::Chart;
    const masterdata::ChangeAnalysisPlan plan =
        masterdata::planProductChangeAnalysis(m_byModel->isChecked(), m_byDate->isChecked(), m_byMonth->isChecked());
    // A refused analysis also closes any chart left open.
    if (plan.chart == Chart::None) {
        closeCharts();
        interaction().failureNotice(plan.refusal);
        return;
    }
    // Model and month analyses read the list again first; a date analysis merges the rows the last
    // search left.
    if (plan.reload)
        reload();
    const bool perModel = plan.chart == Chart::PerModel;
    const int keyColumn = perModel ? masterdata::ChangeModelColumn : masterdata::ChangeMonthColumn;
    // Rows are merged by the key column with 次数 summed. For example, rows A/1, A/2 and B/1 become
    // A 3 and B 1, giving two bars of 3 and 1.
    showMergedRows(keyColumn, {masterdata::ChangeCountColumn});

    ChartData chart;
    // A per-model analysis draws bars across models, and a per-month one draws a line across
    // months.
    chart.kind = perModel ? ChartData::Kind::Bar : ChartData::Kind::Line;
    chart.xAxisTitle = perModel ? u"型号"_s : u"月份"_s;
    ChartSeries series{u"变更次数"_s, masterdata::ChangeChartColour, std::nullopt, {}};
    for (const masterdata::ChangeCount &count : masterdata::changeCounts(listRowTexts(*list()), keyColumn)) {
        chart.categories << count.label;
        series.values << static_cast<double>(count.count);
    }
    chart.series = {series};
    m_charts->show(chart);
}

void ProductChangeWindow::closeCharts()
{
    m_charts->close();
}

}  // namespace varnok::ui
