#pragma once

#include "payroll/payrules.h"

#include <QList>
#include <QString>
#include <QStringList>

// The pay sheet as rows of texts: what the window lists, prints and exports, so that the three
// always show the same figures.
namespace varnok::payroll {

// 工号, 作业员, 部门, per stage 数/不良/工时/工资, 计时工时, 计时工资, 扣补款, 合计, 提示.
QStringList paySheetHeaders();
QStringList payRowCells(const PayRow &row);
// The row's 提示: reports after the person left, reports left out (how many and why), totals that
// disagree with pieces × price.
QString payRowNote(const PayRow &row);
// The sum of each figure column over rows, "合计" under 作业员; the total is the sum of the rows'
// totals as paid (each rounded to the fen).
QStringList payTotalCells(const QList<PayRow> &rows);
// Columns of paySheetHeaders() that hold numbers (for a spreadsheet).
QList<int> payNumberColumns();
// Index of the 提示 column, which printouts and exports leave out.
int payNoteColumn();

// One report of an operator's month, day by day: ID, 工序, 生产日期, 订单号, 产品型号, 作业数, 不良数,
// 作业工时, 计时, 单价, 总价, 工资, 提示 (why it is not counted, or that its total disagrees).
QStringList payDetailHeaders();
QStringList payDetailCells(const PayLine &line, const HourlyRates &rates);

}  // namespace varnok::payroll
