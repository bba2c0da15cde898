#pragma once

#include "db/dbsession.h"

#include <QRandomGenerator>
#include <QThread>

namespace varnok::db {

// How often a unit of work that lost to a conflict is run again, in all.
inline constexpr int ConflictAttempts = 3;

// The random pause between two tries, so that the clashing PCs come apart.
inline void pauseAfterConflict()
{
    QThread::msleep(QRandomGenerator::global()->bounded(20, 120));
}

// Runs attempt, a whole unit of work from its BEGIN on (reads included), again while it ends by
// losing to a deadlock or lock-wait time-out, which the server has already rolled back: at most
// ConflictAttempts times, with a random pause in between so that the clashing PCs come apart.
// Returns what the last attempt returned.
template <typename Attempt> auto retryLostToConflicts(DbSession &session, Attempt attempt)
{
    for (int tried = 1;; ++tried) {
        auto result = attempt();
        if (!session.isOpen() || !session.lostToAConflict() || tried == ConflictAttempts)
            return result;
        pauseAfterConflict();
    }
}

}  // namespace varnok::db
