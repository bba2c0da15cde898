#pragma once

#include "db/dbsession.h"

#include <QString>
#include <QtGlobal>

namespace varnok::db {

// Where a paged list stands. The page texts are what the page boxes show.
struct PageState {
    int pageSize = 16;
    qint64 firstRow = 0;
    QString currentPage = QStringLiteral("1");
    QString pageCount = QStringLiteral("0");
    int rowsOnPage = 0;

    // Back to the first page, as when a paged window opens.
    void reset();
    // The moves change only the state; the caller reloads the page afterwards.
    void previousPage();
    void nextPage();
    void firstPage();
    void lastPage();
};

// Number of pages for total rows: a part page counts as a page (33 rows at 16 give 3, 0 give 0).
qint64 pageCountFor(qint64 total, int pageSize);

// One page of table as the state says, and the figures for the page boxes.
struct PageResult {
    qint64 total = 0;
    RecordSet rows;
};

// Counts the table, sets the state's page size, page count and rows on page, and returns the
// rows from the state's first row on: what a reload or a search does.
PageResult queryPage(DbSession &session, PageState &state, const QString &table, int pageSize);

// The state's page of table, without counting again: what a page turn does. Sets rows on page.
RecordSet queryPageRows(DbSession &session, PageState &state, const QString &table);

}  // namespace varnok::db
