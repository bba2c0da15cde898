#include "tests/support/databasetest.h"
#include "ui/login/accountstore.h"
#include "ui/login/loginfailurestore.h"

#include <atomic>
#include <thread>
#include <vector>

using namespace varnok;

namespace {

QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

using LoginStoreTest = test::DatabaseTest;

TEST_F(LoginStoreTest, AccountsComeBackAsWrittenInTableOrder)
{
    db::DbSession session = database.connect();
    ASSERT_TRUE(ui::addAccount(session, u8("张'三\\x"), u8("hash-1"), QDate(2026, 12, 14)));
    ASSERT_TRUE(ui::addAccount(session, u8("lisi01"), u8("typed"), QDate(2026, 12, 15)));
    QList<ui::StoredAccount> accounts = ui::readAccounts(session);
    ASSERT_EQ(accounts.size(), 2);
    EXPECT_EQ(accounts[0].name, u8("张'三\\x"));
    EXPECT_EQ(accounts[0].password, u8("hash-1"));
    EXPECT_EQ(accounts[1].name, u8("lisi01"));
    EXPECT_EQ(column(u8("user"), u8("注册日期")), QStringList({u8("2026-12-14"), u8("2026-12-15")}));

    ASSERT_TRUE(ui::replacePassword(session, accounts[1].id, u8("hash-2")));
    accounts = ui::readAccounts(session);
    EXPECT_EQ(accounts[0].password, u8("hash-1"));
    EXPECT_EQ(accounts[1].password, u8("hash-2"));
}

// Failures count per name (also one longer than the column) and per PC, on the server: a new
// session (another PC, or the program started again) sees them; the right password clears both.
TEST_F(LoginStoreTest, FailuresInARowCountPerNameAndPcUntilCleared)
{
    const QString longName = QString(300, QLatin1Char('a'));
    const auto claim = [this](const QString &account, const QString &pc) {
        db::DbSession session = database.connect();
        return ui::claimLoginTry(session, account, pc).outcome;
    };
    const auto run = [this](const QString &account, const QString &pc) {
        db::DbSession session = database.connect();
        return ui::loadFailureRun(session, account, pc).inRow;
    };
    using Outcome = ui::LoginTryClaim::Outcome;
    EXPECT_EQ(run(longName, u8("pc1")), 0);
    EXPECT_EQ(claim(longName, u8("pc1")), Outcome::Granted);
    EXPECT_EQ(claim(longName, u8("pc2")), Outcome::Granted);
    EXPECT_EQ(run(longName, u8("pc9")), 2);
    EXPECT_EQ(claim(u8("o'neil"), u8("pc1")), Outcome::Granted);
    EXPECT_EQ(run(u8("nobody"), u8("pc1")), 2);  // the PC's: longName once and o'neil once

    {
        db::DbSession session = database.connect();
        ASSERT_TRUE(ui::clearFailures(session, longName, u8("pc1")));
    }
    EXPECT_EQ(run(longName, u8("pc9")), 0);
    EXPECT_EQ(run(u8("o'neil"), u8("pc9")), 1);
    EXPECT_EQ(run(u8("nobody"), u8("pc1")), 0);
}

// The wait is timed by the server's clock alone: the fifth failure holds the name for 30 s from
// when it was written, on every PC, and a failure dated ahead of the server's clock holds the full wait.
TEST_F(LoginStoreTest, TheWaitIsTimedByTheServersClock)
{
    db::DbSession session = database.connect();
    for (int i = 0; i < ui::FailuresBeforeWait; ++i) {
        ASSERT_EQ(ui::claimLoginTry(session, u8("wangfang"), u8("pc%1").arg(i)).outcome,
                  ui::LoginTryClaim::Outcome::Granted);
        ui::recordFailedTry(session, u8("wangfang"), u8("pc%1").arg(i));
    }
    const auto setLastFailure = [&](const char *when) {
        ASSERT_TRUE(session.execute(u8("UPDATE login_throttle SET 最后失败时间 = %1 WHERE 名称 = 'wangfang'")
                                        .arg(u8(when))));
    };
    const struct {
        const char *lastFailure;
        ui::LoginTryClaim::Outcome outcome;
        qint64 wait;
    } cases[] = {{"UTC_TIMESTAMP(6) + INTERVAL 16 MINUTE", ui::LoginTryClaim::Outcome::Waiting, 30},
                 {"UTC_TIMESTAMP(6) - INTERVAL 20 SECOND", ui::LoginTryClaim::Outcome::Waiting, 10},
                 {"UTC_TIMESTAMP(6) - INTERVAL 31 SECOND", ui::LoginTryClaim::Outcome::Granted, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.lastFailure);
        setLastFailure(c.lastFailure);
        const ui::LoginTryClaim claim = ui::claimLoginTry(session, u8("wangfang"), u8("another pc"));
        EXPECT_EQ(claim.outcome, c.outcome);
        EXPECT_EQ(claim.waitSeconds, c.wait);
    }
}

// Tries running at once on many PCs: the count is taken and raised under one lock before any password
// is checked, so no more than the allowed tries get to check one, whichever key they share.
TEST_F(LoginStoreTest, TriesAtOnceCheckNoMorePasswordsThanAllowed)
{
    constexpr int Tries = 12;
    const struct {
        const char *label;
        bool samePc;  // else the same name
    } cases[] = {{"one name on many PCs", false}, {"many names on one PC", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        std::atomic<int> granted = 0;
        std::atomic<int> ready = 0;
        std::vector<std::thread> threads;
        for (int i = 0; i < Tries; ++i)
            threads.emplace_back([&, i] {
                db::DbSession session = database.connect();
                const QString account = c.samePc ? u8("name%1-%2").arg(u8(c.label)).arg(i) : u8(c.label);
                const QString pc = c.samePc ? u8(c.label) : u8("pc%1").arg(i);
                ++ready;
                while (ready.load() < Tries)
                    std::this_thread::yield();
                if (ui::claimLoginTry(session, account, pc).outcome == ui::LoginTryClaim::Outcome::Granted)
                    ++granted;
            });
        for (std::thread &thread : threads)
            thread.join();
        EXPECT_GE(granted.load(), 1);
        EXPECT_LE(granted.load(), ui::FailuresBeforeWait);
    }
}

}  // namespace
