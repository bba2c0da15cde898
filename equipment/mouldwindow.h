#pragma once

#include "equipment/mouldliferules.h"
#include "ui/common/datawindow.h"

namespace varnok::ui {

class ChartOverlay;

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
    // The chosen mould's maintenance and intervals, in a dialog of their own.
    void openServiceRecords();
    // A chart of the chosen mould's shots per month from the moulding reports.
    void showShotsChart();

protected:
    bool prepareSave(FormValues &values, app::EditMode mode) override;
    QString listQuery() const override;
    void rowsShown() override;

private:
    // The chosen row's mould; empty, with the clerk told, when none is chosen.
    QString chosenMould();

    equipment::MouldLifeThresholds m_plant;
    ChartOverlay *m_chart = nullptr;
};

}  // namespace varnok::ui
