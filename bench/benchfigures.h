#pragma once

// What every benchmark here shares: the server bench/run starts, timings, and figures printed as
// ratios against an anchor measured in the same run.
#include "db/connectionprofile.h"
#include "db/dbsession.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryFile>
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

// Drops and makes database afresh with the program's schema, on a session without a database.
inline bool recreateDatabase(db::DbSession &session, const QString &database)
{
    return session.execute(QStringLiteral("DROP DATABASE IF EXISTS ") + database) &&
           session.execute(QStringLiteral("CREATE DATABASE ") + database + QStringLiteral(" CHARACTER SET utf8mb4")) &&
           session.execute(QStringLiteral("USE ") + database) &&
           runSqlScript(session, QStringLiteral(VARNOK_SOURCE_DIR "/db/schema.sql"));
}

inline double msSince(const QElapsedTimer &timer)
{
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// Whether a server was named (bench/run names the one it starts); says how otherwise.
inline bool serverNamed()
{
    if (serverProfile(QString()).port != 0)
        return true;
    std::fprintf(stderr, "set VARNOK_BENCH_DB_PORT and VARNOK_BENCH_DB_PASSWORD, or use bench/run\n");
    return false;
}

// Makes a benchmark's data, saying what and, once made, how long it took: the generation is
// no figure, but a slow one explains a slow run. False when make failed (it has said why).
template <typename Make> bool generate(const QString &what, Make make)
{
    std::printf("generating %s...\n", qPrintable(what));
    std::fflush(stdout);
    QElapsedTimer timer;
    timer.start();
    if (!make())
        return false;
    std::printf("generated in %.1f s\n", msSince(timer) / 1000);
    return true;
}

// The mariadb client's option file for a server, so the password stays off its command line.
class ClientOptions {
public:
    explicit ClientOptions(const db::ConnectionProfile &server)
    {
        m_file.open();
        m_file.write(QStringLiteral("[client]\nuser=%1\npassword=\"%2\"\nhost=%3\nport=%4\nprotocol=TCP\n")
                         .arg(server.user, server.password, server.host)
                         .arg(server.port)
                         .toUtf8());
        m_file.flush();
    }
    QString path() const { return m_file.fileName(); }

private:
    QTemporaryFile m_file;
};

// The mariadb client running statement on database, its output to /dev/null, process start
// included: the anchor most figures here are measured against.
inline double clientRunMs(const ClientOptions &options, const QString &database, const QString &statement,
                          const QStringList &extraOptions = {})
{
    QProcess client;
    client.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    client.start(QStringLiteral("mariadb"), QStringList{QStringLiteral("--defaults-file=") + options.path(),
                                                        QStringLiteral("--batch")}
                                                + extraOptions + QStringList{database, QStringLiteral("-e"), statement});
    client.waitForFinished(-1);
    return msSince(timer);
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
