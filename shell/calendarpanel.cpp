/*
 * Shows the month calendar as a widget made of two link buttons, a caption label, a 7 × 7 table
 * whose first row holds the weekday names, and a colour legend. showMonth asks the task-day source
 * and the clock for data, builds the layout from calendarmonth and paints each cell: neighbour
 * days grey, today red and planned days light blue. The caption label is the only record of which
 * month is shown, and the arrows and showShownMonth parse it back. A double-click rebuilds the
 * cell's date and marks from its number and colours, and for a planned day it asks the
 * day-schedule source for that day's list. The clock and both sources are replaceable through the
 * setters.
 */
#include "shell/calendarpanel.h"

#include "shell/calendarmonth.h"
#include "shell/calendartasks.h"

#include <QColor>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTableWidgetItem>
#include <QVBoxLayout>

#include <utility>

namespace varnok::ui {

namespace {

// The markers are read back from the cells on a double-click, so each colour means one thing only.
const QColor TodayText(255, 0, 0);
const QColor NeighbourText(192, 192, 192);
const QColor TaskBackground(183, 228, 255);
const QColor HeaderBackground(242, 242, 242);

// One weekday header row plus six rows of seven day cells, matching the 42 cells of a layout.
constexpr int GridRows = 7;

QPushButton *linkButton(const QString &name, const QString &text, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::NoFocus);
    // A link, not a button, whatever the program's skin does to push buttons.
    button->setStyleSheet(QStringLiteral("QPushButton { background: transparent; border: none; padding: 2px 8px;"
                                         " color: rgb(0, 0, 238); }"
                                         "QPushButton:hover, QPushButton:pressed { background: transparent;"
                                         " text-decoration: underline; }"));
    return button;
}

// A small bordered square of one colour for the legend; QColor::name gives the #rrggbb text that
// the style sheet accepts.
QFrame *swatch(const QString &name, const QColor &colour, QWidget *parent)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setFixedSize(14, 14);
    frame->setStyleSheet(
        QStringLiteral("QFrame { background-color: %1; border: 1px solid rgb(160, 160, 160); }").arg(colour.name()));
    return frame;
}

QTableWidgetItem *cellItem(const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    // Enabled for the double-click, but neither selectable nor editable.
    item->setFlags(Qt::ItemIsEnabled);
    return item;
}

}  // namespace

// The default sources capture this and open a fresh database session on every call.
CalendarPanel::CalendarPanel(const app::WindowContext &context, QWidget *parent)
    : QWidget(parent), m_context(context), m_clock([] { return QDateTime::currentDateTime(); }),
      m_taskDaySource([this] { return databaseTaskDays(); }),
      m_dayScheduleSource([this](const QDate &date) { return databaseDaySchedules(date); })
{
    m_previous = linkButton(QStringLiteral("超级链接框1"), QStringLiteral("<<"), this);
    m_next = linkButton(QStringLiteral("超级链接框2"), QStringLiteral(">>"), this);
    m_caption = new QLabel(this);
    m_caption->setObjectName(QStringLiteral("标签1"));
    m_caption->setAlignment(Qt::AlignCenter);

    m_grid = new QTableWidget(GridRows, CalendarColumns, this);
    m_grid->setObjectName(QStringLiteral("高级表格1"));
    m_grid->horizontalHeader()->hide();
    m_grid->verticalHeader()->hide();
    // Lowering the minimum section size lets the stretched rows and columns shrink with a small
    // panel, down to the minimum size set below.
    m_grid->horizontalHeader()->setMinimumSectionSize(8);
    m_grid->verticalHeader()->setMinimumSectionSize(8);
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A selection highlight would hide the markers.
    m_grid->setSelectionMode(QAbstractItemView::NoSelection);
    m_grid->setFocusPolicy(Qt::NoFocus);
    m_grid->setMinimumSize(7 * 24, 7 * 16);

    auto *top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    top->addWidget(m_previous);
    top->addWidget(m_caption, 1);
    top->addWidget(m_next);

    auto *legend = new QHBoxLayout;
    legend->setContentsMargins(2, 0, 2, 0);
    legend->setSpacing(4);
    legend->addWidget(swatch(QStringLiteral("外形框6"), TodayText, this));
    legend->addWidget(new QLabel(QStringLiteral("今天"), this));
    legend->addSpacing(10);
    legend->addWidget(swatch(QStringLiteral("外形框7"), TaskBackground, this));
    legend->addWidget(new QLabel(QStringLiteral("任务计划"), this));
    legend->addStretch(1);
    legend->addWidget(new QLabel(QStringLiteral("双击显示日期"), this));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    layout->addLayout(top);
    layout->addWidget(m_grid, 1);
    layout->addLayout(legend);

    connect(m_previous, &QPushButton::clicked, this, &CalendarPanel::showPreviousMonth);
    connect(m_next, &QPushButton::clicked, this, &CalendarPanel::showNextMonth);
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, &CalendarPanel::onCellDoubleClicked);
}

// Redraws the month named in the caption and re-reads the task days; nothing happens while the
// caption does not read as a date.
void CalendarPanel::showShownMonth()
{
    showMonthFromCaption(0);
}

// An empty clock leaves today invalid, so no cell is marked red, and showCurrentMonth then falls
// back to the system time.
void CalendarPanel::setClock(Clock clock)
{
    m_clock = std::move(clock);
}

// An empty source makes showMonth mark no task days.
void CalendarPanel::setTaskDaySource(TaskDaySource source)
{
    m_taskDaySource = std::move(source);
}

// An empty source makes a double-click show only the day message.
void CalendarPanel::setDayScheduleSource(DayScheduleSource source)
{
    m_dayScheduleSource = std::move(source);
}

// Filters the rows readScheduleDays returns by date, keeping at most 15 lines under the default
// limit; an unopened session yields no lines.
QStringList CalendarPanel::databaseDaySchedules(const QDate &date) const
{
    db::DbSession session = m_context.openSession();
    if (!session.isOpen())
        return {};
    return schedulesOnDay(readScheduleDays(session), date);
}

// An unopened session yields no task days rather than an error.
QSet<QDate> CalendarPanel::databaseTaskDays() const
{
    db::DbSession session = m_context.openSession();
    if (!session.isOpen())
        return {};
    return loadTaskDays(session);
}

void CalendarPanel::showMonth(const QDateTime &time)
{
    // Task days are re-read on every month change, so database edits show up on the next
    // navigation.
    m_taskDays = m_taskDaySource ? m_taskDaySource() : QSet<QDate>();
    const QDate today = m_clock ? m_clock().date() : QDate();
    const CalendarMonthLayout month = calendarMonthLayout(time, today, m_taskDays);

    // Clearing the items first leaves cells with day 0 empty, instead of keeping the previous
    // month's numbers in them.
    m_grid->clearContents();
    m_caption->setText(month.caption);

    const QStringList headers = calendarHeaders();
    for (int column = 0; column < CalendarColumns; ++column) {
        QTableWidgetItem *item = cellItem(headers.at(column));
        item->setBackground(HeaderBackground);
        // Header row 0 reuses the today red, which dayMessage never reads because it rejects row
        // 0.
        if (isWeekendColumn(column))
            item->setForeground(TodayText);
        m_grid->setItem(0, column, item);
    }

    for (int cell = 0; cell < CalendarDayCells; ++cell) {
        const CalendarDay &day = month.days[static_cast<std::size_t>(cell)];
        if (day.day == 0)
            continue;
        QTableWidgetItem *item = cellItem(QString::number(day.day));
        // Grey wins over red, though the layout never marks a grey cell as today.
        if (day.grey())
            item->setForeground(NeighbourText);
        else if (day.today)
            item->setForeground(TodayText);
        if (day.task)
            item->setBackground(TaskBackground);
        // Cell 8, for example, goes to row 2, column 1.
        m_grid->setItem(1 + cell / CalendarColumns, cell % CalendarColumns, item);
    }
}

void CalendarPanel::showCurrentMonth()
{
    showMonth(m_clock ? m_clock() : QDateTime::currentDateTime());
}

void CalendarPanel::showPreviousMonth()
{
    showMonthFromCaption(-1);
}

void CalendarPanel::showNextMonth()
{
    showMonthFromCaption(1);
}

void CalendarPanel::showMonthFromCaption(int months)
{
    // An unreadable caption leaves the calendar as it is.
    if (const std::optional<QDateTime> time = monthFromCaption(m_caption->text(), months))
        showMonth(*time);
}

QString CalendarPanel::caption() const
{
    return m_caption->text();
}

QString CalendarPanel::dayMessage(int row, int column) const
{
    // Row 0 holds the weekday names, not dates.
    if (row < 1)
        return QString();
    const QTableWidgetItem *item = m_grid->item(row, column);
    const std::optional<QDateTime> shown = shownMonthFromCaption(m_caption->text());
    if (!item || !shown)
        return QString();
    // What the cell shows is what it reports.
    const QColor text = item->foreground().color();
    // An item whose colour was never set has a brush with no style, so the style check keeps its
    // default colour from being taken for a marker.
    const bool grey = item->foreground().style() != Qt::NoBrush && text == NeighbourText;
    const bool today = item->foreground().style() != Qt::NoBrush && text == TodayText;
    const bool task = item->background().style() != Qt::NoBrush && item->background().color() == TaskBackground;
    // The cell's number, read back as an integer, and the grey flag pick the month by the above-15
    // rule.
    return calendarDayMessage(shown->date(), item->text().toInt(), grey, task, today);
}

QString CalendarPanel::dayMessageWithSchedules(int row, int column) const
{
    const QString message = dayMessage(row, column);
    // An empty message means a header row, an empty cell or an unreadable caption, and each of
    // these ends here.
    const QTableWidgetItem *item = message.isEmpty() ? nullptr : m_grid->item(row, column);
    const std::optional<QDateTime> shown = shownMonthFromCaption(m_caption->text());
    if (!item || !shown || !m_dayScheduleSource)
        return message;
    // Only a day marked as planned is looked up; the others have nothing to list.
    const bool task = item->background().style() != Qt::NoBrush && item->background().color() == TaskBackground;
    if (!task)
        return message;
    const bool grey = item->foreground().style() != Qt::NoBrush && item->foreground().color() == NeighbourText;
    const QDate date = calendarCellDate(shown->date(), item->text().toInt(), grey);
    return calendarDayMessageWithSchedules(message, m_dayScheduleSource(date));
}

void CalendarPanel::onCellDoubleClicked(int row, int column)
{
    const QString text = dayMessageWithSchedules(row, column);
    // Empty text, from a header or an empty cell, shows no message box.
    if (!text.isEmpty())
        m_context.interaction().message(QString(), text, app::Interaction::Icon::None);
}

}  // namespace varnok::ui
