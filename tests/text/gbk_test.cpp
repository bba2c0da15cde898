/*
 * Checks the GBK helpers. toGbk and fromGbk must round-trip against fixed byte strings written in
 * hex, toGbk must refuse any text holding a character GBK cannot represent, and fromGbk must drop
 * bytes it cannot decode. gbkLength must count encoded bytes, and gbkLeft, gbkMid and gbkRight
 * must cut text at GBK byte positions without splitting a character. One test alternates failing
 * and succeeding conversions to show that a failure leaves nothing behind for the next call.
 */
#include "text/gbk.h"

#include <gtest/gtest.h>

#include <ostream>

// gtest picks up this overload when a failed EXPECT prints a QByteArray, showing space-separated
// hex in brackets instead of raw bytes.
static void PrintTo(const QByteArray &bytes, std::ostream *os)
{
    *os << '[' << bytes.toHex(' ').toStdString() << ']';
}

namespace varnok::text {
namespace {

// A code point outside the BMP, as its surrogate pair.
QString codePoint(char32_t cp)
{
    return QString::fromUcs4(&cp, 1);
}

// A text and its expected GBK bytes as hex, turned into bytes with QByteArray::fromHex, so the
// table holds only printable characters.
struct EncodingCase {
    QString text;
    const char *gbkHex;
};

// For each row, toGbk must succeed with exactly these bytes and fromGbk of them must give the text
// back. The 0x7E17 row checks that a trail byte which is also an ASCII value stays part of its
// pair in both directions.
TEST(GbkTest, EncodesAndDecodesBackToTheSameText)
{
    const EncodingCase cases[] = {
        {QString(), ""},
        {QStringLiteral("abc 123"), "61626320313233"},
        {QStringLiteral("°"), "a1e3"},
        {QStringLiteral("成型"), "b3c9d0cd"},
        {QStringLiteral("CR70°"), "43523730a1e3"},
        {QStringLiteral("拆边余单"), "b2f0b1dfd3e0b5a5"},
        {QString(QChar(0x7E17)), "bf5c"},  // its second byte is the backslash byte
        {QStringLiteral("a\nb"), "610a62"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const QByteArray expected = QByteArray::fromHex(c.gbkHex);
        const auto encoded = toGbk(c.text);
        ASSERT_TRUE(encoded.has_value());
        EXPECT_EQ(*encoded, expected);
        EXPECT_EQ(fromGbk(expected), c.text);
    }
}

// One unencodable character anywhere in the text makes toGbk return no value rather than a partial
// or substituted result. Unpaired surrogates count as unencodable too.
TEST(GbkTest, TextWithAnUnencodableCharacterHasNoGbkForm)
{
    const QString cases[] = {
        codePoint(U'\U0001F600'),                                 // emoji
        QStringLiteral("成型") + codePoint(U'\U0001F600') + "x",  // in the middle of good text
        QStringLiteral("\u20ac"),                                 // glibc's single byte 0x80, not GBK to the database
        QString(QChar(0xD800)),                                   // lone high surrogate
        QStringLiteral("a") + QChar(0xDC00),                      // lone low surrogate
        QStringLiteral("a") + codePoint(U'\U000E0041'),           // a tag, which iconv swallows silently
    };
    for (const auto &text : cases) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_FALSE(toGbk(text).has_value());
    }
}

// fromGbk has no failure result. Whatever it cannot decode is left out and decoding carries on, so
// text after a bad spot is kept, as the row with an unmapped pair between two good characters
// shows.
TEST(GbkTest, DecodingDropsInvalidAndTruncatedSequences)
{
    struct Case {
        const char *gbkHex;
        QString expected;
    };
    const Case cases[] = {
        {"41ff42", QStringLiteral("AB")},  // 0xFF is never valid
        {"41a1", QStringLiteral("A")},     // lead byte cut off at the end
        {"812041", QStringLiteral(" A")},  // bad trail: only the lead goes, the space stays
        {"aaa141", QStringLiteral("A")},   // well-formed but unmapped pair goes whole
        {"b3c9aaa1d0cd", QStringLiteral("成型")},
        {"a1e3a1", QStringLiteral("°")},
        {"ff", QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.gbkHex);
        EXPECT_EQ(fromGbk(QByteArray::fromHex(c.gbkHex)), c.expected);
    }
}

// Three rounds show that a failed conversion does not change the result of the one after it. A
// lone lead byte decodes to nothing and must not join the bytes of the following call.
TEST(GbkTest, AFailedConversionDoesNotDisturbTheNextOne)
{
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        EXPECT_FALSE(toGbk(QStringLiteral("成") + codePoint(U'\U0001F600')).has_value());
        EXPECT_EQ(toGbk(QStringLiteral("型")), QByteArray::fromHex("d0cd"));
        EXPECT_EQ(fromGbk(QByteArray::fromHex("b3")), QString());
        EXPECT_EQ(fromGbk(QByteArray::fromHex("d0cd")), QStringLiteral("型"));  // b3 d0 would be a character
    }
}

// gbkLength is the byte count of the GBK form. A character with no GBK form still counts as two
// bytes, so the length is defined for any text even where toGbk gives no value, as with the euro
// sign plus one ASCII digit making three.
TEST(GbkTest, LengthCountsGbkBytes)
{
    struct Case {
        QString text;
        int expected;
    };
    const Case cases[] = {
        {QString(), 0},
        {QStringLiteral("abc"), 3},
        {QStringLiteral("成型"), 4},
        {QStringLiteral("CR70°"), 6},
        {QStringLiteral("\u20ac5"), 3},  // the euro sign has no GBK form either
        {codePoint(U'\U0001F600'), 2},   // no GBK form: counts as two
        {QStringLiteral("a") + QChar(0xD800), 3},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(gbkLength(c.text), c.expected);
    }
}

// Offsets and counts are in GBK bytes, and a two-byte character is kept only if both of its bytes
// fall inside the range. Ranges past the end are clipped. A negative offset still counts the bytes
// before the start, so offset -1 with count 2 keeps just the first byte. A negative count gives
// empty text. An unencodable character slices as two bytes, so three bytes of a + emoji + b keep a
// and the emoji.
TEST(GbkTest, SlicesKeepOnlyWholeCharactersInsideTheByteRange)
{
    enum class Slice { Mid, Left, Right };
    struct Case {
        Slice slice;
        QString text;
        int offset;  // Mid only
        int count;
        QString expected;
    };
    const QString emoji = codePoint(U'\U0001F600');
    const Case cases[] = {
        {Slice::Right, QStringLiteral("CR70°"), 0, 4, QStringLiteral("70°")},
        {Slice::Right, QStringLiteral("CR70°"), 0, 2, QStringLiteral("°")},
        {Slice::Right, QStringLiteral("CR70°"), 0, 1, QString()},  // half of °
        {Slice::Right, QStringLiteral("CR70°"), 0, 10, QStringLiteral("CR70°")},
        {Slice::Right, QStringLiteral("CR70°"), 0, 0, QString()},
        {Slice::Right, QStringLiteral("成型A"), 0, 4, QStringLiteral("型A")},
        {Slice::Mid, QStringLiteral("KX1234013"), 2, 4, QStringLiteral("1234")},
        {Slice::Mid, QStringLiteral("KX1234013"), 6, 3, QStringLiteral("013")},
        {Slice::Mid, QStringLiteral("KX12"), 2, 4, QStringLiteral("12")},
        {Slice::Mid, QStringLiteral("KX12"), 9, 3, QString()},
        {Slice::Mid, QStringLiteral("成型A"), 1, 3, QStringLiteral("型")},  // 成 cut on the left
        {Slice::Mid, QStringLiteral("成型A"), 0, 3, QStringLiteral("成")},  // 型 cut on the right
        {Slice::Mid, QStringLiteral("成型A"), 2, 3, QStringLiteral("型A")},
        {Slice::Mid, QStringLiteral("abc"), -1, 2, QStringLiteral("a")},
        {Slice::Mid, QStringLiteral("abc"), 1, -1, QString()},
        {Slice::Left, QStringLiteral("成型A"), 0, 3, QStringLiteral("成")},
        {Slice::Left, QStringLiteral("成型A"), 0, 4, QStringLiteral("成型")},
        {Slice::Left, QStringLiteral("成型A"), 0, 99, QStringLiteral("成型A")},
        {Slice::Left, QStringLiteral("abc"), 0, -1, QString()},
        {Slice::Left, QStringLiteral("a") + emoji + "b", 0, 3, QStringLiteral("a") + emoji},
        {Slice::Left, QStringLiteral("a") + emoji + "b", 0, 2, QStringLiteral("a")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.text.toStdString() << " slice " << static_cast<int>(c.slice) << " offset "
                                        << c.offset << " count " << c.count);
        switch (c.slice) {
        case Slice::Mid:
            EXPECT_EQ(gbkMid(c.text, c.offset, c.count), c.expected);
            break;
        case Slice::Left:
            EXPECT_EQ(gbkLeft(c.text, c.count), c.expected);
            break;
        case Slice::Right:
            EXPECT_EQ(gbkRight(c.text, c.count), c.expected);
            break;
        }
    }
}

}  // namespace
}  // namespace varnok::text
