/*
 * Lays out two printable grids for a pay sheet: a table to sign, with one row per registered
 * operator plus a totals row, and a run of pay slips, one per operator. Both use the on-screen
 * table's columns before its note column, drop the defect columns, size each column to its widest
 * text and print on A4 landscape. Unregistered rows appear in neither grid. The slips are stacked
 * down one grid, and a page end is placed after a cutting gap whenever the next slip would
 * overflow the page height.
 */
#include "payroll/paysheetpaper.h"

#include "payroll/paysheettable.h"
#include "text/gbk.h"

#include <algorithm>

namespace varnok::payroll {

namespace {

using output::PrintGrid;

// Lengths in tenths of a millimetre, as the page table has them.
constexpr double FontSize = 30;          // about 8.5 points
constexpr double HalfCharacter = 15;     // a digit or Latin letter at FontSize; a Chinese one is two
constexpr double CellPadding = 30;
constexpr double SignatureWidth = 400;   // 40 mm to sign in
constexpr double SignedRowHeight = 90;   // 9 mm
constexpr double Margin = 150;

constexpr int A4 = static_cast<int>(output::Paper::A4);
constexpr int Landscape = 1;

// Width follows the text's GBK length, one unit per Latin character: "12.50" needs 5 × 15 + 30 =
// 105.
double textWidth(const QString &text)
{
    return text::gbkLength(text) * HalfCharacter + CellPadding;
}

// Each column as wide as its widest text.
void fitColumns(PrintGrid &grid, const QList<QStringList> &rows)
{
    // Grid columns count from 1 and cell lists from 0. A missing cell counts as empty and gets
    // only the padding. Callers pass the title row with the body so titles fit too.
    for (int c = 1; c <= grid.columnCount(); ++c) {
        double width = 0;
        for (const QStringList &cells : rows)
            width = std::max(width, textWidth(cells.value(c - 1)));
        grid.setColumnWidth(c, width);
    }
}

void landscapePage(PrintGrid &grid)
{
    output::PrintPageSettings &page = grid.pageSettings();
    page.paper = A4;
    page.orientation = Landscape;
    page.leftMargin = page.rightMargin = page.topMargin = page.bottomMargin = Margin;
    page.pageNumberAt = static_cast<int>(output::PageNumberAt::TopRight);
    // The available width is the landscape A4 width minus both side margins, compared against the
    // grid's total column width.
    const double room = output::paperSize(A4, Landscape).width() - 2 * Margin;
    // A sheet wider than the paper shrinks to it (never below a readable size).
    page.scale = grid.totalWidth() > room ? -1 : 100;
}

QStringList picked(const QStringList &cells, const QList<int> &columns)
{
    // Indices past the end give empty text.
    QStringList out;
    for (int c : columns)
        out << cells.value(c);
    return out;
}

QString sheetTitle(const PaperHeading &heading, const QString &what)
{
    // Trimming drops the leading space when there is no company name.
    return QStringLiteral("%1 %2%3").arg(heading.company, monthCaption(heading.month), what).trimmed();
}

// A row of grid with texts from column 1 on, in one font and alignment.
void putRow(PrintGrid &grid, int row, const QStringList &texts, double fontSize, bool bold, Qt::Alignment alignment)
{
    // Each cell keeps its own text, unlike putLine, which merges the whole row into one cell.
    for (int c = 1; c <= grid.columnCount(); ++c)
        grid.setText(row, c, texts.value(c - 1));
    const QRect block = PrintGrid::block(row, 1, row, grid.columnCount());
    grid.setFont(block, QStringLiteral("宋体"), fontSize, bold);
    grid.setAlignment(block, alignment);
}

void putLine(PrintGrid &grid, int row, const QString &text, double fontSize, bool bold, Qt::Alignment alignment)
{
    const QRect block = PrintGrid::block(row, 1, row, grid.columnCount());
    grid.merge(block);
    grid.setText(row, 1, text);
    grid.setFont(block, QStringLiteral("宋体"), fontSize, bold);
    grid.setAlignment(block, alignment);
}

}  // namespace

QList<int> paperColumns()
{
    const QStringList headers = paySheetHeaders();
    QList<int> columns;
    // Keeps every column before the note column except those whose header ends in 不良, in table
    // order.
    for (int c = 0; c < payNoteColumn(); ++c) {
        if (!headers[c].endsWith(QStringLiteral("不良")))
            columns << c;
    }
    return columns;
}

PrintGrid paySheetPaper(const PaySheet &sheet, const PaperHeading &heading)
{
    const QList<int> columns = paperColumns();
    QList<QStringList> body;
    for (const PayRow &row : sheet.rows)
        body << picked(payRowCells(row), columns) + QStringList{QString()};
    body << picked(payTotalCells(sheet.rows), columns) + QStringList{QString()};
    const QStringList titles = picked(paySheetHeaders(), columns) + QStringList{QStringLiteral("签名")};

    PrintGrid grid = PrintGrid::emptyTemplate();
    grid.insertColumns(2, static_cast<int>(titles.size()) - 2);
    grid.appendRows(static_cast<int>(body.size()), SignedRowHeight);
    fitColumns(grid, body + QList<QStringList>{titles});
    // The signature column is the last one. Its fixed width is set after fitColumns, replacing the
    // width fitted to its title.
    const int signature = grid.columnCount();
    grid.setColumnWidth(signature, SignatureWidth);

    // Row 1 holds the title, row 2 the state and maker, and row 3 the column titles;
    // setHeaderRows(3) repeats all three on every page, and the body starts at row 4.
    putLine(grid, 1, sheetTitle(heading, QStringLiteral("计件工资表")), 55, true, Qt::AlignCenter);
    grid.setRowHeight(1, 130);
    putLine(grid, 2, QStringLiteral("%1    制表：%2").arg(heading.state, heading.madeBy).trimmed(), 28, false,
            Qt::AlignLeft | Qt::AlignBottom);
    grid.setRowHeight(2, 60);
    putRow(grid, 3, titles, FontSize, true, Qt::AlignCenter);
    grid.setRowHeight(3, 70);
    const int first = 4;
    const int last = first + static_cast<int>(body.size()) - 1;
    for (int i = 0; i < body.size(); ++i)
        putRow(grid, first + i, body[i], FontSize, i == body.size() - 1, Qt::AlignRight | Qt::AlignVCenter);
    // Who, left; the figures right.
    grid.setAlignment(PrintGrid::block(first, 1, last, 3), Qt::AlignLeft | Qt::AlignVCenter);
    // Cell lines run from the column titles through the totals, signature column included, leaving
    // rows 1 and 2 unruled.
    grid.addLines(PrintGrid::block(3, 1, last, signature), output::AllLines);
    grid.setHeaderRows(3);
    landscapePage(grid);
    return grid;
}

PrintGrid paySlipsPaper(const PaySheet &sheet, const PaperHeading &heading)
{
    const QList<int> figures = paperColumns().mid(3);  // after 工号, 作业员, 部门
    const QStringList titles = picked(paySheetHeaders(), figures);
    QList<QStringList> cells;
    for (const PayRow &row : sheet.rows)
        cells << picked(payRowCells(row), figures);

    PrintGrid grid = PrintGrid::emptyTemplate();
    grid.insertColumns(2, static_cast<int>(titles.size()) - 2);
    fitColumns(grid, cells + QList<QStringList>{titles});
    // There are no repeated header rows, because each slip carries its own titles.
    grid.setHeaderRows(0);
    landscapePage(grid);
    const output::PrintPageSettings &page = grid.pageSettings();
    // The room is the printable height, in the same tenths of a millimetre as the row heights.
    const double room = output::paperSize(page.paper, page.orientation).height() - page.topMargin - page.bottomMargin;

    // Appends rows one at a time until the wanted row exists, then sets its height.
    const auto rowAt = [&grid](int row, double height) {
        while (grid.rowCount() < row)
            grid.appendRows(1);
        grid.setRowHeight(row, height);
    };
    int row = 0;
    double used = 0;
    int lastSpacer = 0;
    for (int i = 0; i < sheet.rows.size(); ++i) {
        const PayRow &person = sheet.rows[i];
        const QString note = payRowCells(person).value(payNoteColumn());
        // Heading 80, titles 60, figures 70, an optional note 60 and a cutting gap 80 give 290
        // without a note and 350 with one.
        const double height = 80 + 60 + 70 + (note.isEmpty() ? 0 : 60) + 80;
        // A slip that would not fit starts the next page.
        if (lastSpacer > 0 && used + height > room) {
            // The page ends after the previous slip's gap row. lastSpacer is zero before the first
            // slip, so the first slip never forces a page end, and a slip taller than the page is
            // placed anyway.
            grid.setPageEndsAfter(lastSpacer);
            used = 0;
        }
        used += height;
        const int top = row + 1;
        rowAt(top, 80);
        putLine(grid, top, QStringLiteral("%1    工号：%2    姓名：%3    部门：%4")
                               .arg(sheetTitle(heading, QStringLiteral("工资条")), person.staffNumber,
                                    person.operatorName, person.department),
                32, true, Qt::AlignLeft | Qt::AlignVCenter);
        rowAt(top + 1, 60);
        putRow(grid, top + 1, titles, 28, true, Qt::AlignCenter);
        rowAt(top + 2, 70);
        // cells[i] lines up with sheet.rows[i], since both were built from the same list in the
        // same order.
        putRow(grid, top + 2, cells[i], FontSize, false, Qt::AlignCenter);
        int bottom = top + 2;
        if (!note.isEmpty()) {
            rowAt(++bottom, 60);
            putLine(grid, bottom, QStringLiteral("提示：") + note, 28, false, Qt::AlignLeft | Qt::AlignVCenter);
        }
        // The lines frame only the slip's own rows; the gap row below stays unruled.
        grid.addLines(PrintGrid::block(top, 1, bottom, grid.columnCount()), output::AllLines);
        // Room to cut the slips apart.
        rowAt(bottom + 1, 80);
        lastSpacer = bottom + 1;
        row = lastSpacer;
    }
    return grid;
}

}  // namespace varnok::payroll
