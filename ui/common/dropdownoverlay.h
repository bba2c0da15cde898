#pragma once

#include <QList>

class QWidget;

namespace varnok::ui {

// Makes overlay (a list shown over a window's other controls, such as a pick-list under the box it
// completes) close as a drop-down list does: on Escape while the keyboard is in it or in one of
// owners, and when a click or the keyboard focus goes to any other control. Only hidden: what the
// user typed stays as it was.
void closeLikeDropDown(QWidget *overlay, const QList<QWidget *> &owners);

}  // namespace varnok::ui
