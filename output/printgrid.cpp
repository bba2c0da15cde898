/*
 * Implements PrintGrid, a 1-based table whose row heights, page-end flags and cell rows are kept
 * as parallel lists of the same length. Merged blocks are stored as rectangles, which column and
 * row edits shift or resize. printScale, pageColumns and pageBodies share paperSize and the page
 * settings: the scale sets the room, columns are split across pages by width, and rows are split
 * by height after the repeated header rows.
 */
#include "output/printgrid.h"

#include <QPageSize>
#include <algorithm>
#include <cmath>

namespace varnok::output {

PrintGrid PrintGrid::emptyTemplate()
{
    PrintGrid grid;
    // Two columns 312 wide and three rows 59 high, in tenths of a millimetre.
    grid.m_columnWidths = {312, 312};
    grid.appendRows(3, 59);
    return grid;
}

const PrintCell &PrintGrid::cell(int row, int column) const
{
    // row and column are 1-based; callers must keep them within rowCount and columnCount.
    return m_cells[row - 1][column - 1];
}

PrintCell &PrintGrid::cell(int row, int column)
{
    return m_cells[row - 1][column - 1];
}

double PrintGrid::totalWidth() const
{
    double width = 0;
    for (double w : m_columnWidths)
        width += w;
    return width;
}

void PrintGrid::insertColumns(int at, int count, double width)
{
    for (int i = 0; i < count; ++i) {
        // Inserting count times at the same index leaves the new columns at positions at to
        // at+count-1.
        m_columnWidths.insert(at - 1, width);
        for (auto &row : m_cells)
            row.insert(at - 1, PrintCell());
    }
    // Blocks starting at or after at move right; a block spanning at widens. For example, a block
    // over columns 3 to 5 with 2 columns inserted at 4 ends at 7.
    for (QRect &merge : m_merges) {
        if (merge.left() >= at)
            merge.translate(count, 0);
        else if (merge.right() >= at)
            merge.setRight(merge.right() + count);
    }
}

void PrintGrid::deleteColumn(int column)
{
    m_columnWidths.removeAt(column - 1);
    for (auto &row : m_cells)
        row.removeAt(column - 1);
    // The loop runs backwards so that removeAt does not skip the next block.
    for (qsizetype i = m_merges.size() - 1; i >= 0; --i) {
        QRect &merge = m_merges[i];
        if (merge.left() > column)
            merge.translate(-1, 0);
        else if (merge.right() >= column)
            merge.setRight(merge.right() - 1);
        // A block reduced to no width or to one cell is no longer a merge and is dropped.
        if (merge.width() < 1 || (merge.width() == 1 && merge.height() == 1))
            m_merges.removeAt(i);
    }
}

void PrintGrid::appendRows(int count, double height)
{
    for (int i = 0; i < count; ++i) {
        m_rowHeights.append(height);
        m_pageEnds.append(false);
        m_cells.append(QList<PrintCell>(columnCount()));
    }
}

void PrintGrid::insertRow(int at, double height)
{
    // An out-of-range position is clamped, so the row goes first or last instead.
    at = std::clamp(at, 1, rowCount() + 1);
    m_rowHeights.insert(at - 1, height);
    m_pageEnds.insert(at - 1, false);
    m_cells.insert(at - 1, QList<PrintCell>(columnCount()));
    for (QRect &merge : m_merges) {
        if (merge.top() >= at)
            merge.translate(0, 1);
        else if (merge.bottom() >= at)
            merge.setBottom(merge.bottom() + 1);
    }
}

QRect PrintGrid::clipped(const QRect &block) const
{
    // Blocks are cut to the existing cells, so a block reaching past an edge changes only the
    // cells inside, and one wholly outside changes nothing.
    return block.intersected(QRect(1, 1, columnCount(), rowCount()));
}

void PrintGrid::setFont(const QRect &block, const QString &face, double size, bool bold)
{
    const QRect b = clipped(block);
    for (int r = b.top(); r <= b.bottom(); ++r)
        for (int c = b.left(); c <= b.right(); ++c) {
            cell(r, c).face = face;
            cell(r, c).fontSize = size;
            cell(r, c).bold = bold;
        }
}

void PrintGrid::setFontSize(const QRect &block, double size)
{
    const QRect b = clipped(block);
    for (int r = b.top(); r <= b.bottom(); ++r)
        for (int c = b.left(); c <= b.right(); ++c)
            cell(r, c).fontSize = size;
}

void PrintGrid::setBold(const QRect &block, bool bold)
{
    const QRect b = clipped(block);
    for (int r = b.top(); r <= b.bottom(); ++r)
        for (int c = b.left(); c <= b.right(); ++c)
            cell(r, c).bold = bold;
}

void PrintGrid::setTextColour(const QRect &block, const QColor &colour)
{
    const QRect b = clipped(block);
    for (int r = b.top(); r <= b.bottom(); ++r)
        for (int c = b.left(); c <= b.right(); ++c)
            cell(r, c).textColour = colour;
}

void PrintGrid::setBackground(const QRect &block, const QColor &colour)
{
    const QRect b = clipped(block);
    for (int r = b.top(); r <= b.bottom(); ++r)
        for (int c = b.left(); c <= b.right(); ++c)
            cell(r, c).background = colour;
}

void PrintGrid::setAlignment(const QRect &block, Qt::Alignment alignment)
{
    const QRect b = clipped(block);
    for (int r = b.top(); r <= b.bottom(); ++r)
        for (int c = b.left(); c <= b.right(); ++c)
            cell(r, c).alignment = alignment;
}

void PrintGrid::setLines(const QRect &block, int mask, bool on)
{
    const QRect b = clipped(block);
    for (int r = b.top(); r <= b.bottom(); ++r)
        for (int c = b.left(); c <= b.right(); ++c) {
            PrintCell &x = cell(r, c);
            // Outer sides of the block follow the edge bits and sides between its cells follow the
            // inner bits. In a 1x2 block with InnerVertical, the left cell's right and the right
            // cell's left are both set.
            if (mask & (c == b.left() ? LeftEdge : InnerVertical))
                x.left = on;
            if (mask & (c == b.right() ? RightEdge : InnerVertical))
                x.right = on;
            if (mask & (r == b.top() ? TopEdge : InnerHorizontal))
                x.top = on;
            if (mask & (r == b.bottom() ? BottomEdge : InnerHorizontal))
                x.bottom = on;
        }
}

void PrintGrid::addLines(const QRect &block, int mask)
{
    setLines(block, mask, true);
}

void PrintGrid::removeLines(const QRect &block, int mask)
{
    setLines(block, mask, false);
}

void PrintGrid::merge(const QRect &block)
{
    const QRect b = clipped(block);
    // A single cell or an empty block is not merged.
    if (b.isEmpty() || (b.width() == 1 && b.height() == 1))
        return;
    // Any merge overlapping the new block is removed, so merges never overlap; blockAt relies on
    // that when it returns the first match.
    for (qsizetype i = m_merges.size() - 1; i >= 0; --i)
        if (m_merges[i].intersects(b))
            m_merges.removeAt(i);
    m_merges.append(b);
}

QRect PrintGrid::blockAt(int row, int column) const
{
    for (const QRect &merge : m_merges)
        if (merge.contains(column, row))
            return merge;
    return QRect(column, row, 1, 1);
}

QSizeF paperSize(int paper, int orientation)
{
    // Default falls through to A4, as does A4 itself.
    QPageSize::PageSizeId id = QPageSize::A4;
    if (paper == static_cast<int>(Paper::A3))
        id = QPageSize::A3;
    else if (paper == static_cast<int>(Paper::A5))
        id = QPageSize::A5;
    const QSizeF mm = QPageSize(id).size(QPageSize::Millimeter);
    // Millimetres times ten, rounded, so A4 becomes 2100 by 2970.
    const QSizeF units(std::round(mm.width() * 10), std::round(mm.height() * 10));
    return orientation == 1 ? units.transposed() : units;
}

QSizeF reportedPageSize(int paper, int orientation)
{
    return paperSize(paper, orientation) - QSizeF(200, 200);
}

namespace {

double pageRoomWidth(const PrintGrid &grid)
{
    const PrintPageSettings &page = grid.pageSettings();
    return paperSize(page.paper, page.orientation).width() - page.leftMargin - page.rightMargin;
}

// The smallest font of a cell that shows text; 0 when none does.
double smallestTextFont(const PrintGrid &grid)
{
    double smallest = 0;
    for (int r = 1; r <= grid.rowCount(); ++r)
        for (int c = 1; c <= grid.columnCount(); ++c) {
            const PrintCell &cell = grid.cell(r, c);
            // Empty cells and zero sizes are ignored, so a page with no text reports 0.
            if (!cell.text.isEmpty() && cell.fontSize > 0 && (smallest == 0 || cell.fontSize < smallest))
                smallest = cell.fontSize;
        }
    return smallest;
}

}  // namespace

double printScale(const PrintGrid &grid)
{
    const PrintPageSettings &page = grid.pageSettings();
    // Any setting other than -1 prints at 1; the percentage itself is not applied here.
    if (page.scale != -1)
        return 1.0;
    const double room = pageRoomWidth(grid);
    const double width = grid.totalWidth();
    const double fit = width > 0 && room > 0 ? std::min(1.0, room / width) : 1.0;
    const double smallest = smallestTextFont(grid);
    // Example: on A4 portrait with default margins the room is 1640. A table 3280 wide gives a fit
    // of 0.5, but a smallest font of 30 gives a readable scale of about 0.94, and the larger one
    // wins. With no text, readable is 0 and fit alone decides.
    const double readable = smallest > 0 ? std::min(1.0, MinimumPrintedFont / smallest) : 0;
    return std::max(fit, readable);
}

QList<std::pair<int, int>> pageColumns(const PrintGrid &grid)
{
    // The room is expressed in grid units: 1640 at scale 0.94 is about 1745.
    const double room = pageRoomWidth(grid) / printScale(grid);
    QList<std::pair<int, int>> bands;
    // A fixed scale always keeps every column in one band, even when the table is wider than the
    // page.
    if (grid.totalWidth() <= room + 1e-6 || grid.pageSettings().scale != -1) {
        bands.append({1, grid.columnCount()});
        return bands;
    }
    int first = 1;
    double used = 0;
    for (int c = 1; c <= grid.columnCount(); ++c) {
        // c > first makes each band hold at least one column: with widths 1000, 1000, 1000 and
        // room 1745, the bands are (1,1), (2,2) and (3,3).
        if (c > first && used + grid.columnWidth(c) > room + 1e-6) {
            bands.append({first, c - 1});
            first = c;
            used = 0;
        }
        used += grid.columnWidth(c);
    }
    bands.append({first, grid.columnCount()});
    return bands;
}

QList<QList<int>> pageBodies(const PrintGrid &grid)
{
    const PrintPageSettings &page = grid.pageSettings();
    const double scale = printScale(grid);
    const double paperHeight = paperSize(page.paper, page.orientation).height();
    // The room for body rows is the printable height in grid units, less the height of the
    // repeated header rows.
    double room = (paperHeight - page.topMargin - page.bottomMargin) / scale;
    const int headers = std::min(grid.headerRows(), grid.rowCount());
    for (int r = 1; r <= headers; ++r)
        room -= grid.rowHeight(r);

    QList<QList<int>> pages;
    QList<int> current;
    double used = 0;
    for (int r = headers + 1; r <= grid.rowCount(); ++r) {
        const bool full = page.rowsPerPage > 0 && current.size() >= page.rowsPerPage;
        // A row is never pushed off an empty page, so a row taller than the room still gets a page
        // to itself.
        if (!current.isEmpty() && (full || used + grid.rowHeight(r) > room)) {
            pages.append(current);
            current.clear();
            used = 0;
        }
        current.append(r);
        used += grid.rowHeight(r);
        // A marked last row does not start a page, which would otherwise leave an empty one.
        if (grid.pageEndsAfter(r) && r < grid.rowCount()) {
            pages.append(current);
            current.clear();
            used = 0;
        }
    }
    // With no body rows, one empty page is still returned, so there is always at least one page.
    if (!current.isEmpty() || pages.isEmpty())
        pages.append(current);
    return pages;
}

}  // namespace varnok::output
