#pragma once

#include "backup/dumpscanner.h"
#include "db/connectionprofile.h"

#include <QString>
#include <functional>

namespace varnok::backup {

// The server's own client tools, run as child processes. The password reaches them in an owner-only
// option file that is removed again, never on the command line.
struct ToolResult {
    bool ok = false;
    QString error;  // Chinese, for the clerk
};

// Where a tool is, or "" when it cannot be found (a full path or a name on the PATH).
QString findTool(const QString &tool);

// Dumps one database in one consistent snapshot, without table locks, gzip-compressed into path.
// scanner sees the dump text as it streams by.
// A tool that makes no progress for idleSeconds (no output, no input taken) is stopped, and the
// result says so: a paused server or a dead link never holds a run.
ToolResult dumpDatabase(const QString &dumpTool, const db::ConnectionProfile &profile, const QString &path,
                        DumpScanner &scanner, int idleSeconds);

// Loads a gzip-compressed dump into the database the profile names. A damaged or truncated file, or
// a statement the server refuses, fails the load.
ToolResult loadDump(const QString &clientTool, const db::ConnectionProfile &profile, const QString &path,
                    DumpScanner &scanner, int idleSeconds);

// The line of a tool's error output that says what went wrong: the server's "ERROR …" line rather
// than the echo of the statement around it.
QString errorLine(const QString &errorOutput);

// SHA-256 of a file, hex; "" when it cannot be read.
QString fileSha256(const QString &path);

}  // namespace varnok::backup
