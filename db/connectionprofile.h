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
    // A paused or unreachable server costs at most these, per connect and per read or write.
    int connectTimeoutSeconds = 3;
    int readWriteTimeoutSeconds = 5;
    // "required": the connection is encrypted and the server's certificate is checked against sslCa
    // (a CA file) and its address; a server without TLS or with another certificate is refused.
    QString ssl;
    QString sslCa;
    bool requiresTls() const { return ssl.compare(QLatin1String("required"), Qt::CaseInsensitive) == 0; }

    // "root@127.0.0.1:3106/clone", for error texts; never the password.
    QString describe() const;
};

}  // namespace varnok::db
