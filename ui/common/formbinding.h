#pragma once

#include "db/sqltext.h"

#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

namespace varnok::ui {

class ReportList;

enum class ControlKind { Edit, Combo, Date, Check, MultiLine };

// What a save does with a date field's text that is no date.
enum class UnreadableDate { KeptAsTyped, Refused };

// One column of a data window: the column it writes, the control that holds it, how it is listed.
struct FieldSpec {
    QString column;
    ControlKind kind = ControlKind::Edit;
    QString control;              // object name; empty: the kind's prefix + column (编辑框 + 模具型号)
    QString label;                // caption beside the control; empty: the column
    QString header;               // list header; empty: the column
    QStringList items;            // fixed items of a combo box; with a pick list, offered while the stored column holds none
    bool itemsOnly = false;       // a combo box offers its items and takes nothing typed
    QString initialText;          // what the control shows when the window opens and after clearing
    bool listFromColumn = false;  // the pick list offers stored values, refreshed as it drops down
    QString listTable;            // ... of this table (empty: the window's own)
    QString listColumn;           // ... and column (empty: the field's own)
    QString listKeyColumn;        // ... of the rows where this column
    QString listKeyValue;         // ... holds this value (none when empty)
    QString savedWhenTicked;      // object name of a check box: saved only while it is ticked
    bool keptOnAdd = false;       // left as it is when the add radio button empties the form
    bool working = false;         // a hidden box the window computes with: no label, not listed, not saved
    QString datePicker;           // object name of a small date box that writes plain date text into it
    bool sharedRow = false;       // one of the fields laid out together on a row of their own, under the others
    int bandRows = 0;             // > 0: alone on a band under the others, across the form, this many rows high
    bool inList = true;           // shown as a list column (in field order, after Id)
    bool saved = true;            // written by a save
    bool readOnly = false;
    bool numeric = false;    // read as a number by the rules: a text that is not one number is refused
    bool required = false;   // an empty text is refused
    bool unique = false;     // no two rows of the table may hold the same (non-empty) value
    bool staffOnly = false;  // the pick list offers current staff only (no leaving date, or a later one)
    bool isoDate = false;    // saved as yyyy-MM-dd whether typed so or as plain date text (2026年3月5日)
    UnreadableDate unreadableDate = UnreadableDate::KeptAsTyped;
    bool writtenWhenChanged = false;  // an update writes it only when the clerk changed it since the row was chosen

    // Field tables read as a list of these: edit(u"问题描述"), combo(u"班次").items({...}), ...
    FieldSpec &named(const QString &name)
    {
        control = name;
        return *this;
    }
    FieldSpec &caption(const QString &text)
    {
        label = text;
        return *this;
    }
    FieldSpec &listedAs(const QString &text)
    {
        header = text;
        return *this;
    }
    FieldSpec &withItems(const QStringList &texts)
    {
        items = texts;
        return *this;
    }
    FieldSpec &choiceOfItems()
    {
        itemsOnly = true;
        return *this;
    }
    FieldSpec &initially(const QString &text)
    {
        initialText = text;
        return *this;
    }
    FieldSpec &pickFromColumn()
    {
        listFromColumn = true;
        return *this;
    }
    FieldSpec &pickFrom(const QString &table, const QString &column)
    {
        listFromColumn = true;
        listTable = table;
        listColumn = column;
        return *this;
    }
    FieldSpec &pickFromWhere(const QString &table, const QString &column, const QString &keyColumn,
                             const QString &keyValue)
    {
        pickFrom(table, column);
        listKeyColumn = keyColumn;
        listKeyValue = keyValue;
        return *this;
    }
    // Names from the personnel register (where keyColumn holds keyValue, when given), current staff only.
    FieldSpec &pickStaff(const QString &keyColumn = QString(), const QString &keyValue = QString())
    {
        pickFromWhere(QStringLiteral("personnel"), QStringLiteral("姓名"), keyColumn, keyValue);
        staffOnly = true;
        return *this;
    }
    FieldSpec &savedOnlyWhenTicked(const QString &checkBoxName)
    {
        savedWhenTicked = checkBoxName;
        return *this;
    }
    FieldSpec &keptByAddRadio()
    {
        keptOnAdd = true;
        return *this;
    }
    FieldSpec &workingBox()
    {
        working = true;
        inList = false;
        saved = false;
        return *this;
    }
    FieldSpec &withDatePicker(const QString &name)
    {
        datePicker = name;
        return *this;
    }
    FieldSpec &onSharedRow()
    {
        sharedRow = true;
        return *this;
    }
    FieldSpec &onBand(int rows)
    {
        bandRows = rows;
        return *this;
    }
    FieldSpec &notListed()
    {
        inList = false;
        return *this;
    }
    FieldSpec &notSaved()
    {
        saved = false;
        return *this;
    }
    FieldSpec &readOnlyControl()
    {
        readOnly = true;
        return *this;
    }
    FieldSpec &number()
    {
        numeric = true;
        return *this;
    }
    FieldSpec &mustBeGiven()
    {
        required = true;
        return *this;
    }
    FieldSpec &uniqueInTable()
    {
        unique = true;
        return *this;
    }
    FieldSpec &storedAsIsoDate(UnreadableDate unreadable = UnreadableDate::KeptAsTyped)
    {
        isoDate = true;
        unreadableDate = unreadable;
        return *this;
    }
    // For what other windows change meanwhile (stock, remainders): an untouched value is not written
    // back over theirs.
    FieldSpec &writtenOnlyWhenChanged()
    {
        writtenWhenChanged = true;
        return *this;
    }
};

inline FieldSpec fieldOf(const QString &column, ControlKind kind)
{
    FieldSpec field;
    field.column = column;
    field.kind = kind;
    return field;
}
inline FieldSpec edit(const QString &column)
{
    return fieldOf(column, ControlKind::Edit);
}
inline FieldSpec combo(const QString &column)
{
    return fieldOf(column, ControlKind::Combo);
}
inline FieldSpec date(const QString &column)
{
    return fieldOf(column, ControlKind::Date);
}
inline FieldSpec check(const QString &column)
{
    return fieldOf(column, ControlKind::Check);
}
inline FieldSpec multiLine(const QString &column)
{
    return fieldOf(column, ControlKind::MultiLine);
}

using FieldTable = QList<FieldSpec>;

QString controlName(const FieldSpec &field);
// The control for field, named after it, with its fixed items and initial text.
QWidget *createControl(const FieldSpec &field, QWidget *parent);

// The text a control holds: a date box gives "yyyy-MM-dd", a check box "是" or "否".
QString controlText(const QWidget *control);
// Sets a control's text; a date box takes "yyyy-MM-dd" or the plain date text.
void setControlText(QWidget *control, const QString &text);

// Index of each field's list column (Id is column 0); -1 for fields not listed.
QList<int> listColumns(const FieldTable &fields);
QStringList listHeaders(const FieldTable &fields);
QStringList listedColumnNames(const FieldTable &fields);

// The texts a save writes, by column, in field order.
class FormValues {
public:
    void set(const QString &column, const QString &text);
    QString value(const QString &column) const;
    bool contains(const QString &column) const;
    // Leaves the column out of the save.
    void remove(const QString &column);
    const QList<std::pair<QString, QString>> &entries() const { return m_entries; }
    // column=value entries, values quoted.
    db::FieldList fieldList() const;

private:
    QList<std::pair<QString, QString>> m_entries;
};

// The texts of the saved fields of form; a field saved only while a check box is ticked is left
// out while it is not.
FormValues readFormValues(const QWidget *form, const FieldTable &fields);
// Shows values in the controls of their fields; a field without a value is left as it is.
void showFormValues(QWidget *form, const FieldTable &fields, const FormValues &values);

// The caption a field is known by in messages: its label, else its column.
QString fieldCaption(const FieldSpec &field);
// Copies list row into the controls of the listed fields.
void fillFormFromRow(QWidget *form, const FieldTable &fields, const ReportList &list, int row);
// Puts every control back to its initial text (only those not kept on add, when forAddRadio).
void clearFormFields(QWidget *form, const FieldTable &fields, bool forAddRadio = false);

}  // namespace varnok::ui
