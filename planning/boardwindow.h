#pragma once

#include "app/windowcontext.h"
#include "planning/boardrules.h"

#include <QWidget>

class QComboBox;
class QDateEdit;
class QLabel;
class QListWidget;
class QScrollArea;

namespace varnok::ui {

class BoardCanvas;

// 排产看板: the stage schedules per machine over real dates, one, two or four weeks at a time; load
// against capacity, repair days, stages planned ahead of moulding and past days' reports in sight;
// a schedule dragged to another machine or day is planned again, shown, and written.
class BoardWindow : public QWidget {
    Q_OBJECT
public:
    explicit BoardWindow(const app::WindowContext &context, QWidget *parent = nullptr);

    const planning::Board &board() const { return m_board; }
    const planning::BoardInput &input() const { return m_input; }
    BoardCanvas *canvas() const { return m_canvas; }
    QList<planning::StageKind> shownStages() const;
    QDate firstDay() const;
    int dayCount() const;

public slots:
    void reload();
    // Moves a bar's schedule to the machine and by the days given, after showing the new plan.
    void moveSchedule(int bar, const QString &machine, int dayShift);
    void printBoard();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fitDayWidth();
    void listNotes();
    QString movePreview(const planning::ScheduleRow &row, const planning::MovedSchedule &moved) const;

    app::WindowContext m_context;
    QDateEdit *m_from = nullptr;
    QComboBox *m_weeks = nullptr;
    QComboBox *m_stage = nullptr;
    QLabel *m_status = nullptr;
    QScrollArea *m_scroll = nullptr;
    BoardCanvas *m_canvas = nullptr;
    QListWidget *m_notes = nullptr;
    planning::BoardInput m_input;
    planning::Board m_board;
};

}  // namespace varnok::ui
