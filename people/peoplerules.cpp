/*
 * Turns people-search choices into SQL plans and leave and absence rows into chart data.
 * planChangeSearch builds one ptransfer query, or two when ranges are compared. chartCaseFor picks
 * a ChartCase from analysis ticks. chartsMonths and mergesComparisonList sort those cases into
 * month lines or per-person bars. changeChart uses them to lay out series and categories from the
 * rows, reading whole numbers out of fixed cells.
 */
#include "people/peoplerules.h"

#include "db/sqltext.h"
#include "text/datetimetext.h"
#include "text/numbertext.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace varnok::people {

namespace {

constexpr int Red = 255;
constexpr int Yellow = 65535;
constexpr int Purple = 8388736;
constexpr int Blue = 16711680;
constexpr int Magenta = 16711935;

// Month and day come out without leading zeros, unlike isoDateText, so this text is only for
// showing ranges.
QString shortDate(const QDate &date)
{
    return u"%1-%2-%3"_s.arg(date.year()).arg(date.month()).arg(date.day());
}

// A cell past the row's end reads as an empty QString before wholeOf converts it.
double wholeCell(const QStringList &row, int cell)
{
    return static_cast<double>(text::wholeOf(row.value(cell)));
}

QList<double> cellValues(const QList<QStringList> &rows, int cell)
{
    QList<double> values;
    for (const QStringList &row : rows)
        values << wholeCell(row, cell);
    return values;
}

// Sums in a 64-bit integer and converts once at the end, so the double only ever holds a whole
// number.
double total(const QList<QStringList> &rows, int cell)
{
    qint64 sum = 0;
    for (const QStringList &row : rows)
        sum += text::wholeOf(row.value(cell));
    return static_cast<double>(sum);
}

}  // namespace

// Matches the name exactly as given, untrimmed, and shows no notice of its own.
records::SearchPlan planNameSearch(const QString &name)
{
    return {records::SearchPlan::Say::Nothing, QString(),
            u"SELECT * FROM personnel WHERE 姓名 = "_s + db::quoteText(name)};
}

// An empty name, or one with a slash or backslash, gets an empty path. That keeps the file inside
// the pictures folder under programDirectory.
QString photoFile(const QString &programDirectory, const QString &name)
{
    if (name.isEmpty() || name.contains(u'/') || name.contains(u'\\'))
        return QString();
    return QDir(programDirectory).filePath(u"员工图片/"_s + name + u".png"_s);
}

ChangeSearchPlan planChangeSearch(const ChangeSearch &search)
{
    using Plan = records::SearchPlan;
    // Two ranges compared need each list inside its own range.
    const bool byDate = search.byDate || search.compareRanges;
    // With nothing ticked, the plan carries only the notice and no SQL.
    if (!search.byName && !byDate && !search.leave && !search.absence)
        return {{Plan::Say::FailureNotice, u"请选择要搜索的项目!"_s, QString()}, QString()};
    // Each ticked item adds one condition, and all are joined with "and". The date range takes
    // both ends inclusive.
    const auto query = [&](const QDate &start, const QDate &end) {
        QStringList conditions;
        if (search.byName)
            conditions << u"姓名 = "_s + db::quoteText(search.name);
        if (byDate)
            conditions << u"开始日期 >= %1 and 开始日期 <= %2"_s.arg(db::quoteText(text::isoDateText(start)),
                                                                     db::quoteText(text::isoDateText(end)));
        // With both leave and absence ticked, a row qualifies when either count is above '0'.
        if (search.leave && search.absence)
            conditions << u"(请假天数 > '0' or 旷工天数 > '0')"_s;
        else if (search.leave)
            conditions << u"请假天数 > '0'"_s;
        else if (search.absence)
            conditions << u"旷工天数 > '0'"_s;
        return u"SELECT * FROM ptransfer WHERE "_s + conditions.join(u" and "_s);
    };
    // The second query exists only when ranges are compared; otherwise it stays empty.
    return {{Plan::Say::Nothing, QString(), query(search.start1, search.end1)},
            search.compareRanges ? query(search.start2, search.end2) : QString()};
}

// Negative when end comes before start; the same day gives 0.
QString dayDifferenceText(const QDate &start, const QDate &end)
{
    return text::numberText(static_cast<double>(start.daysTo(end)));
}

// The month number 1 to 12, unpadded.
QString monthOfSave(const QDate &today)
{
    return QString::number(today.month());
}

QString rangeText(const QDate &start, const QDate &end)
{
    return shortDate(start) + u"至"_s + shortDate(end);
}

// Checks run in order and the first match wins; anything unmatched falls to LeavePerPerson. For
// example, compare, leave and absence ticked without compareByMonth gives LeaveTotalsOfRanges,
// because that test comes before the absence-only one.
ChartCase chartCaseFor(const AnalysisTicks &t)
{
    const bool months = t.byMonth;
    const bool compare = t.compareRanges;
    const bool compareMonths = t.compareByMonth;
    if (t.absence && !t.leave && !months && !compare && !compareMonths)
        return ChartCase::AbsencePerPerson;
    if (t.absence && t.leave && !months && !compare && !compareMonths)
        return ChartCase::LeaveAndAbsencePerPerson;
    if (compare && t.leave && !compareMonths)
        return ChartCase::LeaveTotalsOfRanges;
    if (compare && t.absence && !t.leave && !compareMonths)
        return ChartCase::AbsenceTotalsOfRanges;
    if (months && t.leave && t.byDate && !t.absence && !compare && !compareMonths)
        return ChartCase::LeavePerMonth;
    if (months && t.byDate && t.absence && !t.leave && !compare && !compareMonths)
        return ChartCase::AbsencePerMonth;
    if (months && t.byDate && t.absence && compareMonths && !t.leave && !compare)
        return ChartCase::AbsencePerMonthOfBothLists;
    return ChartCase::LeavePerPerson;
}

bool chartsMonths(ChartCase chart)
{
    return chart == ChartCase::LeavePerMonth || chart == ChartCase::AbsencePerMonth ||
           chart == ChartCase::AbsencePerMonthOfBothLists;
}

bool mergesComparisonList(ChartCase chart)
{
    return chart == ChartCase::AbsencePerMonthOfBothLists;
}

PlainChart changeChart(ChartCase chart, const QList<QStringList> &rows, const QList<QStringList> &comparisonRows,
                       const QString &range1, const QString &range2)
{
    PlainChart c;
    if (chartsMonths(chart)) {
        c.line = true;
        c.xAxisTitle = u"月份"_s;
        // When merging, the longer list sets the point count. With 3 rows and 5 comparison rows,
        // points 3 and 4 take their month labels from the comparison rows.
        const qsizetype points = std::max(rows.size(), mergesComparisonList(chart) ? comparisonRows.size() : 0);
        for (qsizetype i = 0; i < points; ++i)
            c.categories << (i < rows.size() ? rows[i] : comparisonRows[i]).value(MonthCell) + u"月"_s;
        if (chart == ChartCase::LeavePerMonth)
            c.series = {{u"请假天数"_s, Purple, {}, cellValues(rows, LeaveCell)}};
        else
            c.series = {{u"旷工天数"_s, Red, {}, cellValues(rows, AbsenceCell)}};
        if (mergesComparisonList(chart))
            c.series << PlainSeries{u"旷工天数"_s, Blue, {}, cellValues(comparisonRows, AbsenceCell)};
        return c;
    }
    c.xAxisTitle = u"姓名"_s;
    switch (chart) {
    case ChartCase::LeaveTotalsOfRanges:
    case ChartCase::AbsenceTotalsOfRanges: {
        const bool leave = chart == ChartCase::LeaveTotalsOfRanges;
        const int cell = leave ? LeaveCell : AbsenceCell;
        c.categories = {range1, range2};
        // A single series of two bars: the first range's total in the first colour and the second
        // range's in the second. The bars sit under the two range texts as categories.
        c.series = {{range1 + (leave ? u"和 "_s : u" 和 "_s) + range2,
                     Yellow,
                     {Yellow, Red},
                     {total(rows, cell), total(comparisonRows, cell)}}};
        return c;
    }
    case ChartCase::AbsencePerPerson:
        c.series = {{u"旷工天数"_s, Red, {}, cellValues(rows, AbsenceCell)}};
        break;
    case ChartCase::LeaveAndAbsencePerPerson:
        c.series = {{u"请假天数"_s, Yellow, {}, cellValues(rows, LeaveCell)},
                    {u"旷工天数"_s, Red, {}, cellValues(rows, AbsenceCell)}};
        break;
    // LeavePerPerson and any case not named above get one leave series.
    default:
        c.series = {{u"请假天数"_s, Magenta, {}, cellValues(rows, LeaveCell)}};
        break;
    }
    // One category per row name, matching the per-person series built above.
    for (const QStringList &row : rows)
        c.categories << row.value(NameCell);
    return c;
}

}  // namespace varnok::people
