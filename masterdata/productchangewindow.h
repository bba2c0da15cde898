#pragma once

#include "ui/common/datawindow.h"

class QCheckBox;
class QDateEdit;
class QGroupBox;

namespace varnok::ui {

class ChartOverlay;
class ChartPanel;
class DropDownComboBox;

// "成品变更记录": each change of a product's data with its values before (原) and after (现),
// table Material_change. Records are only added and deleted; the list is searched by model and
// date and charted per model or per month.
class ProductChangeWindow : public DataWindow {
    Q_OBJECT
public:
    explicit ProductChangeWindow(const app::WindowContext &context, QWidget *parent = nullptr);

    static DataWindowDesign changeDesign();

    ChartPanel *barChart() const;
    ChartPanel *lineChart() const;

public slots:
    // The product's present values into both their 原 and 现 boxes.
    void fillFromProduct(const QString &model);
    void searchChanges();
    void analyseChanges();
    void closeCharts();

protected:
    bool prepareSave(FormValues &values, app::EditMode mode) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void arrangeForm();
    void buildSearchPanel();
    void buildCharts();
    // The second range shows, and the panel widens, only while "按日期分析对比" is ticked.
    void applyPanelLayout();
    void sizePanel();

    QCheckBox *m_byModel = nullptr;
    QCheckBox *m_byDate = nullptr;
    QCheckBox *m_byMonth = nullptr;
    QCheckBox *m_compare = nullptr;
    DropDownComboBox *m_searchModel = nullptr;
    QDateEdit *m_from = nullptr;
    QDateEdit *m_to = nullptr;
    QList<QWidget *> m_compareOnly;  // the second range with its labels
    QWidget *m_panel = nullptr;
    QGroupBox *m_searchGroup = nullptr;
    ChartOverlay *m_charts = nullptr;
};

}  // namespace varnok::ui
