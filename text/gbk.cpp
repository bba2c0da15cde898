#include "text/gbk.h"

#include <cerrno>
#include <cstring>
#include <iconv.h>

namespace varnok::text {

namespace {

// One converter pair per thread: iconv_t keeps shift state and must not be shared.
class GbkConverters {
public:
    GbkConverters() : encoder_(iconv_open("GBK", "UTF-8")), decoder_(iconv_open("UTF-8", "GBK")) {}
    ~GbkConverters()
    {
        if (encoder_ != invalid())
            iconv_close(encoder_);
        if (decoder_ != invalid())
            iconv_close(decoder_);
    }
    GbkConverters(const GbkConverters &) = delete;
    GbkConverters &operator=(const GbkConverters &) = delete;

    iconv_t encoder() const { return reset(encoder_); }
    iconv_t decoder() const { return reset(decoder_); }

    static iconv_t invalid() { return reinterpret_cast<iconv_t>(-1); }

private:
    static iconv_t reset(iconv_t cd)
    {
        if (cd != invalid())
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        return cd;
    }

    iconv_t encoder_;
    iconv_t decoder_;
};

GbkConverters &converters()
{
    thread_local GbkConverters instance;
    return instance;
}

// Length of the code point starting at index i: 1 or 2 UTF-16 units, 0 for a lone surrogate.
qsizetype codePointUnits(const QString &text, qsizetype i)
{
    const QChar c = text.at(i);
    if (c.isHighSurrogate()) {
        return (i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) ? 2 : 0;
    }
    return c.isLowSurrogate() ? 0 : 1;
}

// GBK bytes of one code point (given as its UTF-16 units), or nullopt when it has none.
// Converted one at a time because glibc silently swallows some code points (the U+E00xx tags)
// instead of failing, and a character must never vanish.
std::optional<QByteArray> encodeOne(QStringView unit)
{
    const ushort first = unit.front().unicode();
    if (unit.size() == 1 && first < 0x80)
        return QByteArray(1, static_cast<char>(first));

    const iconv_t cd = converters().encoder();
    if (cd == GbkConverters::invalid())
        return std::nullopt;

    QByteArray utf8 = unit.toUtf8();
    char out[8];
    char *in = utf8.data();
    size_t inLeft = static_cast<size_t>(utf8.size());
    char *outPtr = out;
    size_t outLeft = sizeof out;
    if (iconv(cd, &in, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1) || inLeft != 0) {
        return std::nullopt;
    }
    const auto written = static_cast<qsizetype>(sizeof out - outLeft);
    // glibc's GBK also gives the euro sign the single byte 0x80, which the database's GBK refuses.
    if (written == 0 || (written == 1 && static_cast<unsigned char>(out[0]) >= 0x80))
        return std::nullopt;
    return QByteArray(out, written);
}

// Bytes the code point at i takes in GBK; 2 for one without a GBK form.
int gbkUnitLength(const QString &text, qsizetype i, qsizetype units)
{
    if (units == 0)
        return 2;
    const auto bytes = encodeOne(QStringView(text).mid(i, units));
    return bytes ? static_cast<int>(bytes->size()) : 2;
}

bool isGbkLead(unsigned char b)
{
    return b >= 0x81 && b <= 0xFE;
}
bool isGbkTrail(unsigned char b)
{
    return b >= 0x40 && b <= 0xFE && b != 0x7F;
}

}  // namespace

std::optional<QByteArray> toGbk(const QString &text)
{
    QByteArray result;
    result.reserve(text.size() * 2);
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype units = codePointUnits(text, i);
        if (units == 0)
            return std::nullopt;
        const auto bytes = encodeOne(QStringView(text).mid(i, units));
        if (!bytes)
            return std::nullopt;
        result.append(*bytes);
        i += units;
    }
    return result;
}

QString fromGbk(const QByteArray &bytes)
{
    return fromGbk(bytes.constData(), bytes.size());
}

QString fromGbk(const char *data, qsizetype size)
{
    if (size <= 0)
        return QString();
    qsizetype ascii = 0;
    while (ascii < size && static_cast<unsigned char>(data[ascii]) < 0x80)
        ++ascii;
    if (ascii == size)
        return QString::fromLatin1(data, size);

    const iconv_t cd = converters().decoder();
    if (cd == GbkConverters::invalid())
        return QString();
    // A GBK byte never grows beyond three UTF-8 bytes (0x80 is the euro sign, E2 82 AC).
    // The buffer is kept between calls: a list decodes many short cells one after another.
    thread_local QByteArray utf8;
    const qsizetype needed = size * 3 + 4;
    if (utf8.size() < needed)
        utf8.resize(needed);
    // The plain start needs no converter either.
    std::memcpy(utf8.data(), data, static_cast<size_t>(ascii));
    char *in = const_cast<char *>(data) + ascii;  // iconv only reads its input
    size_t inLeft = static_cast<size_t>(size - ascii);
    char *out = utf8.data() + ascii;
    size_t outLeft = static_cast<size_t>(utf8.size() - ascii);

    while (inLeft > 0) {
        if (iconv(cd, &in, &inLeft, &out, &outLeft) != static_cast<size_t>(-1))
            break;
        if (errno == EINVAL)
            break;  // truncated at the end
        if (errno != EILSEQ)
            break;
        // A well-formed but unmapped pair goes as a whole, so its trail byte is not read
        // as the start of another character; any other bad byte goes alone.
        const auto lead = static_cast<unsigned char>(in[0]);
        const size_t skip = (inLeft >= 2 && isGbkLead(lead) && isGbkTrail(static_cast<unsigned char>(in[1]))) ? 2 : 1;
        in += skip;
        inLeft -= skip;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    return QString::fromUtf8(utf8.constData(), out - utf8.constData());
}

int gbkLength(const QString &text)
{
    int length = 0;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype units = codePointUnits(text, i);
        length += gbkUnitLength(text, i, units);
        i += units == 0 ? 1 : units;
    }
    return length;
}

QString gbkMid(const QString &text, int offset, int count)
{
    QString result;
    if (count <= 0)
        return result;
    const qint64 begin = offset;
    const qint64 end = begin + count;
    qint64 position = 0;
    for (qsizetype i = 0; i < text.size() && position < end;) {
        const qsizetype units = codePointUnits(text, i);
        const qsizetype step = units == 0 ? 1 : units;
        const int length = gbkUnitLength(text, i, units);
        if (position >= begin && position + length <= end)
            result.append(QStringView(text).mid(i, step));
        position += length;
        i += step;
    }
    return result;
}

QString gbkLeft(const QString &text, int count)
{
    return gbkMid(text, 0, count);
}

QString gbkRight(const QString &text, int count)
{
    if (count <= 0)
        return QString();
    const qint64 begin = static_cast<qint64>(gbkLength(text)) - count;
    if (begin <= 0)
        return text;
    return gbkMid(text, static_cast<int>(begin), count);
}

}  // namespace varnok::text
