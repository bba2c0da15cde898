#include "ui/common/dropdownoverlay.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace varnok::ui {

namespace {

// Watches the whole application only while its overlay is shown.
class DropDownCloser : public QObject {
public:
    DropDownCloser(QWidget *overlay, const QList<QWidget *> &owners) : QObject(overlay), m_overlay(overlay)
    {
        for (QWidget *owner : owners)
            m_owners << owner;
        overlay->installEventFilter(this);
        if (overlay->isVisible())
            qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_overlay) {
            if (event->type() == QEvent::Show)
                qApp->installEventFilter(this);
            else if (event->type() == QEvent::Hide)
                qApp->removeEventFilter(this);
            return false;
        }
        switch (event->type()) {
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape && ownsFocus()) {
                m_overlay->hide();
                return true;
            }
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (auto *widget = qobject_cast<QWidget *>(watched); widget && !isOurs(widget))
                m_overlay->hide();
            break;
        case QEvent::FocusIn:
            if (auto *widget = qobject_cast<QWidget *>(watched); widget && !isOurs(widget) && !widget->isWindow())
                m_overlay->hide();
            break;
        default:
            break;
        }
        return false;
    }

private:
    bool isOurs(const QWidget *widget) const
    {
        if (m_overlay->isAncestorOf(widget) || widget == m_overlay)
            return true;
        for (const QPointer<QWidget> &owner : m_owners) {
            if (owner && (owner == widget || owner->isAncestorOf(widget)))
                return true;
        }
        return false;
    }

    bool ownsFocus() const
    {
        const QWidget *focus = QApplication::focusWidget();
        return focus && isOurs(focus);
    }

    QWidget *m_overlay;
    QList<QPointer<QWidget>> m_owners;
};

}  // namespace

void closeLikeDropDown(QWidget *overlay, const QList<QWidget *> &owners)
{
    if (overlay)
        new DropDownCloser(overlay, owners);
}

}  // namespace varnok::ui
