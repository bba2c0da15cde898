/*
 * Turns a list's rows and the print settings into a PrintGrid: row 1 holds the title, row 2 the
 * header, row 3 the column titles, and data starts at row 4, followed by an optional summary row.
 * buildPrintGrid fills this in a fixed order. Columns and data come first, then formula columns,
 * sums and schedule dates, then width-dependent header text, lines, colours, fonts, footer rows,
 * title and remark. buildReadablePrintGrid rebuilds in landscape when portrait is too narrow.
 * applyPageSettings sets scale and margins afterwards. Notes for the user collect in
 * BuiltGrid.notes as they arise.
 */
#include "output/printgridbuilder.h"

#include "text/datetimetext.h"
#include "text/gbk.h"
#include "text/numbertext.h"

#include <cmath>

namespace varnok::output {

namespace {

constexpr int TitleRow = 1;
constexpr int HeaderRow = 2;
constexpr int ColumnTitleRow = 3;
// Data row k sits at grid row k + 3 throughout, so these four rows must stay consecutive.
constexpr int FirstDataRow = 4;
constexpr double SequenceWidth = 100;
constexpr double FormulaWidth = 250;
constexpr double SmallFont = 30;
constexpr double RemarkHeight = 150;
// List pixel widths become grid units by this factor: a 100 px column prints 250 wide.
constexpr double ListWidthFactor = 2.5;

// Keeps only the horizontal bits and falls back to left, so AlignVCenter alone gives AlignLeft.
Qt::Alignment horizontal(Qt::Alignment alignment)
{
    const Qt::Alignment h = alignment & Qt::AlignHorizontal_Mask;
    return h ? h : Qt::AlignLeft;
}

// Spans columns 1 to the current column count, so it must be taken after columns are inserted or
// deleted.
QRect wholeRow(const PrintGrid &grid, int row)
{
    return PrintGrid::block(row, 1, row, grid.columnCount());
}

// A footer row above row at: the footer text over all columns, closed at the top when the table
// above has lines.
void insertFooterRow(PrintGrid &grid, int at, const QString &footer, double fontSize)
{
    // Same height rule as a data row, 1.5 × font size.
    grid.insertRow(at, 1.5 * fontSize);
    const QRect row = wholeRow(grid, at);
    grid.merge(row);
    grid.setText(at, 1, footer);
    grid.setAlignment(row, Qt::AlignTop | Qt::AlignLeft);
    grid.setFontSize(row, SmallFont);
    grid.setBold(row, false);
    // Only column 1 of the row above is checked, and row 1 has no row above.
    if (at > 1) {
        const PrintCell &above = grid.cell(at - 1, 1);
        if (above.left || above.right || above.bottom)
            grid.addLines(row, TopEdge);
    }
    // Side and bottom lines go, so the footer shows at most the closing top line.
    grid.removeLines(row, LeftEdge | RightEdge | BottomEdge);
    // Each footer row ends a page.
    grid.setPageEndsAfter(at);
}

// A list that plans seven days from a start date (the schedule lists) prints the real dates of its
// day columns: in their titles when every printed row starts the same day, else before each
// planned quantity of a row with a start date, the quantity staying the cell's number for sums.
struct DayColumns {
    // List column of 开始日期, or -1; without it no dates are added.
    int start = -1;
    QList<int> days;  // list column of 第1天 ... 第7天, -1 where the list has none
};

DayColumns dayColumnsOf(const PrintSource &source)
{
    DayColumns found;
    found.start = static_cast<int>(source.titles.indexOf(QStringLiteral("开始日期")));
    for (int k = 1; k <= 7; ++k)
        found.days << static_cast<int>(source.titles.indexOf(QStringLiteral("第%1天").arg(k)));
    return found;
}

std::optional<QDate> startDate(const QString &text)
{
    if (const auto iso = text::parseIsoDate(text.trimmed()))
        return iso;
    if (const auto plain = text::parsePlainDateText(text.trimmed()))
        return plain->date();
    return std::nullopt;
}

void dateDayColumns(PrintGrid &grid, const PrintSource &source, const QList<int> &rows, const QList<int> &columns,
                    int offset, double fontSize)
{
    const DayColumns days = dayColumnsOf(source);
    if (days.start < 0)
        return;
    QList<std::optional<QDate>> starts;
    std::optional<QDate> common;
    // shared stays true only if every row has a start date and all are equal. common ends as the
    // last start found, so rows with none do not clear it.
    bool shared = true;
    for (int row : rows) {
        starts << startDate(source.rows[row].value(days.start));
        if (!starts.last() || (common && *common != *starts.last()))
            shared = false;
        if (starts.last())
            common = starts.last();
    }
    // No printed row has a start date: titles and cells stay as they are.
    if (!common)
        return;
    for (int j = 0; j < columns.size(); ++j) {
        // day is 0 for 第1天, so that column shows the start date itself.
        const int day = static_cast<int>(days.days.indexOf(columns[j]));
        if (day < 0)
            continue;
        const int column = j + 1 + offset;
        if (shared) {
            // Each day title becomes its own date as month-day, the start plus the day index.
            grid.setText(ColumnTitleRow, column, common->addDays(day).toString(QStringLiteral("MM-dd")));
            continue;
        }
        for (int k = 0; k < rows.size(); ++k) {
            PrintCell &cell = grid.cell(FirstDataRow + k, column);
            if (!starts[k] || cell.text.trimmed().isEmpty())
                continue;
            // The quantity is kept as the number before the text gets its prefix, which would no
            // longer parse as one.
            if (!cell.hasNumber) {
                cell.hasNumber = true;
                cell.number = text::toNumber(cell.text);
            }
            // Example: "12" becomes "3日 12", counting 6 half-width units, so the column widens to
            // at least 6 × 30 / 2 + 30 = 120 at font size 30.
            cell.text = QStringLiteral("%1日 %2").arg(starts[k]->addDays(day).day()).arg(cell.text);
            // Wide enough for date and quantity on one line: half the font size per half-width
            // character, and the cell's padding.
            grid.setColumnWidth(column, std::max(grid.columnWidth(column), text::gbkLength(cell.text) * fontSize / 2 + 30));
        }
    }
}

}  // namespace

QStringList splitParts(const QString &text)
{
    // Empty parts are kept, so "a||b" gives three parts.
    return text.isEmpty() ? QStringList() : text.split(u'|');
}

// Returns the first failing check, in the order statistics decimals, formula decimals, header,
// footer; nullopt when all pass.
std::optional<PrintRefusal> checkPrintInput(const QString &statisticsDecimals, const QString &formulaDecimals,
                                            const QStringList &headerParts, const QStringList &footerParts)
{
    const auto outside = [](const QString &decimals) {
        const double value = text::toNumber(decimals);
        // The allowed range is -3 to 3, both ends included.
        return value < -3 || value > 3;
    };
    if (outside(statisticsDecimals))
        return PrintRefusal{QStringLiteral("提示"), QStringLiteral("统计行保留位数的设置范围为-3到3之间！"), 2,
                            QStringLiteral("统计行保留位数")};
    if (outside(formulaDecimals))
        return PrintRefusal{QStringLiteral("提示"), QStringLiteral("新增列保留位数的设置范围为-3到3之间！"), 1,
                            QStringLiteral("新增列保留位数")};
    if (headerParts.size() > MaxHeaderParts)
        return PrintRefusal{QStringLiteral("提示"), QStringLiteral("页眉中设置的“|”不能多于3个！"), 0,
                            QStringLiteral("页眉")};
    if (footerParts.size() > MaxHeaderParts)
        return PrintRefusal{QStringLiteral("提示"), QStringLiteral("页脚中设置的“|”不能多于3个！"), 0,
                            QStringLiteral("页脚")};
    return std::nullopt;
}

QString spreadParts(const QStringList &parts, double tableWidth, bool *tooLong)
{
    if (tooLong)
        *tooLong = false;
    if (parts.isEmpty())
        return {};
    const QString joined = parts.join(QString());
    // About one half-width character per 17 units of width: a width of 1700 gives room for 100.
    const int capacity = static_cast<int>(text::roundHalfAway(tableWidth / 17.0));
    const int length = text::gbkLength(joined);
    // Text that reaches or passes the room is cut to it and no spaces are added.
    if (length >= capacity) {
        if (tooLong)
            *tooLong = true;
        return text::gbkLeft(joined, capacity);
    }
    if (parts.size() == 1)
        return parts.first();
    // The spare room is shared equally and the remainder is dropped. Example: room 100 with parts
    // "AB", "CD", "EF" gives (100 − 6) / 2 = 47 spaces between each pair.
    const int gap = (capacity - length) / static_cast<int>(parts.size() - 1);
    return parts.join(QString(gap, u' '));
}

QList<int> rowsToPrint(const PrintSource &source)
{
    QList<int> rows;
    for (int r = 0; r < source.rows.size(); ++r)
        if (!source.hasCheckBoxes || source.checked.value(r, false))
            rows << r;
    return rows;
}

BuiltGrid buildPrintGrid(const PrintSource &source, const PrintSettings &settings)
{
    // The grid starts from the template; fitsPage and width are set near the end.
    BuiltGrid built{PrintGrid::emptyTemplate(), {}, true, 0};
    PrintGrid &grid = built.grid;
    const QList<int> rows = rowsToPrint(source);
    const int n = static_cast<int>(rows.size());
    const int printed = static_cast<int>(settings.columns.size());
    // With a sequence column, every printed list column shifts one column right.
    const int offset = settings.sequence ? 1 : 0;
    // Never smaller than the smallest readable print.
    const double s = std::max(settings.fontSize, MinimumPrintedFont);
    const bool summary = settings.summary != SummaryMode::None;

    grid.insertColumns(2, printed - 1 + offset);
    // One row per printed data row, plus the summary row.
    grid.appendRows(n + (summary ? 1 : 0));

    // Columns, titles and data; the last column is a spare until the formula columns are in.
    if (settings.sequence) {
        grid.setColumnWidth(1, SequenceWidth);
        grid.setText(ColumnTitleRow, 1, QStringLiteral("序号"));
        for (int k = 1; k <= n; ++k)
            grid.setText(k + 3, 1, QString::number(k));
    }
    for (int j = 0; j < printed; ++j) {
        const int listColumn = settings.columns[j];
        const int column = j + 1 + offset;
        // A list column without a recorded width counts as 100 px.
        grid.setColumnWidth(column, ListWidthFactor * source.columnWidths.value(listColumn, 100));
        grid.setText(ColumnTitleRow, column, source.titles.value(listColumn));
        for (int k = 1; k <= n; ++k)
            grid.setText(k + 3, column, source.rows[rows[k - 1]].value(listColumn));
        if (n > 0)
            grid.setAlignment(PrintGrid::block(FirstDataRow, column, n + 3, column),
                              horizontal(source.alignments.value(listColumn)) | Qt::AlignVCenter);
    }
    const int lastPrinted = printed + offset;
    // Formula columns go after the last printed column and read the data and titles already
    // placed.
    addFormulaColumns(grid, lastPrinted, ColumnTitleRow, FirstDataRow, n, settings.formulas, settings.formulaDecimals,
                      settings.formulaSeparators, FormulaWidth);
    // Drops the spare last column.
    grid.deleteColumn(grid.columnCount());
    const int columns = grid.columnCount();
    if (settings.sequence && n > 0)
        grid.setAlignment(PrintGrid::block(FirstDataRow, 1, n + 3, 1), Qt::AlignCenter);

    const int lastRow = n + 3 + (summary ? 1 : 0);
    // summaryRow is only used when a summary was chosen; lastRow already includes it.
    const int summaryRow = n + 4;
    if (settings.summary == SummaryMode::Total) {
        grid.setText(summaryRow, 1, QStringLiteral(" 合计共 %1 条记录").arg(n));
        grid.merge(wholeRow(grid, summaryRow));
    } else if (settings.summary == SummaryMode::Statistics) {
        grid.setText(summaryRow, 1, QStringLiteral("统计"));
        // Dashes fill every column that gets no sum; column 1 keeps 统计.
        for (int c = 2; c <= columns; ++c)
            grid.setText(summaryRow, c, QStringLiteral("-----"));
        for (int c = 1; c <= columns; ++c) {
            // Columns are matched by their title text in row 3, so a formula column with a chosen
            // title is summed too.
            if (!settings.statisticsTitles.contains(grid.text(ColumnTitleRow, c)))
                continue;
            double sum = 0;
            for (int r = FirstDataRow; r <= n + 3; ++r) {
                const PrintCell &cell = grid.cell(r, c);
                // Uses the stored number when there is one, else parses the text.
                sum += cell.hasNumber ? cell.number : text::toNumber(cell.text);
            }
            grid.setText(summaryRow, c, decimalText(sum, settings.statisticsDecimals, settings.statisticsSeparators));
        }
    }

    // After the sums and formulas, which read the plain quantities and titles.
    dateDayColumns(grid, source, rows, settings.columns, offset, s);

    // Width is taken after all columns and widening; header, footer and fitsPage all depend on it.
    const double width = grid.totalWidth();
    built.width = width;
    grid.pageSettings().paper = settings.paper;
    grid.pageSettings().orientation = settings.orientation;

    // Header.
    bool tooLong = false;
    grid.setText(HeaderRow, 1, spreadParts(settings.headerParts, width, &tooLong));
    if (tooLong)
        built.notes << PrintNote{QStringLiteral("提示"), QStringLiteral("页眉长度超过了列宽，页眉将会打印不完全！")};
    grid.merge(wholeRow(grid, HeaderRow));
    grid.setAlignment(wholeRow(grid, HeaderRow), Qt::AlignBottom | Qt::AlignLeft);
    grid.setBold(wholeRow(grid, HeaderRow), false);
    grid.setFontSize(wholeRow(grid, HeaderRow), SmallFont);

    // Lines.
    const QRect table = PrintGrid::block(ColumnTitleRow, 1, lastRow, columns);
    const QRect body = PrintGrid::block(FirstDataRow, 1, lastRow, columns);
    // Types 1 to 4 start with every line; any other value leaves the table without lines.
    if (settings.lineType >= 1 && settings.lineType <= 4)
        grid.addLines(table, AllLines);
    // Type 2 keeps the outline and the line under the titles. Type 3 drops the inner horizontal
    // lines and type 4 the inner vertical ones.
    if (settings.lineType == 2) {
        grid.removeLines(wholeRow(grid, ColumnTitleRow), InnerHorizontal);
        grid.removeLines(body, InnerVertical | InnerHorizontal);
    } else if (settings.lineType == 3) {
        grid.removeLines(table, InnerHorizontal);
    } else if (settings.lineType == 4) {
        grid.removeLines(table, InnerVertical);
    }

    // Colours.
    const PrintColours &colours = settings.colours;
    // Mode 1 paints every data row in the odd colour. Mode 2 alternates by row, starting with the
    // odd colour. Mode 3 alternates by column, with column 1 odd. Titles and the summary row take
    // the title colour.
    if (colours.mode != 0) {
        grid.setBackground(wholeRow(grid, ColumnTitleRow), colours.title);
        for (int k = 1; k <= n; ++k) {
            const int row = k + 3;
            if (colours.mode == 1)
                grid.setBackground(wholeRow(grid, row), colours.odd);
            else if (colours.mode == 2)
                grid.setBackground(wholeRow(grid, row), k % 2 == 1 ? colours.odd : colours.even);
            else if (colours.mode == 3)
                for (int c = 1; c <= columns; ++c)
                    grid.setBackground(PrintGrid::block(row, c, row, c), c % 2 == 1 ? colours.odd : colours.even);
        }
        if (summary)
            grid.setBackground(wholeRow(grid, summaryRow), colours.title);
    }

    // Fonts and heights.
    grid.setFontSize(table, s);
    grid.setAlignment(wholeRow(grid, ColumnTitleRow), Qt::AlignCenter);
    grid.setBold(wholeRow(grid, ColumnTitleRow), true);
    // At font size 30 a data row is 45 high and the title row 51.
    for (int row = FirstDataRow; row <= n + 3; ++row)
        grid.setRowHeight(row, 1.5 * s);
    grid.setRowHeight(ColumnTitleRow, 1.7 * s);
    // Rows 1 to 3 repeat at the top of every printed page.
    grid.setHeaderRows(3);
    if (summary) {
        grid.setBold(wholeRow(grid, summaryRow), false);
        grid.setRowHeight(summaryRow, 1.7 * s);
        grid.setAlignment(wholeRow(grid, summaryRow), Qt::AlignCenter);
    }

    // Footer.
    if (!settings.footerParts.isEmpty()) {
        bool footerTooLong = false;
        const QString footer = spreadParts(settings.footerParts, width, &footerTooLong);
        if (footerTooLong)
            built.notes << PrintNote{QStringLiteral("提示"),
                                     QStringLiteral("页脚长度超过了列宽，页眉将会打印不完全！")};
        // Footers are placed before the title row gets its height, so the title size is passed
        // along for the automatic page estimate.
        addPageFooters(grid, footer, s, settings.rowsPerPage, n,
                       std::max(settings.titleFont.size, MinimumPrintedFont));
    }

    // Title.
    const QRect title = wholeRow(grid, TitleRow);
    grid.merge(title);
    grid.setText(TitleRow, 1, settings.title);
    const double titleSize = std::max(settings.titleFont.size, MinimumPrintedFont);
    grid.setFont(title, settings.titleFont.face, titleSize, settings.titleFont.bold);
    grid.setTextColour(title, settings.titleFont.colour);
    grid.setAlignment(title, Qt::AlignCenter);
    grid.setRowHeight(TitleRow, 3 * titleSize);

    // Remark.
    if (!settings.remark.isEmpty()) {
        // Three rows follow the closing footer: the first stays empty as a gap, and the last two
        // are merged for the remark.
        grid.appendRows(3);
        const int at = grid.rowCount() - 1;
        grid.setText(at, 1, settings.remark);
        const QRect remark = PrintGrid::block(at, 1, at + 1, std::max(1, columns - 1));
        grid.setFontSize(remark, SmallFont);
        grid.setAlignment(remark, Qt::AlignTop | Qt::AlignLeft);
        grid.merge(remark);
        grid.setRowHeight(at + 1, RemarkHeight);
    }

    // fitsPage is false when the table is wider than the paper in this orientation.
    built.fitsPage = reportedPageSize(settings.paper, settings.orientation).width() >= width;
    return built;
}

BuiltGrid buildReadablePrintGrid(const PrintSource &source, PrintSettings &settings)
{
    BuiltGrid built = buildPrintGrid(source, settings);
    // Orientation 1 is landscape, so a table already in landscape is returned as built.
    if (built.fitsPage || settings.orientation == 1)
        return built;
    // Across the paper the table fits, or shrinks less.
    PrintSettings turned = settings;
    turned.orientation = 1;
    // The caller's settings change to landscape, so later steps use the same orientation as the
    // grid.
    settings = turned;
    return buildPrintGrid(source, settings);
}

void applyPageSettings(PrintGrid &grid, const PrintSettings &settings, double tableWidth, bool shrink)
{
    PrintPageSettings &page = grid.pageSettings();
    page.paper = settings.paper;
    page.orientation = settings.orientation;
    // The footer rows were placed for these rows per page, so a shrunk table keeps them too.
    page.rowsPerPage = settings.rowsPerPage > 0 ? settings.rowsPerPage + 1 : 0;
    page.pageNumberAt = settings.pageNumberAt;
    if (shrink) {
        // With shrink chosen, scale is set to -1 and the margins are left unchanged.
        page.scale = -1;
        return;
    }
    page.scale = 100;
    const double pageWidth = reportedPageSize(settings.paper, settings.orientation).width();
    // Centred example: page 2100 wide and table 1900 gives (2100 + 200 − 1900) / 2 = 200;
    // otherwise 180.
    page.leftMargin = settings.centre ? (pageWidth + 200 - tableWidth) / 2 : 180;
    page.topMargin = 180;
    page.bottomMargin = 180;
}

void addPageFooters(PrintGrid &grid, const QString &footer, double fontSize, int rowsPerPage, int dataRows,
                    double titleFontSize)
{
    if (rowsPerPage > 0) {
        int inserted = 0;
        // Every later position moves down by the footers already inserted. Example: rowsPerPage 20
        // with 45 data rows puts footers at rows 24 and 45, then the closing one.
        for (int k = rowsPerPage; k <= dataRows; k += rowsPerPage) {
            const int at = FirstDataRow + k + inserted;
            // The last row of all gets the closing footer below anyway.
            if (at > grid.rowCount())
                break;
            insertFooterRow(grid, at, footer, fontSize);
            ++inserted;
        }
    } else {
        const PrintPageSettings &page = grid.pageSettings();
        const double rowHeight = grid.rowCount() >= FirstDataRow ? grid.rowHeight(FirstDataRow) : 1.5 * fontSize;
        const double room =
            reportedPageSize(page.paper, page.orientation).height() - page.topMargin - page.bottomMargin;
        // The height left after margins, title (3 × title size), header row and column titles (1.7
        // × font), in data rows, minus 4. Example: (2610 − 180 − 100 − 51) / 45 = 50.6, giving 50
        // − 4 = 46.
        const int perPage = static_cast<int>(std::floor(
                                (room - 3 * titleFontSize - grid.rowHeight(HeaderRow) - 1.7 * fontSize) / rowHeight)) -
                            4;
        const int rows = grid.rowCount();
        if (perPage > 0) {
            // The break count comes from all grid rows, not only the data rows.
            const int breaks = rows / perPage;
            int inserted = 0;
            for (int i = 1; i <= rows && inserted < breaks; ++i)
                if (i % perPage == 0) {
                    insertFooterRow(grid, i + 3, footer, fontSize);
                    ++inserted;
                }
        }
    }
    // A closing footer always follows the last row, also with no data rows.
    insertFooterRow(grid, grid.rowCount() + 1, footer, fontSize);
    // What follows the last footer (a remark) stays on its page.
    grid.setPageEndsAfter(grid.rowCount(), false);
}

}  // namespace varnok::output
