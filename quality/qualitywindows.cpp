#include "quality/qualitywindows.h"

#include "quality/fivesevaluationwindow.h"
#include "quality/informationwindows.h"
#include "quality/problemreportwindow.h"
#include "ui/common/windowregistry.h"

namespace varnok::ui {

void registerQualityWindows(WindowRegistry &registry)
{
    registry.add(QStringLiteral("窗口开发日志"), plainWindow<DevelopmentLogWindow>());
    registry.add(QStringLiteral("操作说明"), plainWindow<InstructionsWindow>());
    registry.add(QStringLiteral("处罚说明"), plainWindow<PenaltyRulesWindow>());
    registry.add(QStringLiteral("关于我们"), plainWindow<AboutWindow>());
    registry.add(QStringLiteral("窗口5S评价"), windowWithContext<FiveSEvaluationWindow>());
    registry.add(QStringLiteral("窗口BUG提交"), windowWithContext<ProblemReportWindow>());
}

}  // namespace varnok::ui
