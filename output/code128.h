#pragma once

#include <QList>
#include <QString>

// Code 128 (ISO/IEC 15417) as the product window prints model numbers: code sets B and C only.
// Plain functions over texts; drawing lives in barcoderenderer.h.
namespace varnok::output {

inline constexpr int kCode128ValueCount = 107;  // values 0 to 106
inline constexpr int kCode128CodeC = 99;
inline constexpr int kCode128CodeB = 100;  // in code set B itself this value is FNC4
inline constexpr int kCode128CodeA = 101;
inline constexpr int kCode128StartA = 103;
inline constexpr int kCode128StartB = 104;
inline constexpr int kCode128StartC = 105;
inline constexpr int kCode128Stop = 106;

// Module widths of a value, bar first ("212222" for 0, "2331112" for the stop); empty outside 0..106.
QString code128Pattern(int value);

// Number of modules a pattern text spans (the sum of its digits).
int code128Modules(const QString &pattern);

// The code set B value of a character (' ' 0, '!' 1 ... '~' 94, DEL 95); -1 when set B has no such character.
int code128SetBValue(QChar c);

enum class Code128Set { B, C };

// A run of characters in one code set: set B one symbol per character, set C an even run of digits, two per symbol.
struct Code128Segment {
    Code128Set kind = Code128Set::B;
    QString text;

    bool operator==(const Code128Segment &) const = default;
};

// Splits a text (spaces already removed) into set B and set C runs. Runs of two or more digits go to set C;
// an odd run inside the text leaves its last digit to set B with what follows, an odd run at the end gives
// its first digit to the set B run before it (or, alone, its last digit to a set B run after it).
QList<Code128Segment> segmentCode128(const QString &text);

struct Code128Encoding {
    bool ok = false;
    QList<int> values;  // start, data with code switches, check symbol, stop
    QString pattern;    // module widths of all values in order
};

// Encodes text without its spaces. Not ok (and nothing else filled) when a character is outside
// code set B (Chinese, control characters) or nothing is left to encode.
Code128Encoding encodeCode128(const QString &text);

}  // namespace varnok::output
