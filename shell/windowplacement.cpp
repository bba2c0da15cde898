#include "shell/windowplacement.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace varnok::ui {

namespace {

// Marks a window placed: it opens where placeOver put it, and later shows leave it where it is.
const char *const PlacedProperty = "varnokPlaced";

int placeAlong(int size, int mainStart, int mainSize, int availableStart, int availableSize)
{
    const int centred = mainStart + (mainSize - size) / 2;
    const int farthest = availableStart + availableSize - size;
    return std::max(availableStart, std::min(centred, farthest));
}

bool isPlacedKind(const QWidget *widget)
{
    const Qt::WindowType type = widget->windowType();
    return widget->isWindow() && (type == Qt::Window || type == Qt::Dialog);
}

}  // namespace

QPoint centredPlacement(QSize window, const QRect &mainFrame, const QRect &available)
{
    return {placeAlong(window.width(), mainFrame.x(), mainFrame.width(), available.x(), available.width()),
            placeAlong(window.height(), mainFrame.y(), mainFrame.height(), available.y(), available.height())};
}

QSize fittedFrameSize(QSize frame, QSize minimum, QSize available)
{
    return {std::max(std::min(frame.width(), available.width()), minimum.width()),
            std::max(std::min(frame.height(), available.height()), minimum.height())};
}

void placeOver(QWidget *window, const QWidget *anchor)
{
    window->setProperty(PlacedProperty, true);
    const QScreen *screen = anchor ? anchor->screen() : window->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    // A window gets its frame only when shown; it will be framed like the window it opens over.
    const QSize decoration = anchor && anchor->isVisible() ? anchor->frameGeometry().size() - anchor->size() : QSize();
    const QSize frame =
        fittedFrameSize(window->size() + decoration, window->minimumSize() + decoration, available.size());
    if (frame - decoration != window->size())
        window->resize(frame - decoration);
    window->move(centredPlacement(frame, anchor ? anchor->frameGeometry() : available, available));
}

WindowPlacer::WindowPlacer(QObject *parent) : QObject(parent)
{
    qApp->installEventFilter(this);
}

WindowPlacer::~WindowPlacer()
{
    qApp->removeEventFilter(this);
}

bool WindowPlacer::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Show || !watched->isWidgetType())
        return false;
    auto *window = static_cast<QWidget *>(watched);
    if (!isPlacedKind(window) || window->property(PlacedProperty).toBool())
        return false;
    const QWidget *opener = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    if (!opener || !opener->isVisible())
        opener = m_main && m_main != window && m_main->isVisible() ? m_main.data() : nullptr;
    placeOver(window, opener);
    return false;
}

}  // namespace varnok::ui
