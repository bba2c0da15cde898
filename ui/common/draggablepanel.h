#pragma once

#include <QFrame>
#include <QList>
#include <QRect>
#include <QPoint>
#include <QString>

class QDate;
class QDateEdit;
class QGroupBox;
class QPushButton;

namespace varnok::ui {

// A panel over a window's other controls that the user moves by pressing on its background and
// dragging, like a window caption; it stays inside its parent. Wherever the window puts it or scales
// it to, it opens clear of the window's buttons.
class DraggablePanel : public QFrame {
    Q_OBJECT
public:
    explicit DraggablePanel(QWidget *parent = nullptr);

    // Whether the window's proportional layout scales what the panel holds along with it (the
    // default); a window that sizes the panel itself turns it off.
    bool scalesContents() const { return m_scalesContents; }
    void setScalesContents(bool scales) { m_scalesContents = scales; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    QPoint m_grab;  // where in the panel the button went down
    bool m_scalesContents = true;
};

// The object names of a search panel's two radios.
struct SearchPanelRadios {
    QString open = QStringLiteral("单选框开启搜索");
    QString close = QStringLiteral("单选框关闭搜索");
};

// A window's search panel: the radios "开启搜索" and "关闭搜索" side by side at radiosAt, and at
// panel a draggable frame 外形框1 filled by a group box (groupName, caption), shown only while
// "开启搜索" is ticked. Returns the group box for the window's own search controls.
QGroupBox *addSearchPanel(QWidget *window, QPoint radiosAt, const QRect &panel, const QString &groupName,
                          const QString &caption, const SearchPanelRadios &radios = {});
// A caption and its control on one row of a search group, at height y.
void addSearchRow(QGroupBox *group, const QString &caption, QWidget *box, int y);
// A button of a search group's bottom row.
struct SearchButton {
    QString caption;
    QString name;
    int width;
};
// The buttons side by side along the bottom of a search group, in order.
QList<QPushButton *> addSearchButtons(QGroupBox *group, const QList<SearchButton> &buttons);
// A date box of a search panel, showing yyyy-MM-dd.
QDateEdit *searchDateBox(const QString &name, const QDate &date);

}  // namespace varnok::ui
