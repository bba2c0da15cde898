#include "quality/fivesrules.h"

#include "text/numbertext.h"

namespace varnok::quality {

QString fiveSTotal(const QStringList &scores)
{
    double total = 0;
    for (const QString &score : scores)
        total += text::toNumber(score);
    return text::numberText(total);
}

YearMonth yearMonthOf(const QString &isoDate)
{
    const QStringList parts = isoDate.split(QLatin1Char('-'));
    return {parts.value(0), parts.value(1)};
}

}  // namespace varnok::quality
