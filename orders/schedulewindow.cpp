/*
 * One class builds the moulding, trimming and inspection schedule windows. memberOf gives each
 * stage its names, captions and produced boxes, and scheduleDesign turns these into the form that
 * DataWindow runs. Choosing an order fills in the product, quantity and ship date; afterOrderFill
 * then sums what each stage up to this one has produced and writes the needed, standard, daily and
 * hours figures. Picking a start date afterwards reads those figures back from the form and fills
 * in the end date and the seven day boxes.
 */
#include "orders/schedulewindow.h"

#include "db/recordlookups.h"
#include "orders/listsort.h"
#include "orders/orderstore.h"
#include "orders/schedulerules.h"
#include "output/printsettingswindow.h"
#include "text/datetimetext.h"
#include "ui/common/reportlist.h"
#include "ui/common/searchpanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace Qt::StringLiterals;

namespace varnok::ui {

using records::StageKind;

namespace {

// A produced-quantity box: which stage's sum it shows.
struct ProducedBox {
    // Only the 已生产数 field is saved and listed; the other produced boxes are filled in when an
    // order is chosen.
    QString column;  // 已生产数 is stored; the others are shown only
    QString control;
    QString caption;
    // The stage whose sum db::stageProducedQuantity fetches for this box; the box for the window's
    // own stage also feeds the needed figure.
    StageKind stage;
};

// What tells the three schedule windows apart.
struct Member {
    QString objectName;
    QString title;
    QString listName;
    QString productBox;
    QString saveButton;
    QString searchBox;
    QList<ProducedBox> produced;  // the first is stored as 已生产数
    QString producedHeader;
    QString clerkCaption;
    QString saveCaption;  // the save button in add mode
    QString noun;          // 成型排单, in the notices
    bool deleteAsMessage;  // the delete's outcome in a plain message box, which names the row 单据
};

// Moulding breaks out of the switch to the final return, which also serves any stage that no case
// names. Each later stage lists one produced box for every stage up to and including itself.
Member memberOf(StageKind stage)
{
    switch (stage) {
    case StageKind::Moulding:
        break;
    case StageKind::Trimming:
        return {u"TrimmingScheduleWindow"_s,
                u"拆边排单"_s,
                u"超级列表拆边排单"_s,
                u"编辑框产品型号拆边"_s,
                u"按钮拆边排单"_s,
                u"编辑框_搜索拆边排单"_s,
                {{u"已生产数"_s, u"编辑框成型已生产数"_s, u"成型已生产数"_s, StageKind::Moulding},
                 {u"拆边已生产数"_s, u"编辑框拆边已生产数"_s, u"拆边已生产数"_s, StageKind::Trimming}},
                u"成型生产数"_s,
                u"计划员"_s,
                u"增加排单"_s,
                u"拆边排单"_s,
                true};
    case StageKind::Inspection:
        return {u"InspectionScheduleWindow"_s,
                u"检查排单"_s,
                u"超级列表检查排单"_s,
                u"编辑框产品型号检查"_s,
                u"按钮检查排单"_s,
                u"编辑框_搜索检查排单"_s,
                {{u"已生产数"_s, u"编辑框已成型数"_s, u"已成型数"_s, StageKind::Moulding},
                 {u"已拆边数"_s, u"编辑框已拆边数"_s, u"已拆边数"_s, StageKind::Trimming},
                 {u"已检查数"_s, u"编辑框已检查数"_s, u"已检查数"_s, StageKind::Inspection}},
                u"成型生产数"_s,
                u"计划员"_s,
                u"增加排单"_s,
                u"检查排单"_s,
                true};
    }
    return {u"MouldingScheduleWindow"_s,
            u"成型排单"_s,
            u"超级列表成型排单"_s,
            u"编辑框产品型号成型"_s,
            u"按钮成型排单"_s,
            u"编辑框_搜索成型排单"_s,
            {{u"已生产数"_s, u"编辑框已生产数"_s, u"已生产数"_s, StageKind::Moulding}},
            u"已生产数"_s,
            u"录入员"_s,
            u"成型排单"_s,
            u"成型排单"_s,
            false};
}

// The day box columns, in the order DayPlan::days fills them; autoSchedule indexes both lists by
// position.
const QStringList DayColumns = {u"第1天"_s, u"第2天"_s, u"第3天"_s, u"第4天"_s, u"第5天"_s, u"第6天"_s, u"第7天"_s};

}  // namespace

DataWindowDesign ScheduleWindow::scheduleDesign(StageKind stage)
{
    const Member m = memberOf(stage);
    DataWindowDesign d;
    d.objectName = m.objectName;
    d.title = m.title;
    d.table = records::stageTables(stage).scheduleTable;
    d.listName = m.listName;
    // 排单日期 defaults to today and is stored as an ISO date. 订单号 and 机台号 pick their values from po
    // and equipment, and 订单号 keeps its value when the add radio clears the form.
    d.fields = {
        edit(u"排单日期"_s)
            .withDatePicker(u"日期框_时间"_s)
            .initially(text::plainDateText(QDate::currentDate()))
            .storedAsIsoDate(),
        combo(u"订单号"_s).pickFrom(u"po"_s, u"订单号"_s).keptByAddRadio(),
        combo(u"机台号"_s).pickFrom(u"equipment"_s, u"设备编号"_s),
        edit(u"产品型号"_s).named(m.productBox),
        edit(u"订单数量"_s).number(),
        edit(u"出货日期"_s),
    };
    // Produced boxes other than 已生产数 are for reference only: they are neither saved nor listed,
    // and they survive the add radio's clearing.
    for (const ProducedBox &box : m.produced) {
        FieldSpec field = edit(box.column).named(box.control).caption(box.caption);
        if (box.column == u"已生产数"_s)
            field.listedAs(m.producedHeader);
        else
            field.notSaved().notListed().keptByAddRadio();
        d.fields << field;
    }
    d.fields << edit(u"需生产数"_s).number() << edit(u"日产能"_s).number() << edit(u"标准产能"_s).number()
             << edit(u"产生工时"_s).number() << edit(u"模具位置"_s) << edit(u"硬度颜色"_s).listedAs(u"硬度+颜色"_s)
             << edit(u"开始日期"_s).withDatePicker(u"日期框_时间1"_s) << edit(u"结束日期"_s);
    for (const QString &day : DayColumns)
        d.fields << edit(day).number().onSharedRow();
    d.fields
        << combo(u"录入员"_s).caption(m.clerkCaption).pickStaff(u"职位"_s, u"文员"_s);
    d.save = {m.saveButton, m.saveCaption};
    d.saveCaptionModify = u"修改排单"_s;
    d.remove = {u"按钮_删除排单"_s, u"删除排单"_s};
    d.reload = {u"按钮_获取列表成型排单"_s, u"刷新列表"_s};
    d.addRadio.title = u"增加排单"_s;
    d.modifyRadio.title = u"修改排单"_s;
    d.clearOnAddRadio = true;
    // Only trimming and inspection report a delete in a plain message box, with notices that call
    // the row 单据 instead of using the stage noun.
    d.deleteOutcomeAsMessage = m.deleteAsMessage;
    d.announces.plans = true;
    // Choosing an order fills in what it asks for; afterOrderFill works out the rest.
    d.orderFill.trigger = u"订单号"_s;
    // Each pair is a form column and an order column, so 订单数量 takes 订单数 and 出货日期 takes 纳期;
    // findOrderAndProduct also supplies the product record that afterOrderFill reads.
    d.orderFill.fromOrder = {{u"产品型号"_s, u"产品型号"_s}, {u"订单数量"_s, u"订单数"_s}, {u"出货日期"_s, u"纳期"_s}};
    d.orderFill.find = orders::findOrderAndProduct;
    d.notices = DataWindowDesign::Notices::about(m.noun);
    if (m.deleteAsMessage) {
        d.notices.deleted = u"删除单据 成功！"_s;
        d.notices.deleteFailed = u"删除单据 失败！"_s;
    }
    d.formColumns = 5;
    d.labelWidth = 78;
    d.controlWidth = 110;
    d.sidePanelWidth = 260;
    d.listHeight = 330;
    return d;
}

// The design is built from the stage argument because it is needed before the base constructor
// runs, and m_stage is set only afterwards. finishSetUp comes last, after the side panel and the
// header connection.
ScheduleWindow::ScheduleWindow(const app::WindowContext &context, StageKind stage, QWidget *parent)
    : DataWindow(context, scheduleDesign(stage), parent), m_stage(stage)
{
    buildSidePanel();
    control(u"订单号"_s)->setToolTip(u"双击订单号自动显示该订单信息"_s);
    control(u"开始日期"_s)->setToolTip(u"选择开始日期自动排单"_s);
    connect(list()->horizontalHeader(), &QHeaderView::sectionClicked, this, &ScheduleWindow::sortByColumn);
    finishSetUp();
}

void ScheduleWindow::buildSidePanel()
{
    // Every side widget is placed at fixed coordinates inside the rectangle DataWindow reserves
    // for the side panel.
    const QRect side = sidePanel();
    const int x = side.x();
    m_count = new QLineEdit(this);
    m_count->setObjectName(u"记录数编辑框"_s);
    m_count->setReadOnly(true);
    m_count->setGeometry(x, side.y(), 140, 26);
    auto *print = new QPushButton(u"打印"_s, this);
    print->setObjectName(u"按钮打印"_s);
    print->setGeometry(x + side.width() - 80, side.y(), 80, 28);
    connect(print, &QPushButton::clicked, this,
            [this] { output::openPrintSettings(context(), this, list(), QString(), QString(), QString(), QString()); });
    m_complete = new QLabel(this);
    m_complete->setObjectName(u"透明标签20"_s);
    m_complete->setStyleSheet(u"color: #c0392b; font-weight: bold;"_s);
    m_complete->setGeometry(x, side.y() + 32, side.width(), 26);

    const SearchPanel search(this, context(), QPoint(x, side.y() + 62), QRect(x, side.y() + 92, side.width(), 196),
                             u"分组框排序"_s, u"搜索排序"_s);
    m_byDate = search.tick(u"按日期"_s, u"选择框日期"_s, QRect(8, 22, 74, 24));
    m_byOrder = search.tick(u"订单号"_s, u"选择框订单号"_s, QRect(86, 22, 74, 24));
    m_byMachine = search.tick(u"机台号"_s, u"选择框机台号"_s, QRect(164, 22, 74, 24));
    const DateBoxes dates = search.monthToDateRows({}, 50, 28);
    m_from = dates.from;
    m_to = dates.to;
    // The search box name comes from memberOf, so each stage's window keeps its own object name.
    m_searchOrder = search.textRow(u"订单号"_s, memberOf(m_stage).searchBox, 106);
    // The box is editable, so a machine outside the two preset items can be typed; the search uses
    // its current text.
    m_searchMachine = new QComboBox;
    m_searchMachine->setObjectName(u"组合框机台搜"_s);
    m_searchMachine->setEditable(true);
    m_searchMachine->addItems({u"1号机"_s, u"2号机"_s});
    search.row(u"机台号"_s, m_searchMachine, 134);
    auto *hint = new QLabel(u"单击表头按从小到大排序"_s, search.group());
    hint->setGeometry(10, 160, 200, 22);
    connect(search.button(u"搜索"_s, u"按钮_搜索排单"_s, QRect(search.group()->width() - 86, 50, 76, 28)),
            &QPushButton::clicked, this, &ScheduleWindow::searchSchedules);
}

void ScheduleWindow::reload()
{
    DataWindow::reload();
    // The count is refreshed after each reload so that it matches the rows just listed.
    m_count->setText(QStringLiteral("共%1条记录").arg(list()->rowCount()));
}

// Each produced box is written from its database sum. The sum for this window's own stage is kept
// as the basis of the needed figure, so on the trimming window it is 拆边已生产数, not the moulding sum.
void ScheduleWindow::afterOrderFill(db::DbSession &session, const QString &orderNumber,
                                    const records::OrderAndProduct &found)
{
    QString producedByThisStage;
    for (const ProducedBox &box : memberOf(m_stage).produced) {
        const QString sum = db::stageProducedQuantity(session, box.stage, orderNumber);
        setText(box.column, sum);
        if (box.stage == m_stage)
            producedByThisStage = sum;
    }
    const records::ProductRecord &product = found.product;
    const orders::ScheduleFigures figures =
        orders::scheduleFigures(m_stage, text(u"订单数量"_s), producedByThisStage, product);
    setText(u"需生产数"_s, figures.needed);
    if (figures.complete) {
        // Until the window is closed: nothing more is planned for a finished order.
        m_complete->setText(u"此订单已经完成"_s);
        saveButton()->setEnabled(false);
    }
    // Without a product record, only the produced boxes and the needed figure are filled in; the
    // capacity boxes keep what they already held.
    if (product.isEmpty())
        return;
    if (!figures.hasCapacity) {
        // Said now: the days could not be planned from this product anyway.
        interaction().failureNotice(
            u"产品“%1”的%2产能为零,无法排单!"_s.arg(text(u"产品型号"_s), records::stageTables(m_stage).name));
    }
    // The figures are written even when empty, so a product without capacity clears the standard,
    // daily and hours boxes.
    setText(u"标准产能"_s, figures.standard);
    // Only the moulding window takes a mould location, from the product's 存放位置.
    if (m_stage == StageKind::Moulding)
        setText(u"模具位置"_s, product.value(u"存放位置"_s));
    setText(u"硬度颜色"_s, product.value(u"硬度"_s) + product.value(u"产品颜色"_s));
    setText(u"日产能"_s, figures.daily);
    setText(u"产生工时"_s, figures.hours);
}

// Only the start date's picker triggers planning; a date that does not parse does nothing.
void ScheduleWindow::datePicked(const QString &column)
{
    if (column != u"开始日期"_s)
        return;
    if (const auto picked = text::parsePlainDateText(text(column)))
        autoSchedule(picked->date());
}

// The plan comes from the figures as they stand in the form, so any edit to 产生工时, 需生产数, 日产能 or
// 标准产能 after the order fill changes it.
void ScheduleWindow::autoSchedule(const QDate &start)
{
    const auto plan = orders::autoScheduleDays(start, text(u"产生工时"_s), text(u"需生产数"_s), text(u"日产能"_s),
                                               text(u"标准产能"_s));
    if (!plan) {
        interaction().failureNotice(u"产能为零,无法排单!"_s);
        return;
    }
    setText(u"开始日期"_s, text::plainDateText(start));
    setText(u"结束日期"_s, plan->end);
    // All seven boxes are written, empty ones included, so a shorter plan clears the days left
    // over from a longer one.
    for (int day = 0; day < DayColumns.size(); ++day)
        setText(DayColumns[day], plan->days[day]);
}

void ScheduleWindow::searchSchedules()
{
    orders::ScheduleSearch search;
    search.byDate = m_byDate->isChecked();
    search.byOrder = m_byOrder->isChecked();
    search.byMachine = m_byMachine->isChecked();
    // The dates go into the query as ISO text, the form in which 排单日期 is stored.
    search.start = text::isoDateText(m_from->date());
    search.end = text::isoDateText(m_to->date());
    search.order = m_searchOrder->text();
    search.machine = m_searchMachine->currentText();
    // The search plan is handed to runSearch with the critical icon, so refusals appear with that
    // icon.
    runSearch(orders::planScheduleSearch(m_stage, search), app::Interaction::Icon::Critical);
}

void ScheduleWindow::sortByColumn(int column)
{
    // A chosen row of value 0 is marked 1, as the list has always done before a sort.
    const int chosen = chosenRow();
    if (chosen >= 0 && list()->rowValue(chosen) == 0)
        list()->setRowValue(chosen, 1);
    // The sort keys are the clicked column's cell texts; sortOrderByKeys turns them into a row
    // order, and reorderRows applies it.
    QStringList keys;
    for (int row = 0; row < list()->rowCount(); ++row)
        keys << list()->cellText(row, column);
    reorderRows(orders::sortOrderByKeys(keys));
}

}  // namespace varnok::ui
