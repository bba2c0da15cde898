#include "output/reportexport.h"

#include "app/interaction.h"
#include "app/programdirectory.h"
#include "templatelib/templatelibrary.h"

#include <QDir>
#include <QTemporaryFile>

#include <filesystem>

namespace varnok::output {

QString exportFolder()
{
    return app::programFile(QStringLiteral("新生成的表格"));
}

ExportResult exportWorkbook(int templateIndex, const QString &fileName, const SheetFill &fill,
                            const EngineSettings &engine)
{
    templates::TemplateLibrary library;
    const QByteArray workbook = library.block(templateIndex);
    if (workbook.isEmpty())
        return ExportResult::NoTemplate;
    const QDir folder(exportFolder());
    if (!QDir().mkpath(folder.path()))
        return ExportResult::NotWritable;
    QTemporaryFile filling(folder.filePath(QStringLiteral("XXXXXX-") + fileName));
    if (!filling.open() || filling.write(workbook) != workbook.size() || !filling.flush())
        return ExportResult::NotWritable;
    filling.close();

    ExcelSession session(engine);
    if (!session.start())
        return ExportResult::NoEngine;
    if (!session.openWorkbook(filling.fileName()))
        return ExportResult::NoTemplate;
    session.insertRowsLike(fill.lineToRepeat, fill.addedLines);
    for (const auto &[cell, text] : fill.cells)
        session.setCellValue(cell, text);
    // Fitted in the table's font, so the texts fit as printed.
    session.setFont(fill.fontRange, QStringLiteral("黑体"), fill.fontPoints);
    session.autoFit(fill.fitRange, 1);
    session.fitPageWidth();
    const bool saved = session.saveActiveWorkbook();
    session.closeWorkbooks();
    session.quit();
    if (!saved)
        return ExportResult::NotWritable;

    std::error_code error;
    std::filesystem::rename(filling.fileName().toStdString(), folder.filePath(fileName).toStdString(), error);
    if (error)
        return ExportResult::NotWritable;
    filling.setAutoRemove(false);
    return ExportResult::Saved;
}

void tellExportResult(app::Interaction &interaction, ExportResult result, bool asNotice)
{
    switch (result) {
    case ExportResult::Saved:
        if (asNotice)
            interaction.successNotice(QStringLiteral("导出成功!"));
        else
            interaction.message(QStringLiteral("提示"), QStringLiteral("导出成功！"),
                                app::Interaction::Icon::Information);
        return;
    case ExportResult::NoEngine:
        interaction.failureNotice(QStringLiteral("导出失败:未找到电子表格程序!"));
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
