#pragma once

#include "orders/orderprogress.h"
#include "orders/orderrules.h"
#include "ui/common/datawindow.h"

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace varnok::ui {

class ChartOverlay;

// "增加订单----双击产品型号会自动显示相应数据": the customer orders, table po, with their planning,
// the product pick-list, the search panel and the progress chart with its summary.
class OrderWindow : public DataWindow {
    Q_OBJECT
public:
    explicit OrderWindow(const app::WindowContext &context, QWidget *parent = nullptr);

    static DataWindowDesign orderDesign();

    qint64 lastOrderId() const { return m_lastOrderId; }

public slots:
    void reload() override;
    void newOrderNumber();
    void lookupOrderProduct(const QString &model);
    void searchOrders();
    void analyseOrders();
    void chartOrderProgress();
    void summariseOrders();
    void closeChart();
    // The listed orders as the order notification and review form, in the export folder.
    void exportOrderReview();

protected:
    bool acceptsRowChoice() const override;
    bool confirmSave(const FormValues &typed) override;
    bool prepareSave(FormValues &values, app::EditMode mode) override;
    bool checkSave(SaveContext &context) override;
    void afterSaveFinished(SaveOutcome outcome) override;
    void afterRowChosen(int row) override;
    void afterFormCleared() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildPickList();
    void buildSearchPanel();
    void buildProgressControls();
    void refreshPickList(bool show);
    void choosePickedProduct(int row);
    bool orderNumberTaken(const QString &number);
    void planFrom(const QDate &start);
    orders::OrderSearch searchSettings() const;
    void showAnalysisLayout(bool analysing);
    orders::OrderSums listedOrderSums() const;
    void showProgressChart(const QList<orders::ModelProgress> &progress);
    void showSummary(const orders::OrderSums &sums, const orders::OrderSearch &settings);

    qint64 m_lastOrderId = 0;
    ReportList *m_pickList = nullptr;
    QCheckBox *m_byDate = nullptr;
    QCheckBox *m_byInternal = nullptr;
    QCheckBox *m_byExternal = nullptr;
    QCheckBox *m_byCustomer = nullptr;
    QDateEdit *m_from = nullptr;
    QDateEdit *m_to = nullptr;
    QLineEdit *m_searchNumber = nullptr;
    QLineEdit *m_searchCustomer = nullptr;
    QDateEdit *m_planner = nullptr;  // plans the order from the start date it is given
    ChartOverlay *m_chart = nullptr;
    QLabel *m_report = nullptr;
    QList<QWidget *> m_hiddenForAnalysis;
};

}  // namespace varnok::ui
