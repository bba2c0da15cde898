/*
 * Turns a TableSheet into cell references and formatting ranges, then writes each sheet into a new
 * workbook through exportThroughOffice. Rows are counted from 1 in this order: title lines, one
 * header row, body rows, then footer rows, all starting in column A.
 */
#include "output/tablesheetexport.h"

#include "output/exportsheets.h"

namespace varnok::output {

QString columnLetters(int column)
{
    QString letters;
    // Letters in base 26 with no zero digit. For column 27, n=28 gives 'B', then n=27/26=1 gives
    // 'A', so the result is "AB".
    for (int n = column + 1; n > 0; n = (n - 1) / 26)
        letters.prepend(QChar(u'A' + (n - 1) % 26));
    return letters;
}

TableSheetLayout tableSheetLayout(const TableSheet &sheet)
{
    TableSheetLayout layout;
    const auto cell = [](int column, int row) { return columnLetters(column) + QString::number(row); };
    int row = 1;
    for (const QString &line : sheet.titleLines)
        layout.cells.append({cell(0, row++), line, false});
    if (!sheet.titleLines.isEmpty())
        layout.titleRange = cell(0, 1);
    // With no title lines, the header is row 1.
    const int headerRow = row;
    for (int column = 0; column < sheet.headers.size(); ++column)
        layout.cells.append({cell(column, row), sheet.headers[column], false});
    ++row;
    const auto addRows = [&](const std::vector<QStringList> &rows) {
        for (const QStringList &texts : rows) {
            // Texts beyond the header count are dropped, and empty texts leave their cell
            // unwritten; the row still advances.
            for (int column = 0; column < texts.size() && column < sheet.headers.size(); ++column) {
                const QString &text = texts[column];
                if (text.isEmpty())
                    continue;
                // A column listed in numberColumns still gets plain text wherever plainNumber
                // rejects the text.
                const bool number = sheet.numberColumns.contains(column) && plainNumber(text).has_value();
                layout.cells.append({cell(column, row), text, number});
            }
            ++row;
        }
    };
    addRows(sheet.rows);
    addRows(sheet.footerRows);
    // With no headers, lastColumn is 0, so the ranges still name column A.
    const int lastColumn = std::max(0, static_cast<int>(sheet.headers.size()) - 1);
    // Two-decimal ranges are made only when at least one body or footer row exists. For example,
    // with the header on row 3 and two rows, column C gives C4:C5.
    if (row - 1 > headerRow) {
        for (int column : sheet.twoDecimalColumns)
            layout.twoDecimalRanges << cell(column, headerRow + 1) + QLatin1Char(':') + cell(column, row - 1);
    }
    for (auto it = sheet.minimumMillimetres.cbegin(); it != sheet.minimumMillimetres.cend(); ++it)
        layout.widened.append({cell(it.key(), headerRow) + QLatin1Char(':') + cell(it.key(), row - 1), it.value()});
    layout.headerRange = cell(0, headerRow) + QLatin1Char(':') + cell(lastColumn, headerRow);
    layout.tableRange = cell(0, headerRow) + QLatin1Char(':') + cell(lastColumn, row - 1);
    return layout;
}

ExportResult exportTableSheets(const QList<TableSheet> &sheets, const QString &fileName, const EngineSettings &engine,
                               const ExportStepHook &beforeStep)
{
    return exportThroughOffice(fileName, {}, engine, beforeStep, [&](ExcelSession &session) {
        for (int index = 0; index < sheets.size(); ++index) {
            // A sheet that cannot be selected or named ends the export as a failed fill.
            if (!session.useSheet(index, sheets[index].sheetName))
                return false;
            const TableSheetLayout layout = tableSheetLayout(sheets[index]);
            for (const TableSheetCell &cell : layout.cells) {
                if (cell.number)
                    session.setCellNumber(cell.reference, *plainNumber(cell.text));
                else
                    session.setCellValue(cell.reference, cell.text);
            }
            session.setFont(layout.tableRange, QStringLiteral("宋体"), 10);
            // The header font is set after the table's, so the bold stays on the header row.
            session.setFont(layout.headerRange, QStringLiteral("宋体"), 10, {}, true);
            if (!layout.titleRange.isEmpty())
                session.setFont(layout.titleRange, QStringLiteral("宋体"), 14, {}, true);
            session.drawGrid(layout.tableRange);
            for (const QString &range : layout.twoDecimalRanges)
                session.setNumberFormat(range, QStringLiteral("0.00"));
            // The auto-fit comes before the least widths are applied, so those widths are not
            // narrowed again.
            session.autoFit(layout.tableRange, 1);
            for (const auto &[range, millimetres] : layout.widened)
                session.widenColumns(range, millimetres);
            if (sheets[index].across)
                session.printAcross();
            session.fitPageWidth();
        }
        return true;
    });
}

}  // namespace varnok::output
