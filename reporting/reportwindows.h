#pragma once

namespace varnok::ui {

class WindowRegistry;

// The three stages' daily report windows, the two warehouse windows, the stock query and the stock
// warnings.
void registerReportWindows(WindowRegistry &registry);

}  // namespace varnok::ui
