#include "ui/common/listhelpers.h"

#include "text/numbertext.h"
#include "ui/common/reportlist.h"

#include "text/gbk.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QPointer>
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
    // Dates, customers and models recur down a column: each text is measured once.
    DistinctCells<int> widths(list.listModel()->store());
    const auto measure = [&cellMetrics](const QString &text) { return cellMetrics.horizontalAdvance(text); };
    for (int column = 1; column < list.columnCount(); ++column) {
        widths.clear();
        int width = headerMetrics.horizontalAdvance(list.listModel()->headers().value(column));
        for (int row = 0; row < rows; row += step)
            width = std::max(width, widths.value(row, column, measure));
        if (rows > 0)
            width = std::max(width, widths.value(rows - 1, column, measure));
        list.setColumnWidth(column, std::min(width, widest) + CellPadding);
    }
}

namespace {

// A key cell as GBK bytes, so fetched rows are keyed without converting them. A written text
// without a GBK form gets a 0xFF in front, which starts no GBK text.
QByteArray keyBytes(const CellStore &store, int row, int column)
{
    const QByteArrayView bytes = store.cellBytes(row, column);
    if (store.isGbk(row))
        return bytes.toByteArray();
    if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return bytes.toByteArray();
    if (const std::optional<QByteArray> gbk = text::toGbk(QString::fromUtf8(bytes)))
        return *gbk;
    return QByteArray(1, '\xFF') + bytes.toByteArray();
}

}  // namespace

int mergeRowsByKey(ReportList &list, int keyColumn, const QList<int> &sumColumns, bool addUp, int marker)
{
    ReportListModel &model = *list.listModel();
    const CellStore &store = model.store();
    const int before = list.rowCount();
    QHash<QByteArray, int> firstRowOfKey;
    // The running sums of each first row, as texts: each step reads the text the last one wrote.
    QHash<int, QStringList> sums;
    for (int row = 0; row < before; ++row) {
        if (store.value(row) != 0)
            continue;
        const QByteArray key = keyBytes(store, row, keyColumn);
        const auto first = firstRowOfKey.constFind(key);
        if (first == firstRowOfKey.constEnd()) {
            firstRowOfKey.insert(key, row);
            continue;
        }
        model.setRowValue(row, marker);
        if (!addUp)
            continue;
        auto running = sums.find(*first);
        if (running == sums.end()) {
            QStringList texts;
            for (int column : sumColumns)
                texts << list.cellText(*first, column);
            running = sums.insert(*first, texts);
        }
        for (qsizetype i = 0; i < sumColumns.size(); ++i) {
            const double sum = text::toNumber((*running)[i]) + list.cellNumber(row, sumColumns[i]);
            (*running)[i] = text::numberText(sum);
        }
    }
    for (auto running = sums.cbegin(); running != sums.cend(); ++running) {
        for (qsizetype i = 0; i < sumColumns.size(); ++i)
            list.setCellText(running.key(), sumColumns[i], running.value()[i]);
    }
    model.removeRowsWithValue(marker);
    return list.rowCount() - before;
}

qint64 columnExtreme(const ReportList &list, int column, bool takeMinimum)
{
    if (list.rowCount() == 0)
        return 0;
    qint64 extreme = text::truncateToWhole(list.cellNumber(0, column));
    for (int row = 1; row < list.rowCount(); ++row) {
        const qint64 value = text::truncateToWhole(list.cellNumber(row, column));
        extreme = takeMinimum ? std::min(extreme, value) : std::max(extreme, value);
    }
    return extreme;
}

namespace {

// Where each list column comes from in a result: Id, then columns.
template <typename Result> std::vector<int> sourceColumns(const Result &result, const QStringList &columns)
{
    std::vector<int> indexes;
    indexes.reserve(static_cast<size_t>(columns.size()) + 1);
    indexes.push_back(result.columnIndex(QStringLiteral("Id")));
    for (const QString &column : columns)
        indexes.push_back(result.columnIndex(column));
    return indexes;
}

// The row's fields as they came, without converting them.
template <typename Result>
void appendFetchedRow(CellStore &store, const Result &result, const std::vector<int> &indexes,
                      std::vector<QByteArrayView> &cells)
{
    cells.clear();
    for (int index : indexes)
        cells.push_back(result.fieldBytes(index));
    store.appendRow(true, 0, cells.data(), static_cast<int>(cells.size()));
}

// Longest time the rows of a big list are read without letting the window's events run.
constexpr qint64 BatchMilliseconds = 40;

}  // namespace

QList<QStringList> listRowTexts(const ReportList &list)
{
    QList<QStringList> rows;
    rows.reserve(list.rowCount());
    for (int row = 0; row < list.rowCount(); ++row)
        rows << list.listModel()->store().rowTexts(row);
    return rows;
}

void fillFromRecordSet(ReportList &list, db::RecordSet &rows, const QStringList &columns)
{
    CellStore store;
    const std::vector<int> indexes = sourceColumns(rows, columns);
    std::vector<QByteArrayView> cells;
    for (qint64 i = 0; i < rows.rowCount(); ++i) {
        appendFetchedRow(store, rows, indexes, cells);
        rows.nextRow();
    }
    list.listModel()->setStore(std::move(store));
}

namespace {

// Reads the rows of sql into store as they come off the wire; after each row, afterRow says whether
// to read on.
template <typename AfterRow>
bool readRows(db::DbSession &session, const QString &sql, const QStringList &columns, CellStore &store,
              AfterRow afterRow)
{
    std::vector<int> indexes;
    std::vector<QByteArrayView> cells;
    return session.forEachRow(sql, [&](const db::RowView &row) {
        if (indexes.empty())
            indexes = sourceColumns(row, columns);
        appendFetchedRow(store, row, indexes, cells);
        return afterRow();
    });
}

}  // namespace

bool fillFromQuery(ReportList &list, db::DbSession &session, const QString &sql, const QStringList &columns)
{
    const QPointer<ReportList> alive(&list);
    list.deleteAllRows();
    CellStore batch;
    QElapsedTimer sinceEvents;
    sinceEvents.start();
    const bool read = readRows(session, sql, columns, batch, [&] {
        if (batch.rowCount() % 64 != 0 || sinceEvents.elapsed() < BatchMilliseconds)
            return true;
        list.listModel()->appendStore(batch);
        QCoreApplication::processEvents();
        sinceEvents.restart();
        return !alive.isNull();  // the window was closed meanwhile: stop reading
    });
    if (alive.isNull())
        return false;
    list.listModel()->appendStore(batch);
    return read;
}

bool fillWholeFromQuery(ReportList &list, db::DbSession &session, const QString &sql, const QStringList &columns)
{
    CellStore rows;
    const bool read = readRows(session, sql, columns, rows, [] { return true; });
    if (!read)
        rows.clear();
    list.listModel()->setStore(std::move(rows));
    return read;
}

}  // namespace varnok::ui
