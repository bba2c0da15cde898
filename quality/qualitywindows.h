#pragma once

namespace varnok::ui {

class WindowRegistry;

// The information windows, and the other quality windows.
void registerQualityWindows(WindowRegistry &registry);

}  // namespace varnok::ui
