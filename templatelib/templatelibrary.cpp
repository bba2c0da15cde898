#include "templatelib/templatelibrary.h"

#include "app/programdirectory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

namespace varnok::templates {

namespace {
// Where the build puts the library file among the program's resources.
const QString kCarriedImage = QStringLiteral(":/varnok/templatelib/Morvex");
}  // namespace

QString libraryFileName()
{
#if defined(Q_OS_WIN)
    return QStringLiteral("Morvex.dll");
#elif defined(Q_OS_MACOS)
    return QStringLiteral("libMorvex.dylib");
#else
    return QStringLiteral("libMorvex.so");
#endif
}

QByteArray carriedLibraryImage()
{
    QFile image(kCarriedImage);
    if (!image.open(QIODevice::ReadOnly))
        return {};
    return image.readAll();
}

bool ensureLibraryFile(const QString &directory)
{
    const QString target = QDir(directory).filePath(libraryFileName());
    if (QFileInfo::exists(target))
        return true;
    const QByteArray image = carriedLibraryImage();
    if (image.isEmpty())
        return false;

    // Written under a temporary name and renamed at the end, so a failed write never leaves a partial
    // library behind that a later start would take for the real one.
    QTemporaryFile file(target + QStringLiteral(".XXXXXX"));
    if (!file.open())
        return false;
    if (file.write(image) != image.size() || !file.flush())
        return false;  // the temporary file removes itself
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                        QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                        QFileDevice::ExeOther);
    // rename() refuses to replace a file that appeared meanwhile; that file is kept.
    file.setAutoRemove(false);
    if (file.rename(target))
        return true;
    file.remove();
    return QFileInfo::exists(target);
}

TemplateLibrary::TemplateLibrary() : TemplateLibrary(app::programFile(libraryFileName())) {}

TemplateLibrary::TemplateLibrary(const QString &path) : m_library(path) {}

bool TemplateLibrary::load()
{
    if (!m_tried) {
        m_tried = true;
        // The export names are UTF-8 bytes in the library's symbol table.
        m_address = reinterpret_cast<AddressFunction>(m_library.resolve("报表地址"));
        m_length = reinterpret_cast<LengthFunction>(m_library.resolve("报表长度"));
    }
    return m_address != nullptr && m_length != nullptr;
}

QByteArray TemplateLibrary::block(int32_t index)
{
    if (!load())
        return {};
    // Address first, then length, as the library's callers always ask.
    const unsigned char *address = m_address(index);
    const int32_t length = m_length(index);
    if (address == nullptr || length <= 0)
        return {};
    return QByteArray(reinterpret_cast<const char *>(address), length);
}

}  // namespace varnok::templates
