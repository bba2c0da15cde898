#include "ui/common/proportionallayout.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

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

    attachProportionalLayout(&window);
    window.show();
    const QSize pageBefore = page->size();
    const QRect buttonBefore = button->geometry();

    window.resize(800, 300);
    EXPECT_EQ(edit->geometry(), QRect(80, 30, 200, 24));
    EXPECT_EQ(combo->geometry(), QRect(400, 60, 240, 26));
    EXPECT_EQ(tabs->geometry(), QRect(20, 100, 760, 190));
    // The page grew with its tab control, and the button inside it with the page.
    EXPECT_GT(page->width(), pageBefore.width() * 19 / 10);
    EXPECT_EQ(button->x(), int(page->width() * (double(buttonBefore.x()) / pageBefore.width())));

    window.resize(800, 600);
    EXPECT_EQ(edit->geometry(), QRect(80, 60, 200, 48));
    EXPECT_EQ(combo->height(), 26);
    EXPECT_EQ(combo->y(), 120);

    delete edit;  // a control that went away is dropped, not touched
    window.resize(400, 300);
    EXPECT_EQ(combo->geometry(), QRect(200, 60, 120, 26));
}
