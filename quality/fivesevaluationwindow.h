#pragma once

#include "ui/common/datawindow.h"

namespace varnok::ui {

// "窗口5S评价": the shift leaders' 5S scores of the production staff, table 5S, with their total.
class FiveSEvaluationWindow : public DataWindow {
    Q_OBJECT
public:
    explicit FiveSEvaluationWindow(const app::WindowContext &context, QWidget *parent = nullptr);

    static DataWindowDesign fiveSDesign();

protected:
    bool prepareSave(FormValues &values, app::EditMode mode) override;

private:
    void addSearchRadios();
};

}  // namespace varnok::ui
