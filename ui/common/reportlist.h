#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <QTableView>
#include <vector>

namespace varnok::ui {

// One list row: its cell texts and an integer the user does not see.
struct ReportRow {
    QStringList cells;
    int value = 0;
};

// The texts of a ReportList. Whole results go in with one reset, never one insert per row.
class ReportListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ReportListModel(QObject *parent = nullptr);

    void setHeaders(const QStringList &headers);
    const QStringList &headers() const { return m_headers; }

    void setRows(std::vector<ReportRow> rows);
    const std::vector<ReportRow> &rows() const { return m_rows; }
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
    QStringList m_headers;
    std::vector<ReportRow> m_rows;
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
