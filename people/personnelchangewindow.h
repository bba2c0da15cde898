#pragma once

#include "people/peoplerules.h"
#include "ui/common/datawindow.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QRadioButton;

namespace varnok::ui {

class ChartOverlay;
class ChartPanel;

// "人员异动": the transfers, leave and absence of employees, with a search over names, a date range
// and the kind, and charts of leave and absence per person, per month or as totals of two ranges.
// Reads the employees from personnel and never writes them.
class PersonnelChangeWindow : public DataWindow {
    Q_OBJECT
public:
    explicit PersonnelChangeWindow(const app::WindowContext &context, QWidget *parent = nullptr);

    static DataWindowDesign changeDesign();
    ReportList *comparisonList() const { return m_comparison; }
    ChartPanel *barChart() const;
    ChartPanel *lineChart() const;

public slots:
    // The employee's current department, position, job and number, from personnel.
    void fillFromEmployee(const QString &name);
    void searchChanges();
    void analyseChanges();
    void closeCharts();

protected:
    bool prepareSave(FormValues &values, app::EditMode mode) override;

private:
    void buildSidePanel();
    void buildSearchPanel();
    void buildCharts();
    void countDays();
    people::ChangeSearch search() const;

    QRadioButton *m_transfer = nullptr;
    QRadioButton *m_leave = nullptr;
    QRadioButton *m_absence = nullptr;
    ReportList *m_comparison = nullptr;
    QCheckBox *m_byName = nullptr;
    QCheckBox *m_byDate = nullptr;
    QCheckBox *m_leaveTick = nullptr;
    QCheckBox *m_absenceTick = nullptr;
    QCheckBox *m_byMonth = nullptr;
    QCheckBox *m_compareRanges = nullptr;
    QCheckBox *m_compareByMonth = nullptr;
    QComboBox *m_searchName = nullptr;
    QDateEdit *m_start1 = nullptr;
    QDateEdit *m_end1 = nullptr;
    QDateEdit *m_start2 = nullptr;
    QDateEdit *m_end2 = nullptr;
    ChartOverlay *m_charts = nullptr;
};

}  // namespace varnok::ui
