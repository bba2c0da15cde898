#pragma once

#include "output/excelsession.h"
#include "output/exportsheets.h"

namespace varnok::app {
class Interaction;
}

namespace varnok::output {

enum class ExportResult { Saved, NoEngine, NoTemplate, NotWritable };

// Fills template templateIndex of the template library with fill and saves it as fileName in the
// export folder beside the program (made when missing). The file is written under another name
// and renamed over fileName only once saved, so a failed export leaves the previous file as it was.
ExportResult exportWorkbook(int templateIndex, const QString &fileName, const SheetFill &fill,
                            const EngineSettings &engine = EngineSettings::defaults());

// The export folder: "新生成的表格" beside the program.
QString exportFolder();

// Tells the user how an export went: success as a message box, or as the success notice
// (asNotice); every failure as a failure notice naming its cause.
void tellExportResult(app::Interaction &interaction, ExportResult result, bool asNotice);

}  // namespace varnok::output
