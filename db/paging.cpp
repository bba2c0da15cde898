/*
 * Moves a PageState through pages and loads one page of a table with LIMIT offset,count. Page
 * numbers are kept as text for the page boxes and parsed with wholeOf on each move. firstRow moves
 * by pageSize alongside them, so the two stay in step only through these moves and reset.
 */
#include "db/paging.h"

#include "text/numbertext.h"

namespace varnok::db {

void PageState::reset()
{
    firstRow = 0;
    currentPage = QStringLiteral("1");
}

void PageState::previousPage()
{
    const qint64 page = text::wholeOf(currentPage);
    if (page <= 1)
        return;
    currentPage = QString::number(page - 1);
    firstRow -= pageSize;
}

void PageState::nextPage()
{
    const qint64 page = text::wholeOf(currentPage);
    if (page >= text::wholeOf(pageCount))
        return;
    currentPage = QString::number(page + 1);
    firstRow += pageSize;
}

// Each step stops at page 1, so looping pageCount times reaches the first page from any page;
// lastPage stops the same way at pageCount.
void PageState::firstPage()
{
    for (qint64 i = text::wholeOf(pageCount); i > 0; --i)
        previousPage();
}

void PageState::lastPage()
{
    for (qint64 i = text::wholeOf(pageCount); i > 0; --i)
        nextPage();
}

qint64 pageCountFor(qint64 total, int pageSize)
{
    if (pageSize <= 0 || total <= 0)
        return 0;
    // Rounds up by adding pageSize - 1 before the integer division.
    return (total + pageSize - 1) / pageSize;
}

PageResult queryPage(DbSession &session, PageState &state, const QString &table, int pageSize)
{
    PageResult result;
    RecordSet count = session.query(QStringLiteral("SELECT COUNT(*) FROM ") + table);
    result.total = text::wholeOf(count.value(0));

    state.pageSize = pageSize;
    state.pageCount = QString::number(pageCountFor(result.total, pageSize));
    result.rows = queryPageRows(session, state, table);
    return result;
}

RecordSet queryPageRows(DbSession &session, PageState &state, const QString &table)
{
    // A negative firstRow is read as 0.
    RecordSet rows = session.query(QStringLiteral("SELECT * FROM %1 LIMIT %2,%3")
                                       .arg(table, QString::number(qMax<qint64>(state.firstRow, 0)),
                                            QString::number(state.pageSize)));
    // What the page really holds: the last page may be short.
    state.rowsOnPage = static_cast<int>(rows.rowCount());
    return rows;
}

}  // namespace varnok::db
