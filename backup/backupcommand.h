#pragma once

#include <QString>

class QTextStream;

namespace varnok::backup {

// The run the operating system's scheduler starts ("--backup"): one backup of the program's database
// with the settings file's profile and [backup] group, one line of outcome on out, and the exit code.
int runBackupCommand(const QString &iniPath, QTextStream &out);

}  // namespace varnok::backup
