#pragma once

#include <QPixmap>

namespace varnok::ui {

// The notice boxes' icons, drawn rather than stored so they stay crisp at any size.
QPixmap successIcon(int size);
QPixmap failureIcon(int size);

}  // namespace varnok::ui
