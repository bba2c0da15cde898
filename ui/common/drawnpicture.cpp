#include "ui/common/drawnpicture.h"

#include <QPainter>

namespace varnok::ui {

QPixmap drawnPicture(int size, const std::function<void(QPainter &, qreal size)> &paint)
{
    constexpr qreal ratio = 2.0;
    QPixmap pixmap(QSize(size, size) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    paint(painter, size);
    return pixmap;
}

}  // namespace varnok::ui
