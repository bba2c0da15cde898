#pragma once

#include <QString>

namespace varnok::app {

// The directory beside the program: settings, the template library file, update.ini, exports.
QString programDirectory();
// Path of name inside the program directory.
QString programFile(const QString &name);
// Tests point the program directory at a folder of their own; an empty path restores the default.
void setProgramDirectory(const QString &path);

}  // namespace varnok::app
