#pragma once
// The oscillometric analysis of one cuff deflation as the acquisition
// program stored it: one entry per detected pulse oscillation, piecewise
// cubic fits of the cuff pressure against time, and the baseline amplitude.
// From these alone it derives the mean arterial pressure (MAP), systolic and
// diastolic estimates by three methods, the pulse rate, and the conversions
// between elapsed time and cuff pressure. Every fit is made again on each
// call; nothing is cached.
//
// Every pressure result needs hasMeanArterialPressure(), which also asks
// that the MAP fits can be made: data whose pressures do not spread (equal
// pressures, a flat parabola) have no MAP rather than a division by zero. A
// pulse rate needs canDeterminePulseRate(); without it the curves go without
// their extrapolated points.

#include "Common/Model/Frequency.h"
#include "Common/Model/NullStreamer.h"
#include "Common/Model/Pressure.h"
#include "Common/Model/Time.h"
#include "Diagnostic/Common/Model/LeastSquaresCubicTransform.h"
#include "Diagnostic/Common/Model/LeastSquaresQuadraticTransform.h"
#include "Diagnostic/Common/Model/LeastSquaresQuarticTransform.h"

#include <cstdint>
#include <deque>

class Sink;
class Source;

class BloodPressureOscillometricData {
public:
    // One detected oscillation. Streamed as amplitude float64, the two
    // pressures, time float32 ms, frequency float32 Hz, excluded byte.
    struct OscillationSample {
        OscillationSample(double pAmplitude, const Pressure& pCuffPressure, const Pressure& pAnalysisPressure,
                          const Time& pTime, const Frequency& pFrequency = Frequency(), bool pExcluded = false);
        explicit OscillationSample(Source& pSource);
        void write(Sink& pSink) const;

        double amplitude;
        // Bounds of the has-checks, the spans of the MAP gate, sampled cuff pressure.
        Pressure cuffPressure;
        // The abscissa of every fit, crossing and acceptance test.
        Pressure analysisPressure;
        Time time;
        // Kept to be written back.
        Frequency frequency;
        // The interval ending here does not count for the pulse rate.
        bool excluded;
    };

    // Cuff pressure (mm/Hg) as a cubic of elapsed seconds from startTime on.
    // Fitted as soon as it is made or read.
    class CuffPressureTransform {
    public:
        CuffPressureTransform(const LeastSquaresCubicTransform& pCubic, const Time& pStartTime);
        explicit CuffPressureTransform(Source& pSource);
        void write(Sink& pSink) const;

        const LeastSquaresCubicTransform& transform() const { return fTransform; }
        const Time& startTime() const { return fStartTime; }
        // Enough points at enough distinct times, and a fit made.
        bool isDetermined() const { return fFitted; }
        // Needs isDetermined().
        double fittedValueAt(const Time& pTime) const;

    private:
        LeastSquaresCubicTransform fTransform;
        Time fStartTime;
        bool fFitted = false;
    };

    BloodPressureOscillometricData(const std::deque<OscillationSample>& pEntries,
                                   const std::deque<CuffPressureTransform>& pTransforms, double pBaseline,
                                   std::int32_t pReserved = 0);
    // Reads the record; counts the source cannot hold make it invalid.
    // Whether the data are usable is isSound()'s question.
    explicit BloodPressureOscillometricData(Source& pSource);

    // Needs isDeterminable().
    void write(Sink& pSink) const;

    // What a file must hold: finite numbers in known units, at least one
    // cuff fit, and data that are determinable.
    bool isSound() const;

    const std::deque<OscillationSample>& oscillationEntries() const { return _oscillationEntries; }
    const std::deque<CuffPressureTransform>& cuffPressureTransforms() const { return _cuffPressureTransforms; }
    std::int32_t reserved() const { return _reserved; }

    int peakIndex() const;
    double peakAmplitude() const;
    double baseline() const { return _baseline; }
    double normalizedSystolicLevel() const;
    double normalizedDiastolicLevel() const;
    double initialAmplitudeLimit() const;

    bool hasMeanArterialPressure() const;
    bool isDeterminable() const;
    Pressure meanArterialPressure() const;
    int lastSystolicIndex() const;
    int firstDiastolicIndex() const;

    Pressure normalizedSystolicPressure() const;
    bool hasNormalizedSystolicPressure() const;
    Pressure normalizedDiastolicPressure() const;
    bool hasNormalizedDiastolicPressure() const;

    // Fitted when the pairs allow (isComputed() tells).
    LeastSquaresCubicTransform systolicCurve() const;
    LeastSquaresCubicTransform diastolicCurve() const;
    LeastSquaresQuarticTransform meanArterialCurve() const;
    LeastSquaresQuadraticTransform meanArterialParabola() const;

    Pressure fittedSystolicPressure() const;
    Pressure fittedDiastolicPressure() const;
    Pressure manometricSystolicPressure() const;
    Pressure manometricDiastolicPressure() const;
    bool hasSystolicPressure() const;
    bool hasDiastolicPressure() const;

    int pulseIntervalCount() const;
    // Included intervals exist and their mean is above zero.
    bool canDeterminePulseRate() const;
    Frequency pulseRate() const;

    Pressure cuffPressureAt(const Time& pTime) const;
    Pressure sampledCuffPressureAt(const Time& pTime) const;
    Time timeAtPressure(const Pressure& pPressure) const;
    bool hasSingleCuffPressureTransform() const { return _cuffPressureTransforms.size() == 1; }

    // The acceptance tests of the estimates (mm/Hg).
    bool acceptsSystolic(double pCandidate, double pMAP) const;
    bool acceptsDiastolic(double pCandidate, double pMAP) const;

private:
    int n() const { return static_cast<int>(_oscillationEntries.size()); }
    double a(int i) const { return _oscillationEntries[static_cast<std::size_t>(i)].amplitude; }
    double c(int i) const;
    double p(int i) const;
    double t(int i) const { return _oscillationEntries[static_cast<std::size_t>(i)].time.seconds(); }
    double x(int i) const { return a(i) - _baseline; }

    // The five conditions on the entries, without the fits.
    bool passesGate() const;
    // MAP in mm/Hg after the gate; false when no fit gives a finite one.
    bool computeMeanArterial(double& pMAP) const;
    double map() const;
    int lastSystolicIndexAt(double pMAP) const;
    int firstDiastolicIndexAt(double pMAP) const;
    // The first crossing of level pLevel between entries pFrom .. pTo+1.
    bool crossing(double pLevel, int pFrom, int pTo, double& pPressure) const;
    // One pulse period in seconds; false without a pulse rate.
    bool pulsePeriod(double& pSeconds) const;
    LeastSquaresCubicTransform systolicCurveAt(double pMAP) const;
    LeastSquaresCubicTransform diastolicCurveAt(double pMAP) const;
    // The inflection point of a fitted curve; NaN when it cannot be fitted.
    static double inflectionOf(LeastSquaresCubicTransform& pCurve);

    std::deque<OscillationSample> _oscillationEntries;
    std::deque<CuffPressureTransform> _cuffPressureTransforms;
    double _baseline = 0.0;
    std::int32_t _reserved = 0;
    NullStreamer _next;
};
