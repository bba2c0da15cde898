#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>

// Reads the layout of the first sheet of an Excel 97-2003 workbook (BIFF8 in a compound document): what a
// spreadsheet program uses to draw and print it, which FreeXL does not report.
namespace biff {

struct CellFormat {
    QString fontName;
    double fontPoints = 0;
    bool bold = false;
    int horizontal = 0;  // 0 general, 1 left, 2 centre, 3 right
    int vertical = 0;    // 0 top, 1 centre, 2 bottom
    bool wrap = false;
    int left = 0, right = 0, top = 0, bottom = 0;  // line styles: 0 none, 1 thin
};

struct SheetLayout {
    QString name;
    QMap<int, int> columnWidths;   // column index -> width in 1/256 of a character (COLINFO)
    QMap<int, double> rowHeights;  // row index -> points (ROW)
    double defaultRowHeight = 0;   // points
    QList<QString> merges;         // "A1:S1"
    int paperSize = -1;            // 9 is A4
    int scale = 0;                 // percent
    bool landscape = false;
    double leftMargin = -1, rightMargin = -1, topMargin = -1, bottomMargin = -1;  // inches
    bool centredHorizontally = false;
    bool centredVertically = false;
    QString header, footer;
    QMap<QString, CellFormat> cells;  // "A1" -> format of every cell record
    QList<int> objectTypes;           // OBJ records: 0 group, 6 text box, 8 picture
    QList<QString> textBoxTexts;
};

// The layout, or empty when bytes are not such a workbook.
std::optional<SheetLayout> readFirstSheet(const QByteArray &bytes);

// Width in characters as Excel shows it for a workbook whose standard font has 8-pixel digits (宋体 11).
double excelCharacters(int widthIn256ths);

}  // namespace biff
