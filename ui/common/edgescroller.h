#pragma once

#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QTimer>

class QAbstractScrollArea;

namespace varnok::ui {

// How far one step of an edge scroll moves along one axis, for a pointer at `at` over the part of
// the view from start to end (end excluded): nothing away from the edges, more the nearer the
// pointer is to an edge, the most at it and past it; negative towards start.
int edgeScrollStep(int at, int start, int end);

// Scrolls a scroll area while a drag holds the pointer near an edge of its view, so that what is
// dragged can go beyond what is in sight. Steps until the drag ends, the pointer leaves the edges
// or the view can go no further.
class EdgeScroller : public QObject {
    Q_OBJECT
public:
    static constexpr int Zone = 24;     // pixels inside each edge
    static constexpr int MaxStep = 24;  // pixels a step, at the edge
    static constexpr int StepMilliseconds = 25;

    explicit EdgeScroller(QAbstractScrollArea *area);

    // What covers the view's sides and does not scroll (pinned names, a header): the edges lie inside it.
    void setCovered(const QMargins &covered) { m_covered = covered; }
    bool isScrolling() const { return m_timer.isActive(); }

public slots:
    // The drag's pointer moved, in global coordinates.
    void follow(const QPoint &globalPos);
    void stop();

signals:
    // The view moved under the pointer, which is still at globalPos.
    void scrolled(const QPoint &globalPos);

private:
    QPoint nextStep() const;
    void step();

    QAbstractScrollArea *m_area;
    QMargins m_covered;
    QPoint m_pointer;
    QTimer m_timer;
};

}  // namespace varnok::ui
