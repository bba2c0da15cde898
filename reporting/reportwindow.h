#pragma once

#include "equipment/mouldliferules.h"
#include "records/stagekind.h"
#include "reporting/reportrules.h"
#include "ui/common/datawindow.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;

namespace varnok::ui {

class ChartOverlay;
class ChartPanel;

// One stage's daily reports (成型, 拆边, 检查): what a shift made against an order, its defects and
// times. Saving a report counts the order down for the stage; the list can be searched and
// analysed per model as a bar chart.
class ReportWindow : public DataWindow {
    Q_OBJECT
public:
    static DataWindowDesign reportDesign(records::StageKind stage);

    records::StageKind stage() const { return m_stage; }
    ChartPanel *analysisChart() const;

public slots:
    void applyShiftPreset(const QString &shift);
    void composeStopReason();
    // The reason codes the pick list was just filled with, shown with their names.
    void nameStopReasons();
    // Moulding: the figures and 作业数 from the mould shots, on a double-click of 模数.
    void showFigures();
    // "减单": the order counted down by the report's pieces, on its own.
    void reduceOrder();
    void searchReports();
    void analyseReports();
    void closeAnalysis();
    // The list as the daily report form, in the export folder.
    void exportDailyReport();

protected:
    ReportWindow(const app::WindowContext &context, records::StageKind stage, QWidget *parent);

    bool confirmSave(const FormValues &typed) override;
    bool prepareSave(FormValues &values, app::EditMode mode) override;
    bool checkSave(SaveContext &context) override;
    bool afterSave(SaveContext &context) override;
    bool beforeDelete(db::DbSession &session, const QString &id) override;
    void afterOrderFill(db::DbSession &session, const QString &orderNumber,
                        const records::OrderAndProduct &found) override;
    void afterRowChosen(int row) override;
    void afterSaveFinished(SaveOutcome outcome) override;
    QString listQuery() const override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildSearchPanel();
    void buildChart();
    reporting::ReportEntries entries() const;
    // Moulding: the moulds that make the form's model, the report's own chosen when it has one.
    // A chosen mould not offered (scrapped since) is added by its name.
    void offerMoulds(const QString &chosenId = QString(), const QString &chosenName = QString());
    QString chosenMouldId() const;
    // False, the clerk told why, when the report's stored or new date lies in a month whose pay is confirmed.
    bool monthStillOpen(db::DbSession &session, const QString &id, const QString &newDate);

    records::StageKind m_stage;
    QCheckBox *m_byDate = nullptr;
    QCheckBox *m_byModel = nullptr;
    QCheckBox *m_byOperator = nullptr;
    QCheckBox *m_byShift = nullptr;
    QDateEdit *m_from = nullptr;
    QDateEdit *m_to = nullptr;
    QLineEdit *m_searchModel = nullptr;
    QLineEdit *m_searchOperator = nullptr;
    QComboBox *m_searchShift = nullptr;
    ChartOverlay *m_chart = nullptr;
    QComboBox *m_mould = nullptr;
    equipment::MouldLifeThresholds m_plant;  // moulding: the plant's, from the settings file, read once
    QList<equipment::MouldWarning> m_mouldBefore;  // the saved mould's warnings before its shots
    QString m_mouldCrossed;  // the thresholds the last save made its mould cross, for the clerk
};

class MouldingReportWindow : public ReportWindow {
    Q_OBJECT
public:
    explicit MouldingReportWindow(const app::WindowContext &context, QWidget *parent = nullptr)
        : ReportWindow(context, records::StageKind::Moulding, parent)
    {
    }
};

class TrimmingReportWindow : public ReportWindow {
    Q_OBJECT
public:
    explicit TrimmingReportWindow(const app::WindowContext &context, QWidget *parent = nullptr)
        : ReportWindow(context, records::StageKind::Trimming, parent)
    {
    }
};

class InspectionReportWindow : public ReportWindow {
    Q_OBJECT
public:
    explicit InspectionReportWindow(const app::WindowContext &context, QWidget *parent = nullptr)
        : ReportWindow(context, records::StageKind::Inspection, parent)
    {
    }
};

}  // namespace varnok::ui
