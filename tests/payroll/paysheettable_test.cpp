/*
 * Checks the pure pay-sheet functions without a database: the detail cells for one report, the
 * cells of an operator's row and of the totals row, how a month's lines become rows with notes,
 * and the leaving-date test. Each test builds PayLine, PayRow, HourlyRates or PayInput values by
 * hand and compares the formatted strings the functions return. Every expectation is therefore a
 * rounded figure or a note text. Columns are found through the header lists and payNoteColumn,
 * except in the detail test, which uses indexes 1, 11 and 12.
 */
#include "payroll/paysheettable.h"

#include <gtest/gtest.h>

using namespace varnok::payroll;
using varnok::records::StageKind;

namespace {

QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

// Builds a trimming-stage line for one fixed report, date and first operator, with 1 defect; only
// the figures vary, and pieces × price is what the stored total is checked against.
PayLine line(const char *pieces, const char *price, const char *total, const char *hours, const char *timePaid)
{
    PayLine l;
    l.stage = StageKind::Trimming;
    l.id = u8("7");
    l.date = u8("2024-05-04");
    l.operatorName = u8("张三");
    l.pieces = u8(pieces);
    l.defects = u8("1");
    l.unitPrice = u8(price);
    l.total = u8(total);
    l.workedTime = u8(hours);
    l.timePaid = u8(timePaid);
    return l;
}

}  // namespace

// One report's pay as the detail shows it: its stored total, or its hours at the person's rate
// (else the plant's), and why it is not counted.
TEST(PayDetail, EachReportWithItsPayOrWhyNot)
{
    // Only one named operator has a personal rate; anyone else falls back to the plant default of
    // 15.
    HourlyRates rates;
    rates.plantDefault = u8("15");
    rates.perPerson.insert(u8("李四"), u8("18.5"));
    struct Case {
        PayLine line;
        const char *person;
        const char *pay;
        const char *note;
    };
    // Worked through: 100 × 0.1 = 10, so a stored 10 gives no note, while 12.5 is paid as stored
    // with a note. A time-paid report ignores its total and pays hours × rate. The padded value
    // still counts as time-paid, and 7.5 is not read as hours for a time-paid report.
    const Case cases[] = {
        {line("100", "0.1", "10", "08:00", "否"), "张三", "10.00", ""},
        {line("100", "0.1", "12.5", "08:00", "否"), "张三", "12.50", "总价与作业数×单价不符（按总价计）"},
        {line("100", "0.1", "abc", "08:00", "否"), "张三", "", "未计入：总价不是数字"},
        {line("100", "0.1", "10", "07:20", " 是 "), "张三", "110.00", ""},   // 7⅓ h at 15
        {line("100", "0.1", "10", "07:20", "是"), "李四", "135.67", ""},     // 7⅓ h at 18.5 = 135.666…
        {line("100", "0.1", "10", "7.5", "是"), "李四", "", "未计入：计时日报的作业工时无法读取"},
    };
    for (const Case &c : cases) {
        // The person is set after copying because line() always names the first operator, and the
        // rate lookup goes by this name.
        PayLine l = c.line;
        l.operatorName = u8(c.person);
        const QStringList cells = payDetailCells(l, rates);
        ASSERT_EQ(cells.size(), payDetailHeaders().size());
        // Cell 1 names the stage, here the trimming stage that line() sets.
        EXPECT_EQ(cells[1], u8("拆边"));
        EXPECT_EQ(cells[11], u8(c.pay)) << c.person << " " << l.total.toStdString() << " " << l.workedTime.toStdString();
        EXPECT_EQ(cells[12], u8(c.note)) << c.person << " " << l.total.toStdString();
    }
}

// The sheet's rows and its totals row: stage figures side by side, the total as paid per row.
TEST(PayTable, RowsAndTotals)
{
    PayRow a;
    a.operatorName = u8("张三");
    a.staffNumber = u8("A01");
    a.department = u8("成型部");
    // Each stage entry is pieces, defects, minutes and money, with money in MoneyPerYuan units. So
    // 1230 min shows as 20.50 h, and 50'005'000 is 50.005 yuan.
    a.stages[0] = {80, 4, 1230, 50'005'000};  // 50.005 rounds to 50.01
    a.stages[1] = {100, 1, 480, 10 * MoneyPerYuan};
    a.adjustments = -5 * MoneyPerYuan;
    a.disagreeing = 2;
    PayRow b;
    b.operatorName = u8("李四");
    b.stages[2] = {200.5, 0, 480, 0};
    b.timeMinutes = 480;
    b.timePay = 144'004'000;  // 144.004 rounds to 144.00
    const QStringList headers = paySheetHeaders();
    const auto at = [&](const QStringList &cells, const char *header) { return cells.value(headers.indexOf(u8(header))); };

    // Row total: 50.005 + 10 − 5 = 55.005, shown as 55.01. The disagreeing count of 2 becomes the
    // number in the note.
    const QStringList first = payRowCells(a);
    ASSERT_EQ(first.size(), headers.size());
    const std::pair<const char *, const char *> expectedA[] = {
        {"工号", "A01"},      {"作业员", "张三"},   {"成型数", "80"},     {"成型不良", "4"},   {"成型工时", "20.50"},
        {"成型工资", "50.01"}, {"拆边工资", "10.00"}, {"扣补款", "-5.00"}, {"合计", "55.01"},
        {"提示", "2份日报总价与数量×单价不符"}};
    for (const auto &[header, expected] : expectedA)
        EXPECT_EQ(at(first, header), u8(expected)) << header;

    // In the totals row, the department cell counts the rows, and the grand total matches the two
    // row totals, 55.01 + 144.00 = 199.01. The note cell stays empty.
    const QStringList totals = payTotalCells({a, b});
    ASSERT_EQ(totals.size(), headers.size());
    const std::pair<const char *, const char *> expectedTotals[] = {
        {"作业员", "合计"},     {"部门", "2人"},        {"成型数", "80"},       {"检查数", "200.5"},
        {"检查工时", "8.00"},   {"计时工时", "8.00"},   {"计时工资", "144.00"}, {"扣补款", "-5.00"},
        {"合计", "199.01"},     {"提示", ""}};
    for (const auto &[header, expected] : expectedTotals)
        EXPECT_EQ(at(totals, header), u8(expected)) << header;
    // The figure columns and the note column must stay apart; this checks that no number column is
    // the note column.
    for (int column : payNumberColumns())
        EXPECT_NE(column, payNoteColumn());
}

// An operator whose reports were left out is told so on their own row, how many and why; one with
// none counted still gets a row.
TEST(PayTable, RowSaysHowManyReportsWereLeftOutAndWhy)
{
    PayInput in;
    in.month = u8("2024-05");
    in.employees = {{u8("张三"), u8("A01"), u8("成型部"), QString()}, {u8("李四"), u8("A02"), u8("检查部"), QString()}};
    // There is no plantDefault and no personal rate, so this time-paid line cannot be priced.
    PayLine timed = line("100", "0.1", "10", "08:00", "是");  // no rate anywhere
    PayLine grouped = line("100", "0.1", "abc", "08:00", "否");
    // One line stands for 3 summed reports, so its unreadable total counts as 3 reports left out,
    // not 1.
    grouped.reports = 3;
    grouped.summed = true;
    PayLine other = line("100", "0.1", "10", "08:00", "否");
    // The padded name still matches the second employee, but pieces that are not digits leave the
    // line out.
    other.operatorName = u8(" 李四 ");
    other.pieces = u8("十");
    // For the first operator, unreadable totals 1 + 3 = 4 plus the unpriced time-paid line make 5
    // left out. The 12 against 100 × 0.1 = 10 is the one disagreement, and pay is 10 + 12 = 22.00.
    in.lines = {line("100", "0.1", "10", "08:00", "否"), line("100", "0.1", "abc", "08:00", "否"), grouped, timed,
                line("100", "0.1", "12", "08:00", "否"), other};
    const PaySheet sheet = buildPaySheet(in);
    const int note = payNoteColumn();
    ASSERT_EQ(sheet.rows.size(), 2);
    EXPECT_EQ(payRowCells(sheet.rows[0]).value(note),
              u8("5份日报未计入：总价不是数字 4份、没有计时单价（个人或默认） 1份；1份日报总价与数量×单价不符"));
    // The column just before the note holds the row's pay.
    EXPECT_EQ(payRowCells(sheet.rows[0]).value(payNoteColumn() - 1), u8("22.00"));
    // The second employee still gets a row, at 0.00, though none of their lines was counted.
    EXPECT_EQ(payRowCells(sheet.rows[1]).value(note), u8("1份日报未计入：作业数不是数字"));
    EXPECT_EQ(payRowCells(sheet.rows[1]).value(payNoteColumn() - 1), u8("0.00"));
}

// After the leaving day, by the dates as stored; what cannot be read is not held against anyone.
TEST(PayTable, ReportsAfterLeaving)
{
    const struct {
        const char *report;
        const char *left;
        bool after;
    } cases[] = {
        {"2024-05-05", "2024-05-04", true},   {"2024-05-04", "2024-05-04", false},
        {"2024-05-03", "2024-05-04", false},  {"2024-05-05 08:00:00", "2024-05-04", true},
        {"2024-05-05", "2024年5月4日", true}, {"2024-05-05", "2024/5/4", true},
        {"2024-05-05", "", false},            {"2024-05-05", "不详", false},
        {"abc", "2024-05-04", false},
    };
    // Only a report dated strictly after the leaving day counts. A time after the date and leaving
    // days written with 年月日 or slashes are still read; an empty or unreadable date on either side
    // gives false.
    for (const auto &c : cases)
        EXPECT_EQ(reportAfterLeaving(u8(c.report), u8(c.left)), c.after) << c.report << " " << c.left;
}
