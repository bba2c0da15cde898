#include "tests/support/testdatabase.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>

namespace varnok::test {

db::ConnectionProfile testServerProfile()
{
    db::ConnectionProfile profile;
    profile.host = qEnvironmentVariable("VARNOK_TEST_DB_HOST", QStringLiteral("127.0.0.1"));
    profile.port = qEnvironmentVariableIntValue("VARNOK_TEST_DB_PORT");
    profile.user = QStringLiteral("root");
    profile.password = qEnvironmentVariable("VARNOK_TEST_DB_PASSWORD");
    if (profile.port == 0)
        profile.host.clear();
    return profile;
}

QString sourcePath(const QString &relative)
{
    return QStringLiteral(VARNOK_SOURCE_DIR "/") + relative;
}

TestDatabase::TestDatabase()
{
    m_profile = testServerProfile();
    if (m_profile.host.isEmpty()) {
        m_error = QStringLiteral("VARNOK_TEST_DB_PORT is not set: run the tests with ./test");
        return;
    }
    const QString name = QStringLiteral("varnok_test_%1").arg(QCoreApplication::applicationPid());
    db::DbSession admin(m_profile);
    if (!admin.isOpen()) {
        m_error = QStringLiteral("cannot reach the test server %1: %2").arg(m_profile.describe(), admin.lastError());
        return;
    }
    if (!admin.execute(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(name)) ||
        !admin.execute(QStringLiteral("CREATE DATABASE `%1` CHARACTER SET utf8mb4").arg(name))) {
        m_error = admin.lastError();
        return;
    }
    m_profile.database = name;
    m_ok = runScript(sourcePath(QStringLiteral("db/schema.sql")));
}

TestDatabase::~TestDatabase()
{
    if (m_profile.database.isEmpty())
        return;
    db::ConnectionProfile server = m_profile;
    server.database.clear();
    db::DbSession admin(server);
    admin.execute(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(m_profile.database));
}

bool TestDatabase::runScript(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        m_error = QStringLiteral("cannot read ") + path;
        return false;
    }
    db::DbSession session = connect();
    QString statement;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    for (const QString &line : lines) {
        if (line.trimmed().startsWith(QStringLiteral("--")))
            continue;
        statement += line + u'\n';
        if (line.trimmed().endsWith(u';')) {
            if (!session.execute(statement)) {
                m_error = QStringLiteral("%1: %2\n%3").arg(path, session.lastError(), statement.left(300));
                return false;
            }
            statement.clear();
        }
    }
    return true;
}

}  // namespace varnok::test
