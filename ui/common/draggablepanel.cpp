#include "ui/common/draggablepanel.h"

#include <QMouseEvent>

namespace varnok::ui {

DraggablePanel::DraggablePanel(QWidget *parent) : QFrame(parent)
{
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    setCursor(Qt::SizeAllCursor);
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

}  // namespace varnok::ui
