#include "payroll/paysheetpaper.h"
#include "payroll/paysheettable.h"

#include <gtest/gtest.h>

using namespace varnok;
using namespace varnok::payroll;
using output::PrintGrid;

namespace {

QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

// A month of many operators: 张三 (first by name) earns 306.5 and gets an allowance of 20; the
// others 12 each.
PaySheet monthOf(int operators)
{
    PayInput in;
    in.month = u8("2024-05");
    for (int i = 0; i < operators; ++i) {
        const QString name = i == 0 ? u8("张三") : u8("赵%1").arg(i, 2, 10, QLatin1Char('0'));
        in.employees.append({name, u8("A%1").arg(i), u8("成型部"), QString()});
        PayLine l;
        l.operatorName = name;
        l.pieces = i == 0 ? u8("613") : u8("24");
        l.defects = u8("0");
        l.unitPrice = u8("0.5");
        l.total = i == 0 ? u8("306.5") : u8("12");
        l.workedTime = u8("10:00");
        l.timePaid = u8("否");
        in.lines.append(l);
    }
    in.adjustments.append({QString(), u8("2024-05"), u8("张三"), u8("补贴"), QString(), u8("20"), u8("夜班"), QString(),
                           QString()});
    return buildPaySheet(in);
}

const PaperHeading Heading{u8("东莞橡胶厂"), u8("2024-05"), u8("未确认"), u8("会计")};

int columnTitled(const PrintGrid &grid, int row, const char *title)
{
    for (int c = 1; c <= grid.columnCount(); ++c)
        if (grid.text(row, c) == u8(title))
            return c;
    return -1;
}

}  // namespace

// The sheet to sign: across A4, one page wide (so the names are on every page, under the repeated
// titles), money with two decimals, a 签名 column and rows one can sign in.
TEST(PaySheetPaper, OnePageWideWithNamesMoneyAndRoomToSign)
{
    const PrintGrid grid = paySheetPaper(monthOf(40), Heading);
    EXPECT_EQ(grid.pageSettings().orientation, 1);
    EXPECT_EQ(grid.pageSettings().paper, static_cast<int>(output::Paper::A4));
    EXPECT_EQ(output::pageColumns(grid).size(), 1);
    const QList<QList<int>> pages = output::pageBodies(grid);
    EXPECT_GT(pages.size(), 1);
    EXPECT_EQ(grid.headerRows(), 3);
    EXPECT_EQ(grid.text(1, 1), u8("东莞橡胶厂 2024年5月计件工资表"));

    const int name = columnTitled(grid, 3, "作业员");
    const int total = columnTitled(grid, 3, "合计");
    const int adjustment = columnTitled(grid, 3, "扣补款");
    const int signature = grid.columnCount();
    ASSERT_GT(name, 0);
    EXPECT_EQ(grid.text(3, signature), u8("签名"));
    EXPECT_EQ(columnTitled(grid, 3, "成型不良"), -1);
    EXPECT_EQ(columnTitled(grid, 3, "提示"), -1);
    EXPECT_EQ(grid.text(4, name), u8("张三"));
    EXPECT_EQ(grid.text(4, total), u8("326.50"));
    EXPECT_EQ(grid.text(4, adjustment), u8("20.00"));
    EXPECT_EQ(grid.text(5, total), u8("12.00"));
    EXPECT_EQ(grid.text(5, adjustment), u8("0.00"));
    EXPECT_EQ(grid.text(4 + 40, name), u8("合计"));
    EXPECT_EQ(grid.text(4 + 40, total), u8("794.50"));
    // On paper: at least 35 mm to sign in, rows of at least 8 mm, text never below 8 points.
    const double scale = output::printScale(grid);
    EXPECT_GE(grid.columnWidth(signature) * scale, 350);
    EXPECT_GE(grid.rowHeight(5) * scale, 80);
    EXPECT_GE(grid.cell(5, name).fontSize * scale, output::MinimumPrintedFont - 1e-9);
    for (const QList<int> &page : pages)
        for (int row : page)
            EXPECT_FALSE(grid.text(row, name).isEmpty()) << "row " << row;
}

// One slip per operator with their figures under the titles, the note when there is one, and no
// slip broken over two pages.
TEST(PaySheetPaper, OneSlipPerOperatorNeverSplit)
{
    const PaySheet sheet = monthOf(15);
    const PrintGrid grid = paySlipsPaper(sheet, Heading);
    QList<int> slipRows;
    for (int r = 1; r <= grid.rowCount(); ++r)
        if (grid.text(r, 1).contains(u8("工资条")))
            slipRows << r;
    ASSERT_EQ(slipRows.size(), 15);
    EXPECT_EQ(grid.text(slipRows[0], 1), u8("东莞橡胶厂 2024年5月工资条    工号：A0    姓名：张三    部门：成型部"));
    const int top = slipRows[0];
    const int total = columnTitled(grid, top + 1, "合计");
    ASSERT_GT(total, 0);
    EXPECT_EQ(grid.text(top + 2, total), u8("326.50"));
    EXPECT_EQ(grid.text(top + 2, columnTitled(grid, top + 1, "扣补款")), u8("20.00"));
    EXPECT_EQ(output::pageColumns(grid).size(), 1);

    const QList<QList<int>> pages = output::pageBodies(grid);
    EXPECT_GT(pages.size(), 1);
    for (int r : slipRows) {
        const auto pageOf = [&](int row) {
            for (int p = 0; p < pages.size(); ++p)
                if (pages[p].contains(row))
                    return p;
            return -1;
        };
        EXPECT_EQ(pageOf(r), pageOf(r + 2)) << "slip at row " << r;
    }
}
