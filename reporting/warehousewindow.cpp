/*
 * Builds the in and out warehouse booking windows on DataWindow. warehouseDesign describes the
 * form, list, buttons and the save and delete stock effects; the constructor then adds the search
 * panel and the chart overlay before finishSetUp. On a save, confirmSave asks before any move
 * would leave a product's stock below zero, and prepareSave fills the two month columns. The save
 * effect moves the stock and leaves the models that have no product row in the save context's
 * notes under UnknownModels; afterSave reads them into m_unknownModels and afterSaveFinished warns
 * about them. Searches are planned by planWarehouseSearch, and the analysis charts the page the
 * list shows.
 */
#include "reporting/warehousewindow.h"

#include "db/recordlookups.h"
#include "orders/orderstore.h"
#include "reporting/reportingstore.h"
#include "text/datetimetext.h"
#include "text/numbertext.h"
#include "ui/common/chartoverlay.h"
#include "ui/common/listhelpers.h"
#include "ui/common/pagingbar.h"
#include "ui/common/reportlist.h"
#include "ui/common/searchpanel.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace Qt::StringLiterals;

namespace varnok::ui {

using reporting::WarehouseDirection;

namespace {

// What tells the two warehouse windows apart, besides their tables.
struct Member {
    // Object name given to the window.
    QString objectName;
    QString title;
    QString bookedName;  // 入库, 出库: in the list's, group's, chart's names and the notices
    // Object name of the booking-date radio on the search panel.
    QString dateSearchName;
};

// Any direction but Out gets the in window's names.
Member memberOf(WarehouseDirection direction)
{
    if (direction == WarehouseDirection::Out)
        return {u"WarehouseOutWindow"_s, u"成品出库日报"_s, u"出库"_s, u"选择框出库日期"_s};
    return {u"WarehouseInWindow"_s, u"成品入库日报"_s, u"入库"_s, u"选择框入库日期"_s};
}

constexpr int ModelColumn = 3;
constexpr int QuantityColumn = 10;
// Colour of the analysis chart's single series.
constexpr int Blue = 0xFF0000;  // a Windows colour value

// Where a booking's stock effect tells the window which models have no product row.
const QString UnknownModels = u"未知型号"_s;

// A key missing from the stored row gives an empty string through QHash::value.
reporting::Booking bookingOf(const QHash<QString, QString> &stored, const QString &quantityColumn)
{
    return {stored.value(u"产品型号"_s), stored.value(quantityColumn)};
}

}  // namespace

// Only describes the window, so it can run before the DataWindow base is constructed.
DataWindowDesign WarehouseWindow::warehouseDesign(WarehouseDirection direction)
{
    const Member m = memberOf(direction);
    const reporting::WarehouseTables &tables = reporting::warehouseTables(direction);
    DataWindowDesign d;
    d.objectName = m.objectName;
    d.title = m.title;
    d.table = tables.table;
    // Name of the list control, for example 超级列表框成品入库日报 for In.
    d.listName = u"超级列表框成品"_s + m.bookedName + u"日报"_s;
    // In list order.
    d.fields = {
        combo(u"订单号"_s).pickFrom(u"po"_s, u"订单号"_s),
        edit(u"客户名称"_s),
        edit(u"产品型号"_s),
        edit(u"材质"_s),
        edit(u"料号"_s),
        edit(u"尺寸规格"_s),
        edit(u"材料批号"_s),
        // Typed as in every other window, or picked.
        edit(u"生产日期"_s)
            .withDatePicker(u"日期框_生产日期"_s)
            .initially(text::plainDateText(QDate::currentDate()))
            .storedAsIsoDate(UnreadableDate::Refused),
        edit(tables.dateColumn)
            .withDatePicker(u"日期框_"_s + tables.dateColumn)
            .initially(text::plainDateText(QDate::currentDate()))
            .storedAsIsoDate(UnreadableDate::Refused),
        edit(tables.quantityColumn).number(),
        combo(u"填表人"_s).pickStaff(u"职位"_s, u"班长"_s),
        combo(u"确认人"_s).pickStaff(u"职位"_s, u"生产部主管"_s),
        combo(u"录入员"_s).pickStaff(u"职位"_s, u"文员"_s),
        edit(u"生产月"_s).named(u"编辑框生产日期按月"_s).readOnlyControl(),
        // The out list has always headed its month column 入库月.
        edit(tables.monthColumn)
            .named(u"编辑框"_s + tables.dateColumn + u"按月"_s)
            .listedAs(u"入库月"_s)
            .readOnlyControl(),
    };
    d.save = {u"按钮增加日报"_s, u"增加日报"_s};
    d.saveCaptionModify = u"修改数据"_s;
    d.remove = {u"按钮_删除日报"_s, u"删除日报"_s};
    d.reload = {u"按钮_获取列表成型"_s, u"刷新列表"_s};
    d.modeRadiosShowOnly = true;
    d.announces.stock = true;
    // A booking moves its product's stock; its delete moves it back.
    const QString quantityColumn = tables.quantityColumn;
    // In Modify mode the stored row supplies the booking to undo. On an add, stored stays empty
    // and the whole typed quantity moves. The lambda's result is the effect's success flag.
    d.effects << SaveEffect{[direction, quantityColumn](SaveContext &c) {
                                std::optional<reporting::Booking> stored;
                                if (c.mode == app::EditMode::Modify)
                                    stored = bookingOf(c.stored, quantityColumn);
                                const reporting::BookingStockResult moved = reporting::moveStockForSave(
                                    c.session, direction, stored, {c.after(u"产品型号"_s), c.after(quantityColumn)});
                                // Inserted even when no model is unknown; joining an empty list
                                // gives an empty text, which afterSave turns back into an empty
                                // list.
                                c.notes.insert(UnknownModels, moved.unknownModels.join(u'\n'));
                                return moved.ok;
                            },
                            [direction, quantityColumn](db::DbSession &session, const QString &,
                                                        const QHash<QString, QString> &stored) {
                                return reporting::moveStockForDelete(session, direction,
                                                                     bookingOf(stored, quantityColumn))
                                    .ok;
                            }};
    d.deleteDescribedBy = {u"订单号"_s, u"产品型号"_s, tables.dateColumn, quantityColumn};
    d.staffCheckedOn = tables.dateColumn;
    d.orderFill.trigger = u"订单号"_s;
    d.orderFill.fromOrder = {{u"产品型号"_s, u"产品型号"_s}};
    // Pairs run form field first, product column second, so the product's 本厂料号 fills the form's
    // 料号.
    d.orderFill.fromProduct = {{u"客户名称"_s, u"客户名称"_s},
                               {u"材质"_s, u"材质"_s},
                               {u"料号"_s, u"本厂料号"_s},
                               {u"尺寸规格"_s, u"尺寸规格"_s}};
    d.orderFill.find = orders::findOrderAndProduct;
    d.notices = DataWindowDesign::Notices::about(m.bookedName + u"日报"_s, u"成品"_s + m.bookedName + u"日报"_s);
    d.formColumns = 3;
    d.labelWidth = 70;
    d.controlWidth = 160;
    d.sidePanelWidth = 280;
    d.listHeight = 400;
    d.pageSize = 16;
    return d;
}

// The order matters: buildSearchPanel narrows the list to make room for the panel, and
// buildChartFrame then places the chart over the narrowed list.
WarehouseWindow::WarehouseWindow(const app::WindowContext &context, WarehouseDirection direction, QWidget *parent)
    : DataWindow(context, warehouseDesign(direction), parent), m_direction(direction)
{
    buildSearchPanel();
    buildChartFrame();
    finishSetUp();
}

void WarehouseWindow::buildSearchPanel()
{
    const Member m = memberOf(m_direction);
    const QRect side = sidePanel();
    // The panel is taller than the form: it stands right of the list, which makes room for it.
    QRect listArea = list()->geometry().united(pagingBar()->geometry());
    // Same width as the side panel, flush with the list area's right edge. For example, a list
    // area ending at x 999 with a 280-wide side panel puts the panel at x 720, and the list then
    // ends at 711, leaving an 8-pixel gap.
    const QRect panel(listArea.right() + 1 - side.width(), listArea.y(), side.width(), 258);
    listArea.setRight(panel.left() - 9);
    placeListArea(listArea);
    const SearchPanel search(this, context(), side.topLeft(), panel, u"分组框搜索栏成品"_s + m.bookedName,
                             u"搜索和图表分析"_s, {u"单选框搜开"_s, u"单选框关搜"_s});
    m_byProductionDate = search.option(u"按生产日期"_s, u"选择框生产日期"_s, QRect(10, 20, 112, 22));
    // The out window's option searches 出库日期 under the in window's caption, as it always has.
    m_byBookingDate = search.option(u"按入库日期"_s, m.dateSearchName, QRect(130, 20, 112, 22));
    m_byOrder = search.option(u"按订单号"_s, u"选择框订单号"_s, QRect(10, 44, 112, 22));
    // A tick rather than a radio, so it can be combined with one of the date radios.
    m_byModel = search.tick(u"按产品型号"_s, u"选择框产品型号"_s, QRect(130, 44, 112, 22));
    m_monthly = search.tick(u"按月"_s, u"选择框按月"_s, QRect(10, 68, 112, 22));
    m_monthly->hide();  // shown after the first search
    // QButtonGroup is exclusive by default and holds only the three radios; the model tick stays
    // outside it.
    m_options = new QButtonGroup(this);
    for (QRadioButton *radio : {m_byProductionDate, m_byBookingDate, m_byOrder})
        m_options->addButton(radio);
    // An order number and a model are not searched together.
    connect(m_byModel, &QCheckBox::clicked, this, [this](bool ticked) {
        if (!ticked || !m_byOrder->isChecked())
            return;
        m_options->setExclusive(false);
        m_byOrder->setChecked(false);
        m_options->setExclusive(true);
    });
    // Ticking the order radio clears the model tick; together with the handler above, order and
    // model are never left checked together.
    connect(m_byOrder, &QRadioButton::clicked, m_byModel, [this] { m_byModel->setChecked(false); });

    const DateBoxes dates = search.monthToDateRows({}, 96, 28);
    m_from = dates.from;
    m_to = dates.to;
    const QString table = design().table;
    // The choices are taken from this window's own booking table.
    m_searchOrder = search.distinctRow(u"订单号"_s, u"组合框订单号查"_s, {table, u"订单号"_s}, 152);
    m_searchModel = search.distinctRow(u"产品型号"_s, u"组合框型号查"_s, {table, u"产品型号"_s}, 180);
    const QList<QPushButton *> buttons = search.buttons(
        {{u"搜索"_s, u"按钮_搜索日报"_s, 66}, {u"分析"_s, u"按钮分析"_s, 66}, {u"导出报表"_s, u"按钮导出报表1"_s, 90}});
    connect(buttons[0], &QPushButton::clicked, this, &WarehouseWindow::searchBookings);
    connect(buttons[1], &QPushButton::clicked, this, &WarehouseWindow::analyseBookings);
    // Filled when the exports are there.
    buttons[2]->setEnabled(false);
    // Open from the start: the bookings are looked up more often than not.
    search.openRadio()->click();
    // Closing the search also puts the chart away.
    connect(search.closeRadio(), &QRadioButton::clicked, this, [this] { m_chart->close(); });
}

// Must run after buildSearchPanel, because the chart's area comes from the list geometry as that
// step left it.
void WarehouseWindow::buildChartFrame()
{
    // Over the right part of the list, movable by its hint.
    m_chart = new ChartOverlay(this, {.area = rightPartOf(list()->geometry(), 620),
                                      .panels = {u"曲线图成品"_s + memberOf(m_direction).bookedName + u"日报"_s},
                                      .frameName = u"外形框3"_s,
                                      .frameHint = u"点这里能移动柱状图"_s});
}

// m_chart is set in the constructor, so this is valid for any constructed window.
ChartPanel *WarehouseWindow::analysisChart() const
{
    return m_chart->panel();
}

bool WarehouseWindow::confirmSave(const FormValues &typed)
{
    const QString quantityColumn = reporting::warehouseTables(m_direction).quantityColumn;
    // The quantity is read from the typed values under the direction's column name.
    const QString quantity = typed.value(quantityColumn);
    // A quantity that is no number is refused by the save itself.
    if (!text::isNumberText(quantity))
        return true;
    std::optional<reporting::Booking> stored;
    // In Modify mode the chosen row's model and quantity are the booking that will be undone.
    if (mode() == app::EditMode::Modify)
        stored = reporting::Booking{chosenRowText(u"产品型号"_s), chosenRowText(quantityColumn)};
    const reporting::Booking saved{typed.value(u"产品型号"_s), quantity};
    db::DbSession session = openSession();
    // Only moves that lower stock can drive it below zero, so positive and zero moves are skipped.
    // For example, an Out booking of 5 against a stock of "3" gives a move of -5 and an expected
    // stock of -2, and the clerk is asked.
    for (const reporting::StockMove &move : reporting::stockMovesForSave(m_direction, stored, saved)) {
        if (move.change >= 0)
            continue;
        const records::ProductRecord product = db::findProduct(session, move.model);
        // A model with no product row moves no stock; it is reported after the save instead.
        if (product.isEmpty())
            continue;
        // Only what the clerk is told: the save moves the stock as it stands when it locks the row.
        const QString stock = product.value(u"成品库存"_s);
        if (text::toNumber(stock) + static_cast<double>(move.change) >= 0)
            continue;
        const QString question =
            u"型号“%1”的成品库存只有 %2，%3 %4，保存后库存将为 %5。\n确定要保存吗？"_s.arg(
                move.model, stock.isEmpty() ? u"0"_s : stock,
                m_direction == reporting::WarehouseDirection::Out ? u"本次出库"_s : u"本次入库减少"_s,
                QString::number(-move.change), reporting::stockAfter(stock, move.change));
        // Each shortfall is asked about on its own, and the first refusal stops the save.
        if (!interaction().question(u"库存不足"_s, question))
            return false;
    }
    return true;
}

bool WarehouseWindow::prepareSave(FormValues &values, app::EditMode)
{
    const reporting::WarehouseTables &tables = reporting::warehouseTables(m_direction);
    // monthText takes the text between the first two '-', so a month is filled only when the date
    // value has that form; whatever the read-only controls showed is overwritten.
    values.set(u"生产月"_s, reporting::monthText(values.value(u"生产日期"_s)));
    values.set(tables.monthColumn, reporting::monthText(values.value(tables.dateColumn)));
    return true;
}

bool WarehouseWindow::afterSave(SaveContext &context)
{
    // A missing note reads as empty as well, so an earlier save's list never lingers.
    const QString unknown = context.notes.value(UnknownModels);
    // Splitting an empty text would give one empty model, hence the isEmpty check.
    m_unknownModels = unknown.isEmpty() ? QStringList() : unknown.split(u'\n');
    return true;
}

void WarehouseWindow::afterSaveFinished(SaveOutcome outcome)
{
    // The base handling runs first, and the warning only follows a save that ended as Saved.
    DataWindow::afterSaveFinished(outcome);
    if (outcome != SaveOutcome::Saved || m_unknownModels.isEmpty())
        return;
    // The join sits inside the quotes of the message, so each model appears quoted on its own.
    interaction().message(u"提示"_s, u"产品信息中没有型号“%1”，库存没有改变。"_s.arg(m_unknownModels.join(u"”、“"_s)),
                          app::Interaction::Icon::Warning);
}

void WarehouseWindow::searchBookings()
{
    reporting::WarehouseSearch search;
    search.byProductionDate = m_byProductionDate->isChecked();
    search.byBookingDate = m_byBookingDate->isChecked();
    search.byOrder = m_byOrder->isChecked();
    search.byModel = m_byModel->isChecked();
    search.monthly = m_monthly->isChecked();
    search.start = text::isoDateText(m_from->date());
    search.end = text::isoDateText(m_to->date());
    search.order = m_searchOrder->currentText();
    search.model = m_searchModel->currentText();
    const reporting::WarehouseSearchPlan planned = reporting::planWarehouseSearch(m_direction, search);
    // Happens when monthly was ticked with no option or with several.
    if (planned.untickMonthly)
        m_monthly->setChecked(false);
    // Refusals come from the plan as failure notices and are shown with the critical icon.
    runSearch(planned.plan, app::Interaction::Icon::Critical);
    // The monthly tick appears after the first search, whatever its outcome.
    m_monthly->show();
}

void WarehouseWindow::analyseBookings()
{
    // The frame opens with what it last showed; its chart comes up once an option is ticked.
    m_chart->open();
    // The model and monthly ticks are outside the button group, so they are checked separately.
    const bool anyOption = m_options->checkedButton() || m_byModel->isChecked() || m_monthly->isChecked();
    if (anyOption)
        m_chart->reveal(ChartData::Kind::Line);
    // Only the production-date radio draws points; any other choice leaves the frame as it last
    // was.
    if (!m_byProductionDate->isChecked())
        return;
    // The page as it stands, one point per booking.
    reload();
    // The value columnExtreme returns for the quantity column sets the axis top.
    const qint64 largest = columnExtreme(*list(), QuantityColumn, false);
    ChartData chart;
    chart.kind = ChartData::Kind::Line;
    chart.xAxisTitle = u"型号"_s;
    chart.yAxisTitle = u"生产数"_s;
    ChartSeries points{u"数量"_s, Blue, std::nullopt, {}};
    for (int row = 0; row < list()->rowCount(); ++row) {
        chart.categories << list()->cellText(row, ModelColumn);
        // Quantities are cut to whole pieces, matching how the stock moves count them.
        points.values << static_cast<double>(text::wholeOf(list()->cellText(row, QuantityColumn)));
    }
    chart.series = {points};
    // Twice that value keeps the line in the lower half: a value of 500 gives an axis top of 1000.
    chart.maximum = 2.0 * static_cast<double>(largest);
    m_chart->show(chart);
}

}  // namespace varnok::ui
