#pragma once

#include "app/windowcontext.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace varnok::ui {

// The windows that can be opened by name (their titles), each made with the window context. Each
// feature folder adds its own, so whoever opens them includes none of their headers.
class WindowRegistry {
public:
    using Factory = std::function<QWidget *(const app::WindowContext &)>;

    void add(const QString &name, Factory factory) { m_factories.insert(name, std::move(factory)); }
    bool contains(const QString &name) const { return m_factories.contains(name); }
    QStringList names() const { return m_factories.keys(); }
    // A new window, or nullptr for a name nobody added.
    QWidget *create(const QString &name, const app::WindowContext &context) const
    {
        const auto factory = m_factories.constFind(name);
        return factory == m_factories.constEnd() ? nullptr : (*factory)(context);
    }

private:
    QHash<QString, Factory> m_factories;
};

// A factory for a window class whose constructor takes the context.
template <typename Window> WindowRegistry::Factory windowWithContext()
{
    return [](const app::WindowContext &context) -> QWidget * { return new Window(context); };
}

// A factory for a window that needs nothing from the program.
template <typename Window> WindowRegistry::Factory plainWindow()
{
    return [](const app::WindowContext &) -> QWidget * { return new Window; };
}

}  // namespace varnok::ui
