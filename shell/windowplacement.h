#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>

class QWidget;

namespace varnok::ui {

// Top-left corner for a window frame of size window, centred on mainFrame and moved inside available;
// along a direction where it is larger than available it starts at available's edge.
QPoint centredPlacement(QSize window, const QRect &mainFrame, const QRect &available);

// The size a window frame opens at: as designed, but no larger than available, nor smaller than
// minimum (a window that cannot shrink keeps its size).
QSize fittedFrameSize(QSize frame, QSize minimum, QSize available);

// Fits window (not yet shown) into the screen area anchor is on and centres it on anchor; without
// an anchor it is centred on the screen.
void placeOver(QWidget *window, const QWidget *anchor);

// Places every window of the program as it first opens, wherever it is opened from: fitted to the
// screen, centred on the window that opened it, else on the main window, else on the screen.
class WindowPlacer : public QObject {
    Q_OBJECT
public:
    // Watches the whole application for as long as it lives.
    explicit WindowPlacer(QObject *parent = nullptr);
    ~WindowPlacer() override;

    void setMainWindow(QWidget *main) { m_main = main; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_main;
};

}  // namespace varnok::ui
