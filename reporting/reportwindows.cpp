/*
 * Maps each production stage to the key that opens its daily report window, and registers those
 * three windows with the warehouse in and out windows, the stock query and the stock warnings,
 * each under its key through windowWithContext for its class.
 */
#include "reporting/reportwindows.h"

#include "reporting/reportwindow.h"
#include "reporting/stockwindows.h"
#include "reporting/warehousewindow.h"
#include "ui/common/windowregistry.h"

namespace varnok::ui {

QString reportWindowKey(records::StageKind stage)
{
    // Inspection breaks out instead of returning, so it shares the fallback below with any stage
    // value the switch does not list; both get 检查报表.
    switch (stage) {
    case records::StageKind::Moulding:
        return QStringLiteral("增加日报");
    case records::StageKind::Trimming:
        return QStringLiteral("拆边报表");
    case records::StageKind::Inspection:
        break;
    }
    return QStringLiteral("检查报表");
}

void registerReportWindows(WindowRegistry &registry)
{
    registry.add(reportWindowKey(records::StageKind::Moulding), windowWithContext<MouldingReportWindow>());
    registry.add(reportWindowKey(records::StageKind::Trimming), windowWithContext<TrimmingReportWindow>());
    registry.add(reportWindowKey(records::StageKind::Inspection), windowWithContext<InspectionReportWindow>());
    registry.add(QStringLiteral("成品入库日报"), windowWithContext<WarehouseInWindow>());
    registry.add(QStringLiteral("成品出库日报"), windowWithContext<WarehouseOutWindow>());
    registry.add(QStringLiteral("成品库存"), windowWithContext<StockQueryWindow>());
    registry.add(QStringLiteral("窗口库存预警"), windowWithContext<StockWarningWindow>());
}

}  // namespace varnok::ui
