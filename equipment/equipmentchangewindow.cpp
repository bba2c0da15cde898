/*
 * The repair record window, built by DataWindow from the design that equipmentChangeDesign
 * returns, with a search panel and a trend chart laid over the list. Choosing a 资材编号 copies the
 * machine's columns from table equipment through the design's lookup. Picking a repair date sets
 * 月份, and prepareSave sets it again from the date before each save, so the trend's month grouping
 * follows the dates. The search panel's ticks, code box and date range become a RepairSearch for
 * planRepairSearch. The trend button reloads every record, merges the rows by month and draws
 * their counts in the overlay. buildSearchPanel and buildChart read the list's geometry, so they
 * run after the base constructor has placed the list, and finishSetUp runs last.
 */
#include "equipment/equipmentchangewindow.h"

#include "equipment/equipmentwindow.h"

#include "equipment/equipmentrules.h"
#include "text/datetimetext.h"
#include "ui/common/chartoverlay.h"
#include "ui/common/listhelpers.h"
#include "ui/common/reportlist.h"
#include "ui/common/searchpanel.h"
#include "ui/common/waitcursor.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace Qt::StringLiterals;

namespace varnok::ui {

namespace {

constexpr int Magenta = 16711935;  // a Windows colour value
// Shared by the search panel and the chart: the chart is this much narrower than the list, so the
// two sit side by side.
constexpr int PanelWidth = 270;

// What a machine's record in equipment gives a new repair record.
const QStringList MachineColumns = {u"设备编号"_s, u"设备名称"_s, u"使用部门"_s, u"购入日期"_s,
                                    u"存放位置"_s, u"设备状态"_s, u"备注"_s};

}  // namespace

DataWindowDesign EquipmentChangeWindow::equipmentChangeDesign()
{
    DataWindowDesign d;
    d.objectName = u"EquipmentChangeWindow"_s;
    d.title = u"设备异动"_s;
    d.table = u"equipmentchange"_s;
    d.listName = u"超级列表设备异动"_s;
    QStringList months;
    // Gives "1月" to "12月", the same form repairMonthOf returns, so a derived month is always one
    // of the items.
    for (int month = 1; month <= 12; ++month)
        months << QString::number(month) + u"月"_s;
    d.fields = {
        combo(u"资材编号"_s).pickFrom(u"equipment"_s, u"资材编号"_s),
        edit(u"设备编号"_s),
        edit(u"设备名称"_s),
        edit(u"使用部门"_s),
        edit(u"购入日期"_s).withDatePicker(u"日期框_时间1"_s),
        edit(u"存放位置"_s),
        // A repair is recorded on its day, most of the time; its month follows the date.
        edit(u"维修日期"_s).withDatePicker(u"日期框_时间"_s).initially(text::isoDateText(QDate::currentDate())),
        edit(u"维修原因"_s),
        edit(u"更换配件"_s),
        edit(u"维修人员"_s),
        combo(u"设备状态"_s).withItems({u"正常"_s, u"停机"_s, u"维修"_s}),
        combo(u"填写记录"_s).withItems({u"是"_s, u"否"_s}),
        edit(u"备注"_s),
        combo(u"月份"_s).withItems(months).initially(equipment::repairMonthOf(text::isoDateText(QDate::currentDate()))),
        edit(u"次数"_s).initially(u"1"_s),
    };
    // Looks the chosen 资材编号 up in the 资材编号 column of equipment, and starts with no fills.
    DataWindowDesign::LookupFill machine{u"资材编号"_s, u"equipment"_s, u"资材编号"_s, {}};
    // Each machine column is copied to the column of the same name, because both tables use the
    // same column names.
    for (const QString &column : MachineColumns)
        machine.fills.append({column, column});
    d.lookups = {machine};
    useEquipmentButtons(d, u"增加"_s, u"删除"_s);
    d.formColumns = 5;
    d.labelWidth = 66;
    d.controlWidth = 130;
    d.listHeight = 400;
    return d;
}

EquipmentChangeWindow::EquipmentChangeWindow(const app::WindowContext &context, QWidget *parent)
    : DataWindow(context, equipmentChangeDesign(), parent)
{
    QPushButton *save = saveButton();
    // The add radio renames the save button, and that name stays until something else sets it.
    connect(addRadio(), &QRadioButton::clicked, save, [save] { save->setText(u"增加设备备"_s); });
    control(u"资材编号"_s)->setToolTip(u"选择资材编号后自动填入该设备的资料"_s);
    buildSearchPanel();
    buildChart();
    finishSetUp();
}

void EquipmentChangeWindow::buildSearchPanel()
{
    // The radios on the buttons' row, right of the mode radios; the panel over the list's right end.
    const int y = saveButton()->y() + 2;
    const QRect listArea = list()->geometry();
    // Right edge lined up with the list's: a list at x 10 and width 800 has right() 809, so the
    // panel spans x 540 to 809.
    const QRect panel(listArea.right() + 1 - PanelWidth, listArea.y(), PanelWidth, 198);
    const SearchPanel search(this, context(), QPoint(214, y), panel, u"分组框搜索分析机器"_s, u"搜索分析"_s,
                             {u"单选框搜开"_s, u"单选框关搜"_s});
    m_byCode = search.tick(u"按资材编号"_s, u"选择框资材编号"_s, QRect(10, 26, 110, 22));
    m_byDate = search.tick(u"按日期"_s, u"选择框日期"_s, QRect(130, 26, 110, 22));
    m_searchCode = search.distinctRow(u"资材编号"_s, u"组合框搜索资材编号"_s, {u"equipment"_s, u"资材编号"_s}, 56);
    const DateBoxes dates = search.monthToDateRows({u"日期框开始日期1"_s, u"日期框结束日期1"_s}, 84, 28);
    m_from = dates.from;
    m_to = dates.to;
    const QList<QPushButton *> buttons =
        search.buttons({{u"搜索"_s, u"按钮_搜索异动"_s, 70}, {u"月修走势"_s, u"按钮月修走势"_s, 90}});
    // The buttons come back in the order they were asked for: search first, then the trend.
    connect(buttons[0], &QPushButton::clicked, this, &EquipmentChangeWindow::searchEquipmentChanges);
    connect(buttons[1], &QPushButton::clicked, this, &EquipmentChangeWindow::drawRepairTrend);
    // Closing the search also puts the chart away.
    connect(search.closeRadio(), &QRadioButton::clicked, this, &EquipmentChangeWindow::closeTrend);
}

void EquipmentChangeWindow::buildChart()
{
    // Over the list, left of the search panel, until closed.
    const QRect listArea = list()->geometry();
    // A list 800 wide gives a chart 530 wide. It keeps the list's top, left and height.
    m_chart = new ChartOverlay(
        this, {.area = QRect(listArea.x(), listArea.y(), listArea.width() - PanelWidth, listArea.height()),
               .panels = {u"曲线图设备异动"_s},
               .closeButton = {u"按钮关闭曲线图"_s, u"关闭曲线图"_s, 96}});
}

ChartPanel *EquipmentChangeWindow::trendChart() const
{
    // Lets other code reach the drawn trend through the overlay's panel.
    return m_chart->panel();
}

void EquipmentChangeWindow::datePicked(const QString &column)
{
    // These boxes hold yyyy-MM-dd, as the dates are stored.
    if (const QDateEdit *picker = datePicker(column))
        setText(column, text::isoDateText(picker->date()));
    // Reads back the text just written. Text that is no date gives an empty month, which clears
    // 月份.
    if (column == u"维修日期"_s)
        setText(u"月份"_s, equipment::repairMonthOf(text(column)));
}

bool EquipmentChangeWindow::prepareSave(FormValues &values, app::EditMode)
{
    // The trend counts repairs by 月份: a month that disagrees with the date would count elsewhere.
    if (const QString month = equipment::repairMonthOf(values.value(u"维修日期"_s)); !month.isEmpty())
        values.set(u"月份"_s, month);
    return true;
}

void EquipmentChangeWindow::searchEquipmentChanges()
{
    equipment::RepairSearch search;
    // The RepairSearch takes the panel's state as it is. With neither tick set, planRepairSearch
    // returns a notice and no SQL.
    search.byCode = m_byCode->isChecked();
    search.byDate = m_byDate->isChecked();
    search.code = m_searchCode->currentText();
    search.start = text::isoDateText(m_from->date());
    search.end = text::isoDateText(m_to->date());
    runSearch(equipment::planRepairSearch(search), app::Interaction::Icon::Critical);
}

void EquipmentChangeWindow::drawRepairTrend()
{
    const WaitCursor wait;
    // Every record, whatever was searched.
    reload();
    // Each merged row holds one month, so repairTrend reads one point per month from the list.
    showMergedRows(equipment::RepairMonthColumn, {equipment::RepairCountColumn});
    ChartData chart;
    chart.kind = ChartData::Kind::Line;
    chart.title = u"月修走势"_s;
    chart.xAxisTitle = u"月份"_s;
    chart.yAxisTitle = u"次数"_s;
    ChartSeries repairs{u"维修"_s, Magenta, std::nullopt, {}};
    // Starts at 0, so an empty list still sets the axis maximum to 1.
    qint64 most = 0;
    for (const equipment::TrendPoint &point : equipment::repairTrend(listRowTexts(*list()))) {
        chart.categories << point.month;
        repairs.values << static_cast<double>(point.repairs);
        most = std::max(most, point.repairs);
    }
    chart.series = {repairs};
    // Room above the busiest month, so its point stands clear of the frame.
    chart.maximum = static_cast<double>(most + 1);
    m_chart->show(chart);
}

void EquipmentChangeWindow::closeTrend()
{
    // Reached from the search panel's close radio as well.
    m_chart->close();
}

}  // namespace varnok::ui
