#include "ui/common/datawindow.h"

#include "db/conflictretry.h"
#include "db/sqltext.h"
#include "db/lookups.h"
#include "db/transaction.h"
#include "text/datetimetext.h"
#include "ui/common/dropdowncombo.h"
#include "ui/common/fieldcheck.h"
#include "ui/common/listhelpers.h"
#include "ui/common/proportionallayout.h"
#include "ui/common/reportlist.h"
#include "ui/common/waitcursor.h"

#include <QButtonGroup>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace varnok::ui {

namespace {

constexpr int Margin = 12;
constexpr int PairGap = 14;
constexpr int RowHeight = 30;
constexpr int ControlHeight = 26;
constexpr int ButtonWidth = 96;
constexpr int LabelPadding = 10;  // the 6 between a caption and its box, and room for the text's edges

// A save or delete while the list shows an analysis' sums: its rows are no records.
const QString MergedSaveRefusal = QStringLiteral("列表显示的是分析合计，请先刷新列表再保存");
const QString MergedDeleteRefusal = QStringLiteral("列表显示的是分析合计，请先刷新列表再删除");
// A modify of a record another PC deleted after this clerk chose it.
const QString DeletedElsewhere = QStringLiteral("该记录已被其他电脑删除，本次修改没有保存。");
// A save that found the record changed by another PC since it was chosen (nothing this clerk
// changed clashed): the form shows the record as it is stored now.
const QString ChangedElsewhere = QStringLiteral("该记录已被其他电脑修改，窗口已重新读取该记录。");

// Why a value of a unique field cannot be saved.
QString duplicateText(const FieldSpec &field, const QString &value)
{
    return QStringLiteral("%1“%2”已存在，不能重复!").arg(fieldCaption(field), value);
}

// The record with this Id by column, locked until the transaction ends when asked; nullopt when there is none.
std::optional<QHash<QString, QString>> storedRecord(db::DbSession &session, const QString &table, const QString &id,
                                                    bool locked)
{
    db::RecordSet rows = session.query(db::buildSelectWhere(table, QStringLiteral("Id"), id) +
                                       (locked ? QStringLiteral(" FOR UPDATE") : QString()));
    if (rows.rowCount() == 0)
        return std::nullopt;
    QHash<QString, QString> record;
    for (int i = 0; i < rows.columnNames().size(); ++i)
        record.insert(rows.columnNames()[i], rows.value(i));
    return record;
}

}  // namespace

namespace {

ListWindowDesign listPartOf(const DataWindowDesign &design)
{
    return {design.objectName,
            design.title,
            design.table,
            design.listName,
            listHeaders(design.fields),
            listedColumnNames(design.fields),
            design.pageSize};
}

}  // namespace

DataWindowDesign::Notices DataWindowDesign::Notices::about(const QString &noun, const QString &deletedNoun)
{
    const QString &deleted = deletedNoun.isEmpty() ? noun : deletedNoun;
    const auto text = [](const QString &action, const QString &what, bool ok) {
        return action + what + (ok ? QStringLiteral("成功!") : QStringLiteral("失败!"));
    };
    const QString add = QStringLiteral("添加");
    const QString update = QStringLiteral("更新");
    const QString remove = QStringLiteral("删除");
    return {text(add, noun, true),     text(add, noun, false),      text(update, noun, true),
            text(update, noun, false), text(remove, deleted, true), text(remove, deleted, false)};
}

DataWindow::DataWindow(const app::WindowContext &context, DataWindowDesign design, QWidget *parent)
    : ListWindow(context, listPartOf(design), parent), m_design(std::move(design))
{
    buildControls();
}

DataWindow::~DataWindow() = default;

void DataWindow::buildControls()
{
    const int columns = std::max(1, m_design.formColumns);
    // As designed, or wider where a caption would be cut off in the window's font.
    int labelWidth = m_design.labelWidth;
    const QFontMetrics metrics(font());
    for (const FieldSpec &field : m_design.fields) {
        if (!field.working && !field.sharedRow && field.kind != ControlKind::Check)
            labelWidth = std::max(labelWidth, metrics.horizontalAdvance(fieldCaption(field)) + LabelPadding);
    }
    const int pairWidth = labelWidth + m_design.controlWidth + PairGap;
    const int formWidth = 2 * Margin + columns * pairWidth - PairGap;
    const auto placeField = [&](const FieldSpec &field, QWidget *control, int x, int y, int labelWide, int wide,
                                int high = ControlHeight) {
        if (field.kind != ControlKind::Check) {
            auto *label = new QLabel(fieldCaption(field), this);
            label->setGeometry(x, y, labelWide - 6, ControlHeight);
            label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            label->setBuddy(control);
        }
        control->setGeometry(x + labelWide, y, wide, high);
        if (field.listFromColumn) {
            if (auto *combo = qobject_cast<DropDownComboBox *>(control))
                connect(combo, &DropDownComboBox::aboutToShowPopup, this, [this, field] { fillPickList(field); });
        }
        if (!field.datePicker.isEmpty()) {
            // The gap after a box is free up to the form's edge.
            const QRect box = control->geometry();
            addDatePicker(field, box, box.right() + PairGap < formWidth - Margin ? PairGap : 0);
        }
    };
    int index = 0;
    QList<std::pair<FieldSpec, QWidget *>> sharedRow;
    QList<std::pair<FieldSpec, QWidget *>> bands;
    for (const FieldSpec &field : m_design.fields) {
        QWidget *control = createControl(field, this);
        if (field.working) {
            control->hide();
            continue;
        }
        if (field.sharedRow) {
            sharedRow.append({field, control});
            continue;
        }
        if (field.bandRows > 0) {
            bands.append({field, control});
            continue;
        }
        placeField(field, control, Margin + (index % columns) * pairWidth, Margin + (index / columns) * RowHeight,
                   labelWidth, m_design.controlWidth);
        ++index;
    }
    const int gridRows = (index + columns - 1) / columns;
    if (!sharedRow.isEmpty()) {
        // As many narrow pairs as fit the form's width, on one row.
        const int slot = (formWidth - 2 * Margin + PairGap) / static_cast<int>(sharedRow.size());
        constexpr int SharedLabelWidth = 48;
        for (qsizetype i = 0; i < sharedRow.size(); ++i)
            placeField(sharedRow[i].first, sharedRow[i].second, Margin + static_cast<int>(i) * slot,
                       Margin + gridRows * RowHeight, SharedLabelWidth, slot - SharedLabelWidth - PairGap);
    }
    for (const DataWindowDesign::LookupFill &lookup : m_design.lookups) {
        if (auto *trigger = qobject_cast<QComboBox *>(control(lookup.trigger)))
            connect(trigger, &QComboBox::textActivated, this, [this, lookup] { fillFromLookup(lookup); });
    }
    if (!m_design.orderFill.trigger.isEmpty() && m_design.orderFill.find) {
        if (auto *trigger = qobject_cast<QComboBox *>(control(m_design.orderFill.trigger)))
            connect(trigger, &QComboBox::textActivated, this, &DataWindow::fillFromOrder);
    }
    int formRows = gridRows + (sharedRow.isEmpty() ? 0 : 1);
    for (const auto &[field, control] : bands) {
        placeField(field, control, Margin, Margin + formRows * RowHeight, labelWidth,
                   formWidth - 2 * Margin - labelWidth, field.bandRows * RowHeight - (RowHeight - ControlHeight));
        formRows += field.bandRows;
    }
    const int formBottom = Margin + formRows * RowHeight;
    m_sidePanel = QRect(formWidth, Margin, m_design.sidePanelWidth, formRows * RowHeight);
    const int width = formWidth + (m_design.sidePanelWidth > 0 ? m_design.sidePanelWidth + Margin : 0);

    // Mode radio buttons and the three buttons on one row under the form.
    int y = formBottom + 6;
    int x = Margin;
    if (m_design.modeRadioButtons) {
        m_addRadio = new QRadioButton(m_design.addRadio.caption, this);
        m_addRadio->setObjectName(m_design.addRadio.name);
        m_addRadio->setGeometry(x, y, 90, ControlHeight + 4);
        m_modifyRadio = new QRadioButton(m_design.modifyRadio.caption, this);
        m_modifyRadio->setObjectName(m_design.modifyRadio.name);
        m_modifyRadio->setGeometry(x + 94, y, 90, ControlHeight + 4);
        m_addRadio->setChecked(true);
        // Other radio buttons of the window must not untick these.
        auto *modes = new QButtonGroup(this);
        modes->addButton(m_addRadio);
        modes->addButton(m_modifyRadio);
        if (m_design.modeRadiosShowOnly) {
            for (QRadioButton *radio : {m_addRadio, m_modifyRadio}) {
                radio->setAttribute(Qt::WA_TransparentForMouseEvents);
                radio->setFocusPolicy(Qt::NoFocus);
            }
        } else {
            connect(m_addRadio, &QRadioButton::clicked, this, &DataWindow::onAddRadio);
            connect(m_modifyRadio, &QRadioButton::clicked, this, &DataWindow::onModifyRadio);
        }
    }
    const int buttons = 1 + !m_design.remove.name.isEmpty() + !m_design.reload.name.isEmpty();
    x = width - Margin - buttons * ButtonWidth - (buttons - 1) * 8;
    auto makeButton = [&](const DataWindowDesign::Button &wanted, auto handler) {
        if (wanted.name.isEmpty())
            return static_cast<QPushButton *>(nullptr);
        auto *button = new QPushButton(wanted.caption, this);
        button->setObjectName(wanted.name);
        button->setGeometry(x, y, ButtonWidth, ControlHeight + 4);
        x += ButtonWidth + 8;
        connect(button, &QPushButton::clicked, this, handler);
        return button;
    };
    m_saveButton = makeButton(m_design.save, &DataWindow::save);
    makeButton(m_design.remove, &DataWindow::deleteChosen);
    makeButton(m_design.reload, &DataWindow::reload);
    y += ControlHeight + 14;

    placeListArea(QRect(Margin, y, width - 2 * Margin, m_design.listHeight));
    connect(list(), &ReportList::rowChosen, this, &DataWindow::chooseRow);
    resize(width, y + m_design.listHeight + Margin);
}

void DataWindow::finishSetUp()
{
    reload();
    attachProportionalLayout(this);
}

QWidget *DataWindow::control(const QString &column) const
{
    for (const FieldSpec &field : m_design.fields) {
        if (field.column == column)
            return findChild<QWidget *>(controlName(field));
    }
    return nullptr;
}

bool DataWindow::confirmSave(const FormValues &)
{
    return true;
}

bool DataWindow::prepareSave(FormValues &, app::EditMode)
{
    return true;
}

bool DataWindow::checkSave(SaveContext &)
{
    return true;
}

QString DataWindow::chosenRowText(const QString &column) const
{
    return m_chosenRow < 0 ? QString() : m_chosenValues.value(column);
}

void DataWindow::rememberChosenRow(int row)
{
    m_chosenRow = row;
    m_chosenId = list()->cellText(row, 0);
    m_chosenValues.clear();
    const QList<int> cells = listColumns(m_design.fields);
    for (qsizetype i = 0; i < m_design.fields.size(); ++i) {
        if (cells[i] >= 0)
            m_chosenValues.insert(m_design.fields[i].column, list()->cellText(row, cells[i]));
    }
}

bool DataWindow::afterSave(SaveContext &)
{
    return true;
}

bool DataWindow::beforeDelete(db::DbSession &, const QString &)
{
    return true;
}

void DataWindow::afterSaveFinished(SaveOutcome outcome)
{
    if (outcome != SaveOutcome::Refused)
        reload();
}

void DataWindow::afterFormCleared() {}

bool DataWindow::acceptsRowChoice() const
{
    return !m_design.rowFillsOnlyWhileModifyTicked || (m_modifyRadio && m_modifyRadio->isChecked());
}

void DataWindow::datePicked(const QString &) {}

void DataWindow::afterOrderFill(db::DbSession &, const QString &, const records::OrderAndProduct &) {}

void DataWindow::addDatePicker(const FieldSpec &field, const QRect &box, int reach)
{
    // A narrow date box at the right end of the edit box: only its drop-down arrow shows. Where it can,
    // it reaches into the gap after the box, so a long written date ("2026年12月28日") is not under it.
    auto *picker = new QDateEdit(QDate::currentDate(), this);
    picker->setObjectName(field.datePicker);
    picker->setCalendarPopup(true);
    picker->setGeometry(box.right() + reach - 19, box.y(), 20, box.height());
    picker->setToolTip(QStringLiteral("选择日期"));
    m_datePickers.insert(field.column, picker);
    const QString column = field.column;
    const auto write = [this, column](const QDate &date) {
        // A click fires both signals when the date changes; the second finds it written.
        if (text::dateOfText(controlText(control(column))) == date)
            return;
        setControlText(control(column), text::plainDateText(date));
        datePicked(column);
    };
    connect(picker, &QDateEdit::dateChanged, this, write);
    // Picking the date the picker already holds changes nothing in it, yet the clerk picked it.
    connect(picker->calendarWidget(), &QCalendarWidget::clicked, this, write);
    connect(picker->calendarWidget(), &QCalendarWidget::activated, this, write);
}

void DataWindow::clearForm()
{
    clearFormFields(this, m_design.fields);
    afterFormCleared();
}

void DataWindow::fillPickList(const FieldSpec &field)
{
    auto *combo = findChild<QComboBox *>(controlName(field));
    if (!combo)
        return;
    db::DbSession session = openSession();
    const QString table = field.listTable.isEmpty() ? m_design.table : field.listTable;
    const QString column = field.listColumn.isEmpty() ? field.column : field.listColumn;
    const db::ComboItems values =
        field.staffOnly ? db::currentStaffNames(session, field.listKeyColumn, field.listKeyValue, QDate::currentDate())
        : field.listKeyColumn.isEmpty()
            ? db::distinctColumnValues(session, table, column)
            : db::distinctColumnValuesWhere(session, table, field.listKeyColumn, field.listKeyValue, column);
    // Nothing stored (or nothing read): the field's own items stand in.
    if (values.items.isEmpty() && !field.items.isEmpty())
        setComboItems(*combo, field.items);
    else
        setComboItems(*combo, values.items, values.current);
}

void DataWindow::fillFromLookup(const DataWindowDesign::LookupFill &lookup)
{
    QStringList sources;
    for (const auto &fill : lookup.fills)
        sources << fill.second;
    db::DbSession session = openSession();
    const db::LookupResult found =
        db::lookupFields(session, lookup.table, lookup.keyColumn, controlText(control(lookup.trigger)), sources);
    if (!found.found)
        return;
    for (qsizetype i = 0; i < lookup.fills.size(); ++i) {
        if (QWidget *target = control(lookup.fills[i].first); target && found.values[i])
            setControlText(target, *found.values[i]);
    }
}

void DataWindow::fillFromOrder(const QString &orderNumber)
{
    const OrderFill &fill = m_design.orderFill;
    for (const QString &column : fill.clearedFirst)
        setText(column, QString());
    const WaitCursor wait;
    db::DbSession session = openSession();
    const records::OrderAndProduct found = fill.find(session, orderNumber, text(fill.modelField));
    if (!found.order.isEmpty()) {
        for (const auto &[column, source] : fill.fromOrder)
            setText(column, found.order.value(source));
    }
    if (!found.product.isEmpty()) {
        for (const auto &[column, source] : fill.fromProduct) {
            if (!fill.keptWhenTyped.contains(column) || text(column).trimmed().isEmpty())
                setText(column, found.product.value(source));
        }
    }
    afterOrderFill(session, orderNumber, found);
}

void DataWindow::onAddRadio()
{
    // Leaving the record this window added: the next one starts from an empty form, so nothing of
    // the last record (a customer's PO number) is stored again unseen. Otherwise the kept fields stay.
    const bool leavingAdded = m_mode == app::EditMode::Modify && !m_chosenId.isEmpty() && m_chosenId == m_addedId;
    setAddMode();
    if (m_design.clearOnAddRadio) {
        clearFormFields(this, m_design.fields, !leavingAdded);
        afterFormCleared();
    }
    if (!m_design.addRadio.title.isEmpty())
        setWindowTitle(m_design.addRadio.title);
}

void DataWindow::onModifyRadio()
{
    setModifyMode();
    m_chosenRow = -1;
    m_chosenId.clear();
    list()->setSelectedRow(2000);
    if (!m_design.modifyRadio.title.isEmpty())
        setWindowTitle(m_design.modifyRadio.title);
}

void DataWindow::afterRowChosen(int) {}

void DataWindow::rowsShown()
{
    m_listMerged = false;
    // The rows may have moved: no row stays chosen, so the next save adds.
    if (m_mode == app::EditMode::Modify)
        setAddMode();
    m_chosenRow = -1;
    m_chosenId.clear();
}

void DataWindow::showMergedRows(int keyColumn, const QList<int> &sumColumns)
{
    mergeRowsByKey(*list(), keyColumn, sumColumns, true);
    setAddMode();
    m_listMerged = true;
}

void DataWindow::save()
{
    const bool adding = m_mode == app::EditMode::Add;
    const QString success = adding ? m_design.notices.added : m_design.notices.updated;
    const QString failure = adding ? m_design.notices.addFailed : m_design.notices.updateFailed;
    // Modify mode without a chosen row would update nothing and still look like a success.
    if (!adding && m_chosenId.isEmpty()) {
        interaction().failureNotice(failure);
        return;
    }
    // The list shows sums, no records: none of them can be changed. A new record is added as usual.
    if (!adding && m_listMerged) {
        interaction().failureNotice(MergedSaveRefusal);
        return;
    }
    FormValues prepared = readFormValues(this, m_design.fields);
    if (!confirmStaffStillHere(prepared) || !confirmSave(prepared))
        return;
    const WaitCursor wait;
    if (!adding)
        leaveOutUnchanged(m_design.fields, prepared, m_whenChosen);
    // Refused before anything is locked: a refused save opens no transaction.
    if (const QString reason = normaliseDates(m_design.fields, prepared); !reason.isEmpty()) {
        interaction().failureNotice(reason);
        afterSaveFinished(SaveOutcome::Refused);
        return;
    }
    if (!prepareSave(prepared, m_mode)) {
        afterSaveFinished(SaveOutcome::Refused);
        return;
    }
    db::DbSession session = openSession();
    SaveContext context{session, m_mode, adding ? QString() : m_chosenId, prepared, {}, {}};
    SaveOutcome outcome = SaveOutcome::Failed;
    StoredRecordCheck check;
    auto choice = app::Interaction::ConflictChoice::OverwriteMine;
    if (m_columnWidths.isEmpty() && session.isOpen())
        m_columnWidths = db::columnWidths(session, m_design.table);
    if (const QString reason = refusalReason(m_design.fields, prepared, m_columnWidths); !reason.isEmpty()) {
        interaction().failureNotice(reason);
        outcome = SaveOutcome::Refused;
    } else {
        // A deadlock or lock-wait time-out undid the whole save on the server: run it again from BEGIN.
        // A clash with another PC's changes is asked about with no transaction open, then saved again
        // when the clerk overwrites.
        for (int attempt = 1; session.isOpen(); ++attempt) {
            context.values = prepared;
            context.id = adding ? QString() : m_chosenId;
            context.stored.clear();
            context.notes.clear();
            check = StoredRecordCheck();
            outcome = runSave(context, check);
            if (!check.clashes.isEmpty()) {
                choice = settleClashes(check, prepared);
                if (choice != app::Interaction::ConflictChoice::OverwriteMine)
                    break;
                attempt = 0;
                continue;
            }
            if (outcome != SaveOutcome::Failed || !session.lostToAConflict() || attempt == db::ConflictAttempts)
                break;
            db::pauseAfterConflict();
        }
    }
    session.close();
    // Another PC changed the record since it was chosen, in fields this save left alone.
    const bool changedElsewhere = outcome == SaveOutcome::Saved && !adding &&
                                  choice == app::Interaction::ConflictChoice::OverwriteMine &&
                                  storedDiffersFromChosen(check.stored);
    if (check.deleted)
        interaction().failureNotice(failure + u'\n' + DeletedElsewhere);
    else
        showSaveOutcome(interaction(), outcome, changedElsewhere ? success + u'\n' + ChangedElsewhere : success,
                        failure, session);
    if (outcome == SaveOutcome::Saved)
        showFormValues(this, m_design.fields, context.values);
    afterSaveFinished(outcome);
    if (choice == app::Interaction::ConflictChoice::KeepTheirs) {
        // The form shows the record as the other PC left it.
        reload();
        stayOnRecord(context.id);
    }
    if (outcome != SaveOutcome::Saved)
        return;
    announceChanges();
    // The saved record stays chosen, an added one as an updated one, so a second press updates it
    // again (changing nothing) instead of adding a copy.
    if (adding)
        m_addedId = context.id;
    stayOnRecord(context.id);
}

void DataWindow::reorderRows(const QList<int> &order)
{
    const int chosenNow = static_cast<int>(order.indexOf(m_chosenRow));
    // The cells move as stored, without being read as texts.
    list()->listModel()->reorderRows(std::vector<int>(order.begin(), order.end()));
    // The chosen record stays chosen where it went; the form is not filled again.
    m_chosenRow = m_chosenRow < 0 ? -1 : chosenNow;
    list()->setSelectedRow(m_chosenRow);
    if (m_chosenRow >= 0)
        list()->scrollTo(list()->model()->index(m_chosenRow, 0));
}

void DataWindow::stayOnRecord(const QString &id)
{
    const int row = id.isEmpty() ? -1 : list()->findRow(id, 0);
    if (row >= 0) {
        list()->setSelectedRow(row);
        // The record was accepted when it was chosen; the reload ticked the add radio meanwhile.
        loadRow(row);
        return;
    }
    // On another page, or left out by the list: the record stays chosen as it is stored, and the
    // form keeps showing what was saved.
    std::optional<QHash<QString, QString>> stored;
    if (!id.isEmpty()) {
        db::DbSession session = openSession();
        stored = storedRecord(session, m_design.table, id, false);
    }
    if (!stored) {
        setAddMode();
        return;
    }
    m_chosenRow = -1;
    m_chosenId = id;
    list()->setSelectedRow(2000);
    m_chosenValues.clear();
    m_whenChosen.clear();
    for (const FieldSpec &field : m_design.fields) {
        if (field.inList && stored->contains(field.column))
            m_chosenValues.insert(field.column, stored->value(field.column));
        if (field.writtenWhenChanged)
            m_whenChosen.insert(field.column, field.inList ? m_chosenValues.value(field.column) : text(field.column));
    }
    setModifyMode();
}

bool DataWindow::storedDiffersFromChosen(const QHash<QString, QString> &stored) const
{
    // Saved fields only: a field the window shows otherwise than it stores it (是 for 1) says nothing.
    for (const FieldSpec &field : m_design.fields) {
        if (field.saved && m_chosenValues.contains(field.column) && stored.contains(field.column) &&
            stored.value(field.column) != m_chosenValues.value(field.column))
            return true;
    }
    return false;
}

bool DataWindow::checkStoredRecord(SaveContext &context, StoredRecordCheck &check)
{
    const std::optional<QHash<QString, QString>> stored = storedRecord(context.session, m_design.table, context.id, true);
    if (context.session.lastFailure() != db::DbSession::Failure::None)
        return false;
    if (!stored) {
        check.deleted = true;
        return false;
    }
    check.stored = *stored;
    const EditComparison compared = compareWithStored(context.values.entries(), m_chosenValues, check.stored);
    check.clashes = compared.clashes;
    for (const auto &[column, value] : compared.values)
        context.values.set(column, value);
    return check.clashes.isEmpty();
}

app::Interaction::ConflictChoice DataWindow::settleClashes(const StoredRecordCheck &check, FormValues &values)
{
    QList<app::Interaction::ConflictField> fields;
    for (const ClashingColumn &clash : check.clashes) {
        QString caption = clash.column;
        for (const FieldSpec &field : m_design.fields) {
            if (field.column == clash.column)
                caption = fieldCaption(field);
        }
        fields.append({caption, clash.theirs, clash.mine});
    }
    const app::Interaction::ConflictChoice choice = interaction().editConflict(fields);
    if (choice == app::Interaction::ConflictChoice::OverwriteMine) {
        // The stored record is the new base: the clerk has seen what it holds. Columns only the other
        // PC changed keep their stored values.
        for (const auto &[column, value] : compareWithStored(values.entries(), m_chosenValues, check.stored).values)
            values.set(column, value);
        for (auto it = check.stored.cbegin(); it != check.stored.cend(); ++it) {
            if (m_chosenValues.contains(it.key()))
                m_chosenValues.insert(it.key(), it.value());
        }
    }
    return choice;
}

SaveOutcome DataWindow::runSave(SaveContext &context, StoredRecordCheck &check)
{
    db::DbSession &session = context.session;
    db::Transaction transaction(session);
    if (!transaction.isOpen())
        return SaveOutcome::Failed;
    // A modify first locks the record and settles its values against what other PCs saved since it
    // was chosen, so the window's checks see the values that will be written.
    if (context.mode == app::EditMode::Modify && !checkStoredRecord(context, check))
        return check.clashes.isEmpty() ? SaveOutcome::Failed : SaveOutcome::Refused;
    context.stored = check.stored;
    // A check that could not read what it needed is a failure, not a refusal; so is a check that
    // went on past a failed statement.
    if (!checkSave(context))
        return session.lastFailure() == db::DbSession::Failure::None ? SaveOutcome::Refused : SaveOutcome::Failed;
    if (session.lastFailure() != db::DbSession::Failure::None)
        return SaveOutcome::Failed;
    if (const QString duplicate = duplicateReason(context); !duplicate.isEmpty()) {
        interaction().failureNotice(duplicate);
        return SaveOutcome::Refused;
    }
    if (session.lastFailure() != db::DbSession::Failure::None)
        return SaveOutcome::Failed;
    const db::FieldList entries = context.values.fieldList();
    const bool adding = context.mode == app::EditMode::Add;
    const QString sql = adding ? db::buildInsert(m_design.table, entries)
                               : db::buildUpdate(m_design.table, entries, db::idCondition(context.id));
    // An update that matched no row (deleted meanwhile by someone else) stored nothing.
    const bool written = session.execute(sql) && (adding || session.affectedRows() > 0);
    if (!written)
        return SaveOutcome::Failed;
    // The new record's Id, from this session: what its effects and the window stay on name.
    if (adding) {
        const qint64 newId = session.lastInsertId();
        if (newId <= 0)
            return SaveOutcome::Failed;
        context.id = QString::number(newId);
    }
    if (const QString duplicate = claimUniqueValues(context, context.id); !duplicate.isEmpty()) {
        interaction().failureNotice(duplicate);
        return SaveOutcome::Refused;
    }
    if (session.lastFailure() != db::DbSession::Failure::None)
        return SaveOutcome::Failed;
    if (!runEffects(context))
        return session.lastFailure() == db::DbSession::Failure::None ? SaveOutcome::Refused : SaveOutcome::Failed;
    if (!afterSave(context))
        return SaveOutcome::Failed;
    if (transaction.commit())
        return SaveOutcome::Saved;
    return session.connectionLost() ? SaveOutcome::Unknown : SaveOutcome::Failed;
}

QString DataWindow::duplicateReason(SaveContext &context) const
{
    for (const FieldSpec &field : m_design.fields) {
        const QString value = context.values.value(field.column);
        if (!field.unique || !field.saved || value.trimmed().isEmpty())
            continue;
        // A record that kept its value is not refused for a duplicate stored before the check existed.
        if (context.mode == app::EditMode::Modify && chosenRowText(field.column) == value)
            continue;
        if (db::valueHeldByAnotherRow(context.session, m_design.table, field.column, value, context.id))
            return duplicateText(field, value);
        if (context.session.lastFailure() != db::DbSession::Failure::None)
            return QString();
    }
    return QString();
}

bool DataWindow::runEffects(SaveContext &context)
{
    for (const SaveEffect &effect : m_design.effects) {
        if (effect.onSave && !effect.onSave(context))
            return false;
        if (context.session.lastFailure() != db::DbSession::Failure::None)
            return false;
    }
    return true;
}

SaveOutcome DataWindow::runDelete(db::DbSession &session, const QString &id)
{
    const auto failedOrRefused = [&session] {
        return session.lastFailure() == db::DbSession::Failure::None ? SaveOutcome::Refused : SaveOutcome::Failed;
    };
    db::Transaction transaction(session);
    if (!transaction.isOpen())
        return SaveOutcome::Failed;
    // Locked first, so what the effects give back is what the record holds until the delete commits.
    const std::optional<QHash<QString, QString>> stored = storedRecord(session, m_design.table, id, true);
    if (!stored) {
        if (session.lastFailure() == db::DbSession::Failure::None)
            interaction().failureNotice(m_design.notices.deleteFailed + u'\n' +
                                        QStringLiteral("该记录已被其他电脑删除。"));
        return failedOrRefused();
    }
    if (!beforeDelete(session, id))
        return failedOrRefused();
    for (const SaveEffect &effect : m_design.effects) {
        if (effect.onDelete && !effect.onDelete(session, id, *stored))
            return failedOrRefused();
        if (session.lastFailure() != db::DbSession::Failure::None)
            return SaveOutcome::Failed;
    }
    // The keys of its unique values go with the record, for the next one to take.
    if (!db::releaseUniqueValues(session, m_design.table, id) ||
        !session.execute(db::buildDeleteById(m_design.table, id)) || session.affectedRows() == 0)
        return SaveOutcome::Failed;
    if (transaction.commit())
        return SaveOutcome::Saved;
    return session.connectionLost() ? SaveOutcome::Unknown : SaveOutcome::Failed;
}

bool DataWindow::confirmStaffStillHere(const FormValues &typed)
{
    if (m_design.staffCheckedOn.isEmpty())
        return true;
    const std::optional<QDate> on = text::dateOfText(typed.value(m_design.staffCheckedOn));
    if (!on)
        return true;  // the save refuses the date itself
    QString dateCaption = m_design.staffCheckedOn;
    for (const FieldSpec &field : m_design.fields) {
        if (field.column == m_design.staffCheckedOn)
            dateCaption = fieldCaption(field);
    }
    QStringList gone;
    db::DbSession session = openSession();
    for (const FieldSpec &field : m_design.fields) {
        const QString name = typed.value(field.column).trimmed();
        if (!field.staffOnly || name.isEmpty() || !session.isOpen())
            continue;
        db::RecordSet rows =
            session.query(db::buildSelectWhere(QStringLiteral("personnel"), QStringLiteral("姓名"), name));
        // Among namesakes, one still employed on the day is enough.
        QString leftOn;
        bool stillHere = rows.rowCount() == 0;
        for (qint64 i = 0; i < rows.rowCount() && !stillHere; ++i, rows.nextRow()) {
            const QString left = rows.value(QStringLiteral("离职日期")).trimmed();
            const std::optional<QDate> leftDate = text::dateOfText(left);
            if (left.isEmpty() || (leftDate && *leftDate >= *on))
                stillHere = true;
            else
                leftOn = left;
        }
        if (!stillHere)
            gone << QStringLiteral("%1“%2”已于 %3 离职").arg(fieldCaption(field), name, leftOn);
    }
    if (gone.isEmpty())
        return true;
    return interaction().question(
        QStringLiteral("人员已离职"),
        QStringLiteral("%1，在%2 %3 之前。\n确定要保存吗？")
            .arg(gone.join(QStringLiteral("；")), dateCaption, text::isoDateText(*on)));
}

QString DataWindow::claimUniqueValues(SaveContext &context, const QString &id) const
{
    for (const FieldSpec &field : m_design.fields) {
        if (!field.unique || !field.saved || !context.values.contains(field.column))
            continue;
        const QString value = context.values.value(field.column);
        if (context.mode == app::EditMode::Modify && chosenRowText(field.column) == value)
            continue;
        const db::UniqueClaim claim = db::claimUniqueValue(context.session, m_design.table, field.column, value, id);
        if (claim == db::UniqueClaim::HeldByAnother)
            return duplicateText(field, value);
        if (claim == db::UniqueClaim::Failed)
            return QString();
    }
    return QString();
}

QString DataWindow::deleteQuestion() const
{
    if (!m_design.deleteDescribedBy.isEmpty()) {
        // The row by its Id and the fields that tell it from its neighbours sharing a date or order.
        QStringList parts{QStringLiteral("ID %1").arg(m_chosenId)};
        for (const QString &column : m_design.deleteDescribedBy) {
            for (const FieldSpec &field : m_design.fields) {
                if (field.column == column)
                    parts << QStringLiteral("%1 %2").arg(fieldCaption(field), m_chosenValues.value(column));
            }
        }
        return QStringLiteral("确定要删除这一行吗？\n%1").arg(parts.join(QStringLiteral("，")));
    }
    // Named by its first listed column, as the clerk sees it in the list, unless the design names one.
    const QStringList headers = listHeaders(m_design.fields);
    int column = headers.size() > 1 ? 1 : -1;
    QString caption = headers.value(column);
    if (!m_design.deleteNamedBy.isEmpty()) {
        const QList<int> columns = listColumns(m_design.fields);
        for (qsizetype i = 0; i < m_design.fields.size(); ++i) {
            if (m_design.fields[i].column == m_design.deleteNamedBy && columns[i] > 0) {
                column = columns[i];
                caption = fieldCaption(m_design.fields[i]);
            }
        }
    }
    QString name;
    if (column > 0) {
        const QList<int> columns = listColumns(m_design.fields);
        for (qsizetype i = 0; i < m_design.fields.size(); ++i) {
            if (columns[i] == column)
                name = m_chosenValues.value(m_design.fields[i].column);
        }
    }
    if (name.isEmpty())
        return QStringLiteral("确定要删除ID为%1的这一行吗？").arg(m_chosenId);
    return QStringLiteral("确定要删除%1“%2”吗？").arg(caption, name);
}

void DataWindow::announceChanges()
{
    if (m_design.announces.stock)
        emit context().events().stockChanged();
    if (m_design.announces.plans)
        emit context().events().plansChanged();
    if (m_design.announces.moulds)
        emit context().events().mouldsChanged();
    if (m_design.announces.stopReasons)
        emit context().events().stopReasonsChanged();
}

void DataWindow::deleteChosen()
{
    // Nothing chosen: a DELETE would remove nothing, which is no success.
    if (m_chosenId.isEmpty()) {
        interaction().failureNotice(m_design.notices.deleteFailed);
        return;
    }
    // The Id cell of a merged row names only the first of the records it stands for.
    if (m_listMerged) {
        interaction().failureNotice(MergedDeleteRefusal);
        return;
    }
    if (!interaction().question(QStringLiteral("删除确认"), deleteQuestion()))
        return;
    const WaitCursor wait;
    db::DbSession session = openSession();
    const SaveOutcome outcome = runDelete(session, m_chosenId);
    const bool ok = outcome == SaveOutcome::Saved;
    session.close();
    if (outcome == SaveOutcome::Refused) {
        // The check that said no has told the clerk why: one notice.
    } else if (m_design.deleteOutcomeAsMessage && session.lastFailure() != db::DbSession::Failure::NoSession &&
        !session.connectionLost()) {
        interaction().message(QStringLiteral("提示"), ok ? m_design.notices.deleted : m_design.notices.deleteFailed,
                              ok ? app::Interaction::Icon::Information : app::Interaction::Icon::Critical);
    } else {
        showSaveOutcome(interaction(), outcome, m_design.notices.deleted,
                        m_design.notices.deleteFailed, session);
    }
    if (ok)
        clearForm();
    reload();
    setAddMode();
    if (ok)
        announceChanges();
}

void DataWindow::chooseRow(int row)
{
    if (m_listMerged)
        return;
    if (row < 0 || row >= list()->rowCount()) {
        m_chosenRow = -1;
        setAddMode();
        return;
    }
    rememberChosenRow(row);
    if (!acceptsRowChoice()) {
        // Chosen for a delete only; the form stays as it is and the next save adds.
        showMode(app::EditMode::Add);
        return;
    }
    loadRow(row);
}

bool DataWindow::chooseRecord(const QString &id)
{
    int row = m_listMerged ? -1 : list()->findRow(id, 0);
    if (row < 0) {
        reload();
        row = list()->findRow(id, 0);
    }
    if (row < 0 || m_listMerged)
        return false;
    list()->setSelectedRow(row);
    list()->scrollTo(list()->model()->index(row, 0));
    chooseRow(row);
    return m_chosenRow == row;
}

void DataWindow::loadRow(int row)
{
    rememberChosenRow(row);
    fillFormFromRow(this, m_design.fields, *list(), row);
    m_whenChosen.clear();
    for (const FieldSpec &field : m_design.fields) {
        if (field.writtenWhenChanged)
            m_whenChosen.insert(field.column, field.inList ? chosenRowText(field.column) : text(field.column));
    }
    setModifyMode();
    afterRowChosen(row);
}

void DataWindow::setAddMode()
{
    m_chosenRow = -1;
    m_chosenId.clear();
    list()->setSelectedRow(2000);
    showMode(app::EditMode::Add);
}

void DataWindow::setModifyMode()
{
    // A row must be chosen for the next save to update.
    showMode(app::EditMode::Modify);
}

void DataWindow::showMode(app::EditMode mode)
{
    m_mode = mode;
    const bool adding = mode == app::EditMode::Add;
    if (QRadioButton *radio = adding ? m_addRadio : m_modifyRadio)
        radio->setChecked(true);
    const QString caption = adding ? m_design.save.caption : m_design.saveCaptionModify;
    if (!caption.isEmpty())
        m_saveButton->setText(caption);
}

}  // namespace varnok::ui
