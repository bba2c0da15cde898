#pragma once

#include "ui/login/loginthrottle.h"

namespace varnok::db {
class DbSession;
}

namespace varnok::ui {

// Failed logins in a row per account name typed (known or not: a name that is not counted would
// tell that it is no account) and per PC, in table login_throttle, timed by the database server's
// clock. Every PC and every restart sees the same runs, and a PC whose clock is wrong waits the same.

// Whether a login try may check its password.
struct LoginTryClaim {
    enum class Outcome { Failed, Granted, Waiting };
    Outcome outcome = Outcome::Failed;  // the runs could not be read or written: no check
    qint64 waitSeconds = 0;            // Waiting: how long
};

// pc names the PC; empty: its address as the server sees it.
// In one transaction, with both rows locked: when neither the name nor the PC has a wait running,
// the try is counted as a failure of both before its password is checked, so that tries running
// at once on several PCs each see the ones before them and no more than the allowed number are
// checked. Waiting writes nothing.
LoginTryClaim claimLoginTry(db::DbSession &session, const QString &account, const QString &pc);
// The claimed try's password was wrong: its failure is dated now (the wait counts from the end of the
// check); returns the longer of the two runs, whose wait the user is told.
FailureRun recordFailedTry(db::DbSession &session, const QString &account, const QString &pc);
// The right password was given: the name and the PC start again from no failures.
bool clearFailures(db::DbSession &session, const QString &account, const QString &pc);
// The run of failures of account and of pc, the longer one (none when unreadable).
FailureRun loadFailureRun(db::DbSession &session, const QString &account, const QString &pc);

}  // namespace varnok::ui
