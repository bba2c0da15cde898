#include "ui/common/noticeicons.h"

#include "ui/common/drawnpicture.h"

#include <QPainter>
#include <QPainterPath>

#include <functional>

namespace varnok::ui {

namespace {

QPixmap drawBadge(int size, const QColor &fill, const std::function<void(QPainter &, qreal)> &mark)
{
    return drawnPicture(size, [&](QPainter &painter, qreal s) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        const qreal margin = s * 0.06;
        painter.drawEllipse(QRectF(margin, margin, s - 2 * margin, s - 2 * margin));
        painter.setPen(QPen(Qt::white, s * 0.1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        mark(painter, s);
    });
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
