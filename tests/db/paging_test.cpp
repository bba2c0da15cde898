#include "db/paging.h"

#include <gtest/gtest.h>

using namespace varnok::db;

TEST(PageCount, CountsPartPagesAsPages)
{
    struct Case {
        qint64 total;
        int pageSize;
        qint64 pages;
    } cases[] = {{0, 16, 0}, {1, 16, 1}, {16, 16, 1}, {17, 16, 2}, {33, 16, 3}, {48, 16, 3}, {5, 0, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.total << " rows at " << c.pageSize);
        EXPECT_EQ(pageCountFor(c.total, c.pageSize), c.pages);
    }
}

TEST(PageMoves, StayWithinThePages)
{
    PageState state;
    state.pageCount = QStringLiteral("3");

    state.previousPage();  // on page 1: nothing
    EXPECT_EQ(state.currentPage, QStringLiteral("1"));
    EXPECT_EQ(state.firstRow, 0);

    state.nextPage();
    EXPECT_EQ(state.currentPage, QStringLiteral("2"));
    EXPECT_EQ(state.firstRow, 16);

    state.lastPage();
    EXPECT_EQ(state.currentPage, QStringLiteral("3"));
    EXPECT_EQ(state.firstRow, 32);
    state.nextPage();  // on the last page: nothing
    EXPECT_EQ(state.currentPage, QStringLiteral("3"));
    EXPECT_EQ(state.firstRow, 32);

    state.firstPage();
    EXPECT_EQ(state.currentPage, QStringLiteral("1"));
    EXPECT_EQ(state.firstRow, 0);

    state.pageCount = QStringLiteral("0");
    state.nextPage();  // an empty table has no next page
    EXPECT_EQ(state.currentPage, QStringLiteral("1"));
}
