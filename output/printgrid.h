#pragma once

#include <QColor>
#include <QList>
#include <QRect>
#include <QSizeF>
#include <QString>
#include <Qt>

namespace varnok::output {

// Border lines of a block, as a mask.
enum BorderLine : int {
    LeftEdge = 1,
    TopEdge = 2,
    RightEdge = 4,
    BottomEdge = 8,
    InnerVertical = 16,
    InnerHorizontal = 32,
    AllLines = 63,
};

// The paper choices, in the order the settings window lists them.
enum class Paper { Default = 0, A3 = 1, A4 = 2, A5 = 3 };

enum class PageNumberAt { None = 0, TopLeft = 1, TopCentre = 2, TopRight = 3 };

// The smallest text a printout shows: 8 points, in tenths of a millimetre.
inline constexpr double MinimumPrintedFont = 8 * 254.0 / 72;

// One cell. Lengths and font sizes are in tenths of a millimetre.
struct PrintCell {
    QString text;
    QString face = QStringLiteral("宋体");
    double fontSize = 30;
    bool bold = false;
    QColor textColour = Qt::black;
    QColor background;  // invalid: none
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool left = false, top = false, right = false, bottom = false;
    // The value a formula column computed, so that sums never read back formatted text.
    bool hasNumber = false;
    double number = 0;
};

struct PrintPageSettings {
    int paper = 0;        // Paper
    int orientation = 0;  // 0 portrait, 1 landscape
    double leftMargin = 230, topMargin = 230, rightMargin = 230, bottomMargin = 230;
    int pageNumberAt = 0;  // PageNumberAt
    int rowsPerPage = 0;   // 0: as many as fit
    int scale = 100;       // 100 natural size, -1 shrink to the page width (never below MinimumPrintedFont)
};

// A page table: rows and columns numbered from 1, cells with fonts, colours, alignment and border
// lines, merged blocks, leading rows repeated on every page, and the page settings.
class PrintGrid {
public:
    // The empty table every printout starts from: title, header and column-title rows, two columns.
    static PrintGrid emptyTemplate();

    int rowCount() const { return static_cast<int>(m_rowHeights.size()); }
    int columnCount() const { return static_cast<int>(m_columnWidths.size()); }

    const PrintCell &cell(int row, int column) const;
    PrintCell &cell(int row, int column);
    QString text(int row, int column) const { return cell(row, column).text; }
    void setText(int row, int column, const QString &text) { cell(row, column).text = text; }

    double rowHeight(int row) const { return m_rowHeights[row - 1]; }
    void setRowHeight(int row, double height) { m_rowHeights[row - 1] = height; }
    double columnWidth(int column) const { return m_columnWidths[column - 1]; }
    void setColumnWidth(int column, double width) { m_columnWidths[column - 1] = width; }
    double totalWidth() const;

    // Inserts count columns so that the first new one is column at; new cells copy the template font.
    void insertColumns(int at, int count, double width = 312);
    void deleteColumn(int column);
    void appendRows(int count, double height = 59);
    // Inserts a row so that it becomes row at; the rows from at on move down.
    void insertRow(int at, double height = 59);

    // Block operations; block is rows top..bottom and columns left..right, as a QRect of (column, row).
    static QRect block(int top, int left, int bottom, int right)
    {
        return QRect(QPoint(left, top), QPoint(right, bottom));
    }
    void setFont(const QRect &block, const QString &face, double size, bool bold);
    void setFontSize(const QRect &block, double size);
    void setBold(const QRect &block, bool bold);
    void setTextColour(const QRect &block, const QColor &colour);
    void setBackground(const QRect &block, const QColor &colour);
    void setAlignment(const QRect &block, Qt::Alignment alignment);
    void addLines(const QRect &block, int mask);
    void removeLines(const QRect &block, int mask);
    void merge(const QRect &block);
    const QList<QRect> &merges() const { return m_merges; }
    // The merged block a cell lies in, or the cell alone.
    QRect blockAt(int row, int column) const;

    // A row after which a new page begins (a footer row).
    bool pageEndsAfter(int row) const { return m_pageEnds[row - 1]; }
    void setPageEndsAfter(int row, bool ends = true) { m_pageEnds[row - 1] = ends; }

    int headerRows() const { return m_headerRows; }
    void setHeaderRows(int rows) { m_headerRows = rows; }

    PrintPageSettings &pageSettings() { return m_page; }
    const PrintPageSettings &pageSettings() const { return m_page; }

private:
    void setLines(const QRect &block, int mask, bool on);
    QRect clipped(const QRect &block) const;

    QList<double> m_rowHeights;
    QList<bool> m_pageEnds;  // by row
    QList<double> m_columnWidths;
    QList<QList<PrintCell>> m_cells;  // by row, then column
    QList<QRect> m_merges;
    int m_headerRows = 0;
    PrintPageSettings m_page;
};

// The paper in tenths of a millimetre for the paper choice and orientation; the default paper is A4.
QSizeF paperSize(int paper, int orientation);
// The page the table may use, as the preview reports it: the paper less 10 mm on every side.
QSizeF reportedPageSize(int paper, int orientation);

// The rows of each printed page after the repeated header rows, in order. A page ends when the next
// row would not fit, when it holds the rows-per-page setting, or after a row marked to end it; it
// always holds at least one row.
QList<QList<int>> pageBodies(const PrintGrid &grid);
// Tenths of a millimetre of paper per grid unit: 1, or less when the table shrinks to the page
// width, but never so much that a text prints below MinimumPrintedFont.
double printScale(const PrintGrid &grid);
// The columns of each page across (first, last): all on one when the table fits the page width at
// its scale, else as many as fit on each, the rows' pages repeated for each.
QList<std::pair<int, int>> pageColumns(const PrintGrid &grid);

}  // namespace varnok::output
