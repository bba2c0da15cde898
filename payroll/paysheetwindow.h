#pragma once

#include "app/settings.h"
#include "output/printgrid.h"
#include "payroll/paysheetpaper.h"
#include "payroll/paystore.h"
#include "ui/common/listwindow.h"

class QDateEdit;
class QLabel;
class QPushButton;
class QTabWidget;

namespace varnok::ui {

class AdjustmentPanel;

// 计件工资: one month's pay per operator from the daily reports, with the reports that could not be
// counted and the names not in the register listed apart; a chosen operator's reports day by day;
// adjustments and hourly rates; the month confirmed (and reopened by an administrator), printed
// and exported.
class PaySheetWindow : public ListWindow {
    Q_OBJECT
public:
    explicit PaySheetWindow(const app::WindowContext &context, QWidget *parent = nullptr);

    // "yyyy-MM" of the month chosen.
    QString month() const;
    void setMonth(const QString &month);
    const payroll::PaySheet &sheet() const { return m_sheet; }
    ReportList *detailList() const { return m_detail; }
    ReportList *apartList() const { return m_apart; }
    ReportList *unregisteredList() const { return m_unregistered; }
    AdjustmentPanel *adjustments() const { return m_adjustments; }

public slots:
    // Works the chosen month's sheet out again.
    void reload() override;
    // The reports of the operator on row of the sheet, day by day.
    void showDetail(int row);
    // Opens the report on row of the detail list in its report window, chosen.
    void openReport(int row);
    void confirmMonth();
    void cancelConfirmation();
    // The print settings over the sheet, every column ticked.
    void printSheet();
    // Straight to the preview: the sheet to sign, and one slip per operator.
    void printSignedSheet();
    void printSlips();
    // The sheet to a workbook in the export folder: one tab named for the month.
    void exportSheet();

private:
    void buildControls();
    void showSheet();
    void showApart();
    void showConfirmation(db::DbSession &session);
    // The sheet as printed and exported: no 提示 column, a totals row and an empty 签名 column.
    QList<QStringList> signedRows() const;
    QStringList signedHeaders() const;
    QString companyName();
    QString sheetTitle(const QString &company) const;
    void preview(output::PrintGrid grid);
    payroll::PaperHeading paperHeading();

    app::PaySettings m_settings;
    payroll::PaySheet m_sheet;
    payroll::HourlyRates m_rates;
    QList<payroll::PayLine> m_detailLines;
    QDateEdit *m_month = nullptr;
    QLabel *m_confirmation = nullptr;
    QLabel *m_status = nullptr;
    QPushButton *m_confirm = nullptr;
    QPushButton *m_cancel = nullptr;
    QTabWidget *m_tabs = nullptr;
    ReportList *m_detail = nullptr;
    ReportList *m_apart = nullptr;
    ReportList *m_unregistered = nullptr;
    ReportList *m_printList = nullptr;
    AdjustmentPanel *m_adjustments = nullptr;
    bool m_confirmed = false;
    bool m_ratesOfConfirmation = false;
};

}  // namespace varnok::ui
