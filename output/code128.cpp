#include "output/code128.h"

#include <array>

namespace varnok::output {

namespace {

// The published Code 128 bar table, indexed by value.
constexpr std::array<const char *, kCode128ValueCount> kPatterns = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213",  "122312", "132212", "221213",  //   0
    "221312", "231212", "112232", "122132", "122231", "113222", "123122",  "123221", "223211", "221132",  //  10
    "221231", "213212", "223112", "312131", "311222", "321122", "321221",  "312212", "322112", "322211",  //  20
    "212123", "212321", "232121", "111323", "131123", "131321", "112313",  "132113", "132311", "211313",  //  30
    "231113", "231311", "112133", "112331", "132131", "113123", "113321",  "133121", "313121", "211331",  //  40
    "231131", "213113", "213311", "213131", "311123", "311321", "331121",  "312113", "312311", "332111",  //  50
    "314111", "221411", "431111", "111224", "111422", "121124", "121421",  "141122", "141221", "112214",  //  60
    "112412", "122114", "122411", "142112", "142211", "241211", "221114",  "413111", "241112", "134111",  //  70
    "111242", "121142", "121241", "114212", "124112", "124211", "411212",  "421112", "421211", "212141",  //  80
    "214121", "412121", "111143", "111341", "131141", "114113", "114311",  "411113", "411311", "113141",  //  90
    "114131", "311141", "411131", "211412", "211214", "211232", "2331112",                                // 100
};

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

}  // namespace

QString code128Pattern(int value)
{
    if (value < 0 || value >= kCode128ValueCount)
        return {};
    return QString::fromLatin1(kPatterns[static_cast<std::size_t>(value)]);
}

int code128Modules(const QString &pattern)
{
    int modules = 0;
    for (const QChar c : pattern)
        modules += c.digitValue() > 0 ? c.digitValue() : 0;
    return modules;
}

int code128SetBValue(QChar c)
{
    const char16_t code = c.unicode();
    if (code < 0x20 || code > 0x7F)
        return -1;
    return code - 0x20;
}

QList<Code128Segment> segmentCode128(const QString &text)
{
    QList<Code128Segment> segments;
    QString pending;
    qsizetype digits = 0;  // length of the digit run at the end of pending
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (isDigit(c)) {
            if (digits == 0 && !pending.isEmpty()) {
                segments.append({Code128Set::B, pending});
                pending.clear();
            }
            ++digits;
        } else {
            if (digits > 1) {
                // An odd run keeps its last digit for set B, so set C gets pairs only.
                if (digits % 2 == 1) {
                    segments.append({Code128Set::C, pending.left(digits - 1)});
                    pending = pending.right(1);
                } else {
                    segments.append({Code128Set::C, pending});
                    pending.clear();
                }
            }
            digits = 0;
        }
        pending.append(c);
        if (i == text.size() - 1)
            segments.append({digits >= 2 ? Code128Set::C : Code128Set::B, pending});
    }

    // Only the run at the end can be odd; make it pairs.
    if (!segments.isEmpty() && segments.last().kind == Code128Set::C && segments.last().text.size() % 2 == 1) {
        Code128Segment &last = segments.last();
        if (segments.size() == 1) {
            const QString lastDigit = last.text.right(1);
            last.text.chop(1);
            segments.append({Code128Set::B, lastDigit});
        } else {
            segments[segments.size() - 2].text.append(last.text.front());
            last.text.remove(0, 1);
        }
    }
    return segments;
}

Code128Encoding encodeCode128(const QString &text)
{
    QString data = text;
    data.remove(QLatin1Char(' '));
    for (const QChar c : data) {
        if (code128SetBValue(c) < 0)
            return {};
    }
    const QList<Code128Segment> segments = segmentCode128(data);
    if (segments.isEmpty())
        return {};

    Code128Encoding result;
    auto put = [&result](int value) {
        result.values.append(value);
        result.pattern += code128Pattern(value);
    };

    Code128Set current = segments.front().kind;
    const int start = current == Code128Set::B ? kCode128StartB : kCode128StartC;
    put(start);
    int checksum = start;
    int position = 1;
    auto putData = [&](int value) {
        put(value);
        checksum += position * value;
        ++position;
    };
    for (const Code128Segment &segment : segments) {
        // Two B runs can meet (a lone digit between letters). No switch between them: in set B
        // the value 100 is FNC4, which a scanner would read as "next character + 128".
        if (segment.kind != current) {
            putData(segment.kind == Code128Set::C ? kCode128CodeC : kCode128CodeB);
            current = segment.kind;
        }
        if (segment.kind == Code128Set::B) {
            for (const QChar c : segment.text)
                putData(code128SetBValue(c));
        } else {
            for (qsizetype i = 0; i + 1 < segment.text.size(); i += 2)
                putData(segment.text.at(i).digitValue() * 10 + segment.text.at(i + 1).digitValue());
        }
    }
    put(checksum % 103);
    put(kCode128Stop);
    result.ok = true;
    return result;
}

}  // namespace varnok::output
