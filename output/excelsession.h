#pragma once

#include <QLibrary>
#include <QString>
#include <QTemporaryDir>

#include <sys/types.h>

#include <memory>
#include <optional>

namespace varnok::output {

class CalcEngine;

// Where the spreadsheet engine is found and how long it may take to start.
struct EngineSettings {
    QString pluginPath;     // the UNO plug-in
    QString officeProgram;  // soffice
    int startSeconds = 60;

    bool operator==(const EngineSettings &) const = default;

    // The plug-in beside the program, Debian's LibreOffice.
    static EngineSettings defaults();
};

// One office process with a private profile, so that no other program's documents share it, and the
// workbook it has open. The process is spawned without Qt's process object, so any one thread at a
// time may drive a session. Operations on a session that is not started, or that lost its office,
// do nothing.
class ExcelSession {
public:
    enum class Failure {
        None,
        NoEngine,    // no plug-in, no office, or it did not answer in time
        OpenFailed,  // the workbook could not be opened
        SaveFailed,  // nor saved
    };

    explicit ExcelSession(EngineSettings settings = EngineSettings::defaults());
    ~ExcelSession();
    ExcelSession(const ExcelSession &) = delete;
    ExcelSession &operator=(const ExcelSession &) = delete;

    bool start();
    bool openWorkbook(const QString &path);
    // An empty workbook saved at once as path (Excel 97); the cells below address its first sheet.
    bool newWorkbook(const QString &path);
    // The cells below address sheet index (0-based), named name; one past the last is added.
    bool useSheet(int index, const QString &name);
    // Thin lines around and between the cells of range.
    void drawGrid(const QString &range);
    // The cell shows text as it is: never read as a number, date or formula.
    void setCellValue(const QString &cell, const QString &text);
    void setCellNumber(const QString &cell, double value);
    // mode 1 fits the column widths of range, any other mode its row heights.
    void autoFit(const QString &range, int mode);
    // The columns of range together at least width millimetres wide; the first takes what is missing.
    void widenColumns(const QString &range, double millimetres);
    // Rows of range grow to the height their texts need; none shrinks below the form's height.
    void growRows(const QString &range);
    void setFont(const QString &range, const QString &name, float size, std::optional<int> colour = {},
                 std::optional<bool> bold = {}, std::optional<bool> italic = {}, std::optional<bool> strikethrough = {},
                 std::optional<bool> underline = {});
    // count more lines below table row (1-based), each like that row: borders, merges, height.
    void insertRowsLike(int row, int count);
    // The sheet prints one page wide: fitted columns must not push the form onto a second page.
    void fitPageWidth();
    // The sheet prints across the paper.
    void printAcross();
    // The numbers of range show in format code ("0.00": always two decimals).
    void setNumberFormat(const QString &range, const QString &code);
    bool saveActiveWorkbook();
    void closeWorkbooks();
    void quit();
    // Whether the office still runs and answers (it may have crashed or been killed since start).
    bool isRunning();
    // The office's launcher, leader of its process group; 0 when none runs.
    pid_t officeProcess() const { return m_office; }
    // Kills the office's whole process group at once, without asking it.
    void endOfficeNow();

    Failure failure() const { return m_failure; }
    // Forgets the previous job's failure; a session kept running serves the next one.
    void clearFailure()
    {
        m_failure = Failure::None;
        m_error.clear();
    }
    QString lastError() const { return m_error; }

private:
    bool fail(Failure failure);
    // Waits for an office asked to end (gently), then kills its whole process group.
    void endOffice(bool gently);
    bool spawnOffice(const QString &pipe);
    // A watchdog of the office's group, so that the office ends with the program however the
    // program ends (a crash, SIGKILL): a child in a session of its own that waits on a pipe only
    // this process holds open, and kills the group once the pipe closes.
    bool startWatchdog();
    // Closes the pipe (the watchdog kills the group) and reaps the watchdog.
    void stopWatchdog();
    // Reaps the launcher if it ended; true while it runs.
    bool launcherRuns();

    EngineSettings m_settings;
    QLibrary m_plugin;
    std::unique_ptr<CalcEngine> m_engine;
    pid_t m_office = 0;  // the launcher, leader of the office's process group
    pid_t m_watchdog = 0;
    int m_watchdogPipe = -1;  // the write end; the program's end closing is the watchdog's signal
    std::unique_ptr<QTemporaryDir> m_profile;
    bool m_started = false;
    bool m_workbookOpen = false;
    Failure m_failure = Failure::None;
    QString m_error;
};

}  // namespace varnok::output
