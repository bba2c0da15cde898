/*
 * Registers the pay sheet window with the window registry under its Chinese title.
 */
#include "payroll/paywindows.h"

#include "payroll/paysheetwindow.h"
#include "ui/common/windowregistry.h"

namespace varnok::ui {

void registerPayWindows(WindowRegistry &registry)
{
    registry.add(QStringLiteral("计件工资"), windowWithContext<PaySheetWindow>());
}

}  // namespace varnok::ui
