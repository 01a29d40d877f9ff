#pragma once
// Shows one Waveform as a fast-line series of a chart driven by a
// ChartAdapter, without copying a sample: the series' value lists read the
// waveform in place, over a window of the visible range widened by one range
// width on each side. The mapping between samples and axis values is virtual
// (the identity here) so a derived adapter can place samples on paper. A pixel
// column over many samples takes its extremes from a min/max pyramid built
// once for the waveform, so a whole long recording draws about as fast as a
// short one.

#include "Diagnostic/Common/Model/Sample.h"
#include "Platform/Chart/MinMaxPyramid.h"

#include <QPointer>
#include <string>

class ChartAdapter;
class Waveform;

namespace quarn {
class FastLineSeries;
}

namespace Qor {
class ChartXSeriesAdapter;
class ChartYSeriesAdapter;
}

class ChartSeriesAdapter {
public:
    // The waveform must be valid and outlive the adapter.
    ChartSeriesAdapter(ChartAdapter& pAdapter, const Waveform& pWaveform);
    virtual ~ChartSeriesAdapter();
    ChartSeriesAdapter(const ChartSeriesAdapter&) = delete;
    ChartSeriesAdapter& operator=(const ChartSeriesAdapter&) = delete;

    // Called after the chart adapter laid the chart out at a new pixel size.
    virtual void sizeChanged();
    virtual double xValue(int pSampleNumber) const;
    virtual double yValue(int pSampleNumber) const;
    // Number of samples exposed to the chart.
    virtual int count() const;
    virtual double sampleToX(double pSampleNumber) const;
    virtual double valueToY(double pValue) const;
    virtual double xToSample(double pX) const;
    virtual double yToValue(double pY) const;
    // X of the first and of the last sample.
    virtual double minimumX() const;
    virtual double maximumX() const;
    // Drawing positions the series can expose (the samples here; a derived
    // adapter may draw more, such as a calibration pulse ahead of them).
    virtual int positionCount() const;
    // Lowest and highest yValue of positions pFirst .. pLast (valid, first <=
    // last): from the pyramid for an adapter of this class, whose positions
    // are the samples themselves; one call a position for a derived adapter,
    // which may answer faster.
    virtual void yRange(int pFirst, int pLast, double& pMinimum, double& pMaximum) const;

    quarn::FastLineSeries* series() const { return fSeries; }
    double pointX(int pIndex) const;
    double pointY(int pIndex) const;
    void setVisibleRange(double pMinimum, double pMaximum);
    std::string title() const { return fTitle; }
    void setTitle(const std::string& pTitle);

    // Point i of the series is sample first() + i.
    int first() const { return fFirst; }
    double visibleMinimum() const { return fVisibleMinimum; }
    double visibleMaximum() const { return fVisibleMaximum; }
    const Waveform& waveform() const { return fWaveform; }
    ChartAdapter& adapter() const { return fAdapter; }
    const quarn::MinMaxPyramid<Sample>& pyramid() const { return fPyramid; }

protected:
    ChartAdapter& fAdapter;
    const Waveform& fWaveform;
    Qor::ChartXSeriesAdapter* fXValues = nullptr;
    Qor::ChartYSeriesAdapter* fYValues = nullptr;
    // Gone with its chart, should the chart go first.
    QPointer<quarn::FastLineSeries> fSeries;
    double fVisibleMinimum = 0.0;
    double fVisibleMaximum = 0.0;
    int fCount = 0;
    int fFirst = 0;
    std::string fTitle;
    quarn::MinMaxPyramid<Sample> fPyramid;
};
