#pragma once

#include <QPixmap>
#include <functional>

class QPainter;

namespace varnok::ui {

// A transparent square picture of size × size device-independent pixels, painted by paint with
// antialiasing at twice the resolution, so it stays crisp on high-density screens.
QPixmap drawnPicture(int size, const std::function<void(QPainter &, qreal size)> &paint);

}  // namespace varnok::ui
