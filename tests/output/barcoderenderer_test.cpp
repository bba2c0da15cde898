#include "output/barcoderenderer.h"

#include "output/code128.h"

#include <gtest/gtest.h>

#include <cmath>

namespace varnok::output {
namespace {

bool isBlack(QRgb pixel)
{
    return qRed(pixel) < 60 && qGreen(pixel) < 60 && qBlue(pixel) < 60;
}

bool isWhite(QRgb pixel)
{
    return pixel == qRgb(255, 255, 255) || pixel == qRgba(255, 255, 255, 255);
}

// Text in red (also its anti-aliased edges on white): clearly more red than green.
bool isReddish(QRgb pixel)
{
    return qRed(pixel) > 150 && qRed(pixel) - qGreen(pixel) > 60;
}

struct Extent {
    int left = -1, right = -1, top = -1, bottom = -1;
    bool found() const { return left >= 0; }
};

template <typename Pred> Extent extentOf(const QImage &image, Pred pred, int fromRow = 0)
{
    Extent e;
    for (int y = fromRow; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (!pred(image.pixel(x, y)))
                continue;
            if (!e.found()) {
                e = {x, x, y, y};
                continue;
            }
            e.left = qMin(e.left, x);
            e.right = qMax(e.right, x);
            e.top = qMin(e.top, y);
            e.bottom = qMax(e.bottom, y);
        }
    }
    return e;
}

QList<QRgb> row(const QImage &image, int y)
{
    QList<QRgb> pixels;
    for (int x = 0; x < image.width(); ++x)
        pixels.append(image.pixel(x, y));
    return pixels;
}

TEST(RenderBarsTest, SizeIsThreePixelsAModulePlusMargins)
{
    struct Case {
        const char *pattern;
        int barHeight;
        int width;
    };
    const Case cases[] = {
        {"2331112", 110, 13 * 3 + 20},
        {"211214", 150, 11 * 3 + 20},
        {"11", 50, 2 * 3 + 20},
        {"211214111323131123113141112232131321"
         "2331112",
         110, 79 * 3 + 20},
        {"", 110, 20},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.pattern);
        const QImage bars = renderBars(QString::fromLatin1(c.pattern), c.barHeight);
        EXPECT_EQ(bars.width(), c.width);
        EXPECT_EQ(bars.height(), 150);
    }
}

TEST(RenderBarsTest, BarsAreBlackColumnsFromXTenAndSpacesStayWhite)
{
    // 2 3 3 1 1 1 2: bar 10-15, space 16-24, bar 25-33, space 34-36, bar 37-39, space 40-42, bar 43-48
    const QImage bars = renderBars(QStringLiteral("2331112"), 110);
    struct Case {
        int x;
        bool black;
    };
    const Case cases[] = {
        {0, false},  {9, false},  {10, true},  {15, true},  {16, false}, {24, false},
        {25, true},  {33, true},  {34, false}, {36, false}, {37, true},  {39, true},
        {40, false}, {42, false}, {43, true},  {48, true},  {49, false}, {58, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "x " << c.x);
        EXPECT_EQ(isBlack(bars.pixel(c.x, 1)), c.black);
        EXPECT_EQ(isBlack(bars.pixel(c.x, 60)), c.black);
        EXPECT_TRUE(isBlack(bars.pixel(c.x, 1)) || isWhite(bars.pixel(c.x, 1)));
    }
}

TEST(RenderBarsTest, BarsRunFromRowOneToTheBarHeight)
{
    struct Case {
        int barHeight;
        int y;
        bool black;
    };
    const Case cases[] = {
        {110, 0, false}, {110, 1, true}, {110, 110, true}, {110, 111, false}, {110, 149, false},
        {150, 0, false}, {150, 1, true}, {150, 149, true}, {50, 50, true},    {50, 51, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "bar height " << c.barHeight << ", row " << c.y);
        const QImage bars = renderBars(QStringLiteral("211214"), c.barHeight);
        EXPECT_EQ(isBlack(bars.pixel(10, c.y)), c.black);  // first bar
        EXPECT_FALSE(isBlack(bars.pixel(16, c.y)));        // the space after it
    }
}

TEST(DrawCode128Test, DrawsNothingForTextsItCannotEncode)
{
    const QString cases[] = {QStringLiteral("中文型号"), QStringLiteral("KX中12"), QStringLiteral("A\tB"), QString(),
                             QStringLiteral("  ")};
    for (const auto &text : cases) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_TRUE(drawCode128(text, QSize(300, 120)).isNull());
    }
}

TEST(DrawCode128Test, DrawsNothingOnAnEmptyBoard)
{
    EXPECT_TRUE(drawCode128(QStringLiteral("KX1234013"), QSize(0, 0)).isNull());
    EXPECT_TRUE(drawCode128(QStringLiteral("KX1234013"), QSize(300, 0)).isNull());
}

TEST(DrawCode128Test, PictureHasTheBoardSize)
{
    const QSize cases[] = {{300, 120}, {150, 60}, {600, 240}, {301, 97}};
    for (const QSize &board : cases) {
        SCOPED_TRACE(testing::Message() << board.width() << "x" << board.height());
        for (const bool hide : {false, true})
            EXPECT_EQ(drawCode128(QStringLiteral("KX1234013"), board, Qt::black, 14, hide).size(), board);
    }
}

TEST(DrawCode128Test, BarsAreStretchedOverTheWholeBoardWithoutGrey)
{
    const QString text = QStringLiteral("KX1234013");
    const int barsWidth = code128Modules(encodeCode128(text).pattern) * 3 + 20;
    for (const QSize &board : {QSize(300, 120), QSize(600, 240), QSize(200, 100)}) {
        SCOPED_TRACE(testing::Message() << board.width() << "x" << board.height());
        const QImage picture = drawCode128(text, board, Qt::black, 14, true);
        const double scale = double(board.width()) / barsWidth;
        const Extent bars = extentOf(picture, isBlack);
        ASSERT_TRUE(bars.found());
        // first bar column at 10 and last at width - 11 in the unstretched bars
        EXPECT_NEAR(bars.left, 10 * scale, 1.5);
        EXPECT_NEAR(bars.right, (barsWidth - 10) * scale - 1, 1.5);
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x)
                ASSERT_TRUE(isWhite(picture.pixel(x, y)) || picture.pixel(x, y) == qRgb(0, 0, 0))
                    << "grey at " << x << "," << y;
        }
    }
}

TEST(DrawCode128Test, HiddenTextLetsBarsRunFullHeight)
{
    const QImage picture = drawCode128(QStringLiteral("KX1234013"), QSize(300, 120), Qt::red, 14, true);
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(row(picture, picture.height() - 1), row(picture, 2));
    EXPECT_FALSE(extentOf(picture, isReddish).found());
}

TEST(DrawCode128Test, WhiteTextIsLikeHiddenText)
{
    const QString text = QStringLiteral("KX1234013");
    EXPECT_EQ(drawCode128(text, QSize(300, 120), Qt::white, 14, false),
              drawCode128(text, QSize(300, 120), Qt::black, 14, true));
}

TEST(DrawCode128Test, ShownTextSitsCentredInAWhiteStripUnderTheBars)
{
    const QSize board(300, 120);
    const QImage picture = drawCode128(QStringLiteral("KX1234013"), board, Qt::red, 14, false);
    ASSERT_FALSE(picture.isNull());

    const Extent text = extentOf(picture, isReddish);
    ASSERT_TRUE(text.found());
    const Extent bars = extentOf(picture, isBlack);
    ASSERT_TRUE(bars.found());
    EXPECT_LT(bars.bottom, text.top);                                     // text under the bars
    EXPECT_GT(text.top, board.height() / 2);                              // in the lower part
    EXPECT_NEAR((text.left + text.right) / 2.0, board.width() / 2.0, 4);  // centred
    EXPECT_GT(text.right - text.left, 40);                                // nine characters, readable
    EXPECT_GT(text.bottom - text.top, 8);
    // no bar reaches into the strip
    for (int y = text.top - 2; y < board.height(); ++y) {
        for (int x = 0; x < board.width(); ++x)
            ASSERT_FALSE(isBlack(picture.pixel(x, y))) << "bar at " << x << "," << y;
    }
    // the bars themselves still reach most of the board's width and the top
    EXPECT_LT(bars.top, 3);
    EXPECT_GT(bars.right - bars.left, board.width() * 3 / 4);
}

TEST(DrawCode128Test, PrintsTheTextWithItsSpacesButEncodesItWithout)
{
    const QSize board(300, 120);
    const QImage plain = drawCode128(QStringLiteral("AB12"), board, Qt::red);
    const QImage spaced = drawCode128(QStringLiteral("A B 1 2"), board, Qt::red);
    ASSERT_FALSE(plain.isNull());
    ASSERT_FALSE(spaced.isNull());
    EXPECT_EQ(row(plain, 20), row(spaced, 20));
    const Extent plainText = extentOf(plain, isReddish);
    const Extent spacedText = extentOf(spaced, isReddish);
    ASSERT_TRUE(plainText.found());
    ASSERT_TRUE(spacedText.found());
    EXPECT_GT(spacedText.right - spacedText.left, plainText.right - plainText.left + 6);
}

TEST(DrawCode128Test, FontSizeBelowOnePrintsAtEleven)
{
    const QString text = QStringLiteral("KX1234013");
    const QSize board(300, 120);
    const QImage eleven = drawCode128(text, board, Qt::red, 11);
    EXPECT_EQ(drawCode128(text, board, Qt::red, 0), eleven);
    EXPECT_EQ(drawCode128(text, board, Qt::red, -5), eleven);

    const Extent small = extentOf(eleven, isReddish);
    const Extent large = extentOf(drawCode128(text, board, Qt::red, 16), isReddish);
    ASSERT_TRUE(small.found());
    ASSERT_TRUE(large.found());
    EXPECT_GT(large.right - large.left, small.right - small.left);
}

}  // namespace
}  // namespace varnok::output
