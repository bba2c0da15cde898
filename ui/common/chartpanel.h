#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <optional>

class QChart;
class QChartView;

namespace varnok::ui {

class ReportList;

// One bar group member or one line of a chart.
struct ChartSeries {
    QString name;
    int colour = 0;                 // a Windows colour value (see colourFromWindowsValue)
    std::optional<int> edgeColour;  // the bars' outline; the fill colour when not given
    QList<double> values;           // one per category; a shorter list leaves the last categories empty;
                                    // a line has no point where a value is NaN
    // Bars only: a colour per point, where points differ. A bar set has room for one other colour:
    // every point not in colour takes the first other one given.
    QList<int> pointColours = {};

    bool operator==(const ChartSeries &) const = default;
};

// What a chart shows, built by the windows as plain data.
struct ChartData {
    // StackedBar: each category's bars stacked into one. Pareto: the first series as bars, the
    // others as lines of percentages on a right-hand axis from 0 to 100.
    enum class Kind { Bar, Line, StackedBar, Pareto };

    Kind kind = Kind::Bar;
    QString title;
    QStringList categories;  // the x-axis labels, shared by all series
    QList<ChartSeries> series;
    // Top of the value axis; without it the axis fits the values, from 0. Never below the largest
    // value, so no bar or point is cut off.
    std::optional<double> maximum;
    QString xAxisTitle;
    QString yAxisTitle;
    // Bar charts of many categories: only this many are drawn, those largest in the first series;
    // every category is then listed with its exact values in a table beside the chart, and the
    // title says so. 0: every category is drawn.
    int mostBars = 0;

    bool operator==(const ChartData &) const = default;
};

// What a chart draws of data: data itself, or for bars with more categories than data.mostBars the
// largest ones (by the first series, the earlier of equal ones first), with a title that says the
// others are in the table beside.
ChartData drawnCategories(const ChartData &data);

// Labels made distinct for the category axis, which drops repeated and null labels: a repeat gets
// zero-width spaces appended, so it reads the same.
QStringList distinctLabels(const QStringList &labels);

// A grouped or stacked bar chart, a line chart or a Pareto chart over shared category labels.
class ChartPanel : public QWidget {
    Q_OBJECT
public:
    explicit ChartPanel(QWidget *parent = nullptr);

    // Replaces what the panel shows; its visibility is left as it is.
    void setChart(const ChartData &data);
    void clear();

    // The chart as given, every category in it; the chart may draw fewer (drawnCategories).
    const ChartData &chartData() const { return m_data; }
    QChart *chart() const;
    // Beside a chart that draws fewer categories than it was given: every category with its values.
    ReportList *table() const { return m_table; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void fillTable();

    QChartView *m_view;
    ReportList *m_table;
    ChartData m_data;
};

}  // namespace varnok::ui
