/*
 * Works out where to put a window so that it sits centred over the main window while staying on
 * the screen area the main window is on. placeOver supplies the sizes, and centredPlacement clamps
 * each direction on its own.
 */
#include "ui/main/windowplacement.h"

#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace varnok::ui {

namespace {

int placeAlong(int size, int mainStart, int mainSize, int availableStart, int availableSize)
{
    // Example: a size of 300 over a main window at 100 with a width of 200 gives 50, and on an
    // area 0..1000 (farthest 700) it stays at 50. A size of 1200 gives farthest -200, and max
    // lifts the result to 0.
    const int centred = mainStart + (mainSize - size) / 2;
    const int farthest = availableStart + availableSize - size;
    return std::max(availableStart, std::min(centred, farthest));
}

}  // namespace

QPoint centredPlacement(QSize window, const QRect &mainFrame, const QRect &available)
{
    return {placeAlong(window.width(), mainFrame.x(), mainFrame.width(), available.x(), available.width()),
            placeAlong(window.height(), mainFrame.y(), mainFrame.height(), available.y(), available.height())};
}

void placeOver(QWidget *window, const QWidget *main)
{
    const QScreen *screen = main->screen();
    // With no screen known, the window is left where it is.
    if (!screen)
        return;
    // A window gets its frame only when shown; it will be framed like the main window.
    const QSize decoration = main->frameGeometry().size() - main->size();
    window->move(centredPlacement(window->size() + decoration, main->frameGeometry(), screen->availableGeometry()));
}

}  // namespace varnok::ui
