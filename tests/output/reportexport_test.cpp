/*
 * Checks how filled spreadsheets are built, written and reported. The fill builders
 * (dailyReportFill, orderReviewFill, cellNumber, tableSheetLayout, columnLetters) are tested as
 * plain data: which source column lands in which cell, and how many template lines are copied. The
 * export tests run exportWorkbook or exportTableSheets through the spreadsheet engine, then read
 * the file back twice: with Workbook for cell texts and types, and with biff::readFirstSheet for
 * fonts, borders, merges and row heights. The ExportTest fixture gives each test a fresh temporary
 * program directory with the template library installed, so exportFolder() points inside it.
 * Engine tests pass an ExportStepHook that records or kills the office process at a named step,
 * and then check that earlier files survive.
 */
#include "app/programdirectory.h"
#include "output/reportexport.h"
#include "output/tablesheetexport.h"
#include "output/spreadsheetengine.h"
#include "templatelib/templatelibrary.h"
#include "tests/support/recordinginteraction.h"
#include "tests/templatelib/biffreader.h"
#include "tests/templatelib/workbookreader.h"

#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>

using namespace varnok;
using output::ExportResult;
using records::StageKind;
using test::Workbook;

namespace {

// Turns a UTF-8 source literal, including the Chinese texts, into a QString.
QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

// A report list row: every column holds its own name, so a misplaced column shows.
QStringList reportRow(int n)
{
    // Builds 37 columns, each holding "r<n>c<column>", so a text such as r1c29 in a cell shows
    // exactly which row and column was copied there.
    QStringList row;
    for (int column = 0; column < 37; ++column)
        row << u8("r%1c%2").arg(n).arg(column);
    // Columns 11 and 12 hold start and end times; the daily fill joins them into one cell as
    // "7:30-20:00".
    row[11] = u8("7:30");
    row[12] = u8("20:00");
    return row;
}

QStringList orderRow(int n)
{
    // Builds 23 columns of "o<n>c<column>", so a misplaced order column shows by its text.
    QStringList row;
    for (int column = 0; column < 23; ++column)
        row << u8("o%1c%2").arg(n).arg(column);
    return row;
}

// A daily report as the plant writes it: Chinese names, long specifications, plain numbers.
QStringList plantReportRow(int n)
{
    // Overwrites every column the daily report writes, except the two times, with wide texts and
    // plain numbers for the fit and number checks. For n = 1, column 10 becomes 1181.
    QStringList row = reportRow(n);
    row[2] = u8("%1号机").arg(n);
    row[3] = u8("KX-2036-%1A").arg(n);
    row[4] = u8("佛山市宏泰汽车配件有限公司");
    row[5] = u8("硅胶70°黑色");
    row[6] = u8("GS-70-1180%1").arg(n);
    row[7] = u8("Φ125.5×3.2×18.75");
    row[9] = u8("16");
    row[10] = u8("%1").arg(1180 + n);
    row[13] = u8("11.5");
    row[16] = u8("欧阳晓梅");
    row[17] = u8("0.85");
    row[27] = u8("换模30分钟,清洗模20分钟");
    row[29] = u8("PO2026121300%1").arg(n);
    row[32] = u8("20261213-0%1").arg(n);
    row[33] = u8("1234567.89");
    row[34] = u8("0.0125");
    row[35] = u8("李建国");
    return row;
}

// Whether every written cell shows its whole text in its column (or merged block) and row at the
// table's font, as a spreadsheet program draws it at 96 dpi: no "###", nothing cut.
void expectEveryCellFits(const biff::SheetLayout &layout, const output::SheetFill &fill, const QString &face)
{
    // Converts a width stored in 1/256 of a character to pixels. For example, width 2560 gives
    // (20480 + 16) / 256 = 80.0625 px. A column with no width gives 0.0625 px, so any text in it
    // fails.
    const auto columnPixels = [&](int column) {
        const int width = layout.columnWidths.value(column, 0);
        return (width * 8 + 16) / 256.0;
    };
    // Accepts only one-letter columns, so a fill cell past column Z fails the ASSERT below instead
    // of being measured wrongly.
    const QRegularExpression reference(u8("^([A-Z])([0-9]+)$"));
    for (const auto &[cell, text] : fill.cells) {
        const auto match = reference.match(cell);
        ASSERT_TRUE(match.hasMatch()) << cell.toStdString();
        // Column 'A' becomes 0 and row "4" becomes 3, which are the zero-based keys that
        // layout.columnWidths and layout.rowHeights use.
        const int column = match.captured(1).front().unicode() - 'A';
        const int row = match.captured(2).toInt() - 1;
        double room = columnPixels(column);
        // A merge such as "A27:S27" that starts at this cell adds the widths of the columns after
        // it, up to the merge's last letter. Only the first character is read, so only one-letter
        // ends are handled.
        for (const QString &merge : layout.merges)
            if (merge.startsWith(cell + u8(":"))) {
                const QChar last = merge.section(u8(":"), 1).front();
                for (int c = column + 1; c <= last.unicode() - 'A'; ++c)
                    room += columnPixels(c);
            }
        // A cell with no format of its own gets a default CellFormat whose fontPoints is not above
        // 0, so the size falls back to fill.fontPoints.
        const biff::CellFormat format = layout.cells.value(cell);
        QFont font(face);
        // The second family supplies glyphs the named face lacks, as a spreadsheet program would
        // substitute them.
        font.setFamilies({face, u8("Noto Sans CJK SC")});
        // Converts points to pixels at 96 dpi: 9 pt gives 12 px, and 10 pt gives 13.33, rounded to
        // 13 px.
        font.setPixelSize(qRound((format.fontPoints > 0 ? format.fontPoints : fill.fontPoints) * 96 / 72));
        const QFontMetricsF metrics(font);
        // Row heights are converted with the same 96/72 factor. A row with no height of its own
        // uses the sheet's default.
        const double height = layout.rowHeights.value(row, layout.defaultRowHeight) * 96 / 72;
        // The 4 px on top of the text advance leave room for the cell's inner margins.
        EXPECT_GE(room, metrics.horizontalAdvance(text) + 4) << cell.toStdString() << " " << text.toStdString();
        // The office's line height of the font is within a few percent of Qt's.
        EXPECT_GE(height, 0.97 * metrics.height()) << cell.toStdString() << " row height";
    }
}

// Gives each export test its own program directory, so exported files and the template library
// never leak between tests.
class ExportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The temporary directory must exist before it can become the program directory.
        ASSERT_TRUE(m_program.isValid());
        // exportFolder() and the template library are resolved from this directory, so every file
        // a test writes stays inside it.
        app::setProgramDirectory(m_program.path());
        // The template library file has to be present before any export that takes its workbook
        // from TemplateLibrary.
        ASSERT_TRUE(templates::ensureLibraryFile(m_program.path()));
    }
    // Clears the program directory so no later test points at the directory QTemporaryDir deletes.
    void TearDown() override { app::setProgramDirectory(QString()); }

    static QString exported(const QString &name) { return QDir(output::exportFolder()).filePath(name); }
    // Opens the exported file and selects its first sheet. EXPECT is used instead of ASSERT so a
    // workbook is still returned and the following checks fail visibly.
    static Workbook readBack(const QString &name)
    {
        Workbook workbook = Workbook::fromFile(exported(name));
        EXPECT_TRUE(workbook.isOpen());
        workbook.selectSheet(0);
        return workbook;
    }
    // Parses the raw file with the test BIFF reader. If parsing fails, it returns an empty layout
    // so later lookups fail instead of crashing.
    static biff::SheetLayout layoutOf(const QString &name)
    {
        QFile file(exported(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        const auto layout = biff::readFirstSheet(file.readAll());
        EXPECT_TRUE(layout.has_value());
        return layout.value_or(biff::SheetLayout{});
    }
    // Shortcut for the daily report export: the fill for the stage and rows, written to
    // DailyReportFileName with the given or default engine settings.
    static ExportResult exportReport(StageKind stage, const QList<QStringList> &rows,
                                     const output::EngineSettings &engine = output::EngineSettings::defaults())
    {
        return output::exportWorkbook(templates::TemplateLibrary::DailyReportWorkbook, output::DailyReportFileName,
                                      output::dailyReportFill(stage, rows), engine);
    }

    QTemporaryDir m_program;
};

TEST(ExportSheets, DailyReportCellsAndTheLinesAddedForLongLists)
{
    // Row 4 is the first data line of the template, so one report fills A4 through R4.
    const output::SheetFill fill = output::dailyReportFill(StageKind::Moulding, {reportRow(1)});
    QStringList cells, texts;
    for (const auto &[cell, text] : fill.cells) {
        cells << cell;
        texts << text;
    }
    EXPECT_EQ(cells.join(u8(",")), u8("A4,B4,C4,D4,E4,F4,G4,H4,I4,J4,K4,L4,M4,N4,O4,P4,Q4,R4"));
    // The source column behind each cell, in order A to R; cell K joins columns 11 and 12 with a
    // dash.
    EXPECT_EQ(texts.join(u8(",")), u8("r1c2,r1c4,r1c29,r1c3,r1c5,r1c6,r1c7,r1c32,r1c9,r1c10,7:30-20:00,r1c13,"
                                      "r1c16,r1c27,r1c17,r1c35,r1c34,r1c33"));

    // Each case gives the stage, the number of reports, the number of lines expected to be copied,
    // the fit and font ranges, and the font size.
    struct Case {
        StageKind stage;
        int rows, added;
        const char *fit, *font;
        float points;
    } cases[] = {
        {StageKind::Moulding, 0, 0, "a3:r26", "a4:r26", 9},
        {StageKind::Trimming, 23, 0, "a3:r26", "a4:r26", 10},
        {StageKind::Inspection, 30, 7, "a3:r33", "a4:r33", 10},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rows);
        QList<QStringList> rows;
        for (int i = 1; i <= c.rows; ++i)
            rows << reportRow(i);
        const output::SheetFill f = output::dailyReportFill(c.stage, rows);
        EXPECT_EQ(f.lineToRepeat, 26);
        EXPECT_EQ(f.addedLines, c.added);
        EXPECT_EQ(f.fitRange, u8(c.fit));
        EXPECT_EQ(f.fontRange, u8(c.font));
        EXPECT_EQ(f.fontPoints, c.points);
        if (c.rows > 0) {
            // The last written cell is column R of row 3 + rows; for example, 30 reports end at
            // R33.
            EXPECT_EQ(f.cells.last().first, u8("R%1").arg(3 + c.rows));
        }
    }
}

TEST(ExportSheets, OrderReviewHeaderFromTheFirstOrderAndNumberedExtraLines)
{
    QList<QStringList> rows;
    for (int i = 1; i <= 12; ++i)
        rows << orderRow(i);
    rows[0][5] = u8("密封圈");
    rows[0][6] = u8("Φ20×2.5");
    const output::SheetFill fill = output::orderReviewFill(rows);
    QMap<QString, QString> cells;
    for (const auto &[cell, text] : fill.cells)
        cells.insert(cell, text);
    // D5 joins columns 5 and 6 of the first order with a space.
    EXPECT_EQ(cells.value(u8("D5")), u8("密封圈 Φ20×2.5"));
    EXPECT_EQ(cells.value(u8("B5")), u8("o1c19"));
    EXPECT_EQ(cells.value(u8("N16")), u8("o12c15"));
    // The header cells D2, D3 and K3 take columns 4, 22 and 1 of the first order only.
    EXPECT_EQ(cells.value(u8("D2")), u8("o1c4"));
    EXPECT_EQ(cells.value(u8("D3")), u8("o1c22"));
    EXPECT_EQ(cells.value(u8("K3")), u8("o1c1"));
    EXPECT_FALSE(cells.contains(u8("A14")));  // the template's own number 10
    EXPECT_EQ(cells.value(u8("A15")), u8("11"));
    EXPECT_EQ(cells.value(u8("A16")), u8("12"));
    EXPECT_FALSE(cells.contains(u8("O5")));
    EXPECT_EQ(fill.lineToRepeat, 14);
    EXPECT_EQ(fill.addedLines, 2);
    EXPECT_EQ(fill.fitRange, u8("A2:O16"));
    EXPECT_EQ(fill.fontPoints, 12);
}

// A saved export can be told either as a message or as a notice. Every failure becomes a Failure
// notice even when asNotice is false.
TEST(ExportSheets, EachOutcomeIsToldAsItHappened)
{
    using Kind = app::Interaction::Notice::Kind;
    struct Case {
        ExportResult result;
        bool asNotice;
        const char *text;
        bool notice;
        Kind kind;
    } cases[] = {
        {ExportResult::Saved, false, "导出成功！", false, Kind::Success},
        {ExportResult::Saved, true, "导出成功!", true, Kind::Success},
        {ExportResult::NoEngine, false, "导出失败:未找到电子表格程序!", true, Kind::Failure},
        {ExportResult::EngineFailed, false, "导出失败:电子表格程序意外退出,请重试!", true, Kind::Failure},
        {ExportResult::NoTemplate, true, "导出失败:找不到报表模板!", true, Kind::Failure},
        {ExportResult::NotWritable, false, "导出失败:文件无法保存!", true, Kind::Failure},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        test::RecordingInteraction interaction;
        output::tellExportResult(interaction, c.result, c.asNotice);
        // Exactly one of the two channels may be used per outcome; the other must stay empty.
        if (c.notice) {
            ASSERT_EQ(interaction.notices.size(), 1);
            EXPECT_EQ(interaction.notices[0].message, u8(c.text));
            EXPECT_EQ(interaction.notices[0].kind, c.kind);
            EXPECT_TRUE(interaction.messages.isEmpty());
        } else {
            ASSERT_EQ(interaction.messages.size(), 1);
            EXPECT_EQ(interaction.messages[0].text, u8(c.text));
            EXPECT_TRUE(interaction.notices.isEmpty());
        }
    }
}

TEST(ExportSheets, ASavedExportSaysWhereTheFileWent)
{
    // The path is expected with the platform's native separators, as the user sees it.
    const QString file = QDir::toNativeSeparators(QDir(output::exportFolder()).filePath(u8("订单评审记录表.xls")));
    test::RecordingInteraction asMessage;
    // Given a file name, the message gains a second line with the saved path, while the notice
    // carries that path in secondLine.
    output::tellExportResult(asMessage, ExportResult::Saved, false, u8("订单评审记录表.xls"));
    ASSERT_EQ(asMessage.messages.size(), 1);
    EXPECT_EQ(asMessage.messages[0].text, u8("导出成功！\n文件已保存到：") + file);

    test::RecordingInteraction asNotice;
    output::tellExportResult(asNotice, ExportResult::Saved, true, u8("订单评审记录表.xls"));
    ASSERT_EQ(asNotice.notices.size(), 1);
    EXPECT_EQ(asNotice.notices[0].message, u8("导出成功!"));
    EXPECT_EQ(asNotice.notices[0].secondLine, u8("文件已保存到：") + file);
}

TEST_F(ExportTest, DailyReportFillsTheFormAsText)
{
    QList<QStringList> rows = {reportRow(1), reportRow(2), reportRow(3)};
    // Texts that look like a formula or an arithmetic expression must be stored as text, not
    // evaluated.
    rows[1][2] = u8("=1+1");  // a machine typed like a formula stays a text
    rows[2][3] = u8("1-2");
    ASSERT_EQ(exportReport(StageKind::Moulding, rows), ExportResult::Saved);
    const Workbook workbook = readBack(output::DailyReportFileName);
    EXPECT_EQ(workbook.sheetNames(), QStringList({u8("A")}));
    EXPECT_EQ(workbook.text(u8("A1")), u8("(成型)生产日报表"));
    EXPECT_EQ(workbook.text(u8("A4")), u8("r1c2"));
    EXPECT_EQ(workbook.text(u8("C4")), u8("r1c29"));
    EXPECT_EQ(workbook.text(u8("K4")), u8("7:30-20:00"));
    EXPECT_EQ(workbook.text(u8("R4")), u8("r1c33"));
    // Only columns A to R are filled, so column S stays empty.
    EXPECT_EQ(workbook.text(u8("S4")), u8("<no text>"));
    EXPECT_EQ(workbook.text(u8("A5")), u8("=1+1"));
    EXPECT_EQ(workbook.text(u8("D6")), u8("1-2"));
    // Three reports fill rows 4 to 6; row 7 keeps the template's blank line.
    EXPECT_EQ(workbook.text(u8("A7")), u8("<no text>"));
    // No lines were added, so the remarks stay at row 27.
    EXPECT_TRUE(workbook.text(u8("A27")).startsWith(u8("备注：A:待料")));

    const biff::SheetLayout layout = layoutOf(output::DailyReportFileName);
    // A4 and R26 are the corners of the font range a4:r26; both get the fill's font and 9 pt.
    for (const char *cell : {"A4", "R26"}) {
        EXPECT_EQ(layout.cells.value(u8(cell)).fontName, u8("黑体")) << cell;
        EXPECT_EQ(layout.cells.value(u8(cell)).fontPoints, 9) << cell;
    }
    EXPECT_TRUE(layout.merges.contains(u8("A27:S27")));
}

TEST_F(ExportTest, ThirtyReportsGetThirtyBorderedLinesAboveTheRemarks)
{
    QList<QStringList> rows;
    // Thirty reports need 7 lines beyond the template's 23.
    for (int i = 1; i <= 30; ++i)
        rows << reportRow(i);
    ASSERT_EQ(exportReport(StageKind::Trimming, rows), ExportResult::Saved);
    const Workbook workbook = readBack(output::DailyReportFileName);
    EXPECT_EQ(workbook.text(u8("D4")), u8("r1c3"));
    EXPECT_EQ(workbook.text(u8("D33")), u8("r30c3"));
    // The 7 added lines move the remarks from row 27 to 34 and the approval line to 35.
    EXPECT_TRUE(workbook.text(u8("A34")).startsWith(u8("备注：A:待料")));
    EXPECT_EQ(workbook.text(u8("A35")), u8("批准："));

    const biff::SheetLayout layout = layoutOf(output::DailyReportFileName);
    // Checks cells in the copied lines, including column S, which gets no text: they carry the
    // template's border on all four sides.
    for (const char *cell : {"A30", "S33", "R33"}) {
        const biff::CellFormat format = layout.cells.value(u8(cell));
        EXPECT_EQ(format.top + format.bottom + format.left + format.right, 4) << cell;
    }
    EXPECT_EQ(layout.cells.value(u8("A33")).fontName, u8("黑体"));
    EXPECT_EQ(layout.cells.value(u8("A33")).fontPoints, 10);
    // The zero-based index 32 is row 33, a copied line; it must be as tall as index 4, a template
    // data line.
    EXPECT_EQ(layout.rowHeights.value(32), layout.rowHeights.value(4));
    EXPECT_TRUE(layout.merges.contains(u8("A34:S34")));
}

TEST_F(ExportTest, AnEmptyListLeavesTheFormAsItIs)
{
    // An empty list adds nothing and writes no data cell, so the template's title, header and
    // remarks stay where they are.
    ASSERT_EQ(exportReport(StageKind::Inspection, {}), ExportResult::Saved);
    const Workbook workbook = readBack(output::DailyReportFileName);
    EXPECT_EQ(workbook.text(u8("A1")), u8("(成型)生产日报表"));
    EXPECT_EQ(workbook.text(u8("A3")), u8("机号"));
    EXPECT_EQ(workbook.text(u8("A4")), u8("<no text>"));
    EXPECT_TRUE(workbook.text(u8("A27")).startsWith(u8("备注：A:待料")));
}

TEST_F(ExportTest, OrderReviewFillsItsHeaderAndLines)
{
    // Two orders fit within the template's ten lines, so the form keeps its own text at A15.
    QList<QStringList> rows = {orderRow(1), orderRow(2)};
    rows[0][5] = u8("密封圈");
    rows[0][6] = u8("Φ20×2.5");
    ASSERT_EQ(output::exportWorkbook(templates::TemplateLibrary::OrderReviewWorkbook, output::OrderReviewFileName,
                                     output::orderReviewFill(rows)),
              ExportResult::Saved);
    const Workbook workbook = readBack(output::OrderReviewFileName);
    EXPECT_EQ(workbook.sheetNames(), QStringList({u8("订单通知")}));
    EXPECT_EQ(workbook.text(u8("D2")), u8("o1c4"));
    EXPECT_EQ(workbook.text(u8("D3")), u8("o1c22"));
    EXPECT_EQ(workbook.text(u8("K3")), u8("o1c1"));
    EXPECT_EQ(workbook.text(u8("D5")), u8("密封圈 Φ20×2.5"));
    // N6 is column 15 of the second order, on the form's second line.
    EXPECT_EQ(workbook.text(u8("N6")), u8("o2c15"));
    EXPECT_EQ(workbook.text(u8("A15")), u8("修订情况\n说明"));
    const biff::SheetLayout layout = layoutOf(output::OrderReviewFileName);
    EXPECT_EQ(layout.cells.value(u8("D5")).fontName, u8("黑体"));
    EXPECT_EQ(layout.cells.value(u8("D5")).fontPoints, 12);
}

TEST(ExportSheets, PlainNumbersOfNumberColumnsBecomeNumbers)
{
    // Empty fills are enough here: cellNumber decides by the cell's column alone, and the row does
    // not matter, as J30 shows.
    const output::SheetFill daily = output::dailyReportFill(StageKind::Moulding, {});
    const output::SheetFill review = output::orderReviewFill({});
    struct Case {
        const output::SheetFill *fill;
        const char *cell, *text;
        std::optional<double> number;
    } cases[] = {
        {&daily, "I4", "16", 16},          {&daily, "J30", "1180", 1180},   {&daily, "R4", "-3.25", -3.25},
        {&daily, "Q4", "0.0125", 0.0125},  {&daily, "A4", "12", {}},        {&daily, "I4", "12abc", {}},
        {&daily, "I4", "2千", {}},         {&daily, "L4", "1-2", {}},       {&daily, "I4", "", {}},
        {&daily, "O4", "5%", {}},          {&daily, "I4", " 4", {}},        {&daily, "I4", "1e5", {}},
        {&review, "I5", "5000", 5000},     {&review, "N5", "12.5", 12.5},   {&review, "K5", "20261213", {}},
        {&review, "B5", "20261213", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.cell) + " " + c.text);
        EXPECT_EQ(output::cellNumber(*c.fill, u8(c.cell), u8(c.text)), c.number);
    }
}

TEST_F(ExportTest, NumbersAreNumbersAndEveryTextFitsItsCell)
{
    QList<QStringList> rows;
    // Uses the plant-style rows, so the fit check measures realistic wide texts and the number
    // check sees real values.
    for (int i = 1; i <= 3; ++i)
        rows << plantReportRow(i);
    // The same fill is built here so the fit check can compare the written file against the cells
    // and font size that were exported.
    const output::SheetFill daily = output::dailyReportFill(StageKind::Moulding, rows);
    ASSERT_EQ(exportReport(StageKind::Moulding, rows), ExportResult::Saved);
    {
        const Workbook workbook = readBack(output::DailyReportFileName);
        const auto modules = workbook.cell(u8("J4"));
        ASSERT_TRUE(modules.has_value());
        // Column 10 of the first row is 1181, a whole number, so it reads back as an integer cell.
        EXPECT_EQ(modules->type, FREEXL_CELL_INT);
        EXPECT_EQ(modules->value.int_value, 1181);
        const auto pay = workbook.cell(u8("R5"));
        ASSERT_TRUE(pay.has_value());
        // Column 33 holds 1234567.89 in every plant row, so R5 reads back as a double.
        EXPECT_EQ(pay->type, FREEXL_CELL_DOUBLE);
        EXPECT_DOUBLE_EQ(pay->value.double_value, 1234567.89);
        // C4 starts with letters, so it stays text.
        EXPECT_EQ(workbook.text(u8("C4")), u8("PO20261213001"));
        SCOPED_TRACE("daily report");
        expectEveryCellFits(layoutOf(output::DailyReportFileName), daily, u8("黑体"));
    }

    QList<QStringList> orders = {orderRow(1), orderRow(2)};
    orders[0][5] = u8("硅胶密封圈(耐高温)");
    orders[0][6] = u8("Φ125.5×3.2×18.75");
    // Long header texts test that the order review form's widths and merges hold them.
    orders[0][4] = u8("佛山市宏泰汽车配件有限公司");
    orders[0][9] = u8("125000");
    orders[1][21] = u8("3200");
    orders[1][15] = u8("18.75");
    const output::SheetFill review = output::orderReviewFill(orders);
    ASSERT_EQ(output::exportWorkbook(templates::TemplateLibrary::OrderReviewWorkbook, output::OrderReviewFileName,
                                     review),
              ExportResult::Saved);
    const Workbook workbook = readBack(output::OrderReviewFileName);
    // I5 comes from 125000 in the first order; N6 comes from 18.75 in the second order.
    EXPECT_EQ(workbook.cell(u8("I5"))->type, FREEXL_CELL_INT);
    EXPECT_EQ(workbook.cell(u8("N6"))->type, FREEXL_CELL_DOUBLE);
    SCOPED_TRACE("order review");
    expectEveryCellFits(layoutOf(output::OrderReviewFileName), review, u8("黑体"));
}

TEST_F(ExportTest, TheOfficeIsKeptBetweenExportsAndStartedAnewOnceItDied)
{
    pid_t office = 0;
    // Records the office process each export opens, so the test can tell whether one process was
    // reused.
    const output::ExportStepHook atOpen = [&](output::ExcelSession &session, const QString &step) {
        if (step == u8("open"))
            office = session.officeProcess();
    };
    const auto exportWith = [&](const output::ExportStepHook &hook) {
        return output::exportWorkbook(templates::TemplateLibrary::DailyReportWorkbook, output::DailyReportFileName,
                                      output::dailyReportFill(StageKind::Moulding, {reportRow(1)}),
                                      output::EngineSettings::defaults(), hook);
    };
    ASSERT_EQ(exportWith(atOpen), ExportResult::Saved);
    const pid_t first = office;
    ASSERT_GT(first, 0);
    ASSERT_EQ(exportWith(atOpen), ExportResult::Saved);
    // A second export keeps the running office instead of starting a new one.
    EXPECT_EQ(office, first);

    // Killed from outside between two exports: the next one starts a new office.
    ASSERT_EQ(::kill(-first, SIGKILL), 0);
    ASSERT_EQ(exportWith(atOpen), ExportResult::Saved);
    // A new office process replaces the killed one, and the export still writes the report.
    EXPECT_NE(office, first);
    EXPECT_EQ(readBack(output::DailyReportFileName).text(u8("A4")), u8("r1c2"));

    // Ended with the program: nothing of its process group is left.
    const pid_t last = office;
    // After the engine stops, signal 0 to the group fails with ESRCH, which means no process of
    // that group is left.
    output::stopSpreadsheetEngine();
    EXPECT_EQ(::kill(-last, 0), -1);
    EXPECT_EQ(errno, ESRCH);
}

TEST_F(ExportTest, AnOfficeDyingDuringTheExportIsAnEngineFailureAndLeavesNothingBehind)
{
    const QDir folder(output::exportFolder());
    ASSERT_TRUE(QDir().mkpath(folder.path()));
    // An earlier export with known contents must survive a failed export unchanged.
    QFile previous(exported(output::DailyReportFileName));
    ASSERT_TRUE(previous.open(QIODevice::WriteOnly));
    previous.write("the previous export");
    previous.close();
    // Someone else's file of the same pattern, there before the export.
    QFile foreign(folder.filePath(u8("lu0000foreign.tmp")));
    ASSERT_TRUE(foreign.open(QIODevice::WriteOnly));
    foreign.close();

    // Kills the office once while opening and once while saving, writing first a temporary file of
    // the kind an office leaves behind.
    for (const char *dyingAt : {"open", "save"}) {
        SCOPED_TRACE(dyingAt);
        const output::ExportStepHook kill = [&](output::ExcelSession &session, const QString &step) {
            if (step != u8(dyingAt))
                return;
            // What an office killed in the middle of saving leaves: its own temporary file.
            QFile half(folder.filePath(u8("lu12345abcde.tmp")));
            ASSERT_TRUE(half.open(QIODevice::WriteOnly));
            half.write("half a workbook");
            half.close();
            // Kills the office's whole process group from inside the export step.
            ASSERT_EQ(::kill(-session.officeProcess(), SIGKILL), 0);
        };
        EXPECT_EQ(output::exportWorkbook(templates::TemplateLibrary::DailyReportWorkbook,
                                         output::DailyReportFileName,
                                         output::dailyReportFill(StageKind::Moulding, {reportRow(1)}),
                                         output::EngineSettings::defaults(), kill),
                  ExportResult::EngineFailed);
        // The leftover temporary file from this export is gone, while the file that existed before
        // and the previous export remain.
        EXPECT_EQ(folder.entryList(QDir::Files | QDir::Hidden),
                  QStringList({u8("lu0000foreign.tmp"), output::DailyReportFileName}));
        QFile file(exported(output::DailyReportFileName));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), QByteArray("the previous export"));
    }
    // The next export starts a new office.
    EXPECT_EQ(exportReport(StageKind::Moulding, {reportRow(1)}), ExportResult::Saved);
}

TEST_F(ExportTest, WithoutAnEngineOrAFolderNothingIsWrittenAndNoSuccessIsClaimed)
{
    ASSERT_TRUE(QDir().mkpath(output::exportFolder()));
    QFile previous(exported(output::DailyReportFileName));
    ASSERT_TRUE(previous.open(QIODevice::WriteOnly));
    previous.write("the previous export");
    previous.close();

    // One engine points its plugin path at a missing file, and the other its office program; each
    // must fail as NoEngine.
    output::EngineSettings noPlugin = output::EngineSettings::defaults();
    noPlugin.pluginPath = m_program.filePath(u8("nothing.so"));
    output::EngineSettings noOffice = output::EngineSettings::defaults();
    noOffice.officeProgram = m_program.filePath(u8("soffice"));
    for (const output::EngineSettings &engine : {noPlugin, noOffice}) {
        EXPECT_EQ(exportReport(StageKind::Moulding, {reportRow(1)}, engine), ExportResult::NoEngine);
        QFile file(exported(output::DailyReportFileName));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), QByteArray("the previous export"));
        // Only the previous export is in the folder, so no partial copy was written.
        EXPECT_EQ(QDir(output::exportFolder()).entryList(QDir::Files).size(), 1);  // no half-filled copy left
    }

    // A file where the folder should be.
    ASSERT_TRUE(QDir(output::exportFolder()).removeRecursively());
    QFile blocker(output::exportFolder());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_EQ(exportReport(StageKind::Moulding, {reportRow(1)}), ExportResult::NotWritable);
}

}  // namespace

TEST(TableSheets, ColumnLettersRunPastZ)
{
    // Column indexes are zero-based and run past Z like spreadsheet columns: 26 gives AA, 701
    // gives ZZ as the last two-letter column, and 702 gives AAA.
    const std::pair<int, const char *> cases[] = {{0, "A"}, {25, "Z"}, {26, "AA"}, {51, "AZ"},
                                                  {52, "BA"}, {701, "ZZ"}, {702, "AAA"}};
    for (const auto &[column, letters] : cases)
        EXPECT_EQ(output::columnLetters(column), u8(letters)) << column;
}

TEST(TableSheets, TitlesTableAndFooterGoInOrderNumbersOnlyWherePlain)
{
    output::TableSheet sheet;
    sheet.titleLines = {u8("佛山橡胶厂"), u8("2026年11月")};
    sheet.headers = {u8("作业员"), u8("计件数"), u8("备注")};
    // Covers three kinds of value: a plain decimal, a number with a unit, and a plain number in a
    // column not marked for numbers.
    sheet.rows = {{u8("张三"), u8("12.5"), u8("")}, {u8("李四"), u8("12件"), u8("1")}};
    sheet.numberColumns = {1};
    sheet.footerRows = {{u8("合计"), u8("12.5")}};
    const output::TableSheetLayout layout = output::tableSheetLayout(sheet);
    QStringList written;
    for (const output::TableSheetCell &cell : layout.cells)
        written << cell.reference + u8("=") + cell.text + (cell.number ? u8("#") : u8(""));
    // Title lines fill column A from row 1, the header follows them, then the body and the footer.
    // Empty texts such as C4 are not written, and only plain texts in numberColumns get the number
    // mark.
    EXPECT_EQ(written, QStringList({u8("A1=佛山橡胶厂"), u8("A2=2026年11月"), u8("A3=作业员"), u8("B3=计件数"),
                                    u8("C3=备注"), u8("A4=张三"), u8("B4=12.5#"), u8("A5=李四"), u8("B5=12件"),
                                    u8("C5=1"), u8("A6=合计"), u8("B6=12.5#")}));
    EXPECT_EQ(layout.titleRange, u8("A1"));
    EXPECT_EQ(layout.headerRange, u8("A3:C3"));
    // The table range runs from the header row through the last footer row.
    EXPECT_EQ(layout.tableRange, u8("A3:C6"));
    EXPECT_TRUE(layout.twoDecimalRanges.isEmpty());
    EXPECT_TRUE(layout.widened.isEmpty());

    // Money with two decimals over the body and footer; a column to sign in at least 40 mm.
    sheet.twoDecimalColumns = {1};
    sheet.minimumMillimetres.insert(2, 40);
    const output::TableSheetLayout formatted = output::tableSheetLayout(sheet);
    // The two-decimal range skips the header and covers body and footer rows 4 to 6.
    EXPECT_EQ(formatted.twoDecimalRanges, QStringList({u8("B4:B6")}));
    ASSERT_EQ(formatted.widened.size(), 1);
    // The widened range runs from the header to the footer in column C, with the 40 mm minimum.
    EXPECT_EQ(formatted.widened[0].first, u8("C3:C6"));
    EXPECT_EQ(formatted.widened[0].second, 40.0);
}

TEST_F(ExportTest, TableSheetsAreWrittenWithoutATemplateOneTabEach)
{
    output::TableSheet first;
    first.sheetName = u8("2026年11月");
    first.titleLines = {u8("计件工资表")};
    first.headers = {u8("作业员"), u8("工资"), u8("签名")};
    first.rows = {{u8("张三"), u8("252.72"), u8("")}, {u8("=1+1"), u8("1-2"), u8("")}};
    first.numberColumns = {1};
    first.footerRows = {{u8("合计"), u8("252.72")}};
    output::TableSheet second;
    second.sheetName = u8("明细");
    second.headers = {u8("日期")};
    second.rows = {{u8("2026-11-03")}};
    // No template is used: each TableSheet becomes its own tab, named by sheetName, in the given
    // order.
    ASSERT_EQ(output::exportTableSheets({first, second}, u8("计件工资.xls")), ExportResult::Saved);

    Workbook workbook = Workbook::fromFile(exported(u8("计件工资.xls")));
    ASSERT_TRUE(workbook.isOpen());
    EXPECT_EQ(workbook.sheetNames(), QStringList({u8("2026年11月"), u8("明细")}));
    workbook.selectSheet(0);
    // With one title line the header is row 2 and the body starts at row 3.
    EXPECT_EQ(workbook.text(u8("A1")), u8("计件工资表"));
    EXPECT_EQ(workbook.text(u8("C2")), u8("签名"));
    EXPECT_EQ(workbook.text(u8("A3")), u8("张三"));
    EXPECT_EQ(workbook.cell(u8("B3"))->type, FREEXL_CELL_DOUBLE);
    EXPECT_DOUBLE_EQ(workbook.cell(u8("B3"))->value.double_value, 252.72);
    EXPECT_EQ(workbook.text(u8("A4")), u8("=1+1"));  // a text that looks like a formula stays a text
    EXPECT_EQ(workbook.text(u8("B4")), u8("1-2"));
    EXPECT_EQ(workbook.text(u8("A5")), u8("合计"));
    workbook.selectSheet(1);
    EXPECT_EQ(workbook.text(u8("A2")), u8("2026-11-03"));

    const biff::SheetLayout layout = layoutOf(u8("计件工资.xls"));
    // Header cells are bold and body cells are not.
    EXPECT_TRUE(layout.cells.value(u8("A2")).bold);
    EXPECT_FALSE(layout.cells.value(u8("A3")).bold);
    // Body and footer cells are ruled.
    EXPECT_EQ(layout.cells.value(u8("B4")).left, 1);  // ruled
    EXPECT_EQ(layout.cells.value(u8("C5")).bottom, 1);
    // Only the finished file is left.
    EXPECT_EQ(QDir(output::exportFolder()).entryList(QDir::Files | QDir::Hidden), QStringList({u8("计件工资.xls")}));
}
