#include "orders/orderwindow.h"

#include "db/recordlookups.h"
#include "db/sqltext.h"
#include "orders/orderstore.h"
#include "text/datetimetext.h"
#include "text/numbertext.h"
#include "ui/common/chartoverlay.h"
#include "ui/common/dropdownoverlay.h"
#include "output/reportexport.h"
#include "templatelib/templatelibrary.h"
#include "ui/common/listhelpers.h"
#include "ui/common/waitcursor.h"
#include "ui/common/reportlist.h"
#include "ui/common/searchpanel.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>


using namespace Qt::StringLiterals;

namespace varnok::ui {

namespace {

const QString OrderTitle = u"增加订单----双击产品型号会自动显示相应数据"_s;
// What the analysis leaves visible of the form.
const QStringList ShownWhileAnalysing = {u"成品库存"_s, u"订单类别"_s};
// The order list's columns the progress adds up.
constexpr int ModelColumn = 3;
constexpr int OrderedColumn = 9;
constexpr int MouldingLeftColumn = 12;
constexpr int MaterialColumn = 15;
constexpr int TrimmingLeftColumn = 17;
constexpr int InspectionLeftColumn = 18;

// The remainders a changed 订单数 moves, with their captions.
const QList<std::pair<QString, QString>> MovedRemainders = {
    {u"剩余单数"_s, u"成型余单"_s}, {u"拆边余单"_s, u"拆边余单"_s}, {u"检查余单"_s, u"检查余单"_s}};

// Windows colour values, red in the lowest byte.
constexpr int Red = 0x0000FF;
constexpr int Cyan = 0xFFFF00;
constexpr int Yellow = 0x00FFFF;
constexpr int Green = 0x00FF00;
// The models drawn as bars of their own; the others share one.
constexpr int MostModelBars = 15;

QPushButton *makeButton(QWidget *parent, const QString &caption, const QString &name, const QRect &geometry)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(geometry);
    return button;
}

}  // namespace

DataWindowDesign OrderWindow::orderDesign()
{
    DataWindowDesign d;
    d.objectName = u"OrderWindow"_s;
    d.title = OrderTitle;
    d.table = u"po"_s;
    d.listName = u"超级列表框订单"_s;
    d.fields = {
        edit(u"下单日期"_s)
            .withDatePicker(u"日期框_时间"_s)
            .initially(text::plainDateText(QDate::currentDate()))
            .storedAsIsoDate(),
        edit(u"订单号"_s).uniqueInTable(),
        edit(u"产品型号"_s),
        edit(u"客户名称"_s),
        edit(u"物料名称"_s),
        edit(u"尺寸规格"_s),
        edit(u"材质"_s),
        edit(u"客户料号"_s),
        edit(u"订单数"_s).number(),
        edit(u"纳期"_s).withDatePicker(u"日期框时间"_s),
        combo(u"可否分批"_s).withItems({u"是"_s, u"否"_s}),
        // The progress the daily reports count down: a modify writes it only when the clerk changed it.
        edit(u"剩余单数"_s).caption(u"成型余单"_s).listedAs(u"成型余单数"_s).number().writtenOnlyWhenChanged(),
        edit(u"预计生产日期"_s).withDatePicker(u"日期框_时间2"_s),
        edit(u"预计完成日期"_s),
        edit(u"预计用料"_s).number(),
        combo(u"是否完成"_s).withItems({u"否"_s, u"是"_s}).keptByAddRadio().writtenOnlyWhenChanged(),
        edit(u"拆边余单"_s).number().writtenOnlyWhenChanged(),
        edit(u"检查余单"_s).number().writtenOnlyWhenChanged(),
        edit(u"客户订单号"_s).keptByAddRadio(),
        edit(u"产品颜色"_s).named(u"编辑框颜色"_s).keptByAddRadio(),
        edit(u"成品库存"_s).named(u"编辑框库存"_s).keptByAddRadio().number(),
        combo(u"订单类别"_s).withItems({u"常规订单"_s, u"特殊订单"_s}).keptByAddRadio(),
        edit(u"穴数"_s).workingBox(),
        edit(u"成型产能模"_s).workingBox(),
        edit(u"每模料重"_s).workingBox(),
        edit(u"产生工时"_s).workingBox(),
    };
    d.save = {u"按钮增加订单"_s, u"增加订单"_s};
    d.saveCaptionModify = u"修改订单"_s;
    d.remove = {u"按钮_删除订单"_s, u"删除订单"_s};
    d.reload = {};
    d.addRadio = {u"单选框增加订单"_s, u"增加订单"_s, u"增加订单"_s};
    d.modifyRadio = {u"单选框修改订单"_s, u"修改订单"_s, u"修改订单"_s};
    d.clearOnAddRadio = true;
    d.deleteNamedBy = u"订单号"_s;
    d.announces.plans = true;
    d.notices = DataWindowDesign::Notices::about(u"订单"_s);
    d.formColumns = 4;
    d.labelWidth = 88;
    d.controlWidth = 146;
    d.sidePanelWidth = 300;
    d.listHeight = 340;
    return d;
}

OrderWindow::OrderWindow(const app::WindowContext &context, QWidget *parent)
    : DataWindow(context, orderDesign(), parent)
{
    buildPickList();
    buildSearchPanel();
    buildProgressControls();
    // The order number comes from a double-click; once an order is chosen it cannot change here.
    control(u"订单号"_s)->installEventFilter(this);
    control(u"订单号"_s)->setToolTip(u"双击生成订单号"_s);
    connect(modifyRadio(), &QRadioButton::clicked, this,
            [this] { m_pickList->hide(); });
    finishSetUp();
    refreshPickList(false);
}

void OrderWindow::buildPickList()
{
    m_pickList = new ReportList({u"产品型号"_s, u"客户料号"_s}, this);
    m_pickList->setObjectName(u"超级列表框_数据源"_s);
    const QRect model = control(u"产品型号"_s)->geometry();
    m_pickList->setGeometry(model.x(), model.bottom() + 2, 300, 160);
    m_pickList->hide();
    auto *modelBox = qobject_cast<QLineEdit *>(control(u"产品型号"_s));
    connect(modelBox, &QLineEdit::textEdited, this, [this] { refreshPickList(!acceptsRowChoice()); });
    connect(m_pickList, &ReportList::rowChosen, this, &OrderWindow::choosePickedProduct);
    closeLikeDropDown(m_pickList, {modelBox});

    // The fourth date box plans the order from the start date it is given.
    const QRect finish = control(u"预计完成日期"_s)->geometry();
    m_planner = new QDateEdit(QDate::currentDate(), this);
    m_planner->setObjectName(u"日期框_时间3"_s);
    m_planner->setCalendarPopup(true);
    m_planner->setGeometry(finish.right() - 19, finish.y(), 20, finish.height());
    m_planner->setToolTip(u"选择开始生产日期，计算工时、用料和预计完成日期"_s);
    connect(m_planner, &QDateEdit::dateChanged, this, &OrderWindow::planFrom);
}

void OrderWindow::buildSearchPanel()
{
    const QRect side = sidePanel();
    const SearchPanel search(this, context(), side.topLeft(), QRect(side.x(), side.y() + 64, side.width(), 196),
                             u"分组框搜索"_s, u"搜索订单（按住空白处可拖动）"_s);
    m_byDate = search.tick(u"按日期"_s, u"选择框按日期"_s, QRect(10, 22, 90, 24));
    m_byInternal = search.tick(u"按内单号"_s, u"选择框按内单号"_s, QRect(100, 22, 90, 24));
    m_byExternal = search.tick(u"按外单号"_s, u"选择框按外单号"_s, QRect(190, 22, 90, 24));
    m_byCustomer = search.tick(u"按客户"_s, u"选择框按客户"_s, QRect(10, 48, 90, 24));
    const DateBoxes dates = search.monthToDateRows({}, 76, 28);
    m_from = dates.from;
    m_to = dates.to;
    m_searchNumber = search.textRow(u"订单号"_s, u"编辑框_搜索订单"_s, 132);
    m_searchCustomer = search.textRow(u"客户"_s, u"编辑框_搜索客户"_s, 158);
    const int buttonsX = search.group()->width() - 86;
    connect(search.button(u"搜索"_s, u"按钮_搜索订单"_s, QRect(buttonsX, 76, 76, 28)), &QPushButton::clicked, this,
            &OrderWindow::searchOrders);
    connect(search.button(u"分析"_s, u"按钮_分析订单"_s, QRect(buttonsX, 110, 76, 28)), &QPushButton::clicked, this,
            &OrderWindow::analyseOrders);

    // Only 按日期 with 按客户 combine: ticking a box unticks the ones it cannot go with.
    const std::pair<QCheckBox *, QList<QCheckBox *>> excludes[] = {
        {m_byDate, {m_byInternal, m_byExternal}},
        {m_byInternal, {m_byDate, m_byExternal, m_byCustomer}},
        {m_byExternal, {m_byDate, m_byInternal, m_byCustomer}},
        {m_byCustomer, {m_byInternal, m_byExternal}},
    };
    for (const auto &[box, others] : excludes) {
        connect(box, &QCheckBox::clicked, this, [others](bool on) {
            for (QCheckBox *other : others)
                other->setChecked(other->isChecked() && !on);
        });
    }
}

void OrderWindow::buildProgressControls()
{
    const QRect side = sidePanel();
    const int y = side.y() + 30;
    connect(makeButton(this, u"年报"_s, u"按钮年报"_s, QRect(side.x(), y, 70, 28)), &QPushButton::clicked, this,
            &OrderWindow::chartOrderProgress);
    connect(makeButton(this, u"报告"_s, u"按钮报告"_s, QRect(side.x() + 76, y, 70, 28)), &QPushButton::clicked, this,
            &OrderWindow::summariseOrders);
    auto *closeChart = new QRadioButton(u"关闭柱状图"_s, this);
    closeChart->setObjectName(u"单选框关闭进度图"_s);
    closeChart->setGeometry(side.x() + 152, y, 100, 28);
    closeChart->setAutoExclusive(false);
    connect(closeChart, &QRadioButton::clicked, this, [this, closeChart] {
        closeChart->setChecked(false);
        this->closeChart();
    });
    auto *review = makeButton(this, u"导出评审表"_s, u"按钮生成表格"_s, QRect(side.right() - 96, side.y(), 96, 28));
    connect(review, &QPushButton::clicked, this, &OrderWindow::exportOrderReview);
    output::startExportEngine();

    // Over the whole list, until the radio above closes it.
    m_chart = new ChartOverlay(this, {.area = list()->geometry(), .panels = {u"柱状图控件订单进度"_s}});

    m_report = new QLabel(this);
    m_report->setObjectName(u"透明标签报告"_s);
    m_report->setAttribute(Qt::WA_TranslucentBackground);
    m_report->setStyleSheet(u"color: #1d4f91; font-weight: bold;"_s);
    const QRect listArea = list()->geometry();
    m_report->setGeometry(listArea.x(), listArea.bottom() + 6, listArea.width(), 24);
    m_report->hide();
    resize(width(), m_report->geometry().bottom() + 8);
}

void OrderWindow::reload()
{
    DataWindow::reload();
    // The next order number follows the last stored order; searches leave it alone.
    const int rows = list()->rowCount();
    m_lastOrderId = rows == 0 ? 0 : text::wholeOf(list()->cellText(rows - 1, 0));
}

bool OrderWindow::acceptsRowChoice() const
{
    // A row is loaded for changing only while 修改订单 is ticked.
    return modifyRadio()->isChecked();
}

void OrderWindow::afterRowChosen(int)
{
    // An order keeps its number; it can be typed again only in a newly opened window.
    control(u"订单号"_s)->setEnabled(false);
}

void OrderWindow::afterFormCleared()
{
    // The add radio started a new order: it needs a number of its own.
    if (mode() == app::EditMode::Add)
        control(u"订单号"_s)->setEnabled(true);
}

void OrderWindow::refreshPickList(bool show)
{
    db::DbSession session = openSession();
    db::RecordSet rows = db::searchProducts(session, db::ProductSearchBy::ModelContains, text(u"产品型号"_s));
    std::vector<ReportRow> picks;
    for (qint64 i = 0; i < rows.rowCount(); ++i, rows.nextRow())
        picks.push_back({{rows.value(u"产品型号"_s), rows.value(u"客户料号"_s)}, 0});
    m_pickList->setRows(std::move(picks));
    autoSizeColumns(*m_pickList);
    m_pickList->setVisible(show);
    if (show)
        m_pickList->raise();
}

void OrderWindow::choosePickedProduct(int row)
{
    if (row < 0)
        return;
    const QString model = m_pickList->cellText(row, 0);
    setText(u"产品型号"_s, model);
    m_pickList->hide();
    lookupOrderProduct(model);
    const QString number = text(u"订单号"_s);
    if (orderNumberTaken(number))
        interaction().failureNotice(u"订单号有重复请重新输入!"_s);
}

void OrderWindow::lookupOrderProduct(const QString &model)
{
    for (const QString &column : {u"客户名称"_s, u"物料名称"_s, u"尺寸规格"_s, u"材质"_s, u"客户料号"_s})
        setText(column, QString());
    db::DbSession session = openSession();
    const records::ProductRecord product = db::findProduct(session, model);
    if (product.isEmpty())
        return;
    for (const QString &column : {u"客户名称"_s, u"物料名称"_s, u"尺寸规格"_s, u"材质"_s, u"客户料号"_s, u"穴数"_s,
                                  u"成型产能模"_s, u"每模料重"_s, u"产品颜色"_s, u"成品库存"_s})
        setText(column, product.value(column));
}

bool OrderWindow::orderNumberTaken(const QString &number)
{
    db::DbSession session = openSession();
    return orders::orderNumberTaken(session, number);
}

void OrderWindow::newOrderNumber()
{
    const QString number = orders::generateOrderNumber(QDate::currentDate(), m_lastOrderId);
    setText(u"订单号"_s, number);
    // A duplicate only warns: the clerk decides.
    if (orderNumberTaken(number))
        interaction().message(u"错误"_s, u"订单号有重复请重新输入！"_s, app::Interaction::Icon::Critical);
}

bool OrderWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == control(u"订单号"_s) && event->type() == QEvent::MouseButtonDblClick) {
        if (control(u"订单号"_s)->isEnabled())
            newOrderNumber();
        return true;
    }
    return DataWindow::eventFilter(watched, event);
}

void OrderWindow::planFrom(const QDate &start)
{
    const auto plan =
        orders::planOrderDates(start, text(u"订单数"_s), text(u"穴数"_s), text(u"成型产能模"_s), text(u"每模料重"_s));
    if (!plan) {
        interaction().failureNotice(u"穴数或成型产能模为零,无法计算!"_s);
        return;
    }
    setText(u"预计生产日期"_s, text::plainDateText(start));
    setText(u"产生工时"_s, plan->workHours);
    setText(u"预计用料"_s, plan->material);
    setText(u"预计完成日期"_s, plan->finish);
}

bool OrderWindow::confirmSave(const FormValues &typed)
{
    if (mode() != app::EditMode::Modify || chosenRow() < 0)
        return true;
    const QString before = chosenRowText(u"订单数"_s);
    const QString after = typed.value(u"订单数"_s);
    const std::optional<double> difference = orders::orderedDifference(before, after);
    // An emptied 成型余单 starts the progress afresh instead.
    if (!difference || text(u"剩余单数"_s).isEmpty())
        return true;
    QStringList moves;
    for (const auto &[column, caption] : MovedRemainders) {
        const QString left = chosenRowText(column);
        // A remainder the clerk typed is saved as typed.
        if (typed.value(column) != left)
            continue;
        if (const std::optional<QString> moved = orders::movedRemainder(left, *difference))
            moves << u"%1 %2 → %3"_s.arg(caption, left, *moved);
    }
    if (moves.isEmpty())
        return true;
    const QString change = *difference > 0 ? u"增加 %1"_s.arg(text::numberText(*difference))
                                           : u"减少 %1"_s.arg(text::numberText(-*difference));
    return interaction().question(u"修改订单数"_s, u"订单“%1”的订单数由 %2 改为 %3，余单随之%4：\n%5\n\n确定修改吗？"_s
                                                       .arg(chosenRowText(u"订单号"_s), before, after, change,
                                                            moves.join(u'\n')));
}

bool OrderWindow::checkSave(SaveContext &context)
{
    if (context.mode != app::EditMode::Modify || !context.values.contains(u"订单数"_s))
        return true;
    // Moved from what is stored now, so a count-down saved meanwhile by a daily report still counts.
    db::RecordSet stored = context.session.query(
        u"SELECT `订单数`, `剩余单数`, `拆边余单`, `检查余单` FROM po WHERE Id = %1 FOR UPDATE"_s.arg(db::quoteText(context.id)));
    if (stored.rowCount() == 0)
        return context.session.lastFailure() == db::DbSession::Failure::None;
    const std::optional<double> difference =
        orders::orderedDifference(stored.value(0), context.values.value(u"订单数"_s));
    if (!difference)
        return true;
    for (const auto &[column, caption] : MovedRemainders) {
        // Left out of the save: the clerk did not change it.
        if (context.values.contains(column))
            continue;
        if (const std::optional<QString> moved = orders::movedRemainder(stored.value(column), *difference))
            context.values.set(column, *moved);
    }
    return true;
}

bool OrderWindow::prepareSave(FormValues &values, app::EditMode)
{
    // Every later step finds an order by its number.
    if (values.value(u"订单号"_s).trimmed().isEmpty()) {
        interaction().failureNotice(u"订单号不能为空!"_s);
        return false;
    }
    // An empty 成型余单 starts the progress afresh, all of it written. Read from its box: values no
    // longer hold a remainder the clerk left as it was.
    if (text(u"剩余单数"_s).isEmpty()) {
        const orders::Remainders start =
            orders::initialRemainders(values.value(u"订单数"_s), values.value(u"成品库存"_s));
        values.set(u"剩余单数"_s, start.moulding);
        values.set(u"拆边余单"_s, start.trimming);
        values.set(u"检查余单"_s, start.inspection);
        values.set(u"是否完成"_s, start.complete);
    }
    return true;
}

void OrderWindow::afterSaveFinished(SaveOutcome outcome)
{
    if (outcome == SaveOutcome::Refused)
        return;
    if (outcome == SaveOutcome::Saved)
        clearFormFields(this, design().fields, true);
    m_pickList->hide();
    reload();
}

orders::OrderSearch OrderWindow::searchSettings() const
{
    orders::OrderSearch search;
    search.byDate = m_byDate->isChecked();
    search.byInternalNumber = m_byInternal->isChecked();
    search.byExternalNumber = m_byExternal->isChecked();
    search.byCustomer = m_byCustomer->isChecked();
    search.start = text::isoDateText(m_from->date());
    search.end = text::isoDateText(m_to->date());
    search.number = m_searchNumber->text();
    search.customer = m_searchCustomer->text();
    return search;
}

void OrderWindow::searchOrders()
{
    // Its only message box is the refusal "请选择要搜索的类型！", an error.
    runSearch(orders::planOrderSearch(searchSettings()), app::Interaction::Icon::Critical);
}

void OrderWindow::exportOrderReview()
{
    const WaitCursor wait;
    const output::ExportResult result =
        output::exportWorkbook(templates::TemplateLibrary::OrderReviewWorkbook, output::OrderReviewFileName,
                               output::orderReviewFill(listRowTexts(*list())));
    output::tellExportResult(interaction(), result, false, output::OrderReviewFileName);
}

void OrderWindow::analyseOrders()
{
    if (!m_byDate->isChecked() && !m_byInternal->isChecked()) {
        interaction().failureNotice(u"请选择要搜索的类型!"_s);
        return;
    }
    const orders::OrderSearch settings = searchSettings();
    searchOrders();
    showAnalysisLayout(true);
    // One search serves the chart and the summary; the list keeps the single orders it found.
    const orders::OrderSums sums = listedOrderSums();
    showProgressChart(sums.progress());
    showSummary(sums, settings);
}

void OrderWindow::chartOrderProgress()
{
    showProgressChart(listedOrderSums().progress());
    summariseOrders();
}

void OrderWindow::summariseOrders()
{
    const orders::OrderSearch settings = searchSettings();
    searchOrders();
    showSummary(listedOrderSums(), settings);
}

orders::OrderSums OrderWindow::listedOrderSums() const
{
    // Only the cells the sums need are read, as numbers; each model's text is looked up once.
    const ReportList &orders = *list();
    orders::OrderSums sums;
    DistinctCells<qsizetype> places(orders.listModel()->store());
    const auto placeOf = [&sums](const QString &model) { return sums.modelPlace(model); };
    for (int row = 0; row < orders.rowCount(); ++row) {
        const auto number = [&orders, row](int column) { return orders.cellNumber(row, column); };
        sums.add(places.value(row, ModelColumn, placeOf),
                 {number(OrderedColumn), number(MouldingLeftColumn), number(MaterialColumn), number(TrimmingLeftColumn),
                  number(InspectionLeftColumn)});
    }
    return sums;
}

void OrderWindow::showProgressChart(const QList<orders::ModelProgress> &progress)
{
    ChartData chart;
    chart.kind = ChartData::Kind::Bar;
    chart.xAxisTitle = u"型号"_s;
    chart.yAxisTitle = u"PCS"_s;
    // Hundreds of models cannot be read as bars: the largest are drawn and every model is listed.
    chart.mostBars = MostModelBars;
    ChartSeries ordered{u"订单"_s, Red, std::nullopt, {}};
    ChartSeries moulded{u"已成型数"_s, Cyan, std::nullopt, {}};
    ChartSeries trimmed{u"已拆边数"_s, Yellow, std::nullopt, {}};
    ChartSeries inspected{u"已检查数"_s, Green, std::nullopt, {}};
    for (const orders::ModelProgress &model : progress) {
        chart.categories << model.model;
        ordered.values << static_cast<double>(model.ordered);
        moulded.values << static_cast<double>(model.moulded);
        trimmed.values << static_cast<double>(model.trimmed);
        inspected.values << static_cast<double>(model.inspected);
    }
    chart.series = {ordered, moulded, trimmed, inspected};
    m_chart->show(chart);
}

void OrderWindow::showSummary(const orders::OrderSums &sums, const orders::OrderSearch &settings)
{
    m_report->setText(sums.summary(settings.start, settings.end));
    m_report->show();
}

void OrderWindow::showAnalysisLayout(bool analysing)
{
    if (analysing) {
        m_hiddenForAnalysis.clear();
        for (const FieldSpec &field : design().fields) {
            QWidget *box = control(field.column);
            if (field.working || ShownWhileAnalysing.contains(field.column) || box->isHidden())
                continue;
            m_hiddenForAnalysis << box;
            for (auto *label : findChildren<QLabel *>(Qt::FindDirectChildrenOnly)) {
                if (label->buddy() == box)
                    m_hiddenForAnalysis << label;
            }
        }
        for (const QString &column : {u"下单日期"_s, u"纳期"_s, u"预计生产日期"_s})
            m_hiddenForAnalysis << datePicker(column);
        m_hiddenForAnalysis << m_planner;
        for (QWidget *widget : m_hiddenForAnalysis)
            widget->hide();
        setWindowTitle(u"订单进度柱状图"_s);
        return;
    }
    for (QWidget *widget : m_hiddenForAnalysis)
        widget->show();
    m_hiddenForAnalysis.clear();
    setWindowTitle(OrderTitle);
}

void OrderWindow::closeChart()
{
    m_chart->close();
    m_report->hide();
    showAnalysisLayout(false);
}

}  // namespace varnok::ui
