#pragma once

#include "db/connectionprofile.h"

#include <QString>

namespace varnok::app {

// Name of the settings file beside the program.
inline constexpr char SettingsFileName[] = "varnok.ini";

// The two connection profiles. The file may hold any subset of the keys; what it lacks keeps its
// default. The file holds passwords, so it is meant to be readable by its owner only.
struct ConnectionSettings {
    db::ConnectionProfile remote;
    db::ConnectionProfile local;

    static ConnectionSettings defaults();
    static ConnectionSettings load(const QString &iniPath);
    // Writes the file with owner-only permissions; false when it cannot be written.
    bool save(const QString &iniPath) const;
};

// Changes one profile's database name in the file and nothing else; false when it cannot be written.
bool saveDatabaseName(const QString &iniPath, const QString &group, const QString &database);

// What the login window's password box shows when it opens: [login] defaultPassword, empty unless set.
QString loadDefaultLoginPassword(const QString &iniPath);

// The OEE traffic light's limits in percent, [analysis] oeeRed and oeeGreen: below red is red, above
// green is green. Limits that are not numbers, lie outside 0 to 100 or have red above green keep
// 65 and 85.
struct OeeLimits {
    double red = 65;
    double green = 85;

    static OeeLimits load(const QString &iniPath);
};

}  // namespace varnok::app
