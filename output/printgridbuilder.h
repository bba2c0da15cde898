#pragma once

#include "output/formulacolumns.h"
#include "output/printgrid.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace varnok::output {

// What a list gives to be printed.
struct PrintSource {
    QStringList titles;
    QList<int> columnWidths;          // pixels, one per title
    QList<Qt::Alignment> alignments;  // horizontal alignment of each column's cells
    QList<QStringList> rows;          // every row's cell texts
    bool hasCheckBoxes = false;       // only the checked rows are printed then
    QList<bool> checked;              // per row, with check boxes
    double fontPointSize = 9;
};

enum class SummaryMode { None, Total, Statistics };  // 零, 一, 二

struct PrintColours {
    int mode = 0;  // 0 none, 1 built-in scheme, 2 rows, 3 columns
    QColor title, odd, even;
};

struct TitleFont {
    QString face = QStringLiteral("宋体");
    QColor colour = Qt::black;
    bool bold = true;
    double size = 60;  // grid units
};

// The choices of the print settings window.
struct PrintSettings {
    QList<int> columns;  // printed list columns, in list order
    bool sequence = false;
    QList<FormulaColumn> formulas;
    int formulaDecimals = 2;
    bool formulaSeparators = false;
    QString title;
    TitleFont titleFont;
    QStringList headerParts;
    QStringList footerParts;
    QString remark;
    int paper = 0;
    int orientation = 0;
    int lineType = 1;     // 1 to 4, 0 none
    int rowsPerPage = 0;  // 0: automatic
    int pageNumberAt = 0;
    double fontSize = 30;
    bool centre = false;
    SummaryMode summary = SummaryMode::None;
    QStringList statisticsTitles;
    int statisticsDecimals = 2;
    bool statisticsSeparators = false;
    PrintColours colours;
};

// A message the builder has for the user on the way.
struct PrintNote {
    QString title;
    QString text;
};

struct BuiltGrid {
    PrintGrid grid;
    QList<PrintNote> notes;  // in the order they came up
    bool fitsPage = true;    // false: ask whether to shrink to the page width
    double width = 0;        // the table's width
};

// Texts a header or footer may have at most.
inline constexpr int MaxHeaderParts = 3;

// Header and footer texts are split into parts at each "|"; an empty text has none.
QStringList splitParts(const QString &text);

// Why the settings cannot be previewed: the message box, the tab to show and the control to focus.
struct PrintRefusal {
    QString title;
    QString text;
    int tab = 0;
    QString focus;
};

// The checks made before anything is stored or built, in their order: the two decimal counts
// (texts as typed, -3 to 3) and the part counts of header and footer.
std::optional<PrintRefusal> checkPrintInput(const QString &statisticsDecimals, const QString &formulaDecimals,
                                            const QStringList &headerParts, const QStringList &footerParts);

// The header or footer parts spread over a table width: the joined parts when they fill the
// width (cut at a whole character, a Chinese one counting two; tooLong tells), else the parts with
// equal runs of spaces between them.
QString spreadParts(const QStringList &parts, double tableWidth, bool *tooLong = nullptr);

// The rows a list prints: the checked ones when it has check boxes, else all.
QList<int> rowsToPrint(const PrintSource &source);

// Builds the page table of the list with the settings, up to the page settings: paper and
// orientation are set, and fitsPage tells whether the table fits the page width.
BuiltGrid buildPrintGrid(const PrintSource &source, const PrintSettings &settings);

// As buildPrintGrid, but a table too wide for portrait paper is laid out across the paper
// (settings.orientation becomes landscape), where it fits or needs less shrinking.
BuiltGrid buildReadablePrintGrid(const PrintSource &source, PrintSettings &settings);

// The page settings once the table fits the page (shrink false) or the user agreed to shrink it.
void applyPageSettings(PrintGrid &grid, const PrintSettings &settings, double tableWidth, bool shrink);

// Inserts footer rows: after every rowsPerPage-th data row and one at the end; with rowsPerPage 0,
// where the page height of the grid's paper runs out. Data rows start at row 4.
void addPageFooters(PrintGrid &grid, const QString &footer, double fontSize, int rowsPerPage, int dataRows,
                    double titleFontSize);

}  // namespace varnok::output
