#pragma once

#include <QFrame>
#include <QPoint>

namespace varnok::ui {

// A panel over a window's other controls that the user moves by pressing on its background and
// dragging, like a window caption; it stays inside its parent.
class DraggablePanel : public QFrame {
    Q_OBJECT
public:
    explicit DraggablePanel(QWidget *parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    QPoint m_grab;  // where in the panel the button went down
};

}  // namespace varnok::ui
