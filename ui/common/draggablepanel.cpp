#include "ui/common/draggablepanel.h"

#include "ui/common/panelplacement.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

namespace varnok::ui {

DraggablePanel::DraggablePanel(QWidget *parent) : QFrame(parent)
{
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    setCursor(Qt::SizeAllCursor);
    if (parent)
        parent->installEventFilter(this);
}

bool DraggablePanel::eventFilter(QObject *watched, QEvent *event)
{
    // The window's layout moves every control on a resize; the panel moves aside once it is done.
    if (watched == parentWidget() && event->type() == QEvent::Resize && !isHidden())
        QMetaObject::invokeMethod(this, [this] { keepClearOfControls(this); }, Qt::QueuedConnection);
    return QFrame::eventFilter(watched, event);
}

void DraggablePanel::showEvent(QShowEvent *event)
{
    QFrame::showEvent(event);
    keepClearOfControls(this);
}

void DraggablePanel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_grab = event->position().toPoint();
        raise();
    }
    QFrame::mousePressEvent(event);
}

void DraggablePanel::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton) || !parentWidget())
        return QFrame::mouseMoveEvent(event);
    QPoint to = mapToParent(event->position().toPoint()) - m_grab;
    const QRect room = parentWidget()->rect();
    to.setX(std::clamp(to.x(), 0, std::max(0, room.width() - width())));
    to.setY(std::clamp(to.y(), 0, std::max(0, room.height() - height())));
    move(to);
}

QGroupBox *addSearchPanel(QWidget *window, QPoint radiosAt, const QRect &panel, const QString &groupName,
                          const QString &caption, const SearchPanelRadios &radios)
{
    auto *open = new QRadioButton(QStringLiteral("开启搜索"), window);
    open->setObjectName(radios.open);
    open->setGeometry(radiosAt.x(), radiosAt.y(), 90, 26);
    auto *close = new QRadioButton(QStringLiteral("关闭搜索"), window);
    close->setObjectName(radios.close);
    close->setGeometry(radiosAt.x() + 94, radiosAt.y(), 90, 26);
    close->setChecked(true);
    // The window's other radio buttons must not untick these.
    auto *group = new QButtonGroup(window);
    group->addButton(open);
    group->addButton(close);

    auto *frame = new DraggablePanel(window);
    frame->setObjectName(QStringLiteral("外形框1"));
    frame->setGeometry(panel);
    auto *box = new QGroupBox(caption, frame);
    box->setObjectName(groupName);
    box->setGeometry(6, 4, panel.width() - 12, panel.height() - 10);
    frame->hide();
    QObject::connect(open, &QRadioButton::clicked, frame, [frame] {
        frame->show();
        frame->raise();
    });
    QObject::connect(close, &QRadioButton::clicked, frame, &QWidget::hide);
    return box;
}

void addSearchRow(QGroupBox *group, const QString &caption, QWidget *box, int y)
{
    auto *label = new QLabel(caption, group);
    label->setGeometry(10, y, 60, 24);
    box->setParent(group);
    box->setGeometry(72, y, 120, 24);
}

QList<QPushButton *> addSearchButtons(QGroupBox *group, const QList<SearchButton> &buttons)
{
    QList<QPushButton *> made;
    int x = 10;
    for (const SearchButton &wanted : buttons) {
        auto *button = new QPushButton(wanted.caption, group);
        button->setObjectName(wanted.name);
        button->setGeometry(x, group->height() - 36, wanted.width, 28);
        x += wanted.width + 6;
        made << button;
    }
    return made;
}

QDateEdit *searchDateBox(const QString &name, const QDate &date)
{
    auto *box = new QDateEdit(date);
    box->setObjectName(name);
    box->setCalendarPopup(true);
    box->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    return box;
}

}  // namespace varnok::ui
