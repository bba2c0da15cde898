/*
 * Checks attachProportionalLayout, which records each child control's designed geometry and
 * rescales it whenever the window is resized. x and width scale with the window's width.
 * Multi-line boxes, lists, tab widgets and panels also scale their height, while single-line boxes
 * keep their designed height, centred in their scaled row. Pages inside a tab widget and controls
 * inside a draggable panel scale with their container, and a deleted control is dropped from the
 * layout.
 */
#include "ui/common/proportionallayout.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QSpinBox>
#include <QTableView>
#include <gtest/gtest.h>

#include "ui/common/draggablepanel.h"

using varnok::ui::attachProportionalLayout;

TEST(ProportionalLayout, ScalesControlsWithTheWindowAndKeepsComboHeights)
{
    QWidget window;
    window.resize(400, 300);
    auto *edit = new QLineEdit(&window);
    edit->setGeometry(40, 30, 100, 24);
    auto *combo = new QComboBox(&window);
    combo->setGeometry(200, 60, 120, 26);
    auto *tabs = new QTabWidget(&window);
    tabs->setGeometry(10, 100, 380, 190);
    auto *page = new QWidget;
    tabs->addTab(page, QStringLiteral("基础数据"));
    auto *button = new QPushButton(QStringLiteral("确定"), page);
    button->setGeometry(20, 20, 80, 30);

    // Attached after the controls are placed, so their geometry at 400 by 300 is the design that
    // later sizes are scaled from.
    attachProportionalLayout(&window);
    window.show();
    const QSize pageBefore = page->size();
    const QRect buttonBefore = button->geometry();

    window.resize(800, 300);
    // Width doubled, height unchanged: x 40 and width 100 become 80 and 200, while y and height
    // stay the same.
    EXPECT_EQ(edit->geometry(), QRect(80, 30, 200, 24));
    EXPECT_EQ(combo->geometry(), QRect(400, 60, 240, 26));
    EXPECT_EQ(tabs->geometry(), QRect(20, 100, 760, 190));
    // The page grew with its tab control, and the button inside it with the page.
    EXPECT_GT(page->width(), pageBefore.width() * 19 / 10);
    // The button is scaled by its page's ratio, not the window's: old x over old page width, times
    // the new page width, truncated.
    EXPECT_EQ(button->x(), int(page->width() * (double(buttonBefore.x()) / pageBefore.width())));

    // Height doubled: the edit's row 30 to 54 becomes 60 to 108, and keeping its 24 pixels centred
    // gives 72; the combo's row 60 to 86 becomes 120 to 172.
    window.resize(800, 600);
    EXPECT_EQ(edit->geometry(), QRect(80, 72, 200, 24));  // centred on its row of 60 + 48
    EXPECT_EQ(combo->height(), 26);
    EXPECT_EQ(combo->y(), 133);  // 120 + (52 - 26) / 2

    delete edit;  // a control that went away is dropped, not touched
    window.resize(400, 300);
    // Back at the designed size the combo has exactly its designed rectangle, so scaling works
    // from the stored design rather than from the last size.
    EXPECT_EQ(combo->geometry(), QRect(200, 60, 120, 26));
}

TEST(ProportionalLayout, SingleLineBoxesKeepTheirHeightLevelWithTheirRowWhileMultiLineBoxesGrow)
{
    QWidget form;
    form.resize(400, 300);
    struct Case {
        const char *name;
        QWidget *control;
        bool singleLine;
    } cases[] = {
        {"edit box", new QLineEdit(&form), true},
        {"combo box", new QComboBox(&form), true},
        {"date box", new QDateEdit(&form), true},
        {"spin box", new QSpinBox(&form), true},
        {"multi-line box", new QPlainTextEdit(&form), false},
        {"list", new QTableView(&form), false},
    };
    QList<QRect> design;
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const bool tall = !cases[i].singleLine;
        // Single-line boxes are designed 26 high and the others 34, each placed 40 pixels below
        // the one before.
        cases[i].control->setGeometry(20, 10 + i * 40, 150, tall ? 34 : 26);
        design << cases[i].control->geometry();
    }
    attachProportionalLayout(&form);
    form.show();

    form.resize(600, 450);  // x 1.5
    for (int i = 0; i < int(std::size(cases)); ++i) {
        SCOPED_TRACE(cases[i].name);
        const QRect now = cases[i].control->geometry();
        // 20 * 1.5 = 30 and 150 * 1.5 = 225 for every kind of control.
        EXPECT_EQ(now.x(), 30);
        EXPECT_EQ(now.width(), 225);
        if (cases[i].singleLine) {
            EXPECT_EQ(now.height(), design[i].height());
            // Within 1.5 pixels of 1.5 times the designed centre, since rounding keeps the centre
            // from landing exactly.
            EXPECT_NEAR(now.center().y(), design[i].center().y() * 1.5, 1.5);
        } else {
            // Tall controls truncate: 34 * 1.5 = 51, and for the list at y 210, 210 * 1.5 = 315.
            EXPECT_EQ(now.height(), int(design[i].height() * 1.5));
            EXPECT_EQ(now.y(), int(design[i].y() * 1.5));
        }
    }
}

// A search panel is dragged about, but what it holds grows with it like any group's controls.
TEST(ProportionalLayout, ASearchPanelsControlsScaleWithIt)
{
    QWidget window;
    window.resize(400, 300);
    // The panel is laid out like any other child, and the button inside it scales with the panel.
    auto *panel = new varnok::ui::DraggablePanel(&window);
    panel->setGeometry(200, 20, 180, 200);
    auto *button = new QPushButton(QStringLiteral("搜索"), panel);
    button->setGeometry(10, 160, 80, 28);

    attachProportionalLayout(&window);
    window.show();
    window.resize(800, 600);
    // Both axes doubled: 200, 20, 180, 200 becomes 400, 40, 360, 400, and the button becomes 20,
    // 320, 160, 56, so its height doubles too, unlike a single-line box's.
    EXPECT_EQ(panel->geometry(), QRect(400, 40, 360, 400));
    EXPECT_EQ(button->geometry(), QRect(20, 320, 160, 56));
}
