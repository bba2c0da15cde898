#pragma once

#include "db/paging.h"

#include <QWidget>

class QLineEdit;
class QPushButton;

namespace varnok::ui {

// The bar under a paged list: total rows, page count and current page, and the four page moves.
// It only shows a PageState and asks for moves; the window moves the state and reloads.
class PagingBar : public QWidget {
    Q_OBJECT
public:
    explicit PagingBar(QWidget *parent = nullptr);

    // Shows the state's page texts and the total, and enables the moves that lead somewhere.
    void setState(const db::PageState &state, qint64 total);

signals:
    void firstPage();
    void previousPage();
    void nextPage();
    void lastPage();

private:
    QLineEdit *m_total;
    QLineEdit *m_pageCount;
    QLineEdit *m_currentPage;
    QPushButton *m_first;
    QPushButton *m_previous;
    QPushButton *m_next;
    QPushButton *m_last;
};

}  // namespace varnok::ui
