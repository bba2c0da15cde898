#include "ui/common/reportlist.h"

#include "text/gbk.h"
#include "text/numbertext.h"

#include <QHeaderView>

#include <algorithm>
#include <cstring>
#include <QKeyEvent>
#include <QMouseEvent>

namespace varnok::ui {

// ---- CellStore ----

namespace {
// Rows go into blocks of this size; a bigger row gets a block of its own.
constexpr qsizetype BlockSize = 256 * 1024;
// Rows removed or written again leave their bytes behind; past this much they are given back.
constexpr qsizetype GarbageToCompact = 1 << 20;
}  // namespace

CellStore::CellStore() = default;
CellStore::~CellStore() = default;
CellStore::CellStore(CellStore &&) noexcept = default;
CellStore &CellStore::operator=(CellStore &&) noexcept = default;

void CellStore::appendRow(bool gbk, int value, const QByteArrayView *cells, int count)
{
    qsizetype bytes = 0;
    for (int i = 0; i < count; ++i)
        bytes += cells[i].size();
    // Cell ends come first and stay aligned.
    const qsizetype size = (static_cast<qsizetype>(sizeof(quint32)) * count + bytes + 3) & ~qsizetype(3);
    if (m_blocks.empty() || m_blocks.back().size - m_blocks.back().used < size) {
        Block block;
        block.size = std::max(BlockSize, size);
        block.data.reset(new char[static_cast<size_t>(block.size)]);
        m_blocks.push_back(std::move(block));
    }
    Block &block = m_blocks.back();
    Row row;
    row.block = static_cast<quint32>(m_blocks.size() - 1);
    row.offset = static_cast<quint32>(block.used);
    row.cells = static_cast<quint16>(count);
    row.gbk = gbk;
    row.value = value;
    char *base = block.data.get() + block.used;
    auto *ends = reinterpret_cast<quint32 *>(base);
    char *out = base + sizeof(quint32) * static_cast<size_t>(count);
    quint32 end = 0;
    for (int i = 0; i < count; ++i) {
        if (!cells[i].isEmpty())
            std::memcpy(out + end, cells[i].data(), static_cast<size_t>(cells[i].size()));
        end += static_cast<quint32>(cells[i].size());
        ends[i] = end;
    }
    block.used += size;
    m_rows.push_back(row);
}

void CellStore::appendRow(const QStringList &cells, int value)
{
    std::vector<QByteArray> utf8;
    utf8.reserve(static_cast<size_t>(cells.size()));
    std::vector<QByteArrayView> views;
    views.reserve(static_cast<size_t>(cells.size()));
    for (const QString &cell : cells)
        views.emplace_back(utf8.emplace_back(cell.toUtf8()));
    appendRow(false, value, views.data(), static_cast<int>(views.size()));
}

void CellStore::append(CellStore &&other)
{
    const auto firstBlock = static_cast<quint32>(m_blocks.size());
    for (Row row : other.m_rows) {
        row.block += firstBlock;
        m_rows.push_back(row);
    }
    for (Block &block : other.m_blocks)
        m_blocks.push_back(std::move(block));
    m_garbage += other.m_garbage;
    other.clear();
}

qsizetype CellStore::rowBytes(const Row &row) const
{
    const auto *ends = reinterpret_cast<const quint32 *>(m_blocks[row.block].data.get() + row.offset);
    return static_cast<qsizetype>(sizeof(quint32)) * row.cells + (row.cells > 0 ? ends[row.cells - 1] : 0);
}

void CellStore::dropped(const Row &row)
{
    m_garbage += rowBytes(row);
}

QString CellStore::cellText(int row, int column) const
{
    const QByteArrayView bytes = cellBytes(row, column);
    if (bytes.isEmpty())
        return QString();
    return isGbk(row) ? text::fromGbk(bytes.data(), bytes.size()) : QString::fromUtf8(bytes);
}

double CellStore::cellNumber(int row, int column) const
{
    if (const std::optional<double> number = text::bytesToNumber(cellBytes(row, column)))
        return *number;
    return text::toNumber(cellText(row, column));
}

QStringList CellStore::rowTexts(int row) const
{
    QStringList texts;
    const int cells = cellCount(row);
    texts.reserve(cells);
    for (int column = 0; column < cells; ++column)
        texts << cellText(row, column);
    return texts;
}

void CellStore::setCellText(int row, int column, const QString &text)
{
    QStringList texts = rowTexts(row);
    while (texts.size() <= column)
        texts.append(QString());
    texts[column] = text;
    setRowTexts(row, texts);
}

void CellStore::setRowTexts(int row, const QStringList &texts)
{
    // The row is written again at the end, as UTF-8: a text need not have a GBK form.
    const Row old = m_rows[static_cast<size_t>(row)];
    dropped(old);
    appendRow(texts, old.value);
    m_rows[static_cast<size_t>(row)] = m_rows.back();
    m_rows.pop_back();
    if (m_garbage > GarbageToCompact && m_garbage > memoryUsed() / 2)
        compact();
}

void CellStore::removeRow(int row)
{
    dropped(m_rows[static_cast<size_t>(row)]);
    m_rows.erase(m_rows.begin() + row);
}

int CellStore::removeRowsWithValue(int value)
{
    const auto kept =
        std::stable_partition(m_rows.begin(), m_rows.end(), [value](const Row &row) { return row.value != value; });
    const int removed = static_cast<int>(m_rows.end() - kept);
    for (auto gone = kept; gone != m_rows.end(); ++gone)
        dropped(*gone);
    m_rows.erase(kept, m_rows.end());
    if (m_garbage > GarbageToCompact && m_garbage > memoryUsed() / 2)
        compact();
    return removed;
}

void CellStore::reorder(const std::vector<int> &order)
{
    std::vector<Row> rows;
    rows.reserve(order.size());
    for (int old : order)
        rows.push_back(m_rows[static_cast<size_t>(old)]);
    m_rows = std::move(rows);
}

void CellStore::clear()
{
    std::vector<Row>().swap(m_rows);
    std::vector<Block>().swap(m_blocks);
    m_garbage = 0;
}

void CellStore::compact()
{
    CellStore packed;
    packed.m_rows.reserve(m_rows.size());
    std::vector<QByteArrayView> cells;
    for (int row = 0; row < rowCount(); ++row) {
        cells.clear();
        for (int column = 0; column < cellCount(row); ++column)
            cells.push_back(cellBytes(row, column));
        packed.appendRow(isGbk(row), value(row), cells.data(), static_cast<int>(cells.size()));
    }
    *this = std::move(packed);
}

qsizetype CellStore::memoryUsed() const
{
    qsizetype used = static_cast<qsizetype>(m_rows.capacity() * sizeof(Row));
    for (const Block &block : m_blocks)
        used += block.size;
    return used;
}

// ---- ReportListModel ----

ReportListModel::ReportListModel(QObject *parent) : QAbstractTableModel(parent) {}

void ReportListModel::setHeaders(const QStringList &headers)
{
    beginResetModel();
    m_headers = headers;
    forgetShownTexts();
    endResetModel();
}

void ReportListModel::setRows(std::vector<ReportRow> rows)
{
    CellStore store;
    for (const ReportRow &row : rows)
        store.appendRow(row.cells, row.value);
    setStore(std::move(store));
}

std::vector<ReportRow> ReportListModel::rows() const
{
    std::vector<ReportRow> rows(static_cast<size_t>(m_store.rowCount()));
    for (int row = 0; row < m_store.rowCount(); ++row) {
        rows[static_cast<size_t>(row)].cells = m_store.rowTexts(row);
        rows[static_cast<size_t>(row)].value = m_store.value(row);
    }
    return rows;
}

void ReportListModel::setStore(CellStore store)
{
    beginResetModel();
    m_store = std::move(store);
    forgetShownTexts();
    endResetModel();
}

void ReportListModel::appendStore(CellStore &store)
{
    if (store.rowCount() == 0)
        return;
    const int first = m_store.rowCount();
    beginInsertRows(QModelIndex(), first, first + store.rowCount() - 1);
    m_store.append(std::move(store));
    endInsertRows();
}

int ReportListModel::removeRowsWithValue(int value)
{
    beginResetModel();
    const int removed = m_store.removeRowsWithValue(value);
    forgetShownTexts();
    endResetModel();
    return removed;
}

void ReportListModel::reorderRows(const std::vector<int> &order)
{
    if (order.size() != static_cast<size_t>(m_store.rowCount()))
        return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    std::vector<int> newIndexOf(order.size());
    for (size_t i = 0; i < order.size(); ++i)
        newIndexOf[static_cast<size_t>(order[i])] = static_cast<int>(i);
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex &old : before)
        after << index(newIndexOf[static_cast<size_t>(old.row())], old.column());
    m_store.reorder(order);
    forgetShownTexts();
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

int ReportListModel::addRow()
{
    const int row = m_store.rowCount();
    beginInsertRows(QModelIndex(), row, row);
    m_store.appendRow(false, 0, nullptr, 0);
    endInsertRows();
    return row;
}

void ReportListModel::setCellText(int row, int column, const QString &text)
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return;
    m_store.setCellText(row, column, text);
    forgetShownTexts();
    const QModelIndex changed = index(row, column);
    emit dataChanged(changed, changed, {Qt::DisplayRole});
}

QString ReportListModel::cellText(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return QString();
    return m_store.cellText(row, column);
}

double ReportListModel::cellNumber(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return 0;
    return m_store.cellNumber(row, column);
}

int ReportListModel::rowValue(int row) const
{
    return row >= 0 && row < rowCount() ? m_store.value(row) : 0;
}

void ReportListModel::setRowValue(int row, int value)
{
    if (row >= 0 && row < rowCount())
        m_store.setValue(row, value);
}

void ReportListModel::deleteRow(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    beginRemoveRows(QModelIndex(), row, row);
    m_store.removeRow(row);
    forgetShownTexts();
    endRemoveRows();
}

void ReportListModel::deleteAllRows()
{
    setStore(CellStore());
}

int ReportListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_store.rowCount();
}

int ReportListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_headers.size());
}

void ReportListModel::setCellTint(CellTint tint)
{
    m_tint = std::move(tint);
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::BackgroundRole});
}

QVariant ReportListModel::data(const QModelIndex &index, int role) const
{
    if (role == Qt::BackgroundRole && m_tint && index.isValid()) {
        const QColor tint = m_tint(*this, index.row(), index.column());
        return tint.isValid() ? QVariant(tint) : QVariant();
    }
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return QVariant();
    constexpr qsizetype ShownTexts = 8192;  // a few screens of cells
    const quint64 key = (static_cast<quint64>(index.row()) << 32) | static_cast<quint32>(index.column());
    if (const auto shown = m_shown.constFind(key); shown != m_shown.constEnd())
        return *shown;
    if (m_shown.size() >= ShownTexts)
        m_shown.clear();
    return *m_shown.insert(key, cellText(index.row(), index.column()));
}

QVariant ReportListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QVariant();
    if (orientation == Qt::Horizontal)
        return m_headers.value(section);
    return QVariant();
}

ReportList::ReportList(QWidget *parent) : QTableView(parent), m_model(new ReportListModel(this))
{
    setUp();
}

ReportList::ReportList(const QStringList &headers, QWidget *parent) : ReportList(parent)
{
    setHeaders(headers);
}

void ReportList::setUp()
{
    setModel(m_model);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAlternatingRowColors(true);
    setWordWrap(false);
    // Long names that share their start (东莞市…) keep both start and end in view.
    setTextElideMode(Qt::ElideMiddle);
    setShowGrid(true);
    verticalHeader()->setVisible(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setStretchLastSection(false);
}

void ReportList::setHeaders(const QStringList &headers)
{
    m_model->setHeaders(headers);
    // Column 0 holds the short Id; the others are sized to their content after each fill.
    if (!headers.isEmpty())
        setColumnWidth(0, std::max(48, fontMetrics().horizontalAdvance(headers.first()) + 24));
}

int ReportList::findRow(const QString &text, int column) const
{
    if (column < 0 || column >= m_model->columnCount())
        return -1;
    // Compared as stored: the server sends only valid GBK, whose bytes stand for one text each.
    const CellStore &store = m_model->store();
    const QByteArray utf8 = text.toUtf8();
    const std::optional<QByteArray> gbk = text::toGbk(text);
    for (int row = 0; row < store.rowCount(); ++row) {
        const QByteArrayView cell = store.cellBytes(row, column);
        if (!store.isGbk(row) ? cell == utf8 : gbk ? cell == *gbk : store.cellText(row, column) == text)
            return row;
    }
    return -1;
}

int ReportList::selectedRow() const
{
    const QModelIndexList rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void ReportList::setSelectedRow(int row)
{
    if (row < 0 || row >= rowCount()) {
        clearSelection();
        setCurrentIndex(QModelIndex());
        return;
    }
    selectRow(row);
}

void ReportList::mousePressEvent(QMouseEvent *event)
{
    QTableView::mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    if (!indexAt(event->position().toPoint()).isValid())
        setSelectedRow(-1);
    emit rowChosen(selectedRow());
}

void ReportList::keyPressEvent(QKeyEvent *event)
{
    const int before = selectedRow();
    QTableView::keyPressEvent(event);
    const int after = selectedRow();
    if (after != before)
        emit rowChosen(after);
}

}  // namespace varnok::ui
