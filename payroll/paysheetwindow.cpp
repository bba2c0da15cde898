/*
 * Shows one month's piece-rate pay and lets it be confirmed, printed and exported. reload reads
 * the month's input from the database and builds m_sheet, then fills the main list, the apart and
 * unregistered tabs, the confirmation label and the adjustment panel from it. Every later action
 * (detail, print, export, confirm) works from m_sheet, m_rates and the month in m_month, so each
 * shows what the last reload read. Choosing a sheet row loads that operator's reports into the
 * detail tab, and double-clicking one opens it in its report window. Confirming and cancelling
 * write through payroll, then reload.
 */
#include "payroll/paysheetwindow.h"

#include "app/programdirectory.h"
#include "db/recordlookups.h"
#include "output/printrenderer.h"
#include "output/printsettingswindow.h"
#include "output/tablesheetexport.h"
#include "payroll/adjustmentpanel.h"
#include "payroll/paysheettable.h"
#include "reporting/reportwindows.h"
#include "ui/common/datawindow.h"
#include "ui/common/listhelpers.h"
#include "ui/common/proportionallayout.h"
#include "ui/common/reportlist.h"
#include "ui/common/saveoutcome.h"
#include "ui/common/waitcursor.h"

#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

namespace varnok::ui {

using namespace Qt::StringLiterals;
using payroll::PayRow;

namespace {

// The order matches the insertTab calls in buildControls; the values are the indices used by
// setTabText and setCurrentIndex.
enum Tab { DetailTab, ApartTab, UnregisteredTab, AdjustmentTab };

// The headers come from paySheetHeaders, so the list's columns are the same ones payRowCells
// fills.
ListWindowDesign paySheetDesign()
{
    ListWindowDesign d;
    d.objectName = u"PaySheetWindow"_s;
    d.title = u"计件工资"_s;
    d.listName = u"超级列表计件工资"_s;
    d.headers = payroll::paySheetHeaders();
    return d;
}

// Why session's work did not go through, in Chinese where the cause is known.
QString failureText(const db::DbSession &session)
{
    // The payroll cause comes first, then the session's own error, then a general message when
    // that is empty too.
    const QString cause = failureCause(session);
    if (!cause.isEmpty())
        return cause;
    return session.lastError().isEmpty() ? u"数据库没有完成这次操作，数据没有改变。"_s : session.lastError();
}

// Money and hours: always two decimals in a workbook, as on screen.
QList<int> twoDecimalColumns(const QStringList &headers)
{
    // Goes by header text, not index, so it serves both the full sheet and the slips' picked
    // headers. It catches each stage's 工时 and 工资, 计时工时 and 计时工资, plus 扣补款 and 合计.
    QList<int> columns;
    for (int c = 0; c < headers.size(); ++c) {
        const QString &h = headers[c];
        if (h.endsWith(u"工时"_s) || h.endsWith(u"工资"_s) || h == u"扣补款"_s || h == u"合计"_s)
            columns << c;
    }
    return columns;
}

QString stageReportName(records::StageKind stage)
{
    return records::stageTables(stage).name + u"日报"_s;
}

}  // namespace

// m_settings is built in the initialiser list before buildControls, which hands its default hourly
// rate to the adjustment panel. reload runs last because it needs every control.
PaySheetWindow::PaySheetWindow(const app::WindowContext &context, QWidget *parent)
    : ListWindow(context, paySheetDesign(), parent),
      m_settings(app::PaySettings::load(app::programFile(QString::fromLatin1(app::SettingsFileName))))
{
    buildControls();
    resize(1180, 760);
    attachProportionalLayout(this);
    reload();
}

void PaySheetWindow::buildControls()
{
    auto *monthCaption = new QLabel(u"月份"_s, this);
    monthCaption->setGeometry(8, 10, 32, 26);
    m_month = new QDateEdit(QDate::currentDate(), this);
    m_month->setObjectName(u"日期框月份"_s);
    m_month->setDisplayFormat(u"yyyy年MM月"_s);
    m_month->setCurrentSection(QDateTimeEdit::MonthSection);
    m_month->setGeometry(40, 10, 120, 26);
    // Every change of month works the sheet out again, so setMonth also reloads.
    connect(m_month, &QDateEdit::dateChanged, this, &PaySheetWindow::reload);

    int x = 172;
    // Lays the buttons left to right from x = 172, 8 px apart; x ends past the last button, where
    // the confirmation label starts.
    const auto button = [this, &x](const QString &name, const QString &caption, int width, auto slot) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setGeometry(x, 9, width, 28);
        x += width + 8;
        connect(b, &QPushButton::clicked, this, slot);
        return b;
    };
    button(u"按钮查询"_s, u"查询"_s, 70, &PaySheetWindow::reload);
    m_confirm = button(u"按钮确认工资"_s, u"确认工资"_s, 90, &PaySheetWindow::confirmMonth);
    m_cancel = button(u"按钮取消确认"_s, u"取消确认"_s, 90, &PaySheetWindow::cancelConfirmation);
    button(u"按钮打印工资表"_s, u"打印工资表"_s, 90, &PaySheetWindow::printSignedSheet);
    button(u"按钮打印工资条"_s, u"打印工资条"_s, 90, &PaySheetWindow::printSlips);
    button(u"按钮打印"_s, u"自定义打印"_s, 90, &PaySheetWindow::printSheet);
    button(u"按钮导出"_s, u"导出"_s, 70, &PaySheetWindow::exportSheet);
    m_confirmation = new QLabel(this);
    m_confirmation->setObjectName(u"标签确认状态"_s);
    // Two lines where the buttons leave little room: who confirmed, when, and with which rates.
    m_confirmation->setGeometry(x + 8, 2, 1172 - x - 8, 40);
    m_confirmation->setWordWrap(true);
    m_status = new QLabel(this);
    m_status->setObjectName(u"标签提示"_s);
    m_status->setGeometry(8, 42, 1164, 24);

    placeListArea(QRect(8, 70, 1164, 330));
    connect(list(), &ReportList::rowChosen, this, &PaySheetWindow::showDetail);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(u"选择夹明细"_s);
    m_tabs->setGeometry(8, 408, 1164, 344);
    m_detail = new ReportList(payroll::payDetailHeaders());
    m_detail->setObjectName(u"超级列表日明细"_s);
    m_detail->setToolTip(u"双击一行打开该日报"_s);
    connect(m_detail, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &index) { openReport(index.row()); });
    m_apart = new ReportList({u"来源"_s, u"ID"_s, u"日期"_s, u"作业员"_s, u"作业数"_s, u"总价/金额"_s, u"原因"_s,
                              u"计入工资"_s});
    m_apart->setObjectName(u"超级列表另列"_s);
    m_unregistered = new ReportList({u"作业员"_s, u"日报数"_s, u"计件工资"_s, u"计时工资"_s, u"扣补款"_s, u"合计"_s});
    m_unregistered->setObjectName(u"超级列表名册外"_s);
    m_unregistered->setToolTip(u"人员名册中找不到的作业员，未计入工资表合计"_s);
    // A saved adjustment or rate emits changed, which reloads the sheet so its totals take it in.
    m_adjustments = new AdjustmentPanel(context(), m_settings.defaultHourlyRate);
    m_adjustments->setObjectName(u"面板扣补款"_s);
    connect(m_adjustments, &AdjustmentPanel::changed, this, &PaySheetWindow::reload);
    m_tabs->insertTab(DetailTab, m_detail, u"每日明细"_s);
    m_tabs->insertTab(ApartTab, m_apart, u"另列日报"_s);
    m_tabs->insertTab(UnregisteredTab, m_unregistered, u"名册外作业员"_s);
    m_tabs->insertTab(AdjustmentTab, m_adjustments, u"扣补款与时薪"_s);

    // What is printed: the sheet with its totals and a column to sign, never shown.
    m_printList = new ReportList(this);
    m_printList->setObjectName(u"超级列表打印"_s);
    m_printList->hide();
}

QString PaySheetWindow::month() const
{
    return m_month->date().toString(u"yyyy-MM"_s);
}

void PaySheetWindow::setMonth(const QString &month)
{
    // Day 01 is added only so the text parses as a date; the control shows just the year and
    // month.
    m_month->setDate(QDate::fromString(month + u"-01"_s, u"yyyy-MM-dd"_s));
}

void PaySheetWindow::reload()
{
    // The session stays open until showConfirmation reads the month's confirmation history with
    // it; loadPayInput gets a callback to open further sessions.
    const WaitCursor wait;
    db::DbSession session = openSession();
    QString failure;
    std::optional<payroll::PayInput> input = payroll::loadPayInput(
        session, month(), m_settings.defaultHourlyRate, [this] { return openSession(); }, &failure);
    // On failure the sheet is emptied but keeps the month, and the lists are cleared. The
    // confirmation label, adjustment panel and m_rates keep whatever the last successful load
    // left.
    if (!input) {
        m_sheet = payroll::PaySheet();
        m_sheet.month = month();
        showSheet();
        showApart();
        m_status->setText(u"读取失败：%1"_s.arg(failure));
        return;
    }
    // Kept for showDetail, which prices time-paid reports with these rates.
    m_rates = input->rates;
    m_ratesOfConfirmation = input->ratesOfConfirmation;
    m_sheet = payroll::buildPaySheet(*input);
    showSheet();
    showApart();
    showConfirmation(session);
    // The panel's operator choices: trimmed register names plus names outside the register, each
    // once.
    QStringList operators;
    for (const payroll::Employee &e : std::as_const(input->employees))
        operators << e.name.trimmed();
    for (const PayRow &row : std::as_const(m_sheet.unregistered))
        operators << row.operatorName;
    operators.removeDuplicates();
    m_adjustments->showMonth(month(), input->adjustments, operators);
    m_adjustments->showRatesOfConfirmation(m_ratesOfConfirmation);
    // The detail tab is cleared because the chosen operator's lines may no longer match the
    // recomputed sheet.
    m_detail->deleteAllRows();
    m_detailLines.clear();

    const QString caption = payroll::monthCaption(month());
    if (m_sheet.reports == 0) {
        m_status->setText(u"%1没有日报。"_s.arg(caption));
        return;
    }
    // Only notes not counted are reports left out; a note with counted set is listed apart but
    // still paid.
    int left = 0;
    for (const payroll::ReportNote &note : std::as_const(m_sheet.notes))
        left += note.counted ? 0 : 1;
    QString status = u"%1共 %2 份日报，%3 人，工资合计 %4 元"_s.arg(caption)
                         .arg(m_sheet.reports)
                         .arg(m_sheet.rows.size())
                         .arg(payroll::moneyText(m_sheet.total()));
    if (left > 0)
        status += u"；%1 份日报未计入（见“另列日报”）"_s.arg(left);
    if (!m_sheet.unregistered.isEmpty())
        status += u"；%1 名作业员不在人员名册中（见“名册外作业员”）"_s.arg(m_sheet.unregistered.size());
    const auto leavers = std::count_if(m_sheet.rows.cbegin(), m_sheet.rows.cend(),
                                       [](const PayRow &row) { return row.afterLeaving > 0; });
    if (leavers > 0)
        status += u"；%1 名作业员离职后仍有日报（见“提示”）"_s.arg(leavers);
    m_status->setText(status);
}

void PaySheetWindow::showSheet()
{
    std::vector<ReportRow> rows;
    for (int i = 0; i < m_sheet.rows.size(); ++i)
        rows.push_back({payroll::payRowCells(m_sheet.rows[i]), i});
    list()->setRows(std::move(rows));
    autoSizeColumns(*list());
}

void PaySheetWindow::showApart()
{
    std::vector<ReportRow> apart;
    for (const payroll::ReportNote &note : std::as_const(m_sheet.notes)) {
        const payroll::PayLine &l = note.line;
        // The row value is the stage as an int for a report and -1 for a bad adjustment.
        apart.push_back({{stageReportName(l.stage), l.id, l.date, l.operatorName, l.pieces, l.total, note.reason,
                          note.counted ? u"是"_s : u"否"_s},
                         static_cast<int>(l.stage)});
    }
    for (int i = 0; i < m_sheet.badAdjustments.size(); ++i) {
        const payroll::Adjustment &a = m_sheet.badAdjustments[i];
        // badAdjustmentReasons is read by the same index as badAdjustments; value(i) gives an
        // empty reason if it is shorter.
        apart.push_back({{u"扣补款"_s, a.id, a.time, a.operatorName, a.quantity, a.amount,
                          m_sheet.badAdjustmentReasons.value(i), u"否"_s},
                         -1});
    }
    m_apart->setRows(std::move(apart));
    autoSizeColumns(*m_apart);
    std::vector<ReportRow> unregistered;
    for (const PayRow &row : std::as_const(m_sheet.unregistered))
        unregistered.push_back({{row.operatorName, QString::number(row.reports), payroll::moneyText(row.piecePay()),
                                 payroll::moneyText(row.timePay), payroll::moneyText(row.adjustments),
                                 payroll::moneyText(row.total())},
                                0});
    m_unregistered->setRows(std::move(unregistered));
    autoSizeColumns(*m_unregistered);
    m_tabs->setTabText(ApartTab, u"另列日报(%1)"_s.arg(m_apart->rowCount()));
    m_tabs->setTabText(UnregisteredTab, u"名册外作业员(%1)"_s.arg(m_unregistered->rowCount()));
}

void PaySheetWindow::showConfirmation(db::DbSession &session)
{
    const QList<payroll::Confirmation> history = payroll::confirmationsOf(session, month());
    // Only the last entry of the history decides: the month is confirmed when that entry is
    // active.
    m_confirmed = !history.isEmpty() && history.last().active();
    if (m_confirmed) {
        QString text = u"已确认：%1 于 %2"_s.arg(history.last().confirmedBy, history.last().confirmedAt);
        if (m_ratesOfConfirmation)
            text += u"（计时工资按确认时的时薪）"_s;
        m_confirmation->setText(text);
        m_confirmation->setStyleSheet(u"color: #c0392b; font-weight: bold;"_s);
    } else {
        m_confirmation->setText(history.isEmpty() ? u"未确认"_s
                                                  : u"未确认（上次确认已由 %1 于 %2 取消）"_s.arg(
                                                        history.last().cancelledBy, history.last().cancelledAt));
        m_confirmation->setStyleSheet(QString());
    }
    const bool administrator = payroll::isAdministrator(context().account(), m_settings.administrators);
    // Confirm is enabled whenever the month is not confirmed. Cancel needs both confirmation and
    // an administrator, and cancelConfirmation is also checked in payroll, which can still answer
    // NotAllowed.
    m_confirm->setEnabled(!m_confirmed);
    m_cancel->setEnabled(m_confirmed && administrator);
    m_cancel->setToolTip(administrator ? QString() : u"只有管理员可以取消确认"_s);
}

void PaySheetWindow::showDetail(int row)
{
    m_detail->deleteAllRows();
    m_detailLines.clear();
    if (row < 0 || row >= list()->rowCount())
        return;
    // An index outside m_sheet.rows gives a default PayRow, so the name would be empty.
    const QString name = m_sheet.rows.value(list()->rowValue(row)).operatorName;
    db::DbSession session = openSession();
    const std::optional<QList<payroll::PayLine>> lines = payroll::reportsOfOperator(session, month(), name);
    if (!lines) {
        interaction().failureNotice(u"读取%1的日报失败：%2"_s.arg(name, session.lastError()));
        return;
    }
    // Kept so openReport can find the line again through the detail row's value.
    m_detailLines = *lines;
    std::vector<ReportRow> rows;
    for (int i = 0; i < m_detailLines.size(); ++i)
        rows.push_back({payroll::payDetailCells(m_detailLines[i], m_rates), i});
    m_detail->setRows(std::move(rows));
    autoSizeColumns(*m_detail);
    m_tabs->setTabText(DetailTab, u"每日明细：%1"_s.arg(name));
    m_tabs->setCurrentIndex(DetailTab);
    m_adjustments->chooseOperator(name);
}

void PaySheetWindow::openReport(int row)
{
    if (row < 0 || row >= m_detail->rowCount())
        return;
    const payroll::PayLine &line = m_detailLines.value(m_detail->rowValue(row));
    // A null window or one that is not a DataWindow both end in the same notice.
    auto *window = qobject_cast<DataWindow *>(context().openWindow(reportWindowKey(line.stage)));
    if (!window) {
        interaction().failureNotice(u"无法打开%1窗口"_s.arg(stageReportName(line.stage)));
        return;
    }
    if (!window->chooseRecord(line.id))
        interaction().failureNotice(u"%1中找不到ID为%2的日报，可能已被删除"_s.arg(stageReportName(line.stage), line.id));
}

void PaySheetWindow::confirmMonth()
{
    const QString caption = payroll::monthCaption(month());
    const QString account = context().account();
    // A blank account stops here, before any question is asked.
    if (account.trimmed().isEmpty()) {
        interaction().failureNotice(u"未登录，不能确认工资"_s);
        return;
    }
    if (m_sheet.reports == 0) {
        interaction().failureNotice(u"%1没有日报，无需确认工资"_s.arg(caption));
        return;
    }
    int left = 0;
    for (const payroll::ReportNote &note : std::as_const(m_sheet.notes))
        left += note.counted ? 0 : 1;
    QString question = u"确认%1的工资后，该月的日报和扣补款将不能再保存、修改或删除。确定确认吗？"_s.arg(caption);
    // With reports left out or names outside the register, their counts are put before the usual
    // question, e.g. 2 left out and 1 unknown name add "有 2 份日报未计入、1 名作业员不在人员名册中".
    if (left > 0 || !m_sheet.unregistered.isEmpty())
        question = u"%1有 %2 份日报未计入、%3 名作业员不在人员名册中。\n"_s.arg(caption)
                       .arg(left)
                       .arg(m_sheet.unregistered.size()) +
                   question;
    if (!interaction().question(u"确认工资"_s, question))
        return;
    db::DbSession session = openSession();
    // AlreadyConfirmed is reported as confirmed by someone else, which happens when the month was
    // confirmed after this window last loaded. reload runs after every outcome so the label and
    // buttons follow the stored state.
    switch (payroll::confirmMonth(session, month(), account, QDateTime::currentDateTime(),
                                  m_settings.defaultHourlyRate)) {
    case payroll::ConfirmResult::Done:
        interaction().successNotice(u"%1的工资已确认"_s.arg(caption), QString());
        break;
    case payroll::ConfirmResult::AlreadyConfirmed:
        interaction().failureNotice(u"%1的工资已由他人确认"_s.arg(caption));
        break;
    default:
        interaction().failureNotice(u"确认工资失败：%1"_s.arg(failureText(session)));
        break;
    }
    reload();
}

void PaySheetWindow::cancelConfirmation()
{
    const QString caption = payroll::monthCaption(month());
    if (!interaction().question(u"取消确认"_s, u"取消%1的工资确认后，该月的日报和扣补款可以再次更改。确定取消吗？"_s.arg(caption)))
        return;
    db::DbSession session = openSession();
    // The account and administrator list go to payroll, which decides itself and does not rely on
    // the button's state.
    switch (payroll::cancelConfirmation(session, month(), context().account(), m_settings.administrators,
                                        QDateTime::currentDateTime())) {
    case payroll::ConfirmResult::Done:
        interaction().successNotice(u"%1的工资确认已取消"_s.arg(caption), QString());
        break;
    case payroll::ConfirmResult::NotAllowed:
        interaction().failureNotice(u"只有管理员（%1）可以取消工资确认"_s.arg(m_settings.administrators.join(u"、"_s)));
        break;
    case payroll::ConfirmResult::NotConfirmed:
        interaction().failureNotice(u"%1的工资尚未确认"_s.arg(caption));
        break;
    default:
        interaction().failureNotice(u"取消确认失败：%1"_s.arg(failureText(session)));
        break;
    }
    reload();
}

QList<QStringList> PaySheetWindow::signedRows() const
{
    const int note = payroll::payNoteColumn();
    QList<QStringList> rows;
    for (const PayRow &row : m_sheet.rows) {
        QStringList cells = payroll::payRowCells(row);
        // The 提示 column is blanked to leave room to sign; the row keeps all its cells, and the
        // totals row's note is already empty.
        cells[note] = QString();  // the signature
        rows << cells;
    }
    rows << payroll::payTotalCells(m_sheet.rows);
    return rows;
}

QStringList PaySheetWindow::signedHeaders() const
{
    QStringList headers = payroll::paySheetHeaders();
    headers[payroll::payNoteColumn()] = u"签名"_s;
    return headers;
}

QString PaySheetWindow::companyName()
{
    db::DbSession session = openSession();
    return db::readCompany(session).value(u"公司名称"_s);
}

QString PaySheetWindow::sheetTitle(const QString &company) const
{
    // trimmed drops the leading space left when the company name is empty.
    return u"%1 %2计件工资表"_s.arg(company, payroll::monthCaption(month())).trimmed();
}

void PaySheetWindow::printSheet()
{
    m_printList->setHeaders(signedHeaders());
    std::vector<ReportRow> rows;
    for (const QStringList &cells : signedRows())
        rows.push_back({cells, 0});
    m_printList->setRows(std::move(rows));
    // Prints the hidden list, with the confirmation text under the title and the account as the
    // maker.
    output::openPrintSettings(context(), this, m_printList, sheetTitle(companyName()), m_confirmation->text(),
                              u"制表：%1"_s.arg(context().account()), QString(), output::PrintedColumns::ShownTicked);
}

payroll::PaperHeading PaySheetWindow::paperHeading()
{
    // Fields in PaperHeading's order: company, month, state, made by.
    return {companyName(), month(), m_confirmation->text(), context().account()};
}

void PaySheetWindow::printSignedSheet()
{
    preview(payroll::paySheetPaper(m_sheet, paperHeading()));
}

void PaySheetWindow::printSlips()
{
    // The signed sheet can print with only its totals row, but slips need at least one operator.
    if (m_sheet.rows.isEmpty()) {
        interaction().failureNotice(u"%1没有可打印的工资条"_s.arg(payroll::monthCaption(month())));
        return;
    }
    preview(payroll::paySlipsPaper(m_sheet, paperHeading()));
}

void PaySheetWindow::preview(output::PrintGrid grid)
{
    // The progress window lives on its own and closes with the preview.
    auto *progress = new output::PreviewProgressWindow;
    // The window has no parent and deletes itself on close, so it outlives this call and is freed
    // with the preview.
    progress->setAttribute(Qt::WA_DeleteOnClose);
    progress->show();
    progress->setGrid(std::move(grid));
    progress->openPreview();
}

void PaySheetWindow::exportSheet()
{
    const WaitCursor wait;
    const QString company = companyName();
    output::TableSheet sheet;
    sheet.sheetName = payroll::monthCaption(month());
    // With a company the titles are [company, month title, state]; without one, sheetTitle gives
    // the month title at index 0, so the repeat at index 1 is removed, leaving [month title,
    // state].
    sheet.titleLines = {company.isEmpty() ? sheetTitle(company) : company,
                        u"%1计件工资表"_s.arg(payroll::monthCaption(month())), m_confirmation->text()};
    if (company.isEmpty())
        sheet.titleLines.removeAt(1);
    sheet.headers = signedHeaders();
    QList<QStringList> rows = signedRows();
    // The last row from signedRows is the totals row, which goes to the footer; the rest are the
    // body.
    sheet.footerRows = {rows.takeLast()};
    sheet.rows.assign(rows.cbegin(), rows.cend());
    sheet.numberColumns = payroll::payNumberColumns();
    sheet.twoDecimalColumns = twoDecimalColumns(sheet.headers);
    // At least 40 mm in the 签名 column, which takes the place of 提示.
    sheet.minimumMillimetres.insert(payroll::payNoteColumn(), 40);  // the signature
    sheet.across = true;

    // The slips: each operator's figures under their own titles, a blank row to cut between them.
    output::TableSheet slips;
    slips.sheetName = u"工资条"_s;
    slips.titleLines = {sheet.titleLines.value(0), u"%1工资条"_s.arg(payroll::monthCaption(month()))};
    // The slip headers are taken from the signed headers at the columns paperColumns lists, so
    // slips show the same titles as the sheet.
    const QList<int> columns = payroll::paperColumns();
    for (int c : columns)
        slips.headers << sheet.headers.value(c);
    for (const PayRow &row : std::as_const(m_sheet.rows)) {
        const QStringList cells = payroll::payRowCells(row);
        // Every slip after the first gets a blank row and a repeat of the headers, e.g. for A, B
        // and C: A, blank, headers, B, blank, headers, C.
        if (!slips.rows.empty()) {
            slips.rows.push_back(QStringList());
            slips.rows.push_back(slips.headers);
        }
        QStringList picked;
        for (int c : columns)
            picked << cells.value(c);
        slips.rows.push_back(picked);
    }
    // Every picked column from index 3 on is marked as a number, so the first three picked columns
    // are treated as text.
    for (int i = 3; i < slips.headers.size(); ++i)
        slips.numberColumns << i;
    slips.twoDecimalColumns = twoDecimalColumns(slips.headers);
    slips.across = true;
    // Both tabs, the sheet and the slips, go to one workbook named after the month.
    const QString fileName = u"计件工资%1.xls"_s.arg(month());
    output::tellExportResult(interaction(), output::exportTableSheets({sheet, slips}, fileName), false, fileName);
}

}  // namespace varnok::ui
