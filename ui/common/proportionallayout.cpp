#include "ui/common/proportionallayout.h"

#include "ui/common/draggablepanel.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QTabWidget>
#include <QWidget>

#include <vector>

namespace varnok::ui {

namespace {

struct Entry {
    QPointer<QWidget> control;
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    int fixedHeight = 0;  // a single-line box's pixel height, kept centred on its scaled row; 0: scales
};

// One line of text: taller, it only gains empty space. Multi-line boxes and lists show more rows.
bool isSingleLine(const QWidget *widget)
{
    return qobject_cast<const QComboBox *>(widget) || qobject_cast<const QLineEdit *>(widget) ||
           qobject_cast<const QAbstractSpinBox *>(widget);
}

// Containers whose children are design controls; anything else draws its own inside.
bool holdsControls(const QWidget *widget, const QWidget *window)
{
    if (widget == window)
        return true;
    if (widget->layout())
        return false;
    if (qobject_cast<const QGroupBox *>(widget))
        return true;
    if (const auto *panel = qobject_cast<const DraggablePanel *>(widget))
        return panel->scalesContents();
    const QWidget *parent = widget->parentWidget();
    // The pages of a tab control sit in its internal stack.
    if (parent && parent->parentWidget() && qobject_cast<const QTabWidget *>(parent->parentWidget()))
        return true;
    const QByteArray className = widget->metaObject()->className();
    return className == "QWidget" || className == "QFrame";
}

class ProportionalLayout : public QObject {
public:
    explicit ProportionalLayout(QWidget *window) : QObject(window), m_window(window), m_designSize(window->size())
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_window)
            return false;
        // Tab pages and other nested containers have their real sizes only once shown, so the
        // controls are measured on the first show, against the size the window was designed at.
        if (event->type() == QEvent::Show && !m_measured) {
            m_measured = true;
            collect(m_window);
            if (m_window->size() != m_designSize)
                apply();
        } else if (event->type() == QEvent::Resize && m_measured) {
            apply();
        }
        return false;
    }

private:
    void collect(QWidget *container)
    {
        std::vector<QWidget *> children;
        if (auto *tabs = qobject_cast<QTabWidget *>(container)) {
            for (int i = 0; i < tabs->count(); ++i)
                children.push_back(tabs->widget(i));
            for (QWidget *page : children)
                collect(page);
            return;
        }
        for (QObject *object : container->children()) {
            auto *child = qobject_cast<QWidget *>(object);
            if (child && !child->isWindow())
                children.push_back(child);
        }
        const QSize parentSize = container == m_window ? m_designSize : container->size();
        if (parentSize.width() <= 0 || parentSize.height() <= 0)
            return;
        for (QWidget *child : children) {
            const QRect r = child->geometry();
            Entry entry;
            entry.control = child;
            entry.fixedHeight = isSingleLine(child) ? r.height() : 0;
            entry.left = double(r.x()) / parentSize.width();
            entry.top = double(r.y()) / parentSize.height();
            entry.width = double(r.width()) / parentSize.width();
            entry.height = double(r.height()) / parentSize.height();
            m_entries.push_back(entry);
            if (qobject_cast<QTabWidget *>(child) || holdsControls(child, m_window))
                collect(child);
        }
    }

    void apply()
    {
        std::erase_if(m_entries, [](const Entry &entry) { return entry.control.isNull(); });
        // Entries were collected parents first, so each parent has its new size before its children.
        for (const Entry &entry : m_entries) {
            QWidget *control = entry.control;
            const QSize parent = control->parentWidget()->size();
            int top = int(parent.height() * entry.top);
            int height = int(parent.height() * entry.height);
            if (entry.fixedHeight > 0) {
                // Centred where the scaled control would be, level with its vertically centred label.
                top += (height - entry.fixedHeight) / 2;
                height = entry.fixedHeight;
            }
            control->setGeometry(int(parent.width() * entry.left), top, int(parent.width() * entry.width), height);
        }
    }

    QWidget *m_window;
    QSize m_designSize;
    bool m_measured = false;
    std::vector<Entry> m_entries;
};

}  // namespace

void attachProportionalLayout(QWidget *window)
{
    if (window)
        new ProportionalLayout(window);
}

}  // namespace varnok::ui
