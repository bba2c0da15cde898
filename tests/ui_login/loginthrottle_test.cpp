#include "ui/login/loginthrottle.h"
#include "ui/login/passwordhash.h"

#include <gtest/gtest.h>
#include <sodium.h>

using namespace varnok;

TEST(LoginThrottle, TheFifthFailureInARowStartsAWaitThatDoublesUpToAQuarterHour)
{
    const std::pair<int, qint64> cases[] = {{-1, 0},  {0, 0},   {1, 0},   {4, 0},    {5, 30},   {6, 60},
                                            {7, 120}, {8, 240}, {9, 480}, {10, 900}, {11, 900}, {100000, 900}};
    for (const auto &[inRow, seconds] : cases) {
        SCOPED_TRACE(inRow);
        EXPECT_EQ(ui::lockoutSeconds(inRow), seconds);
    }
}

TEST(LoginThrottle, TheWaitCountsFromTheLastFailure)
{
    struct Case {
        int inRow;
        qint64 sinceLastMs;  // by the server's clock; negative: no failure dated
        qint64 wait;
    } cases[] = {{4, 0, 0},     {5, 0, 30},  {5, 1, 30},  // a part of a second still to wait counts as a second
                 {5, 29001, 1}, {5, 30000, 0}, {6, 30000, 30}, {6, 60000, 0}, {5, -1, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.inRow) + " failures, " + std::to_string(c.sinceLastMs) + " ms after");
        EXPECT_EQ(ui::secondsToWait({c.inRow, c.sinceLastMs}), c.wait);
    }
}

TEST(LoginThrottle, TheUserIsToldHowLongToWait)
{
    const std::pair<qint64, const char *> waits[] = {{1, "1秒"},    {30, "30秒"},    {59, "59秒"},
                                                     {60, "1分钟"}, {90, "1分30秒"}, {900, "15分钟"}};
    for (const auto &[seconds, text] : waits)
        EXPECT_EQ(ui::waitText(seconds), QString::fromUtf8(text)) << seconds;

    EXPECT_EQ(ui::waitNotice(90), QStringLiteral("登录连续失败次数过多,\n请等待1分30秒后再试!"));
    EXPECT_EQ(ui::failureNoticeText(4, 0), QStringLiteral("输入的账号或密码有误会!"));
    EXPECT_EQ(ui::failureNoticeText(6, 60),
              QStringLiteral("输入的账号或密码有误会!\n已连续失败6次,请等待1分钟后再试。"));
}

// An unknown name is checked against the dummy hash: it must cost what a real account's check costs.
TEST(PasswordHash, TheDummyHashHasTheCostOfAnAccountsHash)
{
    ASSERT_GE(sodium_init(), 0);
    const auto costOf = [](const QString &hash) { return hash.section(u'$', 3, 3); };  // "m=65536,t=2,p=1"
    const QString real = ui::hashPassword(QStringLiteral("secret1"));
    ASSERT_TRUE(ui::isPasswordHash(real));
    EXPECT_EQ(costOf(ui::dummyPasswordHash()), costOf(real));
    // Well formed at the cost new hashes get: a malformed one would be refused at once, without the work.
    EXPECT_EQ(crypto_pwhash_str_needs_rehash(ui::dummyPasswordHash().toLatin1().constData(),
                                             crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE),
              0);
}
