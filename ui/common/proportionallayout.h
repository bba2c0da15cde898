#pragma once

class QWidget;

namespace varnok::ui {

// Keeps every control of window at the same fractions of its parent when the window is resized:
// left, top and width scale with the parent, and so does the height, except that single-line boxes
// (edit, combo, date and spin boxes) keep their pixel height. Controls inside a Qt layout, and the
// inner parts of composite widgets, are left to their own layout. Call once the window's controls
// have their design geometry.
void attachProportionalLayout(QWidget *window);

}  // namespace varnok::ui
