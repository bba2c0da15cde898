/*
 * Checks ui::edgeScrollStep, which maps a pointer position to a scroll step for a view whose
 * scrolling part runs from Start to End. The step is zero outside the edge zones, negative near
 * Start and positive near End, reaching MaxStep at each edge. The table covers the zone boundaries
 * and positions beyond the range. The loop checks that the step grows with depth into either zone
 * and that the two sides mirror each other.
 */
#include "ui/common/edgescroller.h"

#include <gtest/gtest.h>

using namespace varnok;
using ui::EdgeScroller;

// A view whose scrolling part runs from 100 to 600 (a pinned column of 100 before it).
TEST(EdgeScrollerTest, ScrollsOnlyNearAnEdgeAndFasterTowardsIt)
{
    constexpr int Start = 100;
    constexpr int End = 600;
    const struct {
        const char *where;
        int at;
        int step;
    } cases[] = {
        {"middle", 350, 0},
        {"just past the start's zone", Start + EdgeScroller::Zone, 0},
        {"just short of the end's zone", End - EdgeScroller::Zone - 1, 0},
        {"at the start", Start, -EdgeScroller::MaxStep},
        {"over the pinned column", 20, -EdgeScroller::MaxStep},
        {"at the end", End - 1, EdgeScroller::MaxStep},
        {"past the end", End + 200, EdgeScroller::MaxStep},
    };
    // Positions before Start, over the pinned column, and past End get the full step rather than
    // zero.
    for (const auto &c : cases)
        EXPECT_EQ(ui::edgeScrollStep(c.at, Start, End), c.step) << c.where;

    // Entering either zone it starts slow and grows to the edge.
    int last = 0;
    // Depth 1 is the first pixel inside each zone, End - Zone on one side and Start + Zone - 1 on
    // the other, each one pixel past a zero case in the table.
    for (int depth = 1; depth <= EdgeScroller::Zone; ++depth) {
        const int towardsEnd = ui::edgeScrollStep(End - EdgeScroller::Zone - 1 + depth, Start, End);
        const int towardsStart = ui::edgeScrollStep(Start + EdgeScroller::Zone - depth, Start, End);
        EXPECT_EQ(towardsStart, -towardsEnd) << depth;
        EXPECT_GE(towardsEnd, last) << depth;
        EXPECT_GT(towardsEnd, 0) << depth;
        last = towardsEnd;
    }
    // The first pixel of the end zone must give less than a quarter of MaxStep, so scrolling
    // starts slowly instead of jumping.
    EXPECT_LT(ui::edgeScrollStep(End - EdgeScroller::Zone, Start, End), EdgeScroller::MaxStep / 4);
}
