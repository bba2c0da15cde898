/*
 * Builds the registry of every named window the main window can open. Each program area adds its
 * own windows through its register function, in the order listed, and the backup window is added
 * here directly under its caption.
 */
#include "shell/allwindows.h"

#include "analysis/analysiswindows.h"
#include "backup/backupwindow.h"
#include "equipment/equipmentwindows.h"
#include "masterdata/masterdatawindows.h"
#include "orders/orderwindows.h"
#include "payroll/paywindows.h"
#include "people/peoplewindows.h"
#include "planning/planningwindows.h"
#include "quality/qualitywindows.h"
#include "reporting/reportwindows.h"

namespace varnok::ui {

WindowRegistry programWindows()
{
    WindowRegistry registry;
    registerMasterDataWindows(registry);
    registerOrderWindows(registry);
    registerReportWindows(registry);
    registerAnalysisWindows(registry);
    registerPayWindows(registry);
    registerPlanningWindows(registry);
    registerEquipmentWindows(registry);
    registerPeopleWindows(registry);
    registerQualityWindows(registry);
    // Registered here by its caption rather than through an area function.
    registry.add(QStringLiteral("数据备份"), windowWithContext<backup::BackupWindow>());
    return registry;
}

}  // namespace varnok::ui
