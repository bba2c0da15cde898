#pragma once

#include "ui/login/loginthrottle.h"

namespace varnok::db {
class DbSession;
}

namespace varnok::ui {

// Failed logins in a row per account name, in table login_failures, so that the wait holds on every
// PC and after a restart. Any name typed is counted, known or not: a name that is not counted would
// tell that it is no account.

// The run of failures of account (none when it has no row or the table cannot be read).
FailureRun loadFailureRun(db::DbSession &session, const QString &account);
// Counts one more failure of account at when and returns the run it makes.
FailureRun addFailure(db::DbSession &session, const QString &account, const QDateTime &when);
// The right password was given: the account starts again from no failures.
void clearFailures(db::DbSession &session, const QString &account);

}  // namespace varnok::ui
