#pragma once

class QApplication;

namespace varnok::ui {

// Makes the program's pictures, sounds and style sheet available (static-library resources).
void initUiResources();

// The program's look, applied once: Fusion style, the Chinese font, and the skin style sheet.
void applySkin(QApplication &application);

}  // namespace varnok::ui
