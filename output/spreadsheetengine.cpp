#include "output/spreadsheetengine.h"

#include <QCoreApplication>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

namespace varnok::output {

namespace {

struct Engine {
    std::mutex mutex;  // the session's: held by the starter and by each job
    std::unique_ptr<ExcelSession> session;
    EngineSettings settings;

    std::mutex starterMutex;  // the starter thread's handle
    std::thread starter;
    std::atomic<bool> starting = false;
    std::atomic<bool> exitHookSet = false;
};

Engine &engine()
{
    // Never destroyed: the office is ended by the exit hook, not by static destruction.
    static Engine *const shared = new Engine;
    return *shared;
}

// With the session's mutex held: a started session for settings, or one whose failure() says why
// it did not start.
ExcelSession &readySession(Engine &e, const EngineSettings &settings)
{
    if (e.session && (!(e.settings == settings) || !e.session->isRunning())) {
        e.session->quit();
        e.session.reset();
    }
    if (e.session) {
        e.session->clearFailure();
        return *e.session;
    }
    e.settings = settings;
    e.session = std::make_unique<ExcelSession>(settings);
    e.session->start();
    return *e.session;
}

void setExitHook(Engine &e)
{
    if (!QCoreApplication::instance() || e.exitHookSet.exchange(true))
        return;
    qAddPostRoutine(stopSpreadsheetEngine);
}

}  // namespace

void startSpreadsheetEngine(const EngineSettings &settings)
{
    Engine &e = engine();
    setExitHook(e);
    const std::lock_guard handle(e.starterMutex);
    if (e.starting)
        return;
    if (e.starter.joinable())
        e.starter.join();  // it has ended: starting is its last step
    e.starting = true;
    e.starter = std::thread([settings] {
        Engine &shared = engine();
        {
            const std::lock_guard lock(shared.mutex);
            readySession(shared, settings);
        }
        shared.starting = false;
    });
}

void withSpreadsheetEngine(const EngineSettings &settings, const std::function<void(ExcelSession &)> &job)
{
    Engine &e = engine();
    setExitHook(e);
    const std::lock_guard lock(e.mutex);
    job(readySession(e, settings));
    // An office that did not start, or died meanwhile, is not kept: the next job starts anew.
    if (!e.session->isRunning()) {
        e.session->quit();
        e.session.reset();
    }
}

void stopSpreadsheetEngine()
{
    Engine &e = engine();
    {
        const std::lock_guard handle(e.starterMutex);
        if (e.starter.joinable())
            e.starter.join();
    }
    const std::lock_guard lock(e.mutex);
    if (e.session)
        e.session->quit();
    e.session.reset();
}

}  // namespace varnok::output
