#pragma once

#include "db/dbsession.h"
#include "planning/boardrules.h"

#include <QDate>
#include <optional>

// What the schedule board reads and the one write it makes: a schedule moved by hand.
namespace varnok::planning {

// Everything the board needs for the days from..to: the register's machines, the schedules whose
// days may fall in the range and those that cannot be placed at all, the other schedules of their
// orders, the reports of those orders, the repairs in the range and the products' capacities.
// nullopt when a statement failed. sent, when given, gets each statement as it is sent.
std::optional<BoardInput> loadBoard(db::DbSession &session, const QDate &from, const QDate &to, const QDate &today,
                                    QStringList *sent = nullptr);

enum class MoveResult {
    Failed,
    Written,
    Changed,  // another PC changed the schedule since it was read: nothing written
    Deleted,  // another PC deleted it: nothing written
};
struct MoveOutcome {
    MoveResult result = MoveResult::Failed;
    QList<ChangedColumn> changes;  // with Changed
};

// Writes the moved schedule in one transaction, after locking its row and checking that it is still
// as it was read.
MoveOutcome writeMove(db::DbSession &session, const ScheduleRow &asRead, const MovedSchedule &moved);

}  // namespace varnok::planning
