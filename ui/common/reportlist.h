#pragma once

#include <QAbstractTableModel>
#include <QByteArrayView>
#include <QHash>
#include <QStringList>
#include <QTableView>
#include <vector>

namespace varnok::ui {

// One list row: its cell texts and an integer the user does not see.
struct ReportRow {
    QStringList cells;
    int value = 0;
};

// The cells of a list's rows as bytes in one block: GBK as fetched, or UTF-8 for rows the program
// wrote. A cell becomes text only when it is read, so a list of 100,000 rows costs about its bytes.
class CellStore {
public:
    int rowCount() const { return static_cast<int>(m_rows.size()); }
    int cellCount(int row) const { return m_rows[static_cast<size_t>(row)].cells; }
    bool isGbk(int row) const { return m_rows[static_cast<size_t>(row)].gbk; }
    int value(int row) const { return m_rows[static_cast<size_t>(row)].value; }
    void setValue(int row, int value) { m_rows[static_cast<size_t>(row)].value = value; }

    // A row is added cell by cell: beginRow, appendCell for each cell, in column order.
    void beginRow(bool gbk, int value = 0);
    void appendCell(const char *data, qsizetype size);
    void appendRow(const QStringList &cells, int value = 0);
    // Appends every row of other.
    void append(const CellStore &other);

    // The cell's bytes in the row's own encoding; empty beyond the row's cells.
    QByteArrayView cellBytes(int row, int column) const;
    QString cellText(int row, int column) const;
    QStringList rowTexts(int row) const;
    void setCellText(int row, int column, const QString &text);

    void removeRow(int row);
    // Drops every row whose value is value, keeping the others in order; returns how many went.
    int removeRowsWithValue(int value);
    // Puts the rows in the given order: order[i] is the old index of the row that goes to i.
    void reorder(const std::vector<int> &order);
    void clear();
    // Gives back the room kept for growth and the bytes of rewritten rows.
    void compact();
    // Bytes held, room for growth included.
    qsizetype memoryUsed() const;

private:
    struct Row {
        qint64 start = 0;      // first byte in m_bytes
        quint32 firstEnd = 0;  // first entry in m_ends
        quint16 cells = 0;
        bool gbk = false;
        int value = 0;
    };
    std::vector<Row> m_rows;
    std::vector<char> m_bytes;
    std::vector<quint32> m_ends;  // per cell, its end relative to its row's start
    qsizetype m_garbage = 0;      // bytes of rows since rewritten
};

// The texts of a ReportList. Whole results go in with one reset, never one insert per row.
class ReportListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ReportListModel(QObject *parent = nullptr);

    void setHeaders(const QStringList &headers);
    const QStringList &headers() const { return m_headers; }

    void setRows(std::vector<ReportRow> rows);
    // The rows as texts: a copy, each cell converted.
    std::vector<ReportRow> rows() const;
    // The cells as stored, for helpers that work on many rows at once.
    const CellStore &store() const { return m_store; }
    // Replaces every row with store's, in one reset.
    void setStore(CellStore store);
    // Appends store's rows after the present ones, as one insert.
    void appendStore(const CellStore &store);
    // Gives back the room the rows kept for growth; nothing shown changes.
    void compactStore() { m_store.compact(); }
    // Drops the rows whose value is value in one reset; returns how many went.
    int removeRowsWithValue(int value);
    // Re-orders the rows: order[i] is the old index of the row shown at i; the selection moves along.
    void reorderRows(const std::vector<int> &order);
    int addRow();
    void setCellText(int row, int column, const QString &text);
    QString cellText(int row, int column) const;
    int rowValue(int row) const;
    void setRowValue(int row, int value);
    void deleteRow(int row);
    void deleteAllRows();

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    void forgetShownTexts() const { m_shown.clear(); }

    QStringList m_headers;
    CellStore m_store;
    // Texts of the cells the view asked for lately: a paint asks for each visible cell several times.
    mutable QHash<quint64, QString> m_shown;
};

// A report-style list: header row, whole-row selection, Id in column 0 of every data window.
class ReportList : public QTableView {
    Q_OBJECT
public:
    explicit ReportList(QWidget *parent = nullptr);
    ReportList(const QStringList &headers, QWidget *parent = nullptr);

    void setHeaders(const QStringList &headers);
    ReportListModel *listModel() const { return m_model; }

    int rowCount() const { return m_model->rowCount(); }
    int columnCount() const { return m_model->columnCount(); }
    int addRow() { return m_model->addRow(); }
    void setRows(std::vector<ReportRow> rows) { m_model->setRows(std::move(rows)); }
    void setCellText(int row, int column, const QString &text) { m_model->setCellText(row, column, text); }
    // A row or column that does not exist reads as "".
    QString cellText(int row, int column) const { return m_model->cellText(row, column); }
    int rowValue(int row) const { return m_model->rowValue(row); }
    void setRowValue(int row, int value) { m_model->setRowValue(row, value); }
    void deleteRow(int row) { m_model->deleteRow(row); }
    void deleteAllRows() { m_model->deleteAllRows(); }
    // First row whose cell in column equals text exactly; -1 if none.
    int findRow(const QString &text, int column) const;
    // The row the user chose; -1 if none.
    int selectedRow() const;
    // Chooses a row; an index outside the list (the windows use 2000) leaves no row chosen.
    void setSelectedRow(int row);

signals:
    // The user chose a row with the mouse or the keyboard (-1: clicked beside the rows).
    void rowChosen(int row);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void setUp();

    ReportListModel *m_model;
};

}  // namespace varnok::ui
