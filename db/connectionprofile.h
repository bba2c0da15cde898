#pragma once

#include <QString>

namespace varnok::db {

// Where one connection goes. An empty database name connects without choosing one.
struct ConnectionProfile {
    QString host;
    int port = 3306;
    QString user;
    QString password;
    QString database;

    // "root@127.0.0.1:3106/clone", for error texts; never the password.
    QString describe() const;
};

}  // namespace varnok::db
