#pragma once

#include <QImage>
#include <QLabel>

namespace varnok::ui {

// A picture box that shows its picture as large as fits, keeping its proportions, at any size.
class PhotoBox : public QLabel {
public:
    explicit PhotoBox(QWidget *parent = nullptr);

    // A null image empties the box.
    void setPhoto(const QImage &photo);
    const QImage &photo() const { return m_photo; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void showScaled();

    QImage m_photo;
};

}  // namespace varnok::ui
