#pragma once

#include <QAbstractTableModel>
#include <QByteArrayView>
#include <QColor>
#include <QHash>
#include <QStringList>
#include <QTableView>
#include <functional>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace varnok::ui {

// One list row: its cell texts and an integer the user does not see.
struct ReportRow {
    QStringList cells;
    int value = 0;
};

// The cells of a list's rows as bytes: GBK as fetched, or UTF-8 for rows the program wrote. A row's
// cell ends and bytes lie together in one of a few large blocks; a cell becomes text only when it
// is read, so a list of 100,000 rows costs little more than its bytes.
class CellStore {
public:
    CellStore();
    ~CellStore();
    CellStore(CellStore &&) noexcept;
    CellStore &operator=(CellStore &&) noexcept;
    CellStore(const CellStore &) = delete;
    CellStore &operator=(const CellStore &) = delete;

    int rowCount() const { return static_cast<int>(m_rows.size()); }
    int cellCount(int row) const { return m_rows[static_cast<size_t>(row)].cells; }
    bool isGbk(int row) const { return m_rows[static_cast<size_t>(row)].gbk; }
    int value(int row) const { return m_rows[static_cast<size_t>(row)].value; }
    void setValue(int row, int value) { m_rows[static_cast<size_t>(row)].value = value; }

    // Appends a row of count cells given as bytes, in column order; gbk: the bytes are GBK, else UTF-8.
    void appendRow(bool gbk, int value, const QByteArrayView *cells, int count);
    void appendRow(const QStringList &cells, int value = 0);
    // Takes every row of other over, without copying their bytes; other is left empty.
    void append(CellStore &&other);

    // The cell's bytes in the row's own encoding; empty beyond the row's cells.
    QByteArrayView cellBytes(int row, int column) const
    {
        const Row &r = m_rows[static_cast<size_t>(row)];
        if (column < 0 || column >= r.cells)
            return {};
        const char *base = m_blocks[r.block].data.get() + r.offset;
        const auto *ends = reinterpret_cast<const quint32 *>(base);
        const quint32 begin = column == 0 ? 0 : ends[column - 1];
        return {base + sizeof(quint32) * r.cells + begin, static_cast<qsizetype>(ends[column] - begin)};
    }
    QString cellText(int row, int column) const;
    // text::toNumber of the cell, read from its bytes unless a non-ASCII character leads.
    double cellNumber(int row, int column) const;
    QStringList rowTexts(int row) const;
    void setCellText(int row, int column, const QString &text);
    void setRowTexts(int row, const QStringList &texts);

    void removeRow(int row);
    // Drops every row whose value is value, keeping the others in order; returns how many went.
    int removeRowsWithValue(int value);
    // Puts the rows in the given order: order[i] is the old index of the row that goes to i.
    void reorder(const std::vector<int> &order);
    void clear();
    // Gives back the bytes of rows removed or written again.
    void compact();
    // Bytes held, unused room included.
    qsizetype memoryUsed() const;

private:
    struct Row {
        quint32 block = 0;
        quint32 offset = 0;  // where the row's cell ends start; its bytes follow them
        quint16 cells = 0;
        bool gbk = false;
        int value = 0;
    };
    struct Block {
        std::unique_ptr<char[]> data;
        qsizetype size = 0;
        qsizetype used = 0;
    };
    qsizetype rowBytes(const Row &row) const;
    void dropped(const Row &row);

    std::vector<Row> m_rows;
    std::vector<Block> m_blocks;
    qsizetype m_garbage = 0;  // bytes of rows since removed or written again
};

// Something worked out once per distinct cell content (a width, a text) for helpers that visit
// thousands of cells holding a few hundred different texts. Holds views into the store: the store
// must not change while it is used.
template <typename T> class DistinctCells {
public:
    explicit DistinctCells(const CellStore &store) : m_store(store) {}

    // What make gives for the cell's text, made the first time the text comes.
    template <typename Make> const T &value(int row, int column, Make make)
    {
        std::unordered_map<std::string_view, T> &seen = m_store.isGbk(row) ? m_gbk : m_utf8;
        const QByteArrayView bytes = m_store.cellBytes(row, column);
        const std::string_view key(bytes.data(), static_cast<size_t>(bytes.size()));
        auto found = seen.find(key);
        if (found == seen.end())
            found = seen.emplace(key, make(m_store.cellText(row, column))).first;
        return found->second;
    }
    void clear()
    {
        m_gbk.clear();
        m_utf8.clear();
    }

private:
    const CellStore &m_store;
    // Keyed by bytes in the row's own encoding: the same text is other bytes in GBK than in UTF-8.
    // The standard hash: Qt's costs several times more on short keys, once per cell.
    std::unordered_map<std::string_view, T> m_gbk;
    std::unordered_map<std::string_view, T> m_utf8;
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
    // Appends store's rows after the present ones, as one insert; store is left empty.
    void appendStore(CellStore &store);
    // Drops the rows whose value is value in one reset; returns how many went.
    int removeRowsWithValue(int value);
    // Re-orders the rows: order[i] is the old index of the row shown at i; the selection moves along.
    void reorderRows(const std::vector<int> &order);
    int addRow();
    void setCellText(int row, int column, const QString &text);
    QString cellText(int row, int column) const;
    double cellNumber(int row, int column) const;
    int rowValue(int row) const;
    void setRowValue(int row, int value);
    void deleteRow(int row);
    void deleteAllRows();

    // A colour behind cells, worked out from the model and a cell's place; an invalid colour leaves
    // the cell plain. Asked each time the cell is painted, so it follows the rows as they change.
    using CellTint = std::function<QColor(const ReportListModel &model, int row, int column)>;
    void setCellTint(CellTint tint);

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
    CellTint m_tint;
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
    // text::toNumber of the cell text, without making the text where it need not.
    double cellNumber(int row, int column) const { return m_model->cellNumber(row, column); }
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
