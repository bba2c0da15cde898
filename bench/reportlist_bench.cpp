// How long the big lists take: a result of many rows into a ReportList, and sizing its columns.
#include "ui/common/listhelpers.h"
#include "ui/common/reportlist.h"

#include <QApplication>
#include <benchmark/benchmark.h>

using namespace varnok::ui;

namespace {

std::vector<ReportRow> rowsOf(int count)
{
    std::vector<ReportRow> rows(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        QStringList &cells = rows[static_cast<size_t>(i)].cells;
        cells << QString::number(i) << QStringLiteral("2026-12-%1").arg(i % 28 + 1)
              << QStringLiteral("KX%1013").arg(i % 9000) << QStringLiteral("佛山市宏泰汽车配件有限公司")
              << QStringLiteral("CR70°") << QString::number(i * 7 % 5000);
    }
    return rows;
}

const QStringList Headers = {"ID", "生产日期", "产品型号", "客户名称", "材质", "作业数"};

void FillList(benchmark::State &state)
{
    ReportList list(Headers);
    const std::vector<ReportRow> rows = rowsOf(static_cast<int>(state.range(0)));
    for (auto _ : state)
        list.setRows(rows);
}
BENCHMARK(FillList)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

void AutoSizeColumns(benchmark::State &state)
{
    ReportList list(Headers);
    list.setRows(rowsOf(static_cast<int>(state.range(0))));
    for (auto _ : state)
        autoSizeColumns(list);
}
BENCHMARK(AutoSizeColumns)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

void MergeRowsByKey(benchmark::State &state)
{
    ReportList list(Headers);
    const std::vector<ReportRow> rows = rowsOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        list.setRows(rows);
        benchmark::DoNotOptimize(mergeRowsByKey(list, 2, {5}, true));
    }
}
BENCHMARK(MergeRowsByKey)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
