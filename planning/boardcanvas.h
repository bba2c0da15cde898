#pragma once

#include "planning/boardrules.h"

#include <QDate>
#include <QHash>
#include <QWidget>

namespace varnok::ui {

// The board drawn: machines (one lane per stage shown) down the side, days across, each schedule a
// bar over its days. Paints only what is exposed, so a board of many machines and weeks scrolls
// smoothly. A bar dragged to another lane or day asks for the move; the window decides.
class BoardCanvas : public QWidget {
    Q_OBJECT
public:
    static constexpr int MachineWidth = 110;
    static constexpr int HeaderHeight = 46;
    static constexpr int TrackHeight = 40;
    static constexpr int LoadStrip = 16;  // under the bars: the day's load

    explicit BoardCanvas(QWidget *parent = nullptr);

    // The board stays the caller's; it is read until the next call.
    void setBoard(const planning::Board *board, const QList<planning::StageKind> &stages, const QDate &from, int days,
                  const QDate &today);
    void setDayWidth(int width);
    int dayWidth() const { return m_dayWidth; }

    // Where things are drawn, for the window and its tests.
    QRect barRect(int bar) const;
    QPoint dayPoint(const QString &machine, planning::StageKind stage, const QDate &date) const;

public slots:
    // The board scrolled under a held drag: the dragged bar follows the pointer, at globalPos.
    void followDrag(const QPoint &globalPos);

signals:
    // A bar was dropped on another machine's lane or days later (negative: earlier).
    void moveRequested(int bar, const QString &machine, int dayShift);
    // A bar is being dragged, the pointer at globalPos; then the drag ended, dropped or not.
    void dragMoved(const QPoint &globalPos);
    void dragEnded();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool event(QEvent *event) override;

private:
    struct Lane {
        QString machine;
        planning::StageKind stage;
        int y = 0;
        int height = 0;
    };
    void layOut();
    int laneAt(int y) const;
    int dayAt(int x) const;
    int barAt(const QPoint &point) const;
    // The days of the lanes in sight, without the pinned names and header drawn over them.
    QRect daysInSight() const;
    int dayX(const QDate &date) const;
    QString barTip(int bar) const;
    void paintLane(QPainter &painter, int lane, const QRect &exposed);
    void paintBar(QPainter &painter, int bar);
    void paintHeader(QPainter &painter, const QRect &visible);

    const planning::Board *m_board = nullptr;
    QList<planning::StageKind> m_stages;
    QDate m_from;
    QDate m_today;
    int m_days = 7;
    int m_dayWidth = 150;
    QList<Lane> m_lanes;
    QHash<QString, int> m_firstLane;  // by machine
    QList<int> m_barLane;             // by bar; -1 when its stage is not shown
    QList<int> m_barTrack;
    QList<QList<int>> m_laneBars;
    QHash<std::pair<QString, QDate>, bool> m_repairs;
    QHash<std::pair<int, QDate>, const planning::DayLoad *> m_loads;  // by lane and day

    int m_dragBar = -1;
    QPoint m_dragFrom;
    QPoint m_dragTo;
    bool m_dragging = false;
};

}  // namespace varnok::ui
