/*
 * Tests the print grid and the builder that lays a list out into it. The grid is a 1-based table
 * of cells carrying text, font, lines, background and alignment, with merges, row heights and page
 * settings. The builder takes a list (titles, rows, widths, alignments) and print settings. In the
 * layouts shown, row 1 is the title, row 2 the header, row 3 the column titles and data starts at
 * row 4, followed by summary, footer and remark rows. applyPageSettings is then called on the
 * built grid before pageBodies and pageColumns split it into pages down and across. Helper checks
 * cover header spreading, input checks, formulas and decimal text.
 */
#include "output/formulacolumns.h"
#include "output/printgrid.h"
#include "output/printgridbuilder.h"

#include <gtest/gtest.h>

using namespace varnok::output;
using namespace Qt::StringLiterals;

namespace {

// A list of three columns and rows numbered from 1: 型号 text, 数量 = row, 单价 = 2.5.
PrintSource sampleSource(int rows)
{
    // Row r reads "KX<r>", r and "2.5", so quantities sum to 1 + 2 + … + rows and prices to 2.5 ×
    // rows.
    PrintSource source;
    source.titles = {u"型号"_s, u"数量"_s, u"单价"_s};
    source.columnWidths = {100, 80, 60};
    source.alignments = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignCenter};
    for (int r = 1; r <= rows; ++r)
        source.rows << QStringList{u"KX%1"_s.arg(r), QString::number(r), u"2.5"_s};
    return source;
}

PrintSettings sampleSettings()
{
    PrintSettings settings;
    settings.columns = {0, 1, 2};
    settings.title = u"成型排单"_s;
    return settings;
}

// Reads from row 1, so index 0 is the title row, index 1 the header row and index 2 the column
// title.
QStringList columnTexts(const PrintGrid &grid, int column)
{
    QStringList texts;
    for (int r = 1; r <= grid.rowCount(); ++r)
        texts << grid.text(r, column);
    return texts;
}

// Grid rows holding the footer text.
QList<int> footerRows(const PrintGrid &grid, const QString &footer)
{
    // Starts at row 4, the first data row, so the header row, which can hold the same spread text,
    // is not counted. A data row whose first cell equals the footer text would be counted too.
    QList<int> rows;
    for (int r = 4; r <= grid.rowCount(); ++r)
        if (grid.text(r, 1) == footer)
            rows << r;
    return rows;
}

}  // namespace

TEST(PrintGridTemplate, StartsWithThreeRowsAndTwoColumns)
{
    const PrintGrid grid = PrintGrid::emptyTemplate();
    ASSERT_EQ(grid.rowCount(), 3);
    ASSERT_EQ(grid.columnCount(), 2);
    for (int r = 1; r <= 3; ++r) {
        EXPECT_EQ(grid.rowHeight(r), 59);
        EXPECT_EQ(grid.cell(r, 2).face, u"宋体"_s);
    }
    EXPECT_EQ(grid.columnWidth(1), 312);
    EXPECT_EQ(grid.pageSettings().leftMargin, 230);
    EXPECT_EQ(grid.pageSettings().scale, 100);
}

TEST(PrintGridLines, MasksSetEdgesOfTheBlock)
{
    PrintGrid grid = PrintGrid::emptyTemplate();
    // Inserting one column at 2 turns the two-column template into 3 × 3.
    grid.insertColumns(2, 1);  // 3 x 3
    const QRect all = PrintGrid::block(1, 1, 3, 3);
    grid.addLines(all, AllLines);
    // Only lines between rows inside the block go. Its top and bottom edges stay, as do all
    // vertical lines.
    grid.removeLines(all, InnerHorizontal);
    EXPECT_TRUE(grid.cell(1, 1).top);
    EXPECT_FALSE(grid.cell(1, 1).bottom);
    EXPECT_FALSE(grid.cell(2, 2).top);
    EXPECT_TRUE(grid.cell(2, 2).left);
    EXPECT_TRUE(grid.cell(3, 3).bottom);
    // Edge flags act on the given block's outer edges only: (2,1).left and (2,3).right go, while
    // the inner vertical line at (2,2) stays.
    grid.removeLines(PrintGrid::block(2, 1, 2, 3), LeftEdge | RightEdge | BottomEdge);
    EXPECT_FALSE(grid.cell(2, 1).left);
    EXPECT_TRUE(grid.cell(2, 2).left);  // inner vertical lines stay
    EXPECT_FALSE(grid.cell(2, 3).right);
}

TEST(PrintGridMerges, FollowInsertedRowsAndDeletedColumns)
{
    PrintGrid grid = PrintGrid::emptyTemplate();
    grid.insertColumns(2, 2);  // 4 columns
    // Row 3 merged across all four columns; inserting a row at 2 moves the merge down to row 4.
    grid.merge(PrintGrid::block(3, 1, 3, 4));
    grid.insertRow(2);
    EXPECT_EQ(grid.blockAt(4, 2), PrintGrid::block(4, 1, 4, 4));
    // Deleting column 4 shrinks the merge to columns 1 to 3. An unmerged cell such as (3,2)
    // reports its own 1 × 1 block.
    grid.deleteColumn(4);
    EXPECT_EQ(grid.blockAt(4, 3), PrintGrid::block(4, 1, 4, 3));
    EXPECT_EQ(grid.blockAt(3, 2), PrintGrid::block(3, 2, 3, 2));
}

TEST(PrintHeader, PartsSpreadOrCutAtAWholeCharacter)
{
    struct Case {
        QStringList parts;
        double width;
        QString expected;
        bool tooLong;
    };
    // Room is width / 17 characters, with a Chinese character counting 2. For 170 that gives 10:
    // "ab" and "cd" take 4, so 6 spaces go between them. Cutting keeps whole characters: at 51
    // there is room for 3, "ab" takes 2 and the next Chinese character would need 2. "12345"
    // exactly filling a room of 5 still reports tooLong.
    const QList<Case> cases = {
        // capacity 1700 / 17 = 100 characters; 6 taken, 94 spaces in two runs
        {{u"左"_s, u"中"_s, u"右"_s}, 1700, u"左"_s + QString(47, u' ') + u"中"_s + QString(47, u' ') + u"右"_s, false},
        {{u"ab"_s, u"cd"_s}, 170, u"ab"_s + QString(6, u' ') + u"cd"_s, false},
        {{u"只一段"_s}, 1700, u"只一段"_s, false},
        {{}, 1700, QString(), false},
        // capacity 5: a Chinese character counts 2, and the third would be cut in half
        {{u"页眉文本内容"_s}, 85, u"页眉"_s, true},
        {{u"ab"_s, u"页眉"_s}, 51, u"ab"_s, true},
        {{u"12345"_s}, 85, u"12345"_s, true},
    };
    for (const Case &c : cases) {
        bool tooLong = false;
        EXPECT_EQ(spreadParts(c.parts, c.width, &tooLong), c.expected) << c.parts.join(u'|').toStdString();
        EXPECT_EQ(tooLong, c.tooLong) << c.parts.join(u'|').toStdString();
    }
}

TEST(PrintInput, DecimalsAndPartCountsAreCheckedInOrder)
{
    struct Case {
        QString statistics, formula, header, footer;
        QString message;  // empty: accepted
        int tab;
        QString focus;
    };
    // Checks run in a fixed order: statistics decimals (tab 2), formula decimals (tab 1), header
    // parts, footer parts. The first failure is the only one reported, as the case with -4, 9 and
    // four header parts shows. Decimals must lie in -3 to 3, and a header or footer may have at
    // most three "|", so at most four parts.
    const QList<Case> cases = {
        {u"3"_s, u"-3"_s, u"a|b|c"_s, u"x|y|z"_s, QString(), 0, QString()},
        {u"-3"_s, u"3"_s, QString(), QString(), QString(), 0, QString()},
        {u"4"_s, u"2"_s, QString(), QString(), u"统计行保留位数的设置范围为-3到3之间！"_s, 2, u"统计行保留位数"_s},
        {u"-4"_s, u"9"_s, u"a|b|c|d"_s, QString(), u"统计行保留位数的设置范围为-3到3之间！"_s, 2, u"统计行保留位数"_s},
        {u"2"_s, u"4"_s, QString(), QString(), u"新增列保留位数的设置范围为-3到3之间！"_s, 1, u"新增列保留位数"_s},
        {u"2"_s, u"-4"_s, QString(), QString(), u"新增列保留位数的设置范围为-3到3之间！"_s, 1, u"新增列保留位数"_s},
        {u"2"_s, u"2"_s, u"a|b|c|d"_s, QString(), u"页眉中设置的“|”不能多于3个！"_s, 0, u"页眉"_s},
        {u"2"_s, u"2"_s, u"a|b"_s, u"1|2|3|4"_s, u"页脚中设置的“|”不能多于3个！"_s, 0, u"页脚"_s},
    };
    for (const Case &c : cases) {
        const auto refusal = checkPrintInput(c.statistics, c.formula, splitParts(c.header), splitParts(c.footer));
        const std::string label = (c.statistics + u' ' + c.formula + u' ' + c.header + u' ' + c.footer).toStdString();
        if (c.message.isEmpty()) {
            EXPECT_FALSE(refusal.has_value()) << label;
            continue;
        }
        ASSERT_TRUE(refusal.has_value()) << label;
        EXPECT_EQ(refusal->text, c.message) << label;
        EXPECT_EQ(refusal->title, u"提示"_s);
        EXPECT_EQ(refusal->tab, c.tab) << label;
        EXPECT_EQ(refusal->focus, c.focus) << label;
    }
}

TEST(PrintFormula, EvaluatesWithCellsAsNumbers)
{
    const QStringList titles = {u"序号"_s, u"日期"_s, u"数量"_s, u"单价"_s, u"备注"_s};
    const QStringList cells = {u"4"_s, u"2024-05-07"_s, u"12"_s, u"2.5"_s, u"12.5kg"_s};
    struct Case {
        QString formula;
        double expected;
    };
    // A bracketed title is replaced by that column's cell read as a number. "([数量]+[单价])*2-1"
    // gives (12 + 2.5) × 2 - 1 = 28, and "[数量]/[数量]+[数量]" gives 1 + 12 = 13. A cell that is not a
    // plain number, an unknown title, an infinite or undefined result, or text that does not parse
    // all give 0.
    const QList<Case> cases = {
        {u"[数量]*[单价]"_s, 30},
        {u"([数量]+[单价])*2-1"_s, 28},
        {u"[序号]*10"_s, 40},
        {u"[数量]/[数量]+[数量]"_s, 13},
        {u"[日期]+1"_s, 0},   // not a plain number
        {u"[备注]*2"_s, 0},   // nor this
        {u"[金额]+1"_s, 0},   // another formula column: no such printed column
        {u"[数量]/0"_s, 0},   // infinite
        {u"0/0"_s, 0},        // undefined
        {u"([数量]*2"_s, 0},  // does not parse
        {u"[数量]+"_s, 0},
        {u"12/(14-3)*11"_s, 12},
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(evaluateFormula(c.formula, titles, cells), c.expected) << c.formula.toStdString();
}

TEST(PrintFormula, CheckRejectsUnsoundFormulas)
{
    struct Case {
        QString formula;
        bool valid;
    };
    // The check is about form only: unknown titles and division by zero pass. Empty or blank text,
    // bare words, two references with no operator between them and unbalanced brackets fail.
    const QList<Case> cases = {
        {u"[数量]*[单价]"_s, true}, {u"([第一列]+2)/(14-3)-[第三列]"_s, true},
        {u"[数量]/0"_s, true},      {u"[数量]*"_s, false},
        {u"[数量"_s, false},        {u"5+[a]]"_s, false},
        {QString(), false},         {u"   "_s, false},
        {u"abc"_s, false},          {u"[a][b]"_s, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(checkFormula(c.formula), c.valid) << c.formula.toStdString();
}

TEST(PrintFormula, DecimalTextRoundsHalfAwayAndGroupsThousands)
{
    struct Case {
        double value;
        int decimals;
        bool separators;
        QString expected;
    };
    // Negative decimals round to tens, hundreds or thousands: 123456.7 at -2 gives 123500. Halves
    // go away from zero (2.5 to 3, -15 at -1 to -20). 1.005 gives 1.01 although its binary double
    // lies just below 1.005. A negative value rounding to zero prints without a minus sign.
    const QList<Case> cases = {
        {123456.7, -2, true, u"123,500"_s},
        {123456.7, -2, false, u"123500"_s},
        {1234.5, 2, false, u"1234.50"_s},
        {1234.5, 2, true, u"1,234.50"_s},
        {-1234567.891, 0, true, u"-1,234,568"_s},
        {2.5, 0, false, u"3"_s},
        {-2.5, 0, false, u"-3"_s},
        {1.005, 2, false, u"1.01"_s},
        {15, -1, false, u"20"_s},
        {-15, -1, false, u"-20"_s},
        {1499, -3, false, u"1000"_s},
        {999, 3, true, u"999.000"_s},
        {-0.004, 2, false, u"0.00"_s},
        {0.0005, 3, false, u"0.001"_s},
    };
    for (const Case &c : cases)
        EXPECT_EQ(decimalText(c.value, c.decimals, c.separators), c.expected)
            << c.value << " " << c.decimals << " " << c.separators;
}

TEST(PrintGridBuilder, LaysOutTitlesDataAndWidths)
{
    PrintSettings settings = sampleSettings();
    // Only source columns 0 and 2 are printed. Their widths 100 and 60 become 250 and 150 here,
    // adding up to the built width of 400.
    settings.columns = {0, 2};
    const BuiltGrid built = buildPrintGrid(sampleSource(3), settings);
    const PrintGrid &grid = built.grid;
    ASSERT_EQ(grid.columnCount(), 2);
    ASSERT_EQ(grid.rowCount(), 6);
    EXPECT_EQ(columnTexts(grid, 1), (QStringList{u"成型排单"_s, QString(), u"型号"_s, u"KX1"_s, u"KX2"_s, u"KX3"_s}));
    EXPECT_EQ(columnTexts(grid, 2).mid(2), (QStringList{u"单价"_s, u"2.5"_s, u"2.5"_s, u"2.5"_s}));
    EXPECT_EQ(grid.columnWidth(1), 250);
    EXPECT_EQ(grid.columnWidth(2), 150);
    // A data cell takes its source alignment with vertical centring added. Column titles are bold
    // and centred, and the title in row 1 is merged over both columns.
    EXPECT_EQ(grid.cell(4, 2).alignment, Qt::AlignHCenter | Qt::AlignVCenter);
    EXPECT_EQ(grid.cell(5, 1).alignment, Qt::AlignLeft | Qt::AlignVCenter);
    EXPECT_TRUE(grid.cell(3, 1).bold);
    EXPECT_EQ(grid.cell(3, 2).alignment, Qt::AlignCenter);
    EXPECT_EQ(grid.rowHeight(4), 45);
    EXPECT_EQ(grid.rowHeight(3), 51);
    EXPECT_EQ(grid.rowHeight(1), 180);
    EXPECT_EQ(grid.headerRows(), 3);
    EXPECT_EQ(grid.blockAt(1, 2), PrintGrid::block(1, 1, 1, 2));
    EXPECT_TRUE(built.fitsPage);
    EXPECT_EQ(built.width, 400);
}

TEST(PrintGridBuilder, NumbersOnlyTheCheckedRows)
{
    PrintSource source = sampleSource(5);
    source.hasCheckBoxes = true;
    // Only checked rows are printed, numbered from 1 in a sequence column added in front, so the
    // grid has four columns. With nothing checked only the three heading rows remain.
    source.checked = {false, true, false, true, false};
    PrintSettings settings = sampleSettings();
    settings.sequence = true;
    const PrintGrid grid = buildPrintGrid(source, settings).grid;
    ASSERT_EQ(grid.columnCount(), 4);
    EXPECT_EQ(columnTexts(grid, 1).mid(2), (QStringList{u"序号"_s, u"1"_s, u"2"_s}));
    EXPECT_EQ(columnTexts(grid, 2).mid(3), (QStringList{u"KX2"_s, u"KX4"_s}));
    EXPECT_EQ(grid.columnWidth(1), 100);
    EXPECT_EQ(grid.cell(4, 1).alignment, Qt::AlignCenter);

    source.checked = {false, false, false, false, false};
    const PrintGrid empty = buildPrintGrid(source, settings).grid;
    EXPECT_EQ(empty.rowCount(), 3);
    EXPECT_EQ(empty.text(3, 2), u"型号"_s);
}

TEST(PrintGridBuilder, FormulaColumnsFollowThePrintedOnes)
{
    PrintSettings settings = sampleSettings();
    settings.sequence = true;
    // Formula columns come after the printed ones: sequence plus three plus three makes seven. 金额
    // is quantity × 2.5, giving 2.5 and 5.0 at one decimal. Referring to another formula column
    // gives 0, while the sequence column can be referred to, giving 2 and 4.
    settings.formulas = {{u"金额"_s, u"[数量]*[单价]"_s}, {u"双倍"_s, u"[金额]*2"_s}, {u"序二"_s, u"[序号]*2"_s}};
    settings.formulaDecimals = 1;
    const PrintGrid grid = buildPrintGrid(sampleSource(2), settings).grid;
    ASSERT_EQ(grid.columnCount(), 7);
    EXPECT_EQ(columnTexts(grid, 5).mid(2), (QStringList{u"金额"_s, u"2.5"_s, u"5.0"_s}));
    EXPECT_EQ(columnTexts(grid, 6).mid(2), (QStringList{u"双倍"_s, u"0.0"_s, u"0.0"_s}));
    EXPECT_EQ(columnTexts(grid, 7).mid(2), (QStringList{u"序二"_s, u"2.0"_s, u"4.0"_s}));
    EXPECT_EQ(grid.cell(4, 5).alignment, Qt::AlignCenter);
}

TEST(PrintGridBuilder, SummaryRows)
{
    PrintSettings settings = sampleSettings();
    settings.summary = SummaryMode::Total;
    // Four data rows after three heading rows, then one total row (row 8), merged across every
    // column, as high as the column-title row and not bold.
    PrintGrid grid = buildPrintGrid(sampleSource(4), settings).grid;
    ASSERT_EQ(grid.rowCount(), 8);
    EXPECT_EQ(grid.text(8, 1), u" 合计共 4 条记录"_s);
    EXPECT_EQ(grid.blockAt(8, 3), PrintGrid::block(8, 1, 8, 3));
    EXPECT_EQ(grid.rowHeight(8), grid.rowHeight(3));
    EXPECT_FALSE(grid.cell(8, 1).bold);

    settings.summary = SummaryMode::Statistics;
    settings.statisticsTitles = {u"数量"_s, u"单价"_s};
    settings.statisticsDecimals = 1;
    // Sums over four rows: quantities 1 + 2 + 3 + 4 = 10 and prices 4 × 2.5 = 10, shown at one
    // decimal.
    grid = buildPrintGrid(sampleSource(4), settings).grid;
    EXPECT_EQ(grid.text(8, 1), u"统计"_s);
    EXPECT_EQ(grid.text(8, 2), u"10.0"_s);
    EXPECT_EQ(grid.text(8, 3), u"10.0"_s);
}

TEST(PrintGridBuilder, StatisticsSumAFormulaColumnsValuesNotItsText)
{
    PrintSettings settings = sampleSettings();
    settings.formulas = {{u"金额"_s, u"[数量]*123456.7"_s}};
    settings.formulaDecimals = -2;
    settings.formulaSeparators = true;
    settings.summary = SummaryMode::Statistics;
    settings.statisticsTitles = {u"金额"_s};
    settings.statisticsDecimals = 0;
    settings.statisticsSeparators = true;
    // Row values 123456.7 and 246913.4 print rounded to hundreds with separators.
    const PrintGrid grid = buildPrintGrid(sampleSource(2), settings).grid;
    EXPECT_EQ(grid.text(4, 4), u"123,500"_s);
    EXPECT_EQ(grid.text(5, 4), u"246,900"_s);
    EXPECT_EQ(grid.text(6, 4), u"370,400"_s);
}

TEST(PrintGridBuilder, LineTypesAndColours)
{
    struct Case {
        int lineType;
        bool dataInnerVertical, dataInnerHorizontal, titleInnerVertical;
    };
    // Per line type: 1 draws every inner line, 2 no inner data lines, 3 only inner verticals and 4
    // only inner horizontals; only type 4 drops the title row's inner verticals. In each of these
    // the outer frame stays and the header row gets no bottom line, while type 0 draws no lines at
    // all.
    const QList<Case> cases = {
        {1, true, true, true}, {2, false, false, true}, {3, true, false, true}, {4, false, true, false}};
    for (const Case &c : cases) {
        PrintSettings settings = sampleSettings();
        settings.lineType = c.lineType;
        const PrintGrid grid = buildPrintGrid(sampleSource(3), settings).grid;
        EXPECT_EQ(grid.cell(5, 2).left, c.dataInnerVertical) << c.lineType;
        EXPECT_EQ(grid.cell(5, 2).top, c.dataInnerHorizontal) << c.lineType;
        EXPECT_EQ(grid.cell(3, 2).left, c.titleInnerVertical) << c.lineType;
        EXPECT_TRUE(grid.cell(3, 1).top && grid.cell(6, 3).bottom && grid.cell(5, 1).left) << c.lineType;
        EXPECT_FALSE(grid.cell(2, 1).bottom) << c.lineType;
    }
    PrintSettings none = sampleSettings();
    none.lineType = 0;
    EXPECT_FALSE(buildPrintGrid(sampleSource(1), none).grid.cell(3, 1).top);

    PrintSettings rows = sampleSettings();
    // With first value 2, the column-title row and the total row take the first colour and data
    // rows take the other two, alternating by row. With 3 they alternate by column. The header row
    // stays uncoloured in both cases.
    rows.colours = {2, Qt::yellow, Qt::cyan, Qt::green};
    rows.summary = SummaryMode::Total;
    const PrintGrid byRow = buildPrintGrid(sampleSource(3), rows).grid;
    EXPECT_EQ(byRow.cell(3, 2).background, QColor(Qt::yellow));
    EXPECT_EQ(byRow.cell(4, 2).background, QColor(Qt::cyan));
    EXPECT_EQ(byRow.cell(5, 3).background, QColor(Qt::green));
    EXPECT_EQ(byRow.cell(7, 1).background, QColor(Qt::yellow));

    PrintSettings columns = sampleSettings();
    columns.colours = {3, Qt::yellow, Qt::cyan, Qt::green};
    const PrintGrid byColumn = buildPrintGrid(sampleSource(3), columns).grid;
    EXPECT_EQ(byColumn.cell(4, 1).background, QColor(Qt::cyan));
    EXPECT_EQ(byColumn.cell(6, 2).background, QColor(Qt::green));
    EXPECT_FALSE(byColumn.cell(2, 1).background.isValid());
}

TEST(PrintGridBuilder, FixedRowsPerPagePutAFooterAfterEachPage)
{
    struct Case {
        int rows, perPage;
        QList<int> dataRowsBefore;  // data rows above each footer row
    };
    // A footer follows every perPage data rows, plus one after the last run, and even with no data
    // there is one. Footer i sits at row 4 + data rows above + i, so 45 rows at 20 per page put
    // footers at rows 24, 45 and 51.
    const QList<Case> cases = {{45, 20, {20, 40, 45}}, {40, 20, {20, 40}}, {7, 20, {7}}, {0, 20, {0}}};
    for (const Case &c : cases) {
        PrintSettings settings = sampleSettings();
        settings.footerParts = {u"制表人"_s, u"审核"_s};
        settings.rowsPerPage = c.perPage;
        BuiltGrid built = buildPrintGrid(sampleSource(c.rows), settings);
        const QString footer = built.grid.text(built.grid.rowCount(), 1);
        ASSERT_TRUE(footer.startsWith(u"制表人"_s) && footer.endsWith(u"审核"_s)) << footer.toStdString();
        const QList<int> footers = footerRows(built.grid, footer);
        QList<int> before;
        for (qsizetype i = 0; i < footers.size(); ++i)
            before << footers[i] - 4 - static_cast<int>(i);
        EXPECT_EQ(before, c.dataRowsBefore) << c.rows;
        for (int r : footers) {
            EXPECT_EQ(built.grid.blockAt(r, 2), PrintGrid::block(r, 1, r, 3));
            // Footer rows are merged across all columns, have no side or bottom lines and align
            // top-left.
            EXPECT_FALSE(built.grid.cell(r, 1).left || built.grid.cell(r, 3).right || built.grid.cell(r, 2).bottom);
            EXPECT_EQ(built.grid.cell(r, 1).alignment, Qt::AlignTop | Qt::AlignLeft);
        }
        applyPageSettings(built.grid, settings, built.width, false);
        const QList<QList<int>> pages = pageBodies(built.grid);
        for (qsizetype p = 0; p + 1 < pages.size(); ++p) {
            // Every page but the last holds perPage data rows plus its footer.
            EXPECT_EQ(pages[p].size(), c.perPage + 1) << c.rows;
            EXPECT_EQ(built.grid.text(pages[p].last(), 1), footer) << c.rows;
        }
        EXPECT_EQ(built.grid.text(pages.last().last(), 1), footer) << c.rows;
    }
}

TEST(PrintGridBuilder, AutomaticFootersFollowThePageHeight)
{
    PrintSettings settings = sampleSettings();
    // Without rowsPerPage, footers are placed by page height.
    settings.footerParts = {u"页脚"_s};
    settings.remark = u"备注"_s;
    for (const int rows : {5, 200}) {
        BuiltGrid built = buildPrintGrid(sampleSource(rows), settings);
        applyPageSettings(built.grid, settings, built.width, false);
        const PrintGrid &grid = built.grid;
        const QList<int> footers = footerRows(grid, u"页脚"_s);
        ASSERT_FALSE(footers.isEmpty());
        // After the last footer come a gap row and the two remark rows.
        EXPECT_EQ(footers.last(), grid.rowCount() - 3);  // the remark's three rows follow
        if (rows == 5)
            EXPECT_EQ(footers.size(), 1);
        else
            EXPECT_GE(footers.size(), 4);  // A4 holds at most 60 rows of 4.5 mm
        // Every footer but the last closes a run no longer than one page's room.
        const double room = reportedPageSize(0, 0).height() - 460;
        // Starts at the column-title row, so each run sums the heights of the rows strictly
        // between one footer and the next.
        int previous = 3;
        for (int r : footers) {
            double height = 0;
            for (int k = previous + 1; k < r; ++k)
                height += grid.rowHeight(k);
            EXPECT_LT(height, room) << r;
            previous = r;
        }
        // Each page ends with its footer; the last one holds the last footer and the remark.
        const QList<QList<int>> pages = pageBodies(grid);
        ASSERT_EQ(pages.size(), footers.size());
        for (qsizetype p = 0; p + 1 < pages.size(); ++p)
            EXPECT_EQ(pages[p].last(), footers[p]) << p;
        EXPECT_EQ(pages.last().last(), grid.rowCount());
    }
}

TEST(PrintGridBuilder, RemarkBelowTheTable)
{
    PrintSettings settings = sampleSettings();
    settings.remark = u"第一行\n第二行"_s;
    const PrintGrid grid = buildPrintGrid(sampleSource(2), settings).grid;
    ASSERT_EQ(grid.rowCount(), 8);
    EXPECT_EQ(grid.text(7, 1), settings.remark);
    // The remark starts at row 7, after a gap row following the data, and is merged over two rows
    // and the first two columns.
    EXPECT_EQ(grid.blockAt(8, 1), PrintGrid::block(7, 1, 8, 2));
    EXPECT_EQ(grid.rowHeight(8), 150);
    EXPECT_EQ(grid.cell(7, 1).alignment, Qt::AlignTop | Qt::AlignLeft);
}

TEST(PrintGridBuilder, TooWideTablesAskAndFittingOnesAreCentred)
{
    PrintSource wide = sampleSource(3);
    // Three columns of 300 become 2250 units, more than A4 portrait's width but less than
    // landscape's usable 2770.
    wide.columnWidths = {300, 300, 300};  // 2250 units: wider than A4 portrait, not than landscape
    PrintSettings settings = sampleSettings();
    settings.rowsPerPage = 10;
    settings.pageNumberAt = 2;
    BuiltGrid built = buildPrintGrid(wide, settings);
    EXPECT_FALSE(built.fitsPage);
    // Asking to fit sets the scale to -1. The rowsPerPage of 10 is stored as 11 in the page
    // settings.
    applyPageSettings(built.grid, settings, built.width, true);
    EXPECT_EQ(built.grid.pageSettings().scale, -1);
    EXPECT_EQ(built.grid.pageSettings().rowsPerPage, 11);
    // Fitting the width would print the 3 mm text at 2.2 mm: it stops at 8 points, and the
    // columns that do not fit go on over a second page across.
    EXPECT_NEAR(printScale(built.grid), MinimumPrintedFont / 30, 1e-9);
    EXPECT_EQ(pageColumns(built.grid), (QList<std::pair<int, int>>{{1, 2}, {3, 3}}));

    settings.orientation = 1;  // landscape A4: 2970 wide, 2770 usable
    built = buildPrintGrid(wide, settings);
    EXPECT_TRUE(built.fitsPage);
    settings.centre = true;
    applyPageSettings(built.grid, settings, built.width, false);
    const PrintPageSettings &page = built.grid.pageSettings();
    EXPECT_EQ(page.scale, 100);
    // Centring puts the margins at (2970 - 2250) / 2 = 360. Without it the left margin is 180.
    EXPECT_DOUBLE_EQ(page.leftMargin, 360);  // (2970 - 2250) / 2
    EXPECT_EQ(page.topMargin, 180);
    EXPECT_EQ(page.pageNumberAt, 2);
    settings.centre = false;
    applyPageSettings(built.grid, settings, built.width, false);
    EXPECT_EQ(built.grid.pageSettings().leftMargin, 180);
}

TEST(PrintGridBuilder, TooLongHeaderAndFooterAreToldAndCut)
{
    PrintSettings settings = sampleSettings();
    // Only source column 1 is printed: 80 × 2.5 = 200 units. The header's seven Chinese characters
    // count 14, so it is cut to six. Each case gives one note.
    settings.columns = {1};  // 200 units: room for 12 characters
    settings.headerParts = {u"一二三四五六七"_s};
    settings.footerParts = {u"页脚"_s};
    BuiltGrid built = buildPrintGrid(sampleSource(1), settings);
    ASSERT_EQ(built.notes.size(), 1);
    EXPECT_EQ(built.notes.first().text, u"页眉长度超过了列宽，页眉将会打印不完全！"_s);
    EXPECT_EQ(built.grid.text(2, 1), u"一二三四五六"_s);

    settings.headerParts = {u"短"_s};
    // The footer parts count 2 + 5 Chinese characters and are cut to whole characters, with no
    // spaces between the parts.
    settings.footerParts = {u"页脚"_s, u"一二三四五"_s};
    built = buildPrintGrid(sampleSource(1), settings);
    ASSERT_EQ(built.notes.size(), 1);
    EXPECT_EQ(built.notes.first().text, u"页脚长度超过了列宽，页眉将会打印不完全！"_s);
    EXPECT_EQ(built.grid.text(built.grid.rowCount(), 1), u"页脚一二三四"_s);
}

namespace {

// A schedule list: 订单号, 开始日期 and the seven day columns.
PrintSource scheduleSource(const QList<QStringList> &rows)
{
    PrintSource source;
    source.titles = {u"订单号"_s, u"开始日期"_s};
    for (int k = 1; k <= 7; ++k)
        source.titles << u"第%1天"_s.arg(k);
    for (int c = 0; c < source.titles.size(); ++c) {
        source.columnWidths << 60;
        source.alignments << Qt::AlignLeft;
    }
    source.rows = rows;
    return source;
}

}  // namespace

TEST(PrintGridBuilder, ScheduleDayColumnsCarryTheirRealDates)
{
    // Quantities only in day 1 and day 2; days 3 to 7 are empty.
    const QStringList days = {u"440"_s, u"360"_s, QString(), QString(), QString(), QString(), QString()};
    struct Case {
        const char *name;
        QList<QStringList> rows;
        QStringList titles;      // of the seven day columns
        QStringList firstCells;  // the first two day cells of each row, in order
    } cases[] = {
        {"one start date: the titles",
         {QStringList{u"PO1"_s, u"2026年12月15日"_s} + days, QStringList{u"PO2"_s, u"2026-12-15"_s} + days},
         {u"12-15"_s, u"12-16"_s, u"12-17"_s, u"12-18"_s, u"12-19"_s, u"12-20"_s, u"12-21"_s},
         {u"440"_s, u"360"_s, u"440"_s, u"360"_s}},
        {"over the new year",
         {QStringList{u"PO1"_s, u"2026-12-29"_s} + days},
         {u"12-29"_s, u"12-30"_s, u"12-31"_s, u"01-01"_s, u"01-02"_s, u"01-03"_s, u"01-04"_s},
         {u"440"_s, u"360"_s}},
        {"a row without a start date keeps its plain quantities",
         {QStringList{u"PO1"_s, u"2026-12-15"_s} + days, QStringList{u"PO2"_s, QString()} + days},
         {u"第1天"_s, u"第2天"_s, u"第3天"_s, u"第4天"_s, u"第5天"_s, u"第6天"_s, u"第7天"_s},
         {u"15日 440"_s, u"16日 360"_s, u"440"_s, u"360"_s}},
        {"different start dates: before each quantity",
         {QStringList{u"PO1"_s, u"2026年12月30日"_s} + days, QStringList{u"PO2"_s, u"2026-12-15"_s} + days,
          QStringList{u"PO3"_s, u"尽快"_s} + days},
         {u"第1天"_s, u"第2天"_s, u"第3天"_s, u"第4天"_s, u"第5天"_s, u"第6天"_s, u"第7天"_s},
         {u"30日 440"_s, u"31日 360"_s, u"15日 440"_s, u"16日 360"_s, u"440"_s, u"360"_s}},
        {"no start dates",
         {QStringList{u"PO1"_s, QString()} + days},
         {u"第1天"_s, u"第2天"_s, u"第3天"_s, u"第4天"_s, u"第5天"_s, u"第6天"_s, u"第7天"_s},
         {u"440"_s, u"360"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PrintSettings settings;
        settings.columns = {0, 1, 2, 3, 4, 5, 6, 7, 8};
        settings.summary = SummaryMode::Statistics;
        settings.statisticsTitles = {u"第1天"_s};
        const PrintGrid grid = buildPrintGrid(scheduleSource(c.rows), settings).grid;
        QStringList titles, cells;
        // Day columns are grid columns 3 to 9, after the order number and the start date.
        for (int column = 3; column <= 9; ++column)
            titles << grid.text(3, column);
        for (int row = 4; row < 4 + c.rows.size(); ++row) {
            cells << grid.text(row, 3) << grid.text(row, 4);
            EXPECT_EQ(grid.text(row, 5), QString());  // nothing planned, no date either
        }
        EXPECT_EQ(titles, c.titles);
        EXPECT_EQ(cells, c.firstCells);
        // The sum of day 1 still adds the quantities.
        EXPECT_EQ(grid.text(4 + static_cast<int>(c.rows.size()), 3).toDouble(), 440.0 * c.rows.size());
    }
}

TEST(PrintGridBuilder, NoTextIsLaidOutOrPrintedBelowEightPoints)
{
    PrintSettings settings = sampleSettings();
    settings.fontSize = 15;  // typed 1.5 mm
    settings.titleFont.size = 20;
    settings.footerParts = {u"制表"_s};
    // A font of 15 and a title font of 20 are below the minimum. Every cell with text must still
    // print at MinimumPrintedFont or more, and a data row must be at least 1.5 times that high.
    const PrintGrid grid = buildPrintGrid(sampleSource(30), settings).grid;
    for (int r = 1; r <= grid.rowCount(); ++r)
        for (int c = 1; c <= grid.columnCount(); ++c)
            if (!grid.text(r, c).isEmpty()) {
                EXPECT_GE(grid.cell(r, c).fontSize, MinimumPrintedFont) << r << "," << c;
            }
    EXPECT_GE(grid.rowHeight(4), 1.5 * MinimumPrintedFont);
}

TEST(PrintGridBuilder, AWideTableTurnsAcrossThePaperAndOtherwiseGoesOnOverPagesAcross)
{
    struct Case {
        int columns;
        int orientation;  // after laying out
        bool fits;
        int pagesAcross;  // when shrunk
    } cases[] = {
        {4, 0, true, 1},    // 1000 units: portrait
        {10, 1, true, 1},   // 2500: across the paper
        {16, 1, false, 2},  // 4000: across, and on over a second page
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.columns);
        PrintSource source;
        PrintSettings settings;
        QStringList row;
        for (int k = 0; k < c.columns; ++k) {
            source.titles << u"列%1"_s.arg(k);
            source.columnWidths << 100;
            source.alignments << Qt::AlignLeft;
            settings.columns << k;
            row << u"值%1"_s.arg(k);
        }
        source.rows = {row};
        BuiltGrid built = buildReadablePrintGrid(source, settings);
        // settings.orientation is read back after the call, so buildReadablePrintGrid changes the
        // settings it is given.
        EXPECT_EQ(settings.orientation, c.orientation);
        EXPECT_EQ(built.grid.pageSettings().orientation, c.orientation);
        EXPECT_EQ(built.fitsPage, c.fits);
        applyPageSettings(built.grid, settings, built.width, !c.fits);
        const QList<std::pair<int, int>> across = pageColumns(built.grid);
        ASSERT_EQ(across.size(), c.pagesAcross);
        EXPECT_EQ(across.first().first, 1);
        EXPECT_EQ(across.last().second, c.columns);
        // The pages across cover every column once, in order and with no gaps.
        for (qsizetype i = 1; i < across.size(); ++i)
            EXPECT_EQ(across[i].first, across[i - 1].second + 1);
        // Even when shrunk, 30-unit text prints at no less than MinimumPrintedFont.
        EXPECT_GE(printScale(built.grid) * 30, MinimumPrintedFont - 1e-9);
    }
}
