#pragma once

#include "output/excelsession.h"

#include <functional>

// The one office of the program: started on first need (or ahead of it, in the background) and kept
// running for the program's life, so that an export does not wait for the office to start each time.
namespace varnok::output {

// Starts the office on a thread of its own unless it runs or is starting; returns at once.
void startSpreadsheetEngine(const EngineSettings &settings = EngineSettings::defaults());

// Runs job with the running office, started now when it is not (or no longer) running, or
// restarted when it was started with other settings. One job at a time: a second caller waits.
// The session given to job is started unless start failed (its failure() says so). A job that
// finds its office dead afterwards should call ExcelSession::endOfficeNow(): the next job starts a
// new one.
void withSpreadsheetEngine(const EngineSettings &settings, const std::function<void(ExcelSession &)> &job);

// Asks the office to end and waits for it; the next job starts a new one. Also run when the
// application object is destroyed, so that no office outlives the program.
void stopSpreadsheetEngine();

}  // namespace varnok::output
