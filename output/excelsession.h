#pragma once

#include <QLibrary>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <optional>

namespace varnok::output {

class CalcEngine;

// Where the spreadsheet engine is found and how long it may take to start.
struct EngineSettings {
    QString pluginPath;     // the UNO plug-in
    QString officeProgram;  // soffice
    int startSeconds = 60;

    // The plug-in beside the program, Debian's LibreOffice.
    static EngineSettings defaults();
};

// The spreadsheet application of one export: started for it, ended with it. Each session runs its
// own office process with a private profile, so two exports never share (and close) each other's
// workbooks. Operations on a session that is not started, or that lost its office, do nothing.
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
    // The cell shows text as it is: never read as a number, date or formula.
    void setCellValue(const QString &cell, const QString &text);
    // mode 1 fits the column widths of range, any other mode its row heights.
    void autoFit(const QString &range, int mode);
    void setFont(const QString &range, const QString &name, float size, std::optional<int> colour = {},
                 std::optional<bool> bold = {}, std::optional<bool> italic = {}, std::optional<bool> strikethrough = {},
                 std::optional<bool> underline = {});
    // count more lines below table row (1-based), each like that row: borders, merges, height.
    void insertRowsLike(int row, int count);
    // The sheet prints one page wide: fitted columns must not push the form onto a second page.
    void fitPageWidth();
    bool saveActiveWorkbook();
    void closeWorkbooks();
    void quit();

    Failure failure() const { return m_failure; }
    QString lastError() const { return m_error; }

private:
    bool fail(Failure failure);
    // Waits for an office asked to end (gently), then kills its whole process group.
    void endOffice(bool gently);

    EngineSettings m_settings;
    QLibrary m_plugin;
    std::unique_ptr<CalcEngine> m_engine;
    QProcess m_office;
    qint64 m_officeGroup = 0;
    std::unique_ptr<QTemporaryDir> m_profile;
    bool m_started = false;
    bool m_workbookOpen = false;
    Failure m_failure = Failure::None;
    QString m_error;
};

}  // namespace varnok::output
