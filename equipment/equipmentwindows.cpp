/*
 * Registers the machine, repair and mould windows under their titles. Each is built with the
 * window context it is given.
 */
#include "equipment/equipmentwindows.h"

#include "equipment/equipmentchangewindow.h"
#include "equipment/equipmentwindow.h"
#include "equipment/mouldwindow.h"
#include "ui/common/windowregistry.h"

namespace varnok::ui {

void registerEquipmentWindows(WindowRegistry &registry)
{
    registry.add(QStringLiteral("增加设备"), windowWithContext<EquipmentWindow>());
    registry.add(QStringLiteral("设备异动"), windowWithContext<EquipmentChangeWindow>());
    registry.add(QStringLiteral("窗口模具信息"), windowWithContext<MouldWindow>());
}

}  // namespace varnok::ui
