/*
 * Checks SearchPanel, which puts a hidden frame holding a group box of search controls on a
 * window, with a pair of radio buttons to show and hide it. It also checks the free functions
 * monthToDate and previousMonth. setToday injects the date that date rows start from, so the
 * results do not depend on the machine's clock. The panel's rows, ticks and buttons are children
 * of its group. Tests find them on the window by object name through WindowTest::find, and
 * distinctRow's combo reads its values from the test database.
 */
#include "tests/support/windowtest.h"
#include "ui/common/draggablepanel.h"
#include "ui/common/searchpanel.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace varnok;
using ui::DateRange;

namespace {

// A given today and the two ranges expected from it.
struct RangeCase {
    QDate today;
    DateRange monthToDate;
    DateRange previousMonth;
};

// The cases are March's last day, where the month before is a 28-day February; the first of
// January; and a day in March 2024, whose February has 29 days.
const RangeCase RangeCases[] = {
    {QDate(2026, 3, 31), {QDate(2026, 3, 1), QDate(2026, 3, 31)}, {QDate(2026, 2, 1), QDate(2026, 2, 28)}},
    // The first of January: the range is one day, the month before is last year's December.
    {QDate(2026, 1, 1), {QDate(2026, 1, 1), QDate(2026, 1, 1)}, {QDate(2025, 12, 1), QDate(2025, 12, 31)}},
    {QDate(2024, 3, 15), {QDate(2024, 3, 1), QDate(2024, 3, 15)}, {QDate(2024, 2, 1), QDate(2024, 2, 29)}},
};

// makePanel builds the same panel on the fixture's window for every test; its two radio names are
// the ones the radio test looks up.
class SearchPanelTest : public test::WindowTest {
protected:
    ui::SearchPanel makePanel()
    {
        return ui::SearchPanel(&window, context(), QPoint(10, 10), QRect(10, 40, 280, 220), QStringLiteral("分组框搜索"),
                               QStringLiteral("搜索分析"), {QStringLiteral("单选框搜开"), QStringLiteral("单选框关搜")});
    }
    // Parent of every panel and extra widget the tests make, and the widget that find searches.
    QWidget window;
};

}  // namespace

// monthToDate runs from the first of today's month to today, and previousMonth covers the whole
// month before.
TEST(SearchDateRange, MonthToDateAndThePreviousMonth)
{
    for (const RangeCase &c : RangeCases) {
        SCOPED_TRACE(c.today.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(ui::monthToDate(c.today).from, c.monthToDate.from);
        EXPECT_EQ(ui::monthToDate(c.today).to, c.monthToDate.to);
        EXPECT_EQ(ui::previousMonth(c.today).from, c.previousMonth.from);
        EXPECT_EQ(ui::previousMonth(c.today).to, c.previousMonth.to);
    }
}

TEST_F(SearchPanelTest, DateRowsStartOnTheFirstOfTheInjectedMonth)
{
    for (const RangeCase &c : RangeCases) {
        SCOPED_TRACE(c.today.toString(Qt::ISODate).toStdString());
        ui::SearchPanel panel = makePanel();
        panel.setToday(c.today);
        // The boxes must open on the range that monthToDate gives for the injected day.
        const ui::DateBoxes boxes = panel.monthToDateRows({}, 66, 26);
        ASSERT_NE(boxes.from, nullptr);
        ASSERT_NE(boxes.to, nullptr);
        EXPECT_EQ(boxes.from->date(), c.monthToDate.from);
        EXPECT_EQ(boxes.to->date(), c.monthToDate.to);
        // The window and its tests find them by name, inside the panel's group.
        EXPECT_EQ(boxes.from->objectName(), QStringLiteral("日期框开始日期"));
        EXPECT_EQ(boxes.to->objectName(), QStringLiteral("日期框结束日期"));
        EXPECT_EQ(boxes.from->parentWidget(), panel.group());
        EXPECT_EQ(boxes.to->parentWidget(), panel.group());
        EXPECT_EQ(boxes.from->displayFormat(), QStringLiteral("yyyy-MM-dd"));
        ASSERT_EQ(boxes.captions.size(), 2);
        EXPECT_EQ(boxes.captions[0]->text(), QStringLiteral("开始日期"));
        EXPECT_EQ(boxes.captions[1]->text(), QStringLiteral("结束日期"));
        // Each caption sits on its box's row, left of it.
        EXPECT_EQ(boxes.captions[0]->y(), boxes.from->y());
        EXPECT_EQ(boxes.captions[1]->y(), boxes.to->y());
        EXPECT_LT(boxes.captions[0]->geometry().right(), boxes.from->x());
        EXPECT_LT(boxes.from->geometry().bottom(), boxes.to->y());
    }
}

// The range row takes a given range and puts its boxes side by side with "至" between them. The
// final argument, 112, is the width the end box gets. From 2026-03-31, previousMonth gives
// February 1 to 28.
TEST_F(SearchPanelTest, ARangeOnOneRowKeepsItsBoxesApart)
{
    ui::SearchPanel panel = makePanel();
    panel.setToday(QDate(2026, 3, 31));
    const ui::DateBoxes boxes = panel.dateRangeRow(QStringLiteral("分析对比"), {}, ui::previousMonth(panel.today()), 138, 112);
    EXPECT_EQ(boxes.from->date(), QDate(2026, 2, 1));
    EXPECT_EQ(boxes.to->date(), QDate(2026, 2, 28));
    ASSERT_EQ(boxes.captions.size(), 2);
    const QLabel *between = boxes.captions[1];
    EXPECT_EQ(between->text(), QStringLiteral("至"));
    EXPECT_LT(boxes.from->geometry().right(), between->x());
    EXPECT_LT(between->geometry().right(), boxes.to->x());
    EXPECT_EQ(boxes.to->y(), boxes.from->y());
    EXPECT_EQ(boxes.to->width(), 112);
}

// Two radios on the same window stand in for the window's own mode radios. The panel's radios must
// be exclusive only with each other. The panel starts closed: the close radio is ticked and the
// frame named 外形框1, which holds the group, is hidden.
TEST_F(SearchPanelTest, TheRadiosShowAndHideThePanelAndIgnoreTheWindowsOtherRadios)
{
    auto *otherA = new QRadioButton(QStringLiteral("增加数据"), &window);
    auto *otherB = new QRadioButton(QStringLiteral("修改数据"), &window);
    otherA->setChecked(true);
    const ui::SearchPanel panel = makePanel();
    ASSERT_NE(panel.openRadio(), nullptr);
    EXPECT_EQ(panel.openRadio(), find<QRadioButton>(window, "单选框搜开"));
    EXPECT_EQ(panel.closeRadio(), find<QRadioButton>(window, "单选框关搜"));
    EXPECT_TRUE(panel.closeRadio()->isChecked());
    EXPECT_TRUE(panel.frame()->isHidden());
    EXPECT_EQ(panel.group()->parentWidget(), panel.frame());
    EXPECT_EQ(panel.frame()->objectName(), QStringLiteral("外形框1"));

    // Opening shows the frame without unticking otherA.
    panel.openRadio()->click();
    EXPECT_FALSE(panel.frame()->isHidden());
    // The window's mode radios and the search radios do not untick each other.
    EXPECT_TRUE(otherA->isChecked());
    otherB->click();
    EXPECT_TRUE(panel.openRadio()->isChecked());
    EXPECT_FALSE(panel.frame()->isHidden());

    // Closing hides the frame again and leaves the window's otherB as it was.
    panel.closeRadio()->click();
    EXPECT_TRUE(panel.frame()->isHidden());
    EXPECT_TRUE(otherB->isChecked());
}

// tick makes an unticked check box in the group with the given text, name and rectangle. buttons
// lays the given buttons out in the given order with their given widths.
TEST_F(SearchPanelTest, TicksAndButtonsAreTheGroupsWithTheirNames)
{
    const ui::SearchPanel panel = makePanel();
    QCheckBox *byDate = panel.tick(QStringLiteral("按日期"), QStringLiteral("选择框日期"), QRect(10, 20, 96, 22));
    EXPECT_EQ(byDate, find<QCheckBox>(window, "选择框日期"));
    EXPECT_EQ(byDate->parentWidget(), panel.group());
    EXPECT_EQ(byDate->text(), QStringLiteral("按日期"));
    EXPECT_FALSE(byDate->isChecked());

    const QList<QPushButton *> buttons =
        panel.buttons({{QStringLiteral("搜索"), QStringLiteral("按钮_搜索"), 60},
                       {QStringLiteral("分析"), QStringLiteral("按钮分析"), 90}});
    ASSERT_EQ(buttons.size(), 2);
    EXPECT_EQ(buttons[0]->objectName(), QStringLiteral("按钮_搜索"));
    EXPECT_EQ(buttons[1]->text(), QStringLiteral("分析"));
    // Side by side along the bottom of the group, inside it.
    EXPECT_EQ(buttons[0]->y(), buttons[1]->y());
    EXPECT_LT(buttons[0]->geometry().right(), buttons[1]->x());
    EXPECT_EQ(buttons[1]->width(), 90);
    EXPECT_LE(buttons[1]->geometry().bottom(), panel.group()->height());
}

// Three inserts give two distinct codes, since ZC-001 appears twice. The combo is editable and
// stays empty until its popup opens, and it reads the column again every time it drops down.
TEST_F(SearchPanelTest, ADistinctComboIsFilledWhenItDropsDownAndNotBefore)
{
    insert(QStringLiteral("equipment"), {{QStringLiteral("资材编号"), QStringLiteral("ZC-001")}});
    insert(QStringLiteral("equipment"), {{QStringLiteral("资材编号"), QStringLiteral("ZC-002")}});
    insert(QStringLiteral("equipment"), {{QStringLiteral("资材编号"), QStringLiteral("ZC-001")}});
    const ui::SearchPanel panel = makePanel();
    ui::DropDownComboBox *codes =
        panel.distinctRow(QStringLiteral("资材编号"), QStringLiteral("组合框搜索资材编号"),
                          {QStringLiteral("equipment"), QStringLiteral("资材编号")}, 56);
    EXPECT_EQ(codes->count(), 0);
    EXPECT_TRUE(codes->isEditable());

    // A machine registered after the panel was made is listed: the values are read as it drops down.
    insert(QStringLiteral("equipment"), {{QStringLiteral("资材编号"), QStringLiteral("ZC-003")}});
    // The popup is opened on a shown window.
    window.show();
    codes->showPopup();
    QStringList listed;
    for (int i = 0; i < codes->count(); ++i)
        listed << codes->itemText(i);
    EXPECT_EQ(listed, QStringList({QStringLiteral("ZC-001"), QStringLiteral("ZC-002"), QStringLiteral("ZC-003")}));
    codes->hidePopup();

    // A fourth code added after the first popup shows up on the next one, making 4.
    insert(QStringLiteral("equipment"), {{QStringLiteral("资材编号"), QStringLiteral("ZC-004")}});
    codes->showPopup();
    EXPECT_EQ(codes->count(), 4);
    codes->hidePopup();
}
