#pragma once

#include "ui/common/datawindow.h"

class QCheckBox;
class QComboBox;
class QDateEdit;

namespace varnok::ui {

class ChartOverlay;
class ChartPanel;

// "设备异动": the repairs and other changes of the equipment, one row of table equipmentchange each.
// A material number copies its machine's data into a new record; the records are searched by
// material number and repair date, and their repairs per month drawn as a line.
class EquipmentChangeWindow : public DataWindow {
    Q_OBJECT
public:
    explicit EquipmentChangeWindow(const app::WindowContext &context, QWidget *parent = nullptr);

    static DataWindowDesign equipmentChangeDesign();

    ChartPanel *trendChart() const;

public slots:
    void searchEquipmentChanges();
    void drawRepairTrend();
    void closeTrend();

protected:
    void datePicked(const QString &column) override;
    bool prepareSave(FormValues &values, app::EditMode mode) override;

private:
    void buildSearchPanel();
    void buildChart();

    QCheckBox *m_byCode = nullptr;
    QCheckBox *m_byDate = nullptr;
    QComboBox *m_searchCode = nullptr;
    QDateEdit *m_from = nullptr;
    QDateEdit *m_to = nullptr;
    ChartOverlay *m_chart = nullptr;
};

}  // namespace varnok::ui
