/*
 * Turns formulas over bracketed column titles into computed print columns. checkFormula only tests
 * that the expression parses, with every bracketed name replaced by a placeholder number.
 * evaluateFormula binds each referenced cell to a muParser variable and evaluates the expression.
 * roundToDecimals and decimalText round half away from zero and format the result.
 * addFormulaColumns inserts the new columns into a PrintGrid and fills every body row, keeping
 * both the text and the rounded number.
 */
#include "output/formulacolumns.h"

#include "text/numbertext.h"

#include <muParser.h>

#include <cmath>
#include <optional>
#include <vector>

namespace varnok::output {

namespace {

// Evaluates an expression whose variables are already bound; nullopt when it does not parse.
std::optional<double> evaluate(mu::Parser &parser, const QString &expression)
{
    // SetExpr and Eval both report a bad expression by throwing; the catch turns that into
    // nullopt.
    try {
        parser.SetExpr(expression.toStdString());
        return parser.Eval();
    } catch (mu::Parser::exception_type &) {
        return std::nullopt;
    }
}

// A cell's text as a number only when the whole text is one ("2024-05-07" and "" are not).
std::optional<double> plainNumber(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    // isfinite also rejects any infinite or NaN value the conversion returns, so only ordinary
    // numbers count.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

}  // namespace

bool checkFormula(const QString &formula)
{
    QString expression = formula;
    // Each pass swaps the first bracketed name for " 5", so "[A]*[B]" becomes " 5* 5" and only the
    // operators and parentheses are checked.
    while (true) {
        const qsizetype open = expression.indexOf(u'[');
        if (open < 0)
            break;
        const qsizetype close = expression.indexOf(u']', open);
        if (close < 0)
            return false;
        // replace swaps every occurrence of that bracketed text at once, so a name used twice is
        // removed in a single pass.
        expression.replace(expression.mid(open, close - open + 1), QStringLiteral(" 5"));
    }
    // An empty or blank formula, or one holding only spaces, is rejected.
    if (expression.trimmed().isEmpty())
        return false;
    mu::Parser parser;
    return evaluate(parser, expression).has_value();
}

double evaluateFormula(const QString &formula, const QStringList &titles, const QStringList &cells)
{
    QString expression = formula;
    // The parser reads the cells through variables, so a cell's text never becomes part of the
    // expression ("2024-05-07" would otherwise count as 2012).
    std::vector<double> values(static_cast<size_t>(titles.size()), 0.0);
    mu::Parser parser;
    for (qsizetype i = 0; i < titles.size(); ++i) {
        const QString token = QLatin1Char('[') + titles[i] + QLatin1Char(']');
        // Columns the formula does not use are skipped, so a date or text cell elsewhere in the
        // row does not zero the result.
        if (!expression.contains(token))
            continue;
        // cells.value gives an empty string past the end, which is not a number, so a short row
        // yields 0.
        const std::optional<double> value = plainNumber(cells.value(i));
        if (!value)
            return 0;
        values[static_cast<size_t>(i)] = *value;
        // The variable is named by column index, and the surrounding spaces keep it apart from the
        // characters next to it.
        const QString name = QStringLiteral("_c%1").arg(i);
        expression.replace(token, QLatin1Char(' ') + name + QLatin1Char(' '));
        try {
            parser.DefineVar(name.toStdString(), &values[static_cast<size_t>(i)]);
        } catch (mu::Parser::exception_type &) {
            return 0;
        }
    }
    // A bracket left over means a title that matched no column, or a "[" with no "]", and both
    // give 0.
    if (expression.contains(u'['))
        return 0;
    const std::optional<double> result = evaluate(parser, expression);
    // A non-finite result, such as from dividing by zero, also gives 0.
    return result && std::isfinite(*result) ? *result : 0;
}

double roundToDecimals(double value, int decimals)
{
    if (!std::isfinite(value))
        return 0;
    // step is 10 to the power |decimals|: decimals 2 gives 100, and -2 also gives 100, used there
    // as a divisor.
    const double step = std::pow(10.0, std::abs(decimals));
    // Beyond 2^53 there is nothing after the point left to round.
    if (std::fabs(value) * (decimals > 0 ? step : 1.0) > 9.0e15)
        return value;
    // Example: 1234.5 with decimals -1 becomes 123.45, rounds to 123, then 1230; 1.125 with
    // decimals 2 becomes 112.5, rounds to 113, then 1.13.
    const double rounded = decimals >= 0 ? static_cast<double>(text::roundHalfAway(value * step)) / step
                                         : static_cast<double>(text::roundHalfAway(value / step)) * step;
    return rounded == 0 ? 0.0 : rounded;  // no "-0"
}

QString decimalText(double value, int decimals, bool separators)
{
    // Negative decimals print no digits after the point, since the value is already whole.
    const int digits = std::max(decimals, 0);
    QString text = QString::number(roundToDecimals(value, decimals), 'f', digits);
    if (!separators)
        return text;
    const bool negative = text.startsWith(u'-');
    // The sign is removed first so that it never counts as a digit: "-123456" would otherwise
    // become "-,123,456".
    if (negative)
        text.remove(0, 1);
    qsizetype point = text.indexOf(u'.');
    if (point < 0)
        point = text.size();
    // Commas are inserted from the point leftwards, so earlier positions do not move: for
    // "1234567.50" the point is at 7, giving commas at 4 and then at 1, so "1,234,567.50".
    for (qsizetype at = point - 3; at > 0; at -= 3)
        text.insert(at, u',');
    return negative ? QLatin1Char('-') + text : text;
}

void addFormulaColumns(PrintGrid &grid, int lastColumn, int titleRow, int firstRow, int rows,
                       const QList<FormulaColumn> &formulas, int decimals, bool separators, double width)
{
    if (formulas.isEmpty())
        return;
    // Titles are read before the new columns exist, so a formula can refer only to columns 1 to
    // lastColumn.
    QStringList titles;
    for (int c = 1; c <= lastColumn; ++c)
        titles << grid.text(titleRow, c);
    grid.insertColumns(lastColumn + 1, static_cast<int>(formulas.size()), width);
    for (qsizetype f = 0; f < formulas.size(); ++f) {
        const int column = lastColumn + 1 + static_cast<int>(f);
        grid.setText(titleRow, column, formulas[f].name);
        for (int row = firstRow; row < firstRow + rows; ++row) {
            QStringList cells;
            // Each row's cells come from the original columns only, so one formula column never
            // reads another formula column's result.
            for (int c = 1; c <= lastColumn; ++c)
                cells << grid.text(row, c);
            const double value = roundToDecimals(evaluateFormula(formulas[f].formula, titles, cells), decimals);
            PrintCell &cell = grid.cell(row, column);
            cell.text = decimalText(value, decimals, separators);
            // The rounded value is stored beside the text so that sums never have to parse text
            // that carries separators.
            cell.hasNumber = true;
            cell.number = value;
        }
    }
    // With no rows the block would end above where it starts, so alignment is skipped.
    if (rows > 0)
        grid.setAlignment(PrintGrid::block(firstRow, lastColumn + 1, firstRow + rows - 1,
                                           lastColumn + static_cast<int>(formulas.size())),
                          Qt::AlignCenter);
}

}  // namespace varnok::output
