#pragma once

#include "app/interaction.h"
#include "app/settings.h"
#include "app/windowcontext.h"
#include "db/dbsession.h"

namespace varnok::app {

// The program's own state, created once at start and never copied. Windows do not reach it: each
// gets a WindowContext made from it, and each handler opens and owns the sessions it needs.
class AppState {
public:
    explicit AppState(ConnectionSettings settings = ConnectionSettings::defaults(), Interaction *interaction = nullptr);
    ~AppState();
    AppState(const AppState &) = delete;
    AppState &operator=(const AppState &) = delete;

    // 1 selects the remote profile, any other value the local one.
    int useRemoteServer = 1;
    // Which of the two template pictures the main window shows: 1 or 2.
    int pictureChoice = 1;
    // What the login window's password box shows when it opens (a setting; empty by default).
    QString defaultLoginPassword;
    // The account logged in with; windows read it through their context (who confirmed, who entered).
    QString account;

    const ConnectionSettings &settings() const { return m_settings; }
    void setSettings(const ConnectionSettings &settings) { m_settings = settings; }
    const db::ConnectionProfile &activeProfile() const;
    // Points the selected profile at another database, in memory and in the settings file (when
    // settingsPath is set); false when the file could not be written.
    bool switchDatabase(const QString &database);
    // The settings file the profiles came from; empty in tests.
    QString settingsPath;
    // A new session with the profile useRemoteServer selects; not open when the connect failed.
    db::DbSession connectDatabase() const;

    Interaction &interaction() const;
    void setInteraction(Interaction *interaction) { m_interaction = interaction; }

    // What windows get: sessions with the profile selected when they connect, this interaction.
    WindowContext windowContext();

    // A whole number from 1 to 2 inclusive, drawn from a generator seeded by the clock.
    static int drawPictureChoice();

private:
    ConnectionSettings m_settings;
    Interaction *m_interaction = nullptr;
    AppEvents m_events;
};

}  // namespace varnok::app
