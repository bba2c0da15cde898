#include "ui/common/noticeicons.h"

#include <QPainter>
#include <QPainterPath>

#include <functional>

namespace varnok::ui {

namespace {

QPixmap drawBadge(int size, const QColor &fill, const std::function<void(QPainter &, qreal)> &mark)
{
    const qreal ratio = 2.0;  // drawn at twice the size for smooth edges on high-density screens
    QPixmap pixmap(QSize(size, size) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    const qreal margin = size * 0.06;
    painter.drawEllipse(QRectF(margin, margin, size - 2 * margin, size - 2 * margin));
    QPen pen(Qt::white, size * 0.1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    mark(painter, size);
    return pixmap;
}

}  // namespace

QPixmap successIcon(int size)
{
    return drawBadge(size, QColor(46, 164, 79), [](QPainter &painter, qreal s) {
        QPainterPath tick;
        tick.moveTo(s * 0.28, s * 0.52);
        tick.lineTo(s * 0.44, s * 0.68);
        tick.lineTo(s * 0.73, s * 0.36);
        painter.drawPath(tick);
    });
}

QPixmap failureIcon(int size)
{
    return drawBadge(size, QColor(214, 57, 57), [](QPainter &painter, qreal s) {
        painter.drawLine(QPointF(s * 0.34, s * 0.34), QPointF(s * 0.66, s * 0.66));
        painter.drawLine(QPointF(s * 0.66, s * 0.34), QPointF(s * 0.34, s * 0.66));
    });
}

}  // namespace varnok::ui
