/*
 * Adds the employee register and the employee transfers window to the window registry, each under
 * the title its own design gives it.
 */
#include "people/peoplewindows.h"

#include "people/personnelchangewindow.h"
#include "people/personnelwindow.h"
#include "ui/common/windowregistry.h"

namespace varnok::ui {

void registerPeopleWindows(WindowRegistry &registry)
{
    registry.add(QStringLiteral("窗口人员"), windowWithContext<PersonnelWindow>());
    registry.add(QStringLiteral("人员异动"), windowWithContext<PersonnelChangeWindow>());
}

}  // namespace varnok::ui
