/*
 * Declares the hook that adds the pay windows to a window registry.
 */
#pragma once

namespace varnok::ui {

class WindowRegistry;

void registerPayWindows(WindowRegistry &registry);

}  // namespace varnok::ui
