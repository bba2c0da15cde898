// How the two workbook templates look and print: widths, heights, merges, fonts, borders, page setup.
#include "biffreader.h"
#include "templatelib/templatelibrary.h"

#include <gtest/gtest.h>

#include <algorithm>

using varnok::templates::TemplateLibrary;

namespace {

biff::SheetLayout layoutOf(int32_t index)
{
    TemplateLibrary library(QStringLiteral(VARNOK_MORVEX_FILE));
    const auto layout = biff::readFirstSheet(library.block(index));
    return layout.value_or(biff::SheetLayout{});
}

void expectColumnWidths(const biff::SheetLayout &sheet, const std::vector<double> &characters)
{
    for (std::size_t c = 0; c < characters.size(); ++c) {
        const QString column(QChar(u'A' + int(c)));
        ASSERT_TRUE(sheet.columnWidths.contains(int(c))) << "column " << column.toStdString();
        // Excel shows widths rounded to two decimals (1/8 character steps for this font).
        EXPECT_NEAR(biff::excelCharacters(sheet.columnWidths[int(c)]), characters[c], 0.0051)
            << "column " << column.toStdString();
    }
}

void expectRowHeights(const biff::SheetLayout &sheet, int firstRow, int lastRow, double points)
{
    for (int row = firstRow; row <= lastRow; ++row) {
        ASSERT_TRUE(sheet.rowHeights.contains(row - 1)) << "row " << row;
        EXPECT_DOUBLE_EQ(sheet.rowHeights[row - 1], points) << "row " << row;
    }
}

struct FormatCase {
    const char *cell;
    const char *font;
    double points;
    bool bold;
    int horizontal;  // 1 left, 2 centre, 3 right
    bool wrap;
    bool bordered;  // thin lines on all four sides
};

void expectFormats(const biff::SheetLayout &sheet, std::initializer_list<FormatCase> cases)
{
    for (const FormatCase &c : cases) {
        SCOPED_TRACE(testing::Message() << "cell " << c.cell);
        const QString cell = QString::fromLatin1(c.cell);
        ASSERT_TRUE(sheet.cells.contains(cell));
        const biff::CellFormat f = sheet.cells[cell];
        EXPECT_EQ(f.fontName.toStdString(), std::string(c.font));
        EXPECT_DOUBLE_EQ(f.fontPoints, c.points);
        EXPECT_EQ(f.bold, c.bold);
        EXPECT_EQ(f.horizontal, c.horizontal);
        EXPECT_EQ(f.wrap, c.wrap);
        const int expectedLine = c.bordered ? 1 : 0;
        EXPECT_EQ(f.left, expectedLine);
        EXPECT_EQ(f.right, expectedLine);
        EXPECT_EQ(f.top, expectedLine);
        EXPECT_EQ(f.bottom, expectedLine);
    }
}

QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

TEST(DailyReportLayout, ColumnsAndRows)
{
    const biff::SheetLayout sheet = layoutOf(TemplateLibrary::DailyReportWorkbook);
    ASSERT_EQ(sheet.name, QStringLiteral("A"));
    expectColumnWidths(sheet, {6.75, 5.88, 15.62, 8.12, 7.12, 13.12, 5.38, 7.25, 5.38, 5.38, 9.5,
                               7,    6.62, 12.75, 7,    9.25, 7.62,  6.62, 7.75, 9,    9,    9});
    expectRowHeights(sheet, 1, 1, 45);
    expectRowHeights(sheet, 2, 2, 16.5);
    expectRowHeights(sheet, 3, 3, 35.25);
    expectRowHeights(sheet, 4, 26, 20.25);
    expectRowHeights(sheet, 27, 27, 19.5);
    expectRowHeights(sheet, 28, 28, 20.25);
    EXPECT_EQ(sorted(sheet.merges),
              sorted({QStringLiteral("A1:S1"), QStringLiteral("A27:S27"), QStringLiteral("Q28:S28")}));
}

TEST(DailyReportLayout, PageSetup)
{
    const biff::SheetLayout sheet = layoutOf(TemplateLibrary::DailyReportWorkbook);
    EXPECT_EQ(sheet.paperSize, 9);
    EXPECT_TRUE(sheet.landscape);
    EXPECT_EQ(sheet.scale, 88);
    EXPECT_NEAR(sheet.leftMargin, 0.04, 0.005);
    EXPECT_NEAR(sheet.rightMargin, 0.04, 0.005);
    EXPECT_NEAR(sheet.topMargin, 0.39, 0.005);
    EXPECT_NEAR(sheet.bottomMargin, 0.04, 0.005);
    EXPECT_TRUE(sheet.centredHorizontally);
    EXPECT_FALSE(sheet.centredVertically);
    EXPECT_TRUE(sheet.header.isEmpty());
    EXPECT_TRUE(sheet.footer.isEmpty());
}

TEST(DailyReportLayout, FontsAlignmentAndBorders)
{
    const biff::SheetLayout sheet = layoutOf(TemplateLibrary::DailyReportWorkbook);
    expectFormats(sheet, {
                             {"A1", "宋体", 22, true, 2, false, false},   {"L2", "宋体", 12, false, 1, false, false},
                             {"A3", "黑体", 10, false, 2, false, true},   {"K3", "黑体", 10, false, 2, false, true},
                             {"L3", "黑体", 10, false, 2, true, true},    {"O3", "黑体", 10, false, 2, true, true},
                             {"P3", "黑体", 10, false, 2, true, true},    {"R3", "黑体", 10, false, 2, true, true},
                             {"S3", "宋体", 10, false, 2, true, true},    {"A4", "黑体", 9, false, 2, false, true},
                             {"R4", "黑体", 9, false, 2, false, true},    {"A26", "黑体", 9, false, 2, false, true},
                             {"R26", "黑体", 9, false, 2, false, true},   {"S4", "宋体", 12, false, 2, false, true},
                             {"S26", "宋体", 12, false, 2, false, true},  {"A27", "宋体", 11, false, 1, false, true},
                             {"S27", "宋体", 11, false, 1, false, true},  {"A28", "宋体", 12, false, 1, false, false},
                             {"M28", "宋体", 12, false, 1, false, false},
                         });
    EXPECT_EQ(sheet.cells[QStringLiteral("Q28")].fontName, QStringLiteral("宋体"));
    EXPECT_DOUBLE_EQ(sheet.cells[QStringLiteral("Q28")].fontPoints, 12);
}

TEST(DailyReportLayout, LogoAndPlantNameAsOneGroup)
{
    const biff::SheetLayout sheet = layoutOf(TemplateLibrary::DailyReportWorkbook);
    EXPECT_EQ(sheet.objectTypes, (QList<int>{0, 8, 6}));  // group, picture, text box
    EXPECT_EQ(sheet.textBoxTexts, QStringList{QStringLiteral("东莞市华诺克橡胶制品有限公司")});
}

TEST(OrderReviewLayout, ColumnsAndRows)
{
    const biff::SheetLayout sheet = layoutOf(TemplateLibrary::OrderReviewWorkbook);
    ASSERT_EQ(sheet.name, QStringLiteral("订单通知"));
    expectColumnWidths(sheet, {2.88, 12, 13.12, 8, 8, 10, 7.38, 5.12, 7.25, 7.25, 12.12, 12.25, 11.25, 6, 8});
    expectRowHeights(sheet, 1, 1, 57);
    expectRowHeights(sheet, 2, 3, 14.25);
    expectRowHeights(sheet, 4, 4, 33);
    expectRowHeights(sheet, 5, 35, 14.25);
    EXPECT_DOUBLE_EQ(sheet.defaultRowHeight, 14.25);

    QStringList merges = {
        QStringLiteral("A1:L1"),   QStringLiteral("A2:C2"),   QStringLiteral("D2:O2"),   QStringLiteral("A3:C3"),
        QStringLiteral("D3:H3"),   QStringLiteral("I3:J3"),   QStringLiteral("K3:O3"),   QStringLiteral("A15:C15"),
        QStringLiteral("D15:O15"), QStringLiteral("A16:C19"), QStringLiteral("N16:O18"), QStringLiteral("A20:C23"),
        QStringLiteral("N20:O23"), QStringLiteral("A24:C25"), QStringLiteral("N24:O25"), QStringLiteral("A26:C28"),
        QStringLiteral("N26:O28"), QStringLiteral("A29:C34"), QStringLiteral("D29:L29"), QStringLiteral("N29:O34"),
        QStringLiteral("M35:N35"),
    };
    for (int row = 4; row <= 14; ++row)
        merges.append(QStringLiteral("D%1:F%1").arg(row));
    EXPECT_EQ(sorted(sheet.merges), sorted(merges));
}

TEST(OrderReviewLayout, PageSetup)
{
    const biff::SheetLayout sheet = layoutOf(TemplateLibrary::OrderReviewWorkbook);
    EXPECT_EQ(sheet.paperSize, 9);
    EXPECT_TRUE(sheet.landscape);
    EXPECT_EQ(sheet.scale, 100);
    for (double margin : {sheet.leftMargin, sheet.rightMargin, sheet.topMargin, sheet.bottomMargin})
        EXPECT_NEAR(margin, 0.2, 0.005);
    EXPECT_FALSE(sheet.centredHorizontally);
    EXPECT_FALSE(sheet.centredVertically);
    EXPECT_TRUE(sheet.header.isEmpty());
    EXPECT_TRUE(sheet.footer.isEmpty());
}

TEST(OrderReviewLayout, FontsAlignmentAndBorders)
{
    const biff::SheetLayout sheet = layoutOf(TemplateLibrary::OrderReviewWorkbook);
    expectFormats(sheet, {
                             {"A1", "宋体", 18, true, 2, false, false},
                             {"A2", "黑体", 10, false, 2, true, true},
                             {"D2", "黑体", 10, false, 2, true, true},
                             {"K3", "黑体", 10, false, 2, true, true},
                             {"A4", "黑体", 10, false, 2, true, true},
                             {"O4", "黑体", 10, false, 2, true, true},
                             {"A5", "黑体", 10, false, 2, true, true},
                             {"N14", "黑体", 10, false, 2, true, true},
                             {"A15", "宋体", 12, false, 2, true, true},
                             {"A16", "宋体", 12, false, 2, true, true},
                             {"A29", "宋体", 12, false, 2, true, true},
                             {"N16", "宋体", 11, false, 2, false, true},
                         });
    // Questions and notes: 宋体 11, left-aligned; the department blocks are outlined.
    for (const char *cell : {"D16", "D17", "K18", "D20", "H21", "D25", "D27", "D30", "K34"}) {
        SCOPED_TRACE(cell);
        const biff::CellFormat f = sheet.cells.value(QString::fromLatin1(cell));
        EXPECT_EQ(f.fontName, QStringLiteral("宋体"));
        EXPECT_DOUBLE_EQ(f.fontPoints, 11);
        EXPECT_EQ(f.horizontal, 1);
    }
    struct Edge {
        const char *cell;
        bool top;
        bool bottom;
    };
    for (const Edge &e :
         {Edge{"D16", true, false}, Edge{"D17", false, false}, Edge{"M19", false, true}, Edge{"D20", true, false},
          Edge{"K23", false, true}, Edge{"D24", true, false}, Edge{"K25", false, true}, Edge{"D26", true, false},
          Edge{"K28", false, true}, Edge{"D29", true, false}, Edge{"K34", false, true}}) {
        SCOPED_TRACE(e.cell);
        const biff::CellFormat f = sheet.cells.value(QString::fromLatin1(e.cell));
        EXPECT_EQ(f.top, e.top ? 1 : 0);
        EXPECT_EQ(f.bottom, e.bottom ? 1 : 0);
    }
}

TEST(OrderReviewLayout, LogoAndPlantNameOverTheTitle)
{
    const biff::SheetLayout sheet = layoutOf(TemplateLibrary::OrderReviewWorkbook);
    QList<int> types = sheet.objectTypes;
    std::sort(types.begin(), types.end());
    EXPECT_EQ(types, (QList<int>{6, 8}));  // a text box and a picture
    EXPECT_EQ(sheet.textBoxTexts, QStringList{QStringLiteral("东莞市华诺克橡胶制品有限公司")});
}

}  // namespace
