#pragma once

namespace varnok::ui {

class WindowRegistry;

// The order register, and the other order and schedule windows.
void registerOrderWindows(WindowRegistry &registry);

}  // namespace varnok::ui
