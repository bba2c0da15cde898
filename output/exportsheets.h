#pragma once

#include "records/stagekind.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

// What the spreadsheet exports write into their templates, worked out from the list rows alone.
namespace varnok::output {

// One filled-in workbook: the table lines added, the cells written in order, and the formatting.
struct SheetFill {
    int lineToRepeat = 0;                      // the template's last table line (1-based), copied for each added line
    int addedLines = 0;                        // list rows beyond the template's table
    QList<std::pair<QString, QString>> cells;  // "A4" -> text
    QString fitRange;                          // columns fitted to their texts
    QString fontRange;
    float fontPoints = 0;
    QString numberColumns;  // column letters whose plain numbers are written as numbers
    QString growRange;      // rows grown to their font's height after formatting (none when empty)
    QMap<QChar, QChar> merged;  // a column whose table cells are merged on to another: 'D' -> 'F'
};

// Widths the table's columns need so that no written text is cut, "D5:F5" -> millimetres, from
// the widest line of each column (or merged block) of the table lines: the office's own fitting
// measures the glyphs of a substitute font and writes the width in its own units, which Excel
// shows narrower.
QList<std::pair<QString, double>> neededWidths(const SheetFill &fill);

// The number a cell of fill is written as: in a number column and a plain decimal number as its
// whole text; otherwise none, and the cell gets the text as it is.
std::optional<double> cellNumber(const SheetFill &fill, const QString &cell, const QString &text);
// The number a text is when it is a plain decimal number as a whole ("-12.5"), else none.
std::optional<double> plainNumber(const QString &text);

// The daily report form: one table line per list row (the 37 report columns) from row 4 on.
SheetFill dailyReportFill(records::StageKind stage, const QList<QStringList> &rows);
// The order notification and review form: one line per order (the 23 order columns) from row 5
// on, with the first order's customer, category and date in the header.
SheetFill orderReviewFill(const QList<QStringList> &rows);

// The files the exports write into the export folder.
inline const QString DailyReportFileName = QStringLiteral("成型生产日报表.xls");
inline const QString OrderReviewFileName = QStringLiteral("订单评审记录表.xls");

}  // namespace varnok::output
