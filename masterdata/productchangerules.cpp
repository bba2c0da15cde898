/*
 * Holds the change-record rules that need no window: the fixed product columns with their before
 * and after columns, the query the search ticks produce, the chart an analysis draws, and merged
 * list rows turned into chart counts. ProductChangeWindow calls each of these and acts on the
 * result.
 */
#include "masterdata/productchangerules.h"

#include "db/sqltext.h"
#include "text/numbertext.h"

using namespace Qt::StringLiterals;

namespace varnok::masterdata {

const QList<ChangePair> &productChangePairs()
{
    // Built once on first call. Its order sets the form layout, two pairs to a row, and the order
    // in which the 原 and 现 fields are added.
    static const QList<ChangePair> pairs = {
        {u"材质"_s, u"原材质"_s, u"现材质"_s},
        {u"客户料号"_s, u"原客户料号"_s, u"现客户料号"_s},
        {u"本厂料号"_s, u"原本厂料号"_s, u"现本厂料号"_s},
        {u"产品颜色"_s, u"原颜色"_s, u"现颜色"_s},
        {u"硬度"_s, u"原硬度"_s, u"现硬度"_s},
        {u"存放位置"_s, u"原存放位置"_s, u"现存放位置"_s},
        {u"尺寸规格"_s, u"原产品尺寸"_s, u"现产品尺寸"_s},
        {u"裁切尺寸"_s, u"原裁切尺寸"_s, u"现裁切尺寸"_s},
        {u"每模条数"_s, u"原条数"_s, u"现条数"_s},
        {u"料单重"_s, u"旧料单重"_s, u"现料单重"_s},
        {u"每模料重"_s, u"原每模料重"_s, u"现每模料重"_s},
    };
    return pairs;
}

records::SearchPlan planProductChangeSearch(const ProductChangeSearch &search)
{
    using Plan = records::SearchPlan;
    const QString select = u"SELECT * FROM Material_change WHERE "_s;
    const QString byModel = u"产品型号 = "_s + db::quoteText(search.model);
    const QString byDate =
        u"变更日期 >= %1 and 变更日期 <= %2"_s.arg(db::quoteText(search.start), db::quoteText(search.end));
    // A month display lists the range like a date search; ticked beside the others it adds nothing.
    const bool dated = search.byDate || search.byMonth;
    // A ticked model with no model chosen is also refused. For example, 按日期 together with 按型号
    // gives the date range, then " and ", then the model condition.
    if (!search.byModel && !dated)
        return {Plan::Say::FailureNotice, u"请选择要搜索的类型!"_s, QString()};
    if (search.byModel && search.model.isEmpty())
        return {Plan::Say::FailureNotice, u"请选择要搜索的型号!"_s, QString()};
    if (!dated)
        return {Plan::Say::Nothing, QString(), select + byModel};
    return {Plan::Say::Nothing, QString(), select + byDate + (search.byModel ? u" and "_s + byModel : QString())};
}

ChangeAnalysisPlan planProductChangeAnalysis(bool byModel, bool byDate, bool byMonth)
{
    using Chart = ChangeAnalysisPlan::Chart;
    // Exactly one tick draws a chart; no tick, or any two or three, gets the refusal.
    if (byModel && !byDate && !byMonth)
        return {Chart::PerModel, true, QString()};
    // The rows a date search left are charted as they stand.
    if (byDate && !byModel && !byMonth)
        return {Chart::PerModel, false, QString()};
    if (byMonth && !byModel && !byDate)
        return {Chart::PerMonth, true, QString()};
    return {Chart::None, false, u"请选择要分析的类型!"_s};
}

QList<ChangeCount> changeCounts(const QList<QStringList> &rows, int labelColumn)
{
    QList<ChangeCount> counts;
    for (const QStringList &row : rows)
        counts.append({row.value(labelColumn), text::wholeOf(row.value(ChangeCountColumn))});
    return counts;
}

}  // namespace varnok::masterdata
