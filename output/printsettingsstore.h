#pragma once

#include <QColor>
#include <QSettings>
#include <QString>
#include <memory>
#include <optional>

namespace varnok::output {

// The print settings kept between runs for the user.
struct StoredPrintSettings {
    QString title, header, footer, remark;
    int pageNumberAt = 0;
    int paper = 0;
    QString fontSize;     // as typed
    QString rowsPerPage;  // as typed
    bool sequence = false;
    int orientation = 0;
    bool centre = false;
    bool defaultColour = false, ownColour = false, customRows = false, customColumns = false;
    QColor rowTitle, rowOdd, rowEven, columnTitle, columnOdd, columnEven;

    bool operator==(const StoredPrintSettings &) const = default;
};

// The user's own settings store of the program.
std::unique_ptr<QSettings> userPrintSettingsStore();

// Keeps the settings and marks them for loading; nullopt keeps nothing and marks them unused.
void storePrintSettings(QSettings &store, const std::optional<StoredPrintSettings> &settings);

// The kept settings, when the last preview kept them.
std::optional<StoredPrintSettings> loadPrintSettings(QSettings &store);

// A colour as a Windows colour value (red in the lowest byte) and back.
int windowsColourValue(const QColor &colour);
QColor colourOfWindowsValue(int value);

}  // namespace varnok::output
