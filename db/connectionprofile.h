#pragma once

#include <QList>
#include <QString>

namespace varnok::db {

// One server of a profile.
struct ServerAddress {
    QString host;
    int port = 3306;

    QString text() const { return host + u':' + QString::number(port); }
    bool operator==(const ServerAddress &) const = default;
};

// Where one connection goes. An empty database name connects without choosing one.
struct ConnectionProfile {
    // One host, or several separated by commas (the nodes of a cluster), each optionally with its
    // own ":port"; a session goes to the first that answers.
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

    // The servers host names, in order; entries without a port take port.
    QList<ServerAddress> servers() const;
    // "root@127.0.0.1:3106/clone", every server named, for error texts; never the password.
    QString describe() const;
};

}  // namespace varnok::db
