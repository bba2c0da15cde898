#include "text/datetimetext.h"

#include <QRegularExpression>
#include <QTime>

namespace varnok::text {

namespace {

const QString kDigits[] = {
    QStringLiteral("零"), QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三"), QStringLiteral("四"),
    QStringLiteral("五"), QStringLiteral("六"), QStringLiteral("七"), QStringLiteral("八"), QStringLiteral("九"),
};

// Indexed by QDate::dayOfWeek() % 7, which puts Sunday (7) at 0.
const QString kWeekdays[] = {
    QStringLiteral("日"), QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三"),
    QStringLiteral("四"), QStringLiteral("五"), QStringLiteral("六"),
};

QString twoDigits(qint64 number)
{
    return QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
}

// 1..9999 with 零 standing for any gap between nonzero digits.
QString chineseGroup(quint64 number)
{
    static const QString units[] = {QString(), QStringLiteral("十"), QStringLiteral("百"), QStringLiteral("千")};
    QString result;
    bool gap = false;
    quint64 divisor = 1000;
    for (int position = 3; position >= 0; --position, divisor /= 10) {
        const auto digit = static_cast<int>(number / divisor % 10);
        if (digit == 0) {
            gap = !result.isEmpty();
            continue;
        }
        if (gap)
            result += kDigits[0];
        gap = false;
        result += kDigits[digit] + units[position];
    }
    return result;
}

// Any positive number: 万 splits groups of four digits, 亿 groups of eight, and a lower part
// that does not fill its place is introduced by 零 (十万零一十, 一亿零一).
QString chinesePositive(quint64 number)
{
    constexpr quint64 wan = 10000;
    constexpr quint64 yi = wan * wan;
    if (number < wan)
        return chineseGroup(number);
    if (number < yi) {
        const quint64 low = number % wan;
        QString result = chinesePositive(number / wan) + QStringLiteral("万");
        if (low != 0)
            result += (low < wan / 10 ? kDigits[0] : QString()) + chineseGroup(low);
        return result;
    }
    const quint64 low = number % yi;
    QString result = chinesePositive(number / yi) + QStringLiteral("亿");
    if (low != 0)
        result += (low < yi / 10 ? kDigits[0] : QString()) + chinesePositive(low);
    return result;
}

int twelveHour(int hour)
{
    return hour > 12 ? hour - 12 : hour;
}

// Output of one run of a pattern letter.
QString formatRun(QChar letter, qsizetype length, const QDate &date, const QTime &clock)
{
    switch (letter.unicode()) {
    case 'y':
        if (length == 1)
            return QString::number(date.year() % 100);
        if (length == 2)
            return zeroPad(date.year() % 100, 2);
        return zeroPad(date.year(), 4);
    case 'M':
        if (length == 1)
            return QString::number(date.month());
        if (length == 2)
            return twoDigits(date.month());
        return chineseNumber(date.month()) + QStringLiteral("月");
    case 'd':
        if (length == 1)
            return QString::number(date.day());
        if (length == 2)
            return twoDigits(date.day());
        if (length == 3)
            return kWeekdays[date.dayOfWeek() % 7];
        return QStringLiteral("星期") + kWeekdays[date.dayOfWeek() % 7];
    case 'H':
        return length == 1 ? QString::number(clock.hour()) : twoDigits(clock.hour());
    case 'h':
        return length == 1 ? QString::number(twelveHour(clock.hour())) : twoDigits(twelveHour(clock.hour()));
    case 'm':
        return length == 1 ? QString::number(clock.minute()) : twoDigits(clock.minute());
    case 's':
        return length == 1 ? QString::number(clock.second()) : twoDigits(clock.second());
    default:
        return QString(letter);
    }
}

bool isPatternLetter(QChar c)
{
    switch (c.unicode()) {
    case 'y':
    case 'M':
    case 'd':
    case 'H':
    case 'h':
    case 'm':
    case 's':
        return true;
    default:
        return false;
    }
}

QString standardExpansion(const QString &pattern)
{
    struct Standard {
        const char *letter;
        const char *expansion;
    };
    static const Standard exact[] = {
        {"G", "yyyy-MM-dd HH:mm:ss"},
        {"D", "yyyy年MM月dd日"},
        {"d", "yyyy-MM-dd"},
        {"T", "HH:mm:ss"},
        {"t", "HH:mm"},
        {"f", "yyyy年MM月dd日 HH:mm"},
        {"F", "yyyy年MM月dd日 HH:mm:ss"},
        {"g", "yyyy-M-d HH:mm"},
    };
    for (const auto &standard : exact) {
        if (pattern == QLatin1String(standard.letter))
            return QString::fromUtf8(standard.expansion);
    }
    const QString upper = pattern.toUpper();
    if (upper == QLatin1String("M"))
        return QStringLiteral("MM月dd日");
    if (upper == QLatin1String("Y"))
        return QStringLiteral("yyyy年MM月");
    return pattern;
}

}  // namespace

QString formatDateTime(const QDateTime &time, const QString &pattern)
{
    if (!time.isValid())
        return QString();
    const QDate date = time.date();
    const QTime clock = time.time();
    const QString expanded = standardExpansion(pattern);

    QString result;
    for (qsizetype i = 0; i < expanded.size();) {
        const QChar c = expanded.at(i);
        if (!isPatternLetter(c)) {
            result += c;
            ++i;
            continue;
        }
        qsizetype end = i + 1;
        while (end < expanded.size() && expanded.at(end) == c)
            ++end;
        result += formatRun(c, end - i, date, clock);
        i = end;
    }
    return result;
}

QString zeroPad(qint64 number, int width)
{
    if (width <= 0)
        return QString();
    return QString::number(number).rightJustified(width, QLatin1Char('0')).right(width);
}

QString chineseNumber(qint64 number)
{
    if (number == 0)
        return kDigits[0];
    // Through quint64 so that the most negative value has a magnitude too.
    const quint64 magnitude = number < 0 ? 0 - static_cast<quint64>(number) : static_cast<quint64>(number);
    QString result = chinesePositive(magnitude);
    if (result.startsWith(QStringLiteral("一十")))
        result.remove(0, 1);
    return number < 0 ? QStringLiteral("负") + result : result;
}

QString durationText(qint64 count)
{
    if (count < 0)
        return QString();
    if (count == 0)
        return QStringLiteral("00:00:00");
    if (count < 10)
        return QStringLiteral("00:0") + QString::number(count);
    if (count < 60)
        return QStringLiteral("00:") + QString::number(count);
    const qint64 larger = count / 60;
    const qint64 smaller = count % 60;
    if (larger < 60)
        return twoDigits(larger) + QLatin1Char(':') + twoDigits(smaller);
    return twoDigits(larger / 60) + QLatin1Char(':') + twoDigits(larger % 60) + QLatin1Char(':') + twoDigits(smaller);
}

QString fillDatePlaceholders(const QString &templateText, const QDateTime &time)
{
    if (!time.isValid())
        return QString();
    const QDate date = time.date();
    const QTime clock = time.time();
    QString result = templateText;
    result.replace(QLatin1String("yy"), QString::number(date.year()), Qt::CaseInsensitive);
    result.replace(QLatin1String("mm"), QString::number(date.month()), Qt::CaseInsensitive);
    result.replace(QLatin1String("dd"), QString::number(date.day()), Qt::CaseInsensitive);
    result.replace(QLatin1String("hh"), QString::number(clock.hour()), Qt::CaseInsensitive);
    result.replace(QLatin1String("tt"), QString::number(clock.minute()), Qt::CaseInsensitive);
    result.replace(QLatin1String("ss"), QString::number(clock.second()), Qt::CaseInsensitive);
    return result;
}

QString plainDateText(const QDateTime &time)
{
    if (!time.isValid())
        return QString();
    QString result = plainDateText(time.date());
    const QTime clock = time.time();
    if (clock.hour() == 0 && clock.minute() == 0 && clock.second() == 0)
        return result;
    result += QString::number(clock.hour()) + QStringLiteral("时");
    if (clock.minute() != 0 || clock.second() != 0)
        result += QString::number(clock.minute()) + QStringLiteral("分");
    if (clock.second() != 0)
        result += QString::number(clock.second()) + QStringLiteral("秒");
    return result;
}

QString plainDateText(const QDate &date)
{
    if (!date.isValid())
        return QString();
    return QString::number(date.year()) + QStringLiteral("年") + QString::number(date.month()) + QStringLiteral("月") +
           QString::number(date.day()) + QStringLiteral("日");
}

std::optional<QDateTime> parsePlainDateText(const QString &text)
{
    static const QRegularExpression form(QRegularExpression::anchoredPattern(QStringLiteral(
        "([0-9]{1,4})年([0-9]{1,2})月([0-9]{1,2})日(?:([0-9]{1,2})时(?:([0-9]{1,2})分(?:([0-9]{1,2})秒)?)?)?")));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return std::nullopt;

    const QDate date(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    // Absent time parts capture as empty text, which reads as 0.
    const QTime clock(match.captured(4).toInt(), match.captured(5).toInt(), match.captured(6).toInt());
    if (!date.isValid() || !clock.isValid())
        return std::nullopt;
    return QDateTime(date, clock);
}

namespace {

// The date a pattern's year, month and day captures name; nullopt when it does not match or names no day.
std::optional<QDate> matchedDate(const QRegularExpression &form, const QString &text, int year, int month, int day)
{
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const QDate date(match.captured(year).toInt(), match.captured(month).toInt(), match.captured(day).toInt());
    if (!date.isValid())
        return std::nullopt;
    return date;
}

}  // namespace

std::optional<QDate> dateOfText(const QString &text)
{
    if (const auto iso = parseIsoDate(text))
        return iso;
    if (const auto plain = parsePlainDateText(text))
        return plain->date();
    // As clerks type a date: "2026/3/5", "2026-3-5", "2026.3.5".
    static const QRegularExpression typed(
        QRegularExpression::anchoredPattern(QStringLiteral("([0-9]{4})([-/.])([0-9]{1,2})\\2([0-9]{1,2})")));
    return matchedDate(typed, text.trimmed(), 1, 3, 4);
}

std::optional<QDate> parseIsoDate(const QString &text)
{
    static const QRegularExpression form(
        QRegularExpression::anchoredPattern(QStringLiteral("([0-9]{4})-([0-9]{2})-([0-9]{2})")));
    return matchedDate(form, text, 1, 2, 3);
}

QString isoDateText(const QDate &date)
{
    if (!date.isValid())
        return QString();
    return zeroPad(date.year(), 4) + QLatin1Char('-') + twoDigits(date.month()) + QLatin1Char('-') +
           twoDigits(date.day());
}

}  // namespace varnok::text
