#pragma once

#include "db/connectionprofile.h"
#include "db/dbsession.h"

#include <QString>

namespace varnok::test {

// The private server started by ./test, from VARNOK_TEST_DB_HOST / _PORT / _PASSWORD.
// Empty host when the variables are missing: database tests then fail, never skip.
db::ConnectionProfile testServerProfile();

// A database of its own for one test process, created with the program's schema and dropped again.
// ok() is false (with error()) when the server could not be reached or the schema did not load.
class TestDatabase {
public:
    TestDatabase();
    ~TestDatabase();
    TestDatabase(const TestDatabase &) = delete;
    TestDatabase &operator=(const TestDatabase &) = delete;

    bool ok() const { return m_ok; }
    const QString &error() const { return m_error; }
    const db::ConnectionProfile &profile() const { return m_profile; }
    db::DbSession connect() const { return db::DbSession(m_profile); }

    // Runs a script of statements ending in ";" at line end, as schema.sql and demo.sql are written.
    bool runScript(const QString &path);

private:
    db::ConnectionProfile m_profile;
    bool m_ok = false;
    QString m_error;
};

// A path inside the source tree.
QString sourcePath(const QString &relative);

}  // namespace varnok::test
