#include "ui/common/reportlist.h"

#include <QHeaderView>

#include <algorithm>
#include <QKeyEvent>
#include <QMouseEvent>

namespace varnok::ui {

ReportListModel::ReportListModel(QObject *parent) : QAbstractTableModel(parent) {}

void ReportListModel::setHeaders(const QStringList &headers)
{
    beginResetModel();
    m_headers = headers;
    endResetModel();
}

void ReportListModel::setRows(std::vector<ReportRow> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

int ReportListModel::addRow()
{
    const int row = static_cast<int>(m_rows.size());
    beginInsertRows(QModelIndex(), row, row);
    m_rows.push_back(ReportRow());
    endInsertRows();
    return row;
}

void ReportListModel::setCellText(int row, int column, const QString &text)
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return;
    QStringList &cells = m_rows[static_cast<size_t>(row)].cells;
    while (cells.size() <= column)
        cells.append(QString());
    cells[column] = text;
    const QModelIndex changed = index(row, column);
    emit dataChanged(changed, changed, {Qt::DisplayRole});
}

QString ReportListModel::cellText(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return QString();
    return m_rows[static_cast<size_t>(row)].cells.value(column);
}

int ReportListModel::rowValue(int row) const
{
    return row >= 0 && row < rowCount() ? m_rows[static_cast<size_t>(row)].value : 0;
}

void ReportListModel::setRowValue(int row, int value)
{
    if (row >= 0 && row < rowCount())
        m_rows[static_cast<size_t>(row)].value = value;
}

void ReportListModel::deleteRow(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    beginRemoveRows(QModelIndex(), row, row);
    m_rows.erase(m_rows.begin() + row);
    endRemoveRows();
}

void ReportListModel::deleteAllRows()
{
    setRows({});
}

int ReportListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int ReportListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_headers.size());
}

QVariant ReportListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return QVariant();
    return cellText(index.row(), index.column());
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
    const std::vector<ReportRow> &rows = m_model->rows();
    for (size_t i = 0; i < rows.size(); ++i) {
        if (column < m_model->columnCount() && rows[i].cells.value(column) == text)
            return static_cast<int>(i);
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
