#include "ui/common/reportlist.h"

#include "text/gbk.h"

#include <QHeaderView>

#include <algorithm>
#include <QKeyEvent>
#include <QMouseEvent>

namespace varnok::ui {

// ---- CellStore ----

namespace {
// Rewritten rows leave their old bytes behind; past this much they are given back.
constexpr qsizetype GarbageToCompact = 1 << 20;
}  // namespace

void CellStore::beginRow(bool gbk, int value)
{
    Row row;
    row.start = static_cast<qint64>(m_bytes.size());
    row.firstEnd = static_cast<quint32>(m_ends.size());
    row.gbk = gbk;
    row.value = value;
    m_rows.push_back(row);
}

void CellStore::appendCell(const char *data, qsizetype size)
{
    Row &row = m_rows.back();
    m_bytes.insert(m_bytes.end(), data, data + size);
    m_ends.push_back(static_cast<quint32>(static_cast<qint64>(m_bytes.size()) - row.start));
    ++row.cells;
}

void CellStore::appendRow(const QStringList &cells, int value)
{
    beginRow(false, value);
    for (const QString &cell : cells) {
        const QByteArray utf8 = cell.toUtf8();
        appendCell(utf8.constData(), utf8.size());
    }
}

void CellStore::append(const CellStore &other)
{
    m_bytes.reserve(m_bytes.size() + other.m_bytes.size());
    m_ends.reserve(m_ends.size() + other.m_ends.size());
    m_rows.reserve(m_rows.size() + other.m_rows.size());
    for (const Row &source : other.m_rows) {
        Row row = source;
        row.start = static_cast<qint64>(m_bytes.size());
        row.firstEnd = static_cast<quint32>(m_ends.size());
        const auto ends = other.m_ends.begin() + source.firstEnd;
        const quint32 length = source.cells > 0 ? ends[source.cells - 1] : 0;
        const auto bytes = other.m_bytes.begin() + source.start;
        m_bytes.insert(m_bytes.end(), bytes, bytes + length);
        m_ends.insert(m_ends.end(), ends, ends + source.cells);
        m_rows.push_back(row);
    }
}

QByteArrayView CellStore::cellBytes(int row, int column) const
{
    const Row &r = m_rows[static_cast<size_t>(row)];
    if (column < 0 || column >= r.cells)
        return {};
    const quint32 begin = column == 0 ? 0 : m_ends[r.firstEnd + static_cast<quint32>(column) - 1];
    const quint32 end = m_ends[r.firstEnd + static_cast<quint32>(column)];
    return {m_bytes.data() + r.start + begin, static_cast<qsizetype>(end - begin)};
}

QString CellStore::cellText(int row, int column) const
{
    const QByteArrayView bytes = cellBytes(row, column);
    if (bytes.isEmpty())
        return QString();
    return isGbk(row) ? text::fromGbk(bytes.data(), bytes.size()) : QString::fromUtf8(bytes);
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
    // The row is written again at the end, as UTF-8: a text need not have a GBK form.
    QStringList texts = rowTexts(row);
    while (texts.size() <= column)
        texts.append(QString());
    texts[column] = text;
    const Row old = m_rows[static_cast<size_t>(row)];
    m_garbage += old.cells > 0 ? m_ends[old.firstEnd + old.cells - 1u] : 0;
    appendRow(texts, old.value);
    m_rows[static_cast<size_t>(row)] = m_rows.back();
    m_rows.pop_back();
    if (m_garbage > GarbageToCompact && m_garbage > static_cast<qsizetype>(m_bytes.size()) / 2)
        compact();
}

void CellStore::removeRow(int row)
{
    const Row &old = m_rows[static_cast<size_t>(row)];
    m_garbage += old.cells > 0 ? m_ends[old.firstEnd + old.cells - 1u] : 0;
    m_rows.erase(m_rows.begin() + row);
}

int CellStore::removeRowsWithValue(int value)
{
    const auto kept =
        std::remove_if(m_rows.begin(), m_rows.end(), [value](const Row &row) { return row.value == value; });
    const int removed = static_cast<int>(m_rows.end() - kept);
    m_rows.erase(kept, m_rows.end());
    if (removed > 0)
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
    *this = CellStore();
}

void CellStore::compact()
{
    CellStore packed;
    packed.append(*this);
    packed.m_rows.shrink_to_fit();
    packed.m_bytes.shrink_to_fit();
    packed.m_ends.shrink_to_fit();
    *this = std::move(packed);
}

qsizetype CellStore::memoryUsed() const
{
    return static_cast<qsizetype>(m_rows.capacity() * sizeof(Row) + m_bytes.capacity() +
                                  m_ends.capacity() * sizeof(quint32));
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

void ReportListModel::appendStore(const CellStore &store)
{
    if (store.rowCount() == 0)
        return;
    const int first = m_store.rowCount();
    beginInsertRows(QModelIndex(), first, first + store.rowCount() - 1);
    m_store.append(store);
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
    m_store.beginRow(false);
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

QVariant ReportListModel::data(const QModelIndex &index, int role) const
{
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
