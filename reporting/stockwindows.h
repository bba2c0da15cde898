#pragma once

#include "app/windowcontext.h"

#include <QWidget>

class QCheckBox;
class QLineEdit;

namespace varnok::ui {

class DropDownComboBox;
class ReportList;

// "窗口库存预警": the products whose stock lies outside their warning levels.
class StockWarningWindow : public QWidget {
    Q_OBJECT
public:
    explicit StockWarningWindow(const app::WindowContext &context, QWidget *parent = nullptr);

private:
    ReportList *m_list;
    QLineEdit *m_model;
};

// "成品库存": every product's stock, searchable by model.
class StockQueryWindow : public QWidget {
    Q_OBJECT
public:
    explicit StockQueryWindow(const app::WindowContext &context, QWidget *parent = nullptr);

public slots:
    void listAll();
    void search();

private:
    void chooseRow(int row);

    app::WindowContext m_context;
    ReportList *m_list;
    QLineEdit *m_model;
    QLineEdit *m_stock;
    QCheckBox *m_fuzzy;
    DropDownComboBox *m_searchModel;
};

}  // namespace varnok::ui
