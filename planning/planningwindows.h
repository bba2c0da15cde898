#pragma once

namespace varnok::ui {

class WindowRegistry;

void registerPlanningWindows(WindowRegistry &registry);

}  // namespace varnok::ui
