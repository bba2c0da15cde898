/*
 * Checks the Code 128 encoder against the symbology's width table, its set B character values, how
 * text splits into set B and set C runs, and the full value list with start, check and stop
 * symbols. A pattern is a string of bar and space widths in modules, one digit per element,
 * starting with a bar. A local decoder reads encoded values back the way a scanner would. The
 * round trip then shows that the values, the pattern and the text without its spaces all agree.
 */
#include "output/code128.h"

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>

namespace varnok::output {

// gtest finds this overload by argument-dependent lookup in the segment's own namespace, so it
// must sit in varnok::output and not in the anonymous namespace. Failing comparisons then print
// segments as "B:text" or "C:text". Any kind other than B prints as C.
static void PrintTo(const Code128Segment &segment, std::ostream *os)
{
    *os << (segment.kind == Code128Set::B ? "B:" : "C:") << segment.text.toStdString();
}

namespace {

constexpr auto B = Code128Set::B;
constexpr auto C = Code128Set::C;

// One integer per character, e.g. "212222" gives 2,1,2,2,2,2; a non-digit character gives
// QChar::digitValue's -1.
QList<int> digitsOf(const QString &pattern)
{
    QList<int> digits;
    for (const QChar c : pattern)
        digits.append(c.digitValue());
    return digits;
}

// Samples data values, the three start symbols 103 to 105 and the seven-element stop 106.
TEST(Code128PatternTest, MatchesThePublishedTable)
{
    struct Case {
        int value;
        const char *pattern;
    };
    const Case cases[] = {
        {0, "212222"},   {1, "222122"},   {12, "112232"},  {16, "123122"},  {17, "123221"},  {33, "111323"},
        {34, "131123"},  {43, "112331"},  {56, "331121"},  {76, "221114"},  {94, "131141"},  {99, "113141"},
        {100, "114131"}, {101, "311141"}, {103, "211412"}, {104, "211214"}, {105, "211232"}, {106, "2331112"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "value " << c.value);
        EXPECT_EQ(code128Pattern(c.value), QString::fromLatin1(c.pattern));
    }
}

// Values below kCode128Stop are all the data and start symbols; the stop is left out because it
// has seven elements. Bars are elements 0, 2 and 4.
TEST(Code128PatternTest, EverySymbolHasThreeBarsAndThreeSpacesOverElevenModules)
{
    for (int value = 0; value < kCode128Stop; ++value) {
        SCOPED_TRACE(testing::Message() << "value " << value);
        const QList<int> widths = digitsOf(code128Pattern(value));
        ASSERT_EQ(widths.size(), 6);
        int sum = 0;
        for (const int w : widths) {
            EXPECT_GE(w, 1);
            EXPECT_LE(w, 4);
            sum += w;
        }
        EXPECT_EQ(sum, 11);
        // Parity rule of the symbology: the bars cover an even number of modules.
        EXPECT_EQ((widths[0] + widths[2] + widths[4]) % 2, 0);
    }
}

// Summing the digits and calling code128Modules must agree, so code128Modules is checked on a
// seven-element pattern too.
TEST(Code128PatternTest, StopHasFourBarsOverThirteenModules)
{
    const QList<int> widths = digitsOf(code128Pattern(kCode128Stop));
    ASSERT_EQ(widths.size(), 7);
    int sum = 0;
    for (const int w : widths)
        sum += w;
    EXPECT_EQ(sum, 13);
    EXPECT_EQ(code128Modules(code128Pattern(kCode128Stop)), 13);
}

// 108 six-element symbols of widths 1 to 4 over 11 modules with even bars exist; the table, the stop symbol
// (the stop pattern without its last bar) and the reverse stop (the stop read backwards) use each exactly once.
TEST(Code128PatternTest, TableUsesEveryPossibleSymbolOnce)
{
    // Every six-element combination of widths 1 to 4 is produced by reading n in base 4, each
    // digit plus one being a width: n = 0 gives "111111", whose sum of 6 is rejected.
    std::set<std::string> possible;
    for (int n = 0; n < 4096; ++n) {
        int w[6];
        int rest = n;
        int sum = 0;
        std::string text;
        for (int &width : w) {
            width = rest % 4 + 1;
            rest /= 4;
            sum += width;
            text += char('0' + width);
        }
        if (sum == 11 && (w[0] + w[2] + w[4]) % 2 == 0)
            possible.insert(text);
    }
    // 108 is the 106 table symbols 0 to 105 plus the stop's first six elements plus the reverse
    // stop's first six.
    ASSERT_EQ(possible.size(), 108u);

    // A multiset keeps duplicates, so a symbol used twice makes used.size() exceed possible.size()
    // and fails the first comparison.
    std::multiset<std::string> used;
    for (int value = 0; value < kCode128Stop; ++value)
        used.insert(code128Pattern(value).toStdString());
    const QString stop = code128Pattern(kCode128Stop);
    // For the stop "2331112" this adds "233111".
    used.insert(stop.left(6).toStdString());
    // Reversed, the stop reads "2111332", whose first six elements are "211133".
    QString reversed;
    for (auto it = stop.crbegin(); it != stop.crend(); ++it)
        reversed.append(*it);
    used.insert(reversed.left(6).toStdString());

    EXPECT_EQ(used.size(), possible.size());
    EXPECT_EQ(std::set<std::string>(used.begin(), used.end()), possible);
}

TEST(Code128PatternTest, NoPatternOutsideTheTable)
{
    // 107 is one past the stop.
    for (const int value : {-1, 107, 1000}) {
        SCOPED_TRACE(testing::Message() << "value " << value);
        EXPECT_TRUE(code128Pattern(value).isEmpty());
    }
}

// Values are the UTF-16 code minus 0x20 over 0x20 to 0x7F, e.g. 'A' (0x41) gives 33 and 0x7F gives
// 95. Control characters, Latin-1, CJK, the ideographic space and full-width letters give -1.
TEST(Code128SetBTest, GivesThePublishedValues)
{
    struct Case {
        char16_t character;
        int value;
    };
    const Case cases[] = {
        {u' ', 0},  {u'!', 1},  {u'0', 16}, {u'9', 25},  {u'<', 28},   {u'>', 30},   {u'A', 33},  {u'K', 43},
        {u'X', 56}, {u'Z', 58}, {u'a', 65}, {u'l', 76},  {u'~', 94},   {0x7F, 95},   {u'\t', -1}, {0x1F, -1},
        {0x00, -1}, {0x80, -1}, {0xE9, -1}, {u'中', -1}, {0x3000, -1}, {0xFF21, -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << int(c.character));
        EXPECT_EQ(code128SetBValue(QChar(c.character)), c.value);
    }
}

// Digit pairs go to set C, and an odd digit run leaves one digit to set B. "12345" gives C "1234"
// and then B "5". In "A123" the first digit stays with the letter: B "A1", then C "23". A lone
// digit after a letter starts a set B segment of its own, so "A1" gives two B segments side by
// side. Empty text gives no segments.
TEST(Code128SegmentTest, SplitsIntoSetBAndSetCRuns)
{
    struct Case {
        const char *text;
        QList<Code128Segment> segments;
    };
    const QList<Case> cases = {
        {"AB12", {{B, "AB"}, {C, "12"}}},
        {"123456", {{C, "123456"}}},
        {"12345", {{C, "1234"}, {B, "5"}}},
        {"A123B", {{B, "A"}, {C, "12"}, {B, "3B"}}},
        {"A123", {{B, "A1"}, {C, "23"}}},
        {"KX1234013", {{B, "KX1"}, {C, "234013"}}},
        {"12A34", {{C, "12"}, {B, "A"}, {C, "34"}}},
        {"123A", {{C, "12"}, {B, "3A"}}},
        {"AB", {{B, "AB"}}},
        {"12", {{C, "12"}}},
        {"5", {{B, "5"}}},
        {"1A", {{B, "1A"}}},
        {"A1", {{B, "A"}, {B, "1"}}},
        {"A1B", {{B, "A"}, {B, "1B"}}},
        {"A1B23", {{B, "A"}, {B, "1B"}, {C, "23"}}},
        {"X12345Y", {{B, "X"}, {C, "1234"}, {B, "5Y"}}},
        {"", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(segmentCode128(QString::fromLatin1(c.text)), c.segments);
    }
}

TEST(Code128EncodeTest, GivesStartDataCheckAndStop)
{
    struct Case {
        QString text;
        QList<int> values;
    };
    // Check symbols worked out by hand: (start + sum of position × value) mod 103.
    const Case cases[] = {
        {"AB12", {104, 33, 34, 99, 12, 35, 106}},
        {"123456", {105, 12, 34, 56, 44, 106}},
        {"12345", {105, 12, 34, 100, 21, 54, 106}},
        {"A123B", {104, 33, 99, 12, 100, 19, 34, 40, 106}},
        {"A123", {104, 33, 17, 99, 23, 45, 106}},
        {"l<>", {104, 76, 28, 30, 17, 106}},
        {"KX1234013", {104, 43, 56, 17, 99, 23, 40, 13, 19, 106}},
        {"12A34", {105, 12, 100, 33, 99, 34, 55, 106}},
        {"5", {104, 21, 22, 106}},
        {"A1", {104, 33, 17, 68, 106}},
        {"A1B", {104, 33, 17, 34, 67, 106}},
        {QStringLiteral("\x7f"), {104, 95, 96, 106}},
        // spaces are left out of the bars
        {"A B 1 2", {104, 33, 34, 99, 12, 35, 106}},
        {" 123456 ", {105, 12, 34, 56, 44, 106}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // For "5": 104 + 1 × 21 = 125, and 125 mod 103 = 22. For "AB12": 104 + 33 + 2 × 34 + 3 ×
        // 99 + 4 × 12 = 550, and 550 mod 103 = 35. 99 switches to set C, 100 switches back to set
        // B, and a digit in set B is its character value, e.g. '1' = 17.
        const Code128Encoding encoding = encodeCode128(c.text);
        EXPECT_TRUE(encoding.ok);
        EXPECT_EQ(encoding.values, c.values);
    }
}

// The pattern is the concatenation of each value's pattern. Six symbols of 11 modules plus the
// stop's 13 make 79.
TEST(Code128EncodeTest, PatternIsThePublishedPatternsOfTheValues)
{
    const Code128Encoding encoding = encodeCode128(QStringLiteral("AB12"));
    ASSERT_TRUE(encoding.ok);
    // START B, A, B, CODE C, 12, check 35, STOP
    EXPECT_EQ(encoding.pattern, QStringLiteral("211214"
                                               "111323"
                                               "131123"
                                               "113141"
                                               "112232"
                                               "131321"
                                               "2331112"));
    EXPECT_EQ(code128Modules(encoding.pattern), 6 * 11 + 13);
}

// Any character without a set B value refuses the whole text. So does text that is empty or holds
// only spaces, as nothing is left once spaces are dropped. A refusal leaves both values and
// pattern empty.
TEST(Code128EncodeTest, RefusesTextsOutsideSetB)
{
    const QString cases[] = {
        QStringLiteral("中文"),     QStringLiteral("KX中12"), QStringLiteral("型号 12"),
        QStringLiteral("\t12"),     QStringLiteral("A\nB"),   QStringLiteral("café"),
        QStringLiteral("AB\u3000"), QString(QChar(0x80)),     QString(),
        QStringLiteral("   "),
    };
    for (const auto &text : cases) {
        SCOPED_TRACE(text.toStdString());
        const Code128Encoding encoding = encodeCode128(text);
        EXPECT_FALSE(encoding.ok);
        EXPECT_TRUE(encoding.values.isEmpty());
        EXPECT_TRUE(encoding.pattern.isEmpty());
    }
}

// Reads the values back as a scanner would; empty with a reason in *error when they are not a valid symbol.
QString decode(const QList<int> &values, std::string *error)
{
    // The smallest valid list is start, check and stop.
    if (values.size() < 3 || values.last() != kCode128Stop) {
        *error = "no stop";
        return {};
    }
    // The start counts with weight 1; each data value counts with its position, from 1 up to size
    // minus 3.
    int checksum = values.first();
    for (qsizetype i = 1; i < values.size() - 2; ++i)
        checksum += int(i) * values[i];
    // The check symbol sits just before the stop.
    if (checksum % 103 != values[values.size() - 2]) {
        *error = "wrong check symbol";
        return {};
    }
    // The start value alone picks the first set: 105 gives set C and 104 gives set B.
    bool setC = false;
    if (values.first() == kCode128StartC)
        setC = true;
    else if (values.first() != kCode128StartB) {
        *error = "not START B or START C";
        return {};
    }
    QString text;
    for (qsizetype i = 1; i < values.size() - 2; ++i) {
        const int v = values[i];
        if (setC) {
            // In set C, 100 switches to set B. A value below 100 becomes two digits with a leading
            // zero, e.g. 7 gives "07".
            if (v == kCode128CodeB)
                setC = false;
            else if (v < 100)
                text += QString::number(v / 10) + QString::number(v % 10);
            else {
                *error = "unexpected value in set C";
                return {};
            }
        } else {
            // In set B, 99 switches to set C, and a value up to 95 is the character 0x20 plus the
            // value.
            if (v == kCode128CodeC)
                setC = true;
            else if (v <= 95)
                text += QChar(char16_t(0x20 + v));
            else {
                *error = "unexpected value in set B (100 is FNC4 there)";
                return {};
            }
        }
    }
    return text;
}

// The texts force odd digit runs ("007", "X0Y00Z000"), runs of several lengths, punctuation and
// spaces, so many switch paths are decoded. The expected text is the input with its spaces
// removed.
TEST(Code128EncodeTest, ScansBackToTheTextWithoutSpaces)
{
    const QString cases[] = {
        "KX-1234013", "A1B2C3",     "007",    "1",         "a1b22c333d4444", "~!@#$%^&*()_+{}|:\"<>?",
        "PJJ123C",    "12 34 5",    "99999",  "X0Y00Z000", "0123456789",     "GB/T 528-2009",
        "9A",         "R-12.5 x 3", "A1B23C", "1a1a1a1a",
    };
    for (const auto &text : cases) {
        SCOPED_TRACE(text.toStdString());
        const Code128Encoding encoding = encodeCode128(text);
        ASSERT_TRUE(encoding.ok);
        std::string error;
        EXPECT_EQ(decode(encoding.values, &error), QString(text).remove(QLatin1Char(' ')));
        EXPECT_EQ(error, "");
        QString pattern;
        for (const int v : encoding.values)
            pattern += code128Pattern(v);
        EXPECT_EQ(encoding.pattern, pattern);
    }
}

}  // namespace
}  // namespace varnok::output
