/*
 * Lays chart panels, an optional draggable frame and a close button over a window's list, then
 * shows and hides them. The constructor creates every widget hidden; panels go inside the frame
 * when one is named, otherwise straight onto the window. show draws into the panel picked by kind
 * and reveals it, which hides the other panel and opens the frame and button. hide takes one panel
 * down and closes the whole overlay once none is visible.
 */
#include "ui/common/chartoverlay.h"

#include "ui/common/draggablepanel.h"

#include <QLabel>
#include <QPushButton>

namespace varnok::ui {

namespace {

constexpr int ButtonHeight = 26;
constexpr int Inset = 4;
constexpr int HintLeft = 10;
constexpr int HintHeight = 22;
constexpr int FrameEdge = 6;
constexpr int FrameTop = 28;  // room for the hint above the chart

}  // namespace

ChartOverlay::ChartOverlay(QWidget *window, const ChartOverlayDesign &design) : QObject(window)
{
    const QRect area = design.area;
    QWidget *holder = window;
    QRect chartArea = area;
    if (!design.frameName.isEmpty()) {
        m_frame = new DraggablePanel(window);
        m_frame->setObjectName(design.frameName);
        m_frame->setGeometry(area);
        auto *hint = new QLabel(design.frameHint, m_frame);
        hint->setGeometry(HintLeft, Inset, area.width() - 2 * HintLeft, HintHeight);
        holder = m_frame;
        // The frame keeps its hint strip on top and a border round the chart: a 400×300 area gives
        // a chart at (6, 28) sized 388×266.
        chartArea = QRect(FrameEdge, FrameTop, area.width() - 2 * FrameEdge, area.height() - FrameTop - FrameEdge);
    }
    for (const QString &name : design.panels) {
        auto *panel = new ChartPanel(holder);
        panel->setObjectName(name);
        panel->setGeometry(chartArea);
        panel->hide();
        m_panels << panel;
    }
    if (!design.closeButton.name.isEmpty()) {
        const int width = design.closeButton.width;
        m_closeButton = new QPushButton(design.closeButton.caption, window);
        m_closeButton->setObjectName(design.closeButton.name);
        // Flush with the area's top right, inset by 4: area x 0 width 400 (right 399) and button
        // width 60 put it at x 335.
        m_closeButton->setGeometry(area.right() - width - Inset, area.y() + Inset, width, ButtonHeight);
        m_closeButton->hide();
        connect(m_closeButton, &QPushButton::clicked, this, &ChartOverlay::close);
    }
    if (m_frame)
        m_frame->hide();
}

ChartPanel *ChartOverlay::panel(ChartData::Kind kind) const
{
    // Zero or one panel takes every kind; with none, value(0) gives null, which callers check.
    if (m_panels.size() < 2)
        return m_panels.value(0);
    // Line charts go to the second panel; every other kind goes to the first.
    return kind == ChartData::Kind::Line ? m_panels[1] : m_panels[0];
}

bool ChartOverlay::isShown(ChartData::Kind kind) const
{
    const ChartPanel *chart = panel(kind);
    return chart && !chart->isHidden();
}

void ChartOverlay::show(const ChartData &chart)
{
    setChart(chart);
    reveal(chart.kind);
}

void ChartOverlay::setChart(const ChartData &chart)
{
    if (ChartPanel *drawing = panel(chart.kind))
        drawing->setChart(chart);
}

void ChartOverlay::reveal(ChartData::Kind kind)
{
    ChartPanel *shown = panel(kind);
    for (ChartPanel *chart : m_panels) {
        chart->setVisible(chart == shown);
        if (chart == shown)
            chart->raise();
    }
    open();
}

void ChartOverlay::open()
{
    if (m_frame) {
        m_frame->show();
        m_frame->raise();
    }
    if (m_closeButton) {
        m_closeButton->show();
        m_closeButton->raise();
    }
}

void ChartOverlay::hide(ChartData::Kind kind)
{
    if (ChartPanel *chart = panel(kind))
        chart->hide();
    // Any panel still up keeps the overlay open.
    for (const ChartPanel *chart : m_panels) {
        if (!chart->isHidden())
            return;
    }
    close();
}

void ChartOverlay::close()
{
    // Only the frame hides, so the panels keep their own visibility and come back as they were on
    // open.
    if (m_frame)
        m_frame->hide();
    else {
        for (ChartPanel *chart : m_panels)
            chart->hide();
    }
    if (m_closeButton)
        m_closeButton->hide();
}

QRect rightPartOf(const QRect &list, int widest)
{
    // A 500-wide list at x 0 with widest 400 gets min(400, 300) = 300, starting at x 200 so it
    // ends at the list's right edge.
    const int width = std::min(widest, list.width() * 3 / 5);
    return QRect(list.right() + 1 - width, list.y(), width, list.height());
}

}  // namespace varnok::ui
