#include "ui/common/edgescroller.h"

#include <QAbstractScrollArea>
#include <QScrollBar>

#include <algorithm>

namespace varnok::ui {

int edgeScrollStep(int at, int start, int end)
{
    int depth = 0;  // how far into the zone, 1 at its inner border
    int direction = 0;
    if (at < start + EdgeScroller::Zone) {
        depth = start + EdgeScroller::Zone - at;
        direction = -1;
    } else if (at >= end - EdgeScroller::Zone) {
        depth = at - (end - EdgeScroller::Zone) + 1;
        direction = 1;
    } else {
        return 0;
    }
    depth = std::min(depth, EdgeScroller::Zone);
    // Slow where the zone begins, so a bar can be set down near the edge; fast at the edge.
    constexpr int Least = 2;
    return direction *
           (Least + (EdgeScroller::MaxStep - Least) * depth * depth / (EdgeScroller::Zone * EdgeScroller::Zone));
}

EdgeScroller::EdgeScroller(QAbstractScrollArea *area) : QObject(area), m_area(area)
{
    setObjectName(QStringLiteral("拖动滚屏"));
    m_timer.setInterval(StepMilliseconds);
    connect(&m_timer, &QTimer::timeout, this, &EdgeScroller::step);
}

void EdgeScroller::follow(const QPoint &globalPos)
{
    m_pointer = globalPos;
    if (nextStep().isNull())
        m_timer.stop();
    else if (!m_timer.isActive())
        m_timer.start();
}

void EdgeScroller::stop()
{
    m_timer.stop();
}

QPoint EdgeScroller::nextStep() const
{
    const QWidget *view = m_area->viewport();
    const QPoint at = view->mapFromGlobal(m_pointer);
    return {edgeScrollStep(at.x(), m_covered.left(), view->width() - m_covered.right()),
            edgeScrollStep(at.y(), m_covered.top(), view->height() - m_covered.bottom())};
}

void EdgeScroller::step()
{
    const QPoint move = nextStep();
    QScrollBar *across = m_area->horizontalScrollBar();
    QScrollBar *down = m_area->verticalScrollBar();
    const QPoint before(across->value(), down->value());
    across->setValue(before.x() + move.x());
    down->setValue(before.y() + move.y());
    // At the end of the view both ways: nothing more to do until the pointer moves.
    if (QPoint(across->value(), down->value()) == before) {
        m_timer.stop();
        return;
    }
    emit scrolled(m_pointer);
}

}  // namespace varnok::ui
