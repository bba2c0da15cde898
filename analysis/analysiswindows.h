/*
 * Declares the function that adds the analysis windows to a window registry.
 */
#pragma once

namespace varnok::ui {

class WindowRegistry;

void registerAnalysisWindows(WindowRegistry &registry);

}  // namespace varnok::ui
