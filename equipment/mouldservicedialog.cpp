/*
 * Shows one mould's maintenance record in a dialog. It has a state line with the counter, life
 * used, shots and days since the last entry, and any warnings; two boxes for the mould's own
 * intervals; a form for a new entry; and the list of entries. Every change goes through write,
 * which runs one store call in a transaction of its own, reports the outcome and then calls
 * reload. So after each change the state line, boxes and list are read back from the database, not
 * patched in place.
 */
#include "equipment/mouldservicedialog.h"

#include "db/transaction.h"
#include "equipment/mouldservicestore.h"
#include "text/datetimetext.h"
#include "ui/common/listhelpers.h"
#include "ui/common/reportlist.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace varnok::ui {

namespace {

// An interval box: empty keeps the plant's; otherwise a whole number from 0 (0: not watched).
std::optional<std::optional<qint64>> intervalOf(const QLineEdit *box)
{
    // Spaces are trimmed first, so "  " counts as blank and keeps the plant's interval. "-3" or
    // "12x" yield nullopt, which saveIntervals reports as a refusal, while "0" yields an engaged
    // 0.
    const QString typed = box->text().trimmed();
    if (typed.isEmpty())
        return std::optional<qint64>();
    bool ok = false;
    const qint64 value = typed.toLongLong(&ok);
    if (!ok || value < 0)
        return std::nullopt;
    return std::optional<qint64>(value);
}

// Placeholder text that shows what a blank box falls back to: a plant value of 5000 with unit 模
// reads "全厂默认 5000 模", and 0 or less reads as not reminded.
QString plantText(qint64 value, const QString &unit)
{
    return value > 0 ? u"全厂默认 %1 %2"_s.arg(value).arg(unit) : u"全厂默认不提醒"_s;
}

}  // namespace

MouldServiceDialog::MouldServiceDialog(const app::WindowContext &context, const QString &mouldId,
                                       const QString &mouldName, const equipment::MouldLifeThresholds &plant,
                                       QWidget *parent)
    : QDialog(parent), m_context(context), m_mouldId(mouldId), m_plant(plant)
{
    setObjectName(u"MouldServiceDialog"_s);
    setWindowTitle(u"模具保养记录 - %1"_s.arg(mouldName));
    resize(760, 480);

    m_state = new QLabel(this);
    m_state->setObjectName(u"标签保养状态"_s);
    m_state->setWordWrap(true);

    auto *intervals = new QHBoxLayout;
    m_intervalShots = new QLineEdit(this);
    m_intervalShots->setObjectName(u"编辑框保养间隔模数"_s);
    m_intervalShots->setPlaceholderText(plantText(plant.serviceShots, u"模"_s));
    m_intervalDays = new QLineEdit(this);
    m_intervalDays->setObjectName(u"编辑框保养间隔天数"_s);
    m_intervalDays->setPlaceholderText(plantText(plant.serviceDays, u"天"_s));
    auto *saveIntervalsButton = new QPushButton(u"保存间隔"_s, this);
    saveIntervalsButton->setObjectName(u"按钮保存间隔"_s);
    intervals->addWidget(new QLabel(u"保养间隔模数"_s, this));
    intervals->addWidget(m_intervalShots);
    intervals->addWidget(new QLabel(u"保养间隔天数"_s, this));
    intervals->addWidget(m_intervalDays);
    intervals->addWidget(saveIntervalsButton);

    auto *entry = new QGridLayout;
    m_date = new QDateEdit(QDate::currentDate(), this);
    m_date->setObjectName(u"日期框保养日期"_s);
    m_date->setDisplayFormat(u"yyyy-MM-dd"_s);
    m_date->setCalendarPopup(true);
    m_kind = new QComboBox(this);
    m_kind->setObjectName(u"组合框类别"_s);
    m_kind->addItems(equipment::serviceKinds());
    m_note = new QLineEdit(this);
    m_note->setObjectName(u"编辑框备注"_s);
    m_clerk = new QLineEdit(this);
    m_clerk->setObjectName(u"编辑框录入员"_s);
    m_clerk->setText(context.account());  // who is logged in, unless someone else did the work
    auto *add = new QPushButton(u"增加记录"_s, this);
    add->setObjectName(u"按钮增加记录"_s);
    auto *remove = new QPushButton(u"删除记录"_s, this);
    remove->setObjectName(u"按钮删除记录"_s);
    entry->addWidget(new QLabel(u"日期"_s, this), 0, 0);
    entry->addWidget(m_date, 0, 1);
    entry->addWidget(new QLabel(u"类别"_s, this), 0, 2);
    entry->addWidget(m_kind, 0, 3);
    entry->addWidget(new QLabel(u"录入员"_s, this), 0, 4);
    entry->addWidget(m_clerk, 0, 5);
    entry->addWidget(new QLabel(u"备注"_s, this), 1, 0);
    entry->addWidget(m_note, 1, 1, 1, 5);
    entry->addWidget(add, 0, 6);
    entry->addWidget(remove, 1, 6);
    entry->setColumnStretch(5, 1);

    m_entries = new ReportList({u"ID"_s, u"日期"_s, u"类别"_s, u"当时已生产模数"_s, u"备注"_s, u"录入员"_s, u"录入时间"_s},
                               this);
    m_entries->setObjectName(u"超级列表框保养记录"_s);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_state);
    layout->addLayout(intervals);
    layout->addLayout(entry);
    layout->addWidget(m_entries, 1);

    connect(saveIntervalsButton, &QPushButton::clicked, this, &MouldServiceDialog::saveIntervals);
    connect(add, &QPushButton::clicked, this, &MouldServiceDialog::addEntry);
    connect(remove, &QPushButton::clicked, this, &MouldServiceDialog::removeEntry);
    reload();
}

void MouldServiceDialog::reload()
{
    db::DbSession session = m_context.openSession();
    const std::optional<equipment::MouldLife> mould = equipment::loadMouldLife(session, m_mouldId);
    const QList<equipment::ServiceEntry> entries = equipment::serviceEntries(session, m_mouldId);
    const equipment::ServiceIntervals own = equipment::intervalsOf(session, m_mouldId);
    // When the mould is missing, only the state text changes; the style, tooltip, boxes and list
    // keep what the previous reload set.
    if (!mould) {
        m_state->setText(u"找不到这副模具，可能已被删除。"_s);
        return;
    }
    // With no day count, nothing about days is shown; with no service entry yet, the count is
    // labelled as days since first use.
    const std::optional<qint64> days = equipment::daysSinceService(*mould, QDate::currentDate());
    // thresholdsFor combines the mould's values with the plant's; here the result feeds only the
    // tooltip, so the clerk sees the intervals applied even when the boxes are blank.
    const equipment::MouldLifeThresholds limits = equipment::thresholdsFor(*mould, m_plant);
    QStringList state{u"已生产模数 %1"_s.arg(mould->made.isEmpty() ? u"0"_s : mould->made)};
    if (const QString life = equipment::lifeUsedText(*mould); !life.isEmpty())
        state << u"寿命已用 %1"_s.arg(life);
    state << (mould->lastServiceDate.isEmpty() ? u"尚无保养记录"_s
                                                : u"上次保养 %1，保养后已生产 %2 模"_s.arg(mould->lastServiceDate)
                                                      .arg(equipment::shotsSinceService(*mould)));
    if (days)
        state << u"%1 %2 天"_s.arg(mould->lastServiceDate.isEmpty() ? u"首用后"_s : u"距上次保养"_s).arg(*days);
    // Any warning reason turns the whole state label red; with none the style sheet is cleared, so
    // an earlier red does not linger.
    const QString reasons = equipment::warningReasons(equipment::mouldWarnings(*mould, m_plant, QDate::currentDate()));
    m_state->setText(state.join(u"；"_s) + (reasons.isEmpty() ? QString() : u"\n预警：%1"_s.arg(reasons)));
    m_state->setStyleSheet(reasons.isEmpty() ? QString() : u"color: #c0392b;"_s);
    m_state->setToolTip(u"保养间隔：%1 模 / %2 天（0 为不提醒）"_s.arg(limits.serviceShots).arg(limits.serviceDays));
    // The boxes show only the mould's own intervals; blank means none is stored, and the
    // placeholder then shows the plant's value.
    m_intervalShots->setText(own.shots ? QString::number(*own.shots) : QString());
    m_intervalDays->setText(own.days ? QString::number(*own.days) : QString());

    std::vector<ReportRow> rows;
    for (const equipment::ServiceEntry &e : entries)
        rows.push_back({{e.id, e.date, e.kind, QString::number(e.shots), e.note, e.clerk, e.time}, 0});
    m_entries->setRows(std::move(rows));
    autoSizeColumns(*m_entries);
}

bool MouldServiceDialog::write(const std::function<bool(db::DbSession &)> &work, const QString &success,
                               const QString &failure)
{
    // The inner block ends the session and transaction before the notices and reload, which opens
    // a session of its own.
    bool ok = false;
    {
        db::DbSession session = m_context.openSession();
        db::Transaction transaction(session);
        // Short-circuits: work runs only in an open transaction, and commit is attempted only when
        // work returned true.
        ok = transaction.isOpen() && work(session) && transaction.commit();
    }
    if (ok) {
        m_context.interaction().successNotice(success);
        emit m_context.events().mouldsChanged();
    } else {
        m_context.interaction().failureNotice(failure);
    }
    // Reloads on failure too, so the dialog shows what is actually stored.
    reload();
    return ok;
}

void MouldServiceDialog::addEntry()
{
    // Id, shots and time are left empty or 0 here: addServiceEntry takes the shots from the
    // mould's counter and the time from now.
    const equipment::ServiceEntry entry{{}, text::isoDateText(m_date->date()), m_kind->currentText(),
                                        m_note->text().trimmed(), 0, m_clerk->text().trimmed(), {}};
    const QDateTime now = QDateTime::currentDateTime();
    // The note is cleared only after a successful write, so a failed entry can be retried without
    // retyping it.
    if (write([&](db::DbSession &session) { return equipment::addServiceEntry(session, m_mouldId, entry, now); },
              u"添加保养记录成功!"_s, u"添加保养记录失败!"_s))
        m_note->clear();
}

void MouldServiceDialog::removeEntry()
{
    const int row = m_entries->currentIndex().isValid() ? m_entries->currentIndex().row() : -1;
    if (row < 0) {
        m_context.interaction().failureNotice(u"请先在列表中选择要删除的保养记录!"_s);
        return;
    }
    const QString id = m_entries->cellText(row, 0);
    // The question names the entry by its date and kind columns.
    if (!m_context.interaction().question(
            u"删除保养记录"_s, u"确定要删除%1的%2记录吗？"_s.arg(m_entries->cellText(row, 1), m_entries->cellText(row, 2))))
        return;
    write([&](db::DbSession &session) { return equipment::removeServiceEntry(session, id); }, u"删除保养记录成功!"_s,
          u"删除保养记录失败!"_s);
}

void MouldServiceDialog::saveIntervals()
{
    const auto shots = intervalOf(m_intervalShots);
    const auto days = intervalOf(m_intervalDays);
    // Neither interval is saved when either box is refused; when both are wrong, the message names
    // the shots box.
    if (!shots || !days) {
        // The typed text stays, so the clerk can mend it.
        m_context.interaction().failureNotice(
            u"%1必须是不小于0的整数（留空则用全厂默认）!"_s.arg(!shots ? u"保养间隔模数"_s : u"保养间隔天数"_s));
        return;
    }
    // An empty inner optional reaches the store as no interval, which saveIntervals writes as
    // NULL.
    write([&](db::DbSession &session) { return equipment::saveIntervals(session, m_mouldId, {*shots, *days}); },
          u"保存保养间隔成功!"_s, u"保存保养间隔失败!"_s);
}

}  // namespace varnok::ui
