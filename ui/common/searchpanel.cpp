#include "ui/common/searchpanel.h"

#include "db/lookups.h"
#include "ui/common/draggablepanel.h"
#include "ui/common/dropdowncombo.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace varnok::ui {

namespace {

constexpr int RowHeight = 24;
constexpr int CaptionWidth = 60;
constexpr int CaptionToControl = 62;

// A captioned control of the group, found by its name.
template <typename Control> Control *named(QWidget *group, const QString &caption, const QString &name, const QRect &at)
{
    auto *made = new Control(caption, group);
    made->setObjectName(name);
    made->setGeometry(at);
    return made;
}

}  // namespace

DateRange monthToDate(const QDate &today)
{
    return {QDate(today.year(), today.month(), 1), today};
}

DateRange previousMonth(const QDate &today)
{
    const QDate monthStart(today.year(), today.month(), 1);
    return {monthStart.addMonths(-1), monthStart.addDays(-1)};
}

SearchRadioPair addSearchRadios(QWidget *window, const QRect &first, int step, const SearchPanelRadios &names)
{
    SearchRadioPair radios;
    radios.open = new QRadioButton(QStringLiteral("开启搜索"), window);
    radios.open->setObjectName(names.open);
    radios.open->setGeometry(first);
    radios.close = new QRadioButton(QStringLiteral("关闭搜索"), window);
    radios.close->setObjectName(names.close);
    radios.close->setGeometry(first.translated(step, 0));
    // Grouped before one is ticked: ticked alone, it would untick the window's loose radio buttons.
    auto *group = new QButtonGroup(window);
    group->addButton(radios.open);
    group->addButton(radios.close);
    radios.close->setChecked(true);
    return radios;
}

SearchPanel::SearchPanel(QWidget *window, const app::WindowContext &context, QPoint radiosAt, const QRect &panel,
                         const QString &groupName, const QString &caption, const SearchPanelRadios &radios)
    : m_context(context)
{
    m_radios = addSearchRadios(window, QRect(radiosAt, QSize(90, 26)), 94, radios);
    m_frame = new DraggablePanel(window);
    m_frame->setObjectName(QStringLiteral("外形框1"));
    m_frame->setGeometry(panel);
    m_group = new QGroupBox(caption, m_frame);
    m_group->setObjectName(groupName);
    m_group->setGeometry(6, 4, panel.width() - 12, panel.height() - 10);
    m_frame->hide();
    DraggablePanel *frame = m_frame;
    QObject::connect(m_radios.open, &QRadioButton::clicked, frame, [frame] {
        frame->show();
        frame->raise();
    });
    QObject::connect(m_radios.close, &QRadioButton::clicked, frame, &QWidget::hide);
}

QCheckBox *SearchPanel::tick(const QString &caption, const QString &name, const QRect &at) const
{
    return named<QCheckBox>(m_group, caption, name, at);
}

QRadioButton *SearchPanel::option(const QString &caption, const QString &name, const QRect &at) const
{
    return named<QRadioButton>(m_group, caption, name, at);
}

QLabel *SearchPanel::label(const QString &caption, const QRect &at) const
{
    auto *made = new QLabel(caption, m_group);
    made->setGeometry(at);
    return made;
}

QLabel *SearchPanel::placeRow(const QString &caption, QWidget *control, int y, RowPlace place) const
{
    QLabel *made = label(caption, QRect(place.x, y, CaptionWidth, RowHeight));
    control->setParent(m_group);
    control->setGeometry(place.x + CaptionToControl, y, place.width, RowHeight);
    return made;
}

QLineEdit *SearchPanel::textRow(const QString &caption, const QString &name, int y, RowPlace place) const
{
    auto *box = new QLineEdit;
    box->setObjectName(name);
    return row(caption, box, y, place);
}

DropDownComboBox *SearchPanel::distinctRow(const QString &caption, const QString &name, const DistinctColumn &source,
                                           int y, RowPlace place) const
{
    auto *combo = new DropDownComboBox;
    combo->setObjectName(name);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    QObject::connect(combo, &DropDownComboBox::aboutToShowPopup, combo, [context = m_context, combo, source] {
        db::DbSession session = context.openSession();
        const db::ComboItems values = db::distinctColumnValues(session, source.table, source.column);
        setComboItems(*combo, values.items, values.current);
    });
    return row(caption, combo, y, place);
}

DateBoxes SearchPanel::dateRows(const DateBoxNames &names, const DateRange &range, int y, int pitch,
                                RowPlace place) const
{
    DateBoxes boxes{searchDateBox(names.from, range.from), searchDateBox(names.to, range.to), {}};
    boxes.captions << placeRow(QStringLiteral("开始日期"), boxes.from, y, place)
                   << placeRow(QStringLiteral("结束日期"), boxes.to, y + pitch, place);
    return boxes;
}

DateBoxes SearchPanel::dateRangeRow(const QString &caption, const DateBoxNames &names, const DateRange &range, int y,
                                    int boxWidth) const
{
    DateBoxes boxes{searchDateBox(names.from, range.from), searchDateBox(names.to, range.to), {}};
    const RowPlace place{.width = boxWidth};
    const int between = place.x + CaptionToControl + boxWidth + 4;
    boxes.captions << placeRow(caption, boxes.from, y, place)
                   << label(QStringLiteral("至"), QRect(between, y, 16, RowHeight));
    boxes.to->setParent(m_group);
    boxes.to->setGeometry(between + 18, y, boxWidth, RowHeight);
    return boxes;
}

QList<QPushButton *> SearchPanel::buttons(const QList<SearchButton> &wanted) const
{
    QList<QPushButton *> made;
    int x = 10;
    for (const SearchButton &one : wanted) {
        made << button(one.caption, one.name, QRect(x, m_group->height() - 36, one.width, 28));
        x += one.width + 6;
    }
    return made;
}

QPushButton *SearchPanel::button(const QString &caption, const QString &name, const QRect &at) const
{
    return named<QPushButton>(m_group, caption, name, at);
}

QDateEdit *searchDateBox(const QString &name, const QDate &date)
{
    auto *box = new QDateEdit(date);
    box->setObjectName(name);
    box->setCalendarPopup(true);
    box->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    return box;
}

}  // namespace varnok::ui
