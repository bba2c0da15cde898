/*
 * Builds a list window's list and, when the design has a page size, a paging bar whose four
 * buttons turn pages. reload either reads every row through fillFromQuery, letting the window's
 * events run meanwhile, or counts the table and shows the current page. Page turns read only the
 * new page's rows and keep the count from the last reload. Every path that fills the list ends in
 * rowsFilled, which sizes the columns and then calls the rowsShown hook that subclasses override.
 * runSearch empties the list, tells the user the plan's message, then reads the plan's rows whole.
 */
#include "ui/common/listwindow.h"

#include "ui/common/listhelpers.h"
#include "ui/common/pagingbar.h"
#include "ui/common/reportlist.h"
#include "ui/common/waitcursor.h"

#include <QHash>
#include <QPointer>

namespace varnok::ui {

namespace {

constexpr int PagingBarHeight = 34;
constexpr int Gap = 8;

// Windows whose whole list is being read, each with whether another reload was asked for meanwhile:
// the window's events run while a big list loads, and a save or a click may ask for one.
QHash<const ListWindow *, bool> &loadingWindows()
{
    // One table shared by all windows, keyed by address. An entry exists only while that window's
    // reload loop runs, so a reload started from the events it lets run finds the entry and only
    // sets the flag.
    static QHash<const ListWindow *, bool> windows;
    return windows;
}

}  // namespace

ListWindow::ListWindow(const app::WindowContext &context, ListWindowDesign design, QWidget *parent)
    : QWidget(parent), m_context(context), m_listDesign(std::move(design))
{
    setObjectName(m_listDesign.objectName);
    setWindowTitle(m_listDesign.title);
    setAttribute(Qt::WA_DeleteOnClose);
    m_list = new ReportList(m_listDesign.headers, this);
    m_list->setObjectName(m_listDesign.listName);
    if (m_listDesign.pageSize > 0) {
        m_page.pageSize = m_listDesign.pageSize;
        m_pagingBar = new PagingBar(this);
        connect(m_pagingBar, &PagingBar::firstPage, this, &ListWindow::firstPage);
        connect(m_pagingBar, &PagingBar::previousPage, this, &ListWindow::previousPage);
        connect(m_pagingBar, &PagingBar::nextPage, this, &ListWindow::nextPage);
        connect(m_pagingBar, &PagingBar::lastPage, this, &ListWindow::lastPage);
    }
}

ListWindow::~ListWindow() = default;

void ListWindow::placeListArea(const QRect &area)
{
    QRect listArea = area;
    if (m_pagingBar) {
        // Example: a 600-high area gives the list 558; the bar starts 8 below the list's last row
        // and takes the remaining 34.
        listArea.setHeight(area.height() - PagingBarHeight - Gap);
        m_pagingBar->setGeometry(listArea.x(), listArea.bottom() + 1 + Gap, listArea.width(), PagingBarHeight);
    }
    m_list->setGeometry(listArea);
}

QString ListWindow::listQuery() const
{
    return QStringLiteral("SELECT * FROM ") + m_listDesign.table;
}

void ListWindow::reload()
{
    if (!m_pagingBar) {
        QHash<const ListWindow *, bool> &loading = loadingWindows();
        // A reload asked for while fillFromQuery runs events lands here: the running loop is told
        // to read once more, instead of a second read filling the same list.
        if (loading.contains(this)) {
            loading[this] = true;  // read again once the reading under way is done
            return;
        }
        const WaitCursor wait;
        const QPointer<ListWindow> alive(this);
        bool again = true;
        // The flag is reset before each pass, so only requests made during that pass cause another
        // one.
        while (again) {
            loading.insert(this, false);
            db::DbSession session = openSession();
            fillFromQuery(*m_list, session, listQuery(), m_listDesign.columns);
            again = loading.take(this);
            // fillFromQuery runs events, so the window may have been closed and, with
            // WA_DeleteOnClose, deleted; no member may be touched after that.
            if (alive.isNull())
                return;
        }
        rowsFilled();
        return;
    }
    const WaitCursor wait;
    db::DbSession session = openSession();
    // The count is taken here only; page turns read their rows alone.
    const qint64 current = std::max<qint64>(1, m_page.currentPage.toLongLong());
    db::PageResult counted = db::queryPage(session, m_page, m_listDesign.table, m_listDesign.pageSize);
    m_total = counted.total;
    const qint64 pages = db::pageCountFor(m_total, m_page.pageSize);
    // Example: page 5 was shown and the new count gives 4 pages, so the state is reset and moved
    // to the last page. With 0 pages the counted, empty rows are shown as they are.
    if (current > pages && pages > 0) {
        // Rows went away: show the last page that is left.
        m_page.reset();
        m_page.lastPage();
        // showPage reuses this session and the m_total just set, so the bar shows the new count.
        showPage(session);
        return;
    }
    showRows(counted.rows);
    m_pagingBar->setState(m_page, m_total);
}

void ListWindow::showPage(db::DbSession &session)
{
    db::RecordSet rows = db::queryPageRows(session, m_page, m_listDesign.table);
    showRows(rows);
    m_pagingBar->setState(m_page, m_total);
}

void ListWindow::turnPage(void (db::PageState::*move)())
{
    (m_page.*move)();
    db::DbSession session = openSession();
    showPage(session);
}

void ListWindow::firstPage()
{
    turnPage(&db::PageState::firstPage);
}

void ListWindow::previousPage()
{
    turnPage(&db::PageState::previousPage);
}

void ListWindow::nextPage()
{
    turnPage(&db::PageState::nextPage);
}

void ListWindow::lastPage()
{
    turnPage(&db::PageState::lastPage);
}

void ListWindow::showRows(db::RecordSet &rows)
{
    fillFromRecordSet(*m_list, rows, m_listDesign.columns);
    rowsFilled();
}

void ListWindow::rowsFilled()
{
    autoSizeColumns(*m_list);
    rowsShown();
}

// Does nothing by default; subclasses override it to react to new rows.
void ListWindow::rowsShown() {}

void ListWindow::runSearch(const records::SearchPlan &plan, app::Interaction::Icon icon)
{
    const WaitCursor wait;
    // The list is emptied and announced before the message, so the box stands over an empty list
    // and subclasses update for it.
    m_list->deleteAllRows();
    rowsShown();
    if (plan.say == records::SearchPlan::Say::MessageBox)
        interaction().message(QStringLiteral("提示"), plan.message, icon);
    else if (plan.say == records::SearchPlan::Say::FailureNotice)
        interaction().failureNotice(plan.message);
    // A plan without a statement only shows its message and leaves the list empty.
    if (plan.sql.isEmpty())
        return;
    // Stored as the rows come off the wire, while the server sends on.
    db::DbSession session = openSession();
    // Read whole with no events run, so no reload or second search can start halfway. After a
    // failed read the list is empty, and it is still sized and announced.
    fillWholeFromQuery(*m_list, session, plan.sql, m_listDesign.columns);
    rowsFilled();
}

}  // namespace varnok::ui
