/*
 * Shows the schedule board for one, two or four weeks from a chosen start day, for one stage or
 * all of them. reload reads everything through loadBoard, builds the board with buildBoard and
 * hands it to the canvas; m_input and m_board are kept together, because bars and unplaced
 * schedules point into m_input.schedules by index. Dragging a bar on the canvas calls
 * moveSchedule, which replans the row, previews the overloads on a copy of the input, asks for
 * confirmation and writes with writeMove. A written move raises plansChanged, which this window
 * also listens to, so it reloads.
 */
#include "planning/boardwindow.h"

#include "output/printrenderer.h"
#include "planning/boardcanvas.h"
#include "planning/boardprint.h"
#include "planning/boardstore.h"
#include "text/datetimetext.h"
#include "text/numbertext.h"
#include "ui/common/edgescroller.h"
#include "ui/common/waitcursor.h"

#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QVBoxLayout>

namespace varnok::ui {

using planning::Bar;
using planning::BarDay;
using planning::StageKind;

namespace {

// The three choices line up with the 1周, 2周 and 4周 items of the weeks box; dayCount clamps the
// index into 0..2 before reading this table.
const int WeekChoices[] = {1, 2, 4};

// dayOfWeek is 1 for Monday up to 7 for Sunday, so adding 1 - dayOfWeek steps back to Monday: a
// Thursday (4) goes back three days, and a Monday stays where it is.
QDate mondayOf(const QDate &date)
{
    return date.addDays(1 - date.dayOfWeek());
}

// Month and day without padding, for example 3月5日; used in the notes and in the move preview.
QString dayText(const QDate &date)
{
    return date.toString(QStringLiteral("M月d日"));
}

QString stageName(StageKind stage)
{
    return records::stageTables(stage).name;
}

QPushButton *toolButton(QWidget *parent, const char *name, const char *caption)
{
    auto *button = new QPushButton(QString::fromUtf8(caption), parent);
    button->setObjectName(QString::fromUtf8(name));
    return button;
}

}  // namespace

BoardWindow::BoardWindow(const app::WindowContext &context, QWidget *parent) : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("BoardWindow"));
    setWindowTitle(QStringLiteral("排产看板"));
    setAttribute(Qt::WA_DeleteOnClose);

    auto *bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("开始日期"), this));
    // The board opens on the Monday of the current week.
    m_from = new QDateEdit(mondayOf(QDate::currentDate()), this);
    m_from->setObjectName(QStringLiteral("日期框开始"));
    m_from->setCalendarPopup(true);
    m_from->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    bar->addWidget(m_from);
    QPushButton *previous = toolButton(this, "按钮上一周", "上一周");
    QPushButton *thisWeek = toolButton(this, "按钮本周", "本周");
    QPushButton *next = toolButton(this, "按钮下一周", "下一周");
    bar->addWidget(previous);
    bar->addWidget(thisWeek);
    bar->addWidget(next);
    bar->addSpacing(12);
    bar->addWidget(new QLabel(QStringLiteral("显示"), this));
    m_weeks = new QComboBox(this);
    m_weeks->setObjectName(QStringLiteral("组合框周数"));
    m_weeks->addItems({QStringLiteral("1周"), QStringLiteral("2周"), QStringLiteral("4周")});
    bar->addWidget(m_weeks);
    bar->addWidget(new QLabel(QStringLiteral("工序"), this));
    m_stage = new QComboBox(this);
    m_stage->setObjectName(QStringLiteral("组合框工序"));
    m_stage->addItems({QStringLiteral("成型"), QStringLiteral("拆边"), QStringLiteral("检查"), QStringLiteral("全部工序")});
    bar->addWidget(m_stage);
    bar->addSpacing(12);
    QPushButton *refresh = toolButton(this, "按钮刷新", "刷新");
    QPushButton *print = toolButton(this, "按钮打印", "打印");
    bar->addWidget(refresh);
    bar->addWidget(print);
    bar->addStretch(1);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("标签状态"));

    // The canvas and the scroll area get no parent here; setWidget and the splitter take them
    // over.
    m_canvas = new BoardCanvas;
    m_scroll = new QScrollArea;
    m_scroll->setObjectName(QStringLiteral("滚动区看板"));
    m_scroll->setWidget(m_canvas);
    // The canvas keeps the size it sets for itself, and the scroll area scrolls it instead of
    // shrinking it to the view.
    m_scroll->setWidgetResizable(false);
    m_scroll->setBackgroundRole(QPalette::Base);
    // The viewport's resizes reach eventFilter, which fits the day width to the visible room.
    m_scroll->viewport()->installEventFilter(this);

    auto *notesPanel = new QWidget;
    auto *notesLayout = new QVBoxLayout(notesPanel);
    notesLayout->setContentsMargins(0, 0, 0, 0);
    notesLayout->addWidget(new QLabel(QStringLiteral("冲突与提示"), notesPanel));
    m_notes = new QListWidget(notesPanel);
    m_notes->setObjectName(QStringLiteral("列表提示"));
    m_notes->setWordWrap(true);
    notesLayout->addWidget(m_notes);

    auto *split = new QSplitter(Qt::Horizontal, this);
    split->addWidget(m_scroll);
    split->addWidget(notesPanel);
    split->setStretchFactor(0, 1);
    split->setSizes({900, 280});

    auto *legend = new QLabel(
        QStringLiteral("<span style='background:#4285c8;color:white'>&nbsp;成型&nbsp;</span> "
                       "<span style='background:#3ca05f;color:white'>&nbsp;拆边&nbsp;</span> "
                       "<span style='background:#cd8728;color:white'>&nbsp;检查&nbsp;</span> &nbsp; "
                       "<span style='background:#ffd6d6'>&nbsp;超负荷&nbsp;</span> "
                       "<span style='background:#cdcdcd'>&nbsp;维修&nbsp;</span> &nbsp; "
                       "<span style='color:#c81e1e'>红字: 实际少于计划</span> &nbsp; "
                       "<span style='color:#e65a00'>橙框: 成型数不足</span> &nbsp; 百分比: 当日负荷 &nbsp; 拖动排单可换机台或日期"),
        this);
    legend->setObjectName(QStringLiteral("标签图例"));

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(m_status);
    layout->addWidget(split, 1);
    layout->addWidget(legend);

    // The buttons only change the date; the dateChanged connection below does the reload.
    // QDateEdit emits nothing when the date does not change, so 本周 does nothing while the board
    // already starts on this week's Monday.
    connect(previous, &QPushButton::clicked, this, [this] { m_from->setDate(m_from->date().addDays(-7)); });
    connect(next, &QPushButton::clicked, this, [this] { m_from->setDate(m_from->date().addDays(7)); });
    connect(thisWeek, &QPushButton::clicked, this, [this] { m_from->setDate(mondayOf(QDate::currentDate())); });
    // Every change of date, week count or stage reads the whole board again from the database,
    // even when only the stage filter changed.
    connect(m_from, &QDateEdit::dateChanged, this, &BoardWindow::reload);
    connect(m_weeks, &QComboBox::currentIndexChanged, this, &BoardWindow::reload);
    connect(m_stage, &QComboBox::currentIndexChanged, this, &BoardWindow::reload);
    connect(refresh, &QPushButton::clicked, this, &BoardWindow::reload);
    connect(print, &QPushButton::clicked, this, &BoardWindow::printBoard);
    connect(m_canvas, &BoardCanvas::moveRequested, this, &BoardWindow::moveSchedule);
    // A bar held near an edge of the view scrolls the board, so it can go beyond the days and machines in sight.
    auto *edges = new EdgeScroller(m_scroll);
    // The margins are the machine column's width and the header's height, the strips the canvas
    // keeps in view while it scrolls.
    edges->setCovered(QMargins(BoardCanvas::MachineWidth, BoardCanvas::HeaderHeight, 0, 0));
    connect(m_canvas, &BoardCanvas::dragMoved, edges, &EdgeScroller::follow);
    connect(m_canvas, &BoardCanvas::dragEnded, edges, &EdgeScroller::stop);
    connect(edges, &EdgeScroller::scrolled, m_canvas, &BoardCanvas::followDrag);
    // The machine names and the days are drawn where the view is: the whole view follows a scroll.
    connect(m_scroll->horizontalScrollBar(), &QScrollBar::valueChanged, m_canvas, qOverload<>(&QWidget::update));
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, m_canvas, qOverload<>(&QWidget::update));
    connect(&m_context.events(), &app::AppEvents::plansChanged, this, &BoardWindow::reload);

    resize(1240, 720);
    reload();
}

QList<StageKind> BoardWindow::shownStages() const
{
    // Items 成型, 拆边 and 检查 map by index onto AllStages; an index past it (全部工序) or -1 for no
    // selection gives every stage.
    const int chosen = m_stage->currentIndex();
    if (chosen >= 0 && chosen < static_cast<int>(records::AllStages.size()))
        return {records::AllStages[chosen]};
    return {records::AllStages.begin(), records::AllStages.end()};
}

QDate BoardWindow::firstDay() const
{
    return m_from->date();
}

int BoardWindow::dayCount() const
{
    // So the board spans 7, 14 or 28 days.
    return 7 * WeekChoices[std::clamp(m_weeks->currentIndex(), 0, 2)];
}

void BoardWindow::reload()
{
    // Dates end with the year 9999: a range past it would show a last day that does not exist.
    const QDate lastStart = QDate(9999, 12, 31).addDays(1 - dayCount());
    // For four weeks lastStart is 9999-12-31 moved back 27 days, 9999-12-04. setDate fires
    // dateChanged, which runs reload again from that day, so this call stops here.
    if (firstDay() > lastStart) {
        m_context.interaction().message(
            QStringLiteral("排产看板"),
            QStringLiteral("看板最多显示到 9999-12-31，开始日期已改为 %1。").arg(text::isoDateText(lastStart)),
            app::Interaction::Icon::Information);
        m_from->setDate(lastStart);  // shows the board from there
        return;
    }
    const WaitCursor wait;
    const QDate from = firstDay();
    const QDate to = from.addDays(dayCount() - 1);
    const QDate today = QDate::currentDate();
    // When the session does not open or a read fails, an empty input with the same range still
    // builds a board, so the canvas keeps showing the days.
    db::DbSession session = m_context.openSession();
    std::optional<planning::BoardInput> input;
    if (session.isOpen())
        input = planning::loadBoard(session, from, to, today);
    if (!input) {
        m_context.interaction().failureNotice(QStringLiteral("读取排单失败!"));
        // Fields in declaration order: from, to, today, then empty machines, schedules, reports,
        // repairs and products.
        input = planning::BoardInput{from, to, today, {}, {}, {}, {}, {}};
    }
    // Kept after the call: bar indices refer into m_input.schedules, and moves and previews read
    // rows from it.
    m_input = std::move(*input);
    m_board = planning::buildBoard(m_input);
    // The canvas gets the address of m_board, so m_board is rebuilt in place before this call and
    // never replaced elsewhere.
    m_canvas->setBoard(&m_board, shownStages(), from, dayCount(), today);
    fitDayWidth();
    listNotes();
}

void BoardWindow::fitDayWidth()
{
    // A week fills the view; more weeks keep a readable day and scroll.
    const int room = m_scroll->viewport()->width() - BoardCanvas::MachineWidth;
    // The room left beside the machine column is shared out over the days, but no day is narrower
    // than 96: a room of 840 gives 120 per day for one week, while four weeks would get 30 and use
    // 96 and a scroll bar.
    m_canvas->setDayWidth(std::max(96, room / std::max(1, dayCount())));
}

bool BoardWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The view's own size, not the window's: the layout sizes the view after the window.
    if (watched == m_scroll->viewport() && event->type() == QEvent::Resize)
        fitDayWidth();
    // The event is not consumed, so the viewport still handles its own resize.
    return QWidget::eventFilter(watched, event);
}

void BoardWindow::listNotes()
{
    // Rebuilt from m_board each time, keeping only the shown stages; the counts made along the way
    // feed the status line.
    m_notes->clear();
    const QList<StageKind> stages = shownStages();
    const auto add = [this](const QString &text, const QColor &colour) {
        auto *item = new QListWidgetItem(text, m_notes);
        item->setForeground(colour);
    };
    int bars = 0;
    int overloads = 0;
    for (const planning::DayLoad &load : m_board.loads) {
        if (!load.overloaded || !stages.contains(load.stage))
            continue;
        ++overloads;
        // A load on a repair day is overloaded whenever it has any work, so it gets its own
        // wording instead of a percentage.
        if (load.repair)
            add(QStringLiteral("维修日有排单: %1 %2 %3 %4件")
                    .arg(load.machine, dayText(load.date), stageName(load.stage), text::numberText(load.planned)),
                QColor(150, 20, 20));
        else
            add(QStringLiteral("超负荷: %1 %2 %3 %4件").arg(load.machine, dayText(load.date), stageName(load.stage),
                                                         text::numberText(load.planned)) +
                    (load.unmeasured ? QString() : QStringLiteral(" (%1)").arg(planning::loadText(load))),
                QColor(190, 20, 20));
    }
    for (const Bar &bar : m_board.bars) {
        if (!stages.contains(bar.stage))
            continue;
        ++bars;
        if (bar.orderMissing)
            add(QStringLiteral("订单不存在: %1 (%2 %3)").arg(bar.order, stageName(bar.stage), bar.machine), QColor(190, 20, 20));
        // Its days count in no load: said, so that an unknown load is not read as a light one.
        if (bar.noCapacity)
            add(QStringLiteral("产能未设定: %1 %2 订单%3 (%4)，负荷无法计算")
                    .arg(bar.product.isEmpty() ? QStringLiteral("(无产品型号)") : bar.product, stageName(bar.stage),
                         bar.order, bar.machine),
                QColor(200, 90, 0));
        for (const BarDay &day : bar.days) {
            // One day may raise both notes: ahead of moulding and short of its plan.
            if (day.aheadOfMoulding)
                add(QStringLiteral("成型数不足: %1 %2 %3 计划%4")
                        .arg(stageName(bar.stage), bar.order, dayText(day.date), text::numberText(day.planned)),
                    QColor(200, 90, 0));
            if (day.shortfall)
                add(QStringLiteral("未完成: %1 %2 %3 %4 实际%5/计划%6")
                        .arg(stageName(bar.stage), bar.order, bar.machine, dayText(day.date),
                             text::numberText(day.actual.value_or(0)), text::numberText(day.planned)),
                    QColor(120, 60, 60));
        }
    }
    int apart = 0;
    for (const planning::UnplacedSchedule &unplaced : m_board.apart) {
        // The index stays valid because reload rebuilds m_board from the m_input it keeps.
        const planning::ScheduleRow &row = m_input.schedules[unplaced.schedule];
        if (!stages.contains(row.stage))
            continue;
        ++apart;
        add(QStringLiteral("未排入看板: %1 订单%2 %3 (%4)")
                .arg(stageName(row.stage), row.order(), row.product(), unplaced.reason),
            QColor(90, 90, 90));
    }
    const QString range = QStringLiteral("%1 至 %2").arg(text::isoDateText(firstDay()),
                                                        text::isoDateText(firstDay().addDays(dayCount() - 1)));
    // With no bars the line only says nothing is planned, plus the count of unplaced schedules if
    // there are any.
    if (bars == 0)
        m_status->setText(range + QStringLiteral(" 没有排单") +
                          (apart > 0 ? QStringLiteral(", 未排入看板%1个").arg(apart) : QString()));
    else
        m_status->setText(QStringLiteral("%1  共%2个排单, 超负荷%3处, 未排入看板%4个").arg(range).arg(bars).arg(overloads).arg(apart));
}

// Builds the confirmation text: the stage, order and product, the old and new machine and start,
// the new planned days, the end date and the overloads the move would cause.
QString BoardWindow::movePreview(const planning::ScheduleRow &row, const planning::MovedSchedule &moved) const
{
    QStringList lines;
    lines << QStringLiteral("%1排单 订单%2 (%3)").arg(stageName(row.stage), row.order(), row.product());
    lines << QStringLiteral("从 %1 %2 移到 %3 %4").arg(row.machine(), row.start(), moved.machine, moved.start);
    const std::optional<QDate> start = text::dateOfText(moved.start);
    QStringList days;
    for (int day = 0; day < moved.days.size(); ++day) {
        // Empty days are left out; a start that does not parse as a date lists no days, so the
        // line reads (无).
        if (!moved.days[day].isEmpty() && start)
            days << dayText(start->addDays(day)) + QLatin1Char(' ') + moved.days[day];
    }
    lines << QStringLiteral("新排单: ") + (days.isEmpty() ? QStringLiteral("(无)") : days.join(QStringLiteral(", ")));
    lines << QStringLiteral("结束日期: ") + moved.end;

    // The board with the move made: what it overloads on the new machine.
    planning::BoardInput after = m_input;
    for (planning::ScheduleRow &other : after.schedules) {
        if (other.stage == row.stage && other.id() == row.id())
            other = planning::withMove(row, moved);
    }
    const planning::Board afterMove = planning::buildBoard(after);
    QStringList over;
    for (const planning::DayLoad &load : afterMove.overloads()) {
        if (load.stage == row.stage && load.machine == moved.machine)
            over << dayText(load.date) + (load.repair ? QStringLiteral(" 维修日") : QStringLiteral(" %1%").arg(qRound(load.share * 100)));
    }
    if (!over.isEmpty())
        lines << QStringLiteral("移动后 %1 超负荷: ").arg(moved.machine) + over.join(QStringLiteral(", "));
    lines << QStringLiteral("确定保存吗？");
    return lines.join(QLatin1Char('\n'));
}

void BoardWindow::moveSchedule(int barIndex, const QString &machine, int dayShift)
{
    // The index comes from the canvas and may no longer match after a reload; an out-of-range
    // index does nothing.
    if (barIndex < 0 || barIndex >= m_board.bars.size())
        return;
    // The row is copied, because reload below replaces m_input.
    const planning::ScheduleRow row = m_input.schedules[m_board.bars[barIndex].schedule];
    const std::optional<QDate> start = text::dateOfText(row.start().trimmed());
    // dayShift is added to the stored start. A start that does not parse gets the same capacity
    // notice as a row that cannot be planned.
    const std::optional<planning::MovedSchedule> moved =
        start ? planning::replanMoved(row, machine, start->addDays(dayShift)) : std::nullopt;
    if (!moved) {
        m_context.interaction().failureNotice(QStringLiteral("产能为零,无法排单!"));
        return;
    }
    // Declining the question writes nothing and leaves the board as it is.
    if (!m_context.interaction().question(QStringLiteral("移动排单"), movePreview(row, *moved)))
        return;
    db::DbSession session = m_context.openSession();
    const planning::MoveOutcome outcome =
        session.isOpen() ? planning::writeMove(session, row, *moved) : planning::MoveOutcome{};
    switch (outcome.result) {
    case planning::MoveResult::Written:
        m_context.interaction().successNotice(QStringLiteral("移动排单成功!"));
        // This window is connected to plansChanged, so it reloads here together with any other
        // listener.
        m_context.events().plansChanged();
        return;
    case planning::MoveResult::Changed: {
        // Each changed column is listed with the text read and the text now stored, and the board
        // reloads so the next drag starts from the current row.
        QStringList lines = {QStringLiteral("该排单已被其他电脑修改，本次移动没有保存:")};
        for (const planning::ChangedColumn &change : outcome.changes)
            lines << QStringLiteral("%1: 原为“%2”, 现为“%3”").arg(change.column, change.read, change.now);
        lines << QStringLiteral("看板已刷新，请重新移动。");
        m_context.interaction().message(QStringLiteral("移动排单"), lines.join(QLatin1Char('\n')),
                                        app::Interaction::Icon::Warning);
        reload();
        return;
    }
    case planning::MoveResult::Deleted:
        m_context.interaction().message(QStringLiteral("移动排单"),
                                        QStringLiteral("该排单已被其他电脑删除，本次移动没有保存。"),
                                        app::Interaction::Icon::Warning);
        reload();
        return;
    case planning::MoveResult::Failed:
        // The board is not reloaded after a failure and still shows the row as read.
        m_context.interaction().failureNotice(QStringLiteral("移动排单失败!"));
        return;
    }
}

void BoardWindow::printBoard()
{
    // The preview window deletes itself on close; the grid gets the week count, dayCount divided
    // by 7.
    auto *progress = new output::PreviewProgressWindow(this);
    progress->setAttribute(Qt::WA_DeleteOnClose);
    progress->setGrid(planning::boardPrintGrid(m_board, shownStages(), firstDay(), dayCount() / 7));
    progress->openPreview();
}

}  // namespace varnok::ui
