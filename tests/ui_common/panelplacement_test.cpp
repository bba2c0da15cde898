/*
 * Checks clearOfControls, which takes a panel's rectangle, the form's buttons, its other controls
 * and the room the panel may use, and returns where the panel should open. A panel that covers no
 * button stays where it is. Otherwise it moves below, above or beside the buttons, prefers a spot
 * that also misses the other controls, and stays put when no spot fits.
 */
#include "ui/common/panelplacement.h"

#include <gtest/gtest.h>

using varnok::ui::clearOfControls;

TEST(ClearOfControls, APanelOpensWhereItCoversNoButton)
{
    const QRect room(0, 0, 1000, 700);
    const QRect panel(700, 80, 280, 200);
    // A form's button row under the panel's lower half, a button above it, the form's boxes left of it.
    const QList<QRect> buttonRow{{780, 240, 96, 30}, {884, 240, 96, 30}, {700, 30, 70, 28}};
    const QList<QRect> boxes{{100, 80, 146, 26}, {400, 80, 146, 26}};
    const struct {
        const char *name;
        QRect panel;
        QList<QRect> buttons;
        QList<QRect> others;
        QRect expected;
    } cases[] = {
        {"nothing in the way stays", panel, {{10, 600, 96, 30}}, boxes, panel},
        {"boxes alone do not move it", panel, {}, {{720, 100, 146, 26}}, panel},
        {"moves below the buttons", panel, buttonRow, boxes, {700, 274, 280, 200}},
        {"moves above buttons at the bottom of the window", {700, 480, 280, 200}, {{780, 660, 96, 30}}, boxes,
         {700, 456, 280, 200}},
        {"moves beside a button with no room above or below", {700, 0, 280, 700}, {{680, 300, 96, 30}}, {},
         {396, 0, 280, 700}},
        {"keeps clear of boxes where it can", {500, 100, 280, 200}, {{600, 250, 96, 30}}, {{500, 0, 146, 60}},
         {500, 284, 280, 200}},
        {"covers a box rather than a button", {0, 0, 1000, 300}, {{10, 290, 96, 30}}, {{10, 0, 96, 700}},
         {0, 324, 1000, 300}},
        {"no room anywhere: stays", {0, 0, 1000, 700}, {{10, 10, 96, 30}}, {}, {0, 0, 1000, 700}},
    };
    // Every move leaves a 4-pixel gap: buttons ending at 240 + 30 = 270 put the panel at 274; a
    // button at 660 gives 660 - 4 - 200 = 456 above it; a button at x 680 gives 680 - 4 - 280 =
    // 396 beside it.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(clearOfControls(c.panel, c.buttons, c.others, room), c.expected);
    }
}
