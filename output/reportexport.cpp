/*
 * Exports workbooks through the program's shared office. exportWorkbook takes a template's bytes
 * from the template library and passes them to exportThroughOffice, together with a fill that
 * writes the cells and formats the sheet. exportThroughOffice writes the bytes to a temporary file
 * in the export folder. The office then opens or creates that file, fills it and saves it, and the
 * file is renamed to the target only when every step succeeded. After a failed run, office
 * temporary files that appeared during it are removed. A flag controls the background start of the
 * office, and tellExportResult turns each outcome into a message or a notice.
 */
#include "output/reportexport.h"

#include "app/interaction.h"
#include "app/programdirectory.h"
#include "output/spreadsheetengine.h"
#include "templatelib/templatelibrary.h"

#include <QDir>
#include <QTemporaryFile>

#include <atomic>
#include <filesystem>

namespace varnok::output {

QString exportFolder()
{
    return app::programFile(QStringLiteral("新生成的表格"));
}

namespace {

// The office saves through a temporary file of its own beside the target ("lu" + random + ".tmp")
// and marks a workbook it has open with a lock file (".~lock." + name + "#").
QStringList officeTemporaryFiles(const QDir &folder)
{
    // QDir::Hidden is needed because the lock files begin with a dot; only files are listed.
    return folder.entryList({QStringLiteral("lu*.tmp"), QStringLiteral(".~lock.*#")}, QDir::Files | QDir::Hidden);
}

// Writes the cells, numbers where the form wants them, and formats the table.
void fillSheet(ExcelSession &session, const SheetFill &fill)
{
    // Rows are added before any cell is written, so the insertion cannot shift texts already
    // placed.
    session.insertRowsLike(fill.lineToRepeat, fill.addedLines);
    for (const auto &[cell, text] : fill.cells) {
        // cellNumber decides cell by cell whether the text goes in as a number; otherwise it is
        // written as text.
        if (const std::optional<double> number = cellNumber(fill, cell, text))
            session.setCellNumber(cell, *number);
        else
            session.setCellValue(cell, text);
    }
    // Fitted in the table's font, so the texts fit as printed.
    session.setFont(fill.fontRange, QStringLiteral("黑体"), fill.fontPoints);
    session.autoFit(fill.fitRange, 1);
    // The least widths are applied after the auto-fit, so the auto-fit cannot narrow them again.
    for (const auto &[range, millimetres] : neededWidths(fill))
        session.widenColumns(range, millimetres);
    if (!fill.growRange.isEmpty())
        session.growRows(fill.growRange);
    // The page is fitted to the paper width last, once every column width is final.
    session.fitPageWidth();
}

}  // namespace

ExportResult exportWorkbook(int templateIndex, const QString &fileName, const SheetFill &fill,
                            const EngineSettings &engine, const ExportStepHook &beforeStep)
{
    templates::TemplateLibrary library;
    const QByteArray workbook = library.block(templateIndex);
    // An empty block means there is no template at that index; no office is started then.
    if (workbook.isEmpty())
        return ExportResult::NoTemplate;
    // This fill always answers true, so a failure after opening can only come from the office or
    // from saving.
    return exportThroughOffice(fileName, workbook, engine, beforeStep, [&](ExcelSession &session) {
        fillSheet(session, fill);
        return true;
    });
}

ExportResult exportThroughOffice(const QString &fileName, const QByteArray &workbook, const EngineSettings &engine,
                                 const ExportStepHook &beforeStep, const std::function<bool(ExcelSession &)> &fill)
{
    const QDir folder(exportFolder());
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder.path()))
        return ExportResult::NotWritable;
    // The name the workbook is saved under until it is complete; empty for a new workbook, which
    // the office writes there itself.
    QTemporaryFile filling(folder.filePath(QStringLiteral("XXXXXX-") + fileName));
    // QTemporaryFile replaces XXXXXX with random characters, so the copy never takes fileName
    // itself. A short write or a failed flush counts as not writable.
    if (!filling.open() || filling.write(workbook) != workbook.size() || !filling.flush())
        return ExportResult::NotWritable;
    filling.close();

    // The office files present before the run are recorded here, so that the cleanup after a
    // failure can tell new ones apart.
    const QStringList officeFilesBefore = officeTemporaryFiles(folder);
    ExportResult result = ExportResult::Saved;
    withSpreadsheetEngine(engine, [&](ExcelSession &session) {
        const auto step = [&](const char *name) {
            if (beforeStep)
                beforeStep(session, QString::fromLatin1(name));
        };
        // When the office did not start, the result is NoEngine and no workbook is touched.
        if (!session.isRunning()) {
            result = ExportResult::NoEngine;
            return;
        }
        step("open");
        const bool opened =
            workbook.isEmpty() ? session.newWorkbook(filling.fileName()) : session.openWorkbook(filling.fileName());
        if (!opened) {
            // The copy was just written: an office that died meanwhile failed, not the template.
            result = !session.isRunning()  ? ExportResult::EngineFailed
                     : workbook.isEmpty() ? ExportResult::NotWritable
                                          : ExportResult::NoTemplate;
            // Workbooks are closed on every early return, because the office stays running for
            // later exports.
            session.closeWorkbooks();
            return;
        }
        if (!fill(session)) {
            // A fill that fails while the office still runs counts as a workbook that could not be
            // written.
            result = session.isRunning() ? ExportResult::NotWritable : ExportResult::EngineFailed;
            session.closeWorkbooks();
            return;
        }
        step("save");
        const bool saved = session.saveActiveWorkbook();
        // Whether the office runs is read before closing, so a save lost to a dead office is told
        // apart from one the file system refused.
        const bool running = session.isRunning();
        session.closeWorkbooks();
        if (!saved)
            result = running ? ExportResult::NotWritable : ExportResult::EngineFailed;
    });
    if (result != ExportResult::Saved) {
        // What an office that failed or died left of its save; others' files stay.
        for (const QString &name : officeTemporaryFiles(folder))
            if (!officeFilesBefore.contains(name))
                QFile::remove(folder.filePath(name));
        return result;
    }

    std::error_code error;
    // The rename replaces an existing file of that name, so the previous export is overwritten
    // only at this point.
    std::filesystem::rename(filling.fileName().toStdString(), folder.filePath(fileName).toStdString(), error);
    if (error)
        return ExportResult::NotWritable;
    // Auto-remove is turned off only after a successful rename; on every earlier return, the
    // QTemporaryFile destructor deletes the partial copy.
    filling.setAutoRemove(false);
    return ExportResult::Saved;
}

namespace {

// Atomic because startExportEngine may read it from any thread; off until the program allows the
// warm-up.
std::atomic<bool> warmUpAllowed = false;

}  // namespace

void allowExportEngineWarmUp(bool allowed)
{
    warmUpAllowed = allowed;
}

void startExportEngine()
{
    if (warmUpAllowed)
        startSpreadsheetEngine();
}

void tellExportResult(app::Interaction &interaction, ExportResult result, bool asNotice, const QString &fileName)
{
    switch (result) {
    case ExportResult::Saved: {
        // With no fileName, both forms fall back to texts that name no path.
        const QString savedTo = fileName.isEmpty()
                                    ? QString()
                                    : QStringLiteral("文件已保存到：%1")
                                          .arg(QDir::toNativeSeparators(QDir(exportFolder()).filePath(fileName)));
        if (asNotice)
            interaction.successNotice(QStringLiteral("导出成功!"),
                                      savedTo.isEmpty() ? QStringLiteral("赶快查看一下吧！") : savedTo);
        else
            interaction.message(QStringLiteral("提示"),
                                savedTo.isEmpty() ? QStringLiteral("导出成功！")
                                                  : QStringLiteral("导出成功！\n") + savedTo,
                                app::Interaction::Icon::Information);
        return;
    }
    case ExportResult::NoEngine:
        interaction.failureNotice(QStringLiteral("导出失败:未找到电子表格程序!"));
        return;
    case ExportResult::EngineFailed:
        interaction.failureNotice(QStringLiteral("导出失败:电子表格程序意外退出,请重试!"));
        return;
    case ExportResult::NoTemplate:
        interaction.failureNotice(QStringLiteral("导出失败:找不到报表模板!"));
        return;
    case ExportResult::NotWritable:
        interaction.failureNotice(QStringLiteral("导出失败:文件无法保存!"));
        return;
    }
}

}  // namespace varnok::output
