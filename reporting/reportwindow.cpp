/*
 * Builds the data-entry window for one stage's daily reports on top of DataWindow. reportDesign
 * describes its fields, buttons, order fill and save effects, and the overridden hooks shape the
 * base's save. confirmSave asks the clerk's questions, prepareSave writes the figures from
 * reporting::computeReportFigures into the values, and checkSave refuses closed months and moulds
 * that cannot count. afterSave and afterSaveFinished announce the mould warnings a save crossed.
 * For moulding, m_mouldBefore carries the mould's warnings from checkSave to afterSave, and
 * m_mouldCrossed carries the message on to afterSaveFinished. A search panel, an analysis chart
 * over the list and a separate order-reducing button sit beside the form.
 */
#include "reporting/reportwindow.h"

#include "analysis/stopstore.h"
#include "closing/closedmonthstore.h"
#include "db/recordlookups.h"
#include "db/transaction.h"
#include "app/programdirectory.h"
#include "app/settings.h"
#include "equipment/mouldlifestore.h"
#include "equipment/mouldservicestore.h"
#include "orders/orderstore.h"
#include "output/reportexport.h"
#include "reporting/reportingstore.h"
#include "templatelib/templatelibrary.h"
#include "text/datetimetext.h"
#include "text/numbertext.h"
#include "ui/common/chartoverlay.h"
#include "ui/common/dropdowncombo.h"
#include "ui/common/listhelpers.h"
#include "ui/common/placedcontrol.h"
#include "ui/common/reportlist.h"
#include "ui/common/searchpanel.h"
#include "ui/common/waitcursor.h"

#include <QCheckBox>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace varnok::ui {

using records::StageKind;
using text::numberText;
using text::toNumber;
using text::wholeOf;

namespace {

// What tells the three report windows apart, besides their stage's tables.
struct Member {
    QString objectName;
    QString title;
    QString stageName;  // 成型日报, in the list's, chart's and notices' names
    // The post whose staff fill 作业员.
    QString operatorPost;
    // The name of the chart's bars of pieces made.
    QString actualSeries;
    QString orderTip;
};

// Moulding, and any stage the switch does not return for, falls through to the moulding member.
Member memberOf(StageKind stage)
{
    switch (stage) {
    case StageKind::Moulding:
        break;
    case StageKind::Trimming:
        return {u"TrimmingReportWindow"_s,
                u"拆边报表"_s,
                u"拆边日报"_s,
                u"拆边员"_s,
                u"实际拆边数"_s,
                u"双击订单号后自动显示该型号的基础数据"_s};
    case StageKind::Inspection:
        return {u"InspectionReportWindow"_s,
                u"检查报表"_s,
                u"检查日报"_s,
                u"FQC"_s,
                u"实际拆边数"_s,
                u"选择订单号后自动显示该型号的基础数据"_s};
    }
    return {u"MouldingReportWindow"_s,
            u"增加日报"_s,
            u"成型日报"_s,
            u"成型员"_s,
            u"实际生产数"_s,
            u"选择订单号后自动显示该型号的基础数据"_s};
}

// The eight defect boxes, in the order the design lists them and entries() reads them.
const QStringList DefectColumns = {u"缺料"_s, u"异物"_s, u"麻面"_s, u"包风"_s,
                                   u"尺寸"_s, u"落地"_s, u"粘模"_s, u"其他"_s};

// Where the merged analysis rows keep their model and sums.
constexpr int ModelColumn = 3;
constexpr int DefectTotalColumn = 18;
constexpr int QuantityColumn = 30;
constexpr int StandardColumn = 31;

// The chart's colours, as Windows colour values (red in the low byte).
constexpr int Red = 0x0000FF;
constexpr int Teal = 0x808000;
constexpr int Cyan = 0xFFFF00;

// The figures by the columns they are shown and saved in (作业数 is worked out for moulding only;
// the others' comes back as typed).
QList<std::pair<QString, QString>> figureColumns(const reporting::ReportFigures &f)
{
    return {{u"不良总数"_s, f.defects},   {u"作业数"_s, f.quantity},   {u"不良率"_s, f.defectRate},
            {u"开始时间"_s, f.startTime}, {u"结束时间"_s, f.endTime},  {u"班次"_s, f.shift},
            {u"总时间"_s, f.totalTime},   {u"作业工时"_s, f.workTime}, {u"总价"_s, f.totalPrice}};
}

// Where a moulding save hands its mould on to its shots effect.
const QString ChosenMould = u"模具"_s;
// Keys in SaveContext::notes: checkSave fills them, and the shots effect and afterSave read them.
const QString StoredMould = u"原模具"_s;

// A stored row's order and pieces, as the order count-down takes them.
reporting::ReportQuantity quantityOf(const QHash<QString, QString> &stored)
{
    return {stored.value(u"订单号"_s), stored.value(u"作业数"_s)};
}

// What a report moves beyond its row, and gives back when deleted: its order's remainder, its stop
// row and, for moulding, its mould's shots.
QList<SaveEffect> reportEffects(StageKind stage)
{
    // Each SaveEffect pairs what a save does with what a delete undoes.
    const QString table = records::stageTables(stage).reportTable;
    QList<SaveEffect> effects;
    effects << SaveEffect{[stage](SaveContext &c) {
                              std::optional<reporting::ReportQuantity> stored;
                              // Only a modify passes its stored row, so an added report takes its
                              // whole quantity from the order.
                              if (c.mode == app::EditMode::Modify)
                                  stored = quantityOf(c.stored);
                              return reporting::countOrdersDown(c.session, stage, stored,
                                                                {c.after(u"订单号"_s), c.after(u"作业数"_s)});
                          },
                          [stage](db::DbSession &session, const QString &, const QHash<QString, QString> &stored) {
                              return reporting::giveBackToOrder(session, stage, quantityOf(stored));
                          }};
    effects << SaveEffect{[table](SaveContext &c) { return analysis::recordReportStop(c.session, table, c.id); },
                          [table](db::DbSession &session, const QString &id, const QHash<QString, QString> &) {
                              return analysis::forgetReportStop(session, table, id);
                          }};
    // Trimming and inspection stop at the order and stop effects.
    if (stage != StageKind::Moulding)
        return effects;
    effects << SaveEffect{
        [table](SaveContext &c) {
            const equipment::ReportShots shots{c.notes.value(ChosenMould), wholeOf(c.after(u"模数"_s)),
                                               c.after(u"产品型号"_s),     c.after(u"生产日期"_s),
                                               c.after(u"班次"_s),         c.after(u"机台号"_s),
                                               c.after(u"录入员"_s)};
            // A report kept on its mould with its shots (a mould scrapped since): its ledger row stays.
            const bool kept = c.mode == app::EditMode::Modify && !shots.mouldId.isEmpty() &&
                              shots.mouldId == c.notes.value(StoredMould) &&
                              wholeOf(c.stored.value(u"模数"_s)) == shots.shots &&
                              equipment::mouldCanCount(c.session, shots.mouldId, shots.model) !=
                                  equipment::ShotsResult::Counted;
            // Only the session's state is checked; the ledger row is left as it is. When the mould
            // can still count, the shots are counted again instead.
            if (kept)
                return c.session.lastFailure() == db::DbSession::Failure::None;
            // The effect succeeds only when the shots were counted.
            return equipment::countShotsForReport(c.session, table, c.id, shots, QDateTime::currentDateTime()) ==
                   equipment::ShotsResult::Counted;
        },
        [table](db::DbSession &session, const QString &id, const QHash<QString, QString> &) {
            return equipment::giveBackShotsOfReport(session, table, id);
        }};
    return effects;
}

}  // namespace

DataWindowDesign ReportWindow::reportDesign(StageKind stage)
{
    const Member m = memberOf(stage);
    DataWindowDesign d;
    d.objectName = m.objectName;
    d.title = m.title;
    d.table = records::stageTables(stage).reportTable;
    d.listName = u"超级列表"_s + m.stageName;
    d.fields = {
        // Most reports are written on the day of the shift.
        edit(u"生产日期"_s)
            .withDatePicker(u"日期框_时间"_s)
            .initially(text::plainDateText(QDate::currentDate()))
            .storedAsIsoDate(UnreadableDate::Refused),
        combo(u"机台号"_s).pickFrom(u"equipment"_s, u"设备编号"_s),
        edit(u"产品型号"_s),
        edit(u"客户名称"_s),
        edit(u"材质"_s),
        edit(u"料号"_s),
        edit(u"尺寸规格"_s),
        combo(u"班次"_s).withItems({u"请选择班次"_s, u"昼"_s, u"夜"_s}),
        edit(u"穴数"_s).number(),
        edit(u"模数"_s).number(),
        edit(u"开始时间"_s).readOnlyControl(),
        edit(u"结束时间"_s).readOnlyControl(),
        edit(u"作业工时"_s),
        edit(u"除外时间"_s).number(),
        edit(u"总时间"_s),
        combo(u"作业员"_s).pickStaff(u"岗位"_s, m.operatorPost),
        edit(u"不良率"_s),
        edit(u"不良总数"_s).number(),
    };
    // The defect boxes follow 不良总数 on the form.
    for (const QString &defect : DefectColumns)
        d.fields << edit(defect).number();
    d.fields << edit(u"除外原因"_s) << combo(u"录入员"_s).pickStaff(u"职位"_s, u"文员"_s)
             << combo(u"订单号"_s).pickFrom(u"po"_s, u"订单号"_s) << edit(u"作业数"_s).number()
             << edit(u"标准产能"_s).number() << edit(u"批次"_s) << edit(u"总价"_s).number()
             << edit(u"成型单价"_s).named(u"编辑框单价"_s).caption(u"单价"_s).listedAs(u"单价"_s).number()
             << combo(u"IPQC确认"_s).pickStaff(u"岗位"_s, u"IPQC"_s)
             << combo(u"是否计时"_s).withItems({u"否"_s, u"是"_s});
    // The clock boxes the times are built from, and the two halves of a stop reason.
    for (const QString &box : {u"开始时"_s, u"开始分"_s, u"结束时"_s, u"结束分"_s})
        d.fields << edit(box).notSaved().notListed().onSharedRow();
    if (stage == StageKind::Moulding) {
        // Which mould made the shots: its shot ledger, not a column of the report.
        // Listed last, read with the rows (reportListQuery).
        d.fields << combo(u"模具"_s).notSaved().onSharedRow();
    }
    // 停机 and 原因 are joined into 除外原因 by composeStopReason.
    d.fields
        << combo(u"停机"_s).withItems({u"1次"_s, u"2次"_s, u"3次"_s, u"4次"_s}).notSaved().notListed().onSharedRow()
        << combo(u"原因"_s)
               .withItems({u"A"_s, u"B"_s, u"C"_s, u"D"_s})
               .pickFrom(u"stop_reasons"_s, u"代码"_s)
               .notSaved()
               .notListed()
               .onSharedRow();

    d.save = {u"按钮增加日报"_s, u"增加日报"_s};
    d.saveCaptionModify = u"修改报表"_s;
    d.remove = {u"按钮删除日报"_s, u"删除日报"_s};
    d.reload = {u"按钮刷新列表"_s, u"刷新列表"_s};
    d.addRadio = {u"单选框增加日报"_s, u"增加日报"_s, u"增加日报"_s};
    d.modifyRadio = {u"单选框修改日报"_s, u"修改日报"_s, u"修改日报"_s};
    // A report counts its order down; moulding also counts its shots on the mould.
    d.effects = reportEffects(stage);
    // One shift's reports share a date and an order: the delete question names the row.
    d.deleteDescribedBy = {u"生产日期"_s, u"班次"_s, u"机台号"_s, u"作业员"_s, u"作业数"_s};
    d.staffCheckedOn = u"生产日期"_s;
    d.announces.plans = true;
    d.announces.moulds = stage == StageKind::Moulding;
    d.notices = DataWindowDesign::Notices::about(m.stageName);
    // Choosing an order fills in its product's data.
    const records::StageTables &tables = records::stageTables(stage);
    d.orderFill.trigger = u"订单号"_s;
    // Cleared before the fill, so a product without a value leaves these boxes empty.
    d.orderFill.clearedFirst = {u"产品型号"_s, u"穴数"_s, u"尺寸规格"_s, u"材质"_s, u"料号"_s};
    d.orderFill.fromOrder = {{u"产品型号"_s, u"产品型号"_s}};
    d.orderFill.fromProduct = {{u"客户名称"_s, u"客户名称"_s},
                               {u"穴数"_s, u"穴数"_s},
                               {u"尺寸规格"_s, u"尺寸规格"_s},
                               {u"材质"_s, u"材质"_s},
                               {u"料号"_s, u"客户料号"_s},
                               {stage == StageKind::Moulding ? u"模数"_s : u"标准产能"_s, tables.capacityColumn},
                               {u"成型单价"_s, tables.unitPriceColumn}};
    // The shots are the clerk's figure: the product's rating only stands in for none typed.
    d.orderFill.keptWhenTyped = {u"模数"_s};
    d.orderFill.find = orders::findOrderAndProduct;
    d.formColumns = 5;
    d.labelWidth = 66;
    d.controlWidth = 116;
    d.sidePanelWidth = 250;
    d.listHeight = 290;
    return d;
}

ReportWindow::ReportWindow(const app::WindowContext &context, StageKind stage, QWidget *parent)
    : DataWindow(context, reportDesign(stage), parent), m_stage(stage)
{
    const Member m = memberOf(stage);
    control(u"订单号"_s)->setToolTip(m.orderTip);
    control(u"模数"_s)->setToolTip(u"双击模数后自动算出作业数"_s);
    control(u"除外时间"_s)->setToolTip(u"请输入除外时间的分钟数"_s);
    connect(qobject_cast<QComboBox *>(control(u"班次"_s)), &QComboBox::textActivated, this,
            &ReportWindow::applyShiftPreset);
    connect(qobject_cast<QComboBox *>(control(u"原因"_s)), &QComboBox::textActivated, this,
            &ReportWindow::composeStopReason);
    // After the base has filled the codes in as the list drops down.
    if (auto *causes = qobject_cast<DropDownComboBox *>(control(u"原因"_s)))
        connect(causes, &DropDownComboBox::aboutToShowPopup, this, &ReportWindow::nameStopReasons);
    if (stage == StageKind::Moulding) {
        // A double-click on 模数 previews the figures; see eventFilter.
        control(u"模数"_s)->installEventFilter(this);
        // The plant's thresholds, used to read a mould's warnings before and after a save.
        m_plant = equipment::loadPlantThresholds(app::programFile(QString::fromLatin1(app::SettingsFileName)));
        m_mould = qobject_cast<QComboBox *>(control(u"模具"_s));
        m_mould->setEditable(false);
        m_mould->view()->setMinimumWidth(180);  // the box is narrow; the list shows whole names
        m_mould->setToolTip(u"生产该型号且未报废的模具；不选则不记录模具的模数"_s);
        // Every change of model rebuilds the mould list.
        connect(qobject_cast<QLineEdit *>(control(u"产品型号"_s)), &QLineEdit::textChanged, this,
                [this] { offerMoulds(); });
    }
    // The reduce button sits to the left of the save button: one button's width plus 8 pixels
    // further left.
    const QRect save = saveButton()->geometry();
    auto *reduce =
        placedControl(new QPushButton(u"减单"_s, this), u"按钮减单"_s, save.translated(-(save.width() + 8), 0));
    connect(reduce, &QPushButton::clicked, this, &ReportWindow::reduceOrder);
    buildSearchPanel();
    buildChart();
    // Runs after every control, the panel and the chart exist.
    finishSetUp();
}

void ReportWindow::buildSearchPanel()
{
    const QRect side = sidePanel();
    const SearchPanel panel(this, context(), side.topLeft(),
                            QRect(side.x(), side.y() + 30, side.width(), side.height() - 30), u"分组框搜索栏"_s,
                            u"搜索和图表分析"_s, {u"单选框搜开"_s, u"单选框关搜"_s});
    // The four ticks that planReportSearch turns into conditions.
    m_byDate = panel.tick(u"按日期"_s, u"选择框日期"_s, QRect(10, 20, 96, 22));
    m_byModel = panel.tick(u"按型号"_s, u"选择框型号"_s, QRect(110, 20, 96, 22));
    m_byOperator = panel.tick(u"按操作员"_s, u"选择框操作员"_s, QRect(10, 42, 96, 22));
    m_byShift = panel.tick(u"按班次"_s, u"选择框班次"_s, QRect(110, 42, 96, 22));
    const DateBoxes dates = panel.monthToDateRows({}, 66, 26);
    m_from = dates.from;
    m_to = dates.to;
    m_searchModel = panel.textRow(u"型号"_s, u"编辑框型号"_s, 117);
    m_searchOperator = panel.textRow(u"操作员"_s, u"编辑框操作员"_s, 142);
    // Offers only 昼 and 夜, the values computeReportFigures writes.
    m_searchShift = new QComboBox;
    m_searchShift->setObjectName(u"组合框班次搜"_s);
    m_searchShift->addItems({u"昼"_s, u"夜"_s});
    panel.row(u"班次"_s, m_searchShift, 167);
    const QList<QPushButton *> buttons = panel.buttons(
        {{u"搜索"_s, u"按钮_搜索日报"_s, 60}, {u"分析"_s, u"按钮分析"_s, 60}, {u"导出报表"_s, u"按钮导出报表"_s, 90}});
    connect(buttons[0], &QPushButton::clicked, this, &ReportWindow::searchReports);
    connect(buttons[1], &QPushButton::clicked, this, &ReportWindow::analyseReports);
    connect(buttons[2], &QPushButton::clicked, this, &ReportWindow::exportDailyReport);
    output::startExportEngine();
}

void ReportWindow::buildChart()
{
    // Over the right part of the list, until closed.
    m_chart = new ChartOverlay(this, {.area = rightPartOf(list()->geometry(), 640),
                                      .panels = {u"柱状图控件"_s + memberOf(m_stage).stageName},
                                      .closeButton = {u"超级按钮3"_s, u"关闭柱状图   "_s, 106}});
}

ChartPanel *ReportWindow::analysisChart() const
{
    return m_chart->panel();
}

void ReportWindow::afterOrderFill(db::DbSession &, const QString &, const records::OrderAndProduct &found)
{
    // Moulding's capacity is in shots: so many pieces per hour, by the product's rating (not the
    // shots the clerk typed).
    if (m_stage == StageKind::Moulding && !found.product.isEmpty()) {
        const QString rated = found.product.value(records::stageTables(m_stage).capacityColumn);
        // The cavities were just filled from the product: 4 cavities × a rating of 120 gives 480.
        setText(u"标准产能"_s, numberText(static_cast<double>(wholeOf(text(u"穴数"_s)) * wholeOf(rated))));
    }
}

void ReportWindow::applyShiftPreset(const QString &shift)
{
    QStringList times;
    // The day preset runs 7:30 to 20:00 and the night preset 20:00 to 7:30, 660 worked minutes
    // each once the break is taken off. Only the clock boxes are set; the figures follow on
    // double-click or save.
    if (shift == u"昼"_s)
        times = {u"7"_s, u"30"_s, u"20"_s, u"00"_s};
    else if (shift == u"夜"_s)
        times = {u"20"_s, u"00"_s, u"7"_s, u"30"_s};
    else
        return;
    const QStringList boxes = {u"开始时"_s, u"开始分"_s, u"结束时"_s, u"结束分"_s};
    for (int i = 0; i < boxes.size(); ++i)
        setText(boxes[i], times[i]);
}

void ReportWindow::composeStopReason()
{
    const QString stops = text(u"停机"_s);
    QString cause = text(u"原因"_s);
    // A reason picked by its name is stored by its code, as the reports always named it.
    auto *causes = qobject_cast<QComboBox *>(control(u"原因"_s));
    // The code kept in the item's data by nameStopReasons replaces the shown name.
    if (const int at = causes->findText(cause); at >= 0 && causes->itemData(at).isValid())
        cause = causes->itemData(at).toString();
    // e.g. "2次" and code "B" give "2次B"; with either one empty, 除外原因 is left as it is.
    if (!stops.isEmpty() && !cause.isEmpty())
        setText(u"除外原因"_s, stops + cause);
}

void ReportWindow::nameStopReasons()
{
    auto *causes = qobject_cast<QComboBox *>(control(u"原因"_s));
    db::DbSession session = openSession();
    const std::optional<QList<analysis::StopReason>> reasons = analysis::loadStopReasons(session);
    // If the reasons cannot be read, the items keep their codes.
    if (!reasons)
        return;
    for (int i = 0; i < causes->count(); ++i) {
        const QString code = causes->itemText(i);
        for (const analysis::StopReason &reason : *reasons) {
            if (reason.code == code) {
                causes->setItemText(i, analysis::reasonPickText(reason));
                // The code goes into the item's data, where composeStopReason reads it back.
                causes->setItemData(i, code);
            }
        }
    }
    // The box is narrow; the list shows whole names.
    int widest = 0;
    for (int i = 0; i < causes->count(); ++i)
        widest = std::max(widest, causes->view()->fontMetrics().horizontalAdvance(causes->itemText(i)));
    // 40 pixels beyond the widest text.
    causes->view()->setMinimumWidth(widest + 40);
}

reporting::ReportEntries ReportWindow::entries() const
{
    reporting::ReportEntries e;
    e.stage = m_stage;
    for (const QString &defect : DefectColumns)
        e.defects << text(defect);
    e.cavities = text(u"穴数"_s);
    e.shots = text(u"模数"_s);
    e.quantity = text(u"作业数"_s);
    e.startHour = text(u"开始时"_s);
    e.startMinute = text(u"开始分"_s);
    e.endHour = text(u"结束时"_s);
    e.endMinute = text(u"结束分"_s);
    e.excludedMinutes = text(u"除外时间"_s);
    // The unit price comes from 成型单价 in every stage.
    e.unitPrice = text(u"成型单价"_s);
    e.shift = text(u"班次"_s);
    e.totalTime = text(u"总时间"_s);
    e.workTime = text(u"作业工时"_s);
    return e;
}

void ReportWindow::showFigures()
{
    const reporting::ReportFigures figures = reporting::computeReportFigures(entries());
    for (const auto &[column, value] : figureColumns(figures))
        setText(column, value);
    // The figures are written first, even when the times are wrong.
    if (figures.timesWrong)
        interaction().failureNotice(u"作业时间有误!"_s);
}

bool ReportWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == control(u"模数"_s) && event->type() == QEvent::MouseButtonDblClick) {
        showFigures();
        // The double-click is consumed and goes no further.
        return true;
    }
    return DataWindow::eventFilter(watched, event);
}

bool ReportWindow::confirmSave(const FormValues &typed)
{
    // Asked with no transaction open; the save itself refuses what cannot be read.
    const reporting::ReportFigures f = reporting::computeReportFigures(entries());
    const std::optional<QDate> date = text::dateOfText(typed.value(u"生产日期"_s));
    // Returning true lets prepareSave refuse the wrong times; a date that cannot be read is
    // refused by the save itself.
    if (f.timesWrong || !date)
        return true;
    const bool modifying = mode() == app::EditMode::Modify;
    db::DbSession session = openSession();
    // The shift the times name wins over the one typed.
    const reporting::ShiftKey key{text::isoDateText(*date), f.shift.isEmpty() ? typed.value(u"班次"_s) : f.shift,
                                  typed.value(u"机台号"_s), typed.value(u"作业员"_s), typed.value(u"订单号"_s)};
    // A modified report leaves its own id out of the same-shift match.
    const QStringList same = reporting::sameShiftReports(session, m_stage, key, modifying ? chosenId() : QString());
    if (!same.isEmpty()) {
        const QString question =
            u"%1 %2班、机台 %3、作业员 %4、订单 %5 已有日报（ID %6）。\n确定还要保存这份日报吗？"_s.arg(
                key.date, key.shift, key.machine, key.operatorName, key.order, same.join(u"、"_s));
        if (!interaction().question(u"同班次已有日报"_s, question))
            return false;
    }
    const QString orderNumber = typed.value(u"订单号"_s);
    // No order number means no lookup and no question.
    const records::OrderRecord order = orderNumber.isEmpty() ? records::OrderRecord() : db::findOrder(session, orderNumber);
    if (order.isEmpty())
        return true;
    const QString column = records::stageTables(m_stage).orderRemainder;
    // What this report already took from the order goes back to it first.
    const QString givenBack =
        modifying && chosenRowText(u"订单号"_s) == orderNumber ? chosenRowText(u"作业数"_s) : QString();
    // Moulding checks its computed pieces, the other stages the typed quantity.
    const QString quantity = m_stage == StageKind::Moulding ? f.quantity : typed.value(u"作业数"_s);
    if (const std::optional<reporting::OrderOverrun> over =
            reporting::orderOverrun(order.value(column), quantity, givenBack)) {
        const QString question = u"订单“%1”的%2还剩 %3，本次报 %4，保存后将为 %5。\n确定要保存吗？"_s.arg(
            orderNumber, column, over->left, quantity, over->after);
        if (!interaction().question(u"超出订单余数"_s, question))
            return false;
    }
    return true;
}

bool ReportWindow::prepareSave(FormValues &values, app::EditMode)
{
    const reporting::ReportFigures f = reporting::computeReportFigures(entries());
    if (f.timesWrong) {
        interaction().failureNotice(u"作业时间有误!"_s);
        return false;
    }
    // Moulding's pieces come from the shots: without them the order would not be counted down, and
    // report, count-down and mould ledger only agree on whole shots and cavities.
    if (const QString wrong = reporting::shotsRefusal(m_stage, values.value(u"穴数"_s), values.value(u"模数"_s));
        !wrong.isEmpty()) {
        interaction().failureNotice(wrong);
        return false;
    }
    if (m_stage == StageKind::Moulding) {
        // e.g. 2 cavities × 10 shots with 25 defects gives −5 pieces.
        if (toNumber(f.quantity) < 0) {
            interaction().failureNotice(u"不良总数大于生产数(穴数×模数)"_s);
            return false;
        }
    }
    // Worked out from the boxes on every save, so a report saved without the preview is complete too.
    for (const auto &[column, value] : figureColumns(f))
        values.set(column, value);
    return true;
}

bool ReportWindow::checkSave(SaveContext &context)
{
    // An add passes no id; the new date is checked in either case.
    if (!monthStillOpen(context.session, context.mode == app::EditMode::Modify ? context.id : QString(),
                        context.values.value(u"生产日期"_s)))
        return false;
    // Cleared on every save, so a save without a mould leaves no earlier warnings behind.
    m_mouldBefore.clear();
    if (!m_mould)
        return true;
    const QString mould = chosenMouldId();
    // Inserted even when empty: afterSave then skips the warning.
    context.notes.insert(ChosenMould, mould);
    const QString table = records::stageTables(m_stage).reportTable;
    if (context.mode == app::EditMode::Modify)
        context.notes.insert(StoredMould, equipment::mouldOfReport(context.session, table, context.id));
    // With no mould chosen, success depends only on the reads having worked.
    if (mould.isEmpty())
        return context.session.lastFailure() == db::DbSession::Failure::None;
    // A report that keeps its mould and shots may keep a mould scrapped since.
    const bool keptOnItsMould = mould == context.notes.value(StoredMould) &&
                                wholeOf(context.stored.value(u"模数"_s)) == wholeOf(context.after(u"模数"_s));
    if (!keptOnItsMould) {
        const QString model = context.after(u"产品型号"_s);
        const equipment::ShotsResult can = equipment::mouldCanCount(context.session, mould, model);
        if (can != equipment::ShotsResult::Counted) {
            // A Failed check is refused without a notice of its own.
            if (can != equipment::ShotsResult::Failed)
                interaction().failureNotice(equipment::shotsRefusal(can, m_mould->currentText(), model));
            return false;
        }
    }
    // The warnings before the shots are counted; afterSave compares them with those after.
    m_mouldBefore = equipment::warningsOfMould(context.session, mould, m_plant, QDate::currentDate());
    return context.session.lastFailure() == db::DbSession::Failure::None;
}

void ReportWindow::offerMoulds(const QString &chosenId, const QString &chosenName)
{
    if (!m_mould)
        return;
    const QString model = text(u"产品型号"_s);
    QList<equipment::MouldChoice> moulds;
    QString hint;
    if (!model.isEmpty()) {
        db::DbSession session = openSession();
        moulds = equipment::mouldsForModel(session, model);
        if (moulds.size() > 1)
            hint = equipment::mouldNumberOfProduct(session, model);
    }
    // Rebuilding the list emits no change signals.
    const QSignalBlocker quiet(m_mould);
    m_mould->clear();
    // The first item carries no data, so choosing it leaves chosenMouldId empty.
    m_mould->addItem(u"(不指定模具)"_s, QString());
    for (const equipment::MouldChoice &mould : moulds)
        m_mould->addItem(mould.name, mould.id);
    // The only mould of a model is the one that made the shots; of several, the one the product names.
    int index = moulds.size() == 1 ? 1 : 0;
    if (!hint.isEmpty())
        index = qMax(0, m_mould->findText(hint));
    // A report's own mould stays named on it, also when it is scrapped since and no longer offered.
    if (!chosenId.isEmpty() && m_mould->findData(chosenId) < 0)
        m_mould->addItem(chosenName.isEmpty() ? chosenId : chosenName, chosenId);
    // The report's own mould wins over the hint and the single-mould choice.
    if (!chosenId.isEmpty())
        index = qMax(0, m_mould->findData(chosenId));
    m_mould->setCurrentIndex(index);
}

QString ReportWindow::chosenMouldId() const
{
    return m_mould ? m_mould->currentData().toString() : QString();
}

bool ReportWindow::afterSave(SaveContext &context)
{
    m_mouldCrossed.clear();
    const QString mould = context.notes.value(ChosenMould);
    if (mould.isEmpty())
        return true;
    // The thresholds the shots just counted made the mould cross, for the clerk.
    const QList<equipment::MouldWarning> crossed = equipment::warningsCrossed(
        m_mouldBefore, equipment::warningsOfMould(context.session, mould, m_plant, QDate::currentDate()));
    if (!crossed.isEmpty())
        m_mouldCrossed = u"模具“%1”：%2。"_s.arg(m_mould->currentText(), equipment::warningReasons(crossed));
    return context.session.lastFailure() == db::DbSession::Failure::None;
}

void ReportWindow::afterSaveFinished(SaveOutcome outcome)
{
    DataWindow::afterSaveFinished(outcome);
    // Emptied here, so a message is shown at most once.
    const QString crossed = std::exchange(m_mouldCrossed, QString());
    // Shown only when the save went through.
    if (outcome == SaveOutcome::Saved && !crossed.isEmpty())
        interaction().message(u"模具预警"_s, crossed + u"\n请安排保养或更换模具。"_s, app::Interaction::Icon::Warning);
}

bool ReportWindow::monthStillOpen(db::DbSession &session, const QString &id, const QString &newDate)
{
    // Read with a lock on the month's confirmation, so a confirmation cannot slip in before the commit.
    const QString refusal =
        closing::reportChangeRefusal(session, records::stageTables(m_stage).reportTable, id, newDate);
    if (!refusal.isEmpty())
        interaction().failureNotice(refusal);
    // A refusal notice is shown, and a failed read refuses too.
    return refusal.isEmpty() && session.lastFailure() == db::DbSession::Failure::None;
}

bool ReportWindow::beforeDelete(db::DbSession &session, const QString &id)
{
    // A delete has no new date to check.
    return monthStillOpen(session, id, QString());
}

QString ReportWindow::listQuery() const
{
    return reporting::reportListQuery(m_stage);
}

void ReportWindow::afterRowChosen(int row)
{
    if (m_mould) {
        db::DbSession session = openSession();
        // The mould comes from the ledger by the row's id in column 0, and its name from the
        // list's 模具 column.
        offerMoulds(equipment::mouldOfReport(session, records::stageTables(m_stage).reportTable,
                                             list()->cellText(row, 0)),
                    chosenRowText(u"模具"_s));
    }
    const QString start = text(u"开始时间"_s);
    const QString end = text(u"结束时间"_s);
    if (start.isEmpty() || end.isEmpty())
        return;
    setText(u"开始时"_s, start.section(u':', 0, 0));
    // section(':', 1) takes everything after the first colon: "7:30" fills 7 and 30.
    setText(u"开始分"_s, start.section(u':', 1));
    setText(u"结束时"_s, end.section(u':', 0, 0));
    setText(u"结束分"_s, end.section(u':', 1));
}

void ReportWindow::reduceOrder()
{
    const QString orderNumber = text(u"订单号"_s);
    const QString quantity = text(u"作业数"_s);
    const QString column = records::stageTables(m_stage).orderRemainder;
    records::OrderRecord order;
    {
        // This scope closes the session before the question is asked, so no session stays open
        // while the clerk answers.
        const WaitCursor wait;
        db::DbSession session = openSession();
        order = db::findOrder(session, orderNumber);
        if (session.lastFailure() != db::DbSession::Failure::None) {
            interaction().failureNotice(u"减单失败!"_s);
            return;
        }
    }
    if (order.isEmpty()) {
        interaction().failureNotice(u"找不到订单号“%1”，无法减单!"_s.arg(orderNumber));
        return;
    }
    // A save has already counted the order down once: the clerk confirms a count of its own.
    const reporting::Remainder left = reporting::countDown(order.value(column), quantity);
    // e.g. a remainder of 500 with 120 reduced leaves 380. An empty quantity is shown as 0.
    const QString question = u"确定要从订单“%1”的%2中再减去 %3 吗？\n现在%2为 %4，减单后剩余 %5。"_s.arg(
        orderNumber, column, quantity.isEmpty() ? u"0"_s : quantity, order.value(column), left.left);
    if (!interaction().question(u"减单确认"_s, question))
        return;
    const WaitCursor wait;
    db::DbSession session = openSession();
    db::Transaction transaction(session);
    // The count is kept only if the transaction opens, the count succeeds and the commit succeeds;
    // anything else ends in the failure notice.
    if (transaction.isOpen() && reporting::countOrderDown(session, m_stage, {orderNumber, quantity, QString()}) &&
        transaction.commit())
        return;
    interaction().failureNotice(u"减单失败!"_s);
}

void ReportWindow::searchReports()
{
    reporting::ReportSearch search;
    search.byDate = m_byDate->isChecked();
    search.byModel = m_byModel->isChecked();
    search.byOperator = m_byOperator->isChecked();
    search.byShift = m_byShift->isChecked();
    // ISO dates, to match the text comparison planReportSearch builds.
    search.start = text::isoDateText(m_from->date());
    search.end = text::isoDateText(m_to->date());
    search.model = m_searchModel->text();
    search.operatorName = m_searchOperator->text();
    search.shift = m_searchShift->currentText();
    runSearch(reporting::planReportSearch(m_stage, search), app::Interaction::Icon::Critical);
}

void ReportWindow::analyseReports()
{
    const Member m = memberOf(m_stage);
    setWindowTitle(m.stageName + u"分析"_s);
    // Zero without the date tick, so every standard bar is then zero.
    const qint64 days = reporting::analysedDays(m_byDate->isChecked(), m_from->date(), m_to->date());
    // Rows are merged by model, with their defect totals, pieces and standards summed; the rows
    // read next are the merged ones.
    showMergedRows(ModelColumn, {DefectTotalColumn, QuantityColumn, StandardColumn});
    const QList<QStringList> rows = listRowTexts(*list());
    qint64 largestStandard = 0;
    for (const QStringList &row : rows)
        largestStandard = std::max(largestStandard, wholeOf(row.value(StandardColumn)));
    ChartData chart;
    chart.xAxisTitle = u"型号"_s;
    chart.yAxisTitle = u"PCS"_s;
    ChartSeries standard{u"标准产能"_s, Red, Red, {}};
    ChartSeries actual{m.actualSeries, Teal, Cyan, {}};
    for (const reporting::ModelOutput &output : reporting::reportOutput(m_stage, rows, days)) {
        chart.categories << output.model;
        standard.values << static_cast<double>(output.standard);
        actual.values << static_cast<double>(output.actual);
    }
    chart.series = {standard, actual};
    if (m_stage != StageKind::Moulding)
        chart.maximum = static_cast<double>(largestStandard);
    m_chart->show(chart);
}

void ReportWindow::exportDailyReport()
{
    const WaitCursor wait;
    // Fills the daily-report template from the list's rows as they are shown.
    const output::ExportResult result =
        output::exportWorkbook(templates::TemplateLibrary::DailyReportWorkbook, output::DailyReportFileName,
                               output::dailyReportFill(m_stage, listRowTexts(*list())));
    // Trimming has always said so with the notice.
    output::tellExportResult(interaction(), result, m_stage == StageKind::Trimming, output::DailyReportFileName);
}

void ReportWindow::closeAnalysis()
{
    m_chart->close();
}

}  // namespace varnok::ui
