#include "app/appstate.h"
#include "app/programdirectory.h"
#include "app/settings.h"
#include "output/reportexport.h"
#include "shell/qttranslation.h"
#include "shell/startsequence.h"
#include "ui/common/noticeboxes.h"
#include "ui/common/skin.h"

#include <QApplication>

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
    ui::installQtTranslation(application);
    output::allowExportEngineWarmUp(true);

    ui::StartSequence start(state);
    QObject::connect(&start, &ui::StartSequence::finished, &application, &QApplication::exit);
    if (!start.begin())
        return 1;
    return application.exec();
}
