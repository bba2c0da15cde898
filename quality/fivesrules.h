#pragma once

#include <QString>
#include <QStringList>

// The sums and splits of a 5S evaluation: plain functions on texts, apart from any window.
namespace varnok::quality {

// The total of the item scores, each read as its leading number (a text without one counts 0),
// written as number text (51.5, 0).
QString fiveSTotal(const QStringList &scores);

struct YearMonth {
    QString year;
    QString month;
};

// The year and month of a "yyyy-MM-dd" date as written: "2017-09-05" gives "2017" and "09".
YearMonth yearMonthOf(const QString &isoDate);

}  // namespace varnok::quality
