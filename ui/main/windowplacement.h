#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace varnok::ui {

// Top-left corner for a window frame of size window, centred on mainFrame and moved inside available;
// along a direction where it is larger than available it starts at available's edge.
QPoint centredPlacement(QSize window, const QRect &mainFrame, const QRect &available);

// Moves window (not yet shown) to the centre of main, inside the screen area main is on.
void placeOver(QWidget *window, const QWidget *main);

}  // namespace varnok::ui
