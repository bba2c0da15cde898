/*
 * A frame the user drags with the left button inside its parent, never past the parent's edges. It
 * watches its parent's resizes as an event filter and, like showing, they call
 * keepClearOfControls; the resize call is queued so it runs after the layout has moved the
 * controls.
 */
#include "ui/common/draggablepanel.h"

#include "ui/common/panelplacement.h"

#include <QMouseEvent>

#include <algorithm>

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
        // The grab point in the panel's own coordinates; subtracting it keeps that spot under the
        // cursor.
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
    // Parent 400 wide, panel 150: x stays within 0..250. The max with 0 keeps the upper bound from
    // dropping below the lower bound when the panel is wider than its parent, which std::clamp
    // needs.
    to.setX(std::clamp(to.x(), 0, std::max(0, room.width() - width())));
    to.setY(std::clamp(to.y(), 0, std::max(0, room.height() - height())));
    move(to);
}

}  // namespace varnok::ui
