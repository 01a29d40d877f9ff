/*
 * Models one NIBP measurement: two padded raw channels, the oscillometric analysis, _next, and two
 * derived waveforms that are built lazily and cached. Pressures are picked from the analysis by
 * the owning record's method. The waveforms come from running the raw channels through a
 * restitution transform, and the cuff one also through the calibration with this channel's zero
 * offset. plot draws both channels with mean arterial, systolic and diastolic markers and, on
 * request, the analysis's fitted curves. Every method that reads _data needs the owning record to
 * have set it.
 */
#include "Diagnostic/BloodPressure/Model/BloodPressureMeasurement.h"

#include "Common/Model/Assertion.h"
#include "Common/Model/Period.h"
#include "Common/Model/Sink.h"
#include "Common/Model/Source.h"
#include "Common/Model/Time.h"
#include "Diagnostic/BloodPressure/Model/BloodPressureData.h"
#include "Diagnostic/Common/Model/SectionOfInterestTransform.h"
#include "Diagnostic/Common/Model/StaticPixelContext.h"
#include "Diagnostic/Common/Model/Transform.h"
#include "Diagnostic/Common/Model/TransformFactory.h"
#include "Diagnostic/Common/Model/WaveformLimits.h"

#include <cmath>

namespace {

constexpr const char* kMeasurementUnit = "BloodPressureMeasurement";

// A deep copy, so copies never share a cached waveform; null stays null.
std::unique_ptr<Waveform> copyOf(const std::unique_ptr<Waveform>& pWaveform)
{
    return pWaveform ? std::make_unique<Waveform>(*pWaveform) : nullptr;
}

// A stored waveform after its flag; null (and the source invalid) when damaged.
std::unique_ptr<Waveform> readStored(Source& pSource)
{
    // A zero flag means nothing is stored and keeps the source valid; a nonzero flag followed by a
    // damaged waveform gives null with the source invalid.
    if (!pSource.valid() || pSource.readByte() == 0 || !pSource.valid())
        return nullptr;
    auto lWaveform = std::make_unique<Waveform>(pSource);
    if (!pSource.valid())
        return nullptr;
    return lWaveform;
}

bool soundChannel(const PaddedRawWaveform& pChannel)
{
    // The start index may not pass the end index, so the section of interest is in order.
    return pChannel.valid() && quarn::plausibleSamplingRate(pChannel.samplingRate()) && pChannel.size() > 0 &&
           pChannel.startIndex() <= pChannel.endIndex();
}

bool soundStored(const std::unique_ptr<Waveform>& pWaveform)
{
    // An absent waveform passes, since it is built on demand.
    if (!pWaveform)
        return true;
    if (!pWaveform->valid() || !quarn::plausibleSamplingRate(pWaveform->samplingRate()))
        return false;
    for (int i = 0; i < pWaveform->size(); ++i)
        if (!std::isfinite((*pWaveform)[i].value()))
            return false;
    return true;
}

double seconds(const Time& pTime) { return pTime.seconds(); }

// A new graph with the pen from (x, bottom) to (x, top).
void marker(StaticPixelContext& pContext, double pX, const Pen& pPen)
{
    pContext.newGraph(pPen);
    pContext.addPoint(pX, pContext.yMinimum(), pPen);
    pContext.addPoint(pX, pContext.yMaximum(), pPen);
}

// Largest and smallest sample; 0 for none.
void extremes(const Waveform& pWaveform, double& pLargest, double& pSmallest)
{
    // The first sample overwrites both, so an empty waveform gives 0 and 0, and samples 3, -1, 7
    // give largest 7 and smallest -1.
    pLargest = 0.0;
    pSmallest = 0.0;
    for (int i = 0; i < pWaveform.size(); ++i) {
        const double lValue = pWaveform[i].value();
        if (i == 0 || lValue > pLargest)
            pLargest = lValue;
        if (i == 0 || lValue < pSmallest)
            pSmallest = lValue;
    }
}

} // namespace

BloodPressureMeasurement::BloodPressureMeasurement(const PaddedRawWaveform& pCuffPressure,
                                                   const PaddedRawWaveform& pOscillation,
                                                   const BloodPressureOscillometricData& pOscillometricData)
    : _cuffPressure(pCuffPressure), _oscillation(pOscillation), _oscillometricData(pOscillometricData)
{
}

BloodPressureMeasurement::BloodPressureMeasurement(Source& pSource)
    : _cuffPressure(pSource), _oscillation(pSource), _oscillometricData(pSource)
{
    if (!pSource.valid())
        return;
    // _next and the stored waveforms are read only after a valid channel and analysis read;
    // readStored checks validity again between the two.
    _next = NullStreamer(pSource);
    _cuffPressureWaveform = readStored(pSource);
    _oscillationWaveform = readStored(pSource);
}

BloodPressureMeasurement::BloodPressureMeasurement(const BloodPressureMeasurement& pOther)
    : _cuffPressure(pOther._cuffPressure),
      _oscillation(pOther._oscillation),
      _oscillometricData(pOther._oscillometricData),
      _next(pOther._next),
      _cuffPressureWaveform(copyOf(pOther._cuffPressureWaveform)),
      _oscillationWaveform(copyOf(pOther._oscillationWaveform)),
      _data(pOther._data)
{
}

BloodPressureMeasurement& BloodPressureMeasurement::operator=(const BloodPressureMeasurement& pOther)
{
    if (this != &pOther) {
        _cuffPressure = pOther._cuffPressure;
        _oscillation = pOther._oscillation;
        _oscillometricData = pOther._oscillometricData;
        _next = pOther._next;
        // Cached waveforms are copied deeply; _data still points at pOther's record until the
        // owner sets it.
        _cuffPressureWaveform = copyOf(pOther._cuffPressureWaveform);
        _oscillationWaveform = copyOf(pOther._oscillationWaveform);
        _data = pOther._data;
    }
    return *this;
}

BloodPressureMeasurement::~BloodPressureMeasurement() = default;

void BloodPressureMeasurement::write(Sink& pSink)
{
    _cuffPressure.write(pSink);
    _oscillation.write(pSink);
    _oscillometricData.write(pSink);
    _next.write(pSink);
    // Both stored-waveform flags are written as 0, so write never saves the cached waveforms and
    // they are rebuilt after reading.
    pSink.writeByte(0);
    pSink.writeByte(0);
}

bool BloodPressureMeasurement::isSound() const
{
    return soundChannel(_cuffPressure) && soundChannel(_oscillation) && _oscillometricData.isSound() &&
           soundStored(_cuffPressureWaveform) && soundStored(_oscillationWaveform);
}

Pressure BloodPressureMeasurement::systolicPressureBy(std::int32_t pMethod) const
{
    switch (pMethod) {
    case BP_METHOD_TAMREL: return _oscillometricData.fittedSystolicPressure();
    case BP_METHOD_STANDARD: return _oscillometricData.normalizedSystolicPressure();
    case BP_METHOD_MANOMETRIC_EQUIVALENT: return _oscillometricData.manometricSystolicPressure();
    // Every other code, Hybrid and unknown ones alike, takes the midpoint of the fitted and
    // normalised pressures: 118 and 124 mm/Hg give 121.
    default:
        return Pressure(0.5 * _oscillometricData.fittedSystolicPressure().convertToMmHg() +
                            0.5 * _oscillometricData.normalizedSystolicPressure().convertToMmHg(),
                        0);
    }
}

Pressure BloodPressureMeasurement::diastolicPressureBy(std::int32_t pMethod) const
{
    switch (pMethod) {
    case BP_METHOD_TAMREL: return _oscillometricData.fittedDiastolicPressure();
    case BP_METHOD_STANDARD: return _oscillometricData.normalizedDiastolicPressure();
    case BP_METHOD_MANOMETRIC_EQUIVALENT: return _oscillometricData.manometricDiastolicPressure();
    default:
        return Pressure(0.5 * _oscillometricData.fittedDiastolicPressure().convertToMmHg() +
                            0.5 * _oscillometricData.normalizedDiastolicPressure().convertToMmHg(),
                        0);
    }
}

Pressure BloodPressureMeasurement::systolicPressure() const
{
    QUARN_ASSERT(hasSystolicPressure(), "hasSystolicPressure()", kMeasurementUnit);
    QUARN_ASSERT(_data, "_data", kMeasurementUnit);
    // The method is read from the record's preferences at each call, so the result follows any
    // change to them.
    return systolicPressureBy(_data->preferences().method());
}

Pressure BloodPressureMeasurement::diastolicPressure() const
{
    QUARN_ASSERT(hasDiastolicPressure(), "hasDiastolicPressure()", kMeasurementUnit);
    QUARN_ASSERT(_data, "_data", kMeasurementUnit);
    return diastolicPressureBy(_data->preferences().method());
}

std::unique_ptr<Transform> BloodPressureMeasurement::restitutionTransform() const
{
    QUARN_ASSERT(_data, "_data", kMeasurementUnit);
    std::unique_ptr<Transform> lTransform;
    // The recorded filter is used only when the record has one and its preferences ask for the
    // default restitution; otherwise the factory builds one from the record's frequency and
    // sampling rate.
    if (_data->hasRestitutionFilter() && _data->preferences().useDefaultRestitution())
        lTransform.reset(_data->restitutionFilter().clone());
    else
        lTransform.reset(
            TransformFactory::createRestitutionStrategy(_data->frequency(), _data->samplingRate(), DT_BLOOD_PRESSURE));
    // The product's factory has no strategy for this test: the channel as recorded.
    if (!lTransform)
        lTransform = std::make_unique<SectionOfInterestTransform>();
    return lTransform;
}

const Waveform& BloodPressureMeasurement::cuffPressureWaveform() const
{
    // Built on the first call while the cache is empty; later calls return the cached waveform.
    if (!_cuffPressureWaveform) {
        std::unique_ptr<Transform> lTransform = restitutionTransform();
        auto lWaveform = std::make_unique<Waveform>(lTransform->applyRawPadded(_cuffPressure));
        // A copy of the record's calibration takes this channel's zero offset, so each sample
        // becomes the quadratic of value minus zeroOffset, in mm/Hg, and the record's calibration
        // stays unchanged.
        BloodPressureCalibration lCalibration(_data->calibration());
        lCalibration.setOffset(_cuffPressure.zeroOffset());
        for (int i = 0; i < lWaveform->size(); ++i)
            (*lWaveform)[i] = lCalibration.calibratedSample((*lWaveform)[i]);
        _cuffPressureWaveform = std::move(lWaveform);
    }
    return *_cuffPressureWaveform;
}

const Waveform& BloodPressureMeasurement::oscillationWaveform() const
{
    if (!_oscillationWaveform) {
        std::unique_ptr<Transform> lTransform = restitutionTransform();
        // The oscillation channel is restituted but not calibrated, so it stays in its raw units.
        _oscillationWaveform = std::make_unique<Waveform>(lTransform->applyRawPadded(_oscillation));
    }
    return *_oscillationWaveform;
}

void BloodPressureMeasurement::plot(StaticPixelContext& pCuff, StaticPixelContext& pOscillation,
                                    const BloodPressurePreferences& pColours) const
{
    QUARN_ASSERT(_data, "_data", kMeasurementUnit);
    const BloodPressurePreferences& lOwn = _data->preferences();
    // An unknown stored method draws what the pressures show: Hybrid.
    const std::int32_t lMethod = lOwn.effectiveMethod();
    const BloodPressureOscillometricData& lAnalysis = _oscillometricData;
    // Copies of the waveforms; on a first call here they are built first.
    const Waveform C = cuffPressureWaveform();
    const Waveform O = oscillationWaveform();
    const auto lTimeOf = [](const Waveform& pWaveform, int i) { return seconds(pWaveform.time(i)); };

    double lLargest = 0.0;
    double lSmallest = 0.0;
    extremes(C, lLargest, lSmallest);
    pCuff.setXMaximum(C.size() > 0 ? C.duration().convertToSeconds() : 0.0);
    pCuff.setXMinimum(0.0);
    // The y range runs from the smallest sample to 10% above the largest: samples from 20 to 180
    // mm/Hg give 20 to 198.
    pCuff.setYMaximum(1.1 * lLargest);
    pCuff.setYMinimum(lSmallest);
    pOscillation.setXMaximum(O.size() > 0 ? O.duration().convertToSeconds() : 0.0);
    pOscillation.setXMinimum(0.0);

    const Pen lLine(pColours.graphLineColour(), psSolid, 1);
    pCuff.newGraph(lLine);
    for (int i = 0; i < C.size(); ++i)
        pCuff.addPoint(lTimeOf(C, i), C[i].value(), lLine);
    // Draws in green the analysis's modelled cuff pressure at each sample time, over the measured
    // one.
    if (lOwn.showPIPCurves()) {
        const Pen lFit(clGreen, psSolid, 1);
        pCuff.newGraph(lFit);
        for (int i = 0; i < C.size(); ++i)
            pCuff.addPoint(lTimeOf(C, i), lAnalysis.cuffPressureAt(C.time(i)).convertToMmHg(), lFit);
    }

    extremes(O, lLargest, lSmallest);
    pOscillation.setYMaximum(1.1 * lLargest);
    pOscillation.setYMinimum(lSmallest);
    pOscillation.newGraph(lLine);
    for (int i = 0; i < O.size(); ++i)
        pOscillation.addPoint(lTimeOf(O, i), O[i].value(), lLine);

    // tM is when the cuff reached the mean arterial pressure; the M marker goes on both charts,
    // and the fitted curves later split at it.
    const double tM = seconds(lAnalysis.timeAtPressure(lAnalysis.meanArterialPressure()));
    const Pen lMeanPen(pColours.meanArterialColour(), psSolid, 0);
    for (StaticPixelContext* lContext : {&pOscillation, &pCuff}) {
        marker(*lContext, tM, lMeanPen);
        lContext->addLabel("M", tM, 0.9 * lContext->yMaximum());
    }

    // The candidates of every method (or of the record's own), the own one
    // labelled and marked on the cuff too.
    const auto lMarkers = [&](bool pSystolic) {
        const PenColorEnum lColour = pSystolic ? pColours.systolicColour() : pColours.diastolicColour();
        double lOwnTime = 0.0;
        for (std::int32_t lCandidate : {BP_METHOD_STANDARD, BP_METHOD_TAMREL, BP_METHOD_MANOMETRIC_EQUIVALENT,
                                        BP_METHOD_HYBRID}) {
            // With showAllPIPs every candidate is marked, yellow for Standard, green for Hybrid
            // and red for the others; otherwise only the method in effect is marked, in the
            // systolic or diastolic colour.
            if (lCandidate != lMethod && !lOwn.showAllPIPs())
                continue;
            const Pressure lPressure =
                pSystolic ? systolicPressureBy(lCandidate) : diastolicPressureBy(lCandidate);
            const double lTime = seconds(lAnalysis.timeAtPressure(lPressure));
            PenColorEnum lPenColour = lColour;
            if (lOwn.showAllPIPs())
                lPenColour = lCandidate == BP_METHOD_STANDARD ? clYellow
                             : lCandidate == BP_METHOD_HYBRID ? clGreen
                                                              : clRed;
            marker(pOscillation, lTime, Pen(lPenColour, psDot, 0));
            // If no candidate matched lMethod, the label and the cuff marker fall at time 0.
            if (lCandidate == lMethod)
                lOwnTime = lTime;
        }
        const char* lLabel = pSystolic ? "S" : "D";
        pOscillation.addLabel(lLabel, lOwnTime, 0.9 * pOscillation.yMaximum());
        marker(pCuff, lOwnTime, Pen(lColour, psDot, 0));
        pCuff.addLabel(lLabel, lOwnTime, 0.9 * pCuff.yMaximum());
    };
    const bool lHasSystolic = hasSystolicPressure();
    const bool lHasDiastolic = hasDiastolicPressure();
    if (lHasSystolic)
        lMarkers(true);
    if (lHasDiastolic)
        lMarkers(false);

    // The baseline and fitted curves need showPIPCurves and a non-empty cuff waveform, whose last
    // sample time ends the baseline.
    if (!lOwn.showPIPCurves() || C.size() == 0)
        return;
    const double lBaseline = lAnalysis.baseline();
    const Pen lBaselinePen(clGray, psDot, 0);
    pOscillation.newGraph(lBaselinePen);
    pOscillation.addPoint(0.0, lBaseline, lBaselinePen);
    pOscillation.addPoint(lTimeOf(C, C.size() - 1), lBaseline, lBaselinePen);
    // Without a single cuff-pressure transform only the baseline is drawn.
    if (!lAnalysis.hasSingleCuffPressureTransform())
        return;
    // A curve over the sample times of C that pass pKeep, at the cuff pressure of each.
    const auto lCurve = [&](const auto& pFit, PenColorEnum pColour, const auto& pKeep) {
        // An unfitted curve draws nothing; a fitted one is evaluated at the modelled cuff pressure
        // of each kept sample time.
        if (!pFit.isComputed())
            return;
        const Pen lPen(pColour, psSolid, 1);
        pOscillation.newGraph(lPen);
        for (int i = 0; i < C.size(); ++i) {
            const double t = lTimeOf(C, i);
            if (pKeep(t))
                pOscillation.addPoint(t, pFit.evaluate(lAnalysis.cuffPressureAt(C.time(i)).convertToMmHg()), lPen);
        }
    };
    if (lHasSystolic)
        lCurve(lAnalysis.systolicCurve(), pColours.systolicColour(), [&](double t) { return t <= tM; });
    if (lHasDiastolic)
        lCurve(lAnalysis.diastolicCurve(), pColours.diastolicColour(), [&](double t) { return t >= tM; });
    if (lAnalysis.hasMeanArterialPressure()) {
        // The mean arterial curve runs strictly between the fitted systolic and diastolic times,
        // or the cuff waveform's first and last sample where a pressure is missing: with systolic
        // at 12 s, no diastolic and a last sample at 40 s, it covers the times between 12 and 40
        // s.
        const double tStart = lHasSystolic ? seconds(lAnalysis.timeAtPressure(lAnalysis.fittedSystolicPressure()))
                                           : lTimeOf(C, 0);
        const double tEnd = lHasDiastolic ? seconds(lAnalysis.timeAtPressure(lAnalysis.fittedDiastolicPressure()))
                                          : lTimeOf(C, C.size() - 1);
        lCurve(lAnalysis.meanArterialCurve(), pColours.meanArterialColour(),
               [&](double t) { return tStart < t && t < tEnd; });
    }
}
