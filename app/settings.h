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

}  // namespace varnok::app
