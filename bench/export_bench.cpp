// How long a spreadsheet export takes once the office runs, against the office converting the same
// template from the command line (start, load, save, end), measured alternately in one run.
#include "app/programdirectory.h"
#include "output/reportexport.h"
#include "output/spreadsheetengine.h"
#include "templatelib/templatelibrary.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>

#include <algorithm>
#include <cstdio>

using namespace varnok;

namespace {

QList<QStringList> reportRows(int count)
{
    QList<QStringList> rows;
    for (int i = 1; i <= count; ++i) {
        QStringList row;
        for (int column = 0; column < 37; ++column)
            row << QString::number(i * 100 + column);
        row[2] = QStringLiteral("%1号机").arg(i);
        row[4] = QStringLiteral("佛山市宏泰汽车配件有限公司");
        row[11] = QStringLiteral("7:30");
        row[12] = QStringLiteral("20:00");
        rows << row;
    }
    return rows;
}

// soffice --headless --convert-to xls of the template, with a profile of its own made beforehand.
double convertSeconds(const QString &office, const QString &profile, const QString &workbook, const QString &out)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    QElapsedTimer timer;
    timer.start();
    process.start(office, {QStringLiteral("--headless"), QStringLiteral("--norestore"),
                           QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile).toString(),
                           QStringLiteral("--convert-to"), QStringLiteral("xls"), QStringLiteral("--outdir"), out,
                           workbook});
    if (!process.waitForFinished(120000) || process.exitCode() != 0 ||
        !QFile::exists(QDir(out).filePath(QStringLiteral("template.xls"))))
        return -1;
    return timer.elapsed() / 1000.0;
}

double exportSeconds()
{
    QElapsedTimer timer;
    timer.start();
    const output::ExportResult result =
        output::exportWorkbook(templates::TemplateLibrary::DailyReportWorkbook, output::DailyReportFileName,
                               output::dailyReportFill(records::StageKind::Moulding, reportRows(20)));
    return result == output::ExportResult::Saved ? timer.elapsed() / 1000.0 : -1;
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values[values.size() / 2];
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    QTemporaryDir program, work, profile;
    app::setProgramDirectory(program.path());
    if (!templates::ensureLibraryFile(program.path())) {
        std::fprintf(stderr, "no template library\n");
        return 1;
    }
    const QString workbook = QDir(work.path()).filePath(QStringLiteral("source/template.xls"));
    QDir().mkpath(QFileInfo(workbook).path());
    QFile file(workbook);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(templates::TemplateLibrary().block(templates::TemplateLibrary::DailyReportWorkbook)) <= 0)
        return 1;
    file.close();
    const QString office = output::EngineSettings::defaults().officeProgram;
    const QString out = QDir(work.path()).filePath(QStringLiteral("out"));

    // The profile is made once, outside the figures; so is nothing of the program's office.
    if (convertSeconds(office, profile.path(), workbook, out) < 0) {
        std::fprintf(stderr, "soffice --convert-to failed\n");
        return 1;
    }
    const double first = exportSeconds();
    QList<double> converts, exports;
    for (int round = 0; round < 5; ++round) {
        converts << convertSeconds(office, profile.path(), workbook, out);
        exports << exportSeconds();
    }
    output::stopSpreadsheetEngine();
    if (first < 0 || converts.contains(-1) || exports.contains(-1)) {
        std::fprintf(stderr, "an export or a conversion failed\n");
        return 1;
    }
    const double anchor = median(converts);
    std::printf("Spreadsheet export of the daily report (20 lines), medians of 5 alternating rounds:\n");
    std::printf("  anchor: soffice --headless --convert-to xls of the template   %.3f s\n", anchor);
    std::printf("  first export (starts the office)                              %.3f s  %.2fx\n", first,
                first / anchor);
    std::printf("  further exports (office kept running)                         %.3f s  %.2fx (min %.2fx)\n",
                median(exports), median(exports) / anchor, *std::min_element(exports.begin(), exports.end()) / anchor);
    return 0;
}
