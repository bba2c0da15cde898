/*
 * Exercises the print path end to end. A schedule window's list becomes a PrintSource, which is
 * built into a grid with chosen PrintSettings and given page settings. The grid is then rendered
 * either to a PDF, read back with pdfinfo and pdftotext, or to TextRecorder, a paint device that
 * only notes each text and its size in points. The rendering tests call buildPrintGrid or
 * buildReadablePrintGrid, then applyPageSettings, then a renderer, in that order. The database
 * fixture loads the demo script plus forty schedules so that output spans pages. Two further tests
 * check the preview progress window's life cycle, and that each schedule window's print button
 * opens the settings with empty texts.
 */
#include "output/printgridbuilder.h"
#include "output/printrenderer.h"
#include "output/printsettingsstore.h"
#include "output/printsettingswindow.h"
#include "output/printsource.h"
#include "orders/schedulewindow.h"
#include "tests/support/windowtest.h"
#include "ui/common/reportlist.h"

#include <QApplication>
#include <QPaintEngine>
#include <QTextItem>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QPointer>
#include <QComboBox>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace varnok;
using namespace varnok::output;
using namespace Qt::StringLiterals;

namespace {

// Returns the program's standard output, or an empty string when it does not finish within 60
// seconds or exits non-zero, so callers see a failed tool as no text.
QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

int pdfPages(const QString &path)
{
    // pdfinfo prints a line such as "Pages:  3" and the digits after it are the count. A missing
    // tool or unreadable PDF gives empty text, no match and -1, which fails any page-count
    // assertion.
    const QRegularExpressionMatch match = QRegularExpression(u"Pages:\\s+(\\d+)"_s).match(run(u"pdfinfo"_s, {path}));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// One page's text without white space, which the extraction places at will. The embedded CJK fonts map some
// characters to their radical forms (⽇ for 日), which compatibility normalising undoes.
QString pageText(const QString &path, int page)
{
    // -f and -l bound the extraction to the one page, and "-" sends the text to standard output,
    // where run captures it.
    const QString text =
        run(u"pdftotext"_s, {u"-f"_s, QString::number(page), u"-l"_s, QString::number(page), path, u"-"_s});
    return text.normalized(QString::NormalizationForm_KC).remove(QRegularExpression(u"\\s"_s));
}

// A page device that draws nothing and notes each text drawn with its size on the paper.
class TextRecorder : public QPaintDevice {
public:
    struct Text {
        QString text;
        double points;
    };
    // texts keeps every drawn text in drawing order. pages starts at 1 because the first page
    // begins without the new-page callback, which the test uses to count each further page.
    QList<Text> texts;
    int pages = 1;

    QPaintEngine *paintEngine() const override { return &m_engine; }

protected:
    // The page is 2970 by 2970 device pixels at 254 dpi, a square 297 mm each way, so every device
    // pixel is a tenth of a millimetre.
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 254;  // a device pixel is a tenth of a millimetre
        case PdmWidth:
            return 2970;
        case PdmHeight:
            return 2970;
        case PdmWidthMM:
        case PdmHeightMM:
            return 297;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return INT_MAX;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return static_cast<int>(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    class Engine : public QPaintEngine {
    public:
        // Declaring every feature keeps QPainter from emulating operations itself, so text reaches
        // drawTextItem as text items.
        explicit Engine(TextRecorder *device) : QPaintEngine(AllFeatures), m_device(device) {}
        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState &state) override
        {
            // Only the transform is kept, because its vertical scale m22 turns a font size into
            // device pixels on the page, including any shrinking the renderer applies.
            if (state.state() & DirtyTransform)
                m_transform = state.transform();
        }
        void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
        void drawPath(const QPainterPath &) override {}
        void drawLines(const QLineF *, int) override {}
        void drawRects(const QRectF *, int) override {}
        void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
        void drawTextItem(const QPointF &, const QTextItem &item) override
        {
            // Takes the pixel size when the font has one and the point size otherwise, then
            // applies the painter's vertical scale. For example, a pixel size of 40 under a scale
            // of 0.5 is 20 device pixels, and 20 * 72 / 254 ≈ 5.67 points, which is below the
            // eight-point floor tested later.
            const double pixels = item.font().pixelSize() > 0 ? item.font().pixelSize() : item.font().pointSizeF();
            // Device pixels are tenths of a millimetre: points = tenths * 72 / 254.
            m_device->texts.append({item.text(), pixels * m_transform.m22() * 72 / 254});
        }
        Type type() const override { return User; }

    private:
        TextRecorder *m_device;
        QTransform m_transform;
    };
    // The engine is mutable because paintEngine() is const yet returns a non-const engine; it
    // holds a back pointer to this device so it can append to texts.
    mutable Engine m_engine{this};
};

class PrintRenderDatabase : public test::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // Each test starts from the demo data, and a failing script stops the test with the
        // database error.
        ASSERT_TRUE(database.runScript(test::sourcePath(u"db/demo.sql"_s))) << database.error().toStdString();
        // Forty more schedules, so that the printout runs over several pages.
        QStringList values;
        // Order numbers are padded to two digits, PO-T01 to PO-T40, and quantities run from 100 to
        // 4000 in steps of 100, all on one day and one machine.
        for (int i = 1; i <= 40; ++i)
            values << u"('2026-12-01', 'PO-T%1', '1号机', 'KX6101030', '%2', '张丽')"_s.arg(i, 2, 10, QChar(u'0'))
                          .arg(i * 100);
        execute(u"INSERT INTO cxpd (排单日期, 订单号, 机台号, 产品型号, 订单数量, 录入员) VALUES "_s +
                values.join(u','));
    }

    // The list's print button opens the print settings for that list, with empty texts.
    template <typename Window> void checkPrintButton()
    {
        Window window(context());
        auto *print = find<QPushButton>(window, "按钮打印");
        ASSERT_NE(print, nullptr);
        ASSERT_TRUE(print->isEnabled());
        print->click();
        // The settings window is found as a child of the schedule window, so the print button must
        // parent it there.
        auto *settings = window.template findChild<PrintSettingsWindow *>();
        ASSERT_NE(settings, nullptr);
        EXPECT_TRUE(settings->isVisible());
        for (const char *name : {"标题", "页眉", "页脚"})
            EXPECT_EQ(find<QLineEdit>(*settings, name)->text(), QString()) << name;
        EXPECT_EQ(find<QPlainTextEdit>(*settings, "备注")->toPlainText(), QString());
        // The stored rows per page still shows as 25, while the stored title, header, footer and
        // remark do not.
        EXPECT_EQ(find<QLineEdit>(*settings, "行数")->text(), u"25"_s);
        // The printed columns are the schedule list's titles.
        auto *columns = find<QListWidget>(*settings, "显示列表框");
        // Every list column is offered as a printable column, and item 1 carries the list's header
        // 1.
        ASSERT_EQ(columns->count(), window.list()->columnCount());
        EXPECT_EQ(columns->item(1)->text(), window.list()->listModel()->headers().value(1));
    }
};

}  // namespace

TEST_F(PrintRenderDatabase, TheScheduleListPrintsToPdfWithTitlesFootersAndTotal)
{
    ui::MouldingScheduleWindow window(context());
    const PrintSource source = printSourceOf(*window.list());
    // 42 rows: the forty inserted by SetUp plus two from the demo data.
    ASSERT_EQ(source.rows.size(), 42);
    const qsizetype order = source.titles.indexOf(u"订单号"_s);
    const qsizetype product = source.titles.indexOf(u"产品型号"_s);
    const qsizetype quantity = source.titles.indexOf(u"订单数量"_s);
    // Requiring > 0 rejects indexOf's -1 and keeps these columns distinct from column 0, which
    // settings.columns lists first.
    ASSERT_TRUE(order > 0 && product > 0 && quantity > 0);

    PrintSettings settings;
    settings.columns = {0, static_cast<int>(order), static_cast<int>(product), static_cast<int>(quantity)};
    settings.sequence = true;
    settings.title = u"成型排单一览"_s;
    settings.headerParts = {u"东莞工厂"_s, u"成型部"_s, u"十二月"_s};
    settings.footerParts = {u"制表张三"_s, u"审核李四"_s};
    // At 20 rows a page, the 42 rows give pages of 20, 20 and 2, hence the three pages asserted
    // below.
    settings.rowsPerPage = 20;
    settings.summary = SummaryMode::Total;
    settings.colours = {2, QColor(222, 223, 206), QColor(239, 239, 222), Qt::white};
    settings.pageNumberAt = 3;
    settings.centre = true;
    BuiltGrid built = buildPrintGrid(source, settings);
    // These four columns fit the paper, so applyPageSettings is not asked to shrink (last argument
    // false).
    ASSERT_TRUE(built.fitsPage);
    applyPageSettings(built.grid, settings, built.width, false);

    QTemporaryDir dir;
    const QString pdf = dir.filePath(u"schedule.pdf"_s);
    ASSERT_TRUE(printGridToPdf(built.grid, pdf));
    // 20 rows and a footer, 20 and a footer, then 2 rows, the total and the last footer.
    ASSERT_EQ(pdfPages(pdf), 3);
    // The title, header parts, column titles, footer parts and both page-number texts must appear
    // on every page, with 第n matching the page.
    for (int page = 1; page <= 3; ++page) {
        const QString text = pageText(pdf, page);
        for (const QString &expected : {u"成型排单一览"_s, u"东莞工厂"_s, u"十二月"_s, u"序号"_s, u"订单号"_s,
                                        u"产品型号"_s, u"制表张三"_s, u"审核李四"_s, u"第%1"_s.arg(page), u"共3"_s})
            EXPECT_TRUE(text.contains(expected)) << page << " lacks " << expected.toStdString();
    }
    EXPECT_TRUE(pageText(pdf, 1).contains(u"15000"_s));
    // 4000 is the fortieth inserted quantity, so it appears on the last page only, and the total
    // line is printed once, after the final rows.
    EXPECT_TRUE(pageText(pdf, 3).contains(u"4000"_s));
    EXPECT_FALSE(pageText(pdf, 1).contains(u"4000"_s));
    EXPECT_TRUE(pageText(pdf, 3).contains(u"合计共42条记录"_s));
    EXPECT_FALSE(pageText(pdf, 2).contains(u"合计共"_s));
}

TEST_F(PrintRenderDatabase, AWideListShrinksToThePageWidth)
{
    ui::MouldingScheduleWindow window(context());
    const PrintSource source = printSourceOf(*window.list());
    PrintSettings settings;
    for (int c = 0; c < source.titles.size(); ++c)
        settings.columns << c;
    settings.title = u"全部列"_s;
    BuiltGrid built = buildPrintGrid(source, settings);
    // All columns together are wider than the page, so fitsPage is false and applyPageSettings is
    // told to shrink, which must bring printScale under 1.
    ASSERT_FALSE(built.fitsPage);
    applyPageSettings(built.grid, settings, built.width, true);
    ASSERT_LT(printScale(built.grid), 1.0);

    QTemporaryDir dir;
    const QString pdf = dir.filePath(u"wide.pdf"_s);
    ASSERT_TRUE(printGridToPdf(built.grid, pdf));
    // Pages are laid out as body slices times column bands, so the PDF's page count must equal
    // their product.
    const int pages = static_cast<int>(pageBodies(built.grid).size() * pageColumns(built.grid).size());
    ASSERT_EQ(pdfPages(pdf), pages);
    const QString last = pageText(pdf, pages);
    // The last column is printed too, so nothing was cut at the right edge.
    EXPECT_TRUE(last.contains(u"录入员"_s)) << last.toStdString();
    EXPECT_TRUE(last.contains(u"全部列"_s));
}

TEST_F(PrintRenderDatabase, EveryColumnOfTheScheduleListPrintsAtEightPointsOrMore)
{
    ui::MouldingScheduleWindow window(context());
    const PrintSource source = printSourceOf(*window.list());
    PrintSettings settings;
    for (int c = 0; c < source.titles.size(); ++c)
        settings.columns << c;
    settings.title = u"全部列"_s;
    settings.pageNumberAt = 2;
    settings.footerParts = {u"制表"_s};
    // buildReadablePrintGrid changes the settings it is given, here turning the paper across, as
    // the next line checks.
    BuiltGrid built = buildReadablePrintGrid(source, settings);
    EXPECT_EQ(settings.orientation, 1);  // across the paper first
    // Shrinking is asked for only when the readable grid still does not fit.
    applyPageSettings(built.grid, settings, built.width, !built.fitsPage);

    TextRecorder recorder;
    // The callback runs at each page break, and counting from 1 gives the total compared below.
    paintPrintPages(built.grid, recorder, [&recorder] { ++recorder.pages; });
    ASSERT_FALSE(recorder.texts.isEmpty());
    QStringList drawn;
    for (const TextRecorder::Text &text : recorder.texts) {
        // Every drawn text must reach eight points after any scaling; 1e-6 allows for rounding.
        EXPECT_GE(text.points, 8 - 1e-6) << text.text.toStdString();
        drawn << text.text;
    }
    // A text wrapped in its cell is drawn line by line.
    const QString all = drawn.join(QString()).remove(u' ');
    // Every column's title is printed on some page: nothing is left off at the right edge.
    for (int c = 1; c <= built.grid.columnCount(); ++c)
        EXPECT_TRUE(all.contains(built.grid.text(3, c).remove(u' '))) << built.grid.text(3, c).toStdString();
    // The demo schedules start on different days: the planned quantities carry their dates.
    EXPECT_TRUE(all.contains(u"10日5148"_s)) << all.toStdString();
    EXPECT_TRUE(all.contains(u"16日2080"_s));
    // The page count is body slices times column bands, and with more than one band the columns
    // were split across pages.
    EXPECT_EQ(recorder.pages, pageBodies(built.grid).size() * pageColumns(built.grid).size());
    EXPECT_GT(pageColumns(built.grid).size(), 1);
}

TEST(PreviewProgress, ClosesWithThePreviewAndLetsTheGridGo)
{
    // A one-cell grid is enough, because this test concerns the window rather than the printout.
    PrintGrid grid = PrintGrid::emptyTemplate();
    grid.setText(1, 1, u"预览"_s);
    // The QPointer becomes null once WA_DeleteOnClose destroys the window, which is how the end of
    // the test sees it go.
    QPointer<PreviewProgressWindow> progress = new PreviewProgressWindow;
    progress->setAttribute(Qt::WA_DeleteOnClose);
    progress->show();
    progress->setGrid(grid);
    progress->openPreview();
    // The printer is looked for on a thread of its own: meanwhile the window says so.
    EXPECT_TRUE(progress->isVisible());
    EXPECT_EQ(progress->findChild<QLabel *>(u"标签1"_s)->text(), u"正在连接打印机，请稍等... ..."_s);
    EXPECT_EQ(progress->preview(), nullptr);
    // Waits up to 60 s for the printer lookup and the preview. Testing progress first avoids
    // touching a window that was already deleted.
    ASSERT_TRUE(QTest::qWaitFor([&] { return progress && progress->preview(); }, 60000));
    QPointer<QPrintPreviewDialog> preview = progress->preview();
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->windowTitle(), u"打印预览"_s);
    EXPECT_TRUE(preview->isVisible());
    EXPECT_FALSE(progress->isVisible());
    ASSERT_NE(progress->grid(), nullptr);
    // The zoom box shows a zoom above 100 % whole ("102.3%", not "02.3%").
    QComboBox *zoom = nullptr;
    // The editable combo box with a line edit is taken as the zoom box; if several match, the last
    // one found wins.
    for (QComboBox *box : preview->findChildren<QComboBox *>())
        zoom = box->isEditable() && box->lineEdit() ? box : zoom;
    ASSERT_NE(zoom, nullptr);
    QLineEdit *editor = zoom->lineEdit();
    // The room for text inside the editor's frame and padding, less the editor's own margin of 2 each side.
    QStyleOptionFrame frame;
    frame.initFrom(editor);
    // The frame width counts only when the editor draws a frame, as the style does when sizing the
    // contents rectangle.
    frame.lineWidth = editor->hasFrame() ? editor->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, editor) : 0;
    const int room = editor->style()->subElementRect(QStyle::SE_LineEditContents, &frame, editor).width() - 4;
    EXPECT_GE(room, editor->fontMetrics().horizontalAdvance(u"102.3%"_s)) << room;
    // Rejecting the preview must close both it and the progress window, so both QPointers turn
    // null within 5 s.
    preview->reject();
    EXPECT_TRUE(QTest::qWaitFor([&] { return progress.isNull() && preview.isNull(); }, 5000));
}

TEST_F(PrintRenderDatabase, ThePrintButtonOpensTheSettingsWithEmptyTexts)
{
    // A temporary QSettings path keeps these stored values apart from the real user settings for
    // the rest of the test.
    QTemporaryDir settingsDir;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
    StoredPrintSettings stored;
    stored.title = u"上次的标题"_s;
    stored.header = u"上次|页眉"_s;
    stored.footer = u"上次页脚"_s;
    stored.remark = u"上次备注"_s;
    stored.rowsPerPage = u"25"_s;
    storePrintSettings(*userPrintSettingsStore(), stored);

    // The same checks run for each of the three schedule windows.
    checkPrintButton<ui::MouldingScheduleWindow>();
    checkPrintButton<ui::TrimmingScheduleWindow>();
    checkPrintButton<ui::InspectionScheduleWindow>();
}
