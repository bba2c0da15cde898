/*
 * Registers the analysis window under 生产分析 and the stop-reason window under its own key, each
 * built with the window context.
 */
#include "analysis/analysiswindows.h"

#include "analysis/analysiswindow.h"
#include "analysis/stopreasonwindow.h"
#include "ui/common/windowregistry.h"

namespace varnok::ui {

void registerAnalysisWindows(WindowRegistry &registry)
{
    registry.add(QStringLiteral("生产分析"), windowWithContext<AnalysisWindow>());
    registry.add(StopReasonWindow::windowKey(), windowWithContext<StopReasonWindow>());
}

}  // namespace varnok::ui
