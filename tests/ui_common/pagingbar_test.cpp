/*
 * Checks PagingBar, a row of first, previous, next and last buttons next to boxes for the record
 * count, the page count and the current page. setState takes a db::PageState, whose current page
 * and page count are strings, plus a total. It fills the three boxes and enables the buttons that
 * lead to another page. Each button emits only its own signal.
 */
#include "ui/common/pagingbar.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace varnok;
using namespace varnok::ui;

namespace {

QPushButton *button(const PagingBar &bar, const char *name)
{
    return bar.findChild<QPushButton *>(QString::fromUtf8(name));
}

QString boxText(const PagingBar &bar, const char *name)
{
    const auto *box = bar.findChild<QLineEdit *>(QString::fromUtf8(name));
    // A missing box yields a marker text, so the comparison fails instead of dereferencing null.
    return box ? box->text() : QStringLiteral("<missing>");
}

db::PageState stateAt(const char *currentPage, const char *pageCount)
{
    // Only the two string fields are set; the other PageState fields keep their defaults.
    db::PageState state;
    state.currentPage = QString::fromUtf8(currentPage);
    state.pageCount = QString::fromUtf8(pageCount);
    return state;
}

}  // namespace

TEST(PagingBar, ShowsTheStateAndEnablesTheMovesThatLeadSomewhere)
{
    // Read from the table: back is enabled when the current page is above 1 and at least one page
    // exists (so 3 of 0 stays off); forward is enabled when the current page is below the count
    // (so 5 of 3 is off). The boxes show the strings as given, even when out of range.
    struct Case {
        const char *currentPage;
        const char *pageCount;
        qint64 total;
        bool back;     // "|<" and "<<"
        bool forward;  // ">>" and ">|"
    } cases[] = {
        {"1", "0", 0, false, false}, {"1", "1", 16, false, false}, {"1", "3", 33, false, true},
        {"2", "3", 33, true, true},  {"3", "3", 33, true, false},  {"5", "3", 33, true, false},
        {"3", "0", 0, false, false}, {"1", "7", 100, false, true}, {"7", "7", 100, true, false},
    };
    // One bar is reused for every case, so each setState must fully replace what the previous case
    // left in the boxes and buttons.
    PagingBar bar;
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.currentPage << "/" << c.pageCount);
        bar.setState(stateAt(c.currentPage, c.pageCount), c.total);
        EXPECT_EQ(boxText(bar, "记录数编辑框"), QString::number(c.total));
        EXPECT_EQ(boxText(bar, "总页数编辑框"), QString::fromUtf8(c.pageCount));
        EXPECT_EQ(boxText(bar, "当前页编辑框"), QString::fromUtf8(c.currentPage));
        EXPECT_EQ(button(bar, "首页按钮")->isEnabled(), c.back);
        EXPECT_EQ(button(bar, "上页按钮")->isEnabled(), c.back);
        EXPECT_EQ(button(bar, "下页按钮")->isEnabled(), c.forward);
        EXPECT_EQ(button(bar, "尾页按钮")->isEnabled(), c.forward);
    }
}

TEST(PagingBar, ButtonsAndCaptionsAsTheUserSeesThem)
{
    PagingBar bar;
    EXPECT_EQ(button(bar, "首页按钮")->text(), QStringLiteral("|<"));
    EXPECT_EQ(button(bar, "上页按钮")->text(), QStringLiteral("<<"));
    EXPECT_EQ(button(bar, "下页按钮")->text(), QStringLiteral(">>"));
    EXPECT_EQ(button(bar, "尾页按钮")->text(), QStringLiteral(">|"));
    QStringList captions;
    // The captions are compared as a whole list, so the bar must hold exactly these three labels,
    // in this order as findChildren returns them.
    for (const QLabel *label : bar.findChildren<QLabel *>())
        captions << label->text();
    EXPECT_EQ(captions, QStringList({"总数据", "页，第", "页"}));
    // A fresh bar shows an empty list: nothing to move to.
    EXPECT_EQ(boxText(bar, "记录数编辑框"), QStringLiteral("0"));
    EXPECT_FALSE(button(bar, "下页按钮")->isEnabled());
}

TEST(PagingBar, EachButtonAsksForItsMove)
{
    PagingBar bar;
    // Page 2 of 3 enables all four buttons, so every click can emit.
    bar.setState(stateAt("2", "3"), 33);
    QSignalSpy first(&bar, &PagingBar::firstPage);
    QSignalSpy previous(&bar, &PagingBar::previousPage);
    QSignalSpy next(&bar, &PagingBar::nextPage);
    QSignalSpy last(&bar, &PagingBar::lastPage);
    struct Case {
        const char *button;
        QSignalSpy *spy;
    } cases[] = {{"首页按钮", &first}, {"上页按钮", &previous}, {"下页按钮", &next}, {"尾页按钮", &last}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.button);
        QTest::mouseClick(button(bar, c.button), Qt::LeftButton);
        // After each click only the matching spy counts one and the others stay at zero, so no
        // button emits another button's signal.
        for (const Case &other : cases)
            EXPECT_EQ(other.spy->count(), other.spy == c.spy ? 1 : 0) << other.button;
        // Clearing every spy keeps one click's counts out of the next case's check.
        for (const Case &other : cases)
            other.spy->clear();
    }
}
