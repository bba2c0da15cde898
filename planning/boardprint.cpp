#include "planning/boardprint.h"

#include "text/numbertext.h"

#include <QMap>
#include <QSet>
#include <tuple>

namespace varnok::planning {

using output::PrintGrid;

namespace {

constexpr double MachineWidth = 330;
constexpr double DayWidth = 330;  // seven of them and the machines fill a landscape A4 page
constexpr double LineHeight = 50;
constexpr double TextSize = 32;  // 9 points: above the smallest printed font
// The width a line of a day's cell may take: the cell less the printer's padding on both sides and
// a little to spare.
constexpr double LineRoom = DayWidth - 2 * 10 - 10;
const QColor OverloadColour(255, 205, 205);
const QColor RepairColour(215, 215, 215);

const QStringList WeekDays = {QStringLiteral("周一"), QStringLiteral("周二"), QStringLiteral("周三"), QStringLiteral("周四"),
                              QStringLiteral("周五"), QStringLiteral("周六"), QStringLiteral("周日")};

QString dayTitle(const QDate &date)
{
    return date.toString(QStringLiteral("M月d日 ")) + WeekDays[date.dayOfWeek() - 1];
}

// The most a character may take across: a full em for Chinese (and full-width) characters, at most
// 0.7 of one for the others, whatever face the printer picks.
double widthOf(const QString &text)
{
    double width = 0;
    for (const QChar c : text)
        width += c.unicode() >= 0x2E80 ? TextSize : TextSize * 0.7;
    return width;
}

// A bar's text in lines that each fit the cell, broken between words, a word too long for a line
// between characters: the printer then breaks nothing more, and every line gets its height.
QStringList linesInCell(const QString &text)
{
    QStringList lines;
    QString line;
    for (QString word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString joined = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (widthOf(joined) <= LineRoom) {
            line = joined;
            continue;
        }
        if (!line.isEmpty())
            lines << line;
        line.clear();
        while (widthOf(word) > LineRoom) {
            int fits = 1;
            while (fits < word.size() && widthOf(word.left(fits + 1)) <= LineRoom)
                ++fits;
            lines << word.left(fits);
            word.remove(0, fits);
        }
        line = word;
    }
    if (!line.isEmpty())
        lines << line;
    return lines;
}

// A bar on the day: model, order and quantity; a past day's report beside its plan.
QString barLine(const Bar &bar, const BarDay &day)
{
    QString line = bar.product + QStringLiteral(" ") + bar.order + QStringLiteral(" ") + text::numberText(day.planned);
    if (day.actual)
        line += QStringLiteral("(实") + text::numberText(*day.actual) + QStringLiteral(")");
    if (bar.orderMissing)
        line += QStringLiteral(" 订单不存在");
    if (day.aheadOfMoulding)
        line += QStringLiteral(" 成型未足");
    return line;
}

}  // namespace

PrintGrid boardPrintGrid(const Board &board, const QList<StageKind> &stages, const QDate &from, int weeks)
{
    PrintGrid grid = PrintGrid::emptyTemplate();
    grid.insertColumns(3, 6, DayWidth);
    grid.setColumnWidth(1, MachineWidth);
    grid.setColumnWidth(2, DayWidth);
    output::PrintPageSettings &page = grid.pageSettings();
    page.paper = static_cast<int>(output::Paper::A4);
    page.orientation = 1;
    page.leftMargin = page.rightMargin = 150;
    page.topMargin = page.bottomMargin = 150;
    page.scale = -1;

    // What each machine lane holds on each day, once for all weeks.
    QMap<std::tuple<QString, int, QDate>, QStringList> lines;
    for (const Bar &bar : board.bars) {
        for (const BarDay &day : bar.days)
            lines[{bar.machine, static_cast<int>(bar.stage), day.date}] << linesInCell(barLine(bar, day));
    }
    QMap<std::tuple<QString, int, QDate>, bool> overloaded;
    for (const DayLoad &load : board.loads)
        overloaded[{load.machine, static_cast<int>(load.stage), load.date}] = load.overloaded;
    QSet<std::pair<QString, QDate>> repairs;
    for (const RepairDay &repair : board.repairs)
        repairs.insert({repair.machine, repair.date});

    QString stageNames;
    for (const StageKind stage : stages)
        stageNames += (stageNames.isEmpty() ? QString() : QStringLiteral("、")) + records::stageTables(stage).name;

    int row = 0;
    // The next row of the table: the template's own rows first.
    const auto nextRow = [&grid, &row] {
        if (row == grid.rowCount())
            grid.appendRows(1);
        return ++row;
    };
    for (int week = 0; week < weeks; ++week) {
        const QDate monday = from.addDays(7 * week);
        const int title = nextRow();
        grid.setText(title, 1,
                     QStringLiteral("排产看板 %1 至 %2 (%3)")
                         .arg(monday.toString(QStringLiteral("yyyy-MM-dd")),
                              monday.addDays(6).toString(QStringLiteral("yyyy-MM-dd")), stageNames));
        grid.merge(PrintGrid::block(title, 1, title, 8));
        grid.setFont(PrintGrid::block(title, 1, title, 8), QStringLiteral("宋体"), 45, true);
        grid.setRowHeight(title, 80);
        const int header = nextRow();
        grid.setText(header, 1, QStringLiteral("机台"));
        for (int d = 0; d < 7; ++d)
            grid.setText(header, d + 2, dayTitle(monday.addDays(d)));
        grid.setBold(PrintGrid::block(header, 1, header, 8), true);
        grid.setFontSize(PrintGrid::block(header, 1, header, 8), TextSize);
        grid.setAlignment(PrintGrid::block(header, 1, header, 8), Qt::AlignCenter);
        for (const QString &machine : board.machines) {
            for (const StageKind stage : stages) {
                nextRow();
                grid.setText(row, 1, stages.size() > 1 ? machine + QStringLiteral(" ") + records::stageTables(stage).name
                                                       : machine);
                int most = 1;
                for (int d = 0; d < 7; ++d) {
                    const QDate date = monday.addDays(d);
                    const QStringList work = lines.value({machine, static_cast<int>(stage), date});
                    QStringList cellLines = work;
                    if (repairs.contains({machine, date}))
                        cellLines.prepend(QStringLiteral("维修"));
                    grid.setText(row, d + 2, cellLines.join(QLatin1Char('\n')));
                    most = std::max(most, static_cast<int>(cellLines.size()));
                    if (repairs.contains({machine, date}))
                        grid.setBackground(PrintGrid::block(row, d + 2, row, d + 2), RepairColour);
                    if (overloaded.value({machine, static_cast<int>(stage), date}))
                        grid.setBackground(PrintGrid::block(row, d + 2, row, d + 2), OverloadColour);
                }
                grid.setRowHeight(row, most * LineHeight + 20);
            }
        }
        if (row > header)
            grid.setFontSize(PrintGrid::block(header + 1, 1, row, 8), TextSize);
        grid.addLines(PrintGrid::block(header, 1, row, 8), output::AllLines);
        grid.setPageEndsAfter(row);
    }
    return grid;
}

}  // namespace varnok::planning
