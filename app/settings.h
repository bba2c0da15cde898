#pragma once

#include "db/connectionprofile.h"

#include <QString>
#include <QStringList>

namespace varnok::app {

// Name of the settings file beside the program.
inline constexpr char SettingsFileName[] = "varnok.ini";

// The two connection profiles. The file may hold any subset of the keys; what it lacks keeps its
// default: 127.0.0.1, port 3306 (remote) or 3106 (local), user varnok, database clone, and no password,
// which only the file gives. The file holds passwords, so it is meant to be readable by its owner only.
struct ConnectionSettings {
    db::ConnectionProfile remote;
    db::ConnectionProfile local;

    static ConnectionSettings defaults();
    static ConnectionSettings load(const QString &iniPath);
    // Writes the file with owner-only permissions; false when it cannot be written.
    bool save(const QString &iniPath) const;
};

// The connection's own notice when the profile of group ("remote", "local") has no password: there is
// no built-in one. Empty when it has one.
QString missingPasswordText(const QString &group, const db::ConnectionProfile &profile);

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

// The pay sheet's settings, [payroll]: administrators, the comma-separated accounts that may cancel
// a month's confirmation ("admin" when none is named), and defaultHourlyRate, the plant's rate of
// time-paid shifts for people without their own (none when unset).
struct PaySettings {
    QStringList administrators{QStringLiteral("admin")};
    QString defaultHourlyRate;

    static PaySettings load(const QString &iniPath);
};

}  // namespace varnok::app
