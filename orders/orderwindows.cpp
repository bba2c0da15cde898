/*
 * Registers four windows under their titles, each built with the window context: the order
 * register and the moulding, trimming and inspection schedule windows.
 */
#include "orders/orderwindows.h"

#include "orders/orderwindow.h"
#include "orders/schedulewindow.h"
#include "ui/common/windowregistry.h"

namespace varnok::ui {

void registerOrderWindows(WindowRegistry &registry)
{
    registry.add(QStringLiteral("增加订单----双击产品型号会自动显示相应数据"), windowWithContext<OrderWindow>());
    registry.add(QStringLiteral("成型排单"), windowWithContext<MouldingScheduleWindow>());
    registry.add(QStringLiteral("拆边排单"), windowWithContext<TrimmingScheduleWindow>());
    registry.add(QStringLiteral("检查排单"), windowWithContext<InspectionScheduleWindow>());
}

}  // namespace varnok::ui
