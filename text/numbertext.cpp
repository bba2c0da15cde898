#include "text/numbertext.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

namespace varnok::text {

namespace {

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Out-of-range doubles would be undefined behaviour in a cast; pin them to the ends instead.
qint64 clampToWhole(double whole)
{
    if (std::isnan(whole))
        return 0;
    constexpr double limit = 9223372036854775808.0;  // 2^63
    if (whole >= limit)
        return std::numeric_limits<qint64>::max();
    if (whole < -limit)
        return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(whole);
}

}  // namespace

bool startsWithNumber(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+')))
        ++i;
    if (i < text.size() && text.at(i) == QLatin1Char('.'))
        ++i;
    return i < text.size() && isAsciiDigit(text.at(i));
}

bool isNumberText(const QString &text)
{
    const QString t = text.trimmed();
    qsizetype i = 0;
    if (i < t.size() && (t.at(i) == QLatin1Char('-') || t.at(i) == QLatin1Char('+')))
        ++i;
    bool digits = false;
    bool point = false;
    for (; i < t.size(); ++i) {
        if (isAsciiDigit(t.at(i)))
            digits = true;
        else if (t.at(i) == QLatin1Char('.') && !point)
            point = true;
        else
            return false;
    }
    return digits;
}

namespace {

// toNumber over size UTF-16 code units read through at(i), so texts and bytes share one reading.
template <typename At> double leadingNumber(qsizetype size, At at)
{
    qsizetype i = 0;
    while (i < size && QChar::isSpace(at(i)))
        ++i;
    bool negative = false;
    if (i < size && (at(i) == u'-' || at(i) == u'+')) {
        negative = at(i) == u'-';
        ++i;
    }
    const qsizetype wholeStart = i;
    while (i < size && isAsciiDigit(QChar(at(i))))
        ++i;
    const qsizetype wholeEnd = i;
    qsizetype fractionStart = i;
    if (i < size && at(i) == u'.') {
        fractionStart = ++i;
        while (i < size && isAsciiDigit(QChar(at(i))))
            ++i;
    }
    const qsizetype fractionEnd = i;
    if (wholeStart == wholeEnd && fractionStart == fractionEnd)
        return 0.0;

    // The usual quantity, a whole number of up to 15 digits, is exact as a double: no parsing needed.
    if (fractionStart == fractionEnd && wholeEnd - wholeStart <= 15) {
        qint64 whole = 0;
        for (qsizetype k = wholeStart; k < wholeEnd; ++k)
            whole = whole * 10 + (at(k) - u'0');
        return whole == 0 ? 0.0 : static_cast<double>(negative ? -whole : whole);  // no "-0"
    }

    std::string number;
    if (negative)
        number += '-';
    if (wholeStart == wholeEnd)
        number += '0';
    bool nonzeroWhole = false;
    for (qsizetype k = wholeStart; k < wholeEnd; ++k) {
        number += static_cast<char>(at(k));
        nonzeroWhole = nonzeroWhole || at(k) != u'0';
    }
    if (fractionStart != fractionEnd) {
        number += '.';
        for (qsizetype k = fractionStart; k < fractionEnd; ++k)
            number += static_cast<char>(at(k));
    }

    double value = 0.0;
    const auto [end, error] =
        std::from_chars(number.data(), number.data() + number.size(), value, std::chars_format::fixed);
    if (error == std::errc::result_out_of_range) {
        // Beyond a double's range: a nonzero whole part overflowed, anything else underflowed.
        if (!nonzeroWhole)
            return 0.0;
        value = std::numeric_limits<double>::infinity();
        return negative ? -value : value;
    } else if (error != std::errc()) {
        return 0.0;
    }
    (void)end;
    return value == 0.0 ? 0.0 : value;  // no "-0" from "-0.0"
}

}  // namespace

double toNumber(const QString &text)
{
    return leadingNumber(text.size(), [&text](qsizetype i) { return text.at(i).unicode(); });
}

std::optional<double> bytesToNumber(QByteArrayView asciiCompatible)
{
    const auto byte = [asciiCompatible](qsizetype i) { return static_cast<unsigned char>(asciiCompatible[i]); };
    // Before the number a non-ASCII character may be a space (U+3000); after it, any ends the number.
    qsizetype i = 0;
    while (i < asciiCompatible.size() && byte(i) < 0x80 && QChar::isSpace(byte(i)))
        ++i;
    if (i < asciiCompatible.size() && byte(i) >= 0x80)
        return std::nullopt;
    return leadingNumber(asciiCompatible.size(), [&byte](qsizetype i) -> char16_t {
        return byte(i) < 0x80 ? byte(i) : u'\uFFFF';  // a byte of a wider character: no digit, no space
    });
}

QString numberText(double value)
{
    // Nothing sensible fits a text column; 0 is what reading the text back would give anyway.
    if (!std::isfinite(value))
        return QStringLiteral("0");

    // 13 significant digits in scientific form, then laid out without the exponent.
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.12e", value);
    const std::string scientific(buffer);
    const auto ePos = scientific.find('e');
    const int exponent = std::atoi(scientific.c_str() + ePos + 1);

    bool negative = false;
    std::string digits;
    for (std::size_t k = 0; k < ePos; ++k) {
        const char c = scientific[k];
        if (c == '-')
            negative = true;
        else if (c >= '0' && c <= '9')
            digits += c;
    }
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    if (digits == "0")
        return QStringLiteral("0");

    std::string result = negative ? "-" : "";
    if (exponent >= 0) {
        const auto integerDigits = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= integerDigits) {
            result += digits;
            result.append(integerDigits - digits.size(), '0');
        } else {
            result += digits.substr(0, integerDigits);
            result += '.';
            result += digits.substr(integerDigits);
        }
    } else {
        result += "0.";
        result.append(static_cast<std::size_t>(-exponent - 1), '0');
        result += digits;
    }
    return QString::fromLatin1(result.data(), static_cast<qsizetype>(result.size()));
}

qint64 roundHalfAway(double value)
{
    if (std::isnan(value))
        return 0;
    const double magnitude = std::fabs(value);
    double whole = std::floor(magnitude);
    // Products like 1.005 * 1000 land a hair below the half; those still count as a half.
    if (magnitude - whole >= 0.5 - 1e-12)
        whole += 1.0;
    return clampToWhole(value < 0 ? -whole : whole);
}

qint64 truncateToWhole(double value)
{
    return clampToWhole(std::trunc(value));
}

qint64 wholeOf(const QString &text)
{
    return truncateToWhole(toNumber(text));
}

bool nearlyEqual(double a, double b)
{
    return std::fabs(a - b) <= 1e-7;
}

}  // namespace varnok::text
