#pragma once

#include "app/windowcontext.h"
#include "equipment/mouldliferules.h"

#include <QDialog>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace varnok::ui {

class ReportList;

// "模具保养记录": one mould's maintenance and repairs, how far it ran since the last one, and its own
// maintenance intervals.
class MouldServiceDialog : public QDialog {
    Q_OBJECT
public:
    MouldServiceDialog(const app::WindowContext &context, const QString &mouldId, const QString &mouldName,
                       const equipment::MouldLifeThresholds &plant, QWidget *parent = nullptr);

    ReportList *entryList() const { return m_entries; }

public slots:
    // Enters the form's maintenance at the mould's counter as it stands.
    void addEntry();
    // Removes the entry chosen in the list, after asking.
    void removeEntry();
    // Keeps the two intervals typed; an empty box falls back to the plant's.
    void saveIntervals();
    void reload();

private:
    // Runs work in a transaction of its own; tells the clerk and the other windows how it went.
    bool write(const std::function<bool(db::DbSession &)> &work, const QString &success, const QString &failure);

    app::WindowContext m_context;
    QString m_mouldId;
    equipment::MouldLifeThresholds m_plant;
    QLabel *m_state = nullptr;
    QLineEdit *m_intervalShots = nullptr;
    QLineEdit *m_intervalDays = nullptr;
    QDateEdit *m_date = nullptr;
    QComboBox *m_kind = nullptr;
    QLineEdit *m_note = nullptr;
    QLineEdit *m_clerk = nullptr;
    ReportList *m_entries = nullptr;
};

}  // namespace varnok::ui
