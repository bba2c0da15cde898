/*
 * Gathers every named window of the program into one registry. The two stock windows are added
 * here, and the rest through each area's register function, in the order shown.
 */
#include "ui/main/allwindows.h"

#include "equipment/equipmentwindows.h"
#include "masterdata/masterdatawindows.h"
#include "orders/orderwindows.h"
#include "people/peoplewindows.h"
#include "quality/qualitywindows.h"
#include "reporting/reportwindows.h"
#include "ui/main/stockwindows.h"

namespace varnok::ui {

WindowRegistry programWindows()
{
    WindowRegistry registry;
    // Each window is registered under its Chinese name, built through windowWithContext.
    registry.add(QStringLiteral("成品库存"), windowWithContext<StockQueryWindow>());
    registry.add(QStringLiteral("窗口库存预警"), windowWithContext<StockWarningWindow>());
    registerMasterDataWindows(registry);
    registerOrderWindows(registry);
    registerReportWindows(registry);
    registerEquipmentWindows(registry);
    registerPeopleWindows(registry);
    registerQualityWindows(registry);
    return registry;
}

}  // namespace varnok::ui
