#include "output/exportsheets.h"

#include <QRegularExpression>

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

std::optional<double> plainNumber(const QString &text)
{
    static const QRegularExpression plain(QStringLiteral("^-?[0-9]{1,15}(\\.[0-9]{1,15})?$"));
    return plain.match(text).hasMatch() ? std::optional<double>(text.toDouble()) : std::nullopt;
}

std::optional<double> cellNumber(const SheetFill &fill, const QString &cell, const QString &text)
{
    if (cell.isEmpty() || !fill.numberColumns.contains(cell.front().toUpper()))
        return std::nullopt;
    return plainNumber(text);
}

QList<std::pair<QString, double>> neededWidths(const SheetFill &fill)
{
    // A character of the CJK ranges is one em wide, any other at most 0.75 em; 0.8 mm of padding
    // on each side of a cell, as spreadsheet programs leave. The office writes widths in the
    // digit width of its substitute for the form's standard font, about a fifth wider than the
    // one Excel counts in: the width asked for carries that margin.
    constexpr double PointMillimetres = 25.4 / 72;
    constexpr double Padding = 1.6;
    constexpr double WorkbookUnitMargin = 1.25;
    const double em = fill.fontPoints * PointMillimetres;
    QMap<QChar, std::pair<int, double>> widest;  // column -> (a row, width)
    for (const auto &[cell, text] : fill.cells) {
        if (cell.size() < 2 || text.isEmpty())
            continue;
        const int row = cell.mid(1).toInt();
        if (row < 4)
            continue;  // the header fields of the form have room of their own
        double width = 0;
        for (const QChar c : text)
            width += c.unicode() < 0x2E80 ? 0.75 * em : em;
        width = (width + Padding) * WorkbookUnitMargin;
        auto &entry = widest[cell.front().toUpper()];
        if (width > entry.second)
            entry = {row, width};
    }
    QList<std::pair<QString, double>> needed;
    for (auto it = widest.cbegin(); it != widest.cend(); ++it) {
        const QChar last = fill.merged.value(it.key(), it.key());
        const QString row = QString::number(it.value().first);
        needed.append({it.key() + row + QLatin1Char(':') + last + row, it.value().second});
    }
    return needed;
}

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
    // 模孔, 模数, 总工时, 缺料不良率, 单价 and 总工资 sum in a spreadsheet.
    fill.numberColumns = QStringLiteral("IJLOQR");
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
    // 订单数, 库存数 and 预用料.
    fill.numberColumns = QStringLiteral("IJN");
    fill.merged.insert(QLatin1Char('D'), QLatin1Char('F'));
    // The form's lines are 14.25 points high, less than the table's font needs on screen.
    fill.growRange = fill.fontRange;
    return fill;
}

}  // namespace varnok::output
