#pragma once

#include "ui/common/windowregistry.h"

namespace varnok::ui {

// Every window the main window opens, by name.
WindowRegistry programWindows();

}  // namespace varnok::ui
