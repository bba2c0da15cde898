#include "biffreader.h"

#include <QtEndian>

#include <cstring>

namespace biff {

namespace {

quint16 u16(const QByteArray &b, qsizetype at)
{
    return at + 2 <= b.size() ? qFromLittleEndian<quint16>(b.constData() + at) : 0;
}

quint32 u32(const QByteArray &b, qsizetype at)
{
    return at + 4 <= b.size() ? qFromLittleEndian<quint32>(b.constData() + at) : 0;
}

double f64(const QByteArray &b, qsizetype at)
{
    double value = 0;
    if (at + 8 <= b.size())
        std::memcpy(&value, b.constData() + at, 8);  // little-endian IEEE, as on the machines we build on
    return value;
}

// The "Workbook" stream of a compound document.
std::optional<QByteArray> workbookStream(const QByteArray &file)
{
    static const char signature[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
    if (file.size() < 512 || std::memcmp(file.constData(), signature, 8) != 0)
        return std::nullopt;
    const qsizetype sectorSize = qsizetype(1) << u16(file, 0x1E);
    const qsizetype miniSectorSize = qsizetype(1) << u16(file, 0x20);
    const quint32 miniCutoff = u32(file, 0x38);
    const auto sectorOffset = [&](quint32 sector) { return (qsizetype(sector) + 1) * sectorSize; };

    QList<quint32> fatSectors;
    for (int i = 0; i < 109; ++i) {
        const quint32 sector = u32(file, 0x4C + 4 * i);
        if (sector < 0xFFFFFFFA)
            fatSectors.append(sector);
    }
    for (quint32 difat = u32(file, 0x44); difat < 0xFFFFFFFA && fatSectors.size() < 100000;) {
        const qsizetype at = sectorOffset(difat);
        for (qsizetype i = 0; i + 1 < sectorSize / 4; ++i) {
            const quint32 sector = u32(file, at + 4 * i);
            if (sector < 0xFFFFFFFA)
                fatSectors.append(sector);
        }
        difat = u32(file, at + sectorSize - 4);
    }
    QList<quint32> fat;
    for (quint32 sector : fatSectors)
        for (qsizetype i = 0; i < sectorSize / 4; ++i)
            fat.append(u32(file, sectorOffset(sector) + 4 * i));

    const auto chain = [&](quint32 start, const QList<quint32> &table, auto read) {
        QByteArray out;
        for (quint32 sector = start, steps = 0; sector < 0xFFFFFFFA && steps <= quint32(table.size()); ++steps) {
            out += read(sector);
            sector = sector < quint32(table.size()) ? table[sector] : 0xFFFFFFFE;
        }
        return out;
    };
    const auto bigSector = [&](quint32 s) { return file.mid(sectorOffset(s), sectorSize); };
    const QByteArray directory = chain(u32(file, 0x30), fat, bigSector);

    QByteArray miniStream;
    QList<quint32> miniFat;
    {
        const QByteArray miniFatBytes = chain(u32(file, 0x3C), fat, bigSector);
        for (qsizetype i = 0; i + 4 <= miniFatBytes.size(); i += 4)
            miniFat.append(u32(miniFatBytes, i));
        miniStream = chain(u32(directory, 0x74), fat, bigSector);  // the root entry holds the mini stream
    }
    for (qsizetype at = 0; at + 128 <= directory.size(); at += 128) {
        const int nameBytes = u16(directory, at + 0x40);
        if (nameBytes < 2 || nameBytes > 64 || directory.at(at + 0x42) != 2)
            continue;
        const QString name =
            QString::fromUtf16(reinterpret_cast<const char16_t *>(directory.constData() + at), nameBytes / 2 - 1);
        if (name != QLatin1String("Workbook"))
            continue;
        const quint32 start = u32(directory, at + 0x74);
        const quint32 size = u32(directory, at + 0x78);
        QByteArray stream =
            size < miniCutoff
                ? chain(start, miniFat,
                        [&](quint32 s) { return miniStream.mid(qsizetype(s) * miniSectorSize, miniSectorSize); })
                : chain(start, fat, bigSector);
        if (stream.size() < qsizetype(size))
            return std::nullopt;
        stream.truncate(size);
        return stream;
    }
    return std::nullopt;
}

// A BIFF8 unicode string with a length of lengthBytes (1 or 2) at at.
QString unicodeString(const QByteArray &b, qsizetype at, int lengthBytes)
{
    const int length = lengthBytes == 1 ? static_cast<unsigned char>(b.at(at)) : u16(b, at);
    at += lengthBytes;
    const unsigned char flags = static_cast<unsigned char>(b.at(at));
    at += 1;
    if (flags & 0x08)
        at += 2;
    if (flags & 0x04)
        at += 4;
    if (flags & 0x01)
        return QString::fromUtf16(reinterpret_cast<const char16_t *>(b.constData() + at),
                                  qMin<qsizetype>(length, (b.size() - at) / 2));
    return QString::fromLatin1(b.constData() + at, qMin<qsizetype>(length, b.size() - at));
}

QString columnName(int column)
{
    QString name;
    for (int c = column + 1; c > 0; c = (c - 1) / 26)
        name.prepend(QChar(u'A' + (c - 1) % 26));
    return name;
}

QString reference(int row, int column)
{
    return columnName(column) + QString::number(row + 1);
}

struct Font {
    QString name;
    double points = 0;
    bool bold = false;
};

}  // namespace

double excelCharacters(int widthIn256ths)
{
    constexpr int digit = 8;  // pixels of a digit of 宋体 11 at 96 dpi
    const int pixels = (widthIn256ths + 128 / digit) * digit / 256;
    return double(pixels - 5) / digit;
}

std::optional<SheetLayout> readFirstSheet(const QByteArray &bytes)
{
    const auto stream = workbookStream(bytes);
    if (!stream)
        return std::nullopt;
    const QByteArray &w = *stream;

    QList<Font> fonts;
    QList<CellFormat> formats;
    SheetLayout sheet;
    qsizetype sheetOffset = -1;

    // Workbook globals: fonts, cell formats and where the first sheet starts.
    for (qsizetype at = 0; at + 4 <= w.size();) {
        const quint16 type = u16(w, at);
        const quint16 length = u16(w, at + 2);
        const QByteArray r = w.mid(at + 4, length);
        at += 4 + length;
        if (type == 0x0031) {  // FONT
            fonts.append(Font{unicodeString(r, 14, 1), u16(r, 0) / 20.0, u16(r, 6) >= 700});
            if (fonts.size() == 4)
                fonts.append(Font{});  // BIFF has no font number 4
        } else if (type == 0x00E0) {   // XF
            CellFormat f;
            const int font = u16(r, 0);
            if (font < fonts.size()) {
                f.fontName = fonts[font].name;
                f.fontPoints = fonts[font].points;
                f.bold = fonts[font].bold;
            }
            const unsigned char alignment = static_cast<unsigned char>(r.at(6));
            f.horizontal = alignment & 0x07;
            f.wrap = (alignment & 0x08) != 0;
            f.vertical = (alignment >> 4) & 0x07;
            const quint32 borders = u32(r, 10);
            f.left = borders & 0x0F;
            f.right = (borders >> 4) & 0x0F;
            f.top = (borders >> 8) & 0x0F;
            f.bottom = (borders >> 12) & 0x0F;
            formats.append(f);
        } else if (type == 0x0085 && sheetOffset < 0) {  // BOUNDSHEET
            sheetOffset = u32(r, 0);
            sheet.name = unicodeString(r, 6, 1);
        } else if (type == 0x000A) {  // EOF of the globals
            break;
        }
    }
    if (sheetOffset < 0)
        return std::nullopt;

    const auto format = [&](int index) { return index < formats.size() ? formats[index] : CellFormat{}; };
    bool inTextBox = false;
    for (qsizetype at = sheetOffset; at + 4 <= w.size();) {
        const quint16 type = u16(w, at);
        const quint16 length = u16(w, at + 2);
        const QByteArray r = w.mid(at + 4, length);
        at += 4 + length;
        switch (type) {
        case 0x007D:  // COLINFO
            for (int c = u16(r, 0); c <= u16(r, 2) && c < 256; ++c)
                sheet.columnWidths[c] = u16(r, 4);
            break;
        case 0x0208:  // ROW
            sheet.rowHeights[u16(r, 0)] = (u16(r, 6) & 0x7FFF) / 20.0;
            break;
        case 0x0225:  // DEFAULTROWHEIGHT
            sheet.defaultRowHeight = u16(r, 2) / 20.0;
            break;
        case 0x00E5:  // MERGEDCELLS
            for (int i = 0; i < u16(r, 0); ++i) {
                const qsizetype m = 2 + 8 * i;
                sheet.merges.append(reference(u16(r, m), u16(r, m + 4)) + QLatin1Char(':') +
                                    reference(u16(r, m + 2), u16(r, m + 6)));
            }
            break;
        case 0x00A1:  // SETUP
            sheet.paperSize = u16(r, 0);
            sheet.scale = u16(r, 2);
            // fPortrait clear and fNoPls clear: the orientation is landscape
            sheet.landscape = (u16(r, 10) & 0x0006) == 0;
            break;
        case 0x0026:
            sheet.leftMargin = f64(r, 0);
            break;
        case 0x0027:
            sheet.rightMargin = f64(r, 0);
            break;
        case 0x0028:
            sheet.topMargin = f64(r, 0);
            break;
        case 0x0029:
            sheet.bottomMargin = f64(r, 0);
            break;
        case 0x0083:
            sheet.centredHorizontally = u16(r, 0) != 0;
            break;
        case 0x0084:
            sheet.centredVertically = u16(r, 0) != 0;
            break;
        case 0x0014:
            sheet.header = r.isEmpty() ? QString() : unicodeString(r, 0, 2);
            break;
        case 0x0015:
            sheet.footer = r.isEmpty() ? QString() : unicodeString(r, 0, 2);
            break;
        case 0x00FD:  // LABELSST
        case 0x0201:  // BLANK
        case 0x0203:  // NUMBER
        case 0x027E:  // RK
        case 0x0204:  // LABEL
            sheet.cells[reference(u16(r, 0), u16(r, 2))] = format(u16(r, 4));
            break;
        case 0x00BE:  // MULBLANK
            for (qsizetype i = 0; 4 + 2 * i + 2 < r.size(); ++i)
                sheet.cells[reference(u16(r, 0), u16(r, 2) + int(i))] = format(u16(r, 4 + 2 * i));
            break;
        case 0x005D:  // OBJ: the first sub-record is ftCmo with the object type
            if (u16(r, 0) == 0x15)
                sheet.objectTypes.append(u16(r, 4));
            break;
        case 0x01B6:  // TXO: its text follows in the next CONTINUE record
            inTextBox = u16(r, 10) > 0;
            sheet.textBoxTexts.append(QString());
            continue;
        case 0x003C:  // CONTINUE
            if (inTextBox && !r.isEmpty()) {
                const bool wide = (r.at(0) & 0x01) != 0;
                sheet.textBoxTexts.last() =
                    wide ? QString::fromUtf16(reinterpret_cast<const char16_t *>(r.constData() + 1), (r.size() - 1) / 2)
                         : QString::fromLatin1(r.constData() + 1, r.size() - 1);
            }
            break;
        case 0x000A:  // EOF of the sheet
            return sheet;
        default:
            break;
        }
        inTextBox = false;
    }
    return sheet;
}

}  // namespace biff
