#include "ui/common/panelplacement.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QWidget>

#include <algorithm>
#include <limits>
#include <optional>

namespace varnok::ui {

namespace {

constexpr int Gap = 4;

bool coversAny(const QRect &panel, const QList<QRect> &controls)
{
    return std::any_of(controls.begin(), controls.end(), [&](const QRect &control) { return panel.intersects(control); });
}

std::optional<QRect> nearestClear(const QRect &panel, const QList<QRect> &obstacles, const QRect &room)
{
    QList<int> xs{panel.x()};
    QList<int> ys{panel.y()};
    for (const QRect &control : obstacles) {
        xs << control.right() + 1 + Gap << control.left() - Gap - panel.width();
        ys << control.bottom() + 1 + Gap << control.top() - Gap - panel.height();
    }
    std::optional<QRect> best;
    int bestDistance = std::numeric_limits<int>::max();
    for (const int x : xs) {
        for (const int y : ys) {
            const QRect candidate(QPoint(x, y), panel.size());
            if (!room.contains(candidate) || coversAny(candidate, obstacles))
                continue;
            const int distance = std::abs(x - panel.x()) + std::abs(y - panel.y());
            if (distance < bestDistance) {
                bestDistance = distance;
                best = candidate;
            }
        }
    }
    return best;
}

}  // namespace

QRect clearOfControls(const QRect &panel, const QList<QRect> &buttons, const QList<QRect> &otherControls,
                      const QRect &room)
{
    if (!coversAny(panel, buttons))
        return panel;
    if (const auto clear = nearestClear(panel, buttons + otherControls, room))
        return *clear;
    return nearestClear(panel, buttons, room).value_or(panel);
}

void keepClearOfControls(QWidget *panel)
{
    QWidget *window = panel ? panel->parentWidget() : nullptr;
    if (!window || panel->isHidden())
        return;
    QList<QRect> buttons;
    QList<QRect> others;
    for (QWidget *control : window->findChildren<QWidget *>()) {
        if (control == panel || panel->isAncestorOf(control) || control->isWindow() || !control->isVisibleTo(window))
            continue;
        const QRect where(control->mapTo(window, QPoint(0, 0)), control->size());
        if (qobject_cast<QAbstractButton *>(control))
            buttons << where;
        else if (qobject_cast<QLineEdit *>(control) || qobject_cast<QComboBox *>(control) ||
                 qobject_cast<QAbstractSpinBox *>(control))
            others << where;
    }
    const QRect placed = clearOfControls(panel->geometry(), buttons, others, window->rect());
    if (placed != panel->geometry())
        panel->move(placed.topLeft());
}

}  // namespace varnok::ui
