#pragma once

#include "output/excelsession.h"
#include "output/exportsheets.h"

#include <functional>

namespace varnok::app {
class Interaction;
}

namespace varnok::output {

// NoEngine: no office could be started; EngineFailed: the office failed or died during the export.
// Saved last: an outcome nobody set is a failure.
enum class ExportResult { EngineFailed, NoEngine, NoTemplate, NotWritable, Saved };

// Called before the steps "open" and "save" of an export with its office: tests end the office there.
using ExportStepHook = std::function<void(ExcelSession &session, const QString &step)>;

// Fills template templateIndex of the template library with fill and saves it as fileName in the
// export folder beside the program (made when missing), with the program's one office (started
// when it is not running, then kept). The file is written under another name and renamed over
// fileName only once saved, so a failed export leaves the previous file as it was, and no
// temporary file of the office's either. An office that dies during the export is an engine
// failure, whatever step it was at.
ExportResult exportWorkbook(int templateIndex, const QString &fileName, const SheetFill &fill,
                            const EngineSettings &engine = EngineSettings::defaults(),
                            const ExportStepHook &beforeStep = {});

// The steps every export shares: a workbook (a template's bytes; empty for a new one) under a
// temporary name in the export folder, opened by the office, filled, saved and renamed to fileName
// only once saved. fill answers false when the workbook could not be filled.
ExportResult exportThroughOffice(const QString &fileName, const QByteArray &workbook, const EngineSettings &engine,
                                 const ExportStepHook &beforeStep, const std::function<bool(ExcelSession &)> &fill);

// Starts the office in the background, so that the first export need not wait for it: windows with
// an export button call it when they open. Returns at once; does nothing until allowed.
void startExportEngine();
// The program allows the early start; tests and tools leave it off, so that an office runs only for
// the exports they make.
void allowExportEngineWarmUp(bool allowed);

// The export folder: "新生成的表格" beside the program.
QString exportFolder();

// Tells the user how an export went: success as a message box, or as the success notice
// (asNotice), saying where fileName was saved in the export folder (when given); every failure as a
// failure notice naming its cause.
void tellExportResult(app::Interaction &interaction, ExportResult result, bool asNotice,
                      const QString &fileName = QString());

}  // namespace varnok::output
