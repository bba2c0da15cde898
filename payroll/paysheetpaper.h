#pragma once

#include "output/printgrid.h"
#include "payroll/payrules.h"

#include <QList>
#include <QString>
#include <QStringList>

// The pay sheet on paper: the sheet the operators sign, and the slips (工资条) handed out to each.
// Both are page tables for the print preview, worked out from the sheet alone.
namespace varnok::payroll {

struct PaperHeading {
    QString company;
    QString month;      // "yyyy-MM"
    QString state;      // the confirmation, as the window shows it
    QString madeBy;     // the account printing it
};

// The columns of paySheetHeaders() that go on paper, in order: who, and per stage the pieces, hours
// and pay, time-paid hours and pay, adjustments and the total (the defects and notes stay on screen).
QList<int> paperColumns();

// The sheet to sign: A4 across, every column on one page width so the names are on every page, the
// title and column titles repeated on each page, money with two decimals, the totals after the
// operators and a 签名 column and rows tall enough to sign in.
output::PrintGrid paySheetPaper(const PaySheet &sheet, const PaperHeading &heading);

// One slip per operator: the plant, month and person, their figures under their titles and the
// sheet's note; slips are never split over two pages.
output::PrintGrid paySlipsPaper(const PaySheet &sheet, const PaperHeading &heading);

}  // namespace varnok::payroll
