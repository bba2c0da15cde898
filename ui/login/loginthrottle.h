#pragma once

#include <QString>

namespace varnok::ui {

// Failed logins in a row, of one account name or of one PC, and how long ago the last one was,
// measured by the database server's clock (every PC's tries are timed by the one clock).
struct FailureRun {
    int inRow = 0;
    qint64 sinceLastMs = -1;  // negative when there was none
};

// The failure in a row that starts the first wait; every later one makes the wait longer.
inline constexpr int FailuresBeforeWait = 5;

// How long to wait after inRow failures in a row: nothing for the first four, 30 seconds after
// the fifth, twice as long after every further failure, at most 15 minutes.
qint64 lockoutSeconds(int inRow);

// Seconds still to wait before the next try (0: a try may run now), whole seconds rounded up.
qint64 secondsToWait(const FailureRun &run);

// The wait as the user reads it: "30秒", "2分钟", "1分30秒".
QString waitText(qint64 seconds);

// The notices: a try refused while waiting, and the failure that starts (or lengthens) a wait.
QString waitNotice(qint64 seconds);
QString failureNoticeText(int inRow, qint64 waitSeconds);

}  // namespace varnok::ui
