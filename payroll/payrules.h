#pragma once

#include "closing/closedmonth.h"
#include "records/stagekind.h"

#include <QHash>
#include <QMap>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <array>
#include <optional>

// The monthly piece-rate pay sheet worked out from the daily reports. Money is held exactly, in
// millionths of a yuan, and rounded to the fen only when shown.
namespace varnok::payroll {

// An amount of money in millionths of a yuan.
using Money = qint64;
inline constexpr Money MoneyPerYuan = 1'000'000;

// A decimal text as money ("12.5", " -3 ", "0.035"); nullopt when the whole text is not one number.
std::optional<Money> moneyOf(const QString &text);
// Rounded to the fen, halves away from zero: "12.35", "-0.01", "0.00".
QString moneyText(Money amount);
// Rounded to the fen, halves away from zero, still in millionths.
Money roundedToFen(Money amount);

// The minutes of a worked-time text ("10:30" is 630, "00:45" is 45, "00:00:00" is 0, "01:15:30" is
// 4530, as the report windows write them); nullopt when it is not one.
std::optional<qint64> minutesOf(const QString &text);
// Minutes as hours with two decimals: 630 -> "10.50".
QString hoursText(qint64 minutes);

using closing::monthCaption;

// One daily report as stored, or a group of reports alike in all that decides pay (the same stage,
// operator and pay kind, every figure readable and the totals agreeing): then the figures are sums
// and reports counts them.
struct PayLine {
    records::StageKind stage = records::StageKind::Moulding;
    QString id;        // the report's Id; empty for a group
    QString date;      // 生产日期
    QString operatorName;  // 作业员 as stored
    QString pieces;    // 作业数
    QString defects;   // 不良总数
    QString workedTime;  // 作业工时
    QString total;     // 总价
    QString unitPrice;  // 成型单价 (the stage's price as stored on the report)
    QString timePaid;  // 是否计时
    QString orderNumber;
    QString model;
    qint64 reports = 1;
    // A group: its figures are sums of reports whose totals each agreed with their own pieces × price,
    // so it has no one price to check.
    bool summed = false;
};

// An employee of the register, by the name reports carry.
struct Employee {
    QString name;
    QString staffNumber;  // 工号
    QString department;   // 部门
    QString leftOn;       // 离职日期 as stored; empty while employed
};

// Whether a report dated reportDate was made after its operator left on leftOn (both as stored);
// false when either date cannot be read. Working on the leaving day itself is not after it.
bool reportAfterLeaving(const QString &reportDate, const QString &leftOn);

// What an adjustment's kind does to the pay.
enum class AdjustmentKind { Overshot, Fine, Allowance, Other };
// 超模扣模, 罚款, 补贴, 其他
const QStringList &adjustmentKindNames();
std::optional<AdjustmentKind> adjustmentKindOf(const QString &name);
// The amount as it counts in the pay: 罚款 and 超模扣模 deduct, 补贴 adds (whatever sign was typed);
// 其他 counts as typed.
Money signedAdjustment(AdjustmentKind kind, Money amount);

struct Adjustment {
    QString id;
    QString month;
    QString operatorName;
    QString kind;
    QString quantity;
    QString amount;
    QString reason;
    QString clerk;
    QString time;
};

// Why an adjustment cannot be stored, in Chinese; empty when it can.
QString adjustmentProblem(const Adjustment &adjustment);
// Why a person's hourly rate cannot be saved, naming the field; empty when it can (an empty rate
// removes the person's own rate).
QString hourlyRateProblem(const QString &name, const QString &rate);

// The rates of time-paid work: per person (by trimmed name), else the plant's default.
struct HourlyRates {
    QHash<QString, QString> perPerson;
    QString plantDefault;
};

struct StageFigures {
    double pieces = 0;
    double defects = 0;
    qint64 minutes = 0;
    Money piecePay = 0;
};

// One row of the sheet: one operator's month.
struct PayRow {
    QString operatorName;  // trimmed
    QString staffNumber;
    QString department;
    bool registered = false;
    std::array<StageFigures, 3> stages;  // moulding, trimming, inspection
    qint64 timeMinutes = 0;              // minutes of time-paid shifts
    Money timePay = 0;
    Money adjustments = 0;
    qint64 reports = 0;
    int disagreeing = 0;  // reports whose 总价 disagrees with 作业数 × 单价
    QMap<QString, qint64> leftOut;  // reports of theirs not counted, by why
    QString leftOn;                 // 离职日期, when some of their reports are dated after it
    qint64 afterLeaving = 0;        // reports dated after leftOn
    Money piecePay() const;
    // Paid, rounded to the fen.
    Money total() const;
};

// A report left out of the sheet, or counted but shown for a check.
struct ReportNote {
    PayLine line;
    QString reason;
    bool counted = false;  // counted in the pay all the same (a total that disagrees)
};

struct PaySheet {
    QString month;
    QList<PayRow> rows;          // registered operators, by name
    QList<PayRow> unregistered;  // operators not in the register, by name
    QList<ReportNote> notes;     // reports left out (counted = false) or to check (counted = true)
    QList<Adjustment> badAdjustments;  // stored adjustments that cannot be read, with their reason
    QStringList badAdjustmentReasons;
    qint64 reports = 0;  // reports of the month, counted or not
    Money total() const;  // of rows, each rounded to the fen
};

struct PayInput {
    QString month;
    QList<PayLine> lines;
    QList<Employee> employees;
    QList<Adjustment> adjustments;
    QList<PayLine> leaverLines;  // the month's reports of registered people with a leaving date, one by one
    HourlyRates rates;
    bool ratesOfConfirmation = false;  // the rates kept when the month was confirmed, not today's
};

// Why a report cannot be paid, in Chinese; empty when it can.
QString unpayableReason(const PayLine &line, const HourlyRates &rates);
// Whether a piece-paid report's total disagrees with its pieces × price (by 0.01 or more).
bool totalDisagrees(const PayLine &line);

PaySheet buildPaySheet(const PayInput &input);

// The pay of minutes of time-paid work at rate per hour, rounded to the millionth.
Money timePayOf(Money rate, qint64 minutes);

// The time-paid rate of a person, the plant's default when they have none; nullopt when neither reads.
std::optional<Money> hourlyRateOf(const HourlyRates &rates, const QString &name);

}  // namespace varnok::payroll
