#pragma once

#include "analysis/oeerules.h"
#include "ui/common/listwindow.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QThread;

namespace varnok::ui {

class ChartOverlay;

// 生产分析: each machine's availability, performance, quality and OEE per shift, day, week or
// month of one stage, in traffic-light colours, with the reports that could not be counted listed
// apart; and the charts of where time and pieces go.
class AnalysisWindow : public ListWindow {
    Q_OBJECT
public:
    explicit AnalysisWindow(const app::WindowContext &context, QWidget *parent = nullptr);
    ~AnalysisWindow() override;

    ReportList *apartList() const { return m_apart; }
    ChartOverlay *charts() const { return m_charts; }
    // The sums of the reports last read, which the charts are drawn from.
    const analysis::AnalysisSums &sums() const { return m_sums; }
    // Reports are read and figured beside the event loop; true until the last asked read is shown.
    bool isLoading() const { return m_worker != nullptr; }

signals:
    // The figures of the last asked read are shown.
    void loaded();

public slots:
    // Reads the chosen reports again and shows their figures; a read asked while one runs follows it.
    void reload() override;
    void showStopLosses();
    void showDefectPareto();
    void showOeeTrend();
    void printTable();
    // Writes the figures, and the reports left apart, to 生产分析.xls in the export folder.
    void exportTable();
    // 停机原因, where the reasons are named and put in their categories.
    void openStopReasons();

private:
    void buildControls();
    analysis::Period period() const;
    void fillParetoChoices();
    struct Loaded;
    void showLoaded(Loaded &&result);

    QComboBox *m_stage = nullptr;
    QComboBox *m_period = nullptr;
    QDateEdit *m_from = nullptr;
    QDateEdit *m_to = nullptr;
    QLineEdit *m_machine = nullptr;
    QLineEdit *m_model = nullptr;
    QLineEdit *m_operator = nullptr;
    QComboBox *m_paretoBy = nullptr;
    QLabel *m_status = nullptr;
    ReportList *m_apart = nullptr;
    ChartOverlay *m_charts = nullptr;
    QThread *m_worker = nullptr;
    bool m_reloadAgain = false;
    analysis::AnalysisSums m_sums;
    QString m_loadedWhat;
    analysis::OeeThresholds m_thresholds;
};

}  // namespace varnok::ui
