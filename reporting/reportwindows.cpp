#include "reporting/reportwindows.h"

#include "reporting/reportwindow.h"
#include "reporting/stockwindows.h"
#include "reporting/warehousewindow.h"
#include "ui/common/windowregistry.h"

namespace varnok::ui {

void registerReportWindows(WindowRegistry &registry)
{
    registry.add(QStringLiteral("增加日报"), windowWithContext<MouldingReportWindow>());
    registry.add(QStringLiteral("拆边报表"), windowWithContext<TrimmingReportWindow>());
    registry.add(QStringLiteral("检查报表"), windowWithContext<InspectionReportWindow>());
    registry.add(QStringLiteral("成品入库日报"), windowWithContext<WarehouseInWindow>());
    registry.add(QStringLiteral("成品出库日报"), windowWithContext<WarehouseOutWindow>());
    registry.add(QStringLiteral("成品库存"), windowWithContext<StockQueryWindow>());
    registry.add(QStringLiteral("窗口库存预警"), windowWithContext<StockWarningWindow>());
}

}  // namespace varnok::ui
