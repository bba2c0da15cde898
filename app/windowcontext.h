#pragma once

#include "app/interaction.h"
#include "db/connectionprofile.h"
#include "db/dbsession.h"

#include <QObject>
#include <QString>
#include <functional>

class QWidget;

namespace varnok::app {

// News one window gives others that it knows nothing of.
class AppEvents : public QObject {
    Q_OBJECT
signals:
    void companyChanged();
    // A committed save moved finished-goods stock or the levels it is warned against.
    void stockChanged();
    // A committed save changed what is planned: orders, their remainders or the stage schedules.
    void plansChanged();
    // A backup run ended (made, checked or restored).
    void backupsChanged();
    // A committed save moved a mould's shots, its maintenance or what it is warned against.
    void mouldsChanged();
    // A committed save changed the plant's stop reasons: their codes, categories or planned time.
    void stopReasonsChanged();
};

// What a window needs from the program: database sessions, the user's attention and the news of
// other windows. Handed to every window when it is made.
class WindowContext {
public:
    using SessionFactory = std::function<db::DbSession()>;
    using ServerName = std::function<QString()>;

    WindowContext(SessionFactory sessions, ServerName serverName, Interaction &interaction, AppEvents &events)
        : m_sessions(std::move(sessions)), m_serverName(std::move(serverName)), m_interaction(&interaction),
          m_events(&events)
    {
    }

    // A new session; not open when the connect failed.
    db::DbSession openSession() const { return m_sessions(); }
    // The server sessions go to, for messages ("root@127.0.0.1:3106/clone").
    QString serverName() const { return m_serverName(); }
    Interaction &interaction() const { return *m_interaction; }
    AppEvents &events() const { return *m_events; }

    // For the few windows that work on the database as a whole (backups): where sessions go, and
    // pointing the program, and its settings file, at another database. Empty unless the program set them.
    struct DatabaseAccess {
        std::function<db::ConnectionProfile()> profile;
        std::function<bool(const QString &database)> switchTo;
    };
    void setDatabaseAccess(DatabaseAccess access) { m_database = std::move(access); }
    const DatabaseAccess &databaseAccess() const { return m_database; }

    // The account the user logged in with; empty before the login.
    QString account() const { return m_account ? m_account() : QString(); }
    void setAccount(std::function<QString()> account) { m_account = std::move(account); }

    // Opens (or raises) another window by its key, as the main window's navigation does; nullptr
    // when nothing opens windows (no main window) or none is registered under key.
    using WindowOpener = std::function<QWidget *(const QString &key)>;
    QWidget *openWindow(const QString &key) const { return m_opener ? m_opener(key) : nullptr; }
    void setWindowOpener(WindowOpener opener) { m_opener = std::move(opener); }

private:
    DatabaseAccess m_database;
    std::function<QString()> m_account;
    WindowOpener m_opener;
    SessionFactory m_sessions;
    ServerName m_serverName;
    Interaction *m_interaction;
    AppEvents *m_events;
};

}  // namespace varnok::app
