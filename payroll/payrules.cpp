/*
 * Works out a month's pay sheet from daily report lines, the employee register, stored adjustments
 * and hourly rates, and checks the texts those inputs are stored as. Amounts are parsed from
 * decimal text into integer millionths by moneyOf and rounded to the fen only for display, storage
 * checks and row totals. buildPaySheet passes each line through unpayableReason first, so its
 * later dereferences of parsed values depend on that check. Adjustments go through
 * adjustmentProblem the same way. Rows are created on first use per trimmed operator name and
 * split into registered and unregistered lists at the end.
 */
#include "payroll/payrules.h"

#include "db/sqltext.h"
#include "text/gbk.h"
#include "text/datetimetext.h"
#include "text/numbertext.h"

#include <QDate>
#include <QMap>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <tuple>

namespace varnok::payroll {

namespace {

constexpr int MoneyDecimals = 6;
// One fen is 10,000 millionths; half of it, 5,000, is the rounding threshold roundedToFen adds.
constexpr Money FenUnits = MoneyPerYuan / 100;

// The largest amounts the adjustment and rate columns hold (DECIMAL(14,2) and DECIMAL(12,4)).
constexpr Money MaxAdjustment = 999'999'999'999 * MoneyPerYuan + 990'000;
constexpr Money MaxHourlyRate = 99'999'999 * MoneyPerYuan + 999'900;
const QString MaxHourlyRateText = QStringLiteral("99999999.9999");

// Why text cannot be kept in a column of width characters, naming the field and the character the
// database cannot hold; empty when it can.
QString storableProblem(const QString &caption, const QString &value, int width)
{
    // For unencodable text it walks the code points, skipping NUL, and names the first one that
    // does not convert to GBK on its own. When none can be singled out, a general message is
    // returned. Too-long text names the width instead.
    switch (db::valueProblem(value, width)) {
    case db::ValueProblem::Unencodable:
        for (const char32_t c : value.toUcs4()) {
            const QString one = QString::fromUcs4(&c, 1);
            if (c != 0 && !text::toGbk(one))
                return QStringLiteral("%1中的字符“%2”无法保存，请删去或改用其他文字").arg(caption, one);
        }
        return QStringLiteral("%1含有无法保存的字符").arg(caption);
    case db::ValueProblem::TooLong:
        return QStringLiteral("%1超过 %2 个字符").arg(caption).arg(width);
    case db::ValueProblem::None:
        break;
    }
    return QString();
}

// The enum's underlying value is used directly as the index into PayRow::stages, so every stage
// value must stay within that three-element array.
int stageIndex(records::StageKind stage)
{
    return static_cast<int>(stage);
}

bool isTimePaid(const PayLine &line)
{
    // Only the text 是, with surrounding spaces ignored, marks a time-paid report; anything else,
    // including empty, is piece-paid.
    return line.timePaid.trimmed() == QStringLiteral("是");
}

// A whole-number-and-fraction text scaled to millionths, rounding beyond them halves away from zero.
std::optional<Money> scaledDecimal(const QString &text)
{
    // Accepts an optional sign, whole digits and an optional fraction. At least one digit group
    // must be present, so "", "+" and "." fail while "5." and ".5" read. Grouping, exponents and
    // inner spaces are refused.
    static const QRegularExpression plain(QStringLiteral("^([+-]?)(\\d*)(?:\\.(\\d*))?$"));
    const QRegularExpressionMatch m = plain.match(text.trimmed());
    if (!m.hasMatch() || (m.captured(2).isEmpty() && m.captured(3).isEmpty()))
        return std::nullopt;
    const QString whole = m.captured(2);
    QString fraction = m.captured(3);
    // More than 12 whole digits is refused, which keeps the whole part times a million well inside
    // qint64; callers report such a number as too large.
    if (whole.size() > 12)
        return std::nullopt;
    // Only the seventh fraction digit decides rounding: "-1.2345675" keeps 234567, sees 5 and
    // gives -1,234,568. The added one carries into the whole part by plain addition, so ".9999995"
    // becomes 1,000,000. Rounding is applied to the magnitude before the sign is applied, hence
    // away from zero.
    bool roundUp = fraction.size() > MoneyDecimals && fraction.at(MoneyDecimals) >= QLatin1Char('5');
    fraction = fraction.left(MoneyDecimals).leftJustified(MoneyDecimals, QLatin1Char('0'));
    Money value = whole.toLongLong() * MoneyPerYuan + fraction.toLongLong() + (roundUp ? 1 : 0);
    return m.captured(1) == QLatin1String("-") ? -value : value;
}

// Pieces and defects: a number; an empty defect count is none.
std::optional<double> countOf(const QString &text, bool emptyIsZero)
{
    // Used for defects, where an empty box means none; pieces pass false, so an empty piece count
    // is unreadable.
    if (emptyIsZero && text.trimmed().isEmpty())
        return 0.0;
    if (!text::isNumberText(text))
        return std::nullopt;
    return text::toNumber(text);
}

}  // namespace

std::optional<Money> moneyOf(const QString &text)
{
    return scaledDecimal(text);
}

Money roundedToFen(Money amount)
{
    const Money magnitude = amount < 0 ? -amount : amount;
    // Example: 35,000 (0.035 yuan) becomes 40,000, and -5,000 becomes -10,000, because the
    // magnitude is rounded and then the sign is put back.
    const Money rounded = (magnitude + FenUnits / 2) / FenUnits * FenUnits;
    return amount < 0 ? -rounded : rounded;
}

QString moneyText(Money amount)
{
    // Example: -123,456 rounds to -120,000, which is -12 fen and is shown as "-0.12". The sign is
    // written separately so that amounts under one yuan still show it.
    const Money fen = roundedToFen(amount) / FenUnits;
    const Money magnitude = fen < 0 ? -fen : fen;
    return QStringLiteral("%1%2.%3")
        .arg(fen < 0 ? QStringLiteral("-") : QString())
        .arg(magnitude / 100)
        .arg(magnitude % 100, 2, 10, QLatin1Char('0'));
}

std::optional<qint64> minutesOf(const QString &text)
{
    // One to four leading digits, then two-digit fields. Every field after the first must be below
    // 60, so "10:75" fails; the first field is bounded only by its four digits.
    static const QRegularExpression clock(QStringLiteral("^(\\d{1,4}):(\\d{2})(?::(\\d{2}))?$"));
    const QRegularExpressionMatch m = clock.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    const qint64 first = m.captured(1).toLongLong();
    const qint64 second = m.captured(2).toLongLong();
    if (second >= 60)
        return std::nullopt;
    // Two fields give first × 60 + second, so "10:30" is 630.
    if (m.captured(3).isEmpty())
        return first * 60 + second;
    const qint64 third = m.captured(3).toLongLong();
    if (third >= 60)
        return std::nullopt;
    // Three fields multiply once more by 60 and add the third: "01:15:30" is (60 + 15) × 60 + 30 =
    // 4530.
    return (first * 60 + second) * 60 + third;
}

QString hoursText(qint64 minutes)
{
    // Hundredths of an hour, halves away from zero.
    const qint64 hundredths = (minutes * 100 * 2 + 60) / 120;
    // Example: 630 gives (126,000 + 60) / 120 = 1050, shown as "10.50"; 45 gives 75, shown as
    // "0.75".
    return QStringLiteral("%1.%2").arg(hundredths / 100).arg(hundredths % 100, 2, 10, QLatin1Char('0'));
}

const QStringList &adjustmentKindNames()
{
    // The order of this list must match AdjustmentKind, because adjustmentKindOf turns a position
    // in it straight into the enum.
    static const QStringList names{QStringLiteral("超模扣模"), QStringLiteral("罚款"), QStringLiteral("补贴"),
                                   QStringLiteral("其他")};
    return names;
}

std::optional<AdjustmentKind> adjustmentKindOf(const QString &name)
{
    // Matching is exact after trimming; any other text gives nullopt.
    const qsizetype index = adjustmentKindNames().indexOf(name.trimmed());
    if (index < 0)
        return std::nullopt;
    return static_cast<AdjustmentKind>(index);
}

Money signedAdjustment(AdjustmentKind kind, Money amount)
{
    // A fine of 50 or of -50 counts as -50, and an allowance typed as -20 counts as 20; only 其他
    // keeps the sign as typed.
    const Money magnitude = amount < 0 ? -amount : amount;
    switch (kind) {
    case AdjustmentKind::Overshot:
    case AdjustmentKind::Fine:
        return -magnitude;
    case AdjustmentKind::Allowance:
        return magnitude;
    case AdjustmentKind::Other:
        break;
    }
    return amount;
}

QString adjustmentProblem(const Adjustment &a)
{
    // A month text that monthCaption returns unchanged is taken as unreadable. The checks run in
    // order and the first failing one is returned, so only one problem is reported at a time.
    if (monthCaption(a.month) == a.month)
        return QStringLiteral("月份无效");
    if (a.operatorName.trimmed().isEmpty())
        return QStringLiteral("请选择作业员");
    if (!adjustmentKindOf(a.kind))
        return QStringLiteral("类别须为超模扣模、罚款、补贴或其他");
    if (!a.quantity.trimmed().isEmpty() && !text::isNumberText(a.quantity))
        return QStringLiteral("数量不是数字");
    const std::optional<Money> amount = moneyOf(a.amount);
    // Text that moneyOf refuses but that still reads as a number is reported as too large, which
    // covers whole parts longer than 12 digits.
    if (!amount)
        return text::isNumberText(a.amount) ? QStringLiteral("金额过大，最多为 %1 元").arg(moneyText(MaxAdjustment))
                                            : QStringLiteral("金额不是数字");
    // What is stored is the amount in fen: 0.004 would be kept as 0.00.
    if (roundedToFen(*amount) == 0)
        return *amount == 0 ? QStringLiteral("金额不能为0") : QStringLiteral("金额不能为0（按分四舍五入后为0.00）");
    // The limit is tested on the magnitude after rounding to the fen, so the same bound holds for
    // negative amounts.
    if (roundedToFen(*amount > 0 ? *amount : -*amount) > MaxAdjustment)
        return QStringLiteral("金额过大，最多为 %1 元").arg(moneyText(MaxAdjustment));
    if (a.reason.trimmed().isEmpty())
        return QStringLiteral("请填写原因");
    // Each text is checked trimmed against its column width; an empty quantity passes here.
    for (const auto &[caption, value, width] : {std::tuple{QStringLiteral("作业员"), a.operatorName.trimmed(), 255},
                                                std::tuple{QStringLiteral("数量"), a.quantity.trimmed(), 64},
                                                std::tuple{QStringLiteral("原因"), a.reason.trimmed(), 1000}}) {
        if (const QString problem = storableProblem(caption, value, width); !problem.isEmpty())
            return problem;
    }
    return QString();
}

QString hourlyRateProblem(const QString &name, const QString &rate)
{
    if (name.trimmed().isEmpty())
        return QStringLiteral("请选择作业员");
    if (const QString problem = storableProblem(QStringLiteral("作业员"), name.trimmed(), 255); !problem.isEmpty())
        return problem;
    if (rate.trimmed().isEmpty())
        return QString();
    const std::optional<Money> value = moneyOf(rate);
    if (!value)
        return text::isNumberText(rate) ? QStringLiteral("时薪过大，最多为 %1 元/小时").arg(MaxHourlyRateText)
                                        : QStringLiteral("时薪须为大于0的数字");
    // Zero and negative rates are refused; only an empty rate is allowed through without a value.
    if (*value <= 0)
        return QStringLiteral("时薪须为大于0的数字");
    // Kept to four decimals: anything that rounds past the column's largest value does not fit.
    if (*value >= MaxHourlyRate + MoneyPerYuan / 10000 / 2)
        return QStringLiteral("时薪过大，最多为 %1 元/小时").arg(MaxHourlyRateText);
    return QString();
}

std::optional<Money> hourlyRateOf(const HourlyRates &rates, const QString &name)
{
    // A person's own entry wins whenever it is present. If it does not read, nullopt is returned
    // with no fallback to the plant's default.
    const auto own = rates.perPerson.constFind(name.trimmed());
    if (own != rates.perPerson.constEnd())
        return moneyOf(*own);
    if (rates.plantDefault.trimmed().isEmpty())
        return std::nullopt;
    return moneyOf(rates.plantDefault);
}

QString unpayableReason(const PayLine &line, const HourlyRates &rates)
{
    if (line.operatorName.trimmed().isEmpty())
        return QStringLiteral("没有作业员");
    // Pieces must read, while defects may be empty. Time-paid lines then need a readable worked
    // time and a rate, and skip the price and total checks. Piece-paid lines need a total, and
    // also a unit price unless they are a summed group.
    if (!countOf(line.pieces, false))
        return QStringLiteral("作业数不是数字");
    if (!countOf(line.defects, true))
        return QStringLiteral("不良总数不是数字");
    if (isTimePaid(line)) {
        if (!minutesOf(line.workedTime))
            return QStringLiteral("计时日报的作业工时无法读取");
        if (!hourlyRateOf(rates, line.operatorName))
            return QStringLiteral("没有计时单价（个人或默认）");
        return QString();
    }
    if (!line.summed && !moneyOf(line.unitPrice))
        return QStringLiteral("单价不是数字");
    if (!moneyOf(line.total))
        return QStringLiteral("总价不是数字");
    return QString();
}

namespace {

std::optional<QDate> storedDate(const QString &stored)
{
    const QString text = stored.trimmed();
    if (const std::optional<QDate> date = text::dateOfText(text))
        return date;
    // A date with its time after it.
    return text.size() > 10 ? text::dateOfText(text.left(10)) : std::nullopt;
}

}  // namespace

bool reportAfterLeaving(const QString &reportDate, const QString &leftOn)
{
    const std::optional<QDate> left = storedDate(leftOn);
    const std::optional<QDate> made = storedDate(reportDate);
    // Both dates must read and the report must be strictly later, so a report on the leaving day
    // is not after leaving.
    return left && made && *made > *left;
}

Money timePayOf(Money rate, qint64 minutes)
{
    // Rate per hour × minutes / 60, rounded to the millionth.
    const Money scaled = rate * minutes;
    // Adding ±30 before dividing by 60 rounds halves away from zero. For example, a rate of
    // 1,000,001 for one minute gives (1,000,001 + 30) / 60 = 16,667 millionths.
    return (scaled + (scaled >= 0 ? 30 : -30)) / 60;
}

bool totalDisagrees(const PayLine &line)
{
    const std::optional<Money> total = moneyOf(line.total);
    const std::optional<Money> price = moneyOf(line.unitPrice);
    const std::optional<double> pieces = countOf(line.pieces, false);
    // Summed groups, time-paid lines and lines whose figures do not read are never flagged.
    if (line.summed || isTimePaid(line) || !total || !price || !pieces)
        return false;
    // Pieces are whole numbers in practice; doubles hold their product with the price exactly.
    const double expected = *pieces * static_cast<double>(*price);
    // Example: 120 pieces at 0.35 expect 42,000,000. A total of 41.99 differs by 10,000, one fen,
    // and is flagged; 41.995 differs by 5,000 and is not.
    return std::abs(static_cast<double>(*total) - expected) >= static_cast<double>(FenUnits);
}

Money PayRow::piecePay() const
{
    Money sum = 0;
    for (const StageFigures &stage : stages)
        sum += stage.piecePay;
    return sum;
}

Money PayRow::total() const
{
    // The parts are summed exactly and rounded once, so stage pay is never rounded on its own.
    return roundedToFen(piecePay() + timePay + adjustments);
}

Money PaySheet::total() const
{
    // Each row is rounded before it is added, so the sum matches the rows as shown rather than the
    // exact unrounded sum.
    Money sum = 0;
    for (const PayRow &row : rows)
        sum += row.total();
    return sum;
}

PaySheet buildPaySheet(const PayInput &input)
{
    PaySheet sheet;
    sheet.month = input.month;
    QHash<QString, Employee> register_;
    for (const Employee &e : input.employees) {
        const QString name = e.name.trimmed();
        // Names are trimmed and the first register entry for a name wins; blank names are skipped.
        if (!name.isEmpty() && !register_.contains(name))
            register_.insert(name, e);
    }
    // The QMap keeps rows ordered by name, and the final split preserves that order.
    QMap<QString, PayRow> rows;
    // Creates an operator's row on first use, and fills the staff number and department when the
    // name is in the register.
    const auto rowOf = [&](const QString &name) -> PayRow & {
        auto it = rows.find(name);
        if (it == rows.end()) {
            PayRow row;
            row.operatorName = name;
            if (const auto e = register_.constFind(name); e != register_.constEnd()) {
                row.registered = true;
                row.staffNumber = e->staffNumber;
                row.department = e->department;
            }
            it = rows.insert(name, row);
        }
        return *it;
    };

    for (const PayLine &line : input.lines) {
        // Every line's report count goes into the sheet's total, whether or not it is paid.
        sheet.reports += line.reports;
        if (const QString reason = unpayableReason(line, input.rates); !reason.isEmpty()) {
            sheet.notes.append({line, reason, false});
            // Their row says so, even when none of their reports could be counted.
            if (const QString name = line.operatorName.trimmed(); !name.isEmpty())
                rowOf(name).leftOut[reason] += line.reports;
            continue;
        }
        const QString name = line.operatorName.trimmed();
        PayRow &row = rowOf(name);
        StageFigures &stage = row.stages[stageIndex(line.stage)];
        // A piece-paid line's time need not read; it then adds no minutes instead of being left
        // out.
        const qint64 minutes = minutesOf(line.workedTime).value_or(0);
        // These dereferences rely on unpayableReason having accepted the line.
        stage.pieces += *countOf(line.pieces, false);
        stage.defects += *countOf(line.defects, true);
        stage.minutes += minutes;
        row.reports += line.reports;
        if (isTimePaid(line)) {
            // Time-paid lines still add their pieces, defects and minutes to the stage but add
            // nothing to piece pay. Their pay is computed line by line, each rounded to the
            // millionth.
            const Money rate = *hourlyRateOf(input.rates, name);
            row.timeMinutes += minutes;
            row.timePay += timePayOf(rate, minutes);
            continue;
        }
        // Pay follows the stored total even when it disagrees with pieces × price; the
        // disagreement is only noted, with counted set.
        stage.piecePay += *moneyOf(line.total);
        if (totalDisagrees(line)) {
            ++row.disagreeing;
            sheet.notes.append({line, QStringLiteral("总价与作业数×单价不符（按总价计）"), true});
        }
    }

    for (const PayLine &line : input.leaverLines) {
        const QString name = line.operatorName.trimmed();
        const auto e = register_.constFind(name);
        // Only registered people with a report dated strictly after their leaving date are marked.
        // This can create a row for someone with no paid reports.
        if (e == register_.constEnd() || !reportAfterLeaving(line.date, e->leftOn))
            continue;
        PayRow &row = rowOf(name);
        row.leftOn = e->leftOn.trimmed();
        ++row.afterLeaving;
    }

    for (const Adjustment &a : input.adjustments) {
        if (const QString problem = adjustmentProblem(a); !problem.isEmpty()) {
            // The adjustment and its reason are appended together, so the two lists stay aligned
            // by index.
            sheet.badAdjustments.append(a);
            sheet.badAdjustmentReasons.append(problem);
            continue;
        }
        // A valid adjustment is counted under the trimmed name and can create an unregistered row.
        rowOf(a.operatorName.trimmed()).adjustments += signedAdjustment(*adjustmentKindOf(a.kind), *moneyOf(a.amount));
    }

    for (const PayRow &row : std::as_const(rows))
        (row.registered ? sheet.rows : sheet.unregistered).append(row);
    return sheet;
}

}  // namespace varnok::payroll
