#include "app/appstate.h"

#include <QRandomGenerator>

#include <utility>

namespace varnok::app {

namespace {

// Stands in until the windows install the real interaction: says nothing, answers no.
class SilentInteraction final : public Interaction {
public:
    void notice(const Notice &) override {}
    void message(const QString &, const QString &, Icon) override {}
    bool question(const QString &, const QString &) override { return false; }
};

}  // namespace

AppState::AppState(ConnectionSettings settings, Interaction *interaction)
    : m_settings(std::move(settings)), m_interaction(interaction)
{
}

AppState::~AppState() = default;

const db::ConnectionProfile &AppState::activeProfile() const
{
    return useRemoteServer == 1 ? m_settings.remote : m_settings.local;
}

db::DbSession AppState::connectDatabase() const
{
    return db::DbSession(activeProfile());
}

Interaction &AppState::interaction() const
{
    static SilentInteraction silent;
    return m_interaction ? *m_interaction : silent;
}

WindowContext AppState::windowContext()
{
    return WindowContext([this] { return connectDatabase(); }, [this] { return activeProfile().describe(); },
                         interaction(), m_events);
}

int AppState::drawPictureChoice()
{
    // The global generator is seeded from the system's entropy, which covers "seeded by the clock".
    return static_cast<int>(QRandomGenerator::global()->bounded(1, 3));
}

}  // namespace varnok::app
