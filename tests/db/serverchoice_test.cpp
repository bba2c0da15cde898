/*
 * Tests how a connection profile with several comma-separated hosts turns into a list of servers,
 * and how ServerChoice steers sessions across them. ServerChoice keeps process-wide state about
 * which server last answered a list of servers, so the fixture resets it around each test. The
 * cluster tests put TcpProxy nodes in front of the one test server and cut or stall them to force
 * a move to the next node in list order. A last test shows a session after a lock-wait time-out:
 * it refuses further statements and commit until rolled back.
 */
#include "db/dbsession.h"
#include "db/serverchoice.h"
#include "tests/support/databasetest.h"
#include "tests/support/tcpproxy.h"

#include <QElapsedTimer>
#include <memory>
#include <vector>

using namespace varnok::db;
using varnok::test::DatabaseTest;
using varnok::test::TcpProxy;

// Entries are trimmed and empty ones dropped. A trailing ":port" counts only when it is a valid
// port, so "db1:x", "db1:70000" and "::1" keep their whole text as the host. The default port of
// 3306 is used otherwise. An empty host still gives one server with an empty name.
TEST(ServerListTest, HostsSplitIntoServersWithTheirOwnOrTheProfilesPort)
{
    struct Case {
        QString host;
        QList<ServerAddress> servers;
        QString described;
    } cases[] = {
        {"127.0.0.1", {{"127.0.0.1", 3306}}, "root@127.0.0.1:3306/clone"},
        {"10.0.0.5,10.0.0.6,10.0.0.7",
         {{"10.0.0.5", 3306}, {"10.0.0.6", 3306}, {"10.0.0.7", 3306}},
         "root@10.0.0.5:3306,10.0.0.6:3306,10.0.0.7:3306/clone"},
        {" db1 , db2:4662,,", {{"db1", 3306}, {"db2", 4662}}, "root@db1:3306,db2:4662/clone"},
        // A port that is no port, and an IPv6 address, stay part of the host.
        {"db1:x,::1", {{"db1:x", 3306}, {"::1", 3306}}, "root@db1:x:3306,::1:3306/clone"},
        {"db1:70000", {{"db1:70000", 3306}}, "root@db1:70000:3306/clone"},
        {"", {{"", 3306}}, "root@:3306/clone"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.host.toStdString());
        ConnectionProfile profile;
        profile.host = c.host;
        profile.user = QStringLiteral("root");
        profile.database = QStringLiteral("clone");
        EXPECT_EQ(profile.servers(), c.servers);
        // describe() joins user@, the server list as host:port pairs separated by commas, and
        // /database.
        EXPECT_EQ(profile.describe(), c.described);
    }
}

namespace {

// Several stand-in nodes of one cluster: proxies in front of the test server, each of which can go away.
class ServerChoiceTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // The remembered choice is static, so it is cleared here and again on tear-down to keep
        // one test's node from steering the next.
        ServerChoice::reset();
    }
    void TearDown() override { ServerChoice::reset(); }

    // Each node is a proxy forwarding to the fixture's real server. The one-second time-outs bound
    // what a stalled node costs.
    ConnectionProfile clusterOf(int nodes)
    {
        ConnectionProfile profile = database.profile();
        profile.connectTimeoutSeconds = 1;
        profile.readWriteTimeoutSeconds = 1;
        QStringList hosts;
        for (int i = 0; i < nodes; ++i) {
            proxies.push_back(std::make_unique<TcpProxy>(profile.host, profile.port));
            EXPECT_TRUE(proxies.back()->ok());
            hosts << QStringLiteral("127.0.0.1:%1").arg(proxies.back()->port());
        }
        profile.host = hosts.join(u',');
        return profile;
    }
    // Maps a session to the index of the proxy whose port it connected to, or -1 when it matches
    // none.
    int nodeOf(const DbSession &session) const
    {
        for (size_t i = 0; i < proxies.size(); ++i) {
            if (session.server().port == proxies[i]->port())
                return static_cast<int>(i);
        }
        return -1;
    }

    std::vector<std::unique_ptr<TcpProxy>> proxies;
};

}  // namespace

TEST_F(ServerChoiceTest, SessionsStayOnTheNodeThatAnsweredAndMoveOnInListOrderWhenItGoes)
{
    const ConnectionProfile cluster = clusterOf(3);
    DbSession first(cluster);
    ASSERT_TRUE(first.isOpen()) << first.lastError().toStdString();
    EXPECT_EQ(nodeOf(first), 0);
    // A second session also goes to node 0, the node the first one answered on.
    EXPECT_EQ(nodeOf(DbSession(cluster)), 0);

    // Node 0 drops its connections and accepts no more, so the next connect has to fail over.
    proxies[0]->cutAll();
    // The next connect skips the node that went away, and later ones stay where it landed.
    for (int session = 0; session < 3; ++session) {
        DbSession next(cluster);
        ASSERT_TRUE(next.isOpen()) << next.lastError().toStdString();
        // The first of these sessions moves to node 1, and the following two start at node 1
        // because it answered last.
        EXPECT_EQ(nodeOf(next), 1);
        EXPECT_TRUE(next.execute(QStringLiteral("SELECT 1")));
    }

    // A paused node costs one connect time-out, then the list goes on, wrapping round to the first.
    proxies[1]->stall();
    proxies[2]->cutAll();
    QElapsedTimer clock;
    clock.start();
    DbSession none(cluster);
    EXPECT_FALSE(none.isOpen());
    // With every node gone the session reports NoSession, and lastError names each node's address
    // with its own error.
    EXPECT_EQ(none.lastFailure(), DbSession::Failure::NoSession);
    EXPECT_LT(clock.elapsed(), 10000);  // a bound on a hang, not a speed figure
    for (const auto &proxy : proxies)
        EXPECT_TRUE(none.lastError().contains(QStringLiteral("127.0.0.1:%1: ").arg(proxy->port())))
            << none.lastError().toStdString();
}

TEST_F(ServerChoiceTest, TheChoiceIsSharedByProfilesNamingTheSameServersOnly)
{
    const ConnectionProfile cluster = clusterOf(2);
    // Records node 1 as the one that answered, though node 0 is reachable as well.
    ServerChoice::answered(cluster, 1);
    // The first node answers, but sessions stay on the one that answered last.
    ConnectionProfile sameServers = cluster;
    sameServers.database.clear();
    // Changing only the database leaves the server list unchanged, so this profile shares the
    // remembered choice.
    EXPECT_EQ(nodeOf(DbSession(sameServers)), 1);

    ConnectionProfile reversed = cluster;
    // The same two servers listed the other way round, with proxies[1] first.
    reversed.host = QStringLiteral("127.0.0.1:%1,127.0.0.1:%2").arg(proxies[1]->port()).arg(proxies[0]->port());
    EXPECT_EQ(nodeOf(DbSession(reversed)), 1);
    // For reversed, position 0 is proxies[1] and is tried first. For cluster, the remembered
    // position 1 comes first and the order wraps to 0.
    EXPECT_EQ(ServerChoice::tryOrder(reversed), QList<int>({0, 1}));
    EXPECT_EQ(ServerChoice::tryOrder(cluster), QList<int>({1, 0}));
}

using LostTransactionTest = DatabaseTest;

// A lock-wait time-out undoes only its own statement on the server; the save must still end there,
// or what it wrote before would be committed without what failed.
TEST_F(LostTransactionTest, NothingMoreRunsAfterAConflictUntilTheTransactionIsRolledBack)
{
    // One row for the holder to lock. Its Id is read back for the statements that follow.
    execute(QStringLiteral("INSERT INTO data_base (产品型号) VALUES ('HELD')"));
    const QString held = database.connect().query(QStringLiteral("SELECT Id FROM data_base")).value(0);
    struct Case {
        const char *after;
        bool beginAgain;
    } cases[] = {{"an insert and a commit", false}, {"a new begin, an insert and a commit", true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.after);
        DbSession holder = database.connect();
        ASSERT_TRUE(holder.beginTransaction());
        // FOR UPDATE inside the holder's open transaction keeps the row locked until it rolls
        // back.
        ASSERT_TRUE(holder.execute(QStringLiteral("SELECT * FROM data_base WHERE Id = %1 FOR UPDATE").arg(held)));

        DbSession session = database.connect();
        // A one-second lock wait makes the UPDATE fail quickly. 1205 is the server's lock-wait
        // time-out error.
        ASSERT_TRUE(session.execute(QStringLiteral("SET SESSION innodb_lock_wait_timeout = 1")));
        ASSERT_TRUE(session.beginTransaction());
        // BEFORE is written ahead of the failing statement. The final row count shows it is never
        // kept.
        ASSERT_TRUE(session.execute(QStringLiteral("INSERT INTO data_base (产品型号) VALUES ('BEFORE')")));
        EXPECT_FALSE(session.execute(QStringLiteral("UPDATE data_base SET 客户名称 = '乙' WHERE Id = %1").arg(held)));
        EXPECT_EQ(session.lastErrorNumber(), 1205);
        // The lock is released, so any later failure comes from the session's own state and not
        // from waiting on the row.
        ASSERT_TRUE(holder.rollback());

        if (c.beginAgain) {
            EXPECT_TRUE(session.beginTransaction());
        }
        const bool inserted = session.execute(QStringLiteral("INSERT INTO data_base (产品型号) VALUES ('AFTER')"));
        const bool committed = session.commit();
        if (!c.beginAgain) {
            EXPECT_FALSE(inserted);
            EXPECT_FALSE(committed);
            // The session keeps reporting the conflict and its 1205 error instead of the error of
            // the refused statements.
            EXPECT_TRUE(session.lostToAConflict());
            EXPECT_EQ(session.lastErrorNumber(), 1205);
        }
        // A rollback ends it: the session works again.
        EXPECT_TRUE(session.rollback());
        EXPECT_TRUE(session.execute(QStringLiteral("SELECT 1")));
        DbSession reader = database.connect();
        RecordSet rows = reader.query(QStringLiteral("SELECT 产品型号 FROM data_base WHERE 产品型号 <> 'HELD'"));
        // Only AFTER, written in the new transaction, may be stored. In both cases BEFORE is gone.
        EXPECT_EQ(rows.rowCount(), c.beginAgain ? 1 : 0);
        if (c.beginAgain) {
            EXPECT_EQ(rows.value(0), QStringLiteral("AFTER"));
        }
        // Clears everything but HELD so the next case starts from the same rows.
        execute(QStringLiteral("DELETE FROM data_base WHERE 产品型号 <> 'HELD'"));
    }
}
