#include "orders/orderwindows.h"

#include "orders/orderwindow.h"
#include "ui/common/windowregistry.h"

namespace varnok::ui {

void registerOrderWindows(WindowRegistry &registry)
{
    registry.add(QStringLiteral("增加订单----双击产品型号会自动显示相应数据"), windowWithContext<OrderWindow>());
}

}  // namespace varnok::ui
