/*
 * Draws the usage chart on QCustomPlot. ChartView keeps one Series per addSeries call (graph,
 * points and colours) and lays the plot out in three rows: the legend in its own inset row on top,
 * the axis rect, and the foot text below. The flat lines are StairGraph objects on the "series"
 * layer; ChartDepthLayer, on the "depth" layer above it, draws the 3D walls and ribbons, the marks
 * and the legend's shadow from the same Series data. placeLayout runs before every replot to size
 * the margins and place the legend. A left-drag box zooms, a reverse drag undoes, a right drag
 * scrolls, hovering shows a tip, and paintOnPage prints a scaled picture.
 */
#include "uChartView.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QLocale>
#include <QMouseEvent>
#include <QRubberBand>
#include <QToolTip>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "uFonts.h"

namespace telmora {
namespace {

const QColor kLegendSilver(192, 192, 192);
const QColor kFootNavy(0, 0, 128);
const QColor kWallGrey(236, 236, 236);
const QColor kFloorGrey(222, 222, 222);
const QColor kGridGrey(200, 200, 200);
constexpr int kRightMarginPercent = 2;
constexpr int kDragThreshold = 4;      // pixels: a shorter drag is a click
constexpr int kMarkGap = 4;            // pixels between a point and its mark
constexpr double kHeadroom = 1.12;     // room above the highest point for its mark
constexpr double kMaxPrintDetail = 4;  // picture pixels per screen pixel on a printed page

// A line series whose stairs stop at its last point before a gap: QCustomPlot holds the value
// on to the key of the null point that follows, as if the day (or month) to come had one.
class StairGraph final : public QCPGraph {
public:
    using QCPGraph::QCPGraph;

protected:
    void drawLinePlot(QCPPainter* painter, const QVector<QPointF>& lines) const override {
        // Only the stepped style runs on past a point; the plain line already breaks at a NaN
        // value.
        if (lineStyle() != lsStepLeft) {
            QCPGraph::drawLinePlot(painter, lines);
            return;
        }
        // A step is drawn as (next key, value) then (next key, next value): where the next
        // value is null, the first of the two is the run-on.
        QVector<QPointF> steps = lines;
        for (qsizetype i = 0; i + 1 < steps.size(); ++i) {
            if (std::isnan(steps[i + 1].y()) && !std::isnan(steps[i].y())) {
                steps[i].setY(std::numeric_limits<double>::quiet_NaN());
            }
        }
        QCPGraph::drawLinePlot(painter, steps);
    }
};

}  // namespace

// Draws what QCustomPlot has no element for: in the 3D view the walls, the grid on the back wall
// and each series as a ribbon with depth; in both views the marks and the legend's shadow.
class ChartDepthLayer final : public QCPLayerable {
public:
    // Registers on the "depth" layer, which ChartView must have added before making this object.
    explicit ChartDepthLayer(ChartView* view)
        : QCPLayerable(view, QStringLiteral("depth")), view_(view) {}

protected:
    // The walls, ribbons and marks are drawn antialiased whatever the plot's own settings.
    void applyDefaultAntialiasingHint(QCPPainter* painter) const override {
        painter->setAntialiasing(true);
    }

    QRect clipRect() const override {
        const QRect area = view_->axisRect()->rect();
        // In 2D only the axis rect, plus a pixel on the right and bottom so lines on those edges
        // are kept.
        if (!view_->view3D()) return area.adjusted(0, 0, 1, 1);
        const QPointF back = view_->depthOffset(1);
        // In 3D the clip grows upward by the depth's rise (back.y is negative) and rightward by
        // its run, so the back wall and the ribbons' rear edges are not cut.
        return area.adjusted(0, static_cast<int>(std::floor(back.y())),
                             static_cast<int>(std::ceil(back.x())) + 1, 1);
    }

    void draw(QCPPainter* painter) override {
        // The shadow first, then walls and ribbons, and the marks last so they lie above
        // everything this layer draws.
        drawLegendShadow(painter);
        if (view_->view3D()) {
            drawWalls(painter);
            for (int i = 0; i < view_->seriesCount(); ++i) drawRibbon(painter, i);
        }
        if (view_->marksVisible()) {
            // One list for all series, so a later series' mark gives way to an earlier one's.
            std::vector<QRectF> taken;
            for (int i = 0; i < view_->seriesCount(); ++i) drawMarks(painter, i, taken);
        }
    }

private:
    // Every ribbon has its line on the front plane, above the labels of the bottom axis, and
    // runs back the whole depth; the later series is drawn over the earlier one.
    static double frontDepth(int) { return 0; }
    static double backDepth(int) { return 1; }

    // The points of a series on the front plane, none for a null point.
    std::vector<std::optional<QPointF>> pixels(int index) const {
        // Point x sits at key x, as addSeries sets the keys.
        const ChartSeries& points = view_->seriesPoints(index);
        std::vector<std::optional<QPointF>> out;
        out.reserve(points.size());
        for (size_t x = 0; x < points.size(); ++x) {
            if (!points[x].minutes) {
                out.emplace_back();
                continue;
            }
            out.emplace_back(QPointF(view_->xAxis->coordToPixel(static_cast<double>(x)),
                                     view_->yAxis->coordToPixel(*points[x].minutes)));
        }
        return out;
    }

    // The runs of consecutive points as polylines, stepped when the stair view is on.
    std::vector<QPolygonF> polylines(int index) const {
        std::vector<QPolygonF> lines;
        QPolygonF current;
        for (const std::optional<QPointF>& p : pixels(index)) {
            if (!p) {
                if (!current.isEmpty()) lines.push_back(current);
                current.clear();
                continue;
            }
            // A stair first runs level at the previous value to the new point's x, then rises or
            // falls to it; a null point ends the run, so no step runs on into a gap.
            if (!current.isEmpty() && view_->stairs())
                current << QPointF(p->x(), current.back().y());
            current << *p;
        }
        if (!current.isEmpty()) lines.push_back(current);
        return lines;
    }

    void drawWalls(QCPPainter* painter) {
        const QRectF area = view_->axisRect()->rect();
        const QPointF back = view_->depthOffset(1);
        painter->setPen(QPen(Qt::gray, 1));
        painter->setBrush(Qt::white);
        // A rectangle's polygon closes itself with a fifth point; its first four corners make the
        // back wall.
        painter->drawPolygon(QPolygonF(area.translated(back)).mid(0, 4));
        painter->setBrush(kWallGrey);
        // The left wall joins the axis rect's left edge to the back wall's.
        painter->drawPolygon(QPolygonF{area.topLeft(), area.topLeft() + back,
                                       area.bottomLeft() + back, area.bottomLeft()});
        painter->setBrush(kFloorGrey);
        painter->drawPolygon(QPolygonF{area.bottomLeft(), area.bottomRight(),
                                       area.bottomRight() + back, area.bottomLeft() + back});
        painter->setPen(QPen(kGridGrey, 1, Qt::DotLine));
        // Each left-axis tick inside the plot gets a dotted line across the left wall and along
        // the back wall, in place of the grid that setView3D hides.
        for (const double tick : view_->yAxis->tickVector()) {
            const double y = view_->yAxis->coordToPixel(tick);
            if (y < area.top() || y > area.bottom()) continue;
            const QPointF left(area.left(), y);
            painter->drawLine(left, left + back);
            painter->drawLine(left + back, QPointF(area.right(), y) + back);
        }
    }

    void drawRibbon(QCPPainter* painter, int index) {
        if (!view_->seriesGraph(index)->visible()) return;
        const QColor colour = view_->series_[static_cast<size_t>(index)].colour;
        const QPointF front = view_->depthOffset(frontDepth(index));
        const QPointF back = view_->depthOffset(backDepth(index));
        const QColor top = colour.lighter(150);
        for (const QPolygonF& line : polylines(index)) {
            painter->setPen(QPen(colour.darker(120), 1));
            painter->setBrush(top);
            // Each segment becomes a band from the front plane to the back one, in a lighter shade
            // with a darker edge.
            for (qsizetype i = 0; i + 1 < line.size(); ++i) {
                painter->drawPolygon(QPolygonF{line[i] + front, line[i + 1] + front,
                                               line[i + 1] + back, line[i] + back});
            }
            painter->setPen(QPen(colour, 2));
            painter->setBrush(Qt::NoBrush);
            painter->drawPolyline(line.translated(front));
            // A run of one point has no segment, so a line into the depth keeps it visible.
            if (line.size() == 1) painter->drawLine(line[0] + front, line[0] + back);
        }
        if (!view_->pointsVisible()) return;
        painter->setPen(QPen(colour, 1));
        painter->setBrush(colour);
        for (const std::optional<QPointF>& p : pixels(index)) {
            // A 2 by 2 pixel square centred on the point.
            if (p) painter->drawRect(QRectF(*p + front - QPointF(1, 1), QSizeF(2, 2)));
        }
    }

    // A mark stands above its point, or below it where there is no room above; it is moved
    // inside the plot at the sides, and left out where it would cover a mark already drawn
    // (hovering the point still tells its value).
    void drawMarks(QCPPainter* painter, int index, std::vector<QRectF>& taken) {
        if (!view_->seriesGraph(index)->visible()) return;
        const ChartView::Series& s = view_->series_[static_cast<size_t>(index)];
        const QPointF shift = view_->view3D() ? view_->depthOffset(frontDepth(index)) : QPointF();
        const QRectF area = clipRect();
        painter->setFont(tahomaFont());
        const QFontMetrics metrics(tahomaFont());
        const std::vector<std::optional<QPointF>> points = pixels(index);
        for (size_t x = 0; x < points.size(); ++x) {
            const QString text = view_->markText(index, static_cast<int>(x));
            if (!points[x] || text.isEmpty()) continue;
            const QPointF anchor = *points[x] + shift;
            const std::optional<QRectF> placed = placeMark(
                QSizeF(metrics.boundingRect(text).size()) + QSizeF(6, 2), anchor, area, taken);
            if (!placed) continue;
            const QRectF box = *placed;
            painter->setPen(QPen(Qt::gray, 1));
            painter->setBrush(s.colour);
            painter->drawRect(box);
            painter->setPen(s.markColour);
            painter->drawText(box, Qt::AlignCenter, text);
        }
    }

    void drawLegendShadow(QCPPainter* painter) {
        QCPLegend* legend = view_->chartLegend();
        if (!legend->visible() || view_->seriesCount() == 0) return;
        painter->save();
        // The legend lies outside the axis rect, which the layer's clip would cut away.
        painter->setClipping(false);
        painter->setPen(Qt::NoPen);
        painter->setBrush(Qt::black);
        // A black copy one pixel down and right; the legend, on QCustomPlot's higher legend layer,
        // covers all of it but its lower and right edges.
        painter->drawRect(QRectF(legend->outerRect()).translated(1, 1));
        painter->restore();
    }

    ChartView* view_;
};

ChartView::ChartView(QWidget* parent) : QCustomPlot(parent) {
    setBackground(Qt::white);
    setFont(tahomaFont());
    setMouseTracking(true);  // the hint of the point under the pointer
    // "series" sits just above "main" and "depth" above "series", so the 3D drawing and the marks
    // lie over the flat lines and below the axes and the legend.
    addLayer(QStringLiteral("series"), layer(QStringLiteral("main")), QCustomPlot::limAbove);
    addLayer(QStringLiteral("depth"), layer(QStringLiteral("series")), QCustomPlot::limAbove);

    bottomTicker_ = QSharedPointer<QCPAxisTickerText>::create();
    xAxis->setTicker(bottomTicker_);
    xAxis->setTickLabelFont(tahomaFont());
    xAxis->setSubTicks(false);
    xAxis->grid()->setVisible(false);

    leftTicker_ = QSharedPointer<QCPAxisTickerFixed>::create();
    // Ticks fall on multiples of the period's label step (30 or 60, as ChartData sets it).
    leftTicker_->setScaleStrategy(QCPAxisTickerFixed::ssMultiples);
    yAxis->setTicker(leftTicker_);
    yAxis->setLabel(QCoreApplication::translate("uChartView", "TEMPO (min)"));
    yAxis->setLabelFont(tahomaFont());
    yAxis->setTickLabelFont(tahomaFont());
    // Whole numbers on the left axis.
    yAxis->setNumberFormat(QStringLiteral("f"));
    yAxis->setNumberPrecision(0);
    yAxis->setSubTicks(false);

    legend->setFont(tahomaFont());
    legend->setBrush(kLegendSilver);
    legend->setFillOrder(QCPLayoutGrid::foColumnsFirst);
    legend->setVisible(true);
    // The legend leaves the axis rect's inset layout for a row of its own on top; insertRow(0)
    // pushes the axis rect down to row 1, so the foot goes in row 2.
    legendRow_ = new QCPLayoutInset;
    plotLayout()->insertRow(0);
    plotLayout()->addElement(0, 0, legendRow_);
    axisRect()->insetLayout()->take(legend);
    legendRow_->addElement(legend, QRectF(0, 0, 1, 1));

    foot_ = new QCPTextElement(this, QString(), tahomaFont());
    foot_->setTextColor(kFootNavy);
    plotLayout()->addElement(2, 0, foot_);

    // Needs the "depth" layer added above.
    depth_ = new ChartDepthLayer(this);
    rubberBand_ = new QRubberBand(QRubberBand::Rectangle, this);
    // placeLayout recomputes the margins and the legend row before each drawing, so they follow
    // the size and the options.
    connect(this, &QCustomPlot::beforeReplot, this, &ChartView::placeLayout);
    // Starts empty, as after a chart is cleared.
    clearSeries();
}

ChartView::~ChartView() = default;

void ChartView::clearSeries() {
    clearGraphs();
    series_.clear();
    pointCount_ = 0;
    bottomTicker_->clear();
    foot_->setText(QString());
    legend->setVisible(false);
    xAxis->setRange(0, 1);
    // An empty chart shows one label step on the left axis.
    yAxis->setRange(0, labelStep_);
    replot();
}

void ChartView::setPeriod(const ChartPeriod& period) {
    pointCount_ = static_cast<int>(period.labels.size());
    labelStep_ = period.labelStep;
    leftTicker_->setTickStep(labelStep_);
    bottomTicker_->clear();
    // Keys 0 to n - 1, one label each; a "\n" in a label puts it on two lines.
    for (int i = 0; i < pointCount_; ++i) bottomTicker_->addTick(i, period.labels[i]);
    foot_->setText(period.foot);
    // Resets the ranges to the new points.
    undoZoom();
}

void ChartView::addSeries(const QString& title, const QColor& colour, const QColor& markColour,
                          const ChartSeries& points, bool visible) {
    Series s;
    // QCustomPlot owns the graph; clearGraphs in clearSeries removes it together with the Series
    // entries.
    s.graph = new StairGraph(xAxis, yAxis);
    // On the layer setView3D hides, so in 3D only the ribbons show.
    s.graph->setLayer(QStringLiteral("series"));
    s.graph->setName(title);
    s.graph->setPen(QPen(colour, 1.5));
    s.graph->setVisible(visible);
    QVector<double> keys, values;
    for (size_t i = 0; i < points.size(); ++i) {
        keys << static_cast<double>(i);
        // A null point becomes NaN, which QCustomPlot leaves as a gap in the line.
        values << (points[i].minutes ? *points[i].minutes
                                     : std::numeric_limits<double>::quiet_NaN());
    }
    // true: the keys are already ascending.
    s.graph->setData(keys, values, true);
    s.points = points;
    s.colour = colour;
    s.markColour = markColour;
    applyStyle(s);
    series_.push_back(std::move(s));
    // The legend shows only if the user wants it; now there is a series to list.
    legend->setVisible(legendVisible_);
    // Refits the left axis to the highest point among the visible series.
    undoZoom();
}

QString ChartView::markText(int seriesIndex, int pointIndex) const {
    const ChartPoint& point = seriesPoints(seriesIndex).at(static_cast<size_t>(pointIndex));
    if (!point.minutes) return {};
    // The count is rendered with Italian grouping and chartMarkText reads its digits back; 125
    // gives "2.05".
    return chartMarkText(QLocale(QLocale::Italian, QLocale::Italy).toString(*point.minutes));
}

QString ChartView::pointTip(int index) const {
    if (index < 0 || index >= pointCount_) return {};
    QStringList values;
    for (const Series& s : series_) {
        // Hidden series, series shorter than the index and null points add no line; with none left
        // there is no tip.
        if (!s.graph->visible() || static_cast<size_t>(index) >= s.points.size()) continue;
        const std::optional<int>& minutes = s.points[static_cast<size_t>(index)].minutes;
        if (!minutes) continue;
        // 125 minutes of PC use read "ATTIVITA' PC: 2 h 05 m".
        values << QStringLiteral("%1: %2 h %3 m")
                      .arg(s.graph->name())
                      .arg(*minutes / 60)
                      .arg(*minutes % 60, 2, 10, QLatin1Char('0'));
    }
    if (values.isEmpty()) return {};
    // "1\nLU" of March 2004 reads "LU 1 MAR 2004"; "MAR" of 2004 reads "MAR 2004".
    QStringList day = bottomTicker_->ticks().value(index).split(QLatin1Char('\n'));
    std::reverse(day.begin(), day.end());
    const QString when = (day.join(QLatin1Char(' ')) + QLatin1Char(' ') + footText().simplified());
    return when.trimmed() + QLatin1Char('\n') + values.join(QLatin1Char('\n'));
}

void ChartView::applyStyle(const Series& s) {
    // Set on each graph when it is added and again on every change of either option.
    s.graph->setLineStyle(stairs_ ? QCPGraph::lsStepLeft : QCPGraph::lsLine);
    s.graph->setScatterStyle(points_
                                 ? QCPScatterStyle(QCPScatterStyle::ssSquare, s.colour, s.colour, 2)
                                 : QCPScatterStyle(QCPScatterStyle::ssNone));
}

void ChartView::setSeriesVisible(int index, bool visible) {
    // An index past the series is ignored, as before any chart.
    if (index >= seriesCount()) return;
    seriesGraph(index)->setVisible(visible);
    replot();
}

void ChartView::setStairs(bool on) {
    stairs_ = on;
    for (const Series& s : series_) applyStyle(s);
    replot();
}

void ChartView::setMarksVisible(bool on) {
    marks_ = on;
    replot();
}

void ChartView::setPointsVisible(bool on) {
    points_ = on;
    for (const Series& s : series_) applyStyle(s);
    replot();
}

void ChartView::setView3D(bool on) {
    view3D_ = on;
    // In 3D the ribbons of ChartDepthLayer replace the flat lines, and its dotted wall grid
    // replaces the axis grid.
    layer(QStringLiteral("series"))->setVisible(!on);
    yAxis->grid()->setVisible(!on);
    replot();
}

void ChartView::setOrthogonal(bool on) {
    orthogonal_ = on;
    replot();
}

void ChartView::setBottomMarginPercent(int percent) {
    bottomMargin_ = percent;
    replot();
}

void ChartView::setLegendVisible(bool on) {
    legendVisible_ = on;
    // With no series the legend stays hidden; addSeries shows it later if the flag is set.
    legend->setVisible(on && seriesCount() > 0);
    replot();
}

void ChartView::setLegendOffset(int percent) {
    legendOffset_ = percent;
    // placeLayout applies the offset on the replot.
    replot();
}

QString ChartView::footText() const {
    return foot_->text();
}

std::optional<QRectF> placeMark(const QSizeF& size, const QPointF& point, const QRectF& area,
                                std::vector<QRectF>& taken) {
    QRectF box(QPointF(), size);
    // First choice: centred above the point, kMarkGap pixels up.
    box.moveCenter(QPointF(point.x(), point.y() - kMarkGap - size.height() / 2));
    // No room above within the area: below the point instead, with the same gap.
    if (box.top() < area.top()) box.moveTop(point.y() + kMarkGap);
    // Then moved sideways to lie inside the area.
    if (box.left() < area.left()) box.moveLeft(area.left());
    if (box.right() > area.right()) box.moveRight(area.right());
    const auto covers = [&](const QRectF& r) { return r.intersects(box); };
    // A box touching any box already placed is dropped and not recorded.
    if (std::any_of(taken.begin(), taken.end(), covers)) return std::nullopt;
    taken.push_back(box);
    return box;
}

void ChartView::paintOnPage(QPainter& painter, const QSizeF& page) {
    if (width() <= 0 || height() <= 0 || page.isEmpty()) return;
    // The scale that fits the whole chart on the page, keeping its shape.
    const double fit = std::min(page.width() / width(), page.height() / height());
    // As many picture pixels as the page has device pixels, within a bound on the memory.
    const double detail = std::clamp(fit, 1.0, kMaxPrintDetail);
    // An 800 by 500 chart on a 4000 by 3000 page: fit 5, detail clamped to 4, a picture of 3200 by
    // 2000 pixels drawn into 4000 by 2500, at the top and centred across.
    const QPixmap picture = toPixmap(width(), height(), detail);
    const QRectF target(QPointF((page.width() - width() * fit) / 2, 0),
                        QSizeF(width(), height()) * fit);
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(target, picture, QRectF(picture.rect()));
    painter.restore();
}

int ChartView::depthPixels() const {
    if (!view3D_) return 0;
    // Zero outside 3D, so depthOffset and the margins it feeds are zero too.
    return static_cast<int>(std::lround(std::min(width(), height()) * kDepthPercent / 100.0));
}

// Orthogonal: depth runs up and to the right at 45 degrees. Otherwise the view is turned, so
// depth climbs steeply and the front plane leans back.
QPointF ChartView::depthOffset(double z) const {
    const double d = depthPixels() * z;
    // y is negative because screen y grows downward while depth rises.
    if (orthogonal_) return {d, -d};
    // A depth of 20 pixels gives (9, -22).
    return {d * 0.45, -d * 1.1};
}

QCPRange ChartView::fullValueRange() const {
    double highest = 0;
    for (const Series& s : series_) {
        // Only visible series count, as they stand when the range is next reset.
        if (!s.graph->visible()) continue;
        for (const ChartPoint& p : s.points) {
            if (p.minutes) highest = std::max(highest, static_cast<double>(*p.minutes));
        }
    }
    const double step = labelStep_;
    // Rounded up to whole steps after kHeadroom: a highest of 100 minutes with step 30 gives 112 /
    // 30, so 4 steps and 120; with no points, one step.
    return {0, std::max(step, std::ceil(highest * kHeadroom / step) * step)};
}

void ChartView::undoZoom() {
    // Half a slot beyond the first and last keys, so their points are not on the edges; with no
    // points one slot is shown.
    xAxis->setRange(-0.5, std::max(1, pointCount_) - 0.5);
    yAxis->setRange(fullValueRange());
    replot();
}

bool ChartView::zoomedIn() const {
    const QCPRange full = fullValueRange();
    // Compared with the full ranges as undoZoom sets them.
    return xAxis->range() != QCPRange(-0.5, std::max(1, pointCount_) - 0.5) ||
           yAxis->range() != full;
}

// Percent above 100 narrows each axis by (percent - 100) % of its span from either end, 50
// doubles the span; the narrowing stops short of an empty range.
void ChartView::zoomPercent(int percent) {
    // Always from the full ranges, so zooms do not add up: 120 narrows x from -0.5..30.5 (span 31)
    // to 5.7..24.3; 50 gives -0.5, pushing each end out by half the span.
    const double narrowing = std::min(kMaxNarrowing, (percent - 100) / 100.0);
    xAxis->setRange(-0.5, std::max(1, pointCount_) - 0.5);
    yAxis->setRange(fullValueRange());
    for (QCPAxis* axis : {xAxis, yAxis}) {
        const QCPRange r = axis->range();
        const double span = r.size();
        axis->setRange(r.lower + span * narrowing, r.upper - span * narrowing);
    }
    replot();
}

void ChartView::placeLayout() {
    // Two percent of the width stays free to the right of the plot.
    const int right = width() * kRightMarginPercent / 100;
    // The bottom margin is the percent ch3dClick and chortoClick set for the turned 3D view.
    plotLayout()->setMargins(QMargins(0, 0, right, height() * bottomMargin_ / 100));
    const int depth = depthPixels();
    // Room above and to the right of the axis rect for the walls' depth.
    axisRect()->setMinimumMargins(QMargins(0, depth, depth, 0));

    const QFontMetrics metrics(legend->font());
    int widest = 0;
    for (const Series& s : series_)
        widest = std::max(widest, metrics.horizontalAdvance(s.graph->name()));
    // Legend icons scale with the longest series name: 24% of its width, at least 4 pixels, half a
    // line high.
    legend->setIconSize(std::max(4, widest * 24 / 100), metrics.height() / 2);

    const bool shown = legend->visible();
    const QSize size = legend->minimumOuterSizeHint();
    // A hidden legend leaves the row zero high; a shown one gets its height plus 2 pixels.
    const int rowHeight = shown ? size.height() + 2 : 0;
    legendRow_->setMinimumSize(0, rowHeight);
    legendRow_->setMaximumSize(QWIDGETSIZE_MAX, rowHeight);
    // Centred at offset 0; the offset is a share of the room to the legend's right.
    const double available = std::max(1, width() - right);
    const double share = std::min(1.0, (size.width() + 1) / available);
    const double room = (1.0 - share) / 2;
    // A width of 1000 gives a right margin of 20 and available 980; a legend 195 wide gives share
    // 0.2 and room 0.4, so offset 0 starts it at 0.4 and offset 45 at 0.58.
    legendRow_->setInsetRect(0, QRectF(room + room * legendOffset_ / 100.0, 0, share, 1));
}

void ChartView::mousePressEvent(QMouseEvent* event) {
    QCustomPlot::mousePressEvent(event);
    // The button is kept for the moves that follow; only a left press starts a rubber band.
    dragButton_ = event->button();
    dragStart_ = event->pos();
    // The start of a right-button scroll.
    lastScroll_ = event->pos();
    if (dragButton_ == Qt::LeftButton) {
        rubberBand_->setGeometry(QRect(dragStart_, QSize()));
        rubberBand_->show();
    }
}

void ChartView::mouseMoveEvent(QMouseEvent* event) {
    QCustomPlot::mouseMoveEvent(event);
    if (dragButton_ == Qt::LeftButton) {
        rubberBand_->setGeometry(QRect(dragStart_, event->pos()).normalized());
    } else if (dragButton_ == Qt::NoButton) {
        // A hint for the point under the pointer, within a few pixels of its day or month.
        const double key = xAxis->pixelToCoord(event->position().x());
        // The key nearest the pointer; a tip shows only within 6 pixels of it and inside the plot.
        const int index = static_cast<int>(std::lround(key));
        const bool near = std::abs(xAxis->coordToPixel(index) - event->position().x()) <= 6 &&
                          axisRect()->rect().contains(event->position().toPoint());
        const QString tip = near ? pointTip(index) : QString();
        if (tip.isEmpty()) {
            QToolTip::hideText();
        } else {
            QToolTip::showText(event->globalPosition().toPoint(), tip, this);
        }
    } else if (dragButton_ == Qt::RightButton) {
        // Scroll: the data follows the pointer.
        const QPoint pos = event->pos();
        // Each range moves by the data distance the pointer covered since the last move, so the
        // data follows it.
        xAxis->moveRange(xAxis->pixelToCoord(lastScroll_.x()) - xAxis->pixelToCoord(pos.x()));
        yAxis->moveRange(yAxis->pixelToCoord(lastScroll_.y()) - yAxis->pixelToCoord(pos.y()));
        lastScroll_ = pos;
        replot();
    }
}

void ChartView::mouseReleaseEvent(QMouseEvent* event) {
    QCustomPlot::mouseReleaseEvent(event);
    const Qt::MouseButton button = dragButton_;
    // Cleared before any return, so the next moves count as hover.
    dragButton_ = Qt::NoButton;
    if (button != Qt::LeftButton || event->button() != Qt::LeftButton) return;
    rubberBand_->hide();
    const QPoint end = event->pos();
    const QPoint d = end - dragStart_;
    // Down and right by at least kDragThreshold in both directions zooms into the box; y is taken
    // end first because pixel y grows downward.
    if (d.x() >= kDragThreshold && d.y() >= kDragThreshold) {
        xAxis->setRange(xAxis->pixelToCoord(dragStart_.x()), xAxis->pixelToCoord(end.x()));
        yAxis->setRange(yAxis->pixelToCoord(end.y()), yAxis->pixelToCoord(dragStart_.y()));
        replot();
        // TformChart moves its slider on this.
        emit zoomed();
    } else if (d.x() <= -kDragThreshold || d.y() <= -kDragThreshold) {
        undoZoom();
        emit zoomUndone();
    }
}

void addUsageSeries(ChartView& view, ChartData& data, const ChartPeriod& period, bool pcVisible,
                    bool internetVisible) {
    // The period first, so the series' keys meet its labels; a statement failing after it leaves
    // the labels with no series or with PC alone.
    view.setPeriod(period);
    // PC is added first as series 0 and Internet as series 1, the indices TformChart's check boxes
    // use.
    view.addSeries(QCoreApplication::translate("uChartView", "ATTIVITA' PC"), Qt::blue, Qt::yellow,
                   data.series(Activity::Pc, period), pcVisible);
    view.addSeries(QCoreApplication::translate("uChartView", "ATTIVITA' INTERNET"), Qt::red,
                   Qt::black, data.series(Activity::Internet, period), internetVisible);
}

}  // namespace telmora
