#pragma once

#include "app/interaction.h"
#include "app/settings.h"
#include "db/dbsession.h"
#include "db/paging.h"
#include "db/sqltext.h"

namespace varnok::app {

// Add or modify: what the next save of a data window does.
enum class EditMode { Modify = 0, Add = 1 };

// The process-wide state the windows share. One instance, created at start and never copied;
// current() answers it for code that has no other way to reach it.
//
// Each handler opens and owns its own DbSession for the unit of work it runs, so no session or
// result outlives its handler. Each data window keeps its own mode and chosen row; editMode and
// selectedRow here only mirror the last one used and are never read by another window's save.
class AppState {
public:
    explicit AppState(ConnectionSettings settings = ConnectionSettings::defaults(), Interaction *interaction = nullptr);
    ~AppState();
    AppState(const AppState &) = delete;
    AppState &operator=(const AppState &) = delete;

    static AppState *current();

    // 1 selects the remote profile, any other value the local one.
    int useRemoteServer = 1;
    EditMode editMode = EditMode::Add;
    int selectedRow = -1;
    db::FieldList fieldList;
    db::PageState pageState;
    // Which of the two template pictures the main window shows: 1 or 2.
    int pictureChoice = 1;
    // Stock-warning rows found when the main window opened.
    int warningCount = 0;
    // What the login window's password box shows when it opens (a setting; empty by default).
    QString defaultLoginPassword;

    const ConnectionSettings &settings() const { return m_settings; }
    void setSettings(const ConnectionSettings &settings) { m_settings = settings; }
    const db::ConnectionProfile &activeProfile() const;
    // A new session with the profile useRemoteServer selects; not open when the connect failed.
    db::DbSession connectDatabase() const;

    Interaction &interaction() const;
    void setInteraction(Interaction *interaction) { m_interaction = interaction; }

    // A whole number from 1 to 2 inclusive, drawn from a generator seeded by the clock.
    static int drawPictureChoice();

private:
    ConnectionSettings m_settings;
    Interaction *m_interaction = nullptr;
};

}  // namespace varnok::app
