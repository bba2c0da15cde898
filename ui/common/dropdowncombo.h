#pragma once

#include <QComboBox>

namespace varnok::ui {

// A combo box that says when its list is about to drop down, so its items can be loaded fresh.
class DropDownComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit DropDownComboBox(QWidget *parent = nullptr) : QComboBox(parent) {}

    void showPopup() override
    {
        emit aboutToShowPopup();
        QComboBox::showPopup();
    }

signals:
    void aboutToShowPopup();
};

// Replaces combo's items, keeping the typed text; current is the item to select (-1 keeps the text).
void setComboItems(QComboBox &combo, const QStringList &items, int current = -1);

}  // namespace varnok::ui
