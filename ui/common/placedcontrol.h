#pragma once

#include <QLabel>
#include <QRect>
#include <QString>

namespace varnok::ui {

// A control of a window laid out by hand: its object name and its design rectangle, which the
// proportional layout scales.
template <typename Widget> Widget *placedControl(Widget *widget, const QString &name, const QRect &box)
{
    widget->setObjectName(name);
    widget->setGeometry(box);
    return widget;
}

// A caption beside a control.
inline QLabel *placedLabel(QWidget *parent, const QString &text, const QRect &box)
{
    auto *label = new QLabel(text, parent);
    label->setGeometry(box);
    return label;
}

}  // namespace varnok::ui
