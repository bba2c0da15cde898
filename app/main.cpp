#include "app/appstate.h"
#include "app/programdirectory.h"
#include "app/settings.h"

#include <QCoreApplication>

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    using namespace varnok::app;
    AppState state(ConnectionSettings::load(programFile(QString::fromLatin1(SettingsFileName))));
    return 0;
}
