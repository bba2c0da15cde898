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
    WindowContext context([this] { return connectDatabase(); }, [this] { return activeProfile().describe(); },
                          interaction(), m_events);
    context.setDatabaseAccess({[this] { return activeProfile(); },
                               [this](const QString &database) { return switchDatabase(database); }});
    context.setAccount([this] { return account; });
    return context;
}

bool AppState::switchDatabase(const QString &database)
{
    const bool remote = useRemoteServer == 1;
    (remote ? m_settings.remote : m_settings.local).database = database;
    if (settingsPath.isEmpty())
        return true;
    return saveDatabaseName(settingsPath, remote ? QStringLiteral("remote") : QStringLiteral("local"), database);
}

int AppState::drawPictureChoice()
{
    // The global generator is seeded from the system's entropy, which covers "seeded by the clock".
    return static_cast<int>(QRandomGenerator::global()->bounded(1, 3));
}

}  // namespace varnok::app
