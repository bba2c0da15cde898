#include "ui/common/listhelpers.h"

#include "text/numbertext.h"
#include "ui/common/reportlist.h"

#include <QHash>
#include <QHeaderView>

#include <algorithm>

namespace varnok::ui {

namespace {
// Rows measured per column: enough to find the usual widest text, cheap at 100,000 rows.
constexpr int SampledRows = 400;
constexpr int CellPadding = 18;
// The widest a column grows, in CJK characters: a long company name fits whole, a long remark is
// shortened in its middle instead of pushing the other columns out of view.
constexpr int WidestColumnCharacters = 32;
}  // namespace

void autoSizeColumns(ReportList &list)
{
    const QFontMetrics cellMetrics = list.fontMetrics();
    const QFontMetrics headerMetrics = list.horizontalHeader()->fontMetrics();
    const int rows = list.rowCount();
    const int step = std::max(1, rows / SampledRows);
    const int widest = cellMetrics.horizontalAdvance(QChar(0x4E2D)) * WidestColumnCharacters;
    for (int column = 1; column < list.columnCount(); ++column) {
        int width = headerMetrics.horizontalAdvance(list.listModel()->headers().value(column));
        for (int row = 0; row < rows; row += step)
            width = std::max(width, cellMetrics.horizontalAdvance(list.cellText(row, column)));
        if (rows > 0)
            width = std::max(width, cellMetrics.horizontalAdvance(list.cellText(rows - 1, column)));
        list.setColumnWidth(column, std::min(width, widest) + CellPadding);
    }
}

int mergeRowsByKey(ReportList &list, int keyColumn, const QList<int> &sumColumns, bool addUp, int marker)
{
    const int before = list.rowCount();
    QHash<QString, int> firstRowOfKey;
    for (int row = 0; row < before; ++row) {
        if (list.rowValue(row) != 0)
            continue;
        const QString key = list.cellText(row, keyColumn);
        const auto first = firstRowOfKey.constFind(key);
        if (first == firstRowOfKey.constEnd()) {
            firstRowOfKey.insert(key, row);
            continue;
        }
        list.setRowValue(row, marker);
        if (!addUp)
            continue;
        for (int column : sumColumns) {
            const double sum =
                text::toNumber(list.cellText(*first, column)) + text::toNumber(list.cellText(row, column));
            list.setCellText(*first, column, text::numberText(sum));
        }
    }
    std::vector<ReportRow> kept;
    kept.reserve(static_cast<size_t>(before));
    for (const ReportRow &row : list.listModel()->rows()) {
        if (row.value != marker)
            kept.push_back(row);
    }
    list.setRows(std::move(kept));
    return list.rowCount() - before;
}

qint64 columnExtreme(const ReportList &list, int column, bool takeMinimum)
{
    if (list.rowCount() == 0)
        return 0;
    qint64 extreme = text::wholeOf(list.cellText(0, column));
    for (int row = 1; row < list.rowCount(); ++row) {
        const qint64 value = text::wholeOf(list.cellText(row, column));
        extreme = takeMinimum ? std::min(extreme, value) : std::max(extreme, value);
    }
    return extreme;
}

void fillFromRecordSet(ReportList &list, db::RecordSet &rows, const QStringList &columns)
{
    std::vector<ReportRow> filled;
    filled.reserve(static_cast<size_t>(rows.rowCount()));
    const int idIndex = rows.columnIndex(QStringLiteral("Id"));
    QList<int> indexes;
    for (const QString &column : columns)
        indexes << rows.columnIndex(column);
    for (qint64 i = 0; i < rows.rowCount(); ++i) {
        ReportRow row;
        row.cells.reserve(columns.size() + 1);
        row.cells << rows.value(idIndex);
        for (int index : indexes)
            row.cells << rows.value(index);
        filled.push_back(std::move(row));
        rows.nextRow();
    }
    list.setRows(std::move(filled));
}

}  // namespace varnok::ui
