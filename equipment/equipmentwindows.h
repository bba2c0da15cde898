#pragma once

namespace varnok::ui {

class WindowRegistry;

// Equipment, its repairs, and the moulds.
void registerEquipmentWindows(WindowRegistry &registry);

}  // namespace varnok::ui
