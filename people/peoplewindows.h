#pragma once

namespace varnok::ui {

class WindowRegistry;

// The employee register and the employees' transfers, leave and absence.
void registerPeopleWindows(WindowRegistry &registry);

}  // namespace varnok::ui
