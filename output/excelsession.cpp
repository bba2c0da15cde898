#include "output/excelsession.h"

#include "output/calcengine.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QUrl>

#include <cerrno>
#include <cmath>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace varnok::output {

EngineSettings EngineSettings::defaults()
{
    return {QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("libvarnok_calc.so")),
            QStringLiteral("/usr/lib/libreoffice/program/soffice"), 60};
}

ExcelSession::ExcelSession(EngineSettings settings) : m_settings(std::move(settings)) {}

ExcelSession::~ExcelSession()
{
    quit();
}

bool ExcelSession::fail(Failure failure)
{
    if (m_failure == Failure::None)
        m_failure = failure;
    if (m_engine && m_error.isEmpty())
        m_error = QString::fromStdString(m_engine->lastError());
    return false;
}

bool ExcelSession::start()
{
    if (m_started)
        return true;
    m_plugin.setFileName(m_settings.pluginPath);
    const auto create = reinterpret_cast<VarnokCreateCalcEngine>(m_plugin.resolve("varnok_create_calc_engine"));
    if (!create) {
        m_error = m_plugin.errorString();
        return fail(Failure::NoEngine);
    }
    const QFileInfo office(m_settings.officeProgram);
    if (!office.isFile() || !office.isExecutable()) {
        m_error = m_settings.officeProgram + QStringLiteral(" is missing");
        return fail(Failure::NoEngine);
    }
    m_engine.reset(create());
    m_profile = std::make_unique<QTemporaryDir>();
    const QString pipe = QStringLiteral("varnok_%1_%2")
                             .arg(QCoreApplication::applicationPid())
                             .arg(QRandomGenerator::global()->generate64(), 0, 16);
    if (!spawnOffice(pipe))
        return fail(Failure::NoEngine);
    if (!startWatchdog()) {
        m_error = QStringLiteral("cannot watch the office: ") + QString::fromLocal8Bit(strerror(errno));
        endOffice(false);
        return fail(Failure::NoEngine);
    }
    const QDeadlineTimer deadline(std::chrono::seconds(m_settings.startSeconds));
    while (!m_engine->connect(pipe.toStdString())) {
        // An office that ended before it answered never will.
        if (!launcherRuns() || deadline.hasExpired()) {
            m_error = QString::fromStdString(m_engine->lastError());
            endOffice(false);
            return fail(Failure::NoEngine);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    m_started = true;
    return true;
}

bool ExcelSession::spawnOffice(const QString &pipe)
{
    const QStringList arguments = {
        m_settings.officeProgram,
        QStringLiteral("--headless"),
        QStringLiteral("--invisible"),
        QStringLiteral("--nologo"),
        QStringLiteral("--nodefault"),
        QStringLiteral("--norestore"),
        QStringLiteral("--nolockcheck"),
        QStringLiteral("--nocrashreport"),
        QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(m_profile->path()).toString(),
        QStringLiteral("--accept=pipe,name=%1;urp;StarOffice.ComponentContext").arg(pipe)};
    std::vector<QByteArray> bytes;
    for (const QString &argument : arguments)
        bytes.push_back(argument.toLocal8Bit());
    std::vector<char *> argv;
    for (QByteArray &argument : bytes)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    // Its own process group: the launcher starts the real office as a child, and both must go.
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_t actions;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int error = posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (error != 0) {
        m_error = QString::fromLocal8Bit(strerror(error));
        return false;
    }
    m_office = pid;
    return true;
}

bool ExcelSession::startWatchdog()
{
    int ends[2];
    // Close-on-exec: neither the office nor any other program started later holds the write end.
    if (::pipe2(ends, O_CLOEXEC) != 0)
        return false;
    const pid_t group = m_office;
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Async-signal-safe calls only until _exit: the program has other threads.
        // A session of its own: a Ctrl+C or hang-up that ends the program does not end it too.
        ::setsid();
        ::dup2(ends[0], STDIN_FILENO);
        const int nowhere = ::open("/dev/null", O_WRONLY);
        ::dup2(nowhere, STDOUT_FILENO);
        ::dup2(nowhere, STDERR_FILENO);
        ::close_range(3, ~0U, 0);  // the write end and everything else of the program's
        char byte = 0;
        while (::read(STDIN_FILENO, &byte, 1) < 0 && errno == EINTR) {
        }
        ::kill(-group, SIGKILL);
        ::_exit(0);
    }
    const int error = errno;
    ::close(ends[0]);
    if (pid < 0) {
        ::close(ends[1]);
        errno = error;
        return false;
    }
    m_watchdog = pid;
    m_watchdogPipe = ends[1];
    return true;
}

void ExcelSession::stopWatchdog()
{
    if (m_watchdogPipe >= 0)
        ::close(m_watchdogPipe);
    m_watchdogPipe = -1;
    if (m_watchdog > 0) {
        int status = 0;
        while (::waitpid(m_watchdog, &status, 0) < 0 && errno == EINTR) {
        }
    }
    m_watchdog = 0;
}

bool ExcelSession::launcherRuns()
{
    if (m_office <= 0)
        return false;
    int status = 0;
    const pid_t ended = ::waitpid(m_office, &status, WNOHANG);
    return ended == 0 || (ended < 0 && errno == EINTR);
}

bool ExcelSession::isRunning()
{
    return m_started && launcherRuns() && m_engine->responds();
}

void ExcelSession::endOfficeNow()
{
    endOffice(false);
    m_started = false;
    m_workbookOpen = false;
}

bool ExcelSession::openWorkbook(const QString &path)
{
    if (!m_started)
        return false;
    const QString url = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded);
    m_workbookOpen = m_engine->openWorkbook(url.toStdString());
    return m_workbookOpen || fail(Failure::OpenFailed);
}

bool ExcelSession::newWorkbook(const QString &path)
{
    if (!m_started)
        return false;
    const QString url = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded);
    m_workbookOpen = m_engine->newWorkbook(url.toStdString());
    return m_workbookOpen || fail(Failure::OpenFailed);
}

bool ExcelSession::useSheet(int index, const QString &name)
{
    return m_workbookOpen && m_engine->useSheet(index, name.toStdString());
}

void ExcelSession::drawGrid(const QString &range)
{
    if (m_workbookOpen)
        m_engine->drawGrid(range.toStdString());
}

void ExcelSession::setCellValue(const QString &cell, const QString &text)
{
    if (m_workbookOpen)
        m_engine->setCellText(cell.toStdString(), text.toStdString());
}

void ExcelSession::setCellNumber(const QString &cell, double value)
{
    if (m_workbookOpen)
        m_engine->setCellNumber(cell.toStdString(), value);
}

void ExcelSession::widenColumns(const QString &range, double millimetres)
{
    if (m_workbookOpen)
        m_engine->widenColumns(range.toStdString(), static_cast<int>(std::ceil(millimetres * 100)));
}

void ExcelSession::growRows(const QString &range)
{
    if (m_workbookOpen)
        m_engine->growRows(range.toStdString());
}

void ExcelSession::autoFit(const QString &range, int mode)
{
    if (m_workbookOpen)
        m_engine->autoFit(range.toStdString(), mode == 1);
}

void ExcelSession::setFont(const QString &range, const QString &name, float size, std::optional<int> colour,
                           std::optional<bool> bold, std::optional<bool> italic, std::optional<bool> strikethrough,
                           std::optional<bool> underline)
{
    if (!m_workbookOpen)
        return;
    CalcFont font;
    font.name = name.toStdString();
    font.points = size;
    font.colour = colour.value_or(0);
    font.bold = bold.value_or(false);
    font.italic = italic.value_or(false);
    font.struckOut = strikethrough.value_or(false);
    font.underlined = underline.value_or(false);
    m_engine->setFont(range.toStdString(), font);
}

void ExcelSession::insertRowsLike(int row, int count)
{
    if (m_workbookOpen && count > 0)
        m_engine->insertRowsLike(row, count);
}

void ExcelSession::printAcross()
{
    if (m_workbookOpen)
        m_engine->printAcross();
}

void ExcelSession::setNumberFormat(const QString &range, const QString &code)
{
    if (m_workbookOpen)
        m_engine->setNumberFormat(range.toStdString(), code.toStdString());
}

void ExcelSession::fitPageWidth()
{
    if (m_workbookOpen)
        m_engine->fitPageWidth();
}

bool ExcelSession::saveActiveWorkbook()
{
    if (!m_workbookOpen)
        return fail(Failure::SaveFailed);
    return m_engine->save() || fail(Failure::SaveFailed);
}

void ExcelSession::closeWorkbooks()
{
    if (m_workbookOpen)
        m_engine->closeWorkbooks();
    m_workbookOpen = false;
}

void ExcelSession::quit()
{
    if (!m_engine)
        return;
    if (m_started) {
        closeWorkbooks();
        m_engine->terminate();
    }
    endOffice(m_started);
    m_started = false;
    m_engine.reset();
}

void ExcelSession::endOffice(bool gently)
{
    if (m_office <= 0)
        return;
    const pid_t group = m_office;
    if (gently) {
        const QDeadlineTimer deadline(std::chrono::seconds(10));
        while (launcherRuns() && !deadline.hasExpired())
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // Whatever of the group is left, the launcher having ended first or not.
    stopWatchdog();
    ::kill(-group, SIGKILL);
    int status = 0;
    while (::waitpid(group, &status, 0) < 0 && errno == EINTR) {
    }
    m_office = 0;
}

}  // namespace varnok::output
