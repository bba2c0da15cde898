#pragma once

#include "output/reportexport.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <vector>

// Exports of a window's own table, with no template of the library: title lines, a ruled table and
// the rows after it (totals, signatures), one sheet each.
namespace varnok::output {

struct TableSheet {
    QString sheetName;                     // the tab's name
    QStringList titleLines;                // rows above the table, the first one bold: plant, title, period
    QStringList headers;                   // the table's header row
    std::vector<QStringList> rows;         // the body, one text per header
    QList<int> numberColumns;              // columns (0-based) written as numbers where the text is a plain one
    std::vector<QStringList> footerRows;   // rows after the table, in its columns: totals, signature lines
    QList<int> twoDecimalColumns;          // number columns always shown with two decimals (money, hours)
    QMap<int, double> minimumMillimetres;  // columns at least this wide (a column to sign in)
    bool across = false;                   // printed across the paper
};

// One cell as the sheet gets it.
struct TableSheetCell {
    QString reference;  // "B4"
    QString text;
    bool number = false;
};

// Where a sheet's texts go and how it is formatted, worked out from the sheet alone.
struct TableSheetLayout {
    QList<TableSheetCell> cells;
    QString titleRange;  // the first title line, bold and larger
    QString tableRange;  // header, body and footer: ruled, fitted
    QString headerRange;  // bold
    QStringList twoDecimalRanges;  // body and footer of each two-decimal column
    QList<std::pair<QString, double>> widened;  // a column's range and its least width in millimetres
};
TableSheetLayout tableSheetLayout(const TableSheet &sheet);

// "A" for column 0, "Z" for 25, "AA" for 26.
QString columnLetters(int column);

// Writes the sheets into a new Excel 97 workbook fileName in exportFolder(), with the program's one
// office; written under another name and renamed only once saved, as exportWorkbook does.
ExportResult exportTableSheets(const QList<TableSheet> &sheets, const QString &fileName,
                               const EngineSettings &engine = EngineSettings::defaults(),
                               const ExportStepHook &beforeStep = {});

}  // namespace varnok::output
