/*
 * Implements the axis. The public setters here store a value and call the chart's invalidateChart;
 * the range setters also clear the automatic flag. setPixelSpan and setRangeQuietly only store,
 * for the chart's layout. Pixel conversions map linearly between the range and the span from the
 * last setPixelSpan, and vertical axes count upward from the span's end. Label placement picks a
 * step from the label font and the span, widens it until the labels fit, and lists its multiples
 * inside the range. formatAxisValue and chartFont are also used by the series for their marks.
 */
#include "Platform/Chart/ChartAxis.h"

#include "Platform/Chart/Chart.h"

#include <QDate>
#include <QFontMetricsF>
#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace quarn {

namespace {

// Caps the label count in step and labelValues, so a tiny step over a wide range cannot produce an
// endless list.
constexpr int kMaximumLabels = 200;

// 1, 2, 5 times a power of ten, not below the given step.
double niceStep(double pStep)
{
    if (!(pStep > 0.0) || !std::isfinite(pStep))
        return 0.0;
    const double power = std::pow(10.0, std::floor(std::log10(pStep)));
    for (double m : {1.0, 2.0, 5.0, 10.0}) {
        if (m * power >= pStep * (1.0 - 1e-9))
            return m * power;
    }
    return 10.0 * power;
}

} // namespace

QFont chartFont(const QFont& pFont)
{
    QFont f(pFont);
    // Only fonts sized in points are converted; a pixel-sized font reports no point size and is
    // kept as it is. Example: 8 pt gives 8 * 96 / 72 = 10.67, which rounds to 11 px; the result is
    // never below 1 px.
    if (pFont.pointSizeF() > 0)
        f.setPixelSize(std::max(1, int(std::lround(pFont.pointSizeF() * 96.0 / 72.0))));
    return f;
}

QString formatAxisValue(double pValue, const QString& pFormat)
{
    // Numbers on screen use the user's separators, as the edits do.
    QLocale locale;
    // Decimals are counted from the "0" and "#" characters right after the first dot. Example:
    // "#,##0.###" gives 3 decimals, and its comma turns on grouping.
    int decimals = 0;
    const int dot = pFormat.indexOf(QLatin1Char('.'));
    if (dot >= 0) {
        for (int i = dot + 1; i < pFormat.size() && (pFormat[i] == QLatin1Char('0') || pFormat[i] == QLatin1Char('#')); ++i)
            ++decimals;
    } else if (pFormat.isEmpty()) {
        locale.setNumberOptions(QLocale::OmitGroupSeparator);
        return locale.toString(pValue, 'g', 10);
    }
    if (!pFormat.contains(QLatin1Char(',')))
        locale.setNumberOptions(QLocale::OmitGroupSeparator);
    else
        locale.setNumberOptions(QLocale::DefaultNumberOptions);
    // Example: 1234.5 with "#,##0.###" first becomes "1,234.500" in a comma-and-dot locale. There
    // is no "0" after the dot, so the trailing zeros are then dropped, giving "1,234.5". With
    // "0.00" the zeros stay.
    QString text = locale.toString(pValue, 'f', decimals);
    // "#" decimals are optional: drop trailing zeros they would show.
    const QString point = locale.decimalPoint();
    if (dot >= 0 && pFormat.indexOf(QLatin1Char('0'), dot + 1) < 0 && text.contains(point)) {
        // The loop stops at the decimal point, so zeros in the integer part survive. Example:
        // "1200.0" becomes "1200." and then "1200".
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(point))
            text.chop(point.size());
    }
    // A value that rounds to zero shows no sign.
    if (text.startsWith(locale.negativeSign()) && text.indexOf(QRegularExpression(QStringLiteral("[1-9]"))) < 0)
        text.remove(0, locale.negativeSign().size());
    return text;
}

// The range starts at 0..1, so a new axis is not empty. Labels default to "#,##0.###" in 8 points,
// and the grid to a dotted grey line.
ChartAxis::ChartAxis(Chart& pChart, Side pSide)
    : mChart(pChart), mSide(pSide), mMinimum(0.0), mMaximum(1.0)
{
    mAxisPen = QPen(Qt::black, 1);
    mGridPen = QPen(QColor(Qt::gray), 1, Qt::DotLine);
    mLabelsFont = QFont(QStringLiteral("Sans Serif"));
    mLabelsFont.setPointSizeF(8);
    mLabelFormat = QStringLiteral("#,##0.###");
}

void ChartAxis::setMinimum(double pValue)
{
    // The order of the ends is not checked. valueToPixelF copes with an empty range, and step
    // gives no labels for an empty or reversed one.
    mMinimum = pValue;
    mAutomatic = false;
    mChart.invalidateChart();
}

void ChartAxis::setMaximum(double pValue)
{
    mMaximum = pValue;
    mAutomatic = false;
    mChart.invalidateChart();
}

void ChartAxis::setMinMax(double pMinimum, double pMaximum)
{
    mMinimum = pMinimum;
    mMaximum = pMaximum;
    mAutomatic = false;
    mChart.invalidateChart();
}

void ChartAxis::setAutomatic(bool pOn)
{
    mAutomatic = pOn;
    mChart.invalidateChart();
}

void ChartAxis::setIncrement(double pValue)
{
    // Non-positive, NaN or infinite values become 0, which lets step choose the increment.
    mIncrement = pValue > 0.0 && std::isfinite(pValue) ? pValue : 0.0;
    mChart.invalidateChart();
}

void ChartAxis::setVisible(bool pOn)
{
    mVisible = pOn;
    mChart.invalidateChart();
}

void ChartAxis::setLabelsVisible(bool pOn)
{
    mLabelsVisible = pOn;
    mChart.invalidateChart();
}

void ChartAxis::setLabelFormat(const QString& pFormat)
{
    mLabelFormat = pFormat;
    mChart.invalidateChart();
}

void ChartAxis::setLabelFormatter(LabelFormatter pFormatter)
{
    mFormatter = std::move(pFormatter);
    mChart.invalidateChart();
}

QString ChartAxis::labelText(double pValue) const
{
    if (mDateTime) {
        const QDate date = QDate(1899, 12, 30).addDays(qint64(std::floor(pValue)));
        return QLocale().toString(date, QLocale::ShortFormat);
    }
    return mFormatter ? mFormatter(pValue, mLabelFormat) : formatAxisValue(pValue, mLabelFormat);
}

void ChartAxis::setLabelsFont(const QFont& pFont)
{
    mLabelsFont = pFont;
    mChart.invalidateChart();
}

void ChartAxis::setTitle(const QString& pTitle)
{
    mTitle = pTitle;
    mChart.invalidateChart();
}

void ChartAxis::setTitleFont(const QFont& pFont)
{
    mTitleFont = pFont;
    mChart.invalidateChart();
}

void ChartAxis::setAxisPen(const QPen& pPen)
{
    mAxisPen = pPen;
    mChart.invalidateChart();
}

void ChartAxis::setGridPen(const QPen& pPen)
{
    mGridPen = pPen;
    mChart.invalidateChart();
}

void ChartAxis::setGridVisible(bool pOn)
{
    mGridVisible = pOn;
    mChart.invalidateChart();
}

void ChartAxis::setTickLength(int pPixels)
{
    mTickLength = std::max(0, pPixels);
    mChart.invalidateChart();
}

void ChartAxis::setPositionPercent(double pPercent)
{
    // A non-finite percent becomes 0.
    mPositionPercent = std::isfinite(pPercent) ? pPercent : 0.0;
    mChart.invalidateChart();
}

// Horizontal axes grow rightward from mStart. Vertical axes grow upward from mEnd, because screen
// y grows downward. Example: span 100..300, range 0..10, value 2.5 gives 150 horizontally and 300
// - 50 = 250 vertically. An empty or non-finite range returns that starting pixel.
double ChartAxis::valueToPixelF(double pValue) const
{
    const double range = mMaximum - mMinimum;
    const double from = horizontal() ? mStart : mEnd;
    if (range == 0.0 || !std::isfinite(range))
        return from;
    const double offset = (pValue - mMinimum) * double(mEnd - mStart) / range;
    return horizontal() ? from + offset : from - offset;
}

// Infinite results become plus or minus 2^28, and NaN takes the negative one. Finite results are
// clamped to plus or minus 1e8 before rounding half up, so the int conversion stays in range.
int ChartAxis::valueToPixel(double pValue) const
{
    const double p = valueToPixelF(pValue);
    if (!std::isfinite(p))
        return p > 0 ? 1 << 28 : -(1 << 28);
    return int(std::floor(std::clamp(p, -1e8, 1e8) + 0.5));
}

// Inverse of valueToPixelF. Example: with the span and range above, vertical pixel 250 gives an
// offset of 50 and a value of 2.5. A zero span returns the minimum.
double ChartAxis::pixelToValue(double pPixel) const
{
    const int span = mEnd - mStart;
    if (span == 0)
        return mMinimum;
    const double offset = horizontal() ? pPixel - mStart : mEnd - pPixel;
    return mMinimum + offset * (mMaximum - mMinimum) / span;
}

// First estimates how many labels fit: the spacing is the wider end label plus 8 px horizontally,
// or the font height plus 4 px vertically. Example: 400 px with a spacing of 50 fits 8 labels, so
// a range of 0..37 gives niceStep(4.625) = 5.
double ChartAxis::step() const
{
    const double range = mMaximum - mMinimum;
    if (!(range > 0.0) || !std::isfinite(range))
        return 0.0;
    const QFontMetricsF metrics(chartFont(mLabelsFont));
    double spacing;
    if (horizontal()) {
        const double w = std::max(metrics.horizontalAdvance(labelText(mMinimum)),
                                  metrics.horizontalAdvance(labelText(mMaximum)));
        spacing = w + 8.0;
    } else {
        spacing = metrics.height() + 4.0;
    }
    const double pixels = std::max(1, std::abs(mEnd - mStart));
    const int fit = std::clamp(int(pixels / spacing), 1, kMaximumLabels);
    double s = mIncrement > 0.0 ? mIncrement : niceStep(range / fit);
    // A requested increment doubles until the labels fit.
    for (int k = 0; range / s > fit && k < 64; ++k)
        s *= 2.0;
    // Labels inside the range may be wider than its ends: widen the step
    // until the widest of them fits too.
    for (int k = 0; horizontal() && k < 20; ++k) {
        const double eps = s * 1e-9;
        const double first = std::ceil((mMinimum - eps) / s);
        double widest = 0.0;
        int n = 0;
        // Counts labels as labelValues will place them, stopping one past kMaximumLabels.
        for (double v = first * s; v <= mMaximum + eps && n <= kMaximumLabels; v = (first + ++n) * s)
            widest = std::max(widest, metrics.horizontalAdvance(labelText(v)));
        // Accepts n labels with 8 px gaps within the span plus one label width. Example: 5 labels
        // of 40 px need 240 px, which fits 200 px.
        if (n <= 1 || n * (widest + 8.0) <= pixels + widest)
            break;
        // A requested increment doubles. A chosen one moves to the nice step at or above 1.5
        // times, so 5 becomes niceStep(7.5) = 10.
        s = mIncrement > 0.0 ? s * 2.0 : niceStep(s * 1.5);
    }
    return s;
}

std::vector<double> ChartAxis::labelValues() const
{
    std::vector<double> values;
    const double s = step();
    if (!(s > 0.0))
        return values;
    // eps lets rounding at the ends keep a label. Values within eps of zero become exactly 0, so
    // they do not format as "-0" or a tiny exponent. Example: range 0..37 with step 5 gives 0, 5,
    // ... 35.
    const double eps = s * 1e-9;
    const double first = std::ceil((mMinimum - eps) / s);
    for (int i = 0; i <= kMaximumLabels; ++i) {
        const double v = (first + i) * s;
        if (v > mMaximum + eps)
            break;
        values.push_back(std::abs(v) < eps ? 0.0 : v);
    }
    return values;
}

// Neither this nor setRangeQuietly calls invalidateChart, so the layout can use them while
// painting without scheduling another repaint.
void ChartAxis::setPixelSpan(int pStart, int pEnd, int pPosition)
{
    mStart = pStart;
    mEnd = pEnd;
    mPosition = pPosition;
}

void ChartAxis::setRangeQuietly(double pMinimum, double pMaximum)
{
    mMinimum = pMinimum;
    mMaximum = pMaximum;
}

} // namespace quarn
