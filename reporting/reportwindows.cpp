#include "reporting/reportwindows.h"

#include "reporting/reportwindow.h"
#include "ui/common/windowregistry.h"

namespace varnok::ui {

void registerReportWindows(WindowRegistry &registry)
{
    registry.add(QStringLiteral("增加日报"), windowWithContext<MouldingReportWindow>());
    registry.add(QStringLiteral("拆边报表"), windowWithContext<TrimmingReportWindow>());
    registry.add(QStringLiteral("检查报表"), windowWithContext<InspectionReportWindow>());
}

}  // namespace varnok::ui
