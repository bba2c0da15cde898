/*
 * Checks the payroll rules from plain inputs: how money and worked-time text are read, which sign
 * each adjustment kind gives, and which problems are reported for an adjustment or an hourly rate.
 * It also checks how buildPaySheet turns a month of PayLine reports, adjustments, the employee
 * register and hourly rates into one PayRow per operator. Money is held as an integer count of
 * millionths of a yuan, so 12.5 reads as 12'500'000, and it is rounded to fen only when moneyText
 * shows it. The helpers piece, timed and adjustment build valid records, and each test then
 * changes one field of them.
 */
#include "payroll/payrules.h"

#include <gtest/gtest.h>

#include <functional>

using namespace varnok::payroll;
using varnok::records::StageKind;

namespace {

// Builds a piece-paid line (timePaid 否) with a fixed id and date, by default 10:30 worked and no
// defects.
PayLine piece(StageKind stage, const QString &op, const QString &pieces, const QString &price, const QString &total,
              const QString &hours = QStringLiteral("10:30"), const QString &defects = QStringLiteral("0"))
{
    PayLine l;
    l.stage = stage;
    l.id = QStringLiteral("1");
    l.date = QStringLiteral("2024-05-06");
    l.operatorName = op;
    l.pieces = pieces;
    l.unitPrice = price;
    l.total = total;
    l.workedTime = hours;
    l.defects = defects;
    l.timePaid = QStringLiteral("否");
    return l;
}

// Builds a time-paid line (timePaid 是) whose price is not a number and whose total is empty; the
// tests expect no note from either, because a time-paid line's price and total are not read.
PayLine timed(StageKind stage, const QString &op, const QString &hours, const QString &pieces = QStringLiteral("100"))
{
    PayLine l = piece(stage, op, pieces, QStringLiteral("乱码"), QStringLiteral(""), hours);
    l.timePaid = QStringLiteral("是");
    return l;
}

// A valid 2024-05 adjustment for op with a reason and an entering clerk; AdjustmentProblems checks
// that it yields no problem before spoiling it one field at a time.
Adjustment adjustment(const QString &op, const QString &kind, const QString &amount)
{
    return {QString(), QStringLiteral("2024-05"), op, kind, QString(), amount, QStringLiteral("原因"),
            QStringLiteral("文员"), QString()};
}

// The register the sheets are built from: 张三 and 李四, each with a staff number and a department;
// any other name on a line is unregistered.
const QList<Employee> Register{{QStringLiteral("张三"), QStringLiteral("A01"), QStringLiteral("制造部"), QString()},
                               {QStringLiteral("李四"), QStringLiteral("A02"), QStringLiteral("制造部"), QString()}};

}  // namespace

TEST(PayMoney, ReadsAndShowsExactly)
{
    struct Case {
        QString text;
        std::optional<Money> money;
        QString shown;
    };
    // Six decimals are kept when reading (12.5 is 12'500'000) and two when showing. Surrounding
    // spaces are trimmed and .5 reads as 0.5, while empty text, a unit suffix, a second point or a
    // lone point read as nothing rather than as zero.
    const QList<Case> cases{
        {QStringLiteral("12.5"), 12'500'000, QStringLiteral("12.50")},
        {QStringLiteral(" -3 "), -3'000'000, QStringLiteral("-3.00")},
        {QStringLiteral("0.035"), 35'000, QStringLiteral("0.04")},    // half a fen rounds away from zero
        {QStringLiteral("-0.005"), -5'000, QStringLiteral("-0.01")},
        {QStringLiteral("0.0049999"), 5'000, QStringLiteral("0.01")},  // the millionth rounds up first
        {QStringLiteral(".5"), 500'000, QStringLiteral("0.50")},
        {QStringLiteral("13.72"), 13'720'000, QStringLiteral("13.72")},
        {QStringLiteral(""), std::nullopt, QString()},
        {QStringLiteral("12元"), std::nullopt, QString()},
        {QStringLiteral("1.2.3"), std::nullopt, QString()},
        {QStringLiteral("."), std::nullopt, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(moneyOf(c.text), c.money);
        // Only readable texts have a shown form to check.
        if (c.money) {
            EXPECT_EQ(moneyText(*c.money), c.shown);
        }
    }
}

TEST(PayMoney, WorkedTimeTexts)
{
    struct Case {
        QString text;
        std::optional<qint64> minutes;
    };
    // Trimmed HH:MM text becomes minutes (10:30 is 630, 09:05 is 545), and three-field text is
    // read too; decimal hours, a minute field of 75 and words read as nothing.
    const QList<Case> cases{
        {QStringLiteral("10:30"), 630}, {QStringLiteral("00:45"), 45},     {QStringLiteral("00:00:00"), 0},
        {QStringLiteral("01:15:30"), 4530}, {QStringLiteral(" 09:05 "), 545}, {QStringLiteral(""), std::nullopt},
        {QStringLiteral("9.5"), std::nullopt}, {QStringLiteral("10:75"), std::nullopt},
        {QStringLiteral("十小时"), std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(minutesOf(c.text), c.minutes) << c.text.toStdString();
    // hoursText divides minutes by 60 and shows two decimals: 630 gives 10.50, and 545 gives
    // 9.0833..., shown as 9.08.
    EXPECT_EQ(hoursText(630), QStringLiteral("10.50"));
    EXPECT_EQ(hoursText(545), QStringLiteral("9.08"));
}

TEST(PayMoney, AdjustmentKindsDecideTheSign)
{
    struct Case {
        QString kind;
        QString typed;
        Money counted;
    };
    // Fines and 超模扣模 always count as deductions and 补贴 always as an addition, whatever sign was
    // typed; only 其他 keeps the typed sign.
    const QList<Case> cases{
        {QStringLiteral("罚款"), QStringLiteral("50"), -50'000'000},
        {QStringLiteral("罚款"), QStringLiteral("-50"), -50'000'000},
        {QStringLiteral("超模扣模"), QStringLiteral("12.5"), -12'500'000},
        {QStringLiteral("补贴"), QStringLiteral("-30"), 30'000'000},
        {QStringLiteral("其他"), QStringLiteral("-8"), -8'000'000},
        {QStringLiteral("其他"), QStringLiteral("8"), 8'000'000},
    };
    for (const Case &c : cases)
        EXPECT_EQ(signedAdjustment(*adjustmentKindOf(c.kind), *moneyOf(c.typed)), c.counted) << c.kind.toStdString();
    // An unknown kind yields no AdjustmentKind, and adjustmentProblem answers that case with its
    // kind message.
    EXPECT_FALSE(adjustmentKindOf(QStringLiteral("奖金")));
}

TEST(PayMoney, AdjustmentProblems)
{
    Adjustment good = adjustment(QStringLiteral("张三"), QStringLiteral("罚款"), QStringLiteral("10"));
    EXPECT_EQ(adjustmentProblem(good), QString());
    struct Case {
        std::function<void(Adjustment &)> spoil;
        QString problem;
    };
    // Each case spoils one field of good and expects the single message for it, where a null
    // QString means no problem. 999999999999.996 is refused because at fen it rounds to
    // 1000000000000.00, while the negative limit itself is accepted. The byte strings are
    // characters the check reports as unable to be saved.
    const QList<Case> cases{
        {[](Adjustment &a) { a.month = QStringLiteral("2024-13"); }, QStringLiteral("月份无效")},
        {[](Adjustment &a) { a.operatorName = QStringLiteral("  "); }, QStringLiteral("请选择作业员")},
        {[](Adjustment &a) { a.kind = QStringLiteral("奖金"); }, QStringLiteral("类别须为超模扣模、罚款、补贴或其他")},
        {[](Adjustment &a) { a.quantity = QStringLiteral("三模"); }, QStringLiteral("数量不是数字")},
        {[](Adjustment &a) { a.amount = QStringLiteral("十元"); }, QStringLiteral("金额不是数字")},
        {[](Adjustment &a) { a.amount = QStringLiteral("0"); }, QStringLiteral("金额不能为0")},
        {[](Adjustment &a) { a.reason = QStringLiteral(" "); }, QStringLiteral("请填写原因")},
        // Stored in fen: what rounds to 0.00 is 0.
        {[](Adjustment &a) { a.amount = QStringLiteral("0.004"); }, QStringLiteral("金额不能为0（按分四舍五入后为0.00）")},
        {[](Adjustment &a) { a.amount = QStringLiteral("-0.0049"); }, QStringLiteral("金额不能为0（按分四舍五入后为0.00）")},
        {[](Adjustment &a) { a.amount = QStringLiteral("0.005"); }, QString()},
        // What the columns cannot hold, named.
        {[](Adjustment &a) { a.amount = QStringLiteral("1000000000000"); }, QStringLiteral("金额过大，最多为 999999999999.99 元")},
        {[](Adjustment &a) { a.amount = QStringLiteral("999999999999.996"); }, QStringLiteral("金额过大，最多为 999999999999.99 元")},
        {[](Adjustment &a) { a.amount = QStringLiteral("-999999999999.99"); }, QString()},
        {[](Adjustment &a) { a.reason = QString::fromUtf8("加班\xF0\x9F\x98\x80"); },
         QString::fromUtf8("原因中的字符“\xF0\x9F\x98\x80”无法保存，请删去或改用其他文字")},
        {[](Adjustment &a) { a.operatorName = QString::fromUtf8("张\xE2\x82\xA9"); },
         QString::fromUtf8("作业员中的字符“\xE2\x82\xA9”无法保存，请删去或改用其他文字")},
        {[](Adjustment &a) { a.quantity = QString(65, u'1'); }, QStringLiteral("数量超过 64 个字符")},
        {[](Adjustment &a) { a.reason = QString(1001, u'迟'); }, QStringLiteral("原因超过 1000 个字符")},
    };
    for (const Case &c : cases) {
        Adjustment a = good;
        c.spoil(a);
        // Amount and reason are printed so that a failing case can be told apart.
        EXPECT_EQ(adjustmentProblem(a), c.problem) << a.amount.toStdString() << " " << a.reason.toStdString();
    }
}

// A person's own hourly rate must fit its column (four decimals, below a hundred million).
TEST(PayMoney, HourlyRateProblems)
{
    // 99999999.99995 is refused because at four decimals it rounds to 100000000.0000, one step
    // past the largest rate.
    const QString tooLarge = QStringLiteral("时薪过大，最多为 99999999.9999 元/小时");
    const struct {
        const char *name;
        const char *rate;
        QString problem;
    } cases[] = {
        {"张三", "18.5", QString()},
        {"张三", "", QString()},  // removes the own rate
        {" ", "18", QStringLiteral("请选择作业员")},
        {"张三", "十八", QStringLiteral("时薪须为大于0的数字")},
        {"张三", "0", QStringLiteral("时薪须为大于0的数字")},
        {"张三", "99999999.9999", QString()},
        {"张三", "99999999.99995", tooLarge},
        {"张三", "100000000", tooLarge},
        {"张三", "1000000000000000", tooLarge},
        {"张\xF0\x9F\x98\x80", "18", QString::fromUtf8("作业员中的字符“\xF0\x9F\x98\x80”无法保存，请删去或改用其他文字")},
    };
    // A rate must read as a number above 0 while empty text is accepted; the name is checked for
    // blankness and for unsavable characters, as for adjustments.
    for (const auto &c : cases)
        EXPECT_EQ(hourlyRateProblem(QString::fromUtf8(c.name), QString::fromUtf8(c.rate)), c.problem) << c.rate;
}

// 张三: moulding 392 pieces at 0.035 = 13.72 and 500 at 0.02 = 10 (stored 10.00), trimming 1000 at
// 0.01 = 10; a time-paid inspection shift of 10:30 at his own 18/h = 189; a fine of 20 and an
// allowance of 50: 13.72 + 10 + 10 + 189 - 20 + 50 = 252.72.
// 李四: one moulding report stored 总价 20 for 100 × 0.15 (15): paid as stored, 20, and shown; a
// time-paid shift of 8:00 at the plant default 15.5/h = 124; total 144.
TEST(PaySheet, HandWorkedMonth)
{
    PayInput in;
    in.month = QStringLiteral("2024-05");
    in.employees = Register;
    in.rates.perPerson.insert(QStringLiteral("张三"), QStringLiteral("18"));
    in.rates.plantDefault = QStringLiteral("15.5");
    // The second line's padded name and the second adjustment's trailing space are trimmed, so all
    // of 张三's lines and adjustments land in one row.
    in.lines = {
        piece(StageKind::Moulding, QStringLiteral("张三"), QStringLiteral("392"), QStringLiteral("0.035"),
              QStringLiteral("13.72"), QStringLiteral("10:30"), QStringLiteral("8")),
        piece(StageKind::Moulding, QStringLiteral(" 张三 "), QStringLiteral("500"), QStringLiteral("0.02"),
              QStringLiteral("10.00"), QStringLiteral("08:00")),
        piece(StageKind::Trimming, QStringLiteral("张三"), QStringLiteral("1000"), QStringLiteral("0.01"),
              QStringLiteral("10")),
        timed(StageKind::Inspection, QStringLiteral("张三"), QStringLiteral("10:30"), QStringLiteral("800")),
        piece(StageKind::Moulding, QStringLiteral("李四"), QStringLiteral("100"), QStringLiteral("0.15"),
              QStringLiteral("20")),
        timed(StageKind::Trimming, QStringLiteral("李四"), QStringLiteral("08:00")),
    };
    in.adjustments = {adjustment(QStringLiteral("张三"), QStringLiteral("罚款"), QStringLiteral("20")),
                      adjustment(QStringLiteral("张三 "), QStringLiteral("补贴"), QStringLiteral("50"))};

    const PaySheet sheet = buildPaySheet(in);
    ASSERT_EQ(sheet.rows.size(), 2);
    EXPECT_TRUE(sheet.unregistered.isEmpty());
    EXPECT_EQ(sheet.reports, 6);

    // Rows are picked by name, so the test does not depend on the order in which buildPaySheet
    // returns them.
    const PayRow &zhang = sheet.rows[0].operatorName == QStringLiteral("张三") ? sheet.rows[0] : sheet.rows[1];
    const PayRow &li = &zhang == &sheet.rows[0] ? sheet.rows[1] : sheet.rows[0];
    EXPECT_EQ(zhang.staffNumber, QStringLiteral("A01"));
    EXPECT_EQ(zhang.department, QStringLiteral("制造部"));
    // stages is indexed moulding, trimming, inspection; the moulding entry sums both moulding
    // reports: 392 + 500 pieces and 10:30 + 08:00.
    EXPECT_EQ(zhang.stages[0].pieces, 892);
    EXPECT_EQ(zhang.stages[0].defects, 8);
    EXPECT_EQ(zhang.stages[0].minutes, 630 + 480);
    EXPECT_EQ(moneyText(zhang.stages[0].piecePay), QStringLiteral("23.72"));
    EXPECT_EQ(moneyText(zhang.stages[1].piecePay), QStringLiteral("10.00"));
    EXPECT_EQ(zhang.stages[2].pieces, 800);  // time-paid pieces still show
    EXPECT_EQ(zhang.stages[2].piecePay, 0);
    // timeMinutes counts only time-paid shifts, so the hours of piece-paid reports are not paid
    // again by the hour.
    EXPECT_EQ(zhang.timeMinutes, 630);
    EXPECT_EQ(moneyText(zhang.timePay), QStringLiteral("189.00"));
    // The fine counts as -20 and the allowance as +50, leaving 30.00.
    EXPECT_EQ(moneyText(zhang.adjustments), QStringLiteral("30.00"));
    EXPECT_EQ(moneyText(zhang.total()), QStringLiteral("252.72"));
    EXPECT_EQ(zhang.disagreeing, 0);

    EXPECT_EQ(moneyText(li.piecePay()), QStringLiteral("20.00"));
    EXPECT_EQ(moneyText(li.timePay), QStringLiteral("124.00"));
    EXPECT_EQ(moneyText(li.total()), QStringLiteral("144.00"));
    // 李四's stored 20 differs from 100 × 0.15 = 15: it is paid as stored, counted once as
    // disagreeing and listed in notes with counted set.
    EXPECT_EQ(li.disagreeing, 1);

    ASSERT_EQ(sheet.notes.size(), 1);
    EXPECT_TRUE(sheet.notes[0].counted);
    EXPECT_EQ(sheet.notes[0].line.operatorName, QStringLiteral("李四"));
    // 252.72 + 144.00 = 396.72.
    EXPECT_EQ(moneyText(sheet.total()), QStringLiteral("396.72"));
}

// Reports whose figures cannot be read are listed apart with their reason and never count as 0.
TEST(PaySheet, UnreadableReportsAreListedApart)
{
    struct Case {
        PayLine line;
        QString reason;
    };
    // A default HourlyRates has no plant default, so 李四, who has no own rate, cannot be paid for a
    // time-paid shift.
    HourlyRates noDefault;
    const QList<Case> cases{
        {piece(StageKind::Moulding, QStringLiteral("张三"), QStringLiteral("100"), QStringLiteral("一毛"),
               QStringLiteral("10")),
         QStringLiteral("单价不是数字")},
        {piece(StageKind::Moulding, QStringLiteral("张三"), QStringLiteral("100"), QStringLiteral("0.1"),
               QStringLiteral("")),
         QStringLiteral("总价不是数字")},
        {piece(StageKind::Trimming, QStringLiteral("张三"), QStringLiteral("一百"), QStringLiteral("0.1"),
               QStringLiteral("10")),
         QStringLiteral("作业数不是数字")},
        {piece(StageKind::Trimming, QStringLiteral("张三"), QStringLiteral("100"), QStringLiteral("0.1"),
               QStringLiteral("10"), QStringLiteral("10:30"), QStringLiteral("x")),
         QStringLiteral("不良总数不是数字")},
        {piece(StageKind::Trimming, QStringLiteral("  "), QStringLiteral("100"), QStringLiteral("0.1"),
               QStringLiteral("10")),
         QStringLiteral("没有作业员")},
        {timed(StageKind::Inspection, QStringLiteral("张三"), QStringLiteral("")),
         QStringLiteral("计时日报的作业工时无法读取")},
        {timed(StageKind::Inspection, QStringLiteral("李四"), QStringLiteral("08:00")),
         QStringLiteral("没有计时单价（个人或默认）")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.reason.toStdString());
        PayInput in;
        in.employees = Register;
        in.rates = noDefault;
        // Each case comes with one readable 张三 report, so the sheet always has a counted report
        // beside the note.
        in.lines = {c.line, piece(StageKind::Moulding, QStringLiteral("张三"), QStringLiteral("10"),
                                  QStringLiteral("1"), QStringLiteral("10"))};
        const PaySheet sheet = buildPaySheet(in);
        ASSERT_EQ(sheet.notes.size(), 1);
        EXPECT_EQ(sheet.notes[0].reason, c.reason);
        EXPECT_FALSE(sheet.notes[0].counted);
        // sheet.reports counts the unreadable report too, while a row's reports count only the
        // readable one.
        EXPECT_EQ(sheet.reports, 2);
        // The operator of the report left out has a row that says so, paid or not.
        const QString leftOutBy = c.line.operatorName.trimmed();
        // Only a named operator other than 张三 adds a row; a blank name has no row to carry the
        // note.
        ASSERT_EQ(sheet.rows.size(), leftOutBy.isEmpty() || leftOutBy == QStringLiteral("张三") ? 1 : 2);
        for (const PayRow &row : sheet.rows)
            EXPECT_EQ(row.leftOut.value(c.reason), row.operatorName == leftOutBy ? 1 : 0) << row.operatorName.toStdString();
        EXPECT_EQ(sheet.rows[0].operatorName, QStringLiteral("张三"));
        EXPECT_EQ(sheet.rows[0].reports, 1);
        EXPECT_EQ(sheet.rows[0].stages[0].pieces, 10);  // only the readable report
        // The readable report alone: 10 pieces at 1, stored as 10.
        EXPECT_EQ(moneyText(sheet.rows[0].total()), QStringLiteral("10.00"));
    }
}

TEST(PaySheet, TotalAgreesWithinAFen)
{
    struct Case {
        QString pieces, price, total;
        bool disagrees;
    };
    // totalDisagrees compares pieces × price with the stored total and flags a gap of a fen or
    // more: 3 × 0.333 = 0.999, so 1.005 agrees and 1.009 does not, and 14.99 against 15 is
    // flagged.
    const QList<Case> cases{
        {QStringLiteral("392"), QStringLiteral("0.035"), QStringLiteral("13.72"), false},
        {QStringLiteral("3"), QStringLiteral("0.333"), QStringLiteral("0.999"), false},
        {QStringLiteral("3"), QStringLiteral("0.333"), QStringLiteral("1.005"), false},   // 0.006 apart
        {QStringLiteral("3"), QStringLiteral("0.333"), QStringLiteral("1.009"), true},    // 0.01 apart
        {QStringLiteral("100"), QStringLiteral("0.15"), QStringLiteral("20"), true},
        {QStringLiteral("100"), QStringLiteral("0.15"), QStringLiteral("14.99"), true},
    };
    for (const Case &c : cases) {
        const PayLine l = piece(StageKind::Moulding, QStringLiteral("张三"), c.pieces, c.price, c.total);
        EXPECT_EQ(totalDisagrees(l), c.disagrees) << c.total.toStdString();
    }
    // The readable price of 1 gives 100 × 1 = 100, far from the stored 5, yet no disagreement is
    // reported.
    PayLine t = timed(StageKind::Moulding, QStringLiteral("张三"), QStringLiteral("08:00"));
    t.unitPrice = QStringLiteral("1");
    t.total = QStringLiteral("5");
    EXPECT_FALSE(totalDisagrees(t));  // a time-paid shift's total is not paid
}

// A name the register lacks gets its row apart; a group line counts its reports; an adjustment of
// someone without reports still makes a row; a stored adjustment that cannot be read is listed.
TEST(PaySheet, UnregisteredGroupsAndAdjustments)
{
    PayInput in;
    in.employees = Register;
    // Three reports summed by the server: no one price, so none is checked.
    PayLine group = piece(StageKind::Moulding, QStringLiteral("王五"), QStringLiteral("3000"), QString(),
                          QStringLiteral("45.5"), QStringLiteral("30:00"));
    // reports set to 3 makes this one line count as three reports, both in its row and in
    // sheet.reports.
    group.reports = 3;
    group.summed = true;
    group.id.clear();
    in.lines = {group};
    in.adjustments = {adjustment(QStringLiteral("李四"), QStringLiteral("补贴"), QStringLiteral("100")),
                      adjustment(QStringLiteral("李四"), QStringLiteral("补贴"), QStringLiteral("一百"))};
    const PaySheet sheet = buildPaySheet(in);
    ASSERT_EQ(sheet.unregistered.size(), 1);
    EXPECT_EQ(sheet.unregistered[0].operatorName, QStringLiteral("王五"));
    EXPECT_FALSE(sheet.unregistered[0].registered);
    EXPECT_EQ(sheet.unregistered[0].reports, 3);
    EXPECT_EQ(moneyText(sheet.unregistered[0].total()), QStringLiteral("45.50"));
    EXPECT_EQ(sheet.reports, 3);
    ASSERT_EQ(sheet.rows.size(), 1);
    EXPECT_EQ(sheet.rows[0].operatorName, QStringLiteral("李四"));
    EXPECT_EQ(moneyText(sheet.rows[0].total()), QStringLiteral("100.00"));
    EXPECT_EQ(moneyText(sheet.total()), QStringLiteral("100.00"));  // the sheet's total is the registered rows'
    ASSERT_EQ(sheet.badAdjustments.size(), 1);
    EXPECT_EQ(sheet.badAdjustmentReasons[0], QStringLiteral("金额不是数字"));
}

TEST(PaySheet, TimePayIsExactUntilShown)
{
    // 7:20 at 17.5/h = 128.333...; shown as 128.33; two such shifts are 256.67, not 2 × 128.33.
    PayInput in;
    in.employees = Register;
    in.rates.plantDefault = QStringLiteral("17.5");
    in.lines = {timed(StageKind::Moulding, QStringLiteral("张三"), QStringLiteral("07:20"))};
    EXPECT_EQ(moneyText(buildPaySheet(in).rows[0].total()), QStringLiteral("128.33"));
    // Doubling the line gives 880 minutes × 17.5 / 60 = 256.666..., rounded once when shown, which
    // is why the total is 256.67 and not 256.66.
    in.lines.append(in.lines[0]);
    EXPECT_EQ(moneyText(buildPaySheet(in).rows[0].total()), QStringLiteral("256.67"));
}
