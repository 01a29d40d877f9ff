/*
 * Exercises the chart widget: its layout, value-to-pixel conversions, axis labels and formats, the
 * drawing of each series kind, mouse zoom and scroll, and the repaint switch. Most tests build a
 * BareChart, whose four axes are hidden and span 0 to 100 inside a 10-pixel margin, and add series
 * parented to that chart. They then either lay the chart out for a size or render it into a
 * magenta-filled image and check chosen pixels. Conversions answer for the last layout, so each
 * check follows a layoutForSize() or render(). CountingList stands in for outside value lists and
 * counts reads, and TextRecorder keeps each drawn text with its box, so labels can be checked
 * whole.
 */
#include "Platform/Chart/Chart.h"
#include "Platform/Chart/ChartColor.h"
#include "Platform/Chart/ChartSeries.h"
#include "SupportQt/QtPrinters.h"
#include "SupportQt/ImagePixels.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QTransform>
#include <QPaintEngine>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>

using namespace quarn;

namespace {

// A chart whose plot is the whole image less a 10-pixel margin, axes hidden.
struct BareChart {
    Chart chart;
    // Every axis gets the range 0 to 100 even while hidden, so a test changes only the axis it
    // looks at.
    BareChart()
    {
        chart.setMargins(10, 10, 10, 10);
        for (ChartAxis* a : {&chart.leftAxis(), &chart.bottomAxis(), &chart.topAxis(), &chart.rightAxis()}) {
            a->setVisible(false);
            a->setMinMax(0, 100);
        }
        chart.setFrameVisible(false);
    }
    // The image is filled with magenta first, so any pixel the chart leaves untouched stands out
    // from the white the chart paints.
    QImage render(int w, int h)
    {
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(Qt::magenta);
        QPainter p(&image);
        chart.render(p, QRectF(0, 0, w, h));
        return image;
    }
};

// Compares the pixel as an opaque QColor, so the expected colour must be exact, e.g. Qt::red is
// 255, 0, 0.
bool isColor(const QImage& pImage, int x, int y, const QColor& c)
{
    return QColor(pImage.pixel(x, y)) == c;
}

// Counts every read, so tests can see how much of a long list was touched.
class CountingList : public ChartValueList {
public:
    // Serves n values from f. asc is only what ascending() reports, the promise of order a series
    // may rely on; it is not checked against f.
    CountingList(int n, std::function<double(int)> f, bool asc) : mN(n), mF(std::move(f)), mAscending(asc) {}
    int count() const override { return mN; }
    double value(int i) const override
    {
        // reads is mutable so the const value() can count; every call adds one.
        ++reads;
        return mF(i);
    }
    bool ascending() const override { return mAscending; }
    mutable long reads = 0;

private:
    int mN;
    std::function<double(int)> mF;
    bool mAscending;
};


// A paint device that keeps each text drawn on it with where it was drawn,
// so a test can see every label whole, not just the pixels left after clipping.
class TextRecorder : public QPaintDevice {
public:
    struct Text {
        QString text;
        QRectF box; // from the baseline point and the font's metrics
    };
    TextRecorder(int pWidth, int pHeight) : mWidth(pWidth), mHeight(pHeight) {}
    // The painter draws through this single engine, which paints no pixels and keeps only the
    // texts.
    QPaintEngine* paintEngine() const override { return &mEngine; }
    const std::vector<Text>& texts() const { return mEngine.texts; }

protected:
    // Reports a 96-dpi device of the given size, with millimetres taken as pixels × 254 / 960 in
    // integers; e.g. 300 pixels give 79 mm.
    int metric(PaintDeviceMetric pMetric) const override
    {
        switch (pMetric) {
        case PdmWidth: return mWidth;
        case PdmHeight: return mHeight;
        case PdmWidthMM: return mWidth * 254 / 960;
        case PdmHeightMM: return mHeight * 254 / 960;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 96; // as the screen the chart measures its fonts on
        case PdmDepth: return 32;
        case PdmNumColors: return INT_MAX;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        default: return 0;
        }
    }

private:
    struct Engine : QPaintEngine {
        // Claims every feature, so the painter hands text straight to drawTextItem instead of
        // emulating it.
        Engine() : QPaintEngine(QPaintEngine::AllFeatures) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        // Only the transform is tracked, so each text's box can be mapped into device coordinates.
        void updateState(const QPaintEngineState& pState) override
        {
            if (pState.state() & QPaintEngine::DirtyTransform)
                transform = pState.transform();
        }
        // All other drawing is discarded.
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPath(const QPainterPath&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawLines(const QLineF*, int) override {}
        void drawRects(const QRectF*, int) override {}
        void drawEllipse(const QRectF&) override {}
        void drawPoints(const QPointF*, int) override {}
        void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
        // The box runs from the baseline point up by the ascent and down by the descent, as wide
        // as the text's advance, and is then mapped by the current transform. For a font with a
        // 10-pixel ascent drawn at (5, 20), the box starts at y 10.
        void drawTextItem(const QPointF& pAt, const QTextItem& pItem) override
        {
            const QFontMetricsF lMetrics(pItem.font());
            const QRectF lBox(pAt.x(), pAt.y() - lMetrics.ascent(), lMetrics.horizontalAdvance(pItem.text()),
                              lMetrics.ascent() + lMetrics.descent());
            texts.push_back({pItem.text(), transform.mapRect(lBox)});
        }
        Type type() const override { return QPaintEngine::User; }
        QTransform transform;
        std::vector<Text> texts;
    };
    int mWidth;
    int mHeight;
    // Mutable because paintEngine() is const but must hand out a writable engine.
    mutable Engine mEngine;
};
} // namespace

TEST(ChartColor, ConvertsColourReferencesWithRedInTheLowByte)
{
    // Red sits in the low byte, green in the next and blue in the third, so 0x123456 is red 0x56,
    // green 0x34, blue 0x12.
    struct Case { std::uint32_t ref; QColor color; } cases[] = {
        {0x000000, QColor(0, 0, 0)}, {0x0000FF, QColor(255, 0, 0)}, {0x00FF00, QColor(0, 255, 0)},
        {0xFF0000, QColor(0, 0, 255)}, {0x808000, QColor(0, 128, 128)}, {0x123456, QColor(0x56, 0x34, 0x12)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(colorFromRef(c.ref), c.color) << std::hex << c.ref;
        // Converting back must give the same reference, so both directions are checked in one
        // loop.
        EXPECT_EQ(colorRefFromColor(c.color), c.ref);
    }
    // The unused high byte never leaks into the colour.
    EXPECT_EQ(colorFromRef(0xFF0000FFu), QColor(255, 0, 0));
}

TEST(ChartAxis, MapsValuesToPixelsOfTheLastLayoutAndBack)
{
    BareChart b;
    b.chart.bottomAxis().setMinMax(-5, 15);
    b.chart.leftAxis().setMinMax(0, 2);
    // At 420 by 220 the plot runs from 10 to 409 and from 10 to 209: a 10-pixel margin on every
    // side, with right and bottom as the last pixels inside. Width and height are then right minus
    // left, 399, and bottom minus top, 199.
    const QRect plot = b.chart.layoutForSize(QSize(420, 220));
    EXPECT_EQ(plot, QRect(QPoint(10, 10), QPoint(409, 209)));
    EXPECT_EQ(b.chart.plotWidth(), 399);
    EXPECT_EQ(b.chart.plotHeight(), 199);

    const ChartAxis& x = b.chart.bottomAxis();
    const ChartAxis& y = b.chart.leftAxis();
    EXPECT_EQ(x.valueToPixel(-5), 10);
    EXPECT_EQ(x.valueToPixel(15), 409);
    // 5 is halfway along -5..15, so it maps to 10 + 399 / 2 = 209.5.
    EXPECT_DOUBLE_EQ(x.valueToPixelF(5), 10 + 199.5);
    EXPECT_EQ(y.valueToPixel(0), 209); // vertical values grow upwards
    EXPECT_EQ(y.valueToPixel(2), 10);
    // The round trip also holds outside the range, e.g. 30 past the maximum.
    for (double v : {-5.0, -1.25, 0.0, 7.5, 15.0, 30.0})
        EXPECT_NEAR(x.pixelToValue(x.valueToPixelF(v)), v, 1e-9);
    for (double v : {0.0, 0.3, 2.0})
        EXPECT_NEAR(y.pixelToValue(y.valueToPixelF(v)), v, 1e-9);

    // A new size moves every conversion with it.
    b.chart.layoutForSize(QSize(820, 220));
    // At 820 wide the right edge is 809, and 15 follows it there without any change to the axis.
    EXPECT_EQ(x.valueToPixel(15), 809);
}

TEST(ChartAxis, EmptyRangeAndEmptyPlotAreNotDividedBy)
{
    BareChart b;
    b.chart.bottomAxis().setMinMax(3, 3);
    b.chart.layoutForSize(QSize(100, 100));
    // With minimum equal to maximum, every value maps to the plot's first pixel and every pixel
    // maps back to that value, so nothing is divided by zero.
    EXPECT_EQ(b.chart.bottomAxis().valueToPixel(3), 10);
    EXPECT_EQ(b.chart.bottomAxis().valueToPixel(1e9), 10);
    EXPECT_DOUBLE_EQ(b.chart.bottomAxis().pixelToValue(50), 3);

    // A chart smaller than its margins still lays out to a (degenerate) plot.
    b.chart.bottomAxis().setMinMax(0, 10);
    // 5 by 5 is smaller than the 20 pixels of margin, so the plot width comes out 0 while the
    // conversions stay finite.
    b.chart.layoutForSize(QSize(5, 5));
    EXPECT_EQ(b.chart.plotWidth(), 0);
    EXPECT_DOUBLE_EQ(b.chart.bottomAxis().pixelToValue(7), 0);
    EXPECT_TRUE(std::isfinite(b.chart.bottomAxis().valueToPixelF(5)));
    // Drawing into it does not fail either.
    auto* s = new FastLineSeries(&b.chart);
    s->addXY(1, 1);
    s->setParentChart(&b.chart);
    b.render(5, 5);
}

TEST(ChartAxis, PositionPercentPlacesTheCrossingAndLabelsTakeRoom)
{
    BareChart b;
    ChartAxis& left = b.chart.leftAxis();
    ChartAxis& bottom = b.chart.bottomAxis();
    left.setPositionPercent(25);
    bottom.setPositionPercent(50);
    b.chart.layoutForSize(QSize(420, 220));
    EXPECT_EQ(left.position(), 10 + 100);    // a quarter of 399, rounded, from the left
    EXPECT_EQ(bottom.position(), 209 - 100); // half of 199, rounded, up from the bottom

    // Visible labels push the plot inwards; hidden ones leave it alone.
    left.setPositionPercent(0);
    left.setVisible(true);
    left.setLabelsVisible(false);
    left.setTickLength(0);
    // With labels hidden and no ticks the left edge stays at the margin; labels as wide as
    // "1000000" push it past 20.
    EXPECT_EQ(b.chart.layoutForSize(QSize(420, 220)).left(), 10);
    left.setLabelsVisible(true);
    left.setMinMax(0, 1000000);
    EXPECT_GT(b.chart.layoutForSize(QSize(420, 220)).left(), 20);
}

TEST(ChartAxis, RightAndTopAxesDrawTheirOwnScaleWithTicksLabelsAndTitle)
{
    BareChart b;
    ChartAxis& left = b.chart.leftAxis();
    ChartAxis& right = b.chart.rightAxis();
    ChartAxis& top = b.chart.topAxis();
    ChartAxis& bottom = b.chart.bottomAxis();
    left.setMinMax(0, 100);
    bottom.setMinMax(0, 100);
    right.setMinMax(0, 250);
    right.setIncrement(50);
    right.setTitle(QStringLiteral("Right"));
    top.setMinMax(10, 20);
    top.setIncrement(5);
    top.setTitle(QStringLiteral("Top"));
    // Only these two axes are shown; left and bottom stay hidden, so their sides stay at the
    // margin.
    for (ChartAxis* a : {&right, &top}) {
        a->setVisible(true);
        a->setGridVisible(false);
        a->setTickLength(5);
    }
    const QImage image = b.render(420, 320);
    const QRect plot = b.chart.plotRect();
    // Their labels and titles take room on their own sides only.
    EXPECT_EQ(plot.left(), 10);
    EXPECT_EQ(plot.bottom(), 309);
    // Ticks, labels and titles move the right and top edges in by more than 20 pixels.
    EXPECT_LT(plot.right(), 409 - 20);
    EXPECT_GT(plot.top(), 10 + 20);

    // Each its own scale along the plot's edge.
    EXPECT_EQ(right.position(), plot.right());
    EXPECT_EQ(right.valueToPixel(0), plot.bottom());
    EXPECT_EQ(right.valueToPixel(250), plot.top());
    // Both axes span the same plot height, so 125 of 0..250 falls on the pixel of 50 of 0..100.
    EXPECT_EQ(right.valueToPixel(125), left.valueToPixel(50));
    EXPECT_NEAR(right.pixelToValue(right.valueToPixelF(172)), 172, 1e-9);
    EXPECT_EQ(top.position(), plot.top());
    EXPECT_EQ(top.valueToPixel(10), plot.left());
    EXPECT_EQ(top.valueToPixel(20), plot.right());
    EXPECT_EQ(top.valueToPixel(15), bottom.valueToPixel(50));
    // An increment of 50 gives 0 to 250 in six labels; an increment of 5 gives 10, 15 and 20.
    EXPECT_EQ(right.labelValues(), (std::vector<double>{0, 50, 100, 150, 200, 250}));
    EXPECT_EQ(top.labelValues(), (std::vector<double>{10, 15, 20}));

    // Ticks point out of the plot at every label value.
    for (double v : right.labelValues()) {
        const int y = right.valueToPixel(v);
        // Ticks of length 5 fill the five pixels just outside the plot, from plot.right() + 1 to
        // plot.right() + 5.
        for (int x = plot.right() + 1; x <= plot.right() + 5; ++x)
            EXPECT_TRUE(isColor(image, x, y, Qt::black)) << "right tick " << v << " at x " << x;
    }
    for (double v : top.labelValues()) {
        const int x = top.valueToPixel(v);
        for (int y = plot.top() - 5; y <= plot.top() - 1; ++y)
            EXPECT_TRUE(isColor(image, x, y, Qt::black)) << "top tick " << v << " at y " << y;
    }
    // Labels beside the ticks, titles beyond the labels, nothing on the other sides.
    const QFontMetricsF labels(chartFont(right.labelsFont()));
    // The label search starts 2 pixels past the tick's end and ends at the width of "250".
    const int labelsEnd = plot.right() + 7 + int(std::ceil(labels.horizontalAdvance(QStringLiteral("250"))));
    EXPECT_GT(darkPixels(image, QRect(QPoint(plot.right() + 7, right.valueToPixel(250) - 6),
                                      QPoint(labelsEnd, right.valueToPixel(250) + 6))), 5);
    // Dark pixels beyond the label column are the right axis's title.
    EXPECT_GT(darkPixels(image, QRect(QPoint(labelsEnd + 1, plot.top()), QPoint(409, plot.bottom()))), 5);
    EXPECT_GT(darkPixels(image, QRect(QPoint(top.valueToPixel(15) - 8, plot.top() - 6 - int(labels.height())),
                                      QPoint(top.valueToPixel(15) + 8, plot.top() - 6))), 5);
    // Dark pixels above the top labels are the top axis's title.
    EXPECT_GT(darkPixels(image, QRect(QPoint(plot.left(), 10), QPoint(plot.right(), plot.top() - 8 - int(labels.height())))), 5);
    // (the end labels may reach past the plot's corners)
    EXPECT_EQ(darkPixels(image, QRect(QPoint(0, plot.top() + 8), QPoint(9, 319))), 0);
    EXPECT_EQ(darkPixels(image, QRect(QPoint(0, 310), QPoint(plot.right() - 8, 319))), 0);

    // A series on the right axis reads against it, not against the left one.
    auto* bars = new BarSeries(&b.chart);
    bars->setVerticalAxis(VerticalAxis::Right);
    bars->addXY(50, 100, QString(), Qt::green);
    bars->setParentChart(&b.chart);
    const QImage withBar = b.render(420, 320);
    const int x = bottom.valueToPixel(50);
    int topGreen = plot.bottom();
    // Walks up from the plot's bottom while the pixel above is still green, which finds the bar's
    // top edge.
    while (topGreen > plot.top() && isColor(withBar, x, topGreen - 1, Qt::green))
        --topGreen;
    EXPECT_NEAR(topGreen, right.valueToPixelF(100), 1.0);
    EXPECT_NEAR(left.pixelToValue(topGreen), 40, 0.5);
}

// An axis whose end sits at the chart's edge draws its end labels whole,
// moved inside the chart along the axis ("150" where the top axis of a chart
// without a left scale begins, not "50"); every side by the same rule, and
// the labels away from the edges stay centred on their ticks.
TEST(ChartAxis, EndLabelsAtTheChartsEdgesAreDrawnWholeInsideIt)
{
    BareChart b;
    // With no margins, the end labels of the shown axes fall right at the image's edges.
    b.chart.setMargins(0, 0, 0, 0);
    ChartAxis& top = b.chart.topAxis();
    ChartAxis& bottom = b.chart.bottomAxis();
    ChartAxis& left = b.chart.leftAxis();
    ChartAxis& right = b.chart.rightAxis();
    // Each pair of opposite axes: one shown, so the other's end labels reach the edge.
    struct Case {
        const char* name;
        ChartAxis* shown[2];
        ChartAxis* atEdge[2];
    };
    // In each case the two shown axes are also the ones checked, and their far ends have no
    // neighbouring axis to take room.
    const Case lCases[] = {
        {"top and right", {&top, &right}, {&top, &right}},
        {"bottom and left", {&bottom, &left}, {&bottom, &left}},
    };
    for (const Case& c : lCases) {
        SCOPED_TRACE(c.name);
        for (ChartAxis* a : {&left, &bottom, &top, &right})
            a->setVisible(false);
        for (ChartAxis* a : c.shown) {
            a->setVisible(true);
            a->setGridVisible(false);
            a->setTickLength(4);
            // From 150 down to 50, as the cuff pressure runs over the seconds.
            a->setMinMax(0, 100);
            a->setIncrement(50);
            // The formatter ignores the format and prints 150 minus the value, so 0, 50 and 100
            // read "150", "100" and "50".
            a->setLabelFormatter([](double pValue, const QString&) { return QString::number(150 - pValue); });
        }
        const int w = 300;
        const int h = 200;
        TextRecorder lDevice(w, h);
        {
            QPainter p(&lDevice);
            b.chart.render(p, QRectF(0, 0, w, h));
        }
        for (ChartAxis* a : c.atEdge) {
            for (double v : {0.0, 50.0, 100.0}) {
                const QString lText = a->labelText(v);
                // A label is matched by its text and by lying within 40 pixels of its tick along
                // the axis, which keeps it apart from the same text on the other axis.
                const auto lFound = std::find_if(lDevice.texts().begin(), lDevice.texts().end(), [&](const auto& t) {
                    const double lAlong = a->horizontal() ? t.box.center().x() : t.box.center().y();
                    return t.text == lText && std::abs(lAlong - a->valueToPixelF(v)) < 40;
                });
                ASSERT_NE(lFound, lDevice.texts().end()) << lText.toStdString();
                const QRectF lBox = lFound->box;
                // Half a pixel of slack on each side allows for rounding in the box.
                EXPECT_GE(lBox.left(), -0.5) << lText.toStdString();
                EXPECT_GE(lBox.top(), -0.5) << lText.toStdString();
                EXPECT_LE(lBox.right(), w + 0.5) << lText.toStdString();
                EXPECT_LE(lBox.bottom(), h + 0.5) << lText.toStdString();
                if (v == 50.0) {
                    const double lCentre = a->horizontal() ? lBox.center().x() : lBox.center().y();
                    EXPECT_NEAR(lCentre, a->valueToPixelF(v), 1.5) << "a middle label stays on its tick";
                }
            }
        }
    }
}

TEST(ChartAxis, LabelsFollowTheIncrementAndTheFormat)
{
    BareChart b;
    ChartAxis& x = b.chart.bottomAxis();
    x.setMinMax(-1, 2);
    x.setIncrement(0.5);
    b.chart.layoutForSize(QSize(800, 200));
    // From -1 to 2 in steps of 0.5 gives seven labels, both ends included.
    EXPECT_EQ(x.labelValues(), (std::vector<double>{-1, -0.5, 0, 0.5, 1, 1.5, 2}));
    // Too many for the space: the increment widens instead of crowding.
    x.setMinMax(0, 1000);
    // A step of 0.001 over 0..1000 would ask for a million labels in about 190 pixels; the chart
    // widens the step to leave between 2 and 29.
    x.setIncrement(0.001);
    b.chart.layoutForSize(QSize(200, 200));
    EXPECT_LT(x.labelValues().size(), 30u);
    EXPECT_GT(x.labelValues().size(), 1u);

    // Labels wider in the middle than at the ends still do not touch.
    x.setMinMax(0, 6);
    // An increment of 0 leaves the step to the chart.
    x.setIncrement(0);
    x.setLabelFormat(QStringLiteral("0.##")); // "0" and "6" at the ends, "0.2" between
    b.chart.layoutForSize(QSize(620, 100));
    const std::vector<double> values = x.labelValues();
    ASSERT_GE(values.size(), 2u);
    const QFontMetricsF metrics(chartFont(x.labelsFont()));
    for (std::size_t i = 1; i < values.size(); ++i) {
        const double room = x.valueToPixelF(values[i]) - x.valueToPixelF(values[i - 1]);
        const double need = (metrics.horizontalAdvance(x.labelText(values[i])) + metrics.horizontalAdvance(x.labelText(values[i - 1]))) / 2;
        // Labels are centred on their values, so the distance between neighbours must cover half
        // of each label's width plus a 4-pixel gap.
        EXPECT_GE(room, need + 4) << values[i]; // a visible gap between neighbours
    }

    // "#" digits drop when zero, "0" digits stay, "," groups thousands, and an empty format prints
    // the plain number. -0.04 at one decimal prints "0.0" with no minus sign.
    struct Case { double v; const char* format; const char* text; } cases[] = {
        {1234.56, "#,##0.#", "1,234.6"}, {2.0, "0.00", "2.00"}, {2.0, "#.##", "2"}, {-0.04, "0.0", "0.0"}, {-0.4, "0", "0"},
        {1234.0, "0", "1234"}, {0.125, "", "0.125"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatAxisValue(c.v, QString::fromLatin1(c.format)), QString::fromLatin1(c.text)) << c.format;
    {
        // The user's separators, as every other control shows numbers.
        const QLocale old;
        QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
        // Under German defaults the comma and the dot swap roles; a format without "," still
        // groups nothing ("1234").
        Case german[] = {
            {1234.56, "#,##0.#", "1.234,6"}, {2.0, "0.00", "2,00"}, {2.5, "#.##", "2,5"}, {2.0, "#.##", "2"},
            {-0.04, "0.0", "0,0"}, {1234.0, "0", "1234"}, {1234.125, "", "1234,125"},
        };
        for (const Case& c : german)
            EXPECT_EQ(formatAxisValue(c.v, QString::fromLatin1(c.format)), QString::fromLatin1(c.text)) << c.format;
        QLocale::setDefault(old);
    }
    // A formatter gets the value and the axis's format. This one joins them, so "v=" and 3 give
    // "v=3".
    x.setLabelFormatter([](double v, const QString& f) { return f + QString::number(v); });
    x.setLabelFormat(QStringLiteral("v="));
    EXPECT_EQ(x.labelText(3), QStringLiteral("v=3"));
}

TEST(ChartAxis, AutomaticAxesTakeTheRangeOfTheirActiveSeries)
{
    Chart chart;
    auto* a = new FastLineSeries(&chart);
    a->addXY(-2, 5);
    a->addXY(4, -1);
    a->setParentChart(&chart);
    auto* r = new FastLineSeries(&chart);
    r->setVerticalAxis(VerticalAxis::Right);
    r->addXY(100, 1000);
    // The inactive series on the right axis would stretch the bottom axis to 100 if counted; the
    // bottom axis stays at -2..4.
    r->setActive(false);
    r->setParentChart(&chart);
    chart.layoutForSize(QSize(300, 200));
    EXPECT_DOUBLE_EQ(chart.bottomAxis().minimum(), -2);
    EXPECT_DOUBLE_EQ(chart.bottomAxis().maximum(), 4);
    EXPECT_DOUBLE_EQ(chart.leftAxis().minimum(), -1);
    EXPECT_DOUBLE_EQ(chart.leftAxis().maximum(), 5);
    // Setting an end stops following the data.
    chart.leftAxis().setMaximum(50);
    EXPECT_FALSE(chart.leftAxis().automatic());
    chart.layoutForSize(QSize(300, 200));
    EXPECT_DOUBLE_EQ(chart.leftAxis().maximum(), 50);
}

TEST(Chart, LayoutWithoutDrawingGivesThePlotAndRunsNoHook)
{
    BareChart b;
    int hooks = 0;
    b.chart.handlers().beforeDrawAxes = [&](Chart&, QPainter&) { ++hooks; };
    b.chart.handlers().beforeDrawSeries = [&](Chart&, QPainter&) { ++hooks; };
    // layoutForSize only computes the plot and remembers the size; the two hooks run only while
    // rendering, once each.
    EXPECT_EQ(b.chart.layoutForSize(QSize(800, 400)), QRect(QPoint(10, 10), QPoint(789, 389)));
    EXPECT_EQ(b.chart.layoutSize(), QSize(800, 400));
    EXPECT_EQ(hooks, 0);
    b.render(800, 400);
    EXPECT_EQ(hooks, 2);
}

TEST(Chart, HooksRunBeforeAxesThenBeforeSeriesAndSeriesDrawOverThem)
{
    BareChart b;
    b.chart.bottomAxis().setVisible(true);
    b.chart.bottomAxis().setGridPen(QPen(Qt::green, 1));
    b.chart.bottomAxis().setIncrement(50);
    std::vector<std::string> order;
    b.chart.handlers().beforeDrawAxes = [&](Chart&, QPainter& p) {
        order.push_back("axes");
        // The cyan square in the top-left corner lies outside the plot, so nothing drawn later
        // covers pixel (2, 2).
        p.fillRect(QRect(0, 0, 30, 30), Qt::cyan);
    };
    b.chart.handlers().beforeDrawSeries = [&](Chart& c, QPainter& p) {
        order.push_back("series");
        // A hook draws with the chart's own conversions.
        p.setPen(QPen(Qt::blue, 1));
        // A hook runs during the render, so valueToPixel already uses that render's layout.
        const int y = c.leftAxis().valueToPixel(50);
        p.drawLine(c.plotRect().left(), y, c.plotRect().right(), y);
    };
    auto* s = new FastLineSeries(&b.chart);
    s->setColor(Qt::red);
    s->addXY(20, 0);
    s->addXY(20, 100);
    s->setParentChart(&b.chart);
    const QImage image = b.render(210, 210);
    EXPECT_EQ(order, (std::vector<std::string>{"axes", "series"}));
    EXPECT_TRUE(isColor(image, 2, 2, Qt::cyan));
    EXPECT_TRUE(isColor(image, 150, b.chart.leftAxis().valueToPixel(50), Qt::blue));
    // The grid (axes) covered the first hook's drawing at x = 0 value.
    EXPECT_TRUE(isColor(image, 10, 20, Qt::green));
    // The red series is drawn last and shows over the blue hook line where the two cross.
    EXPECT_TRUE(isColor(image, b.chart.bottomAxis().valueToPixel(20), b.chart.leftAxis().valueToPixel(50), Qt::red));
}

TEST(Chart, RendersOntoAStretchedTargetOfAnyPainter)
{
    BareChart b;
    auto* s = new FastLineSeries(&b.chart);
    s->setColor(Qt::red);
    s->setPen(QPen(Qt::SolidLine));
    s->addXY(50, 0);
    s->addXY(50, 100);
    s->setParentChart(&b.chart);
    // Laid out at 100 x 100 logical pixels, drawn 4 times as large at an offset.
    QImage image(500, 500, QImage::Format_RGB32);
    image.fill(Qt::magenta);
    {
        QPainter p(&image);
        // The target is 400 by 400 at (100, 50) with a 100 by 100 layout, so each logical pixel
        // becomes 4 and logical x lands at 100 + 4x.
        b.chart.render(p, QRectF(100, 50, 400, 400), QSize(100, 100));
    }
    EXPECT_EQ(b.chart.layoutSize(), QSize(100, 100));
    const int lx = b.chart.bottomAxis().valueToPixel(50); // logical pixel 50 (plot 10..89)
    int reds = 0;
    // Searches a few stretched pixels around the line's place, allowing for rounding of the scaled
    // line.
    for (int x = 100 + 4 * (lx - 1); x <= 100 + 4 * (lx + 2); ++x)
        reds += isColor(image, x, 250, Qt::red);
    EXPECT_GE(reds, 3); // a 1-pixel line became about 4 pixels wide
    EXPECT_TRUE(isColor(image, 50, 250, Qt::magenta)); // nothing drawn outside the target
    // x 120 is logical 5, inside the margin, which the chart paints white.
    EXPECT_TRUE(isColor(image, 120, 250, Qt::white));
}

TEST(FastLineSeries, LongTraceDrawsEachColumnFromItsMinimumToItsMaximum)
{
    BareChart b;
    b.chart.leftAxis().setMinMax(-1.5, 1.5);
    const int n = 200000;
    // 200000 points over about 200 columns gives roughly 1000 points per column.
    b.chart.bottomAxis().setMinMax(0, n - 1);
    auto* s = new FastLineSeries(&b.chart);
    s->setColor(Qt::red);
    // Alternating +1 / -1: every column must reach both extremes.
    auto xs = std::make_unique<CountingList>(n, [](int i) { return double(i); }, true);
    auto ys = std::make_unique<CountingList>(n, [](int i) { return i % 2 ? 1.0 : -1.0; }, false);
    s->setXValues(std::move(xs));
    s->setYValues(std::move(ys));
    s->setParentChart(&b.chart);
    const QImage image = b.render(220, 120);
    const int top = b.chart.leftAxis().valueToPixel(1);
    const int bottom = b.chart.leftAxis().valueToPixel(-1);
    // Each column must be red at +1, at -1 and halfway between, so a line from the column's
    // minimum to its maximum was drawn.
    for (int x = 11; x < 209; ++x) {
        EXPECT_TRUE(isColor(image, x, top, Qt::red)) << x;
        EXPECT_TRUE(isColor(image, x, bottom, Qt::red)) << x;
        EXPECT_TRUE(isColor(image, x, (top + bottom) / 2, Qt::red)) << x;
    }
    // Three pixels above +1 stays white, so the trace goes no higher than its maximum.
    EXPECT_TRUE(isColor(image, 100, top - 3, Qt::white));
}

// A column of many points is found by searching ahead from the width of the
// column before; uneven spacing makes that guess wrong in both directions, and
// the trace must still come out as drawing every point by itself does.
TEST(FastLineSeries, ColumnsOfManyPointsDrawWhatEveryPointDraws)
{
    struct Layout {
        const char* name;
        std::function<double(int)> x;
        double from, to; // the bottom axis
    };
    const int n = 60000;
    // The spacings are meant to defeat a guess taken from the previous column: bursts of 500 close
    // points with gaps of 900, spacing that grows with i, 37 points on each x, and steps
    // alternating between 5.9 and 0.1.
    const Layout layouts[] = {
        {"even", [](int i) { return double(i); }, 0, n - 1},
        {"even, odd window", [](int i) { return double(i); }, 12345.6, 31337.9},
        {"bursts and gaps", [](int i) { return (i / 500) * 900.0 + (i % 500) * 0.01; }, 0, 108000},
        {"spacing growing", [](int i) { return 1e-4 * double(i) * i; }, 3.3, 360000},
        {"runs of equal x", [](int i) { return double(i / 37); }, 0, n / 37 + 1},
        {"spacing alternating", [](int i) { return i * 3.0 + (i % 2 ? 2.9 : 0.0); }, 777.7, 150000},
    };
    // A slow sine with a spike of 0.9 on every 613th point, so some columns hold single-point
    // extremes that a skipped point would lose.
    const auto y = [](int i) { return std::sin(i * 0.0037) + ((i * 7919L) % 613 == 0 ? 0.9 : 0.0); };
    for (const Layout& l : layouts) {
        QImage images[2];
        for (int k = 0; k < 2; ++k) {
            BareChart b;
            b.chart.bottomAxis().setMinMax(l.from, l.to);
            b.chart.leftAxis().setMinMax(-1.5, 2.0);
            auto* s = new FastLineSeries(&b.chart);
            s->setColor(Qt::black);
            // Without the promise of order, every point is placed by itself.
            s->setXValues(std::make_unique<CountingList>(n, l.x, k == 0));
            s->setYValues(std::make_unique<CountingList>(n, y, false));
            s->setParentChart(&b.chart);
            images[k] = b.render(523, 160);
        }
        EXPECT_TRUE(images[0] == images[1]) << l.name;
        EXPECT_GT(darkPixels(images[0], images[0].rect()), 500) << l.name;
    }
}

TEST(FastLineSeries, AscendingValuesAreReadOnlyNearTheVisibleRange)
{
    BareChart b;
    const int n = 1000000;
    auto* s = new FastLineSeries(&b.chart);
    auto xs = std::make_unique<CountingList>(n, [](int i) { return double(i); }, true);
    auto ys = std::make_unique<CountingList>(n, [](int i) { return double(i % 7); }, false);
    CountingList* xp = xs.get();
    CountingList* yp = ys.get();
    s->setXValues(std::move(xs));
    s->setYValues(std::move(ys));
    s->setParentChart(&b.chart);
    // The visible window 500000..501000 holds 1001 of the million ascending x values.
    b.chart.bottomAxis().setMinMax(500000, 501000);
    b.chart.leftAxis().setMinMax(0, 7);
    b.render(300, 100);
    // Both counts are bounded by the window's 1001 points plus a few, and x gets a wider allowance
    // than y for finding the window's ends.
    EXPECT_LE(yp->reads, 1003 + 2);
    EXPECT_LE(xp->reads, 1003 + 2 * 64);

    // A list that does not promise order is read whole, and still drawn.
    auto ys2 = std::make_unique<CountingList>(3, [](int i) { return double(i); }, false);
    // The x values run 501000, 500500, 500000, which is descending, and the list makes no promise
    // of order.
    auto xs2 = std::make_unique<CountingList>(3, [](int i) { return 500000.0 + 500 * (2 - i); }, false);
    CountingList* x2 = xs2.get();
    s->setXValues(std::move(xs2));
    s->setYValues(std::move(ys2));
    b.render(300, 100);
    // All three values must have been read.
    EXPECT_GE(x2->reads, 3);
}

TEST(PointSeries, CrossPointerIsCentredOnThePointInThePointsColour)
{
    BareChart b;
    auto* s = new PointSeries(&b.chart);
    // A cross of size 3 by 2 has arms reaching 3 pixels sideways and 2 pixels up and down from the
    // point.
    s->setPointer(PointSeries::Pointer::Cross);
    s->setPointerSize(3, 2);
    s->addXY(50, 50, QString(), Qt::blue);
    s->setParentChart(&b.chart);
    const QImage image = b.render(210, 210);
    const int px = b.chart.bottomAxis().valueToPixel(50);
    const int py = b.chart.leftAxis().valueToPixel(50);
    for (int d = -3; d <= 3; ++d)
        EXPECT_TRUE(isColor(image, px + d, py, Qt::blue)) << d;
    for (int d = -2; d <= 2; ++d)
        EXPECT_TRUE(isColor(image, px, py + d, Qt::blue)) << d;
    EXPECT_TRUE(isColor(image, px + 4, py, Qt::white));
    EXPECT_TRUE(isColor(image, px, py + 3, Qt::white));
    // The diagonal neighbour stays white, so the pointer is a cross and not a square.
    EXPECT_TRUE(isColor(image, px + 1, py + 1, Qt::white));
    s->setPointerVisible(false);
    // With the pointer hidden, the centre pixel stays white.
    EXPECT_TRUE(isColor(b.render(210, 210), px, py, Qt::white));
}

TEST(BarSeries, BarsRiseFromZeroToTheirValue)
{
    BareChart b;
    b.chart.leftAxis().setMinMax(-50, 100);
    auto* s = new BarSeries(&b.chart);
    s->add(80, QString(), Qt::green);   // x 0
    s->add(-40, QString(), Qt::blue);   // x 1
    b.chart.bottomAxis().setMinMax(-1, 2);
    s->setParentChart(&b.chart);
    const QImage image = b.render(310, 160);
    const ChartAxis& x = b.chart.bottomAxis();
    const ChartAxis& y = b.chart.leftAxis();
    // Green fills from 0 to 80 with white above it; blue fills from 0 down to -40 with white above
    // 0.
    EXPECT_TRUE(isColor(image, x.valueToPixel(0), y.valueToPixel(40), Qt::green));
    EXPECT_TRUE(isColor(image, x.valueToPixel(0), y.valueToPixel(90), Qt::white));
    EXPECT_TRUE(isColor(image, x.valueToPixel(1), y.valueToPixel(-20), Qt::blue));
    EXPECT_TRUE(isColor(image, x.valueToPixel(1), y.valueToPixel(10), Qt::white));
    // barRect gives the bar's edges at exactly the pixels of 0 and 80.
    const QRectF bar = s->barRect(0);
    EXPECT_NEAR(bar.bottom(), y.valueToPixelF(0), 1e-9);
    EXPECT_NEAR(bar.top(), y.valueToPixelF(80), 1e-9);
}

TEST(BarSeries, EachMarkSitsOverItsOwnBar)
{
    BareChart b;
    b.chart.bottomAxis().setMinMax(0.5, 2.5);
    b.chart.rightAxis().setMinMax(0, 50);
    const QColor backgrounds[] = {Qt::cyan, Qt::yellow, QColor(255, 128, 0)};
    std::vector<BarSeries*> series;
    for (int k = 0; k < 3; ++k) {
        auto* s = new BarSeries(&b.chart);
        s->setSideBySide(k, 3);
        s->setColor(Qt::gray);
        // Heights differ per series (30, 40, 50 at x 1 and 60, 50, 40 at x 2), so the marks sit at
        // different heights.
        s->addXY(1, 30 + 10 * k);
        s->addXY(2, 60 - 10 * k);
        s->setMarksVisible(true);
        // Each series has a mark background used nowhere else, so the search below finds only that
        // series' marks.
        s->marks().background = backgrounds[k];
        // A series on the right axis: its mark follows its own scale.
        if (k == 2)
            s->setVerticalAxis(VerticalAxis::Right);
        s->setParentChart(&b.chart);
        series.push_back(s);
    }
    const QImage image = b.render(620, 420);
    for (int k = 0; k < 3; ++k) {
        for (int i = 0; i < 2; ++i) {
            const QRectF bar = series[std::size_t(k)]->barRect(i);
            // The mark's box: its colour straight above the bar's centre, and
            // its middle within the bar's width.
            int first = -1, last = -1, lowest = -1;
            // Scans 60 rows above the bar and 30 columns beyond each side for the mark's colour,
            // recording the leftmost, rightmost and lowest pixel found.
            for (int y = int(bar.top()) - 60; y < int(bar.top()); ++y)
                for (int x = int(bar.left()) - 30; x <= int(bar.right()) + 30; ++x)
                    if (y >= 0 && isColor(image, x, y, backgrounds[k])) {
                        first = first < 0 ? x : std::min(first, x);
                        last = std::max(last, x);
                        lowest = std::max(lowest, y);
                    }
            ASSERT_GE(first, 0) << "series " << k << " point " << i;
            // The found span's middle must lie within 1.5 pixels of the bar's centre, and its
            // lowest row above the bar's top but within 20 pixels of it.
            EXPECT_NEAR((first + last) / 2.0, bar.center().x(), 1.5) << "series " << k << " point " << i;
            EXPECT_LT(lowest, bar.top()) << "series " << k << " point " << i;
            EXPECT_GT(lowest, bar.top() - 20) << "series " << k << " point " << i;
        }
    }
}

TEST(PieSeries, SlicesShareTheCircleByValueClockwiseFromTwelve)
{
    BareChart b;
    auto* s = new PieSeries(&b.chart);
    s->setMarksVisible(false);
    s->add(75, QStringLiteral("a"), Qt::red);
    s->add(0, QStringLiteral("none"), Qt::yellow); // no slice for a non-positive value
    s->add(25, QStringLiteral("b"), Qt::blue);
    s->setParentChart(&b.chart);
    const QImage image = b.render(220, 220);
    const QPointF c = s->pieRect().center();
    const double r = s->pieRect().width() / 2;
    // Turns a clock angle (0 at twelve, growing clockwise) into the point 60% of the radius out. y
    // is subtracted because image rows grow downwards.
    const auto at = [&](double clockDegrees) {
        const double a = (90 - clockDegrees) * M_PI / 180;
        return QColor(image.pixel(int(c.x() + std::cos(a) * r * 0.6), int(c.y() - std::sin(a) * r * 0.6)));
    };
    EXPECT_EQ(at(90), QColor(Qt::red));   // three o'clock: inside the first 270 degrees
    EXPECT_EQ(at(180), QColor(Qt::red));
    EXPECT_EQ(at(300), QColor(Qt::blue)); // the last quarter
    // Samples every 10 degrees, offset by 5; yellow must never appear.
    for (int d = 0; d < 360; d += 10)
        EXPECT_NE(at(d + 5), QColor(Qt::yellow));
}

TEST(ChartSeries, MarkTextComesFromTheHandlerForEveryVisiblePoint)
{
    BareChart b;
    auto* s = new PointSeries(&b.chart);
    s->setTitle(QStringLiteral("II"));
    s->addXY(20, 50, QStringLiteral("first"));
    s->addXY(70, 50);
    s->setParentChart(&b.chart);
    // Without a handler, the mark text is the point's label, or the y value when the label is
    // empty.
    EXPECT_EQ(s->markText(0), QStringLiteral("first"));
    EXPECT_EQ(s->markText(1), QStringLiteral("50"));
    std::vector<int> asked;
    s->setMarkTextHandler([&](const ChartSeries& series, int i) {
        asked.push_back(i);
        return series.title();
    });
    s->setMarksVisible(true);
    s->marks().background = Qt::cyan;
    s->setPointerVisible(false);
    const QImage image = b.render(210, 210);
    // During the render the handler is asked once per point, in index order.
    EXPECT_EQ(asked, (std::vector<int>{0, 1}));
    // The mark box sits above its point.
    const int px = b.chart.bottomAxis().valueToPixel(70);
    const int py = b.chart.leftAxis().valueToPixel(50);
    int cyan = 0;
    // Checks one pixel on either side of the point's column, over the 40 rows above it.
    for (int y = py - 40; y < py; ++y)
        cyan += isColor(image, px - 1, y, Qt::cyan) || isColor(image, px + 1, y, Qt::cyan);
    EXPECT_GT(cyan, 3);
}

TEST(ChartSeries, OutsideValueListsAreReadNeverCopiedOrCleared)
{
    Chart chart;
    auto* s = new FastLineSeries(&chart);
    s->addXY(1, 2, QStringLiteral("p"), Qt::green);
    EXPECT_EQ(s->count(), 1);
    EXPECT_EQ(s->pointColor(0), QColor(Qt::green));
    s->setXValues(std::make_unique<CountingList>(5, [](int i) { return 10.0 * i; }, true));
    s->setYValues(std::make_unique<CountingList>(5, [](int i) { return -i; }, false));
    EXPECT_EQ(s->count(), 5);
    EXPECT_DOUBLE_EQ(s->x(3), 30);
    EXPECT_DOUBLE_EQ(s->y(3), -3);
    // With outside lists set, addXY returns -1 and adds nothing, and clear() leaves the outside
    // lists' 5 values.
    EXPECT_EQ(s->addXY(1, 1), -1);
    s->clear();
    EXPECT_EQ(s->count(), 5);
    double lo, hi;
    // Here valueRange(false, ...) gives the range of the y values 0, -1, ..., -4, so -4 to 0.
    ASSERT_TRUE(s->valueRange(false, lo, hi));
    EXPECT_DOUBLE_EQ(lo, -4);
    EXPECT_DOUBLE_EQ(hi, 0);
    // Back to plain lists: empty again and growing.
    s->setXValues(nullptr);
    s->setYValues(nullptr);
    EXPECT_EQ(s->count(), 0);
    EXPECT_FALSE(s->valueRange(true, lo, hi));
    s->add(7);
    s->add(8);
    EXPECT_DOUBLE_EQ(s->x(1), 1);
}

TEST(Chart, SeriesLeaveTheChartWhenDestroyedAndOutliveAChart)
{
    auto chart = std::make_unique<Chart>();
    QObject owner;
    auto* a = new FastLineSeries(&owner);
    auto* b = new PointSeries(&owner);
    // Two ways to join a chart, setParentChart and addSeries; adding b twice still leaves one
    // entry.
    a->setParentChart(chart.get());
    chart->addSeries(b);
    chart->addSeries(b);
    EXPECT_EQ(chart->seriesCount(), 2);
    EXPECT_EQ(chart->indexOfSeries(b), 1);
    // Deleting a series removes it from its chart.
    delete a;
    EXPECT_EQ(chart->seriesCount(), 1);
    EXPECT_EQ(chart->series(0), b);
    b->setParentChart(nullptr);
    EXPECT_EQ(chart->seriesCount(), 0);
    b->setParentChart(chart.get());
    // Destroying the chart clears parentChart of the series, which outlive it under owner.
    chart.reset();
    EXPECT_EQ(b->parentChart(), nullptr);
    b->addXY(1, 1); // no chart to repaint: nothing happens
}

namespace {

// Delivers a mouse event straight to the widget, with the global position mapped from the local
// one.
void send(QWidget& w, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent e(type, QPointF(at), w.mapToGlobal(QPointF(at)), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &e);
}

} // namespace

TEST(Chart, MouseDragZoomsUndoesAndScrollsAndReportsEveryEvent)
{
    BareChart b;
    b.chart.resize(220, 220); // plot 10..209, 0..100 on both axes: 2 pixels a unit
    b.chart.layoutForSize(b.chart.size());
    std::vector<std::string> events;
    int lastX = -1, lastY = -1;
    ChartHandlers& h = b.chart.handlers();
    h.zoom = [&](Chart&) { events.push_back("zoom"); };
    h.undoZoom = [&](Chart&) { events.push_back("undo"); };
    h.scroll = [&](Chart&) { events.push_back("scroll"); };
    h.mouseDown = [&](Chart&, Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) { events.push_back("down"); lastX = x; lastY = y; };
    h.mouseUp = [&](Chart&, Qt::MouseButton, Qt::KeyboardModifiers, int, int) { events.push_back("up"); };
    h.mouseMove = [&](Chart&, Qt::KeyboardModifiers, int, int) { events.push_back("move"); };

    // A left drag from (50, 50) to (110, 150) zooms x to about (50-10)/2 = 20 through (110-10)/2 =
    // 50, and y to about 100-(150-10)/2 = 30 through 100-(50-10)/2 = 80. The zoom is reported
    // after up.
    send(b.chart, QEvent::MouseButtonPress, {50, 50}, Qt::LeftButton, Qt::LeftButton);
    send(b.chart, QEvent::MouseMove, {110, 150}, Qt::NoButton, Qt::LeftButton);
    send(b.chart, QEvent::MouseButtonRelease, {110, 150}, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(events, (std::vector<std::string>{"down", "move", "up", "zoom"}));
    EXPECT_EQ(lastX, 50);
    EXPECT_EQ(lastY, 50);
    const ChartAxis& x = b.chart.bottomAxis();
    const ChartAxis& y = b.chart.leftAxis();
    EXPECT_NEAR(x.minimum(), 20, 0.5);
    EXPECT_NEAR(x.maximum(), 50, 0.5);
    EXPECT_NEAR(y.minimum(), 30, 0.5);
    EXPECT_NEAR(y.maximum(), 80, 0.5);
    EXPECT_TRUE(b.chart.zoomed());

    events.clear();
    // Dragging up and to the left undoes the zoom and restores 0..100; no move event is sent here.
    send(b.chart, QEvent::MouseButtonPress, {150, 150}, Qt::LeftButton, Qt::LeftButton);
    send(b.chart, QEvent::MouseButtonRelease, {100, 100}, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(events, (std::vector<std::string>{"down", "up", "undo"}));
    EXPECT_DOUBLE_EQ(x.minimum(), 0);
    EXPECT_DOUBLE_EQ(x.maximum(), 100);
    EXPECT_FALSE(b.chart.zoomed());

    // A click without a drag changes nothing.
    events.clear();
    // One pixel of movement counts as a click, so neither zoom nor undo fires.
    send(b.chart, QEvent::MouseButtonPress, {100, 100}, Qt::LeftButton, Qt::LeftButton);
    send(b.chart, QEvent::MouseButtonRelease, {101, 100}, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(events, (std::vector<std::string>{"down", "up"}));

    // Right drag 20 pixels right: the contents follow, the range moves 10 units back.
    b.chart.layoutForSize(b.chart.size());
    events.clear();
    // A right drag of 20 pixels is 10 units; scroll is reported during the move, before up.
    send(b.chart, QEvent::MouseButtonPress, {100, 100}, Qt::RightButton, Qt::RightButton);
    send(b.chart, QEvent::MouseMove, {120, 100}, Qt::NoButton, Qt::RightButton);
    send(b.chart, QEvent::MouseButtonRelease, {120, 100}, Qt::RightButton, Qt::NoButton);
    EXPECT_EQ(events, (std::vector<std::string>{"down", "move", "scroll", "up"}));
    EXPECT_NEAR(x.minimum(), -10, 0.1);
    EXPECT_NEAR(x.maximum(), 90, 0.1);
    EXPECT_DOUBLE_EQ(y.minimum(), 0);

    // With zoom disallowed the same drag reports only down and up.
    b.chart.setAllowZoom(false);
    events.clear();
    send(b.chart, QEvent::MouseButtonPress, {50, 50}, Qt::LeftButton, Qt::LeftButton);
    send(b.chart, QEvent::MouseButtonRelease, {150, 150}, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(events, (std::vector<std::string>{"down", "up"}));
}

TEST(Chart, AutomaticRepaintSwitchDecidesWhetherChangesRepaint)
{
    Chart chart;
    int paints = 0;
    chart.handlers().beforeDrawAxes = [&](Chart&, QPainter&) { ++paints; };
    chart.resize(100, 100);
    chart.show();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    // The paint count after showing is the baseline, and at least one paint must have happened.
    const int shown = paints;
    ASSERT_GE(shown, 1);

    // With auto repaint off, adding a series and a point and changing the range do not repaint.
    chart.setAutoRepaint(false);
    auto* s = new FastLineSeries(&chart);
    s->setParentChart(&chart);
    s->addXY(1, 1);
    chart.bottomAxis().setMinMax(0, 5);
    QCoreApplication::processEvents();
    EXPECT_EQ(paints, shown);

    chart.setAutoRepaint(true);
    // Once auto repaint is back on, an explicit repaint of the series paints exactly once more.
    s->repaint();
    QCoreApplication::processEvents();
    EXPECT_EQ(paints, shown + 1);
}
