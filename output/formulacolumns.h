#pragma once

#include "output/printgrid.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace varnok::output {

// A computed column of a printout: its title and a formula over the printed columns, each written
// as its title in square brackets ("[数量]*[单价]").
struct FormulaColumn {
    QString name;
    QString formula;
};

// Whether the formula is sound: every bracketed name stands for a number. A "[" without a "]"
// after it is unsound.
bool checkFormula(const QString &formula);

// The formula's value for one row, where titles[i] names the column whose text is cells[i]. A
// bracketed name that is no column's title, a cell that is not a plain number, an expression that
// does not parse, and an infinite or undefined result all give 0.
double evaluateFormula(const QString &formula, const QStringList &titles, const QStringList &cells);

// value rounded half away from zero to decimals digits after the point (-1, -2, -3: to tens,
// hundreds, thousands).
double roundToDecimals(double value, int decimals);

// The rounded value as text: decimals digits after the point when positive, and with thousands
// separators when asked ("123,500", "1,234.50").
QString decimalText(double value, int decimals, bool separators);

// Inserts one column per formula after column lastColumn and fills rows firstRow to
// firstRow + rows - 1 from the columns 1 to lastColumn, titled by their cells in titleRow. The new
// cells keep their computed values for sums.
void addFormulaColumns(PrintGrid &grid, int lastColumn, int titleRow, int firstRow, int rows,
                       const QList<FormulaColumn> &formulas, int decimals, bool separators, double width);

}  // namespace varnok::output
