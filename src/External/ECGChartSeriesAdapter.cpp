/*
 * Maps a waveform's samples to ECG paper millimetres, with an optional calibration pulse drawn in
 * the drawing positions ahead of the first sample. The constructor takes the sampling rate and the
 * lead's overall extremes from the pyramid and applies the chart adapter's settings. It then
 * registers with the chart adapter, which re-applies the settings and recomputes the chart's
 * vertical range. Position-based methods ask pulsePositions how many leading positions belong to
 * the pulse and offset sample indices by that count.
 */
#include "External/ECGChartSeriesAdapter.h"

#include "Diagnostic/Common/Model/Waveform.h"
#include "Diagnostic/ECG/Model/ECGGraphPreferences.h"
#include "External/ECGChartAdapter.h"
#include "Platform/Chart/ChartColor.h"
#include "Platform/Chart/ChartSeries.h"

#include <climits>
#include <cmath>

ECGChartSeriesAdapter::ECGChartSeriesAdapter(ECGChartAdapter& pChart, const Waveform& pWaveform,
                                             const ECGPreferences* pPreferences, bool pCalibrationPulse)
    : ChartSeriesAdapter(pChart, pWaveform), fChart(pChart), fPreferences(pPreferences),
      fPulseRequested(pCalibrationPulse)
{
    const float hz = pWaveform.samplingRate().value();
    // A non-finite or non-positive rate is stored as 0, which makes sampleToX, xToSample and
    // duration return 0.
    fRate = std::isfinite(hz) && hz > 0.0f ? double(hz) : 0.0;
    const int n = pWaveform.size();
    if (n > 0)
        fPyramid.range(0, n - 1, fLeadMinimum, fLeadMaximum);
    applyPreferences();
    fChart.addSeries(this);
}

ECGChartSeriesAdapter::~ECGChartSeriesAdapter()
{
    fChart.removeSeries(this);
}

int ECGChartSeriesAdapter::truncatedPosition(double pMillimetres) const
{
    const double p = xToSample(pMillimetres);
    if (!(p > 0.0))
        return 0;
    // Negative or NaN input gives 0, and huge values are clamped to INT_MAX before truncation.
    return p >= double(INT_MAX) ? INT_MAX : int(std::trunc(p + 1e-9));
}

int ECGChartSeriesAdapter::pulsePositions() const
{
    return pulseDrawn() ? truncatedPosition(kPulseWidth) : 0;
}

void ECGChartSeriesAdapter::sizeChanged()
{
    if (!series())
        return;
    const double mm = fChart.mmPerPixelX();
    const double width = fChart.graphPreferences().traceWidth().convertToMillimetres();
    QPen pen = series()->pen();
    pen.setWidth(ChartAdapter::pixelsOf(width, mm));
    series()->setPen(pen);
}

double ECGChartSeriesAdapter::yValue(int pPosition) const
{
    // Example: at 500 Hz and 25 mm/s the pulse takes 110 positions. Position 110 reads sample 0,
    // positions 11 to 109 stand 1 mV above it, and positions 0 to 10 sit on its level.
    const int c = pulsePositions();
    if (pPosition >= c)
        return valueToY(fWaveform[pPosition - c]);
    const double base = fWaveform.size() > 0 ? valueToY(fWaveform[0]) : 0.0;
    const bool high = truncatedPosition(kPulseStart) < pPosition && pPosition < c;
    return base + (high ? fGain * 1.0 : 0.0);
}

void ECGChartSeriesAdapter::yRange(int pFirst, int pLast, double& pMinimum, double& pMaximum) const
{
    const int c = pulsePositions();
    bool any = false;
    // A range that reaches into the pulse takes those positions from the base class, then merges
    // in the sample part read from the pyramid with the pulse offset removed.
    if (pFirst < c) {
        ChartSeriesAdapter::yRange(pFirst, std::min(pLast, c - 1), pMinimum, pMaximum);
        any = true;
    }
    double lo, hi;
    if (pLast >= c && fPyramid.range(std::max(pFirst, c) - c, pLast - c, lo, hi)) {
        // The gain is positive: extremes map to extremes.
        lo = valueToY(lo);
        hi = valueToY(hi);
        pMinimum = !any || lo < pMinimum ? lo : pMinimum;
        pMaximum = !any || hi > pMaximum ? hi : pMaximum;
    }
}

double ECGChartSeriesAdapter::sampleToX(double pPosition) const
{
    return fRate > 0.0 ? pPosition / fRate * fPaperSpeed : 0.0;
}

double ECGChartSeriesAdapter::valueToY(double pValue) const
{
    return pValue * fGain;
}

double ECGChartSeriesAdapter::xToSample(double pX) const
{
    return fPaperSpeed > 0.0 ? fRate * (pX / fPaperSpeed) : 0.0;
}

double ECGChartSeriesAdapter::yToValue(double pY) const
{
    return fGain > 0.0 ? pY / fGain : 0.0;
}

double ECGChartSeriesAdapter::maximumX() const
{
    const double pulse = pulseDrawn() ? kPulseWidth : 0.0;
    // Example: a 10 s lead at 25 mm/s with the pulse ends at 255.5 mm; limited to 4 s, it ends at
    // 105.5 mm.
    const double whole = ChartSeriesAdapter::maximumX() + pulse;
    if (!fDurationLimited)
        return whole;
    return std::min(whole, pulse + fDurationLimit * fPaperSpeed);
}

int ECGChartSeriesAdapter::positionCount() const
{
    const long n = long(fWaveform.size()) + pulsePositions();
    return n > INT_MAX ? INT_MAX : int(n);
}

double ECGChartSeriesAdapter::maximumY() const
{
    return valueToY(std::max(fLeadMaximum, 1.0));
}

double ECGChartSeriesAdapter::minimumY() const
{
    return valueToY(std::min(fLeadMinimum, 1.0));
}

double ECGChartSeriesAdapter::autoGain() const
{
    const double range = fLeadMaximum - fLeadMinimum;
    // The target depends on the chart's current Y range, so the gain chosen here changes whenever
    // that range does.
    const double target = 0.9 * (fChart.yMaximum() - fChart.yMinimum());
    double gain = 20.0;
    do {
        if (gain <= 2.5)
            break;
        gain /= 2.0;
    } while (range * gain >= target);
    return gain;
}

void ECGChartSeriesAdapter::applyPreferences()
{
    const ECGGraphPreferences& p = fChart.graphPreferences();
    const double speed = p.paperSpeed().convertToMillimetersPerSecond();
    // A speed read from a file in no known unit draws at the default speed.
    fPaperSpeed = speed > 0.0 && std::isfinite(speed)
                      ? speed
                      : ECGGraphPreferences().paperSpeed().convertToMillimetersPerSecond();
    // Auto-scale forces the pulse on, regardless of the constructor's flag and the graph's
    // calibration setting.
    if (p.amplitudeScale() == ECG_SCALE_AUTO) {
        fPulseRequested = true;
        fPulseAllowed = true;
        fGain = autoGain();
    } else {
        fPulseAllowed = p.calibrationPulse();
        fGain = mmPerMilliVolt(p.amplitudeScale());
    }
    if (series()) {
        const QColor colour = quarn::colorFromRef(p.lineColour());
        series()->setColor(colour);
        QPen pen = series()->pen();
        pen.setColor(colour);
        series()->setPen(pen);
    }
    // sizeChanged runs after the colour is set, so the pen keeps both the new colour and the
    // width.
    sizeChanged();
    // The pulse and the speed move every position: expose them anew.
    setVisibleRange(visibleMinimum(), visibleMaximum());
}

void ECGChartSeriesAdapter::limitDuration(double pSeconds)
{
    fDurationLimited = true;
    fDurationLimit = pSeconds;
    setVisibleRange(visibleMinimum(), visibleMaximum());
    if (series())
        series()->repaint();
}

double ECGChartSeriesAdapter::duration() const
{
    // Example: 5000 samples at 500 Hz last 10 s; the pulse is not counted.
    return fRate > 0.0 ? fWaveform.size() / fRate : 0.0;
}
