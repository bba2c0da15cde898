#pragma once

#include "records/stagekind.h"
#include "ui/common/datawindow.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace varnok::ui {

// One stage's 7-day schedules (成型排单, 拆边排单, 检查排单): pick an order, see what the stage
// still has to make and at what pace, pick a start date, and the days are planned.
class ScheduleWindow : public DataWindow {
    Q_OBJECT
public:
    static DataWindowDesign scheduleDesign(records::StageKind stage);

    records::StageKind stage() const { return m_stage; }

public slots:
    void reload() override;
    void autoSchedule(const QDate &start);
    void searchSchedules();
    void sortByColumn(int column);

protected:
    ScheduleWindow(const app::WindowContext &context, records::StageKind stage, QWidget *parent);

    void afterOrderFill(db::DbSession &session, const QString &orderNumber,
                        const records::OrderAndProduct &found) override;
    void datePicked(const QString &column) override;

private:
    void buildSidePanel();

    records::StageKind m_stage;
    QLineEdit *m_count = nullptr;
    QLabel *m_complete = nullptr;
    QCheckBox *m_byDate = nullptr;
    QCheckBox *m_byOrder = nullptr;
    QCheckBox *m_byMachine = nullptr;
    QDateEdit *m_from = nullptr;
    QDateEdit *m_to = nullptr;
    QLineEdit *m_searchOrder = nullptr;
    QComboBox *m_searchMachine = nullptr;
};

class MouldingScheduleWindow : public ScheduleWindow {
    Q_OBJECT
public:
    explicit MouldingScheduleWindow(const app::WindowContext &context, QWidget *parent = nullptr)
        : ScheduleWindow(context, records::StageKind::Moulding, parent)
    {
    }
};

class TrimmingScheduleWindow : public ScheduleWindow {
    Q_OBJECT
public:
    explicit TrimmingScheduleWindow(const app::WindowContext &context, QWidget *parent = nullptr)
        : ScheduleWindow(context, records::StageKind::Trimming, parent)
    {
    }
};

class InspectionScheduleWindow : public ScheduleWindow {
    Q_OBJECT
public:
    explicit InspectionScheduleWindow(const app::WindowContext &context, QWidget *parent = nullptr)
        : ScheduleWindow(context, records::StageKind::Inspection, parent)
    {
    }
};

}  // namespace varnok::ui
