#pragma once

// What the window benchmarks share: an application drawing offscreen, and windows that show no
// notice and go to the server bench/run started.
#include "app/interaction.h"
#include "app/windowcontext.h"
#include "bench/benchfigures.h"

#include <QApplication>

namespace varnok::bench {

// Nothing to show: in a benchmark the figures are what counts.
class SilentInteraction : public app::Interaction {
public:
    void notice(const Notice &) override {}
    void message(const QString &, const QString &, Icon) override {}
    bool question(const QString &, const QString &) override { return false; }
};

// Offscreen unless a platform is named, so a benchmark runs without a display.
class BenchApplication : public QApplication {
public:
    BenchApplication(int &argc, char **argv) : QApplication(offscreenByDefault(argc), argv) {}

private:
    // Runs before QApplication reads the platform.
    static int &offscreenByDefault(int &argc)
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        return argc;
    }
};

// What a benchmark's windows are made with: sessions to database on the named server, notices
// swallowed, the news of other windows heard by none.
class SilentContext {
public:
    explicit SilentContext(const QString &database)
        : m_context([database] { return db::DbSession(serverProfile(database)); }, [database] { return database; },
                    m_interaction, m_events)
    {
    }
    SilentContext(const SilentContext &) = delete;
    SilentContext &operator=(const SilentContext &) = delete;

    const app::WindowContext &context() const { return m_context; }

private:
    SilentInteraction m_interaction;
    app::AppEvents m_events;
    app::WindowContext m_context;  // holds the two above
};

}  // namespace varnok::bench
