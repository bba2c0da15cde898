#pragma once

#include "ui/common/datawindow.h"

namespace varnok::ui {

// "窗口模具信息": the moulds, one row of table mould each, with their shot counts as the clerk
// keeps them and up to four product models made on each.
class MouldWindow : public DataWindow {
    Q_OBJECT
public:
    explicit MouldWindow(const app::WindowContext &context, QWidget *parent = nullptr);

    static DataWindowDesign mouldDesign();

    // Rebuilds every mould's counts from the shots the moulding reports recorded, after showing the
    // differences and asking.
    void recountShots();

protected:
    bool prepareSave(FormValues &values, app::EditMode mode) override;
};

}  // namespace varnok::ui
