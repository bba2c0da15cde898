#include "analysis/analysiswindows.h"

#include "analysis/analysiswindow.h"
#include "ui/common/windowregistry.h"

namespace varnok::ui {

void registerAnalysisWindows(WindowRegistry &registry)
{
    registry.add(QStringLiteral("生产分析"), windowWithContext<AnalysisWindow>());
}

}  // namespace varnok::ui
