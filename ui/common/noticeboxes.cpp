/*
 * Builds the program's modal, borderless outcome boxes and the message, question and conflict
 * dialogs behind WidgetInteraction. NoticeWindow lays out a title strip, an icon, the main text
 * and a full-width button along the bottom. The two subclasses place their texts for their own
 * sizes and then grow the box with fitText, top text first, so each growth pushes down whatever
 * lies below it. Only the button sets m_closingByButton, which closeEvent checks, while reject
 * does nothing. showNotice plays the notice's sound, then runs the matching box on the stack with
 * exec.
 */
#include "ui/common/noticeboxes.h"

#include "ui/common/editconflictdialog.h"
#include "ui/common/noticeicons.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHash>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QSoundEffect>

#include <algorithm>

namespace varnok::ui {

namespace {

constexpr int TitleHeight = 40;
constexpr int ButtonHeight = 48;

QLabel *makeLabel(QWidget *parent, const char *name, const QRect &geometry)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromUtf8(name));
    label->setGeometry(geometry);
    return label;
}

}  // namespace

NoticeWindow::NoticeWindow(const app::Interaction::Notice &notice, QSize size, int iconSize, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setModal(true);
    setFixedSize(size);
    setWindowTitle(notice.title);
    const bool success = notice.kind == app::Interaction::Notice::Kind::Success;
    // A dynamic property, so a style sheet can tell success boxes from failure boxes.
    setProperty("notice", success ? "success" : "failure");

    m_title = makeLabel(this, "信息框标题", QRect(0, 0, size.width(), TitleHeight));
    m_title->setText(notice.title);
    m_title->setIndent(14);

    const int iconTop = TitleHeight + 16;
    m_icon = makeLabel(this, "信息框图标", QRect(24, iconTop, iconSize, iconSize));
    m_icon->setPixmap(success ? successIcon(iconSize) : failureIcon(iconSize));

    // Left with an empty rectangle; each subclass gives the main text its place before fitting it.
    m_main = makeLabel(this, "主要信息", QRect());
    m_main->setText(notice.message);
    m_main->setWordWrap(true);
    m_main->setAttribute(Qt::WA_TranslucentBackground);

    m_button = new QPushButton(this);
    m_button->setObjectName(QStringLiteral("确认按钮"));
    m_button->setGeometry(0, size.height() - ButtonHeight, size.width(), ButtonHeight);
    m_button->setFlat(true);
    m_button->setText(notice.button.isEmpty() ? QStringLiteral("确认") : notice.button);
    m_button->setDefault(true);
    // m_confirmed records that the button ended the box; m_closingByButton is the flag closeEvent
    // lets through.
    connect(m_button, &QPushButton::clicked, this, [this] {
        m_confirmed = true;
        m_closingByButton = true;
        accept();
    });
}

void NoticeWindow::fitText(QLabel *label, std::initializer_list<QWidget *> below)
{
    // Text longer than its place makes the box taller instead of being cut off.
    label->ensurePolished();
    // Example: a label 72 high whose wrapped text needs 90 gives extra 18; the label grows to 90,
    // the box grows by 18 and each widget below moves down by 18.
    const int extra = std::max(0, label->heightForWidth(label->width()) - label->height());
    if (extra == 0)
        return;
    label->resize(label->width(), label->height() + extra);
    setFixedSize(width(), height() + extra);
    for (QWidget *moved : below)
        moved->move(moved->x(), moved->y() + extra);
}

void NoticeWindow::closeEvent(QCloseEvent *event)
{
    // Alt+F4 and the window manager's close are swallowed; only the button closes the box.
    if (!m_closingByButton)
        event->ignore();
}

// Empty, so Escape, which QDialog routes to reject, leaves the box open.
void NoticeWindow::reject() {}

void NoticeWindow::mousePressEvent(QMouseEvent *event)
{
    // The press point's offset from the window's top-left, kept so the window follows the cursor
    // without jumping.
    if (event->button() == Qt::LeftButton)
        m_dragOffset = event->globalPosition().toPoint() - frameGeometry().topLeft();
}

void NoticeWindow::mouseMoveEvent(QMouseEvent *event)
{
    // Only while the left button stays down; the new top-left is the cursor position minus the
    // offset taken at the press.
    if (event->buttons() & Qt::LeftButton)
        move(event->globalPosition().toPoint() - m_dragOffset);
}

SuccessNoticeWindow::SuccessNoticeWindow(const app::Interaction::Notice &notice, QWidget *parent)
    : NoticeWindow(notice, QSize(464, 207), 64, parent)
{
    setObjectName(QStringLiteral("SuccessNoticeWindow"));
    m_main->setGeometry(112, TitleHeight + 8, 328, 72);
    // The main text ends at 40 + 8 + 72 = 120, which is where this second line starts.
    m_second = makeLabel(this, "辅助信息", QRect(32, TitleHeight + 80, 400, 32));
    m_second->setText(notice.secondLine);
    m_second->setWordWrap(true);
    m_second->setAttribute(Qt::WA_TranslucentBackground);
    // The main text is fitted first, so the second line has already moved before its own growth
    // moves the button further down.
    fitText(m_main, {m_second, m_button});
    fitText(m_second, {m_button});
}

FailureNoticeWindow::FailureNoticeWindow(const app::Interaction::Notice &notice, QWidget *parent)
    : NoticeWindow(notice, QSize(400, 160), 48, parent)
{
    setObjectName(QStringLiteral("FailureNoticeWindow"));
    m_main->setGeometry(84, TitleHeight, 300, 72);
    fitText(m_main, {m_button});
}

void playNoticeSound(int sound)
{
    // Only sounds 1 to 3; 0 and any other number play nothing.
    if (sound < 1 || sound > 3)
        return;
    // One effect per sound, created on first use and kept for later notices. Each is parented to
    // the application, so it outlives every window.
    static QHash<int, QSoundEffect *> effects;
    QSoundEffect *&effect = effects[sound];
    if (!effect) {
        effect = new QSoundEffect(qApp);
        effect->setSource(QUrl(QStringLiteral("qrc:/sounds/notice%1.wav").arg(sound)));
    }
    effect->play();
}

void showNotice(const app::Interaction::Notice &notice, QWidget *parent)
{
    // Without a parent, the box belongs to whatever window is active, which may be none.
    if (!parent)
        parent = QApplication::activeWindow();
    playNoticeSound(notice.sound);
    if (notice.kind == app::Interaction::Notice::Kind::Success) {
        // On the stack: exec blocks until the button is pressed, then the box is destroyed when it
        // goes out of scope.
        SuccessNoticeWindow box(notice, parent);
        box.exec();
    } else {
        FailureNoticeWindow box(notice, parent);
        box.exec();
    }
}

void WidgetInteraction::notice(const Notice &notice)
{
    showNotice(notice);
}

void WidgetInteraction::message(const QString &title, const QString &text, Icon icon)
{
    QMessageBox::Icon boxIcon = QMessageBox::NoIcon;
    switch (icon) {
    case Icon::None:
        break;
    case Icon::Information:
        boxIcon = QMessageBox::Information;
        break;
    case Icon::Warning:
        boxIcon = QMessageBox::Warning;
        break;
    case Icon::Critical:
        boxIcon = QMessageBox::Critical;
        break;
    case Icon::Question:
        boxIcon = QMessageBox::Question;
        break;
    }
    // Only an Ok button; the result is not read.
    QMessageBox box(boxIcon, title, text, QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

bool WidgetInteraction::question(const QString &title, const QString &text)
{
    // Only Yes gives true; any other result of the box gives false.
    return QMessageBox::question(QApplication::activeWindow(), title, text) == QMessageBox::Yes;
}

app::Interaction::ConflictChoice WidgetInteraction::editConflict(const QList<ConflictField> &fields)
{
    return EditConflictDialog::ask(fields, QApplication::activeWindow());
}

}  // namespace varnok::ui
