#include "app/programdirectory.h"

#include <QCoreApplication>
#include <QDir>

namespace varnok::app {

namespace {
QString &overridePath()
{
    static QString path;
    return path;
}
}  // namespace

QString programDirectory()
{
    if (!overridePath().isEmpty())
        return overridePath();
    return QCoreApplication::applicationDirPath();
}

QString programFile(const QString &name)
{
    return QDir(programDirectory()).filePath(name);
}

void setProgramDirectory(const QString &path)
{
    overridePath() = path;
}

}  // namespace varnok::app
