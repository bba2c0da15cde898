#include "ui/common/pagingbar.h"

#include "text/numbertext.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace varnok::ui {

namespace {

QLineEdit *addBox(QHBoxLayout *layout, const char *name, int digits)
{
    auto *box = new QLineEdit;
    box->setObjectName(QString::fromUtf8(name));
    box->setReadOnly(true);
    // Shown, not typed into: keep the window's first focus for the controls that take input.
    box->setFocusPolicy(Qt::ClickFocus);
    box->setAlignment(Qt::AlignCenter);
    box->setFixedWidth(box->fontMetrics().horizontalAdvance(QString(digits, QLatin1Char('0'))) + 16);
    layout->addWidget(box);
    return box;
}

void addCaption(QHBoxLayout *layout, const char *text)
{
    layout->addWidget(new QLabel(QString::fromUtf8(text)));
}

QPushButton *addButton(QHBoxLayout *layout, const char *name, const char *text, const char *tip)
{
    auto *button = new QPushButton(QString::fromUtf8(text));
    button->setObjectName(QString::fromUtf8(name));
    button->setToolTip(QString::fromUtf8(tip));
    layout->addWidget(button);
    return button;
}

}  // namespace

PagingBar::PagingBar(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    addCaption(layout, "总数据");
    m_total = addBox(layout, "记录数编辑框", 8);
    m_pageCount = addBox(layout, "总页数编辑框", 5);
    addCaption(layout, "页，第");
    m_currentPage = addBox(layout, "当前页编辑框", 5);
    addCaption(layout, "页");
    layout->addSpacing(12);
    m_first = addButton(layout, "首页按钮", "|<", "首页");
    m_previous = addButton(layout, "上页按钮", "<<", "上一页");
    m_next = addButton(layout, "下页按钮", ">>", "下一页");
    m_last = addButton(layout, "尾页按钮", ">|", "尾页");
    layout->addStretch();

    connect(m_first, &QPushButton::clicked, this, &PagingBar::firstPage);
    connect(m_previous, &QPushButton::clicked, this, &PagingBar::previousPage);
    connect(m_next, &QPushButton::clicked, this, &PagingBar::nextPage);
    connect(m_last, &QPushButton::clicked, this, &PagingBar::lastPage);

    setState(db::PageState(), 0);
}

void PagingBar::setState(const db::PageState &state, qint64 total)
{
    m_total->setText(QString::number(total));
    m_pageCount->setText(state.pageCount);
    m_currentPage->setText(state.currentPage);

    const qint64 page = text::wholeOf(state.currentPage);
    const qint64 pages = text::wholeOf(state.pageCount);
    const bool back = pages > 0 && page > 1;
    const bool forward = pages > 0 && page < pages;
    m_first->setEnabled(back);
    m_previous->setEnabled(back);
    m_next->setEnabled(forward);
    m_last->setEnabled(forward);
}

}  // namespace varnok::ui
