/*
 * Sets up the mould data window. Its form and list design are fixed by mouldDesign before
 * DataWindow builds them; the constructor then adds three buttons, a chart overlay and the 寿命
 * tint, and calls finishSetUp. The buttons recount shot counters, open a mould's maintenance
 * dialog and chart its monthly shots. listQuery adds an empty 寿命 column that rowsShown fills after
 * each load, and prepareSave fills the opening year and month before each save.
 */
#include "equipment/mouldwindow.h"

#include "equipment/equipmentrules.h"
#include "equipment/mouldlifestore.h"
#include "equipment/mouldservicedialog.h"
#include "equipment/mouldservicestore.h"
#include "app/programdirectory.h"
#include "app/settings.h"
#include "db/transaction.h"
#include "ui/common/chartoverlay.h"
#include "ui/common/listhelpers.h"
#include "ui/common/placedcontrol.h"
#include "ui/common/reportlist.h"
#include "ui/common/waitcursor.h"

#include <QHeaderView>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace varnok::ui {

DataWindowDesign MouldWindow::mouldDesign()
{
    DataWindowDesign d;
    d.objectName = u"MouldWindow"_s;
    d.title = u"窗口模具信息"_s;
    d.table = u"mould"_s;
    d.listName = u"超级列表模具信息"_s;
    // In list order; the year and month are worked out from 开模日期 on every save.
    d.fields = {
        edit(u"模具型号"_s).uniqueInTable(), combo(u"模具套数"_s).withItems({u"1"_s, u"2"_s, u"3"_s, u"4"_s}),
        date(u"开模日期"_s),   date(u"首用日期"_s),
        // The moulding reports move the counts; the form writes them only when the clerk changed them.
        edit(u"预生产模数"_s), edit(u"已生产模数"_s).writtenOnlyWhenChanged(),
        edit(u"余生产模数"_s).writtenOnlyWhenChanged(), edit(u"开模穴数"_s),
    };
    // Adds the four model slots as pairs, 生产型号1 then 实际穴数1 and so on up to 4, after 开模穴数.
    for (const QString &n : {u"1"_s, u"2"_s, u"3"_s, u"4"_s})
        d.fields << edit(u"生产型号"_s + n) << edit(u"实际穴数"_s + n);
    // 寿命 has a control but is notSaved, so it never reaches the table.
    d.fields << combo(u"模具状态"_s).withItems({u"良好"_s, u"报废"_s})
             << edit(u"开模年"_s).notListed().readOnlyControl() << edit(u"开模月"_s).notListed().readOnlyControl()
             // Worked out from the counts for the list; shown beside 余生产模数 there.
             << edit(u"寿命"_s).notSaved().readOnlyControl();
    d.save = {u"按钮增加数据"_s, u"增加数据"_s};
    d.remove = {u"按钮_删除数据"_s, u"删除数据"_s};
    d.reload = {u"按钮_获取列表成型"_s, u"刷新列表"_s};
    d.notices = DataWindowDesign::Notices::about(u"模具信息"_s, u"数据"_s);
    d.formColumns = 5;
    d.labelWidth = 70;
    d.controlWidth = 130;
    d.listHeight = 380;
    return d;
}

// The plant thresholds are loaded in the initializer, before the body; the tint lambda and the
// service dialog use them.
MouldWindow::MouldWindow(const app::WindowContext &context, QWidget *parent)
    : DataWindow(context, mouldDesign(), parent),
      m_plant(equipment::loadPlantThresholds(app::programFile(QString::fromLatin1(app::SettingsFileName))))
{
    // Left of the save button, from right to left.
    const QRect save = saveButton()->geometry();
    const struct {
        const char16_t *name, *caption, *tip;
        void (MouldWindow::*run)();
    } buttons[] = {
        {u"按钮重算模数", u"重算模数", u"按成型日报记录的模数重新计算每副模具的已生产模数和余生产模数",
         &MouldWindow::recountShots},
        {u"按钮保养记录", u"保养记录", u"选中模具的保养、维修记录和保养间隔", &MouldWindow::openServiceRecords},
        {u"按钮模数图表", u"模数图表", u"选中模具每月生产的模数", &MouldWindow::showShotsChart},
    };
    QRect place = save;
    for (const auto &b : buttons) {
        // Each button moves one save-button width plus 8 further left: with save at x 600 and
        // width 100, they land at 492, 384 and 276.
        place.translate(-(save.width() + 8), 0);
        auto *button =
            placedControl(new QPushButton(QString::fromUtf16(b.caption), this), QString::fromUtf16(b.name), place);
        button->setToolTip(QString::fromUtf16(b.tip));
        connect(button, &QPushButton::clicked, this, b.run);
    }
    const QRect listArea = list()->geometry();
    m_chart = new ChartOverlay(this, {rightPartOf(listArea, 640), {u"图表模数"_s}, {u"按钮关闭图表"_s, u"关闭图表"_s, 80}});
    // 寿命 is coloured where the mould is worn or nearly so.
    const auto at = [this](const QString &column) { return static_cast<int>(listDesign().columns.indexOf(column)) + 1; };
    // at adds one to a design column's index to get its list column; list column 0 is the one
    // chosenMould reads as the Id.
    const int lifeColumn = at(u"寿命"_s);
    const int ratedColumn = at(u"预生产模数"_s);
    const int madeColumn = at(u"已生产模数"_s);
    const int statusColumn = at(u"模具状态"_s);
    // The percent is copied into the lambda, so the tint keeps the value loaded at construction.
    const double share = m_plant.lifeLeftPercent;
    list()->listModel()->setCellTint([=](const ReportListModel &model, int row, int column) {
        if (column != lifeColumn)
            return QColor();
        // The tint rebuilds a MouldLife from the row's text cells alone; columns other than 寿命 get
        // no colour.
        equipment::MouldLife mould;
        mould.rated = model.cellText(row, ratedColumn);
        mould.made = model.cellText(row, madeColumn);
        mould.status = model.cellText(row, statusColumn);
        switch (equipment::lifeTone(mould, share)) {
        case equipment::LifeTone::Past:
            return QColor(0xf4, 0xb6, 0xb0);
        case equipment::LifeTone::Near:
            return QColor(0xfb, 0xe3, 0xa5);
        case equipment::LifeTone::Plain:
            break;
        }
        return QColor();
    });
    finishSetUp();
}

QString MouldWindow::listQuery() const
{
    // 寿命 is filled in from the counts once the rows are shown.
    return u"SELECT *, '' AS `寿命` FROM mould"_s;
}

void MouldWindow::rowsShown()
{
    // After the base handling, each 寿命 cell is filled from that row's rated and made counts.
    DataWindow::rowsShown();
    const QStringList &columns = listDesign().columns;
    const int life = static_cast<int>(columns.indexOf(u"寿命"_s)) + 1;
    const int rated = static_cast<int>(columns.indexOf(u"预生产模数"_s)) + 1;
    const int made = static_cast<int>(columns.indexOf(u"已生产模数"_s)) + 1;
    for (int row = 0; row < list()->rowCount(); ++row) {
        equipment::MouldLife mould;
        mould.rated = list()->cellText(row, rated);
        mould.made = list()->cellText(row, made);
        list()->setCellText(row, life, equipment::lifeUsedText(mould));
    }
    autoSizeColumns(*list());
    // Read beside the counts it comes from.
    QHeaderView *header = list()->horizontalHeader();
    const int left = static_cast<int>(columns.indexOf(u"余生产模数"_s)) + 1;
    // Moves 寿命 visually to just after 余生产模数 without changing its logical index, which the cell
    // lookups use.
    header->moveSection(header->visualIndex(life), header->visualIndex(left) + 1);
}

void MouldWindow::recountShots()
{
    // The differences are read in a scoped session under a wait cursor, which is released before
    // the clerk is asked anything.
    QList<equipment::CounterDifference> differences;
    {
        const WaitCursor wait;
        db::DbSession session = openSession();
        differences = equipment::counterDifferences(session);
        // The session's failure state is checked, because an empty list alone would read as no
        // differences.
        if (session.lastFailure() != db::DbSession::Failure::None) {
            interaction().failureNotice(u"读取模具模数失败!"_s);
            return;
        }
    }
    if (differences.isEmpty()) {
        interaction().message(u"重算模数"_s, u"每副模具的已生产模数和余生产模数都与成型日报记录一致，无需重算。"_s,
                              app::Interaction::Icon::Information);
        return;
    }
    // Blank stored values are shown as (空), so the clerk sees a change from nothing.
    const auto shown = [](const QString &text) { return text.trimmed().isEmpty() ? u"(空)"_s : text; };
    QStringList lines;
    // At most 20 moulds are listed; with more, a last line gives the total count.
    for (const equipment::CounterDifference &d : differences.mid(0, 20))
        lines << u"%1：已生产模数 %2 → %3，余生产模数 %4 → %5"_s.arg(d.name, shown(d.stored), QString::number(d.ledger),
                                                                   shown(d.storedLeft), shown(d.ledgerLeft));
    if (differences.size() > 20)
        lines << u"……共 %1 副模具"_s.arg(differences.size());
    if (!interaction().question(u"重算模数"_s,
                                u"以下模具的已生产模数或余生产模数与成型日报记录不符（现在 → 按日报）：\n%1\n\n按日报记录改正吗？"_s
                                    .arg(lines.join(u'\n'))))
        return;
    const WaitCursor wait;
    // The recount is written in a new session and transaction, using the differences read before
    // the question.
    db::DbSession session = openSession();
    db::Transaction transaction(session);
    const bool ok = transaction.isOpen() && equipment::applyRecount(session, differences) && transaction.commit();
    if (ok)
        interaction().successNotice(u"重算模数成功!"_s);
    else
        interaction().failureNotice(u"重算模数失败!"_s);
    // Reloads either way, so the list shows the stored counters.
    reload();
}

QString MouldWindow::chosenMould()
{
    // Returns an empty Id, after telling the clerk, when no valid row is chosen; callers stop on
    // empty.
    if (chosenRow() < 0 || chosenRow() >= list()->rowCount()) {
        interaction().failureNotice(u"请先在列表中选择一副模具!"_s);
        return {};
    }
    return list()->cellText(chosenRow(), 0);
}

void MouldWindow::openServiceRecords()
{
    const QString id = chosenMould();
    if (id.isEmpty())
        return;
    auto *dialog = new MouldServiceDialog(context(), id, chosenRowText(u"模具型号"_s), m_plant, this);
    // Deleted when closed; open() shows it window-modal and returns at once.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

void MouldWindow::showShotsChart()
{
    const QString id = chosenMould();
    if (id.isEmpty())
        return;
    QList<equipment::MonthShots> months;
    {
        const WaitCursor wait;
        // The session is closed before the chart or message is shown.
        db::DbSession session = openSession();
        months = equipment::shotsPerMonth(session, id);
    }
    const QString name = chosenRowText(u"模具型号"_s);
    if (months.isEmpty()) {
        interaction().message(u"模数图表"_s, u"成型日报中还没有模具“%1”的模数记录。"_s.arg(name),
                              app::Interaction::Icon::Information);
        return;
    }
    ChartData chart;
    chart.title = u"%1 每月模数"_s.arg(name);
    chart.xAxisTitle = u"月份"_s;
    chart.yAxisTitle = u"模数"_s;
    constexpr int Blue = 0xB56F2F;  // blue, green, red from the high byte down
    ChartSeries shots{u"模数"_s, Blue, {}, {}};
    // Categories and values are appended together, one per month, so they stay paired by index.
    for (const equipment::MonthShots &month : months) {
        chart.categories << month.month;
        shots.values << static_cast<double>(month.shots);
    }
    chart.series << shots;
    m_chart->show(chart);
}

bool MouldWindow::prepareSave(FormValues &values, app::EditMode)
{
    // Year and month are recomputed on every save, whatever the mode; returning true means nothing
    // here blocks the save.
    const equipment::YearMonth made = equipment::splitMouldDate(values.value(u"开模日期"_s));
    values.set(u"开模年"_s, made.year);
    values.set(u"开模月"_s, made.month);
    return true;
}

}  // namespace varnok::ui
