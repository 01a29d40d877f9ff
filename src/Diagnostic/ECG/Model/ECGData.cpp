/*
 * Reads and writes an ECG test record in this order: the base test data, preferences, calibration,
 * two flags, remarks, an optional resting capture, optional captures of the three stress periods,
 * a restitution transform and a stream extension. Leads derived from the captures are cached in a
 * DerivedLeads keyed by five preference switches and shared by copies. process() makes the resting
 * leads, and each stress period's leads are made on their first request. A change of switches
 * starts a fresh cache on the next access, carrying over only which periods proved damaged.
 */
#include "Diagnostic/ECG/Model/ECGData.h"

#include "Common/Model/Assertion.h"
#include "Common/Model/HourGlass.h"
#include "Common/Model/Sink.h"
#include "Common/Model/Source.h"
#include "Diagnostic/Common/Model/TransformFactory.h"

#include <cmath>

ECGDataStreamingExtension1::ECGDataStreamingExtension1(Source& pSource)
{
    const std::int32_t lCount = pSource.readInt();
    if (!pSource.valid())
        return;
    const std::uint64_t lHeld = pSource.remaining();
    // A negative count is always rejected. When the source knows its size, a count needing more
    // records than its remaining bytes hold is also rejected, before any reading.
    if (lCount < 0 || (lHeld != Source::unknownRemaining &&
                       static_cast<std::uint64_t>(lCount) > lHeld / TrivialBloodPressureMeasurement::recordBytes)) {
        pSource.invalidate();
        return;
    }
    // Each reading needs its bytes, so a count beyond the source ends with it.
    for (std::int32_t i = 0; i < lCount && pSource.valid(); ++i)
        fMeasurements.emplace_back(pSource);
    // A reading that fails drops every reading kept so far.
    if (!pSource.valid()) {
        fMeasurements.clear();
        return;
    }
    // Whatever follows the readings is read into fNext, and write puts it back after them.
    fNext = NullStreamer(pSource);
}

void ECGDataStreamingExtension1::write(Sink& pSink) const
{
    pSink.writeInt(static_cast<std::int32_t>(fMeasurements.size()));
    for (const TrivialBloodPressureMeasurement& lMeasurement : fMeasurements)
        lMeasurement.write(pSink);
    fNext.write(pSink);
}

const std::deque<TrivialBloodPressureMeasurement>& ECGDataStreamingExtension1::bloodPressureMeasurements() const
{
    QUARN_ASSERT(hasBloodPressureMeasurements(), "hasBloodPressureMeasurements()", "ECGDataStreamingExtension1");
    return fMeasurements;
}

namespace {

std::string readRemarks(Source& pSource)
{
    const std::int32_t lCount = pSource.readInt();
    if (!pSource.valid())
        return {};
    if (lCount < 0) {
        pSource.invalidate();
        return {};
    }
    // readBytes weighs the count against what the source holds.
    const std::vector<std::uint8_t> lBytes = pSource.readBytes(lCount);
    // For the bytes a, b, NUL, c the text is "ab"; without a NUL it is all the bytes.
    std::string lText(lBytes.begin(), lBytes.end());
    // The text ends at its first NUL.
    return lText.substr(0, lText.find('\0'));
}

std::unique_ptr<ECGCapturedWaveforms> readCapture(Source& pSource, RawWaveform::Unpacking pUnpacking)
{
    auto lCapture = std::make_unique<ECGCapturedWaveforms>(pSource, pUnpacking);
    // A capture that left the source invalid is not kept.
    if (!pSource.valid())
        return nullptr;
    return lCapture;
}

} // namespace

// The base, preferences, calibration, the two flags and the remarks are read by member
// initialisers. These run in the order the members are declared, and that order must match what
// write emits.
ECGData::ECGData(Source& pSource)
    : DiagnosticTestData(pSource),
      fPreferences(std::make_unique<ECGPreferences>(pSource)),
      fCalibration(pSource),
      fInvertPolarity(pSource.readBool()),
      fChestTripled(pSource.readBool()),
      fRemarks(readRemarks(pSource))
{
    // Every lead is divided by the calibration.
    if (pSource.valid() && (fCalibration.value() == 0.0 || !std::isfinite(fCalibration.value())))
        pSource.invalidate();
    // The captures shown first give their samples now; a later stress
    // period's stay packed until the period is first asked for, its
    // structure checked here all the same.
    if (pSource.valid() && pSource.readByte() != 0)
        fCapturedWaveforms = readCapture(pSource, RawWaveform::Unpacking::AtOnce);
    if (pSource.valid() && pSource.readByte() != 0) {
        auto lStress = std::make_unique<ECGStressCapturedWaveforms>();
        // Periods are read in the order 0, 1, 2. The first failure ends the loop, and the whole
        // stress set is then discarded, because it is kept only while the source stays valid.
        for (int p = 0; p < quarn::ecgStressPeriodCount && pSource.valid(); ++p) {
            std::unique_ptr<ECGCapturedWaveforms> lPeriod =
                readCapture(pSource, p == ECG_STRESS_PERIOD_0 ? RawWaveform::Unpacking::AtOnce
                                                              : RawWaveform::Unpacking::WhenNeeded);
            if (lPeriod)
                lStress->emplace(static_cast<ECGStressPeriod>(p), std::move(*lPeriod));
        }
        if (pSource.valid())
            fStressCapturedWaveforms = std::move(lStress);
    }
    if (!pSource.valid())
        return;
    // A null result, or a transform that is not of a restitution type, makes the source invalid.
    std::unique_ptr<Transform> lTransform(TransformFactory::createTransformFrom(pSource));
    auto* lRestitution = dynamic_cast<ECGRestitutionTransform*>(lTransform.get());
    if (lRestitution == nullptr || !ECGRestitutionTransform::isRestitutionType(lRestitution->type())) {
        pSource.invalidate();
        return;
    }
    // Ownership moves from lTransform to fTransform under the derived pointer; releasing first
    // keeps the object from being deleted twice.
    lTransform.release();
    fTransform.reset(lRestitution);
    // Reading the transform can itself invalidate the source, and then nothing more is read.
    if (!pSource.valid())
        return;
    fStreamExtender = ECGDataStreamExtender1(pSource);
}

// Captures and preferences are deep-copied and the transform is cloned. The derived leads are
// shared, after sharedLeads has brought the other object's cache up to its current switches.
ECGData::ECGData(const ECGData& pOther)
    : DiagnosticTestData(pOther),
      fPreferences(std::make_unique<ECGPreferences>(*pOther.fPreferences)),
      fCalibration(pOther.fCalibration),
      fInvertPolarity(pOther.fInvertPolarity),
      fChestTripled(pOther.fChestTripled),
      fRemarks(pOther.fRemarks),
      fCapturedWaveforms(pOther.fCapturedWaveforms ? std::make_unique<ECGCapturedWaveforms>(*pOther.fCapturedWaveforms)
                                                   : nullptr),
      fStressCapturedWaveforms(pOther.fStressCapturedWaveforms
                                   ? std::make_unique<ECGStressCapturedWaveforms>(*pOther.fStressCapturedWaveforms)
                                   : nullptr),
      fTransform(pOther.fTransform ? static_cast<ECGRestitutionTransform*>(pOther.fTransform->clone()) : nullptr),
      fStreamExtender(pOther.fStreamExtender),
      fLeads(pOther.sharedLeads())
{
}

ECGData::~ECGData() = default;

void ECGData::write(Sink& pSink) const
{
    // Keeps the busy indicator shown for the whole write.
    const HourGlass lBusy;
    DiagnosticTestData::write(pSink);
    fPreferences->write(pSink);
    fCalibration.write(pSink);
    pSink.writeBool(fInvertPolarity);
    pSink.writeBool(fChestTripled);
    // The length goes before the text, and readRemarks reads the text back by that count.
    pSink.writeInt(static_cast<std::int32_t>(fRemarks.size()));
    pSink.writeString(fRemarks, false);
    pSink.writeBool(fCapturedWaveforms != nullptr);
    if (fCapturedWaveforms)
        fCapturedWaveforms->write(pSink);
    pSink.writeBool(fStressCapturedWaveforms != nullptr);
    // The three periods follow in order, with no flag of their own, as the reader expects.
    if (fStressCapturedWaveforms)
        for (int p = 0; p < quarn::ecgStressPeriodCount; ++p)
            fStressCapturedWaveforms->at(static_cast<ECGStressPeriod>(p)).write(pSink);
    QUARN_ASSERT(fTransform != nullptr, "fTransform", "ECGData");
    fTransform->write(pSink);
    fStreamExtender.write(pSink);
}

// New switches take effect on the next access to the leads, through sharedLeads.
void ECGData::setPreferences(const ECGPreferences& pPreferences)
{
    *fPreferences = pPreferences;
}

const ECGCapturedWaveforms& ECGData::capturedWaveforms() const
{
    QUARN_ASSERT(fCapturedWaveforms != nullptr, "hasCapturedWaveforms()", "ECGData");
    return *fCapturedWaveforms;
}

const ECGStressCapturedWaveforms& ECGData::stressCapturedWaveforms() const
{
    QUARN_ASSERT(fStressCapturedWaveforms != nullptr, "hasStressWaveforms()", "ECGData");
    return *fStressCapturedWaveforms;
}

const ECGRestitutionTransform& ECGData::restitutionTransform() const
{
    QUARN_ASSERT(fTransform != nullptr, "transform", "ECGData");
    return *fTransform;
}

bool ECGData::hasBloodPressureMeasurements() const
{
    // False when the record had no stream extension.
    return fStreamExtender.hasValue() && fStreamExtender.value().hasBloodPressureMeasurements();
}

const std::deque<TrivialBloodPressureMeasurement>& ECGData::bloodPressureMeasurements() const
{
    QUARN_ASSERT(hasBloodPressureMeasurements(), "hasBloodPressureMeasurements()", "ECGData");
    return fStreamExtender.value().bloodPressureMeasurements();
}

ECGData::Switches ECGData::switchesOf(const ECGPreferences& pPreferences)
{
    return {pPreferences.filterPowerNoise(), pPreferences.oversample(), pPreferences.useDefaultRestitution(),
            pPreferences.detrend(), pPreferences.smooth()};
}

const std::shared_ptr<ECGData::DerivedLeads>& ECGData::sharedLeads() const
{
    const Switches lSwitches = switchesOf(*fPreferences);
    // Turning smoothing off, for example, changes the switches. The next call then installs an
    // empty cache, and every lead is derived again on request. The set of damaged periods carries
    // over, so those periods are not unpacked again.
    if (!fLeads || fLeads->switches != lSwitches) {
        auto lNext = std::make_shared<DerivedLeads>();
        lNext->switches = lSwitches;
        if (fLeads)
            lNext->damaged = fLeads->damaged;
        // A copy still holding the old leads keeps them.
        fLeads = std::move(lNext);
    }
    return fLeads;
}

void ECGData::process() const
{
    DerivedLeads& lLeads = *sharedLeads();
    // Resting leads are derived once per cache. With no resting capture nothing is made, and
    // processedWaveforms then asserts.
    if (fCapturedWaveforms && !lLeads.resting) {
        const HourGlass lBusy;
        lLeads.resting = std::make_unique<ECGProcessedWaveforms>(*this, *fCapturedWaveforms, frequency());
    }
}

const ECGProcessedWaveforms& ECGData::processedWaveforms() const
{
    process();
    QUARN_ASSERT(fLeads->resting != nullptr, "hasCapturedWaveforms()", "ECGData");
    return *fLeads->resting;
}

bool ECGData::hasLeads() const
{
    // This may derive the resting leads and every stress period's leads, unpacking periods that
    // are still packed.
    if (fCapturedWaveforms && !processedWaveforms().waveforms().empty())
        return true;
    if (fStressCapturedWaveforms)
        for (int p = 0; p < quarn::ecgStressPeriodCount; ++p)
            if (!processedStressWaveforms(static_cast<ECGStressPeriod>(p)).waveforms().empty())
                return true;
    return false;
}

const ECGProcessedWaveforms& ECGData::processedStressWaveforms(ECGStressPeriod pPeriod) const
{
    QUARN_ASSERT(fStressCapturedWaveforms != nullptr, "hasStressWaveforms()", "ECGData");
    // A stress period's leads are derived when that period is first asked
    // for: the window shows one period at a time.
    process();
    // fLeads is current here because process() went through sharedLeads.
    DerivedLeads& lLeads = *fLeads;
    auto lFound = lLeads.stress.find(pPeriod);
    if (lFound == lLeads.stress.end()) {
        const auto lCapture = fStressCapturedWaveforms->find(pPeriod);
        if (lCapture != fStressCapturedWaveforms->end()) {
            // A period already in the damaged set is not unpacked again, and a damaged period gets
            // empty processed waveforms.
            const HourGlass lBusy;
            // A period whose samples turn out damaged gives no lead at all,
            // not part of a trace.
            if (lLeads.damaged.count(pPeriod) == 0 && !lCapture->second.unpack())
                lLeads.damaged.insert(pPeriod);
            lFound = lLeads.stress
                         .emplace(pPeriod, lLeads.damaged.count(pPeriod) > 0
                                               ? ECGProcessedWaveforms()
                                               : ECGProcessedWaveforms(*this, lCapture->second, frequency()))
                         .first;
        }
    }
    // A period missing from the stress captures reaches this assertion.
    QUARN_ASSERT(lFound != lLeads.stress.end(), "stressCapturedWaveforms().count(period) > 0", "ECGData");
    return lFound->second;
}

bool ECGData::isDamaged(ECGStressPeriod pPeriod) const
{
    // False before any leads have been derived, and for every period never asked for.
    return fLeads && fLeads->damaged.count(pPeriod) > 0;
}
