#pragma once

#include "app/interaction.h"

#include <QDialog>
#include <QPoint>

#include <initializer_list>

class QLabel;
class QPushButton;

namespace varnok::ui {

// The program's own outcome boxes: borderless, modal, dragged by their surface, closed only by
// their button (Escape and Alt+F4 do nothing).
class NoticeWindow : public QDialog {
    Q_OBJECT
public:
    bool confirmed() const { return m_confirmed; }

protected:
    NoticeWindow(const app::Interaction::Notice &notice, QSize size, int iconSize, QWidget *parent);

    void closeEvent(QCloseEvent *event) override;
    void reject() override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    // The box made taller, and the widgets below moved down, by what label's wrapped text needs
    // beyond its height.
    void fitText(QLabel *label, std::initializer_list<QWidget *> below);

    QLabel *m_title;
    QLabel *m_icon;
    QLabel *m_main;
    QPushButton *m_button;

private:
    bool m_confirmed = false;
    bool m_closingByButton = false;
    QPoint m_dragOffset;
};

class SuccessNoticeWindow : public NoticeWindow {
    Q_OBJECT
public:
    explicit SuccessNoticeWindow(const app::Interaction::Notice &notice, QWidget *parent = nullptr);

private:
    QLabel *m_second;
};

class FailureNoticeWindow : public NoticeWindow {
    Q_OBJECT
public:
    explicit FailureNoticeWindow(const app::Interaction::Notice &notice, QWidget *parent = nullptr);
};

// Starts one of the three notice sounds without waiting; other numbers play nothing. Silent where
// there is no audio device.
void playNoticeSound(int sound);

// Shows the box for notice modally over parent (the active window when null) and plays its sound.
void showNotice(const app::Interaction::Notice &notice, QWidget *parent = nullptr);

// The real interaction of the program: notice boxes, message boxes, questions.
class WidgetInteraction : public app::Interaction {
public:
    void notice(const Notice &notice) override;
    void message(const QString &title, const QString &text, Icon icon) override;
    bool question(const QString &title, const QString &text) override;
    ConflictChoice editConflict(const QList<ConflictField> &fields) override;
};

}  // namespace varnok::ui
