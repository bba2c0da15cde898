/*
 * Keeps the full image and draws a freshly scaled copy for every new image and every resize, so
 * each scaling starts from the original and never from an earlier smaller copy; a null image
 * clears the label.
 */
#include "people/photobox.h"

#include <QPixmap>

namespace varnok::ui {

PhotoBox::PhotoBox(QWidget *parent) : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
    setFrameShape(QFrame::StyledPanel);
    // The picture follows the box, never the other way round.
    setMinimumSize(1, 1);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
}

void PhotoBox::setPhoto(const QImage &photo)
{
    m_photo = photo;
    showScaled();
}

void PhotoBox::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    showScaled();
}

void PhotoBox::showScaled()
{
    if (m_photo.isNull()) {
        clear();
        return;
    }
    const QSize room = contentsRect().size();
    setPixmap(QPixmap::fromImage(m_photo.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

}  // namespace varnok::ui
