/*
 * Turns a Windows colour value into a QColor by its byte order.
 */
#include "ui/common/chartcolours.h"

namespace varnok::ui {

QColor colourFromWindowsValue(int value)
{
    return QColor(value & 0xff, (value >> 8) & 0xff, (value >> 16) & 0xff);
}

}  // namespace varnok::ui
