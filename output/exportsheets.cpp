#include "output/exportsheets.h"

namespace varnok::output {

namespace {

constexpr int DailyFirstLine = 4;
constexpr int DailyLines = 23;
constexpr int ReviewFirstLine = 5;
constexpr int ReviewLines = 10;

QString cell(char column, int row)
{
    return QLatin1Char(column) + QString::number(row);
}

}  // namespace

SheetFill dailyReportFill(records::StageKind stage, const QList<QStringList> &rows)
{
    // Sheet column -> report list column; K joins the start and end times.
    static const QList<std::pair<char, int>> map = {
        {'A', 2},  {'B', 4},  {'C', 29}, {'D', 3},  {'E', 5},  {'F', 6},  {'G', 7},  {'H', 32}, {'I', 9},
        {'J', 10}, {'K', -1}, {'L', 13}, {'M', 16}, {'N', 27}, {'O', 17}, {'P', 35}, {'Q', 34}, {'R', 33},
    };
    SheetFill fill;
    const int lastLine = DailyFirstLine + DailyLines - 1;
    fill.lineToRepeat = lastLine;
    fill.addedLines = std::max(0, static_cast<int>(rows.size()) - DailyLines);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QStringList &row = rows[i];
        const int line = DailyFirstLine + static_cast<int>(i);
        for (const auto &[column, source] : map) {
            const QString text = source < 0 ? row.value(11) + QLatin1Char('-') + row.value(12) : row.value(source);
            fill.cells.append({cell(column, line), text});
        }
    }
    const int end = lastLine + fill.addedLines;
    fill.fitRange = QStringLiteral("a3:r%1").arg(end);
    fill.fontRange = QStringLiteral("a4:r%1").arg(end);
    fill.fontPoints = stage == records::StageKind::Moulding ? 9 : 10;
    return fill;
}

SheetFill orderReviewFill(const QList<QStringList> &rows)
{
    static const QList<std::pair<char, int>> map = {
        {'B', 19}, {'C', 3},  {'D', -1}, {'G', 7},  {'H', 20}, {'I', 9},
        {'J', 21}, {'K', 10}, {'L', 13}, {'M', 14}, {'N', 15},
    };
    SheetFill fill;
    const int lastLine = ReviewFirstLine + ReviewLines - 1;
    fill.lineToRepeat = lastLine;
    fill.addedLines = std::max(0, static_cast<int>(rows.size()) - ReviewLines);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QStringList &row = rows[i];
        const int line = ReviewFirstLine + static_cast<int>(i);
        // The template numbers its ten lines; added lines go on counting.
        if (i >= ReviewLines)
            fill.cells.append({cell('A', line), QString::number(i + 1)});
        for (const auto &[column, source] : map) {
            const QString text = source < 0 ? row.value(5) + QLatin1Char(' ') + row.value(6) : row.value(source);
            fill.cells.append({cell(column, line), text});
        }
        if (i == 0) {
            fill.cells.append({QStringLiteral("K3"), row.value(1)});
            fill.cells.append({QStringLiteral("D2"), row.value(4)});
            fill.cells.append({QStringLiteral("D3"), row.value(22)});
        }
    }
    const int end = lastLine + fill.addedLines;
    fill.fitRange = QStringLiteral("A2:O%1").arg(end);
    fill.fontRange = fill.fitRange;
    fill.fontPoints = 12;
    return fill;
}

}  // namespace varnok::output
