#pragma once

#include "app/windowcontext.h"
#include "ui/common/dropdowncombo.h"

#include <QDate>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace varnok::ui {

class DraggablePanel;

// A span of days a search starts with.
struct DateRange {
    QDate from;
    QDate to;
};
// The first of today's month to today.
DateRange monthToDate(const QDate &today);
// The whole month before today's.
DateRange previousMonth(const QDate &today);

// The object names of a search panel's two radios.
struct SearchPanelRadios {
    QString open = QStringLiteral("单选框开启搜索");
    QString close = QStringLiteral("单选框关闭搜索");
};

struct SearchRadioPair {
    QRadioButton *open = nullptr;
    QRadioButton *close = nullptr;
};
// The radios "开启搜索" and "关闭搜索" side by side, the first at first, the second step further
// right and the same size; "关闭搜索" is ticked. They are grouped on their own, so the window's other
// radio buttons do not untick them.
SearchRadioPair addSearchRadios(QWidget *window, const QRect &first, int step, const SearchPanelRadios &names = {});

// A button of a search group's bottom row.
struct SearchButton {
    QString caption;
    QString name;
    int width;
};

// The names of a range's two date boxes.
struct DateBoxNames {
    QString from = QStringLiteral("日期框开始日期");
    QString to = QStringLiteral("日期框结束日期");
};
struct DateBoxes {
    QDateEdit *from = nullptr;
    QDateEdit *to = nullptr;
    QList<QLabel *> captions;  // the rows' captions, for a window that shows the range only at times
};

// The column whose distinct values a combo lists.
struct DistinctColumn {
    QString table;
    QString column;
};

// Where a row's caption and control go in the group: the caption at x, the control 62 further right.
struct RowPlace {
    int x = 10;
    int width = 120;
};

// A window's search panel, declared once: the radios "开启搜索" / "关闭搜索" at radiosAt, and at
// panel a draggable frame 外形框1 holding a group box (groupName, caption), shown only while "开启搜索"
// is ticked. The window adds its ticks, rows and buttons to the group and keeps the handles it is given.
class SearchPanel {
public:
    SearchPanel(QWidget *window, const app::WindowContext &context, QPoint radiosAt, const QRect &panel,
                const QString &groupName, const QString &caption, const SearchPanelRadios &radios = {});

    QGroupBox *group() const { return m_group; }
    DraggablePanel *frame() const { return m_frame; }
    QRadioButton *openRadio() const { return m_radios.open; }
    QRadioButton *closeRadio() const { return m_radios.close; }

    // The day the date ranges are counted from (today unless a test says otherwise).
    void setToday(const QDate &today) { m_today = today; }
    QDate today() const { return m_today; }

    // A check box of the group at at.
    QCheckBox *tick(const QString &caption, const QString &name, const QRect &at) const;
    // A radio button of the group at at.
    QRadioButton *option(const QString &caption, const QString &name, const QRect &at) const;

    // A caption and its control on one row at height y; returns the control.
    template <typename Control> Control *row(const QString &caption, Control *control, int y, RowPlace place = {}) const
    {
        placeRow(caption, control, y, place);
        return control;
    }
    // A caption of the group at at.
    QLabel *label(const QString &caption, const QRect &at) const;
    QLineEdit *textRow(const QString &caption, const QString &name, int y, RowPlace place = {}) const;
    // An editable combo that lists column's distinct values, read afresh each time it drops down.
    DropDownComboBox *distinctRow(const QString &caption, const QString &name, const DistinctColumn &source, int y,
                                  RowPlace place = {}) const;

    // The date boxes of range in the rows "开始日期" at y and "结束日期" pitch below.
    DateBoxes dateRows(const DateBoxNames &names, const DateRange &range, int y, int pitch,
                       RowPlace place = {}) const;
    // The date boxes of range on one row: caption, the start box, "至", the end box.
    DateBoxes dateRangeRow(const QString &caption, const DateBoxNames &names, const DateRange &range, int y,
                           int boxWidth) const;
    // The first of the month to today, in the rows "开始日期" and "结束日期".
    DateBoxes monthToDateRows(const DateBoxNames &names, int y, int pitch, RowPlace place = {}) const
    {
        return dateRows(names, monthToDate(m_today), y, pitch, place);
    }

    // The buttons side by side along the bottom of the group, in order.
    QList<QPushButton *> buttons(const QList<SearchButton> &wanted) const;
    // One button of the group at at.
    QPushButton *button(const QString &caption, const QString &name, const QRect &at) const;

private:
    QLabel *placeRow(const QString &caption, QWidget *control, int y, RowPlace place) const;

    app::WindowContext m_context;
    SearchRadioPair m_radios;
    DraggablePanel *m_frame = nullptr;
    QGroupBox *m_group = nullptr;
    QDate m_today = QDate::currentDate();
};

// A date box of a search panel, showing yyyy-MM-dd.
QDateEdit *searchDateBox(const QString &name, const QDate &date);

}  // namespace varnok::ui
