#include "output/barcoderenderer.h"

#include "output/code128.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

namespace varnok::output {

namespace {

constexpr int kPixelsPerModule = 3;
constexpr int kMargin = 10;

// The board is measured in pixels; pinning 96 dpi keeps a font size in points the same pixel height
// on every screen, so the text always fits under the bars of a 300 × 120 board.
constexpr int kDotsPerMeter = 3780;

}  // namespace

QImage renderBars(const QString &pattern, int barHeight)
{
    const int width = code128Modules(pattern) * kPixelsPerModule + 2 * kMargin;
    QImage bars(width, kBarcodeBitmapHeight, QImage::Format_RGB32);
    bars.fill(Qt::white);
    const int lastRow = qMin(barHeight, kBarcodeBitmapHeight - 1);
    int x = kMargin;
    bool bar = true;
    for (const QChar c : pattern) {
        const int columns = qMax(c.digitValue(), 0) * kPixelsPerModule;
        if (bar) {
            for (int y = 1; y <= lastRow; ++y) {
                auto *line = reinterpret_cast<QRgb *>(bars.scanLine(y));
                for (int i = 0; i < columns; ++i)
                    line[x + i] = qRgb(0, 0, 0);
            }
        }
        x += columns;
        bar = !bar;
    }
    return bars;
}

QImage drawCode128(const QString &text, QSize board, QColor textColour, int fontSize, bool hideText)
{
    const Code128Encoding encoding = encodeCode128(text);
    if (!encoding.ok || board.isEmpty())
        return {};

    const bool fullHeight = hideText || textColour.rgb() == qRgb(255, 255, 255);
    const QImage bars = renderBars(encoding.pattern, fullHeight ? kBarcodeBitmapHeight : kBarcodeBarsWithText);

    QImage picture(board, QImage::Format_RGB32);
    picture.setDotsPerMeterX(kDotsPerMeter);
    picture.setDotsPerMeterY(kDotsPerMeter);
    picture.fill(Qt::white);

    QPainter painter(&picture);
    // Nearest neighbour: a smoothed stretch turns bar edges grey and scanners misread them.
    painter.drawImage(0, 0, bars.scaled(board, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    if (!fullHeight) {
        QFont font(QStringLiteral("Noto Sans CJK SC"));
        font.setPointSize(fontSize < 1 ? 11 : fontSize);
        painter.setFont(font);
        const QFontMetrics metrics(font, &picture);
        const int textWidth = metrics.horizontalAdvance(text);
        const int textHeight = metrics.height();
        const int stripTop = board.height() - textHeight - 2;
        painter.fillRect(QRect(0, stripTop, board.width(), board.height() - stripTop), Qt::white);
        painter.setPen(textColour);
        painter.drawText(QRect(board.width() / 2 - textWidth / 2, board.height() - textHeight, textWidth, textHeight),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip, text);
    }
    painter.end();
    return picture;
}

}  // namespace varnok::output
