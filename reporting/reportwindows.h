#pragma once

namespace varnok::ui {

class WindowRegistry;

// The three stages' daily report windows and the two warehouse windows.
void registerReportWindows(WindowRegistry &registry);

}  // namespace varnok::ui
