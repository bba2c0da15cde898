#include "ui/common/formbinding.h"

#include "text/datetimetext.h"
#include "ui/common/dropdowncombo.h"
#include "ui/common/reportlist.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <algorithm>

namespace varnok::ui {

namespace {

QString prefixOf(ControlKind kind)
{
    switch (kind) {
    case ControlKind::Edit:
    case ControlKind::MultiLine:
        return QStringLiteral("编辑框");
    case ControlKind::Combo:
        return QStringLiteral("组合框");
    case ControlKind::Date:
        return QStringLiteral("日期框");
    case ControlKind::Check:
        return QStringLiteral("选择框");
    }
    return QString();
}

QWidget *findControl(const QWidget *form, const FieldSpec &field)
{
    return form->findChild<QWidget *>(controlName(field));
}

}  // namespace

QString controlName(const FieldSpec &field)
{
    return field.control.isEmpty() ? prefixOf(field.kind) + field.column : field.control;
}

QWidget *createControl(const FieldSpec &field, QWidget *parent)
{
    QWidget *control = nullptr;
    switch (field.kind) {
    case ControlKind::Edit: {
        auto *edit = new QLineEdit(parent);
        edit->setReadOnly(field.readOnly);
        control = edit;
        break;
    }
    case ControlKind::Combo: {
        QComboBox *combo = field.listFromColumn ? new DropDownComboBox(parent) : new QComboBox(parent);
        combo->setEditable(!field.itemsOnly);
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->addItems(field.items);
        control = combo;
        break;
    }
    case ControlKind::Date: {
        auto *date = new QDateEdit(QDate::currentDate(), parent);
        date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        date->setCalendarPopup(true);
        control = date;
        break;
    }
    case ControlKind::Check:
        control = new QCheckBox(field.label.isEmpty() ? field.column : field.label, parent);
        break;
    case ControlKind::MultiLine: {
        auto *edit = new QPlainTextEdit(parent);
        edit->setReadOnly(field.readOnly);
        control = edit;
        break;
    }
    }
    control->setObjectName(controlName(field));
    if (!field.initialText.isEmpty())
        setControlText(control, field.initialText);
    return control;
}

QString controlText(const QWidget *control)
{
    if (auto *edit = qobject_cast<const QLineEdit *>(control))
        return edit->text();
    if (auto *combo = qobject_cast<const QComboBox *>(control))
        return combo->currentText();
    if (auto *date = qobject_cast<const QDateEdit *>(control))
        return text::isoDateText(date->date());
    if (auto *check = qobject_cast<const QCheckBox *>(control))
        return check->isChecked() ? QStringLiteral("是") : QStringLiteral("否");
    if (auto *plain = qobject_cast<const QPlainTextEdit *>(control))
        return plain->toPlainText();
    return QString();
}

void setControlText(QWidget *control, const QString &value)
{
    // A text longer than its box shows its start; setText leaves the cursor, and the view, at its end.
    if (auto *edit = qobject_cast<QLineEdit *>(control)) {
        edit->setText(value);
        edit->setCursorPosition(0);
    } else if (auto *combo = qobject_cast<QComboBox *>(control)) {
        if (combo->isEditable()) {
            combo->setEditText(value);
            combo->lineEdit()->setCursorPosition(0);
        } else {
            combo->setCurrentIndex(combo->findText(value));
        }
    } else if (auto *date = qobject_cast<QDateEdit *>(control)) {
        if (const auto iso = text::parseIsoDate(value))
            date->setDate(*iso);
        else if (const auto plain = text::parsePlainDateText(value))
            date->setDate(plain->date());
    } else if (auto *check = qobject_cast<QCheckBox *>(control)) {
        check->setChecked(value == QStringLiteral("是"));
    } else if (auto *plain = qobject_cast<QPlainTextEdit *>(control)) {
        plain->setPlainText(value);
    }
}

QList<int> listColumns(const FieldTable &fields)
{
    QList<int> columns;
    int next = 1;
    for (const FieldSpec &field : fields)
        columns << (field.inList ? next++ : -1);
    return columns;
}

QStringList listHeaders(const FieldTable &fields)
{
    QStringList headers{QStringLiteral("ID")};
    for (const FieldSpec &field : fields) {
        if (field.inList)
            headers << (field.header.isEmpty() ? field.column : field.header);
    }
    return headers;
}

QStringList listedColumnNames(const FieldTable &fields)
{
    QStringList columns;
    for (const FieldSpec &field : fields) {
        if (field.inList)
            columns << field.column;
    }
    return columns;
}

void FormValues::set(const QString &column, const QString &text)
{
    for (auto &[name, value] : m_entries) {
        if (name == column) {
            value = text;
            return;
        }
    }
    m_entries.append({column, text});
}

void FormValues::remove(const QString &column)
{
    m_entries.removeIf([&](const auto &entry) { return entry.first == column; });
}

bool FormValues::contains(const QString &column) const
{
    return std::any_of(m_entries.begin(), m_entries.end(), [&](const auto &entry) { return entry.first == column; });
}

QString FormValues::value(const QString &column) const
{
    for (const auto &[name, value] : m_entries) {
        if (name == column)
            return value;
    }
    return QString();
}

db::FieldList FormValues::fieldList() const
{
    db::FieldList list;
    for (const auto &[column, value] : m_entries)
        list.add(column, value);
    return list;
}

FormValues readFormValues(const QWidget *form, const FieldTable &fields)
{
    FormValues values;
    for (const FieldSpec &field : fields) {
        if (!field.saved)
            continue;
        if (!field.savedWhenTicked.isEmpty()) {
            const auto *condition = form->findChild<const QCheckBox *>(field.savedWhenTicked);
            if (!condition || !condition->isChecked())
                continue;
        }
        if (const QWidget *control = findControl(form, field))
            values.set(field.column, controlText(control));
    }
    return values;
}

void showFormValues(QWidget *form, const FieldTable &fields, const FormValues &values)
{
    for (const FieldSpec &field : fields) {
        QWidget *control = findControl(form, field);
        if (!field.saved || !control || !values.contains(field.column))
            continue;
        const QString value = values.value(field.column);
        if (controlText(control) != value)
            setControlText(control, value);
    }
}

QString fieldCaption(const FieldSpec &field)
{
    return field.label.isEmpty() ? field.column : field.label;
}

void fillFormFromRow(QWidget *form, const FieldTable &fields, const ReportList &list, int row)
{
    const QList<int> columns = listColumns(fields);
    for (int i = 0; i < fields.size(); ++i) {
        if (columns[i] < 0)
            continue;
        if (QWidget *control = findControl(form, fields[i]))
            setControlText(control, list.cellText(row, columns[i]));
    }
}

void clearFormFields(QWidget *form, const FieldTable &fields, bool forAddRadio)
{
    for (const FieldSpec &field : fields) {
        QWidget *control = findControl(form, field);
        if (!control || (forAddRadio && field.keptOnAdd))
            continue;
        if (field.kind == ControlKind::Date)
            setControlText(control, text::isoDateText(QDate::currentDate()));
        else
            setControlText(control, field.initialText);
    }
}

}  // namespace varnok::ui
