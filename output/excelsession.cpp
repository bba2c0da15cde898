#include "output/excelsession.h"

#include "output/calcengine.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QUrl>

#include <csignal>
#include <unistd.h>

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
    m_office.setProgram(m_settings.officeProgram);
    m_office.setArguments({QStringLiteral("--headless"), QStringLiteral("--invisible"), QStringLiteral("--nologo"),
                           QStringLiteral("--nodefault"), QStringLiteral("--norestore"),
                           QStringLiteral("--nolockcheck"), QStringLiteral("--nocrashreport"),
                           QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(m_profile->path()).toString(),
                           QStringLiteral("--accept=pipe,name=%1;urp;StarOffice.ComponentContext").arg(pipe)});
    m_office.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_office.setStandardOutputFile(QProcess::nullDevice());
    // Its own process group: the launcher starts the real office as a child, and both must go.
    m_office.setChildProcessModifier([] { ::setpgid(0, 0); });
    m_office.start();
    if (!m_office.waitForStarted(10000)) {
        m_error = m_office.errorString();
        return fail(Failure::NoEngine);
    }
    m_officeGroup = static_cast<pid_t>(m_office.processId());
    const QDeadlineTimer deadline(std::chrono::seconds(m_settings.startSeconds));
    while (!m_engine->connect(pipe.toStdString())) {
        // Waiting on the process also notices an office that ended before it answered.
        if (m_office.waitForFinished(100) || m_office.state() == QProcess::NotRunning || deadline.hasExpired()) {
            m_error = QString::fromStdString(m_engine->lastError());
            endOffice(false);
            return fail(Failure::NoEngine);
        }
    }
    m_started = true;
    return true;
}

bool ExcelSession::openWorkbook(const QString &path)
{
    if (!m_started)
        return false;
    const QString url = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded);
    m_workbookOpen = m_engine->openWorkbook(url.toStdString());
    return m_workbookOpen || fail(Failure::OpenFailed);
}

void ExcelSession::setCellValue(const QString &cell, const QString &text)
{
    if (m_workbookOpen)
        m_engine->setCellText(cell.toStdString(), text.toStdString());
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
    if (m_officeGroup <= 0)
        return;
    if (!gently || !m_office.waitForFinished(10000)) {
        ::kill(static_cast<pid_t>(-m_officeGroup), SIGKILL);
        m_office.waitForFinished(5000);
    }
    // Whatever of the group is left, the launcher having ended first.
    ::kill(static_cast<pid_t>(-m_officeGroup), SIGKILL);
    m_officeGroup = 0;
}

}  // namespace varnok::output
