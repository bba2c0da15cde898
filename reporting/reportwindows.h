#pragma once

#include "records/stagekind.h"

#include <QString>

namespace varnok::ui {

class WindowRegistry;

// The three stages' daily report windows, the two warehouse windows, the stock query and the stock
// warnings.
void registerReportWindows(WindowRegistry &registry);
// The key that opens a stage's daily report window.
QString reportWindowKey(records::StageKind stage);

}  // namespace varnok::ui
