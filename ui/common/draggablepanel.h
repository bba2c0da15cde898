#pragma once

#include <QFrame>
#include <QPoint>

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

}  // namespace varnok::ui
