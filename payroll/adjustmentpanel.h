#pragma once

#include "app/windowcontext.h"
#include "payroll/payrules.h"

#include <QStringList>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;

namespace varnok::ui {

class ReportList;

// The month's adjustments (扣补款: kind, quantity, amount and the required reason) added, changed
// and removed, and the hourly rates of time-paid shifts per person.
class AdjustmentPanel : public QWidget {
    Q_OBJECT
public:
    AdjustmentPanel(const app::WindowContext &context, const QString &plantRate, QWidget *parent = nullptr);

    // Shows month's adjustments and every person's rate; operators fill the name boxes.
    void showMonth(const QString &month, const QList<payroll::Adjustment> &adjustments, const QStringList &operators);
    // The operator chosen in the sheet, put in both name boxes.
    void chooseOperator(const QString &name);
    // Whether the month shown is worked out with the rates kept at its confirmation.
    void showRatesOfConfirmation(bool kept);

    ReportList *adjustmentList() const { return m_adjustments; }
    ReportList *rateList() const { return m_rates; }

signals:
    // An adjustment or a rate was stored: the sheet is worked out again.
    void changed();

public slots:
    void addAdjustment();
    void changeAdjustment();
    void removeAdjustment();
    void saveRate();

private:
    void buildAdjustmentControls();
    void buildRateControls();
    void adjustmentChosen(int row);
    void rateChosen(int row);
    void showRates();
    payroll::Adjustment typedAdjustment() const;
    // Stores adjustment; says why when it was refused or failed.
    bool store(const payroll::Adjustment &adjustment, const QString &done);
    QString chosenAdjustmentId() const;

    app::WindowContext m_context;
    QString m_month;
    QComboBox *m_operator = nullptr;
    QComboBox *m_kind = nullptr;
    QLineEdit *m_quantity = nullptr;
    QLineEdit *m_amount = nullptr;
    QLineEdit *m_reason = nullptr;
    ReportList *m_adjustments = nullptr;
    QComboBox *m_rateOperator = nullptr;
    QLineEdit *m_rate = nullptr;
    QString m_plantRateText;
    QLabel *m_plantRate = nullptr;
    ReportList *m_rates = nullptr;
};

}  // namespace varnok::ui
