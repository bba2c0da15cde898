#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QtGlobal>
#include <optional>

// Date, time and duration texts. Pure functions: the current time is always passed in.
namespace varnok::text {

// Pattern language: standard one-letter patterns (G D d T t f F g M/m Y/y) and runs of y M d H h m s.
QString formatDateTime(const QDateTime &time, const QString &pattern);

// Decimal text left-padded with "0" to width, then its rightmost width characters (2017 @2 -> "17").
QString zeroPad(qint64 number, int width);

// Simplified Chinese numerals; a leading "一十" becomes "十" (10 -> 十, 11 -> 十一, 21 -> 二十一).
QString chineseNumber(qint64 number);

// Minutes as "00:00:00" (0), "00:05", "00:59", "01:20", "01:15:30" (4530).
// A negative count has no text: the result is empty, and callers refuse such input before this.
QString durationText(qint64 count);

// Case-insensitive yy mm dd hh tt ss replaced, in that order, by year, month, day, hour, minute, second
// without leading zeros ("yy年mm月" -> "2017年8月").
QString fillDatePlaceholders(const QString &templateText, const QDateTime &time);

// The plain date text: "2017年8月19日", with "8时5分3秒", "8时5分" or "8时" appended when the time
// is not midnight (seconds shown only when not zero, minutes only when minutes or seconds are not zero).
QString plainDateText(const QDateTime &time);
QString plainDateText(const QDate &date);

// Reads a plain date text back (the time parts optional); nullopt when it is not one.
std::optional<QDateTime> parsePlainDateText(const QString &text);

// Reads "yyyy-MM-dd"; nullopt when it is not a valid date in that form.
std::optional<QDate> parseIsoDate(const QString &text);

// The date of a stored date text in either form ("2017-08-19" or "2017年8月19日"), or as typed with
// one separator throughout ("2017/8/19", "2017-8-19", "2017.8.19"); nullopt when it is none of them.
std::optional<QDate> dateOfText(const QString &text);

// "yyyy-MM-dd", the stored date form.
QString isoDateText(const QDate &date);

}  // namespace varnok::text
