#include "ui/common/dropdowncombo.h"

#include <QLineEdit>
#include <QSignalBlocker>

namespace varnok::ui {

namespace {

// The edit text of an editable combo and where its cursor stood.
struct TypedText {
    QString text;
    int cursor = 0;
};

TypedText typedTextOf(const QComboBox &combo)
{
    const QLineEdit *edit = combo.lineEdit();
    return {combo.currentText(), edit ? edit->cursorPosition() : 0};
}

void restoreTypedText(QComboBox &combo, const TypedText &typed)
{
    QLineEdit *edit = combo.lineEdit();
    if (!edit)
        return;
    const QSignalBlocker blocker(combo);
    if (edit->text() != typed.text)
        combo.setEditText(typed.text);
    edit->setCursorPosition(typed.cursor);
}

}  // namespace

void DropDownComboBox::showPopup()
{
    const TypedText typed = typedTextOf(*this);
    emit aboutToShowPopup();
    restoreTypedText(*this, typed);
    QComboBox::showPopup();
}

void setComboItems(QComboBox &combo, const QStringList &items, int current)
{
    const TypedText typed = typedTextOf(combo);
    const QSignalBlocker blocker(combo);
    combo.clear();
    combo.addItems(items);
    combo.setCurrentIndex(current >= 0 && current < items.size() ? current : -1);
    restoreTypedText(combo, typed);
}

}  // namespace varnok::ui
