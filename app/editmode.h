#pragma once

namespace varnok::app {

// Add or modify: what the next save of a data window does.
enum class EditMode { Modify = 0, Add = 1 };

}  // namespace varnok::app
