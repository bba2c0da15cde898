#pragma once

#include "app/interaction.h"

#include <QDialog>
#include <QList>

class QTableWidget;

namespace varnok::ui {

// Asks a clerk whose save met another PC's changes to the same fields which values stay: a list of
// the fields (字段 / 对方的值 / 我的值) and three buttons. Escape or closing the box cancels.
class EditConflictDialog : public QDialog {
    Q_OBJECT
public:
    explicit EditConflictDialog(const QList<app::Interaction::ConflictField> &fields, QWidget *parent = nullptr);

    app::Interaction::ConflictChoice choice() const { return m_choice; }

    // Shows the dialog modally and returns the clerk's answer.
    static app::Interaction::ConflictChoice ask(const QList<app::Interaction::ConflictField> &fields,
                                                QWidget *parent = nullptr);

private:
    void choose(app::Interaction::ConflictChoice choice);

    QTableWidget *m_fields;
    app::Interaction::ConflictChoice m_choice = app::Interaction::ConflictChoice::Cancel;
};

}  // namespace varnok::ui
