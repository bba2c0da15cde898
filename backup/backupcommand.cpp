#include "backup/backupcommand.h"

#include "app/appstate.h"
#include "backup/backupjob.h"

#include <QTextStream>

namespace varnok::backup {

int runBackupCommand(const QString &iniPath, QTextStream &out)
{
    const app::AppState state(app::ConnectionSettings::load(iniPath));
    const BackupSettings settings = BackupSettings::load(iniPath);
    const BackupOutcome outcome =
        makeBackup(settings.accountFor(state.activeProfile()), settings, QDateTime::currentDateTime());
    out << outcome.summary() << Qt::endl;
    return outcome.exitCode();
}

}  // namespace varnok::backup
