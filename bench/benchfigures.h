#pragma once

// What every benchmark here shares: the server bench/run starts, timings, and figures printed as
// ratios against an anchor measured in the same run.
#include "db/connectionprofile.h"
#include "db/dbsession.h"

#include <QElapsedTimer>
#include <QFile>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace varnok::bench {

// VARNOK_BENCH_DB_HOST / _PORT / _PASSWORD, as root, on database.
inline db::ConnectionProfile serverProfile(const QString &database)
{
    db::ConnectionProfile p;
    p.host = qEnvironmentVariable("VARNOK_BENCH_DB_HOST", QStringLiteral("127.0.0.1"));
    p.port = qEnvironmentVariableIntValue("VARNOK_BENCH_DB_PORT");
    p.user = QStringLiteral("root");
    p.password = qEnvironmentVariable("VARNOK_BENCH_DB_PASSWORD");
    p.database = database;
    return p;
}

// Runs a script of statements ending in ";" at line end, as schema.sql and demo.sql are written.
inline bool runSqlScript(db::DbSession &session, const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QString statement;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        if (line.trimmed().startsWith(QStringLiteral("--")))
            continue;
        statement += line + u'\n';
        if (line.trimmed().endsWith(u';')) {
            if (!session.execute(statement))
                return false;
            statement.clear();
        }
    }
    return true;
}

// Makes database anew on the session's server, with the program's schema from schemaPath, and uses it.
inline bool freshDatabase(db::DbSession &session, const QString &database, const QString &schemaPath)
{
    return session.execute(QStringLiteral("DROP DATABASE IF EXISTS ") + database) &&
           session.execute(QStringLiteral("CREATE DATABASE ") + database + QStringLiteral(" CHARACTER SET utf8mb4")) &&
           session.execute(QStringLiteral("USE ") + database) && runSqlScript(session, schemaPath);
}

// An option file for the mariadb client: root on the bench server over TCP, the password kept out
// of its command line.
inline bool writeClientOptions(QFile &file, const db::ConnectionProfile &profile)
{
    return file.open(QIODevice::WriteOnly) &&
           file.write(QStringLiteral("[client]\nuser=root\npassword=\"%1\"\nhost=127.0.0.1\nport=%2\nprotocol=TCP\n")
                          .arg(profile.password)
                          .arg(profile.port)
                          .toUtf8()) > 0 &&
           file.flush();
}

inline double msSince(const QElapsedTimer &timer)
{
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

struct Series {
    std::vector<double> values;
    double min() const { return *std::min_element(values.begin(), values.end()); }
    double median() const
    {
        std::vector<double> sorted = values;
        std::sort(sorted.begin(), sorted.end());
        return sorted[sorted.size() / 2];
    }
};

inline void printRatio(const char *what, const Series &measured, const Series &anchor, const char *anchorName,
                       double goal)
{
    const double byMin = measured.min() / anchor.min();
    const double byMedian = measured.median() / anchor.median();
    std::printf("%-44s %6.3fx min  %6.3fx median  (goal <= %.2fx: %s)\n", what, byMin, byMedian, goal,
                byMedian <= goal ? "met" : "NOT met");
    std::printf("    %.1f / %.1f ms (min / median) against %s %.1f / %.1f ms\n", measured.min(), measured.median(),
                anchorName, anchor.min(), anchor.median());
}

}  // namespace varnok::bench
