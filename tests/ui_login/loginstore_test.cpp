#include "tests/support/databasetest.h"
#include "ui/login/accountstore.h"
#include "ui/login/loginfailurestore.h"

#include <QDateTime>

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

// Failures count per name, also a name longer than the column; the right password clears the run.
TEST_F(LoginStoreTest, FailuresInARowCountPerNameUntilCleared)
{
    const QString longName = QString(300, QLatin1Char('a'));
    const QDateTime first(QDate(2026, 12, 14), QTime(8, 0), Qt::UTC);
    db::DbSession session = database.connect();
    EXPECT_EQ(ui::loadFailureRun(session, longName).inRow, 0);
    EXPECT_EQ(ui::addFailure(session, longName, first).inRow, 1);
    const ui::FailureRun run = ui::addFailure(session, longName, first.addSecs(5));
    EXPECT_EQ(run.inRow, 2);
    EXPECT_EQ(run.last, first.addSecs(5));
    EXPECT_EQ(ui::addFailure(session, u8("o'neil"), first).inRow, 1);

    ui::clearFailures(session, longName);
    EXPECT_EQ(ui::loadFailureRun(session, longName).inRow, 0);
    EXPECT_EQ(ui::loadFailureRun(session, u8("o'neil")).inRow, 1);
}

}  // namespace
