#pragma once

#include "ui/common/chartpanel.h"

#include <QObject>
#include <QRect>
#include <QString>
#include <QStringList>

class QPushButton;

namespace varnok::ui {

class DraggablePanel;

// Where a chart lies over a window's list and how the clerk puts it away.
struct ChartOverlayDesign {
    QRect area = {};  // in the window, over the list
    // Object names of the chart panels: one takes every chart; of two, the first takes the bar
    // charts and the second the line charts.
    QStringList panels = {};
    // A button at the top right of the area that closes the chart; an empty name: none.
    struct CloseButton {
        QString name = {};
        QString caption = {};
        int width = 0;
    } closeButton = {};
    // A frame the clerk drags by its hint, holding the chart; an empty name: the charts lie on
    // the window itself.
    QString frameName = {};
    QString frameHint = {};
};

// Charts laid over a window's list until closed. The list stays as it is under them: closing
// the chart leaves its rows (merged ones too) and the chosen row as they were.
class ChartOverlay : public QObject {
    Q_OBJECT
public:
    ChartOverlay(QWidget *window, const ChartOverlayDesign &design);

    // The panel that draws charts of kind.
    ChartPanel *panel(ChartData::Kind kind = ChartData::Kind::Bar) const;
    QPushButton *closeButton() const { return m_closeButton; }
    DraggablePanel *frame() const { return m_frame; }
    // Whether the panel of kind is up (its frame may be closed around it).
    bool isShown(ChartData::Kind kind) const;

    // Draws chart in its panel and brings that panel up over the list, the other one down.
    void show(const ChartData &chart);
    // Draws chart in its panel, up or down as it is.
    void setChart(const ChartData &chart);
    // Brings the panel of kind up with what it last drew, the other one down.
    void reveal(ChartData::Kind kind);
    // Opens the frame (or shows the close button) with its panels as they are.
    void open();
    // Takes the panel of kind down; once none is up, the overlay closes.
    void hide(ChartData::Kind kind);

public slots:
    // Takes the charts, the close button and the frame down. A framed chart stays in its frame,
    // and shows again when the frame opens.
    void close();

private:
    DraggablePanel *m_frame = nullptr;
    QList<ChartPanel *> m_panels;
    QPushButton *m_closeButton = nullptr;
};

// The right part of a list (three fifths, at most widest wide) where a chart lies over it.
QRect rightPartOf(const QRect &list, int widest);

}  // namespace varnok::ui
