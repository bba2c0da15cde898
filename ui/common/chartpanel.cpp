#include "ui/common/chartpanel.h"

#include "ui/common/chartcolours.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QGraphicsLayout>
#include <QLegend>
#include <QLineSeries>
#include <QPen>
#include <QSet>
#include <QStackedBarSeries>
#include <QValueAxis>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace varnok::ui {

QStringList distinctLabels(const QStringList &labels)
{
    QStringList result;
    result.reserve(labels.size());
    QSet<QString> taken;
    taken.reserve(labels.size());
    for (QString label : labels) {
        if (label.isNull())
            label = QStringLiteral("");
        while (taken.contains(label))
            label += QChar(0x200B);
        taken.insert(label);
        result << label;
    }
    return result;
}

namespace {

// Whether the labels could stand side by side in width at all, each in an equal share of it. When
// they cannot, they are turned before the first layout: laying out hundreds of labels upright only
// to find them cut costs a whole second layout of the chart.
bool labelsMayStandUpright(const QStringList &labels, const QFont &font, int width)
{
    const QFontMetrics metrics(font);
    // One label too wide for its share decides it: hundreds of models need not all be measured.
    for (const QString &label : labels) {
        if (qint64(metrics.horizontalAdvance(label)) * labels.size() > width)
            return false;
    }
    return true;
}

// The theme's one-pixel axis and grid lines as hairlines, on a screen of one device pixel per pixel:
// there they are painted the same, but the scene takes a hairline's bounds from its ends instead of
// stroking its outline each time it asks, which for hundreds of categories was most of the painting.
void drawHairlines(QAbstractAxis *axis, qreal devicePixelRatio)
{
    if (devicePixelRatio != 1)
        return;
    const auto hairline = [](QPen pen) {
        if (pen.widthF() == 1 && !pen.isCosmetic())
            pen.setWidthF(0);
        return pen;
    };
    axis->setLinePen(hairline(axis->linePen()));
    axis->setGridLinePen(hairline(axis->gridLinePen()));
    axis->setMinorGridLinePen(hairline(axis->minorGridLinePen()));
}

// One series as a line with its points, on the given axes; a NaN value has no point.
void addLine(QChart *chart, const ChartSeries &s, QAbstractAxis *xAxis, QAbstractAxis *yAxis)
{
    auto *line = new QLineSeries;
    line->setName(s.name);
    for (int i = 0; i < s.values.size(); ++i)
        if (!std::isnan(s.values[i]))
            line->append(i, s.values[i]);
    QPen pen(colourFromWindowsValue(s.colour));
    pen.setWidth(2);
    line->setPen(pen);
    line->setPointsVisible(true);
    chart->addSeries(line);
    line->attachAxis(xAxis);
    line->attachAxis(yAxis);
}

}  // namespace

ChartPanel::ChartPanel(QWidget *parent) : QWidget(parent), m_view(new QChartView(new QChart, this))
{
    m_view->setRenderHint(QPainter::Antialiasing);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    chart()->legend()->setAlignment(Qt::AlignBottom);
    QFont titleFont = font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.2);
    chart()->setTitleFont(titleFont);
}

QChart *ChartPanel::chart() const
{
    return m_view->chart();
}

void ChartPanel::clear()
{
    QChart *c = chart();
    c->removeAllSeries();
    for (QAbstractAxis *axis : c->axes()) {
        c->removeAxis(axis);
        delete axis;
    }
    c->setTitle(QString());
    m_data = ChartData();
}

void ChartPanel::setChart(const ChartData &data)
{
    clear();
    m_data = data;
    QChart *c = chart();

    double low = 0;
    double high = data.maximum.value_or(0);
    const bool stacked = data.kind == ChartData::Kind::StackedBar;
    // A Pareto chart's lines are percentages on their own axis.
    const qsizetype valueSeries = data.kind == ChartData::Kind::Pareto ? std::min<qsizetype>(1, data.series.size())
                                                                         : data.series.size();
    QList<double> above;  // stacked: each category's height above and below 0
    QList<double> below;
    for (qsizetype i = 0; i < valueSeries; ++i) {
        const QList<double> &values = data.series[i].values;
        for (qsizetype j = 0; j < values.size(); ++j) {
            const double v = values[j];
            if (stacked) {
                above.resize(std::max(above.size(), j + 1));
                below.resize(std::max(below.size(), j + 1));
                (v >= 0 ? above[j] : below[j]) += v;
            } else {
                low = std::min(low, v);
                high = std::max(high, v);
            }
        }
    }
    for (double v : above)
        high = std::max(high, v);
    for (double v : below)
        low = std::min(low, v);

    auto *xAxis = new QBarCategoryAxis;
    xAxis->append(distinctLabels(data.categories));
    xAxis->setTitleText(data.xAxisTitle);
    if (!labelsMayStandUpright(xAxis->categories(), xAxis->labelsFont(), width()))
        xAxis->setLabelsAngle(-90);
    // Labels too wide to stand side by side are turned rather than cut short.
    connect(xAxis, &QAbstractAxis::labelsTruncatedChanged, xAxis, [xAxis](bool truncated) {
        if (truncated)
            xAxis->setLabelsAngle(-90);
    });
    auto *yAxis = new QValueAxis;
    yAxis->setTitleText(data.yAxisTitle);
    yAxis->setLabelFormat(QStringLiteral("%.10g"));
    yAxis->setRange(low, high > low ? high : low + 1);
    if (!data.maximum)
        yAxis->applyNiceNumbers();
    c->addAxis(xAxis, Qt::AlignBottom);
    c->addAxis(yAxis, Qt::AlignLeft);
    drawHairlines(xAxis, devicePixelRatioF());
    drawHairlines(yAxis, devicePixelRatioF());

    if (data.kind != ChartData::Kind::Line) {
        QAbstractBarSeries *bars = stacked ? static_cast<QAbstractBarSeries *>(new QStackedBarSeries)
                                           : static_cast<QAbstractBarSeries *>(new QBarSeries);
        for (const ChartSeries &s : data.series.mid(0, valueSeries)) {
            auto *set = new QBarSet(s.name);
            set->append(s.values);
            set->setColor(colourFromWindowsValue(s.colour));
            set->setBorderColor(colourFromWindowsValue(s.edgeColour.value_or(s.colour)));
            const auto other = std::find_if(s.pointColours.begin(), s.pointColours.end(),
                                            [&s](int colour) { return colour != s.colour; });
            if (other != s.pointColours.end()) {
                // Selected bars are the set's second colour.
                set->setSelectedColor(colourFromWindowsValue(*other));
                for (int i = 0; i < s.pointColours.size(); ++i)
                    set->setBarSelected(i, s.pointColours[i] != s.colour);
            }
            bars->append(set);
        }
        c->addSeries(bars);
        bars->attachAxis(xAxis);
        bars->attachAxis(yAxis);
        if (valueSeries < data.series.size()) {
            auto *percentAxis = new QValueAxis;
            percentAxis->setRange(0, 100);
            percentAxis->setLabelFormat(QStringLiteral("%.0f%%"));
            c->addAxis(percentAxis, Qt::AlignRight);
            drawHairlines(percentAxis, devicePixelRatioF());
            for (const ChartSeries &s : data.series.mid(valueSeries))
                addLine(c, s, xAxis, percentAxis);
        }
    } else {
        for (const ChartSeries &s : data.series)
            addLine(c, s, xAxis, yAxis);
    }

    c->setTitle(data.title);
    // Laid out now, not when the layout's event comes: the scene would first paint the new items
    // where the old chart's layout puts them, then all of them again once laid out.
    if (isVisible() && c->layout())
        c->layout()->activate();
}

void ChartPanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // With the new width the labels may stand upright again; if not, the axis says so once more.
    const auto axes = chart()->axes(Qt::Horizontal);
    if (axes.isEmpty())
        return;
    auto *categories = qobject_cast<QBarCategoryAxis *>(axes.first());
    const bool mayStand =
        !categories || labelsMayStandUpright(categories->categories(), categories->labelsFont(), width());
    axes.first()->setLabelsAngle(mayStand ? 0 : -90);
}

}  // namespace varnok::ui
