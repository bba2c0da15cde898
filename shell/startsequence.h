#pragma once

#include <QObject>
#include <QPointer>

namespace varnok::app {
class AppState;
}

namespace varnok::ui {

class LoginWindow;
class MainWindow;
class WindowPlacer;

// From the start of the program to its end: the database check, the template library file, the
// login window, the first-run check, the main window, and the end when the main window closes.
class StartSequence : public QObject {
    Q_OBJECT
public:
    explicit StartSequence(app::AppState &state, QObject *parent = nullptr);

    // Opens the login window; false, after telling the user which server failed and why, when no
    // database session can be opened.
    bool begin();

    LoginWindow *loginWindow() const;
    MainWindow *mainWindow() const;

signals:
    // The program is done, with this exit code.
    void finished(int exitCode);

private:
    void openMainWindow(const QString &account);
    void prepareSessionFiles();

    app::AppState &m_state;
    QPointer<LoginWindow> m_login;
    QPointer<MainWindow> m_main;
    WindowPlacer *m_placer = nullptr;
};

}  // namespace varnok::ui
