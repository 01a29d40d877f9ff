/*
 * Exposes a waveform to the chart by mapping samples to axis values. The constructor builds the
 * min/max pyramid, takes a series from the chart adapter and installs X and Y value lists that
 * call back into this adapter. setVisibleRange then picks the window of samples those lists
 * expose: point i is sample fFirst + i, for fCount points. The destructor detaches the lists,
 * calls removeSeriesAdapter on the chart adapter and deletes the series.
 */
#include "External/ChartSeriesAdapter.h"

#include "Common/Model/Assertion.h"
#include "Diagnostic/Common/Model/Waveform.h"
#include "External/ChartAdapter.h"
#include "External/ChartXSeriesAdapter.h"
#include "External/ChartYSeriesAdapter.h"
#include "Platform/Chart/ChartSeries.h"

#include <QString>
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <typeinfo>

namespace {

// A sample position from an axis value, truncated toward zero and kept inside
// pLow .. pHigh, so no mapping can expose a sample the waveform lacks.
int clampedSample(double pSample, int pLow, int pHigh)
{
    // A NaN position fails every comparison below, so it goes to the low bound here.
    if (std::isnan(pSample))
        return pLow;
    const double t = std::trunc(pSample);
    if (t <= double(pLow))
        return pLow;
    if (t >= double(pHigh))
        return pHigh;
    return int(t);
}

} // namespace

ChartSeriesAdapter::ChartSeriesAdapter(ChartAdapter& pAdapter, const Waveform& pWaveform)
    : fAdapter(pAdapter), fWaveform(pWaveform)
{
    // Until setVisibleRange runs, the series exposes every sample, starting at sample 0.
    fCount = fWaveform.size();
    // &fWaveform[0] is only taken for a waveform that has samples.
    if (fWaveform.size() > 0)
        fPyramid = quarn::MinMaxPyramid<Sample>(&fWaveform[0], fWaveform.size());
    fSeries = fAdapter.newSeries();
    auto x = std::make_unique<Qor::ChartXSeriesAdapter>(*this);
    auto y = std::make_unique<Qor::ChartYSeriesAdapter>(*this);
    fXValues = x.get();
    fYValues = y.get();
    if (fSeries) {
        fSeries->setXValues(std::move(x));
        fSeries->setYValues(std::move(y));
    }
}

ChartSeriesAdapter::~ChartSeriesAdapter()
{
    if (fSeries) {
        // Plain lists again: the series must not read through this adapter.
        fSeries->setXValues(nullptr);
        fSeries->setYValues(nullptr);
    }
    fXValues = nullptr;
    fYValues = nullptr;
    fAdapter.removeSeriesAdapter(this);
    // data() is null once the chart has deleted the series, and deleting null does nothing.
    delete fSeries.data();
}

void ChartSeriesAdapter::sizeChanged() {}

double ChartSeriesAdapter::xValue(int pSampleNumber) const
{
    return sampleToX(double(pSampleNumber));
}

double ChartSeriesAdapter::yValue(int pSampleNumber) const
{
    return valueToY(fWaveform[pSampleNumber]);
}

int ChartSeriesAdapter::count() const
{
    return fCount;
}

double ChartSeriesAdapter::sampleToX(double pSampleNumber) const
{
    return pSampleNumber;
}

double ChartSeriesAdapter::valueToY(double pValue) const
{
    return pValue;
}

double ChartSeriesAdapter::xToSample(double pX) const
{
    return pX;
}

double ChartSeriesAdapter::yToValue(double pY) const
{
    return pY;
}

double ChartSeriesAdapter::minimumX() const
{
    return sampleToX(0.0);
}

double ChartSeriesAdapter::maximumX() const
{
    return sampleToX(double(fWaveform.size() - 1));
}

int ChartSeriesAdapter::positionCount() const
{
    return fWaveform.size();
}

void ChartSeriesAdapter::yRange(int pFirst, int pLast, double& pMinimum, double& pMaximum) const
{
    // Here a position is its sample and its value the sample's (the identity
    // valueToY); a derived adapter may draw other values at its positions.
    if (typeid(*this) == typeid(ChartSeriesAdapter) && fPyramid.range(pFirst, pLast, pMinimum, pMaximum))
        return;
    pMinimum = pMaximum = yValue(pFirst);
    for (int i = pFirst + 1; i <= pLast; ++i) {
        const double v = yValue(i);
        pMinimum = v < pMinimum ? v : pMinimum;
        pMaximum = v > pMaximum ? v : pMaximum;
    }
}

double ChartSeriesAdapter::pointX(int pIndex) const
{
    return xValue(pIndex + fFirst);
}

double ChartSeriesAdapter::pointY(int pIndex) const
{
    return yValue(pIndex + fFirst);
}

void ChartSeriesAdapter::setVisibleRange(double pMinimum, double pMaximum)
{
    fVisibleMinimum = pMinimum;
    fVisibleMaximum = pMaximum;
    const double w = pMaximum - pMinimum;
    double lo = pMinimum - w;
    if (lo <= minimumX())
        lo = minimumX();
    double hi = pMaximum + w;
    if (hi >= maximumX())
        hi = maximumX();
    const int size = positionCount();
    // With the identity mapping and 1000 samples, the range 900 .. 1000 widens to 800 .. 1100, and
    // hi is cut to 999. That gives fFirst 800, last 999 and fCount 200. An empty waveform gives
    // last -1, so fCount is 0.
    fFirst = clampedSample(xToSample(lo), 0, size);
    const int last = clampedSample(xToSample(hi), -1, size - 1);
    fCount = std::max(0, last - fFirst + 1);
}

void ChartSeriesAdapter::setTitle(const std::string& pTitle)
{
    fTitle = pTitle;
    if (fSeries)
        fSeries->setTitle(QString::fromStdString(pTitle));
}

namespace Qor {

int ChartXSeriesAdapter::count() const
{
    return fAdapter.count();
}

double ChartXSeriesAdapter::value(int pIndex) const
{
    return fAdapter.pointX(pIndex);
}

int ChartYSeriesAdapter::count() const
{
    return fAdapter.count();
}

double ChartYSeriesAdapter::value(int pIndex) const
{
    return fAdapter.pointY(pIndex);
}

void ChartYSeriesAdapter::valueRange(int pFirst, int pLast, double& pMinimum, double& pMaximum) const
{
    // Point indices from the series become sample numbers by adding first().
    const int first = fAdapter.first();
    fAdapter.yRange(first + pFirst, first + pLast, pMinimum, pMaximum);
}

} // namespace Qor
