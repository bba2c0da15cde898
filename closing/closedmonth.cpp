/*
 * Turns stored date texts into "yyyy-MM" months and back into text and SQL. monthOfStoredDate
 * applies the month rule in code, and storedDateInMonth builds an SQL condition that picks the
 * same rows on the server. nextMonth, monthCaption and closedMonthRefusal derive further texts
 * from a month, and isMonth is the check that the first three share.
 */
#include "closing/closedmonth.h"

#include "db/sqltext.h"

#include <QDate>

namespace varnok::closing {

namespace {

bool asciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// "yyyy-MM" with a month 01-12.
bool isMonth(const QString &text)
{
    if (text.size() != 7 || text[4] != u'-')
        return false;
    // Index 4 is skipped because it holds the dash checked above.
    for (int i : {0, 1, 2, 3, 5, 6}) {
        if (!asciiDigit(text[i]))
            return false;
    }
    // Two checked digits, so "00" gives 0 and "13" gives 13, and both are rejected.
    const int month = text.mid(5, 2).toInt();
    return month >= 1 && month <= 12;
}

}  // namespace

QString monthOfStoredDate(const QString &stored)
{
    const QString month = stored.left(7);
    // "2025-051" fails here because its eighth character is '1'; "2025-05-05" passes because its
    // eighth is '-'.
    if (!isMonth(month) || (stored.size() > 7 && asciiDigit(stored[7])))
        return QString();
    return month;
}

QString storedDateInMonth(const QString &column, const QString &month)
{
    if (!isMonth(month))
        return QStringLiteral("FALSE");
    // The columns' collation is binary: a prefix LIKE is a range on the index, and one character
    // between '0' and '9' is an ASCII digit.
    return QStringLiteral("(%1 LIKE %2 AND (CHAR_LENGTH(%1) = 7 OR SUBSTRING(%1, 8, 1) NOT BETWEEN '0' AND '9'))")
        .arg(column, db::quoteText(month + u'%'));
}

QString nextMonth(const QString &month)
{
    const QDate first = QDate::fromString(month + QStringLiteral("-01"), QStringLiteral("yyyy-MM-dd"));
    // "2025-12" gives "2026-01", because addMonths carries into the next year.
    return isMonth(month) && first.isValid() ? first.addMonths(1).toString(QStringLiteral("yyyy-MM")) : QString();
}

QString monthCaption(const QString &month)
{
    const QDate first = QDate::fromString(month + QStringLiteral("-01"), QStringLiteral("yyyy-MM-dd"));
    if (!first.isValid())
        return month;
    return QStringLiteral("%1年%2月").arg(first.year()).arg(first.month());
}

QString closedMonthRefusal(const QString &month)
{
    return QStringLiteral("%1的工资已确认，不能再保存、修改或删除该月的日报和扣补款。如需更改，请管理员先取消确认。")
        .arg(monthCaption(month));
}

}  // namespace varnok::closing
