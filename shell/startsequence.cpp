/*
 * Drives start-up from the database checks through login to the main window. begin checks the
 * remote profile's password, the connection and the schema, then shows the login window. The
 * window's loggedIn signal calls openMainWindow, which either ends a first run or prepares session
 * files and opens the main window. finished carries the exit code. The AppState is held by
 * reference and must outlive this object.
 */
#include "shell/startsequence.h"

#include "app/appstate.h"
#include "app/programdirectory.h"
#include "app/settings.h"
#include "shell/allwindows.h"
#include "shell/mainwindow.h"
#include "shell/windowplacement.h"
#include "templatelib/templatelibrary.h"
#include "ui/login/loginwindow.h"
#include "ui/login/schemacheck.h"

#include <QDir>

namespace varnok::ui {

StartSequence::StartSequence(app::AppState &state, QObject *parent)
    : QObject(parent), m_state(state), m_placer(new WindowPlacer(this))
{
}

LoginWindow *StartSequence::loginWindow() const
{
    return m_login;
}

MainWindow *StartSequence::mainWindow() const
{
    return m_main;
}

bool StartSequence::begin()
{
    m_state.useRemoteServer = 1;
    const QString noPassword = app::missingPasswordText(QStringLiteral("remote"), m_state.activeProfile());
    if (!noPassword.isEmpty()) {
        m_state.interaction().message(QStringLiteral("无法连接数据库"), noPassword, app::Interaction::Icon::Critical);
        return false;
    }
    {
        // The session lives only in this block and is gone before the login window opens.
        db::DbSession session = m_state.connectDatabase();
        if (!session.isOpen()) {
            m_state.interaction().message(
                QStringLiteral("无法连接数据库"),
                QStringLiteral("无法连接数据库服务器 %1：\n%2\n\n请检查程序目录下 %3 中的连接设置。")
                    .arg(m_state.activeProfile().describe(), session.lastError(),
                         QString::fromLatin1(app::SettingsFileName)),
                app::Interaction::Icon::Critical);
            return false;
        }
        // Checked once here: on a database never upgraded, every window would meet "Table ... doesn't exist".
        const SchemaCheck schema = checkSchemaTables(session);
        // A check that could not run (ok false) does not stop start-up; only a completed check
        // that finds missing tables does.
        if (schema.ok && !schema.missing.isEmpty()) {
            m_state.interaction().message(QStringLiteral("数据库需要升级"),
                                          olderDatabaseText(m_state.activeProfile().database, schema.missing),
                                          app::Interaction::Icon::Critical);
            return false;
        }
    }
    // Drawn once per start; openMainWindow passes it to MainWindow, which chooses the template
    // picture from it.
    m_state.pictureChoice = app::AppState::drawPictureChoice();
    templates::ensureLibraryFile(app::programDirectory());

    m_login = new LoginWindow(m_state.windowContext(), m_state.defaultLoginPassword);
    // Deleted when closed. openMainWindow closes it after the first-run message or after the main
    // window is shown.
    m_login->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_login, &LoginWindow::loggedIn, this, &StartSequence::openMainWindow);
    m_login->show();
    return true;
}

void StartSequence::prepareSessionFiles()
{
    // The exports' folder beside the program, and the stock-warning table emptied as every start does.
    QDir(app::programDirectory()).mkpath(QStringLiteral("新生成的表格"));
    db::DbSession session = m_state.connectDatabase();
    // Runs after each login and before MainWindow's constructor fills its stock warning list.
    session.execute(QStringLiteral("delete from cpyj"));
}

void StartSequence::openMainWindow(const QString &account)
{
    if (!MainWindow::passFirstRunCheck()) {
        // The first run after installation ends here; the next start runs normally.
        m_state.interaction().message(QStringLiteral("首次运行"),
                                      QStringLiteral("首次运行的初始化已完成，请重新启动程序。"),
                                      app::Interaction::Icon::Information);
        m_login->close();
        // In main, finished is connected to QApplication::exit, so the program ends with code 0.
        emit finished(0);
        return;
    }
    prepareSessionFiles();
    m_state.account = account;
    m_main = new MainWindow(m_state.windowContext(), programWindows(), m_state.pictureChoice);
    m_main->setAttribute(Qt::WA_DeleteOnClose);
    // Closing the main window ends the program, whatever other windows are open.
    connect(m_main, &QObject::destroyed, this, [this] { emit finished(0); });
    m_placer->setMainWindow(m_main);
    m_main->show();
    m_login->close();
}

}  // namespace varnok::ui
