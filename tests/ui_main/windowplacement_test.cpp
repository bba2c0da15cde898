#include "ui/main/windowplacement.h"

#include <gtest/gtest.h>

using varnok::ui::centredPlacement;

TEST(CentredPlacement, CentresOnTheMainWindowInsideTheScreen)
{
    const QRect laptop(0, 0, 1366, 728);            // 1366 x 768 less a task bar
    const QRect rightScreen(1366, 40, 1920, 1040);  // a second screen, its bar at the top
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
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(centredPlacement(c.window, c.main, c.available), c.expected);
    }
}
