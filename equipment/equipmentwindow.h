#pragma once

#include "ui/common/datawindow.h"

class QLineEdit;

namespace varnok::ui {

// "增加设备": the machines and other equipment of the plant, one row of table equipment each;
// searched by their exact 设备编号.
// The buttons, mode radios and notices the machine and repair windows share; an update stays on
// its record.
void useEquipmentButtons(DataWindowDesign &design, const QString &saveCaption, const QString &removeCaption);

class EquipmentWindow : public DataWindow {
    Q_OBJECT
public:
    explicit EquipmentWindow(const app::WindowContext &context, QWidget *parent = nullptr);

    static DataWindowDesign equipmentDesign();

public slots:
    void searchEquipment();

private:
    QLineEdit *m_search = nullptr;
};

}  // namespace varnok::ui
