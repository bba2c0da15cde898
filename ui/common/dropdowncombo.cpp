#include "ui/common/dropdowncombo.h"

#include <QSignalBlocker>

namespace varnok::ui {

void setComboItems(QComboBox &combo, const QStringList &items, int current)
{
    const QString typed = combo.currentText();
    const QSignalBlocker blocker(combo);
    combo.clear();
    combo.addItems(items);
    if (current >= 0 && current < items.size())
        combo.setCurrentIndex(current);
    else if (combo.isEditable())
        combo.setEditText(typed);
    else
        combo.setCurrentIndex(-1);
}

}  // namespace varnok::ui
