#pragma once

#include "ui/common/datawindow.h"

class QCheckBox;
class QLabel;

namespace varnok::ui {

class DropDownComboBox;

// "新增数据": the product master data, table data_base, with the plant's model and figure rules
// and the chosen product's barcode.
class ProductDataWindow : public DataWindow {
    Q_OBJECT
public:
    explicit ProductDataWindow(const app::WindowContext &context, QWidget *parent = nullptr);

    static DataWindowDesign productDesign();

public slots:
    void composeProductModel();
    void searchProducts();

protected:
    bool prepareSave(FormValues &values, app::EditMode mode) override;
    bool checkSave(SaveContext &context) override;
    bool afterSave(SaveContext &context) override;
    void afterSaveFinished(SaveOutcome outcome) override;
    void afterRowChosen(int row) override;
    void afterFormCleared() override;

private:
    void buildSidePanel();
    void loadModelCores();
    void fillSearchPickList();
    void drawBarcode();

    DropDownComboBox *m_search = nullptr;
    QCheckBox *m_fuzzy = nullptr;
    QCheckBox *m_byCustomerPart = nullptr;
    QLabel *m_board = nullptr;
    bool m_clearAfterUpdate = false;
};

}  // namespace varnok::ui
