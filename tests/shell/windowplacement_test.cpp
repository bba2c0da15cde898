/*
 * Tests the window placement helpers. centredPlacement centres a window on the main window, then
 * pushes it inside the available screen area. fittedFrameSize cuts a frame to the screen but never
 * below the window's minimum size. WindowPlacer applies both to real widgets when they show. The
 * table tests use fixed geometry, while the last test uses the primary screen of the running
 * session.
 */
#include "shell/windowplacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cstdlib>
#include <gtest/gtest.h>

using varnok::ui::centredPlacement;

TEST(CentredPlacement, CentresOnTheMainWindowInsideTheScreen)
{
    const QRect laptop(0, 0, 1366, 728);            // 1366 x 768 less a task bar
    const QRect rightScreen(1366, 40, 1920, 1040);  // a second screen, its bar at the top
    // The expected top-left is the main window's centre minus half the window, then clamped. In
    // the centred case, 600-200 gives 400 and 350-150 gives 200. When pushed in at the right, x
    // would be 1100 and is cut to 1366-400=966.
    const struct {
        const char *name;
        QSize window;
        QRect main;
        QRect available;
        QPoint expected;
    } cases[] = {
        {"centred", {400, 300}, {100, 100, 1000, 500}, laptop, {400, 200}},
        {"pushed in at the right", {400, 300}, {900, 100, 800, 500}, laptop, {966, 200}},
        {"pushed in at the bottom", {400, 300}, {100, 500, 1000, 400}, laptop, {400, 428}},
        {"pushed in at the left", {400, 300}, {-500, 100, 600, 500}, laptop, {0, 200}},
        {"pushed in at the top", {400, 300}, {100, -300, 1000, 400}, laptop, {400, 0}},
        {"taller than the screen", {400, 900}, {100, 100, 1000, 500}, laptop, {400, 0}},
        {"larger than the screen", {1500, 900}, {100, 100, 1000, 500}, laptop, {0, 0}},
        {"centred on a second screen", {400, 300}, {2000, 500, 600, 400}, rightScreen, {2100, 550}},
        {"pushed in on a second screen", {400, 300}, {3000, 900, 400, 300}, rightScreen, {2886, 780}},
        {"larger than a second screen", {2000, 1100}, {2000, 500, 600, 400}, rightScreen, {1366, 40}},
    };
    // On the second screen, the main window's centre 3200,1050 gives 3000,900, which is clamped to
    // 1366+1920-400=2886 and 40+1040-300=780. A window larger than the area lands on the area's
    // top-left, so the left and top edges win.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(centredPlacement(c.window, c.main, c.available), c.expected);
    }
}

TEST(FittedFrameSize, NoLargerThanTheScreenNorSmallerThanTheWindowAllows)
{
    const QSize laptop(1366, 728);
    // Each side is cut to the screen and then raised to the minimum, so the minimum wins: a height
    // of 800 is cut to 728 and raised back to 760.
    const struct {
        const char *name;
        QSize frame;
        QSize minimum;
        QSize expected;
    } cases[] = {
        {"fits as designed", {1100, 700}, {0, 0}, {1100, 700}},
        {"too tall", {1100, 800}, {0, 0}, {1100, 728}},
        {"too wide and too tall", {1500, 900}, {200, 100}, {1366, 728}},
        {"cannot shrink that far", {1100, 800}, {600, 760}, {1100, 760}},
        {"fixed size", {600, 470}, {600, 470}, {600, 470}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(varnok::ui::fittedFrameSize(c.frame, c.minimum, laptop), c.expected);
    }
}

TEST(WindowPlacer, WindowsOpenFittedAndCentredOnTheWindowThatOpenedThem)
{
    // This test depends on the real primary screen, so its sizes come from that screen's available
    // area.
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    // Centred: the margins either side differ by the odd pixel and, as the window system's frame is
    // known only once the first window shows, by that frame.
    int frame = 0;
    // 2x+w is twice a rectangle's centre, so doubled centres are compared without halving. The
    // tolerance allows one odd pixel plus the frame on both sides.
    const auto centredOn = [&frame](const QRect &inner, const QRect &outer) {
        return std::abs(2 * inner.x() + inner.width() - 2 * outer.x() - outer.width()) <= 1 + 2 * frame &&
               std::abs(2 * inner.y() + inner.height() - 2 * outer.y() - outer.height()) <= 1 + 2 * frame;
    };
    varnok::ui::WindowPlacer placer;
    QWidget main;
    main.resize(available.width() / 2, available.height() / 2);
    // The main window is registered before it shows, so it is placed too, centred on the screen.
    placer.setMainWindow(&main);
    main.show();
    // The frame width is how much wider the frame geometry is than the client area; it is known
    // only after the window shows.
    frame = main.frameGeometry().width() - main.width();
    EXPECT_TRUE(centredOn(main.frameGeometry(), available));

    const struct {
        const char *name;
        QSize size;
        bool childOfMain;
    } windows[] = {
        {"small, opened from the main window", {200, 100}, false},
        {"larger than the screen", available.size() + QSize(300, 200), false},
        {"opened by a window of its own", {300, 120}, true},
    };
    for (const auto &w : windows) {
        SCOPED_TRACE(w.name);
        // Windows with and without the main window as parent are both expected to centre on the
        // main window.
        QWidget window(w.childOfMain ? &main : nullptr, Qt::Window);
        window.resize(w.size);
        window.show();
        // Even the window larger than the screen must end up inside the available area once shown.
        EXPECT_TRUE(available.contains(window.frameGeometry()));
        EXPECT_TRUE(centredOn(window.frameGeometry(), main.frameGeometry()));
        // Shown again after being hidden, it stays where the user left it.
        window.hide();
        window.move(available.topLeft());
        window.show();
        // The position set while hidden must survive, so the placer must not re-centre the window
        // when it is shown again.
        EXPECT_EQ(window.pos(), available.topLeft());
    }
}
