/*
 * Turns a count of failed logins in a row into a wait, and a wait into the texts the user reads.
 * lockoutSeconds gives the full wait for a count. secondsToWait takes off the time already passed
 * since the last failure. waitText formats seconds for both notices.
 */
#include "ui/login/loginthrottle.h"

#include <algorithm>

namespace varnok::ui {

namespace {
constexpr qint64 FirstWait = 30;
constexpr qint64 LongestWait = 15 * 60;
}  // namespace

qint64 lockoutSeconds(int inRow)
{
    if (inRow < FailuresBeforeWait)
        return 0;
    qint64 wait = FirstWait;
    // Each failure past the fifth doubles the wait: 7 in a row gives 30→60→120. The guard stops
    // doubling once the cap is reached, so a huge inRow cannot overflow. 10 in a row doubles to
    // 960, which min then cuts to 900.
    for (int i = FailuresBeforeWait; i < inRow && wait < LongestWait; ++i)
        wait *= 2;
    return std::min(wait, LongestWait);
}

qint64 secondsToWait(const FailureRun &run)
{
    const qint64 lockout = lockoutSeconds(run.inRow);
    // A negative sinceLastMs means no failure was dated, so there is nothing to wait out.
    if (lockout == 0 || run.sinceLastMs < 0)
        return 0;
    const qint64 leftMs = lockout * 1000 - run.sinceLastMs;
    // Rounds up so a wait never shows as over too early: 1 ms left gives 1 second, and 29001 ms
    // gives 30.
    return leftMs <= 0 ? 0 : (leftMs + 999) / 1000;
}

QString waitText(qint64 seconds)
{
    if (seconds < 60)
        return QStringLiteral("%1秒").arg(seconds);
    const qint64 minutes = seconds / 60;
    const qint64 rest = seconds % 60;
    if (rest == 0)
        return QStringLiteral("%1分钟").arg(minutes);
    return QStringLiteral("%1分%2秒").arg(minutes).arg(rest);
}

QString waitNotice(qint64 seconds)
{
    return QStringLiteral("登录连续失败次数过多,\n请等待%1后再试!").arg(waitText(seconds));
}

QString failureNoticeText(int inRow, qint64 waitSeconds)
{
    const QString wrong = QStringLiteral("输入的账号或密码有误会!");
    if (waitSeconds <= 0)
        return wrong;
    return wrong + QStringLiteral("\n已连续失败%1次,请等待%2后再试。").arg(inRow).arg(waitText(waitSeconds));
}

}  // namespace varnok::ui
