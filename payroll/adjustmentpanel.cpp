/*
 * A panel with two halves. On the left are the month's adjustments, edited through the operator,
 * kind, quantity, amount and reason fields and written through the pay store. On the right are the
 * personal hourly rates. showMonth loads the month's adjustments and the operator names and reads
 * the rates afresh from the database. Choosing a row copies it into the fields. Each write opens
 * its own session, shows the store's refusal or the database error, and on success emits changed.
 */
#include "payroll/adjustmentpanel.h"

#include "payroll/paystore.h"
#include "ui/common/dropdowncombo.h"
#include "ui/common/listhelpers.h"
#include "ui/common/placedcontrol.h"
#include "ui/common/reportlist.h"

#include <QComboBox>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace varnok::ui {

using namespace Qt::StringLiterals;

namespace {

// The column order of m_adjustments; the clerk and time columns follow and are never read back.
enum AdjustmentColumn { IdColumn, OperatorColumn, KindColumn, QuantityColumn, AmountColumn, ReasonColumn };

}  // namespace

AdjustmentPanel::AdjustmentPanel(const app::WindowContext &context, const QString &plantRate, QWidget *parent)
    : QWidget(parent), m_context(context),
      m_plantRateText(plantRate.isEmpty() ? u"默认时薪：未设置（无个人时薪的计时日报不计入）"_s
                                          : u"默认时薪：%1 元/小时"_s.arg(plantRate))
{
    buildAdjustmentControls();
    buildRateControls();
    // The panel starts with today's rates, as shown for a month that is not confirmed.
    showRatesOfConfirmation(false);
}

void AdjustmentPanel::showRatesOfConfirmation(bool kept)
{
    // The rates shown here are today's; a confirmed month keeps those it was confirmed with.
    m_plantRate->setText(kept ? u"本月已确认，按确认时的时薪计；更改只影响未确认月份"_s : m_plantRateText);
    // For a confirmed month, today's rate text moves into the tool tip, so it can still be read.
    m_plantRate->setToolTip(kept ? m_plantRateText : QString());
}

void AdjustmentPanel::buildAdjustmentControls()
{
    placedLabel(this, u"作业员"_s, QRect(6, 8, 46, 24));
    m_operator = placedControl(new QComboBox(this), u"组合框扣补作业员"_s, QRect(52, 6, 110, 26));
    // Editable, so a name missing from the list can be typed.
    m_operator->setEditable(true);
    placedLabel(this, u"类别"_s, QRect(172, 8, 32, 24));
    m_kind = placedControl(new QComboBox(this), u"组合框类别"_s, QRect(204, 6, 100, 26));
    m_kind->addItems(payroll::adjustmentKindNames());
    placedLabel(this, u"数量"_s, QRect(314, 8, 32, 24));
    m_quantity = placedControl(new QLineEdit(this), u"编辑框数量"_s, QRect(346, 6, 70, 26));
    placedLabel(this, u"金额"_s, QRect(426, 8, 32, 24));
    m_amount = placedControl(new QLineEdit(this), u"编辑框金额"_s, QRect(458, 6, 90, 26));
    placedLabel(this, u"原因"_s, QRect(6, 40, 46, 24));
    m_reason = placedControl(new QLineEdit(this), u"编辑框原因"_s, QRect(52, 38, 496, 26));
    m_reason->setPlaceholderText(u"必填，扣款参照【处罚说明】"_s);

    // The three buttons sit 66 apart: at x 558, 624 and 690.
    int x = 558;
    for (const auto &[name, text, slot] :
         {std::tuple{u"按钮增加扣补款"_s, u"增加"_s, &AdjustmentPanel::addAdjustment},
          std::tuple{u"按钮修改扣补款"_s, u"修改"_s, &AdjustmentPanel::changeAdjustment},
          std::tuple{u"按钮删除扣补款"_s, u"删除"_s, &AdjustmentPanel::removeAdjustment}}) {
        auto *button = placedControl(new QPushButton(text, this), name, QRect(x, 22, 60, 28));
        connect(button, &QPushButton::clicked, this, slot);
        x += 66;
    }
    m_adjustments = new ReportList({u"ID"_s, u"作业员"_s, u"类别"_s, u"数量"_s, u"金额"_s, u"原因"_s, u"录入员"_s,
                                    u"时间"_s},
                                   this);
    placedControl(m_adjustments, u"超级列表扣补款"_s, QRect(6, 72, 750, 226));
    connect(m_adjustments, &ReportList::rowChosen, this, &AdjustmentPanel::adjustmentChosen);
}

void AdjustmentPanel::buildRateControls()
{
    placedLabel(this, u"作业员"_s, QRect(776, 8, 46, 24));
    m_rateOperator = placedControl(new QComboBox(this), u"组合框计时作业员"_s, QRect(822, 6, 110, 26));
    m_rateOperator->setEditable(true);
    placedLabel(this, u"时薪"_s, QRect(942, 8, 32, 24));
    m_rate = placedControl(new QLineEdit(this), u"编辑框时薪"_s, QRect(974, 6, 80, 26));
    m_rate->setPlaceholderText(u"空则删除"_s);
    auto *save = placedControl(new QPushButton(u"保存时薪"_s, this), u"按钮保存时薪"_s, QRect(1062, 5, 84, 28));
    connect(save, &QPushButton::clicked, this, &AdjustmentPanel::saveRate);
    m_plantRate = placedControl(new QLabel(this), u"标签默认时薪"_s, QRect(776, 40, 380, 24));
    m_rates = new ReportList({u"姓名"_s, u"时薪(元/小时)"_s}, this);
    placedControl(m_rates, u"超级列表时薪"_s, QRect(776, 72, 370, 226));
    connect(m_rates, &ReportList::rowChosen, this, &AdjustmentPanel::rateChosen);
}

void AdjustmentPanel::showMonth(const QString &month, const QList<payroll::Adjustment> &adjustments,
                                const QStringList &operators)
{
    m_month = month;
    std::vector<ReportRow> rows;
    for (const payroll::Adjustment &a : adjustments)
        rows.push_back({{a.id, a.operatorName, a.kind, a.quantity, a.amount, a.reason, a.clerk, a.time}, 0});
    m_adjustments->setRows(std::move(rows));
    autoSizeColumns(*m_adjustments);
    for (QComboBox *names : {m_operator, m_rateOperator}) {
        // The typed text is saved and put back because refilling the items would replace it.
        const QString typed = names->currentText();
        setComboItems(*names, operators);
        names->setEditText(typed);
    }
    // The rates are reloaded on every month change as well.
    showRates();
}

void AdjustmentPanel::showRates()
{
    db::DbSession session = m_context.openSession();
    const QHash<QString, QString> rates = payroll::loadHourlyRates(session);
    // Hash order is not fixed, so the names are sorted to keep the list in a steady order.
    QStringList names = rates.keys();
    names.sort();
    std::vector<ReportRow> rows;
    for (const QString &name : std::as_const(names))
        rows.push_back({{name, rates.value(name)}, 0});
    m_rates->setRows(std::move(rows));
}

void AdjustmentPanel::chooseOperator(const QString &name)
{
    m_operator->setEditText(name);
    m_rateOperator->setEditText(name);
    // findRow looks in column 0; an operator with no rate row clears the rate field.
    const int rate = m_rates->findRow(name, 0);
    m_rate->setText(rate >= 0 ? m_rates->cellText(rate, 1) : QString());
}

void AdjustmentPanel::adjustmentChosen(int row)
{
    // A negative row means nothing is chosen; the fields keep what they hold.
    if (row < 0)
        return;
    m_operator->setEditText(m_adjustments->cellText(row, OperatorColumn));
    m_kind->setCurrentText(m_adjustments->cellText(row, KindColumn));
    m_quantity->setText(m_adjustments->cellText(row, QuantityColumn));
    m_amount->setText(m_adjustments->cellText(row, AmountColumn));
    m_reason->setText(m_adjustments->cellText(row, ReasonColumn));
}

void AdjustmentPanel::rateChosen(int row)
{
    if (row < 0)
        return;
    m_rateOperator->setEditText(m_rates->cellText(row, 0));
    m_rate->setText(m_rates->cellText(row, 1));
}

payroll::Adjustment AdjustmentPanel::typedAdjustment() const
{
    payroll::Adjustment a;
    // The month is the one from the last showMonth call. The clerk and time are stamped at the
    // moment of typing, so a change records who made it and when.
    a.month = m_month;
    a.operatorName = m_operator->currentText();
    a.kind = m_kind->currentText();
    a.quantity = m_quantity->text();
    a.amount = m_amount->text();
    a.reason = m_reason->text();
    a.clerk = m_context.account();
    a.time = QDateTime::currentDateTime().toString(u"yyyy-MM-dd HH:mm:ss"_s);
    return a;
}

QString AdjustmentPanel::chosenAdjustmentId() const
{
    const int row = m_adjustments->selectedRow();
    // Empty when no row is selected; changing and removing refuse then.
    return row < 0 ? QString() : m_adjustments->cellText(row, IdColumn);
}

bool AdjustmentPanel::store(const payroll::Adjustment &adjustment, const QString &done)
{
    db::DbSession session = m_context.openSession();
    const payroll::WriteResult result = payroll::saveAdjustment(session, adjustment);
    if (!result.ok) {
        // The store's refusal is shown as it is; without one, the session's last database error is
        // shown.
        m_context.interaction().failureNotice(
            result.refusal.isEmpty() ? u"扣补款保存失败：%1"_s.arg(session.lastError()) : result.refusal);
        return false;
    }
    m_context.interaction().successNotice(done, QString());
    emit changed();
    return true;
}

void AdjustmentPanel::addAdjustment()
{
    // Quantity, amount and reason are cleared only after a successful add; operator and kind stay
    // for the next entry.
    if (store(typedAdjustment(), u"扣补款已增加"_s)) {
        m_quantity->clear();
        m_amount->clear();
        m_reason->clear();
    }
}

void AdjustmentPanel::changeAdjustment()
{
    payroll::Adjustment a = typedAdjustment();
    // The same typed fields as an add, with the id of the selected row.
    a.id = chosenAdjustmentId();
    if (a.id.isEmpty()) {
        m_context.interaction().failureNotice(u"请先在扣补款列表中选择要修改的一条"_s);
        return;
    }
    // The fields keep their text whether or not the change was stored.
    store(a, u"扣补款已修改"_s);
}

void AdjustmentPanel::removeAdjustment()
{
    const QString id = chosenAdjustmentId();
    if (id.isEmpty()) {
        m_context.interaction().failureNotice(u"请先在扣补款列表中选择要删除的一条"_s);
        return;
    }
    // Nothing is removed unless the user confirms.
    if (!m_context.interaction().question(u"删除扣补款"_s, u"确定删除所选的扣补款吗？"_s))
        return;
    db::DbSession session = m_context.openSession();
    const payroll::WriteResult result = payroll::removeAdjustment(session, id);
    if (!result.ok) {
        m_context.interaction().failureNotice(
            result.refusal.isEmpty() ? u"扣补款删除失败：%1"_s.arg(session.lastError()) : result.refusal);
        return;
    }
    m_context.interaction().successNotice(u"扣补款已删除"_s, QString());
    emit changed();
}

void AdjustmentPanel::saveRate()
{
    db::DbSession session = m_context.openSession();
    // The rate text is passed on as typed, together with the account and the time of saving.
    const payroll::WriteResult result = payroll::saveHourlyRate(session, m_rateOperator->currentText(), m_rate->text(),
                                                                m_context.account(), QDateTime::currentDateTime());
    if (!result.ok) {
        m_context.interaction().failureNotice(
            result.refusal.isEmpty() ? u"时薪保存失败：%1"_s.arg(session.lastError()) : result.refusal);
        return;
    }
    m_context.interaction().successNotice(u"时薪已保存"_s, QString());
    // The rate list is reloaded before changed is emitted.
    showRates();
    emit changed();
}

}  // namespace varnok::ui
