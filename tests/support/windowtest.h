#pragma once

#include "app/appstate.h"
#include "app/programdirectory.h"
#include "tests/support/databasetest.h"
#include "tests/support/recordinginteraction.h"
#include "tests/support/tcpproxy.h"

#include <QAbstractButton>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <memory>

namespace varnok::test {

// A window test: its own database, an AppState pointed at it, notices recorded, and a program
// directory of its own.
class WindowTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        app::ConnectionSettings settings = app::ConnectionSettings::defaults();
        settings.remote = database.profile();
        state = std::make_unique<app::AppState>(settings, &interaction);
        app::setProgramDirectory(programDir.path());
    }
    void TearDown() override { app::setProgramDirectory(QString()); }

    // What the windows under test get: sessions to the test database, notices recorded.
    app::WindowContext context() { return state->windowContext(); }

    // The windows' sessions go through proxy, with short time-outs, so a cut or paused link shows at once.
    void routeThroughProxy(const TcpProxy &proxy)
    {
        app::ConnectionSettings settings = state->settings();
        settings.remote.port = proxy.port();
        settings.remote.connectTimeoutSeconds = 1;
        settings.remote.readWriteTimeoutSeconds = 1;
        state->setSettings(settings);
    }

    template <typename T> static T *find(const QWidget &window, const char *name)
    {
        return window.findChild<T *>(QString::fromUtf8(name));
    }
    static void click(const QWidget &window, const char *name)
    {
        QTest::mouseClick(find<QAbstractButton>(window, name), Qt::LeftButton);
    }

    RecordingInteraction interaction;
    std::unique_ptr<app::AppState> state;
    QTemporaryDir programDir;
};

}  // namespace varnok::test
