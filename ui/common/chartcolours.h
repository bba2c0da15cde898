#pragma once

#include <QColor>

namespace varnok::ui {

// A Windows colour value (red in the lowest byte, then green, then blue: 255 red, 16711680 blue)
// as a QColor. The highest byte is ignored, as Windows does.
QColor colourFromWindowsValue(int value);

}  // namespace varnok::ui
