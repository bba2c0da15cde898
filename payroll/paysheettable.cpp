/*
 * Turns pay rows, their sums and single report lines into the text cells that the window lists,
 * prints and exports. A sheet row has three lead columns (工号, 作业员, 部门), four per stage for three
 * stages, then time-paid hours, time pay, adjustments and total, then 提示. figureCells builds the
 * middle block for both an operator's row and the totals row, so the two always line up under the
 * same headers. The note column index and the number columns are computed from the same two
 * constants. Detail cells decide for each report whether it counts and what it pays.
 */
#include "payroll/paysheettable.h"

#include "text/numbertext.h"

namespace varnok::payroll {

namespace {

// Columns before the first stage's figures, and figures per stage.
constexpr int LeadColumns = 3;
// Must match the four headers pushed per stage in paySheetHeaders and the four cells per stage in
// figureCells; changing one without the others shifts every column after it.
constexpr int StageColumns = 4;

QString countText(double value)
{
    return text::numberText(value);
}

// Yields 3 × 4 + 4 = 16 cells, which fill columns 3 to 18 between the lead columns and the note.
QStringList figureCells(const std::array<StageFigures, 3> &stages, qint64 timeMinutes, Money timePay,
                        Money adjustments, Money total)
{
    QStringList cells;
    for (const StageFigures &stage : stages)
        cells << countText(stage.pieces) << countText(stage.defects) << hoursText(stage.minutes)
              << moneyText(stage.piecePay);
    cells << hoursText(timeMinutes) << moneyText(timePay) << moneyText(adjustments) << moneyText(total);
    return cells;
}

}  // namespace

QStringList paySheetHeaders()
{
    QStringList headers{QStringLiteral("工号"), QStringLiteral("作业员"), QStringLiteral("部门")};
    for (records::StageKind stage : records::AllStages) {
        const QString name = records::stageTables(stage).name;
        headers << name + QStringLiteral("数") << name + QStringLiteral("不良") << name + QStringLiteral("工时")
                << name + QStringLiteral("工资");
    }
    headers << QStringLiteral("计时工时") << QStringLiteral("计时工资") << QStringLiteral("扣补款")
            << QStringLiteral("合计") << QStringLiteral("提示");
    return headers;
}

int payNoteColumn()
{
    // 3 + 4 × 3 + 4 = 19, the twentieth header. The 3 is the stage count fixed by the std::array
    // in figureCells, while paySheetHeaders takes its stages from records::AllStages, so the two
    // must agree.
    return LeadColumns + StageColumns * 3 + 4;
}

QList<int> payNumberColumns()
{
    QList<int> columns;
    // Columns 3 to 18: every figure column, leaving out the three text lead columns and the note.
    for (int c = LeadColumns; c < payNoteColumn(); ++c)
        columns << c;
    return columns;
}

QString payRowNote(const PayRow &row)
{
    QStringList notes;
    if (row.afterLeaving > 0)
        notes << QStringLiteral("已于%1离职，之后仍有%2份日报").arg(row.leftOn).arg(row.afterLeaving);
    if (!row.leftOut.isEmpty()) {
        qint64 count = 0;
        QStringList reasons;
        // Counts are summed over every reason. With one reason only its text is shown, since the
        // lead count already says how many; with several each carries its own count, e.g. A:2 and
        // B:1 give "3份日报未计入：A 2份、B 1份".
        for (auto it = row.leftOut.cbegin(); it != row.leftOut.cend(); ++it) {
            count += it.value();
            reasons << (row.leftOut.size() == 1 ? it.key() : QStringLiteral("%1 %2份").arg(it.key()).arg(it.value()));
        }
        notes << QStringLiteral("%1份日报未计入：%2").arg(count).arg(reasons.join(QStringLiteral("、")));
    }
    if (row.disagreeing > 0)
        notes << QStringLiteral("%1份日报总价与数量×单价不符").arg(row.disagreeing);
    return notes.join(QStringLiteral("；"));
}

QStringList payRowCells(const PayRow &row)
{
    QStringList cells{row.staffNumber, row.operatorName, row.department};
    cells << figureCells(row.stages, row.timeMinutes, row.timePay, row.adjustments, row.total());
    cells << payRowNote(row);
    return cells;
}

QStringList payTotalCells(const QList<PayRow> &rows)
{
    // Raw figures are summed first and formatted once, so the totals are of the values and not of
    // rounded texts.
    std::array<StageFigures, 3> stages{};
    qint64 timeMinutes = 0;
    Money timePay = 0;
    Money adjustments = 0;
    Money total = 0;
    for (const PayRow &row : rows) {
        for (size_t i = 0; i < stages.size(); ++i) {
            stages[i].pieces += row.stages[i].pieces;
            stages[i].defects += row.stages[i].defects;
            stages[i].minutes += row.stages[i].minutes;
            stages[i].piecePay += row.stages[i].piecePay;
        }
        timeMinutes += row.timeMinutes;
        timePay += row.timePay;
        adjustments += row.adjustments;
        total += row.total();
    }
    // Empty 工号, 合计 under the name and the headcount under 部门, plus an empty note, so the row has
    // as many cells as an operator's row.
    QStringList cells{QString(), QStringLiteral("合计"), QStringLiteral("%1人").arg(rows.size())};
    cells << figureCells(stages, timeMinutes, timePay, adjustments, total) << QString();
    return cells;
}

QStringList payDetailHeaders()
{
    return {QStringLiteral("ID"),     QStringLiteral("工序"),     QStringLiteral("生产日期"), QStringLiteral("订单号"),
            QStringLiteral("产品型号"), QStringLiteral("作业数"),   QStringLiteral("不良数"),   QStringLiteral("作业工时"),
            QStringLiteral("计时"),   QStringLiteral("单价"),     QStringLiteral("总价"),     QStringLiteral("工资"),
            QStringLiteral("提示")};
}

QStringList payDetailCells(const PayLine &line, const HourlyRates &rates)
{
    // Only "是" after trimming counts as time-paid; any other text is shown as 否 and paid by its
    // total.
    const bool timePaid = line.timePaid.trimmed() == QStringLiteral("是");
    QString pay;
    // Pay is worked out only when unpayableReason returns nothing. A time-paid report pays the
    // operator's rate for its worked minutes; any other report pays its stated total, and a total
    // that disagrees with pieces × price is still paid as stated, with a note.
    QString note = unpayableReason(line, rates);
    if (note.isEmpty()) {
        if (timePaid)
            pay = moneyText(timePayOf(*hourlyRateOf(rates, line.operatorName), *minutesOf(line.workedTime)));
        else
            pay = moneyText(*moneyOf(line.total));
        if (totalDisagrees(line))
            note = QStringLiteral("总价与作业数×单价不符（按总价计）");
    } else {
        note = QStringLiteral("未计入：") + note;
    }
    return {line.id,         records::stageTables(line.stage).name,
            line.date,       line.orderNumber,
            line.model,      line.pieces,
            line.defects,    line.workedTime,
            timePaid ? QStringLiteral("是") : QStringLiteral("否"),
            line.unitPrice,  line.total,
            pay,             note};
}

}  // namespace varnok::payroll
