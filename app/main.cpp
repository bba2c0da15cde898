#include "app/appstate.h"
#include "app/programdirectory.h"
#include "app/settings.h"
#include "templatelib/templatelibrary.h"
#include "ui/common/noticeboxes.h"
#include "ui/common/skin.h"
#include "ui/login/loginwindow.h"
#include "ui/main/mainwindow.h"

#include <QApplication>
#include <QMessageBox>

using namespace varnok;

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    application.setApplicationName(QStringLiteral("Varnok生产管理工具"));

    const QString iniPath = app::programFile(QString::fromLatin1(app::SettingsFileName));
    ui::WidgetInteraction interaction;
    app::AppState state(app::ConnectionSettings::load(iniPath), &interaction);
    state.defaultLoginPassword = app::loadDefaultLoginPassword(iniPath);
    ui::applySkin(application);

    state.useRemoteServer = 1;
    {
        db::DbSession session = state.connectDatabase();
        if (!session.isOpen()) {
            QMessageBox::critical(nullptr, QStringLiteral("无法连接数据库"),
                                  QStringLiteral("无法连接数据库服务器 %1：\n%2\n\n请检查程序目录下 %3 中的连接设置。")
                                      .arg(state.activeProfile().describe(), session.lastError(),
                                           QString::fromLatin1(app::SettingsFileName)));
            return 1;
        }
    }
    state.pictureChoice = app::AppState::drawPictureChoice();
    templates::ensureLibraryFile(app::programDirectory());

    auto *login = new ui::LoginWindow;
    login->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(login, &ui::LoginWindow::loggedIn, login, [login, &state, &application] {
        if (!ui::MainWindow::passFirstRunCheck()) {
            // The first run after installation ends here; the next start runs normally.
            state.interaction().message(QStringLiteral("首次运行"),
                                        QStringLiteral("首次运行的初始化已完成，请重新启动程序。"),
                                        app::Interaction::Icon::Information);
            login->close();
            application.exit(0);
            return;
        }
        auto *main = new ui::MainWindow;
        main->setAttribute(Qt::WA_DeleteOnClose);
        // Closing the main window ends the program, whatever other windows are open.
        QObject::connect(main, &QObject::destroyed, &application, [&application] { application.exit(0); });
        main->show();
        login->close();
    });
    login->show();
    return application.exec();
}
