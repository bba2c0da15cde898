#include "output/printrenderer.h"

#include <QFile>
#include <QHash>
#include <QLabel>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QVBoxLayout>
#include <algorithm>

namespace varnok::output {

namespace {

constexpr double Padding = 10;   // between a cell's edge and its text
constexpr double LineWidth = 2;  // 0.2 mm
constexpr double PageNumberGap = 20;

QPageSize::PageSizeId pageSizeId(int paper)
{
    switch (static_cast<Paper>(paper)) {
    case Paper::A3:
        return QPageSize::A3;
    case Paper::A5:
        return QPageSize::A5;
    default:
        return QPageSize::A4;
    }
}

QFont cellFont(const PrintCell &cell)
{
    QFont font(cell.face);
    font.setFamilies({cell.face, QStringLiteral("Noto Serif CJK SC"), QStringLiteral("Noto Sans CJK SC")});
    font.setPixelSize(std::max(1, qRound(cell.fontSize)));
    font.setBold(cell.bold);
    return font;
}

// Draws one page's rows, starting at the table's top left.
void paintRows(QPainter &painter, const PrintGrid &grid, const QList<int> &rows)
{
    QList<double> left{0};
    for (int c = 1; c <= grid.columnCount(); ++c)
        left << left.last() + grid.columnWidth(c);
    QHash<int, double> top;
    QHash<int, int> position;
    double y = 0;
    for (int i = 0; i < rows.size(); ++i) {
        top[rows[i]] = y;
        position[rows[i]] = i;
        y += grid.rowHeight(rows[i]);
    }
    QPen pen(Qt::black, LineWidth);
    pen.setCapStyle(Qt::SquareCap);

    for (int i = 0; i < rows.size(); ++i) {
        const int r = rows[i];
        for (int c = 1; c <= grid.columnCount(); ++c) {
            const QRect block = grid.blockAt(r, c);
            // A merged block is drawn once, from its first row on this page and its first column.
            if (c != block.left())
                continue;
            if (r != block.top() && i > 0 && rows[i - 1] == r - 1 && block.contains(c, r - 1))
                continue;
            int lastRow = r;
            for (int k = i + 1; k < rows.size() && rows[k] == rows[k - 1] + 1 && rows[k] <= block.bottom(); ++k)
                lastRow = rows[k];
            const QRectF area(left[block.left() - 1], top[r], left[block.right()] - left[block.left() - 1],
                              top[lastRow] + grid.rowHeight(lastRow) - top[r]);
            const PrintCell &anchor = grid.cell(block.top(), block.left());
            if (anchor.background.isValid())
                painter.fillRect(area, anchor.background);
            if (!anchor.text.isEmpty()) {
                painter.setFont(cellFont(anchor));
                painter.setPen(anchor.textColour);
                painter.drawText(area.adjusted(Padding, Padding / 2, -Padding, -Padding / 2),
                                 int(anchor.alignment) | Qt::TextWordWrap, anchor.text);
            }
            // Edges on the block's outline, cell by cell.
            painter.setPen(pen);
            for (int row = r; row <= lastRow; ++row) {
                const double y0 = top[row], y1 = top[row] + grid.rowHeight(row);
                for (int col = block.left(); col <= block.right(); ++col) {
                    const PrintCell &cell = grid.cell(row, col);
                    const double x0 = left[col - 1], x1 = left[col];
                    if (col == block.left() && cell.left)
                        painter.drawLine(QPointF(x0, y0), QPointF(x0, y1));
                    if (col == block.right() && cell.right)
                        painter.drawLine(QPointF(x1, y0), QPointF(x1, y1));
                    if (row == r && cell.top)
                        painter.drawLine(QPointF(x0, y0), QPointF(x1, y0));
                    if (row == lastRow && cell.bottom)
                        painter.drawLine(QPointF(x0, y1), QPointF(x1, y1));
                }
            }
        }
    }
}

}  // namespace

void preparePrinter(QPrinter &printer, const PrintGrid &grid)
{
    const PrintPageSettings &page = grid.pageSettings();
    printer.setFullPage(true);
    printer.setPageLayout(QPageLayout(QPageSize(pageSizeId(page.paper)),
                                      page.orientation == 1 ? QPageLayout::Landscape : QPageLayout::Portrait,
                                      QMarginsF(0, 0, 0, 0)));
}

void paintPrintGrid(const PrintGrid &grid, QPrinter &printer)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return;
    const PrintPageSettings &page = grid.pageSettings();
    const double scale = printScale(grid);
    const double deviceUnit = printer.resolution() / 254.0;  // device pixels per tenth of a millimetre
    const QList<QList<int>> pages = pageBodies(grid);
    QList<int> headers;
    for (int r = 1; r <= std::min(grid.headerRows(), grid.rowCount()); ++r)
        headers << r;

    for (int p = 0; p < pages.size(); ++p) {
        if (p > 0)
            printer.newPage();
        painter.save();
        painter.scale(deviceUnit, deviceUnit);
        painter.translate(page.leftMargin, page.topMargin);
        painter.scale(scale, scale);
        if (page.pageNumberAt >= 1 && page.pageNumberAt <= 3) {
            QFont font(QStringLiteral("宋体"));
            font.setPixelSize(30);
            painter.setFont(font);
            painter.setPen(Qt::black);
            const Qt::Alignment side = page.pageNumberAt == 1   ? Qt::AlignLeft
                                       : page.pageNumberAt == 2 ? Qt::AlignHCenter
                                                                : Qt::AlignRight;
            painter.drawText(QRectF(0, -60 - PageNumberGap, grid.totalWidth(), 60), int(side | Qt::AlignBottom),
                             QStringLiteral("第 %1 页 / 共 %2 页").arg(p + 1).arg(pages.size()));
        }
        paintRows(painter, grid, headers + pages[p]);
        painter.restore();
    }
    painter.end();
}

bool printGridToPdf(const PrintGrid &grid, const QString &path)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    preparePrinter(printer, grid);
    QPainter probe;
    if (!probe.begin(&printer))
        return false;
    probe.end();
    paintPrintGrid(grid, printer);
    return QFile::exists(path);
}

PreviewProgressWindow::PreviewProgressWindow(QWidget *parent) : QWidget(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("PreviewProgressWindow"));
    setWindowTitle(QStringLiteral("请稍等"));
    auto *layout = new QVBoxLayout(this);
    auto *label = new QLabel(QStringLiteral("正在生成预览，请稍等... ..."), this);
    label->setObjectName(QStringLiteral("标签1"));
    layout->addWidget(label);
    setFixedSize(280, 60);
}

PreviewProgressWindow::~PreviewProgressWindow() = default;

void PreviewProgressWindow::setGrid(PrintGrid grid)
{
    m_grid = std::make_shared<PrintGrid>(std::move(grid));
}

QPrintPreviewDialog *PreviewProgressWindow::openPreview()
{
    hide();
    if (!m_grid)
        return nullptr;
    // The dialog keeps the printer and a share of the grid for as long as it lives.
    auto *printer = new QPrinter(QPrinter::HighResolution);
    preparePrinter(*printer, *m_grid);
    m_preview = new QPrintPreviewDialog(printer);
    m_preview->setAttribute(Qt::WA_DeleteOnClose);
    m_preview->setWindowTitle(QStringLiteral("打印预览"));
    connect(m_preview, &QObject::destroyed, [printer] { delete printer; });
    std::shared_ptr<const PrintGrid> grid = m_grid;
    connect(m_preview, &QPrintPreviewDialog::paintRequested, m_preview,
            [grid](QPrinter *target) { paintPrintGrid(*grid, *target); });
    connect(m_preview, &QDialog::finished, this, [this] {
        m_preview = nullptr;
        m_grid.reset();
        close();
        deleteLater();
    });
    m_preview->resize(1000, 720);
    m_preview->open();
    return m_preview;
}

}  // namespace varnok::output
