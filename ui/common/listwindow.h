#pragma once

#include "app/windowcontext.h"
#include "db/paging.h"
#include "records/searchplan.h"

#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace varnok::ui {

class PagingBar;
class ReportList;

// What one list window is: its rows, how they are shown, and whether they come a page at a time.
struct ListWindowDesign {
    QString objectName;  // the window's class name
    QString title;
    QString table;        // whose rows are listed
    QString listName;     // object name of the list
    QStringList headers;  // "ID" first
    QStringList columns;  // the columns shown after Id, in list order
    int pageSize = 0;     // rows per page; 0 lists every row without a paging bar
};

// The shared pattern of the list windows: a report list of a table's rows, optionally a page at a
// time under a paging bar. Analysis, progress, summary and stock
// windows use it as it is; DataWindow adds an entry form above it.
class ListWindow : public QWidget {
    Q_OBJECT
public:
    ~ListWindow() override;

    ReportList *list() const { return m_list; }
    PagingBar *pagingBar() const { return m_pagingBar; }  // nullptr without paging
    const db::PageState &pageState() const { return m_page; }
    const ListWindowDesign &listDesign() const { return m_listDesign; }

public slots:
    // Every row, or for a paged list the table counted again and the current page.
    virtual void reload();
    void firstPage();
    void previousPage();
    void nextPage();
    void lastPage();

protected:
    ListWindow(const app::WindowContext &context, ListWindowDesign design, QWidget *parent = nullptr);

    // Places the list with its paging bar below inside area.
    void placeListArea(const QRect &area);

    // The statement that lists every row (unpaged lists).
    virtual QString listQuery() const;
    // Shows result rows in the list (Id and the listed columns), as a reload or a search does.
    void showRows(db::RecordSet &rows);
    // Runs after new rows are shown.
    virtual void rowsShown();
    // A search panel's button: the list emptied, the user told what the plan says (a message box
    // with icon), then the plan's rows, if it has a statement.
    void runSearch(const records::SearchPlan &plan, app::Interaction::Icon icon);

    db::DbSession openSession() const { return m_context.openSession(); }
    app::Interaction &interaction() const { return m_context.interaction(); }
    const app::WindowContext &context() const { return m_context; }

private:
    // The list's new rows sized and announced.
    void rowsFilled();
    void showPage(db::DbSession &session);
    // A page turn reads the new page's rows without counting the table again.
    void turnPage(void (db::PageState::*move)());

    app::WindowContext m_context;
    ListWindowDesign m_listDesign;
    ReportList *m_list = nullptr;
    PagingBar *m_pagingBar = nullptr;
    db::PageState m_page;
    qint64 m_total = 0;  // counted once per reload, not per page turn
};

}  // namespace varnok::ui
