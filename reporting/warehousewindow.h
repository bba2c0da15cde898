/*
 * Declares the booking window shared by the in and out warehouse reports, and two subclasses that
 * fix its direction. The base constructor is protected, so only those two create it. The direction
 * chosen at construction selects the tables, control names and stock sign for the window's whole
 * life. The overridden save hooks ask about stock shortfalls, fill the month columns and report
 * booked models that have no product row.
 */
#pragma once

#include "reporting/warehouserules.h"
#include "ui/common/datawindow.h"

#include <QStringList>
#include <optional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QRadioButton;

namespace varnok::ui {

class ChartOverlay;
class ChartPanel;

// Finished goods booked into the warehouse (成品入库日报) or out of it (成品出库日报), a page of
// bookings at a time. Every booking moves its product's stock in the same transaction.
class WarehouseWindow : public DataWindow {
    Q_OBJECT
public:
    static DataWindowDesign warehouseDesign(reporting::WarehouseDirection direction);

    // Set once at construction and never changed.
    reporting::WarehouseDirection direction() const { return m_direction; }
    ChartPanel *analysisChart() const;

public slots:
    void searchBookings();
    void analyseBookings();

protected:
    WarehouseWindow(const app::WindowContext &context, reporting::WarehouseDirection direction, QWidget *parent);

    bool confirmSave(const FormValues &typed) override;
    bool prepareSave(FormValues &values, app::EditMode mode) override;
    bool afterSave(SaveContext &context) override;
    void afterSaveFinished(SaveOutcome outcome) override;

private:
    void buildSearchPanel();
    void buildChartFrame();

    reporting::WarehouseDirection m_direction;
    QStringList m_unknownModels;                 // booked models that are no product: no stock moved
    // Holds only the three radios, making them exclusive; m_byModel and m_monthly are independent
    // ticks.
    QButtonGroup *m_options = nullptr;
    QRadioButton *m_byProductionDate = nullptr;
    QRadioButton *m_byBookingDate = nullptr;
    QRadioButton *m_byOrder = nullptr;
    QCheckBox *m_byModel = nullptr;
    // Hidden until the first search.
    QCheckBox *m_monthly = nullptr;
    QDateEdit *m_from = nullptr;
    QDateEdit *m_to = nullptr;
    QComboBox *m_searchOrder = nullptr;
    QComboBox *m_searchModel = nullptr;
    // Created by buildChartFrame.
    ChartOverlay *m_chart = nullptr;
};

class WarehouseInWindow : public WarehouseWindow {
    Q_OBJECT
public:
    explicit WarehouseInWindow(const app::WindowContext &context, QWidget *parent = nullptr)
        : WarehouseWindow(context, reporting::WarehouseDirection::In, parent)
    {
    }
};

class WarehouseOutWindow : public WarehouseWindow {
    Q_OBJECT
public:
    explicit WarehouseOutWindow(const app::WindowContext &context, QWidget *parent = nullptr)
        : WarehouseWindow(context, reporting::WarehouseDirection::Out, parent)
    {
    }
};

}  // namespace varnok::ui
