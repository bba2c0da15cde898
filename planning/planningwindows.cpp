#include "planning/planningwindows.h"

#include "planning/boardwindow.h"
#include "ui/common/windowregistry.h"

namespace varnok::ui {

void registerPlanningWindows(WindowRegistry &registry)
{
    registry.add(QStringLiteral("排产看板"), windowWithContext<BoardWindow>());
}

}  // namespace varnok::ui
