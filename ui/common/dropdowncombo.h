#pragma once

#include <QComboBox>

namespace varnok::ui {

// A combo box that says when its list is about to drop down, so its items can be loaded fresh.
// Loading them leaves the typed text as it was: a list closed without a choice changes nothing.
class DropDownComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit DropDownComboBox(QWidget *parent = nullptr) : QComboBox(parent) {}

    void showPopup() override;

signals:
    void aboutToShowPopup();
};

// Replaces combo's items. current is the item to select (-1: none); an editable combo only marks it
// in its list and keeps the typed text and cursor, a fixed one shows it.
void setComboItems(QComboBox &combo, const QStringList &items, int current = -1);

}  // namespace varnok::ui
