#pragma once

#include "output/printgrid.h"
#include "planning/boardrules.h"

namespace varnok::planning {

// The board as a printout: one landscape page per week, machines (one row per machine and stage
// shown) down the side, the week's days across, each cell the day's work of that machine.
output::PrintGrid boardPrintGrid(const Board &board, const QList<StageKind> &stages, const QDate &from, int weeks);

}  // namespace varnok::planning
