#include "output/printrenderer.h"

#include <QApplication>
#include <QFile>
#include <QHash>
#include <QLabel>
#include <QComboBox>
#include <QLineEdit>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPointer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <thread>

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

// The cell's font, never printing below MinimumPrintedFont at the page's scale.
QFont cellFont(const PrintCell &cell, double scale)
{
    QFont font(cell.face);
    font.setFamilies({cell.face, QStringLiteral("Noto Serif CJK SC"), QStringLiteral("Noto Sans CJK SC")});
    const int readable = static_cast<int>(std::ceil(MinimumPrintedFont / scale - 1e-9));
    font.setPixelSize(std::max({1, qRound(cell.fontSize), readable}));
    font.setBold(cell.bold);
    return font;
}

// Draws one page's rows of the columns first..last, starting at the page's top left. A merged
// block that runs over the page's side is drawn up to it.
void paintRows(QPainter &painter, const PrintGrid &grid, const QList<int> &rows, int first, int last, double scale)
{
    QList<double> left(first, 0.0);  // left[c - 1] is where column c begins
    for (int c = first; c <= last; ++c)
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
        for (int c = first; c <= last; ++c) {
            const QRect whole = grid.blockAt(r, c);
            const QRect block(QPoint(std::max(whole.left(), first), whole.top()),
                              QPoint(std::min(whole.right(), last), whole.bottom()));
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
            const PrintCell &anchor = grid.cell(whole.top(), whole.left());
            if (anchor.background.isValid())
                painter.fillRect(area, anchor.background);
            if (!anchor.text.isEmpty()) {
                painter.setFont(cellFont(anchor, scale));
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
                    if (col == whole.left() && cell.left)
                        painter.drawLine(QPointF(x0, y0), QPointF(x0, y1));
                    if (col == whole.right() && cell.right)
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

// The dialog's zoom box is sized for seven narrow characters; with the skin's padding and the
// Chinese font's digits "102.3%" scrolls out of it to "02.3%". Room for the longest zoom text.
void fitZoomBox(QPrintPreviewDialog &preview)
{
    for (QComboBox *box : preview.findChildren<QComboBox *>()) {
        if (!box->isEditable() || !box->lineEdit())
            continue;
        const int text = box->lineEdit()->fontMetrics().horizontalAdvance(QStringLiteral("1000.0%"));
        // Padding and border of the box and its editor, and the drop-down button.
        box->setMinimumWidth(text + 48);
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

void paintPrintPages(const PrintGrid &grid, QPaintDevice &device, const std::function<void()> &newPage)
{
    QPainter painter;
    if (!painter.begin(&device))
        return;
    const PrintPageSettings &page = grid.pageSettings();
    const double scale = printScale(grid);
    const double deviceUnit = device.logicalDpiX() / 254.0;  // device pixels per tenth of a millimetre
    const QList<QList<int>> pages = pageBodies(grid);
    const QList<std::pair<int, int>> across = pageColumns(grid);
    const qsizetype total = pages.size() * across.size();
    QList<int> headers;
    for (int r = 1; r <= std::min(grid.headerRows(), grid.rowCount()); ++r)
        headers << r;

    int number = 0;
    for (const QList<int> &body : pages)
        for (const auto &[first, last] : across) {
            if (number++ > 0)
                newPage();
            double width = 0;
            for (int c = first; c <= last; ++c)
                width += grid.columnWidth(c);
            painter.save();
            painter.scale(deviceUnit, deviceUnit);
            painter.translate(page.leftMargin, page.topMargin);
            painter.scale(scale, scale);
            if (page.pageNumberAt >= 1 && page.pageNumberAt <= 3) {
                PrintCell numberCell;
                numberCell.fontSize = 30;
                painter.setFont(cellFont(numberCell, scale));
                painter.setPen(Qt::black);
                const Qt::Alignment side = page.pageNumberAt == 1   ? Qt::AlignLeft
                                           : page.pageNumberAt == 2 ? Qt::AlignHCenter
                                                                    : Qt::AlignRight;
                painter.drawText(QRectF(0, -60 - PageNumberGap, width, 60), int(side | Qt::AlignBottom),
                                 QStringLiteral("第 %1 页 / 共 %2 页").arg(number).arg(total));
            }
            paintRows(painter, grid, headers + body, first, last, scale);
            painter.restore();
        }
    painter.end();
}

void paintPrintGrid(const PrintGrid &grid, QPrinter &printer)
{
    paintPrintPages(grid, printer, [&printer] { printer.newPage(); });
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
    m_label = new QLabel(QStringLiteral("正在生成预览，请稍等... ..."), this);
    m_label->setObjectName(QStringLiteral("标签1"));
    layout->addWidget(m_label);
    setFixedSize(280, 60);
}

PreviewProgressWindow::~PreviewProgressWindow() = default;

void PreviewProgressWindow::setGrid(PrintGrid grid)
{
    m_grid = std::make_shared<PrintGrid>(std::move(grid));
}

void PreviewProgressWindow::openPreview()
{
    if (!m_grid) {
        hide();
        return;
    }
    m_label->setText(QStringLiteral("正在连接打印机，请稍等... ..."));
    show();
    // Making a printer asks the print system for the default printer, which may take long to
    // answer (a print server that does not reply): on a thread of its own, while this window
    // shows why the preview is not there yet.
    const QPointer<PreviewProgressWindow> self(this);
    std::thread([self] {
        auto *printer = new QPrinter(QPrinter::HighResolution);
        QMetaObject::invokeMethod(
            qApp,
            [self, printer] {
                if (self)
                    self->showPreview(printer);
                else
                    delete printer;
            },
            Qt::QueuedConnection);
    }).detach();
}

void PreviewProgressWindow::showPreview(QPrinter *printer)
{
    hide();
    // The dialog keeps the printer and a share of the grid for as long as it lives.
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
    fitZoomBox(*m_preview);
    m_preview->resize(1000, 720);
    m_preview->open();
}

}  // namespace varnok::output
