/*
 * Starts the program in one of two modes. With the single argument --backup, it runs the backup
 * command without widgets and returns that command's exit code. Otherwise it builds the
 * application state from the settings file, applies the skin and Qt's Chinese texts, and hands
 * control to StartSequence, whose finished signal ends the event loop.
 */
#include "app/appstate.h"
#include "app/programdirectory.h"
#include "app/settings.h"
#include "backup/backupcommand.h"
#include "output/reportexport.h"
#include "shell/qttranslation.h"
#include "shell/startsequence.h"
#include "ui/common/noticeboxes.h"
#include "ui/common/skin.h"

#include <QApplication>
#include <QTextStream>
#include <cstring>

using namespace varnok;

int main(int argc, char *argv[])
{
    // The scheduler's backup runs without a screen: no widgets, one line of outcome, an exit code.
    if (argc == 2 && std::strcmp(argv[1], "--backup") == 0) {
        QCoreApplication application(argc, argv);
        application.setApplicationName(QStringLiteral("Varnok生产管理工具"));
        QTextStream out(stdout);
        return backup::runBackupCommand(app::programFile(QString::fromLatin1(app::SettingsFileName)), out);
    }

    QApplication application(argc, argv);
    application.setApplicationName(QStringLiteral("Varnok生产管理工具"));

    const QString iniPath = app::programFile(QString::fromLatin1(app::SettingsFileName));
    ui::WidgetInteraction interaction;
    app::AppState state(app::ConnectionSettings::load(iniPath), &interaction);
    state.defaultLoginPassword = app::loadDefaultLoginPassword(iniPath);
    state.settingsPath = iniPath;
    ui::applySkin(application);
    ui::installQtTranslation(application);
    output::allowExportEngineWarmUp(true);

    ui::StartSequence start(state);
    // The value that finished carries becomes the return value of exec, and so the program's exit
    // code.
    QObject::connect(&start, &ui::StartSequence::finished, &application, &QApplication::exit);
    // When begin fails (no password, no connection or missing tables), the program returns 1
    // before the event loop starts.
    if (!start.begin())
        return 1;
    return application.exec();
}
