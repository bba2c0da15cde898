#include "quality/qualitywindows.h"

#include "quality/informationwindows.h"
#include "ui/common/windowregistry.h"

namespace varnok::ui {

void registerQualityWindows(WindowRegistry &registry)
{
    registry.add(QStringLiteral("窗口开发日志"), plainWindow<DevelopmentLogWindow>());
    registry.add(QStringLiteral("操作说明"), plainWindow<InstructionsWindow>());
    registry.add(QStringLiteral("处罚说明"), plainWindow<PenaltyRulesWindow>());
    registry.add(QStringLiteral("关于我们"), plainWindow<AboutWindow>());
}

}  // namespace varnok::ui
