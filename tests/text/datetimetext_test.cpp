/*
 * Checks the date and number text helpers with gtest tables: each test fills a local array of
 * cases and loops over it, and SCOPED_TRACE names the row so a failed EXPECT shows which case
 * broke. formatDateTime is covered for one-letter standard patterns, custom letter runs, Chinese
 * month and weekday names and the 12-hour dial. zeroPad, chineseNumber and durationText are
 * covered for their numeric rules, and fillDatePlaceholders for its two-letter placeholders.
 * plainDateText, parsePlainDateText, parseIsoDate, isoDateText and dateOfText are covered for
 * writing dates and reading them back. The shared kMorning value has a single-digit month, hour,
 * minute and second, so padding differences show in the output.
 */
#include "text/datetimetext.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>

namespace varnok::text {
namespace {

// Builds a local date-time from its parts. Hour, minute and second default to zero, so a call with
// only year, month and day gives midnight, which plainDateText writes without a time part.
QDateTime at(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second));
}

// One row for checkFormats: formatting time with pattern must give exactly expected.
struct FormatCase {
    QDateTime time;
    QString pattern;
    QString expected;
};

// Walks a half-open range so each test can pass std::begin and std::end of a local array. The
// trace quotes the pattern so leading spaces, as in " d", stay visible, and prints the time in ISO
// form.
void checkFormats(const FormatCase *begin, const FormatCase *end)
{
    for (auto c = begin; c != end; ++c) {
        SCOPED_TRACE(testing::Message() << "pattern \"" << c->pattern.toStdString() << "\" at "
                                        << c->time.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(formatDateTime(c->time, c->pattern), c->expected);
    }
}

// 2017-08-19 is a Saturday.
const QDateTime kMorning = at(2017, 8, 19, 9, 5, 3);

// A pattern that is exactly one of these letters names a whole fixed layout. Upper and lower M
// give the same month-day text, and upper and lower Y the same year-month text, while g drops the
// month's leading zero but keeps the hour's. The last row checks G with a two-digit afternoon
// hour, which stays on the 24-hour clock.
TEST(FormatDateTimeTest, StandardPatternsExpand)
{
    const FormatCase cases[] = {
        {kMorning, QStringLiteral("G"), QStringLiteral("2017-08-19 09:05:03")},
        {kMorning, QStringLiteral("D"), QStringLiteral("2017年08月19日")},
        {kMorning, QStringLiteral("d"), QStringLiteral("2017-08-19")},
        {kMorning, QStringLiteral("T"), QStringLiteral("09:05:03")},
        {kMorning, QStringLiteral("t"), QStringLiteral("09:05")},
        {kMorning, QStringLiteral("f"), QStringLiteral("2017年08月19日 09:05")},
        {kMorning, QStringLiteral("F"), QStringLiteral("2017年08月19日 09:05:03")},
        {kMorning, QStringLiteral("g"), QStringLiteral("2017-8-19 09:05")},
        {kMorning, QStringLiteral("M"), QStringLiteral("08月19日")},
        {kMorning, QStringLiteral("m"), QStringLiteral("08月19日")},
        {kMorning, QStringLiteral("Y"), QStringLiteral("2017年08月")},
        {kMorning, QStringLiteral("y"), QStringLiteral("2017年08月")},
        {at(2017, 1, 2, 14, 0, 0), QStringLiteral("G"), QStringLiteral("2017-01-02 14:00:00")},
    };
    checkFormats(std::begin(cases), std::end(cases));
}

// A standard letter counts only when it is the entire pattern. With anything around it, each
// letter falls back to the custom rules, and letters that start no run, such as D, G, Y and S, are
// copied as they are. So dd gives the day, " d" gives a space and the day, and D:dd keeps the D.
TEST(FormatDateTimeTest, OnlyTheWholePatternIsStandard)
{
    const FormatCase cases[] = {
        {kMorning, QStringLiteral("dd"), QStringLiteral("19")},
        {kMorning, QStringLiteral("GG"), QStringLiteral("GG")},
        {kMorning, QStringLiteral("H:m"), QStringLiteral("9:5")},  // m inside a pattern is the minute
        {kMorning, QStringLiteral(" d"), QStringLiteral(" 19")},
        {kMorning, QStringLiteral("DY S"), QStringLiteral("DY S")},
        {kMorning, QStringLiteral("D:dd"), QStringLiteral("D:19")},
    };
    checkFormats(std::begin(cases), std::end(cases));
}

// Whatever the time, the standard d layout must equal the custom yyyy-MM-dd output, so a change to
// either side shows here. The rows cover a one-digit month and day and a time just before
// midnight.
TEST(FormatDateTimeTest, ShortDPatternMatchesTheLongForm)
{
    const QDateTime times[] = {kMorning, at(2005, 1, 2), at(1999, 12, 31, 23, 59, 59)};
    for (const auto &time : times) {
        SCOPED_TRACE(time.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(formatDateTime(time, QStringLiteral("d")), formatDateTime(time, QStringLiteral("yyyy-MM-dd")));
    }
}

// The length of a run picks its output. y is the year modulo 100 without padding, yy is the same
// padded to two digits, and three or more y give the full year. M, MM and longer give the month
// plain, padded and as a Chinese month name. d and dd give the day, ddd the short weekday and four
// or more the long one. H, h, m and s give the bare number alone and two padded digits for any
// longer run. Text with none of the seven letters passes through, and an empty pattern gives empty
// text.
TEST(FormatDateTimeTest, CustomRunsSelectTheirOutputByLength)
{
    const FormatCase cases[] = {
        {kMorning, QStringLiteral("yyyy-MM-dd"), QStringLiteral("2017-08-19")},
        {kMorning, QStringLiteral("yyyy年M月d日 dddd"), QStringLiteral("2017年8月19日 星期六")},
        {kMorning, QStringLiteral("H:mm"), QStringLiteral("9:05")},
        {kMorning, QStringLiteral("y/yy/yyy/yyyyy"), QStringLiteral("17/17/2017/2017")},
        {at(2005, 3, 4), QStringLiteral("[y]"), QStringLiteral("[5]")},
        {at(2005, 3, 4), QStringLiteral("[yy]"), QStringLiteral("[05]")},
        {at(2000, 3, 4), QStringLiteral("[y]"), QStringLiteral("[0]")},
        {kMorning, QStringLiteral("M|MM|MMM|MMMM"), QStringLiteral("8|08|八月|八月")},
        {kMorning, QStringLiteral("d|dd|ddd|dddd|ddddd"), QStringLiteral("19|19|六|星期六|星期六")},
        {kMorning, QStringLiteral("H|HH|HHH"), QStringLiteral("9|09|09")},
        {kMorning, QStringLiteral("h|hh|hhh"), QStringLiteral("9|09|09")},
        {kMorning, QStringLiteral("m|mm|mmm"), QStringLiteral("5|05|05")},
        {kMorning, QStringLiteral("s|ss|sss"), QStringLiteral("3|03|03")},
        {kMorning, QStringLiteral("HH:mm:ss"), QStringLiteral("09:05:03")},
        // Any of the seven letters is a run, even inside words; there is no escape.
        {kMorning, QStringLiteral("Today is"), QStringLiteral("To19a17 i3")},
        {kMorning, QStringLiteral("年月日 12,+"), QStringLiteral("年月日 12,+")},
        {kMorning, QString(), QString()},
    };
    checkFormats(std::begin(cases), std::end(cases));
}

// expected[month - 1] maps the one-based month to the zero-based array. Months ten to twelve check
// the two- and three-character numerals.
TEST(FormatDateTimeTest, MonthInChineseNumerals)
{
    const QString expected[] = {
        QStringLiteral("一月"), QStringLiteral("二月"), QStringLiteral("三月"),   QStringLiteral("四月"),
        QStringLiteral("五月"), QStringLiteral("六月"), QStringLiteral("七月"),   QStringLiteral("八月"),
        QStringLiteral("九月"), QStringLiteral("十月"), QStringLiteral("十一月"), QStringLiteral("十二月"),
    };
    for (int month = 1; month <= 12; ++month) {
        SCOPED_TRACE(month);
        EXPECT_EQ(formatDateTime(at(2017, month, 1), QStringLiteral("MMM")), expected[month - 1]);
    }
}

// Seven consecutive days starting on a Sunday check two things: the weekday table's first entry is
// Sunday, and the long form is the short name after a fixed prefix. 13 + offset stays within the
// month, so every constructed date is valid.
TEST(FormatDateTimeTest, WeekdayStartsOnSunday)
{
    // 2017-08-13 is a Sunday.
    const QString shortNames[] = {
        QStringLiteral("日"), QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三"),
        QStringLiteral("四"), QStringLiteral("五"), QStringLiteral("六"),
    };
    for (int offset = 0; offset < 7; ++offset) {
        const QDateTime time = at(2017, 8, 13 + offset);
        SCOPED_TRACE(time.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(formatDateTime(time, QStringLiteral("ddd")), shortNames[offset]);
        EXPECT_EQ(formatDateTime(time, QStringLiteral("dddd")), QStringLiteral("星期") + shortNames[offset]);
    }
}

// h and hh use a 12-hour dial on which hour 0 stays 0 and hour 12 stays 12, while hours 13 to 23
// drop by twelve. For example, 13 gives 1 and 01, and 23 gives 11. The minute of 30 never shows,
// because the patterns hold only h runs.
TEST(FormatDateTimeTest, TwelveHourDialKeepsMidnightAndNoon)
{
    struct Case {
        int hour;
        QString h;
        QString hh;
    };
    const Case cases[] = {
        {0, QStringLiteral("0"), QStringLiteral("00")},   {1, QStringLiteral("1"), QStringLiteral("01")},
        {11, QStringLiteral("11"), QStringLiteral("11")}, {12, QStringLiteral("12"), QStringLiteral("12")},
        {13, QStringLiteral("1"), QStringLiteral("01")},  {23, QStringLiteral("11"), QStringLiteral("11")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.hour);
        const QDateTime time = at(2017, 8, 19, c.hour, 30);
        EXPECT_EQ(formatDateTime(time, QStringLiteral("h")), c.h);
        EXPECT_EQ(formatDateTime(time, QStringLiteral("hh")), c.hh);
    }
}

TEST(FormatDateTimeTest, InvalidTimeGivesNoText)
{
    // A default-constructed QDateTime is invalid, and formatting it yields empty text.
    EXPECT_TRUE(formatDateTime(QDateTime(), QStringLiteral("yyyy")).isEmpty());
}

// zeroPad pads to width with leading zeros and then keeps only the last width digits, so 123 at
// width 2 gives 23 and 2017 at width 2 gives 17. A width of zero or less gives empty text.
TEST(ZeroPadTest, PadsThenKeepsTheRightmostDigits)
{
    struct Case {
        qint64 number;
        int width;
        QString expected;
    };
    const Case cases[] = {
        {7, 2, QStringLiteral("07")},
        {123, 2, QStringLiteral("23")},
        {2017, 2, QStringLiteral("17")},
        {5, 4, QStringLiteral("0005")},
        {0, 2, QStringLiteral("00")},
        {42, 5, QStringLiteral("00042")},
        {2017, 4, QStringLiteral("2017")},
        {12, 0, QString()},
        {12, -1, QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.number << " width " << c.width);
        EXPECT_EQ(zeroPad(c.number, c.width), c.expected);
    }
}

// Digits are grouped in four-place blocks named 万 and 亿. A single 零 marks a gap of zero places,
// but not when the next block starts at its thousands place, so 10001000 is 一千万一千 while 10000100
// is 一千万零一百. 一十 loses its 一 only at the very start, so 100000 is 十万 but 100010 ends in 零一十. When
// the part above 亿 reaches 万, it is written as its own number before 亿, as 1000100000000 shows.
// Negatives, down to the smallest qint64, get the 负 prefix.
TEST(ChineseNumberTest, WritesSimplifiedNumerals)
{
    struct Case {
        qint64 number;
        QString expected;
    };
    const Case cases[] = {
        {0, QStringLiteral("零")},
        {1, QStringLiteral("一")},
        {9, QStringLiteral("九")},
        {10, QStringLiteral("十")},
        {11, QStringLiteral("十一")},
        {12, QStringLiteral("十二")},
        {20, QStringLiteral("二十")},
        {21, QStringLiteral("二十一")},
        {99, QStringLiteral("九十九")},
        {100, QStringLiteral("一百")},
        {101, QStringLiteral("一百零一")},
        {110, QStringLiteral("一百一十")},  // only a leading 一十 is shortened
        {111, QStringLiteral("一百一十一")},
        {1000, QStringLiteral("一千")},
        {1005, QStringLiteral("一千零五")},
        {1010, QStringLiteral("一千零一十")},
        {1050, QStringLiteral("一千零五十")},
        {1100, QStringLiteral("一千一百")},
        {9999, QStringLiteral("九千九百九十九")},
        {10000, QStringLiteral("一万")},
        {10001, QStringLiteral("一万零一")},
        {10010, QStringLiteral("一万零一十")},
        {10100, QStringLiteral("一万零一百")},
        {11000, QStringLiteral("一万一千")},
        {100000, QStringLiteral("十万")},
        {100010, QStringLiteral("十万零一十")},
        {110000, QStringLiteral("十一万")},
        {1000000, QStringLiteral("一百万")},
        {10001000, QStringLiteral("一千万一千")},
        {10000100, QStringLiteral("一千万零一百")},
        {99999999, QStringLiteral("九千九百九十九万九千九百九十九")},
        {100000000, QStringLiteral("一亿")},
        {100000001, QStringLiteral("一亿零一")},
        {120000000, QStringLiteral("一亿二千万")},
        {1000000000, QStringLiteral("十亿")},
        {1000100000000, QStringLiteral("一万零一亿")},
        {-1, QStringLiteral("负一")},
        {-10, QStringLiteral("负十")},
        {-101, QStringLiteral("负一百零一")},
        {std::numeric_limits<qint64>::min(),
         QStringLiteral("负九百二十二亿三千三百七十二万零三百六十八亿五千四百七十七万五千八百零八")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(chineseNumber(c.number), c.expected);
    }
}

// The rows treat count as seconds: 80 gives 01:20 and 4530 gives 01:15:30. Below 3600 the text is
// two-digit minutes and seconds, and from 3600 on it is hours, minutes and seconds, with hours
// growing past two digits at 360000. Zero alone gets the three-field form.
TEST(DurationTextTest, MinutesAsClockText)
{
    struct Case {
        qint64 count;
        QString expected;
    };
    const Case cases[] = {
        {0, QStringLiteral("00:00:00")},    {1, QStringLiteral("00:01")},       {5, QStringLiteral("00:05")},
        {9, QStringLiteral("00:09")},       {10, QStringLiteral("00:10")},      {59, QStringLiteral("00:59")},
        {60, QStringLiteral("01:00")},      {80, QStringLiteral("01:20")},      {600, QStringLiteral("10:00")},
        {3599, QStringLiteral("59:59")},    {3600, QStringLiteral("01:00:00")}, {3601, QStringLiteral("01:00:01")},
        {4530, QStringLiteral("01:15:30")}, {6000, QStringLiteral("01:40:00")}, {360000, QStringLiteral("100:00:00")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.count);
        EXPECT_EQ(durationText(c.count), c.expected);
    }
}

// Any negative count gives empty text, unlike zero, which gives 00:00:00.
TEST(DurationTextTest, NegativeCountHasNoText)
{
    for (const qint64 count : {qint64(-1), qint64(-15), qint64(-3600)}) {
        SCOPED_TRACE(count);
        EXPECT_TRUE(durationText(count).isEmpty());
    }
}

// Placeholders are the pairs yy, mm, dd, hh, tt and ss in any letter case, with tt for minutes.
// Each becomes its number without padding, and yy becomes the full year. Matching goes left to
// right in pairs, so yyyy is two year fields and yyy is one year field followed by a literal y. A
// lone letter or a non-pair text is left as it is.
TEST(FillDatePlaceholdersTest, ReplacesEachPlaceholderIgnoringCase)
{
    const QDateTime time = at(2017, 8, 5, 9, 7, 3);
    struct Case {
        QString templateText;
        QString expected;
    };
    const Case cases[] = {
        {QStringLiteral("yy年mm月"), QStringLiteral("2017年8月")},
        {QStringLiteral("YY-MM-DD HH:TT:SS"), QStringLiteral("2017-8-5 9:7:3")},
        {QStringLiteral("Yy/mM/dD"), QStringLiteral("2017/8/5")},
        {QStringLiteral("hh时tt分ss秒"), QStringLiteral("9时7分3秒")},
        {QStringLiteral("yyyy"), QStringLiteral("20172017")},
        {QStringLiteral("yyy"), QStringLiteral("2017y")},
        {QStringLiteral("mmdd"), QStringLiteral("85")},
        {QStringLiteral("y年m月"), QStringLiteral("y年m月")},
        {QStringLiteral("日历"), QStringLiteral("日历")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.templateText.toStdString());
        EXPECT_EQ(fillDatePlaceholders(c.templateText, time), c.expected);
    }
    // A second time checks two-digit hour and minute values, which come out whole.
    EXPECT_EQ(fillDatePlaceholders(QStringLiteral("hh:tt"), at(2017, 12, 31, 23, 45)), QStringLiteral("23:45"));
}

// A time and the plain text that plainDateText writes for it. Both plain-text tests share this
// table, so the written form and the read form stay in step.
struct PlainCase {
    QDateTime time;
    QString text;
};

// Trailing zero time fields are left off, but a zero with a written field after it is kept.
// 8:00:03 keeps 0分 because seconds follow, and 0:05 keeps 0时 because minutes follow. Only exact
// midnight drops the whole time part. No field is zero-padded.
const PlainCase kPlainCases[] = {
    {at(2017, 8, 19), QStringLiteral("2017年8月19日")},
    {at(2017, 8, 19, 8, 5, 3), QStringLiteral("2017年8月19日8时5分3秒")},
    {at(2017, 8, 19, 8, 5, 0), QStringLiteral("2017年8月19日8时5分")},
    {at(2017, 8, 19, 8, 0, 0), QStringLiteral("2017年8月19日8时")},
    {at(2017, 8, 19, 8, 0, 3), QStringLiteral("2017年8月19日8时0分3秒")},
    {at(2017, 8, 19, 0, 0, 3), QStringLiteral("2017年8月19日0时0分3秒")},
    {at(2017, 8, 19, 0, 5, 0), QStringLiteral("2017年8月19日0时5分")},
    {at(2017, 12, 31, 23, 59, 59), QStringLiteral("2017年12月31日23时59分59秒")},
    {at(2016, 2, 29), QStringLiteral("2016年2月29日")},
};

// The QDate overload writes the date part only. An invalid date or date-time gives empty text.
TEST(PlainDateTextTest, WritesDateAndNonMidnightTime)
{
    for (const auto &c : kPlainCases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(plainDateText(c.time), c.text);
    }
    EXPECT_EQ(plainDateText(QDate(2017, 8, 19)), QStringLiteral("2017年8月19日"));
    EXPECT_TRUE(plainDateText(QDate()).isEmpty());
    EXPECT_TRUE(plainDateText(QDateTime()).isEmpty());
}

// Every written text must parse back to its exact time. The last check shows that the reader also
// accepts a zero-padded month and day, which the writer never emits.
TEST(PlainDateTextTest, ReadsBackWhatItWrote)
{
    for (const auto &c : kPlainCases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(parsePlainDateText(c.text), c.time);
    }
    EXPECT_EQ(parsePlainDateText(QStringLiteral("2017年08月09日")), at(2017, 8, 9));
}

// Any text that is not wholly in the plain form gives no value. That includes impossible calendar
// days, an out-of-range month, hour or minute, and a skipped field such as seconds without
// minutes. It also includes a missing day and any surrounding whitespace or trailing characters, a
// newline among them.
TEST(PlainDateTextTest, RejectsTextsThatAreNotPlainDates)
{
    const QString cases[] = {
        QString(),
        QStringLiteral("2017-08-19"),
        QStringLiteral("2017年2月30日"),
        QStringLiteral("2017年13月1日"),
        QStringLiteral("2017年8月19日25时"),
        QStringLiteral("2017年8月19日8时60分"),
        QStringLiteral("2017年8月19日8时5秒"),
        QStringLiteral("2017年8月19日 "),
        QStringLiteral(" 2017年8月19日"),
        QStringLiteral("2017年8月19日8时5分3秒x"),
        QStringLiteral("2017年8月"),
        QStringLiteral("2017年8月19日\n"),
    };
    for (const auto &text : cases) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_FALSE(parsePlainDateText(text).has_value());
    }
}

// parseIsoDate takes only a four-digit year, a two-digit month and a two-digit day joined by
// hyphens, with no sign, other separator or surrounding character. It then checks the calendar, so
// 02-29 passes only in a leap year.
TEST(IsoDateTest, ReadsOnlyValidFourTwoTwoDates)
{
    struct Case {
        QString text;
        QDate expected;  // invalid: no date
    };
    const Case cases[] = {
        {QStringLiteral("2017-08-19"), QDate(2017, 8, 19)},
        {QStringLiteral("2016-02-29"), QDate(2016, 2, 29)},
        {QStringLiteral("0005-01-02"), QDate(5, 1, 2)},
        {QStringLiteral("2017-02-29"), QDate()},
        {QStringLiteral("2017-02-30"), QDate()},
        {QStringLiteral("2017-13-01"), QDate()},
        {QStringLiteral("2017-00-10"), QDate()},
        {QStringLiteral("2017-8-19"), QDate()},
        {QStringLiteral("17-08-19"), QDate()},
        {QStringLiteral("2017/08/19"), QDate()},
        {QStringLiteral("2017-08-19 "), QDate()},
        {QStringLiteral("2017-08-19\n"), QDate()},
        {QStringLiteral("2017-08-19 08:00"), QDate()},
        {QStringLiteral("+017-08-19"), QDate()},
        {QString(), QDate()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const auto parsed = parseIsoDate(c.text);
        // ASSERT_TRUE ends the test before *parsed could be read from an empty optional.
        if (c.expected.isValid()) {
            ASSERT_TRUE(parsed.has_value());
            EXPECT_EQ(*parsed, c.expected);
        } else {
            EXPECT_FALSE(parsed.has_value());
        }
    }
}

// isoDateText pads the year to four digits and the month and day to two, and writes an invalid
// date as empty text. For every valid row, parseIsoDate of the written text must give the same
// date back.
TEST(IsoDateTest, WritesTheStoredForm)
{
    struct Case {
        QDate date;
        QString expected;
    };
    const Case cases[] = {
        {QDate(2017, 8, 19), QStringLiteral("2017-08-19")},
        {QDate(2017, 12, 1), QStringLiteral("2017-12-01")},
        {QDate(5, 1, 2), QStringLiteral("0005-01-02")},
        {QDate(), QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.expected.toStdString());
        EXPECT_EQ(isoDateText(c.date), c.expected);
        if (c.date.isValid()) {
            EXPECT_EQ(parseIsoDate(isoDateText(c.date)), c.date);
        }
    }
}

// dateOfText accepts the ISO form and the plain Chinese form, keeping only the date when a time
// part follows. It also takes typed dates joined by one separator used consistently, which may be
// a slash, hyphen or dot, with unpadded fields and surrounding spaces. Mixed separators, two-digit
// years, extra fields, impossible days and non-date text give no value.
TEST(DateOfTextTest, ReadsEitherStoredForm)
{
    EXPECT_EQ(dateOfText(QStringLiteral("2017-08-19")), QDate(2017, 8, 19));
    EXPECT_EQ(dateOfText(QStringLiteral("2017年8月19日")), QDate(2017, 8, 19));
    EXPECT_EQ(dateOfText(QStringLiteral("2017年8月19日8时5分")), QDate(2017, 8, 19));
    for (const char *typed : {"2017/8/19", "2017-8-19", "2017.08.19", " 2017/8/19 "})
        EXPECT_EQ(dateOfText(QString::fromUtf8(typed)), QDate(2017, 8, 19)) << typed;
    for (const char *text : {"", "8月", "2017-02-30", "明天", "2017/8-19", "2017/2/30", "17/8/19", "2017/8/19/1"})
        EXPECT_FALSE(dateOfText(QString::fromUtf8(text)).has_value()) << text;
}

}  // namespace
}  // namespace varnok::text
