#pragma once

#include <QString>

// Which month a stored date belongs to. The pay sheet sums a month's reports by this rule and the
// month's lock refuses changes by it, so a report is locked exactly when it is paid in that month.
namespace varnok::closing {

// The month ("yyyy-MM") a stored date text is in: its first seven characters when they are a year
// and a month 01-12 and no digit follows them ("2025-05-05", "2025-05-5", "2025-05-05 08:00:00",
// "2025-05" and "2025-05-32" are all in "2025-05"); empty when it is in no month ("2025-5-5",
// " 2025-05-05", "2025-051").
QString monthOfStoredDate(const QString &stored);

// SQL condition: column (a quoted name) holds a date that monthOfStoredDate puts in month. FALSE when
// month is not one. Uses the column's index: the first part is a range over the month's prefix.
QString storedDateInMonth(const QString &column, const QString &month);

// "yyyy-MM" -> the next month's "yyyy-MM"; empty when month is not one.
QString nextMonth(const QString &month);
// "2024-05" -> "2024年5月"; the text unchanged when it is not a month.
QString monthCaption(const QString &month);

// The refusal of a change to a confirmed month's reports or adjustments.
QString closedMonthRefusal(const QString &month);

}  // namespace varnok::closing
