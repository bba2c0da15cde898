#pragma once

#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

#include <optional>

// How the program reads numbers from texts and writes them back.
namespace varnok::text {

// The leading numeric part of text ("12.5kg" -> 12.5, "-3" -> -3, " 7" -> 7); 0 when it has none.
// Accepts leading spaces, one sign, digits and one decimal point; no exponent.
double toNumber(const QString &text);
// toNumber of a text as bytes in an encoding that keeps ASCII as it is (GBK, UTF-8), read without
// decoding it; nullopt when a non-ASCII character comes before the number: decode and read the text.
std::optional<double> bytesToNumber(QByteArrayView asciiCompatible);

// Whether text has a leading numeric part for toNumber to read ("8分" has, "abc", "." and "" not).
bool startsWithNumber(const QString &text);

// Whether the whole text is one number ("12", " -3.5 ", ".5"; not "2千", "12abc", "1.2.3" or "").
bool isNumberText(const QString &text);

// At most 13 significant digits, no trailing zeros, never an exponent (392, 2.040816326531, 12.1).
QString numberText(double value);

// Whole number, halves away from zero; a value within 1e-12 below a half also rounds away.
qint64 roundHalfAway(double value);

// Whole number toward zero (the other conversions to whole numbers).
qint64 truncateToWhole(double value);

// toNumber then truncateToWhole: the "whole(...)" of a text.
qint64 wholeOf(const QString &text);

// Equal within the program's tolerance of 1e-7.
bool nearlyEqual(double a, double b);

}  // namespace varnok::text
