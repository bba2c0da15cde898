#pragma once

#include <QByteArray>
#include <QLibrary>
#include <QString>

#include <cstdint>

namespace varnok::templates {

// File name of the template library on this platform ("libMorvex.so" on Linux).
QString libraryFileName();

// The Morvex library file the program carries inside itself; empty if the program was built without it.
QByteArray carriedLibraryImage();

// Writes the carried library to directory/libraryFileName() unless a file of that name exists, which is left
// as it is whatever it holds. False when the file is missing and could not be written.
bool ensureLibraryFile(const QString &directory);

// The template library loaded from the program directory, with its two exports bound by name on first use.
class TemplateLibrary {
public:
    enum Index : int32_t {
        DailyReportWorkbook = 1,
        QualityPolicyPicture = 2,
        OrderReviewWorkbook = 3,
        MottoPicture = 4,
    };

    // The library file beside the program (programFile(libraryFileName())).
    TemplateLibrary();
    // The library file at path.
    explicit TemplateLibrary(const QString &path);

    TemplateLibrary(const TemplateLibrary &) = delete;
    TemplateLibrary &operator=(const TemplateLibrary &) = delete;

    QString path() const { return m_library.fileName(); }

    // Loads the file and binds both exports; true when both were found. Tried once; later calls repeat the answer.
    bool load();

    // A copy of block index, or empty when the library cannot be loaded or knows no such block.
    QByteArray block(int32_t index);

private:
    using LengthFunction = int32_t (*)(int32_t);
    using AddressFunction = const unsigned char *(*)(int32_t);

    QLibrary m_library;
    bool m_tried = false;
    LengthFunction m_length = nullptr;
    AddressFunction m_address = nullptr;
};

}  // namespace varnok::templates
