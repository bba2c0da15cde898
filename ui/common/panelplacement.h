#pragma once

#include <QList>
#include <QRect>

class QWidget;

namespace varnok::ui {

// Where a floating panel goes so that it covers none of the window's buttons: panel itself when it
// covers none, else the nearest place inside room, beside or above or below the buttons in the way,
// that covers no button and, where one exists, no other control either. A panel that fits nowhere
// stays where it is.
QRect clearOfControls(const QRect &panel, const QList<QRect> &buttons, const QList<QRect> &otherControls,
                      const QRect &room);

// The same for a panel widget over its parent: the parent's visible buttons and input boxes outside
// the panel are kept clear. Moves the panel when it must.
void keepClearOfControls(QWidget *panel);

}  // namespace varnok::ui
