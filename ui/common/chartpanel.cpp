#include "ui/common/chartpanel.h"

#include "text/numbertext.h"
#include "ui/common/chartcolours.h"
#include "ui/common/listhelpers.h"
#include "ui/common/reportlist.h"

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
#include <QHBoxLayout>
#include <QScrollBar>
#include <algorithm>
#include <cmath>
#include <numeric>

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

// The places of the categories by their first value, largest first; equal ones as they came.
QList<qsizetype> largestFirst(const ChartData &data)
{
    const QList<double> first = data.series.value(0).values;
    QList<qsizetype> order(data.categories.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&first](qsizetype a, qsizetype b) { return first.value(a) > first.value(b); });
    return order;
}

}  // namespace

ChartData drawnCategories(const ChartData &data)
{
    const qsizetype most = data.mostBars;
    const bool bars = data.kind == ChartData::Kind::Bar || data.kind == ChartData::Kind::StackedBar;
    if (!bars || most <= 0 || data.categories.size() <= most)
        return data;
    // No bar sums the rest: hundreds of small models add up to one bar that dwarfs every other.
    const QList<qsizetype> order = largestFirst(data);
    ChartData drawn = data;
    drawn.categories.clear();
    for (ChartSeries &s : drawn.series) {
        s.values.clear();
        s.pointColours.clear();
    }
    for (qsizetype i = 0; i < most; ++i) {
        drawn.categories << data.categories[order[i]];
        for (qsizetype j = 0; j < data.series.size(); ++j) {
            const ChartSeries &s = data.series[j];
            drawn.series[j].values << s.values.value(order[i]);
            if (!s.pointColours.isEmpty())
                drawn.series[j].pointColours << s.pointColours.value(order[i], s.colour);
        }
    }
    const QString note = QStringLiteral("%1最多的%2项，其余%3项见右表")
                             .arg(data.series.value(0).name)
                             .arg(most)
                             .arg(data.categories.size() - most);
    drawn.title = data.title.isEmpty() ? note : data.title + QStringLiteral("（") + note + QStringLiteral("）");
    return drawn;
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

ChartPanel::ChartPanel(QWidget *parent)
    : QWidget(parent), m_view(new QChartView(new QChart, this)), m_table(new ReportList(this))
{
    m_view->setRenderHint(QPainter::Antialiasing);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(m_view, 3);
    layout->addWidget(m_table, 2);
    m_table->setObjectName(QStringLiteral("图表明细"));
    m_table->hide();
    // Opaque: the list the chart lies over must not show between chart and table.
    setAutoFillBackground(true);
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
    m_table->hide();
    m_table->listModel()->setStore(CellStore());
}

void ChartPanel::fillTable()
{
    // In the order the chart draws them: its bars first, then the rest.
    QStringList headers = {m_data.xAxisTitle.isEmpty() ? QStringLiteral("类别") : m_data.xAxisTitle};
    for (const ChartSeries &s : m_data.series)
        headers << s.name;
    m_table->setHeaders(headers);
    CellStore rows;
    for (qsizetype i : largestFirst(m_data)) {
        QStringList cells = {m_data.categories[i]};
        for (const ChartSeries &s : m_data.series)
            cells << (i < s.values.size() ? text::numberText(s.values[i]) : QString());
        rows.appendRow(cells);
    }
    m_table->listModel()->setStore(std::move(rows));
    autoSizeColumns(*m_table);
    // The labels' column too, which the lists keep for their Ids.
    const QFontMetrics metrics = m_table->fontMetrics();
    int widest = metrics.horizontalAdvance(headers.first());
    for (const QString &category : m_data.categories)
        widest = std::max(widest, metrics.horizontalAdvance(category));
    m_table->setColumnWidth(0, std::min(widest, metrics.horizontalAdvance(QChar(0x4E2D)) * 16) + 12);
    // No wider than its columns: the chart takes the rest.
    int needed = 2 * m_table->frameWidth() + m_table->verticalScrollBar()->sizeHint().width();
    for (int column = 0; column < m_table->columnCount(); ++column)
        needed += m_table->columnWidth(column);
    m_table->setMaximumWidth(needed);
}

void ChartPanel::setChart(const ChartData &given)
{
    clear();
    m_data = given;
    // Hundreds of categories cannot be read as bars: the largest are drawn, every one is listed.
    const ChartData data = drawnCategories(given);
    if (data.categories.size() != given.categories.size()) {
        fillTable();
        m_table->show();
    }
    if (layout())
        layout()->activate();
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
    if (!labelsMayStandUpright(xAxis->categories(), xAxis->labelsFont(), m_view->width()))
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
        !categories || labelsMayStandUpright(categories->categories(), categories->labelsFont(), m_view->width());
    axes.first()->setLabelsAngle(mayStand ? 0 : -90);
}

}  // namespace varnok::ui
