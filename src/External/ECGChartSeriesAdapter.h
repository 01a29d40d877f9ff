#pragma once
// One lead (millivolts) on an ECGChartAdapter's paper: sample i at
// i / rate x paper speed mm, value v at v x gain mm, optionally after a 1 mV
// calibration pulse that stands 0.5 to 5.5 mm from the start on the level of
// the first sample. Samples are read in place; a pixel column over many
// samples takes its extremes from the adapter's min/max pyramid.
//
// The waveform must outlive the adapter and stay unchanged while it is shown.
// The adapter registers itself with its chart adapter and leaves it when
// destroyed; destroy series adapters before their chart adapter's chart.

#include "External/ChartSeriesAdapter.h"
#include "Platform/Chart/ChartSeries.h"

class ECGChartAdapter;
class ECGPreferences;

class ECGChartSeriesAdapter : public ChartSeriesAdapter {
public:
    // Paper ahead of the trace that the pulse takes, and where it rises, mm.
    static constexpr double kPulseWidth = 5.5;
    static constexpr double kPulseStart = 0.5;

    // The preferences are kept, not owned: a record's, which the record
    // keeps valid for its lifetime.
    ECGChartSeriesAdapter(ECGChartAdapter& pChart, const Waveform& pWaveform, const ECGPreferences* pPreferences,
                          bool pCalibrationPulse);
    ~ECGChartSeriesAdapter() override;

    // Pen width from the trace width at the current millimetres per pixel.
    void sizeChanged() override;
    double yValue(int pPosition) const override;
    double sampleToX(double pPosition) const override;
    double valueToY(double pValue) const override;
    double xToSample(double pX) const override;
    double yToValue(double pY) const override;
    double maximumX() const override;
    int positionCount() const override;
    void yRange(int pFirst, int pLast, double& pMinimum, double& pMaximum) const override;

    // Y extent in mm: the lead's extremes, and at least 1 mV at the top.
    virtual double maximumY() const;
    virtual double minimumY() const;
    // Gain for "Auto-scale": the first of 10, 5 and 2.5 mm/mV at which the
    // lead fits in 90 % of the chart's Y span, else 2.5.
    virtual double autoGain() const;

    // Gain, paper speed, pulse and colours from the chart adapter's settings.
    void applyPreferences();
    // Draws no more than that many seconds of the lead.
    void limitDuration(double pSeconds);
    // Seconds the lead lasts.
    double duration() const;

    double gain() const { return fGain; }
    double paperSpeed() const { return fPaperSpeed; }
    bool pulseDrawn() const { return fPulseRequested && fPulseAllowed; }
    // Drawing positions the pulse takes ahead of the first sample.
    int pulsePositions() const;
    bool durationLimited() const { return fDurationLimited; }
    double leadMinimum() const { return fLeadMinimum; }
    double leadMaximum() const { return fLeadMaximum; }
    const ECGPreferences* preferences() const { return fPreferences; }
    ECGChartAdapter& chartAdapter() const { return fChart; }

private:
    double rate() const { return fRate; }
    // Sample positions from millimetres; a hair over, so exact multiples do
    // not truncate one short.
    int truncatedPosition(double pMillimetres) const;

    ECGChartAdapter& fChart;
    const ECGPreferences* fPreferences;
    bool fPulseRequested;
    bool fPulseAllowed = true;
    double fPaperSpeed = 25.0;
    double fGain = 10.0;
    bool fDurationLimited = false;
    double fDurationLimit = 0.0;
    double fRate = 0.0;
    double fLeadMinimum = 0.0;
    double fLeadMaximum = 0.0;
};
