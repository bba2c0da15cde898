/*
 * Draws the production board: one lane per machine and shown stage down the side, one column per
 * day across, and scheduled runs as bars in their lanes. setBoard keeps only a pointer to the
 * board and calls layOut, which works out lane heights, bar tracks and the repair and load lookups
 * and resizes the canvas to fit. Painting draws the exposed lanes, then a drag ghost, then the
 * machine column and the day header at the visible edges so they stay in place while scrolling.
 * Dragging a bar changes nothing on the board; the canvas only emits dragMoved, dragEnded and
 * moveRequested.
 */
#include "planning/boardcanvas.h"

#include "text/numbertext.h"

#include <QApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

#include <utility>

namespace varnok::ui {

using planning::Bar;
using planning::BarDay;
using planning::StageKind;

namespace {

// Indexed by QDate::dayOfWeek() - 1, since Qt counts Monday as 1 and Sunday as 7.
const QStringList WeekDays = {QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三"), QStringLiteral("四"),
                              QStringLiteral("五"), QStringLiteral("六"), QStringLiteral("日")};

// Gray covers any stage value outside the three named here.
QColor stageColour(StageKind stage)
{
    switch (stage) {
    case StageKind::Moulding:
        return QColor(66, 133, 200);
    case StageKind::Trimming:
        return QColor(60, 160, 95);
    case StageKind::Inspection:
        return QColor(205, 135, 40);
    }
    return Qt::gray;
}

// Background fills for overloaded, repair, today and weekend cells; the last two colour the text
// of short or repair days and the frame of days ahead of moulding.
const QColor OverloadColour(255, 214, 214);
const QColor RepairColour(205, 205, 205);
const QColor TodayColour(255, 250, 215);
const QColor WeekendColour(246, 246, 246);
const QColor ShortColour(200, 30, 30);
const QColor AheadColour(230, 90, 0);

}  // namespace

BoardCanvas::BoardCanvas(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("排产看板画布"));
    // Without tracking, move events arrive only while a button is held, which is all the drag code
    // needs.
    setMouseTracking(false);
    // paintEvent fills every exposed rectangle with white itself, so Qt can skip erasing the
    // background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// The canvas does not own the board: it must stay alive and unchanged until the next setBoard,
// since layOut keeps bar indexes and pointers into it.
void BoardCanvas::setBoard(const planning::Board *board, const QList<StageKind> &stages, const QDate &from, int days,
                           const QDate &today)
{
    m_board = board;
    m_stages = stages;
    m_from = from;
    m_days = days;
    m_today = today;
    m_dragBar = -1;
    // A drag under way is dropped, and its listener told, because its bar index may mean another
    // bar on the new board.
    if (std::exchange(m_dragging, false))
        emit dragEnded();
    layOut();
}

void BoardCanvas::setDayWidth(int width)
{
    // The same width skips the relayout and repaint.
    if (width == m_dayWidth)
        return;
    m_dayWidth = width;
    layOut();
}

// Lanes run machine by machine in the board's order, each with one lane per stage in m_stages, so
// m_firstLane gives a machine's top lane. Every lookup is rebuilt from scratch, so it must run
// again after any change to the board, stages, days or day width.
void BoardCanvas::layOut()
{
    m_lanes.clear();
    m_firstLane.clear();
    m_barLane.clear();
    m_barTrack.clear();
    m_laneBars.clear();
    m_repairs.clear();
    m_loads.clear();
    int y = HeaderHeight;
    if (m_board) {
        QHash<std::pair<QString, int>, int> laneOf;
        for (const QString &machine : m_board->machines) {
            m_firstLane.insert(machine, static_cast<int>(m_lanes.size()));
            for (const StageKind stage : m_stages) {
                laneOf.insert({machine, static_cast<int>(stage)}, static_cast<int>(m_lanes.size()));
                m_lanes << Lane{machine, stage, 0, 0};
                m_laneBars << QList<int>();
            }
        }
        // Bars that overlap in a lane go on tracks one under the other: the overlap is a clash.
        QList<QList<QDate>> trackEnds(m_lanes.size());
        // A bar whose machine or stage has no lane gets lane -1 and track 0; it is never laid out,
        // painted or hit.
        for (int i = 0; i < m_board->bars.size(); ++i) {
            const Bar &bar = m_board->bars[i];
            const int lane = laneOf.value({bar.machine, static_cast<int>(bar.stage)}, -1);
            m_barLane << lane;
            m_barTrack << 0;
            if (lane < 0)
                continue;
            QList<QDate> &ends = trackEnds[lane];
            int track = 0;
            // First fit: a track is free once its last bar ends before this bar's first day. Bars
            // 5-1 to 5-3, 5-3 to 5-4 and 5-4 to 5-6 take tracks 0, 1 and 0. Every bar needs at
            // least one day, the first being the earliest and the last the latest.
            while (track < ends.size() && ends[track] >= bar.days.first().date)
                ++track;
            if (track == ends.size())
                ends << QDate();
            ends[track] = bar.days.last().date;
            m_barTrack[i] = track;
            m_laneBars[lane] << i;
        }
        for (int lane = 0; lane < m_lanes.size(); ++lane) {
            m_lanes[lane].y = y;
            // A lane is as tall as its tracks, at least one, plus the strip for the day's load
            // text.
            m_lanes[lane].height = std::max<int>(1, static_cast<int>(trackEnds[lane].size())) * TrackHeight + LoadStrip;
            y += m_lanes[lane].height;
        }
        // Repairs are keyed by machine and date, so a repair day marks every stage lane of that
        // machine.
        for (const planning::RepairDay &repair : m_board->repairs)
            m_repairs.insert({repair.machine, repair.date}, true);
        for (const planning::DayLoad &load : m_board->loads) {
            const int lane = laneOf.value({load.machine, static_cast<int>(load.stage)}, -1);
            if (lane >= 0)
                m_loads.insert({lane, load.date}, &load);
        }
    }
    // At least the header plus one track tall, so an empty board still shows its day columns.
    resize(MachineWidth + m_days * m_dayWidth, std::max(y, HeaderHeight + TrackHeight));
    update();
}

int BoardCanvas::dayX(const QDate &date) const
{
    // A date before m_from gives an x left of the day columns, inside the machine column.
    return MachineWidth + static_cast<int>(m_from.daysTo(date)) * m_dayWidth;
}

// The bar spans its first through last day, inset 3 px on each side and 4 px from its track's top;
// with 80 px days a two-day bar is 160 - 6 = 154 px wide. An unknown or unplaced bar gives an
// empty rectangle.
QRect BoardCanvas::barRect(int bar) const
{
    if (!m_board || bar < 0 || bar >= m_barLane.size() || m_barLane[bar] < 0)
        return {};
    const Bar &b = m_board->bars[bar];
    const Lane &lane = m_lanes[m_barLane[bar]];
    const int left = dayX(b.days.first().date) + 3;
    const int right = dayX(b.days.last().date) + m_dayWidth - 3;
    return QRect(left, lane.y + 4 + m_barTrack[bar] * TrackHeight, right - left, TrackHeight - 4);
}

// The middle of that day's cell across the whole lane; a null point when no lane matches.
QPoint BoardCanvas::dayPoint(const QString &machine, StageKind stage, const QDate &date) const
{
    for (const Lane &lane : m_lanes) {
        if (lane.machine == machine && lane.stage == stage)
            return QPoint(dayX(date) + m_dayWidth / 2, lane.y + lane.height / 2);
    }
    return {};
}

int BoardCanvas::laneAt(int y) const
{
    for (int i = 0; i < m_lanes.size(); ++i) {
        if (y >= m_lanes[i].y && y < m_lanes[i].y + m_lanes[i].height)
            return i;
    }
    return -1;
}

// Whole days counted from the machine column: with 80 px days, an x 170 px past it gives day 2. An
// x past the last day gives -1.
int BoardCanvas::dayAt(int x) const
{
    if (x < MachineWidth)
        return -1;
    const int day = (x - MachineWidth) / m_dayWidth;
    return day < m_days ? day : -1;
}

// Only the bars in the lane under the point are tested.
int BoardCanvas::barAt(const QPoint &point) const
{
    const int lane = laneAt(point.y());
    if (lane < 0)
        return -1;
    for (const int bar : m_laneBars[lane]) {
        if (barRect(bar).contains(point))
            return bar;
    }
    return -1;
}

// The visible part of the canvas minus the machine column and the header painted over it there.
QRect BoardCanvas::daysInSight() const
{
    return visibleRegion().boundingRect().adjusted(MachineWidth, HeaderHeight, 0, 0);
}

void BoardCanvas::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QRect exposed = event->rect();
    painter.fillRect(exposed, Qt::white);
    const QRect visible = visibleRegion().boundingRect();
    for (int lane = 0; lane < m_lanes.size(); ++lane) {
        const Lane &l = m_lanes[lane];
        if (l.y + l.height < exposed.top() || l.y > exposed.bottom())
            continue;
        paintLane(painter, lane, exposed);
    }
    // The ghost is the bar's rectangle moved by the mouse's offset since the press.
    if (m_dragging && m_dragBar >= 0) {
        const QRect from = barRect(m_dragBar);
        const QRect ghost = from.translated(m_dragTo - m_dragFrom);
        painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
        painter.setBrush(QColor(0, 0, 0, 30));
        painter.drawRoundedRect(ghost, 4, 4);
    }
    // The machine names and the days stay in sight while the board scrolls.
    const QRect side(visible.left(), 0, MachineWidth, height());
    if (side.intersects(exposed)) {
        QFont font = painter.font();
        font.setBold(true);
        painter.setFont(font);
        for (const Lane &lane : m_lanes) {
            const QRect cell(visible.left(), lane.y, MachineWidth, lane.height);
            if (!cell.intersects(exposed))
                continue;
            painter.fillRect(cell, QColor(238, 242, 248));
            painter.setPen(QColor(190, 196, 206));
            painter.drawLine(cell.bottomLeft(), cell.bottomRight());
            painter.drawLine(cell.topRight(), cell.bottomRight());
            painter.setPen(Qt::black);
            // With more than one stage shown, each lane also names its stage on a second line.
            const QString name = m_stages.size() > 1 ? lane.machine + QLatin1Char('\n') + records::stageTables(lane.stage).name
                                                     : lane.machine;
            painter.drawText(cell.adjusted(6, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft, name);
        }
        painter.setFont(font);
    }
    // The header goes last, so it covers lanes and bars scrolled up under it.
    paintHeader(painter, visible);
}

// Drawn at the visible top, so the dates stay in sight during vertical scrolling.
void BoardCanvas::paintHeader(QPainter &painter, const QRect &visible)
{
    const int top = visible.top();
    painter.fillRect(QRect(visible.left(), top, visible.width(), HeaderHeight), QColor(225, 232, 242));
    painter.setPen(Qt::black);
    QFont font = painter.font();
    font.setBold(true);
    painter.setFont(font);
    for (int d = 0; d < m_days; ++d) {
        const QDate date = m_from.addDays(d);
        const QRect cell(MachineWidth + d * m_dayWidth, top, m_dayWidth, HeaderHeight);
        if (cell.right() < visible.left() || cell.left() > visible.right())
            continue;
        if (date == m_today)
            painter.fillRect(cell, QColor(255, 236, 160));
        painter.setPen(QColor(170, 178, 190));
        painter.drawLine(cell.topRight(), cell.bottomRight());
        // Saturday and Sunday, days 6 and 7, get red dates.
        painter.setPen(date.dayOfWeek() >= 6 ? QColor(170, 40, 40) : Qt::black);
        painter.drawText(cell, Qt::AlignCenter,
                         date.toString(QStringLiteral("M月d日")) + QLatin1Char('\n') + QStringLiteral("周") +
                             WeekDays[date.dayOfWeek() - 1]);
    }
    // The corner goes after the day cells, covering any that scroll left under the machine column.
    const QRect corner(visible.left(), top, MachineWidth, HeaderHeight);
    painter.fillRect(corner, QColor(210, 220, 235));
    painter.setPen(Qt::black);
    painter.drawText(corner, Qt::AlignCenter, QStringLiteral("机台 \\ 日期"));
    painter.setPen(QColor(170, 178, 190));
    painter.drawLine(visible.left(), top + HeaderHeight - 1, visible.right(), top + HeaderHeight - 1);
    font.setBold(false);
    painter.setFont(font);
}

// One fill per day cell, with overload first, then today, then weekend; a repair day adds a hatch
// and 维修 on top. The load text sits in the bottom strip, in red when overloaded and as 产能未设定 when
// no capacity is set.
void BoardCanvas::paintLane(QPainter &painter, int lane, const QRect &exposed)
{
    const Lane &l = m_lanes[lane];
    QFont small = painter.font();
    small.setPointSizeF(8);
    for (int d = 0; d < m_days; ++d) {
        const QDate date = m_from.addDays(d);
        const QRect cell(MachineWidth + d * m_dayWidth, l.y, m_dayWidth, l.height);
        if (!cell.intersects(exposed))
            continue;
        const planning::DayLoad *load = m_loads.value({lane, date});
        if (load && load->overloaded)
            painter.fillRect(cell, OverloadColour);
        else if (date == m_today)
            painter.fillRect(cell, TodayColour);
        else if (date.dayOfWeek() >= 6)
            painter.fillRect(cell, WeekendColour);
        if (m_repairs.contains({l.machine, date})) {
            painter.fillRect(cell, QBrush(RepairColour, Qt::BDiagPattern));
            painter.setPen(QColor(90, 90, 90));
            painter.setFont(small);
            painter.drawText(cell.adjusted(4, 2, -4, -2), Qt::AlignTop | Qt::AlignRight, QStringLiteral("维修"));
        }
        if (load) {
            painter.setFont(small);
            painter.setPen(load->overloaded ? ShortColour : QColor(110, 110, 110));
            painter.drawText(QRect(cell.left() + 4, cell.bottom() - LoadStrip, cell.width() - 8, LoadStrip),
                             Qt::AlignVCenter | Qt::AlignRight,
                             load->unmeasured ? QStringLiteral("产能未设定") : planning::loadText(*load));
        }
        painter.setPen(QColor(222, 226, 232));
        painter.drawLine(cell.topRight(), cell.bottomRight());
    }
    painter.setPen(QColor(200, 205, 214));
    painter.drawLine(exposed.left(), l.y + l.height - 1, exposed.right(), l.y + l.height - 1);
    // Bars go after the cells so their fills cover the backgrounds.
    for (const int bar : m_laneBars[lane]) {
        if (barRect(bar).intersects(exposed))
            paintBar(painter, bar);
    }
}

// A missing order gets a red dashed border and a prefix before the product and order in the top
// half. Each day's quantity sits in the bottom half under its own day: planned alone, or 实 actual
// /计 planned once there is an actual count.
void BoardCanvas::paintBar(QPainter &painter, int index)
{
    const Bar &bar = m_board->bars[index];
    const QRect rect = barRect(index);
    const QColor colour = stageColour(bar.stage);
    painter.setPen(bar.orderMissing ? QPen(ShortColour, 2, Qt::DashLine) : QPen(colour.darker(130), 1));
    painter.setBrush(colour.lighter(165));
    painter.drawRoundedRect(rect, 4, 4);

    QFont font = painter.font();
    font.setPointSizeF(8.5);
    painter.setFont(font);
    const QFontMetrics metrics(font);
    painter.setPen(Qt::black);
    const QString title = (bar.orderMissing ? QStringLiteral("[订单不存在] ") : QString()) + bar.product +
                          QStringLiteral(" · ") + bar.order;
    const QRect titleRect(rect.left() + 4, rect.top() + 1, rect.width() - 8, rect.height() / 2);
    painter.drawText(titleRect, Qt::AlignLeft | Qt::AlignVCenter, metrics.elidedText(title, Qt::ElideRight, titleRect.width()));
    for (const BarDay &day : bar.days) {
        const QRect segment(dayX(day.date) + 3, rect.top() + rect.height() / 2, m_dayWidth - 6, rect.height() / 2);
        QString quantity = text::numberText(day.planned);
        if (day.actual)
            quantity = QStringLiteral("实") + text::numberText(*day.actual) + QStringLiteral("/计") + quantity;
        if (day.aheadOfMoulding) {
            painter.setPen(QPen(AheadColour, 2));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(segment.adjusted(1, 0, -1, -1));
            quantity += QStringLiteral(" 成型未足");
        }
        // Red text marks a day that fell short or lies on a repair day.
        painter.setPen(day.shortfall || day.onRepair ? ShortColour : Qt::black);
        painter.drawText(segment, Qt::AlignCenter, metrics.elidedText(quantity, Qt::ElideRight, segment.width()));
    }
}

// One heading line with stage, order and product, one line per day with its flags, then a hint
// that the bar can be dragged.
QString BoardCanvas::barTip(int index) const
{
    const Bar &bar = m_board->bars[index];
    QStringList lines;
    lines << QStringLiteral("%1排单  订单号: %2%3")
                 .arg(records::stageTables(bar.stage).name, bar.order,
                      bar.orderMissing ? QStringLiteral(" (订单不存在)") : QString());
    lines << QStringLiteral("产品型号: %1  机台号: %2").arg(bar.product, bar.machine);
    for (const BarDay &day : bar.days) {
        QString line = day.date.toString(QStringLiteral("M月d日")) + QStringLiteral(" 计划 ") + text::numberText(day.planned);
        if (day.actual)
            line += QStringLiteral(" 实际 ") + text::numberText(*day.actual);
        if (day.shortfall)
            line += QStringLiteral(" 未完成");
        if (day.overloaded)
            line += QStringLiteral(" 超负荷");
        if (day.onRepair)
            line += QStringLiteral(" 维修日");
        if (day.aheadOfMoulding)
            line += QStringLiteral(" 成型数不足");
        lines << line;
    }
    lines << QStringLiteral("拖动可移到其他机台或日期");
    return lines.join(QLatin1Char('\n'));
}

void BoardCanvas::mousePressEvent(QMouseEvent *event)
{
    // Only a left press on a bar arms a drag; any other press leaves -1, so moves and release do
    // nothing.
    m_dragBar = event->button() == Qt::LeftButton ? barAt(event->position().toPoint()) : -1;
    m_dragFrom = event->position().toPoint();
    m_dragTo = m_dragFrom;
    m_dragging = false;
}

void BoardCanvas::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragBar < 0 || !(event->buttons() & Qt::LeftButton))
        return;
    m_dragTo = event->position().toPoint();
    // The drag begins only after the mouse travels the platform's start distance, so a plain click
    // on a bar never moves it.
    if (!m_dragging && (m_dragTo - m_dragFrom).manhattanLength() >= QApplication::startDragDistance())
        m_dragging = true;
    if (m_dragging) {
        update();
        emit dragMoved(event->globalPosition().toPoint());
    }
}

void BoardCanvas::followDrag(const QPoint &globalPos)
{
    // Moves the ghost to a global position mapped back onto the canvas; nothing happens unless a
    // drag is under way.
    if (!m_dragging)
        return;
    m_dragTo = mapFromGlobal(globalPos);
    update();
}

void BoardCanvas::mouseReleaseEvent(QMouseEvent *event)
{
    // The state is cleared before the early returns below, so the next press starts clean whatever
    // happens to this drop.
    const int bar = m_dragBar;
    const bool dragged = m_dragging;
    m_dragBar = -1;
    m_dragging = false;
    if (bar < 0 || !dragged)
        return;
    // Every drag that began gets dragEnded, even one dropped where no move follows.
    emit dragEnded();
    update();
    const QPoint to = event->position().toPoint();
    // Dropped on the names or days drawn over the board, or outside the view: on no day in sight.
    if (!daysInSight().contains(to))
        return;
    const int lane = laneAt(to.y());
    const int toDay = dayAt(to.x());
    // The shift counts from the day under the press, not the bar's first day: pressing day 4 of a
    // bar and dropping on day 6 moves it 2 days.
    const int fromDay = dayAt(m_dragFrom.x());
    if (lane < 0 || toDay < 0 || fromDay < 0)
        return;
    const QString machine = m_lanes[lane].machine;
    const int shift = toDay - fromDay;
    // Only the target lane's machine counts, not its stage; a drop on the same machine and day
    // asks for nothing.
    if (shift != 0 || machine != m_board->bars[bar].machine)
        emit moveRequested(bar, machine, shift);
}

bool BoardCanvas::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const int bar = barAt(help->pos());
        if (bar >= 0)
            QToolTip::showText(help->globalPos(), barTip(bar), this);
        else
            QToolTip::hideText();
        // The tooltip event is handled here either way, so an empty spot hides any earlier tip.
        return true;
    }
    return QWidget::event(event);
}

}  // namespace varnok::ui
