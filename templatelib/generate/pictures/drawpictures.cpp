// Draws qualitypolicy.jpg (300 x 250), motto.jpg (484 x 300) and logo.png into the folder given as argument.
#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <cstdio>

namespace {

const QColor kInk(0x1b, 0x2f, 0x7a);       // dark blue of the pictures' characters
const QColor kBrushInk(0x14, 0x25, 0x5c);  // a little deeper for the calligraphy

// The serif CJK face reads more like writing than the sans; fall back to the sans where it is missing.
QString chineseFamily()
{
    const QStringList families = QFontDatabase::families();
    if (families.contains(QStringLiteral("Noto Serif CJK SC")))
        return QStringLiteral("Noto Serif CJK SC");
    return QStringLiteral("Noto Sans CJK SC");
}

QFont chineseFont(double pixelSize, int weight)
{
    QFont font(chineseFamily());
    font.setPixelSize(qRound(pixelSize));
    font.setWeight(static_cast<QFont::Weight>(weight));
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// Text centred on x with its baseline at y.
void drawCentred(QPainter &painter, const QString &text, double x, double baseline)
{
    const QFontMetricsF metrics(painter.font());
    painter.drawText(QPointF(x - metrics.horizontalAdvance(text) / 2, baseline), text);
}

QImage qualityPolicy()
{
    QImage image(300, 250, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(kInk);

    const double centre = image.width() / 2.0;
    const QFont heading = chineseFont(25, QFont::Bold);
    const QFont line = chineseFont(18, QFont::Bold);

    struct Line {
        QString text;
        bool isHeading;
        double baseline;
    };
    const Line lines[] = {
        {QStringLiteral("质量方针"), true, 34},
        {QStringLiteral("不接受不良　　不生产不良"), false, 66},
        {QStringLiteral("持续改善　　精益求精"), false, 95},
        {QStringLiteral("质量目标"), true, 137},
        {QStringLiteral("客户投诉抱怨率≤3%"), false, 169},
        {QStringLiteral("客户满意度≥85分"), false, 199},
        {QStringLiteral("产品交货达成率≥90%"), false, 229},
    };
    for (const Line &l : lines) {
        painter.setFont(l.isHeading ? heading : line);
        drawCentred(painter, l.text, centre, l.baseline);
    }
    // A short rule under each heading, like an underline drawn by hand.
    painter.setPen(QPen(kInk, 1.6, Qt::SolidLine, Qt::RoundCap));
    for (double y : {42.0, 145.0})
        painter.drawLine(QPointF(centre - 56, y), QPointF(centre + 56, y));
    return image;
}

QImage motto()
{
    QImage image(484, 300, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    // Pale blue paper, a shade lighter towards the middle.
    QRadialGradient ground(QPointF(image.width() * 0.45, image.height() * 0.5), image.width() * 0.7);
    ground.setColorAt(0, QColor(0xe6, 0xf1, 0xfb));
    ground.setColorAt(1, QColor(0xc9, 0xdf, 0xf3));
    painter.fillRect(image.rect(), ground);

    const QFont brush = chineseFont(78, QFont::Black);
    painter.setFont(brush);
    painter.setPen(kBrushInk);
    const QFontMetricsF metrics(brush);
    // The two lines are set slightly left of centre, the second a little to the right of the first, as a
    // calligrapher would place them.
    const double centre = image.width() * 0.46;
    const QString first = QStringLiteral("前路未远");
    const QString second = QStringLiteral("步履不停");
    painter.drawText(QPointF(centre - metrics.horizontalAdvance(first) / 2 - 14, 128), first);
    painter.drawText(QPointF(centre - metrics.horizontalAdvance(second) / 2 + 14, 236), second);

    // A small red seal after the second line.
    const QRectF seal(centre + metrics.horizontalAdvance(second) / 2 + 26, 196, 34, 40);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xb8, 0x2a, 0x22));
    painter.drawRoundedRect(seal, 3, 3);
    painter.setFont(chineseFont(15, QFont::Bold));
    painter.setPen(QColor(0xfb, 0xee, 0xe6));
    painter.drawText(seal.adjusted(0, 1, 0, 0), Qt::AlignCenter, QStringLiteral("华诺\n克印"));
    return image;
}

// The demo plant's mark: a blue disc with a white ring and the character 华.
QImage logo()
{
    // Drawn on a 120-unit square, stored at 96 pixels: twice the size it is shown at in the workbooks.
    QImage image(96, 96, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(image.width() / 120.0, image.height() / 120.0);

    QLinearGradient disc(0, 0, 0, 120);
    disc.setColorAt(0, QColor(0x2a, 0x62, 0xc9));
    disc.setColorAt(1, QColor(0x12, 0x33, 0x80));
    painter.setPen(Qt::NoPen);
    painter.setBrush(disc);
    painter.drawEllipse(QRectF(2, 2, 116, 116));
    painter.setPen(QPen(Qt::white, 5));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QRectF(12, 12, 96, 96));

    painter.setFont(chineseFont(58, QFont::Bold));
    painter.setPen(Qt::white);
    painter.drawText(QRectF(0, -4, 120, 120), Qt::AlignCenter, QStringLiteral("华"));
    return image;
}

}  // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: drawpictures <output folder>\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    bool ok = qualityPolicy().save(out.filePath(QStringLiteral("qualitypolicy.jpg")), "JPG", 92);
    ok = motto().save(out.filePath(QStringLiteral("motto.jpg")), "JPG", 85) && ok;
    ok = logo().save(out.filePath(QStringLiteral("logo.png")), "PNG") && ok;
    if (!ok) {
        std::fprintf(stderr, "drawpictures: could not write the pictures\n");
        return 1;
    }
    return 0;
}
