/*
 * Checks that each data window's design carries the six save and delete notice texts listed in a
 * fixed table. For each entry the test builds the design through the stored factory, reads its
 * notices in a fixed order and compares them as one list against the expected texts. SCOPED_TRACE
 * tags any failure with the entry's label, so a wrong text points straight at its window.
 */
#include "equipment/equipmentchangewindow.h"
#include "equipment/equipmentwindow.h"
#include "equipment/mouldwindow.h"
#include "masterdata/productdatawindow.h"
#include "orders/orderwindow.h"
#include "orders/schedulewindow.h"
#include "people/personnelchangewindow.h"
#include "quality/fivesevaluationwindow.h"
#include "reporting/reportwindow.h"
#include "reporting/warehousewindow.h"

#include <gtest/gtest.h>

#include <functional>

using namespace varnok;
using records::StageKind;
using reporting::WarehouseDirection;
using ui::DataWindowDesign;

namespace {

// The save and delete notices of the windows whose texts are made from their noun: each as the
// clerk has always read it (added, add failed, updated, update failed, deleted, delete failed).
struct Expected {
    // Used only as the trace label; it need not match the noun inside the texts, as the product
    // data and equipment repair rows show.
    const char *window;
    // Builds the design on demand, so each window's design function runs inside the test loop and
    // not during static initialisation of the table.
    std::function<DataWindowDesign()> design;
    // The order must match the list the test builds from the notices, or every text in the entry
    // is reported as a mismatch.
    const char *texts[6];
};

// Entries that break the noun pattern are pinned as they are: the warehouse rows use the longer
// noun only in their delete texts, the trimming and inspection schedules share one delete text
// with a space and full-width punctuation, and the equipment repair row repeats the equipment
// texts.
const Expected Windows[] = {
    {"成型日报",
     [] { return ui::ReportWindow::reportDesign(StageKind::Moulding); },
     {"添加成型日报成功!", "添加成型日报失败!", "更新成型日报成功!", "更新成型日报失败!", "删除成型日报成功!",
      "删除成型日报失败!"}},
    {"拆边日报",
     [] { return ui::ReportWindow::reportDesign(StageKind::Trimming); },
     {"添加拆边日报成功!", "添加拆边日报失败!", "更新拆边日报成功!", "更新拆边日报失败!", "删除拆边日报成功!",
      "删除拆边日报失败!"}},
    {"检查日报",
     [] { return ui::ReportWindow::reportDesign(StageKind::Inspection); },
     {"添加检查日报成功!", "添加检查日报失败!", "更新检查日报成功!", "更新检查日报失败!", "删除检查日报成功!",
      "删除检查日报失败!"}},
    {"成品入库日报",
     [] { return ui::WarehouseWindow::warehouseDesign(WarehouseDirection::In); },
     {"添加入库日报成功!", "添加入库日报失败!", "更新入库日报成功!", "更新入库日报失败!", "删除成品入库日报成功!",
      "删除成品入库日报失败!"}},
    {"成品出库日报",
     [] { return ui::WarehouseWindow::warehouseDesign(WarehouseDirection::Out); },
     {"添加出库日报成功!", "添加出库日报失败!", "更新出库日报成功!", "更新出库日报失败!", "删除成品出库日报成功!",
      "删除成品出库日报失败!"}},
    {"成型排单",
     [] { return ui::ScheduleWindow::scheduleDesign(StageKind::Moulding); },
     {"添加成型排单成功!", "添加成型排单失败!", "更新成型排单成功!", "更新成型排单失败!", "删除成型排单成功!",
      "删除成型排单失败!"}},
    {"拆边排单",
     [] { return ui::ScheduleWindow::scheduleDesign(StageKind::Trimming); },
     {"添加拆边排单成功!", "添加拆边排单失败!", "更新拆边排单成功!", "更新拆边排单失败!", "删除单据 成功！",
      "删除单据 失败！"}},
    {"检查排单",
     [] { return ui::ScheduleWindow::scheduleDesign(StageKind::Inspection); },
     {"添加检查排单成功!", "添加检查排单失败!", "更新检查排单成功!", "更新检查排单失败!", "删除单据 成功！",
      "删除单据 失败！"}},
    {"订单",
     [] { return ui::OrderWindow::orderDesign(); },
     {"添加订单成功!", "添加订单失败!", "更新订单成功!", "更新订单失败!", "删除订单成功!", "删除订单失败!"}},
    {"新增数据",
     [] { return ui::ProductDataWindow::productDesign(); },
     {"添加数据成功!", "添加数据失败!", "更新数据成功!", "更新数据失败!", "删除基础数据成功!", "删除基础数据失败!"}},
    {"模具信息",
     [] { return ui::MouldWindow::mouldDesign(); },
     {"添加模具信息成功!", "添加模具信息失败!", "更新模具信息成功!", "更新模具信息失败!", "删除数据成功!",
      "删除数据失败!"}},
    {"设备",
     [] { return ui::EquipmentWindow::equipmentDesign(); },
     {"添加设备成功!", "添加设备失败!", "更新设备成功!", "更新设备失败!", "删除设备成功!", "删除设备失败!"}},
    {"设备维修",
     [] { return ui::EquipmentChangeWindow::equipmentChangeDesign(); },
     {"添加设备成功!", "添加设备失败!", "更新设备成功!", "更新设备失败!", "删除设备成功!", "删除设备失败!"}},
    {"人员异动",
     [] { return ui::PersonnelChangeWindow::changeDesign(); },
     {"添加人员成功!", "添加人员失败!", "更新人员成功!", "更新人员失败!", "删除异动人员数据成功!",
      "删除异动人员数据失败!"}},
    {"5S评价",
     [] { return ui::FiveSEvaluationWindow::fiveSDesign(); },
     {"添加5S评价成功!", "添加5S评价失败!", "更新5S评价成功!", "更新5S评价失败!", "删除数据成功!", "删除数据失败!"}},
};

}  // namespace

TEST(NoticeTexts, EveryWindowSaysWhatItAlwaysSaid)
{
    for (const Expected &expected : Windows) {
        SCOPED_TRACE(expected.window);
        // Only the notices are checked; the rest of the freshly built design is dropped.
        const DataWindowDesign::Notices n = expected.design().notices;
        // Comparing whole lists makes one failure show all six texts side by side instead of
        // stopping at the first.
        const QStringList made = {n.added, n.addFailed, n.updated, n.updateFailed, n.deleted, n.deleteFailed};
        QStringList always;
        // The literals are UTF-8 bytes in plain char arrays, so fromUtf8 is needed for the Chinese
        // texts to compare equal to the QString notices.
        for (const char *text : expected.texts)
            always << QString::fromUtf8(text);
        EXPECT_EQ(made, always);
    }
}
