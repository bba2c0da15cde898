/*
 * Checks the number helpers. numberText must write doubles as plain decimal text, and
 * roundHalfAway and truncateToWhole must turn doubles into clamped qint64 values. toNumber and
 * bytesToNumber must read the leading number of a text or of its encoded bytes, and
 * startsWithNumber and isNumberText must classify texts. wholeOf must truncate a text's number,
 * and nearlyEqual must compare with a tolerance. gbk.h supplies GBK bytes, which bytesToNumber
 * must read exactly as it reads the UTF-8 bytes of the same text.
 */
#include "text/numbertext.h"
#include "text/gbk.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <ostream>

namespace varnok::text {
namespace {

// The qint64 limits that out-of-range doubles must clamp to.
constexpr qint64 kMax = std::numeric_limits<qint64>::max();
constexpr qint64 kMin = std::numeric_limits<qint64>::min();

// Values are rounded to 13 significant digits and then written in full positional form. Large
// numbers gain trailing zeros, tiny ones gain leading zeros, and trailing fractional zeros and a
// bare point are dropped. 100/49 is 2.0408163265306..., whose 13 digits round to 2.040816326531.
// Negative zero, NaN and infinity all give 0.
TEST(NumberTextTest, WritesAtMostThirteenSignificantDigitsWithoutExponent)
{
    struct Case {
        double value;
        QString expected;
    };
    const Case cases[] = {
        {392, QStringLiteral("392")},
        {100.0 / 49, QStringLiteral("2.040816326531")},
        {12.1, QStringLiteral("12.1")},
        {50.0, QStringLiteral("50")},
        {-12.5, QStringLiteral("-12.5")},
        {1e15, QStringLiteral("1000000000000000")},
        {123456789012345678.0, QStringLiteral("123456789012300000")},
        {-1e20, QStringLiteral("-100000000000000000000")},
        {0.0001, QStringLiteral("0.0001")},
        {1e-7, QStringLiteral("0.0000001")},
        {-2.5e-10, QStringLiteral("-0.00000000025")},
        {1.0 / 3, QStringLiteral("0.3333333333333")},
        {2.0 / 3, QStringLiteral("0.6666666666667")},
        {0.1 + 0.2, QStringLiteral("0.3")},
        {9999999999999.5, QStringLiteral("10000000000000")},  // rounding carries into a new digit
        {0.0, QStringLiteral("0")},
        {-0.0, QStringLiteral("0")},
        {std::nan(""), QStringLiteral("0")},
        {std::numeric_limits<double>::infinity(), QStringLiteral("0")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "value " << c.value);
        EXPECT_EQ(numberText(c.value), c.expected);
    }
}

// Halves round away from zero, and a value within 1e-12 below a half counts as the half. Products
// such as -0.145 * 100 therefore round as their decimal value would. Out-of-range values clamp to
// the qint64 limits, and NaN gives 0.
TEST(NumberTextTest, RoundsHalvesAwayFromZero)
{
    struct Case {
        double value;
        qint64 expected;
    };
    const Case cases[] = {
        {2.5, 3},
        {-2.5, -3},
        {0.5, 1},
        {-0.5, -1},
        {2.4999999999995, 3},  // within 1e-12 below the half
        {-2.4999999999995, -3},
        {1.005 * 1000, 1005},  // 1004.9999999999999
        {-0.145 * 100, -15},
        {2.4999999999985, 2},  // more than 1e-12 below
        {2.49, 2},
        {-2.49, -2},
        {0.49, 0},
        {2.6, 3},
        {-2.6, -3},
        {3.0, 3},
        {0.0, 0},
        {1e30, kMax},
        {-1e30, kMin},
        {std::nan(""), 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "value " << c.value);
        EXPECT_EQ(roundHalfAway(c.value), c.expected);
    }
}

// Drops the fraction toward zero, so -2.9 gives -2 and -0.5 gives 0. Huge values clamp to kMax or
// kMin, and NaN gives 0.
TEST(NumberTextTest, TruncatesTowardZero)
{
    struct Case {
        double value;
        qint64 expected;
    };
    const Case cases[] = {
        {2.9, 2}, {-2.9, -2}, {0.99, 0}, {-0.5, 0}, {7.0, 7}, {1e300, kMax}, {-1e300, kMin}, {std::nan(""), 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "value " << c.value);
        EXPECT_EQ(truncateToWhole(c.value), c.expected);
    }
}

// toNumber skips leading spaces, takes one optional sign and then digits with at most one decimal
// point, and stops at the first other character. So 1.2.3 reads 1.2, and 1e3 reads 1 because
// exponents are not read. Text with no digit before the stop gives 0, and only ASCII digits count.
TEST(NumberTextTest, ReadsTheLeadingNumericPart)
{
    struct Case {
        QString text;
        double expected;
    };
    const Case cases[] = {
        {QStringLiteral("392"), 392},    {QStringLiteral("12.5kg"), 12.5},
        {QStringLiteral("-3"), -3},      {QStringLiteral("+4"), 4},
        {QStringLiteral(" 7"), 7},       {QStringLiteral("  -8.25元"), -8.25},
        {QStringLiteral("30-12.5"), 30}, {QStringLiteral(".5"), 0.5},
        {QStringLiteral("-.5"), -0.5},   {QStringLiteral("5."), 5},
        {QStringLiteral("1.2.3"), 1.2},  {QStringLiteral("0012"), 12},
        {QStringLiteral("1e3"), 1},      {QStringLiteral("2.040816326531"), 2.040816326531},
        {QStringLiteral("abc"), 0},      {QString(), 0},
        {QStringLiteral("-"), 0},        {QStringLiteral("."), 0},
        {QStringLiteral("- 5"), 0},      {QStringLiteral("--5"), 0},
        {QStringLiteral("x12"), 0},      {QStringLiteral("１２"), 0},  // full-width digits are not digits here
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_DOUBLE_EQ(toNumber(c.text), c.expected);
    }
}

// Cells come off the wire as GBK bytes: read as bytes, a text gives what toNumber gives, or asks to
// be decoded when a non-ASCII character (perhaps a full-width space) comes before its number.
TEST(NumberTextTest, ReadsTheLeadingNumberOfBytesAsOfTheirText)
{
    // std::nullopt marks texts that the byte reader must refuse. Every other row must also match
    // toNumber of the same text.
    struct Case {
        QString text;
        std::optional<double> expected;
    };
    const Case cases[] = {
        {QStringLiteral("392"), 392},
        {QStringLiteral("  -8.25元"), -8.25},
        {QStringLiteral("12.5公斤"), 12.5},
        {QStringLiteral("\t+4\r\n"), 4},
        {QStringLiteral("1.2.3"), 1.2},
        {QStringLiteral("-.5"), -0.5},
        {QStringLiteral("1e3"), 1},
        {QString(), 0},
        {QStringLiteral(" "), 0},
        {QStringLiteral("abc"), 0},
        {QStringLiteral("- 5"), 0},
        {QStringLiteral("-二"), 0},
        {QStringLiteral("1") + QString(400, QLatin1Char('0')), std::numeric_limits<double>::infinity()},
        {QStringLiteral("二十"), std::nullopt},
        {QStringLiteral("１２"), std::nullopt},
        {QStringLiteral("\u30007"), std::nullopt},  // a full-width space, which toNumber skips
        {QStringLiteral(" \u3000 7"), std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // Each row is GBK text, so toGbk must succeed. The inner loop then feeds both the GBK
        // bytes and the UTF-8 bytes, and both must give the same result. A non-ASCII character met
        // while skipping leading space gives nullopt, while one met after a sign or digit just
        // ends the number, so -二 gives 0.
        const std::optional<QByteArray> gbk = toGbk(c.text);
        ASSERT_TRUE(gbk);
        for (const QByteArray &bytes : {*gbk, c.text.toUtf8()}) {
            const std::optional<double> read = bytesToNumber(bytes);
            ASSERT_EQ(read.has_value(), c.expected.has_value());
            if (read) {
                EXPECT_EQ(*read, *c.expected);
                EXPECT_EQ(*read, toNumber(c.text));
            }
        }
    }
    // toNumber reads past a full-width space, so a byte reader that stopped there would disagree
    // with it. That is why those rows expect nullopt.
    EXPECT_EQ(toNumber(QStringLiteral("\u30007")), 7);
}

// True when, after optional leading spaces and one optional sign, a digit comes either at once or
// right after a decimal point. A lone sign or point, a doubled sign, a space after the sign or a
// full-width digit is not a number start.
TEST(NumberTextTest, TellsWhetherATextStartsWithANumber)
{
    for (const char *text : {"392", "8分", " -3", "+4", ".5", "-.5", "5.", "30-12.5"})
        EXPECT_TRUE(startsWithNumber(QString::fromUtf8(text))) << text;
    for (const char *text : {"", "abc", ".", "-", "- 5", "--5", "x12", "°80", "１２"})
        EXPECT_FALSE(startsWithNumber(QString::fromUtf8(text))) << text;
}

// The whole text, less surrounding spaces, must be one sign, digits and at most one point. A
// suffix, an inner space, an exponent or full-width digits make it false, and so does empty or
// blank text.
TEST(NumberTextTest, TellsWhetherTheWholeTextIsANumber)
{
    for (const char *text : {"392", " -3.5 ", "+4", ".5", "5.", "0"})
        EXPECT_TRUE(isNumberText(QString::fromUtf8(text))) << text;
    for (const char *text : {"", " ", "2千", "12abc", "1.2.3", "8分", ".", "-", "- 5", "1 000", "１２", "1e5"})
        EXPECT_FALSE(isNumberText(QString::fromUtf8(text))) << text;
}

// Digits beyond the double range give signed infinity, and a value below the smallest double gives
// 0.
TEST(NumberTextTest, HugeAndTinyTextsStayInRange)
{
    const QString huge = QStringLiteral("1") + QString(400, QLatin1Char('0'));
    EXPECT_EQ(toNumber(huge), std::numeric_limits<double>::infinity());
    EXPECT_EQ(toNumber(QStringLiteral("-") + huge), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(toNumber(QStringLiteral("0.") + QString(400, QLatin1Char('0')) + "1"), 0.0);
}

// numberText output must read back through toNumber to the same double within gtest's four-ULP
// tolerance. 2.040816326531 already has 13 significant digits, so writing it loses nothing.
TEST(NumberTextTest, WrittenNumbersReadBack)
{
    const double values[] = {392, 2.040816326531, -12.1, 0.0001, 1e15};
    for (const double value : values) {
        SCOPED_TRACE(testing::Message() << "value " << value);
        EXPECT_DOUBLE_EQ(toNumber(numberText(value)), value);
    }
}

// The rows match truncating toNumber's reading toward zero: 12.9 and -12.9 lose their fractions, a
// unit suffix is ignored, and unreadable or empty text gives 0.
TEST(NumberTextTest, WholeOfTruncatesTheTextsNumber)
{
    struct Case {
        QString text;
        qint64 expected;
    };
    const Case cases[] = {
        {QStringLiteral("12.9"), 12},
        {QStringLiteral("-12.9"), -12},
        {QStringLiteral("7件"), 7},
        {QStringLiteral("abc"), 0},
        {QString(), 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(wholeOf(c.text), c.expected);
    }
}

// nearlyEqual is symmetric and accepts a gap of 5e-8 but not 2e-7, so its tolerance lies between
// the two. 1e-8 counts as equal to 0, so the check cannot be purely relative.
TEST(NumberTextTest, ComparesWithinTolerance)
{
    struct Case {
        double a;
        double b;
        bool expected;
    };
    const Case cases[] = {
        {1.0, 1.0, true},         {1.0, 1.0 + 5e-8, true}, {1.0 + 5e-8, 1.0, true}, {1.0, 1.0 + 2e-7, false},
        {1.0 + 2e-7, 1.0, false}, {0.1 + 0.2, 0.3, true},  {1e-8, 0.0, true},       {-1.0, 1.0, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " vs " << c.b);
        EXPECT_EQ(nearlyEqual(c.a, c.b), c.expected);
    }
}

}  // namespace
}  // namespace varnok::text
