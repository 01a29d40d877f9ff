/*
 * Reads, copies, writes and summarises one blood pressure test record. The stream constructor
 * reads the header, calibration, preferences and sampling rate, then readRecord reads the lists,
 * model, classification and optional filter, and soundAfterReading can invalidate the source
 * afterwards. After reading or copying, every measurement is pointed back at this record, because
 * its pressures and waveforms read the preferences, rate and filter from it. The means and maxima
 * walk all measurements and skip those without the value.
 */
#include "Diagnostic/BloodPressure/Model/BloodPressureData.h"

#include "Common/Model/Assertion.h"
#include "Common/Model/Sink.h"
#include "Common/Model/Source.h"
#include "Common/Model/WholeNumber.h"
#include "Diagnostic/BloodPressure/Model/WHONIBPReferenceModel.h"
#include "Diagnostic/Common/Model/TransformFactory.h"
#include "Diagnostic/Common/Model/WaveformLimits.h"

namespace {

constexpr const char* kDataUnit = "BloodPressureData";

// Two raw channels, the analysis and the links take more than this.
constexpr std::uint64_t kMinMeasurementBytes = 64;

} // namespace

BloodPressureData::BloodPressureData(Source& pSource)
    : DiagnosticTestData(pSource),
      fCalibration(pSource),
      fPreferences(pSource),
      fSamplingRate(pSource),
      fReferenceModel(std::make_unique<WHONIBPReferenceModel>())
{
    if (pSource.valid())
        readRecord(pSource);
    // The check runs only on a read that is still valid, and any failed condition turns the source
    // invalid.
    if (pSource.valid() && !soundAfterReading())
        pSource.invalidate();
    // Runs even after a failed read, so measurements already read point at this record.
    adoptMeasurements();
}

void BloodPressureData::readRecord(Source& pSource)
{
    std::int32_t lCount = 0;
    // readCount is given the smallest size of one entry; a count it refuses invalidates the source
    // and stops the read.
    if (!pSource.readCount(lCount, kMinMeasurementBytes)) {
        pSource.invalidate();
        return;
    }
    // Reading stops at the first damaged measurement, which stays in the list with the source left
    // invalid.
    for (std::int32_t i = 0; i < lCount && pSource.valid(); ++i)
        fMeasurements.emplace_back(pSource);
    if (!pSource.valid())
        return;
    if (!pSource.readCount(lCount, 4)) {
        pSource.invalidate();
        return;
    }
    for (std::int32_t i = 0; i < lCount && pSource.valid(); ++i)
        fRemarks.emplace_back(pSource);
    if (!pSource.valid())
        return;
    // Without a model read, the read ends here and the default model from the initialiser list
    // stays.
    NIBPReferenceModel* lModel = NIBPReferenceModel::createFrom(pSource);
    if (!lModel)
        return;
    fReferenceModel.reset(lModel);
    fActualClassification = CharString(pSource);
    // A nonzero flag byte announces the recorded filter; a zero byte, or a source that turned
    // invalid while reading it, leaves the extender empty.
    if (pSource.readByte() != 0 && pSource.valid())
        fStreamExtender.set(NIBPStreamingExtension1(pSource));
}

bool BloodPressureData::soundAfterReading() const
{
    if (testType() != DT_BLOOD_PRESSURE || !fCalibration.isSound() || !quarn::plausibleSamplingRate(fSamplingRate))
        return false;
    for (const BloodPressureMeasurement& lMeasurement : fMeasurements)
        if (!lMeasurement.isSound())
            return false;
    // A recorded filter must be of a type that restores padded sections; a record without one
    // passes this check.
    return !fStreamExtender.hasValue() || quarn::restoresPaddedSections(fStreamExtender.value().filter().type());
}

void BloodPressureData::adoptMeasurements()
{
    for (BloodPressureMeasurement& lMeasurement : fMeasurements)
        lMeasurement.setData(this);
}

// The model is cloned, not shared, and the copied measurements still point at pData until
// adoptMeasurements repoints them.
BloodPressureData::BloodPressureData(const BloodPressureData& pData)
    : DiagnosticTestData(pData),
      fCalibration(pData.fCalibration),
      fPreferences(pData.fPreferences),
      fSamplingRate(pData.fSamplingRate),
      fMeasurements(pData.fMeasurements),
      fRemarks(pData.fRemarks),
      fReferenceModel(pData.fReferenceModel->clone()),
      fActualClassification(pData.fActualClassification),
      fStreamExtender(pData.fStreamExtender)
{
    adoptMeasurements();
}

BloodPressureData::~BloodPressureData() = default;

// Writes in the order the stream constructor reads, with both list counts as unsigned 32-bit
// values.
void BloodPressureData::write(Sink& pSink)
{
    DiagnosticTestData::write(pSink);
    fCalibration.write(pSink);
    fPreferences.write(pSink);
    fSamplingRate.write(pSink);
    pSink.writeUnsignedInt(static_cast<std::uint32_t>(fMeasurements.size()));
    for (BloodPressureMeasurement& lMeasurement : fMeasurements)
        lMeasurement.write(pSink);
    pSink.writeUnsignedInt(static_cast<std::uint32_t>(fRemarks.size()));
    for (const CharString& lRemark : fRemarks)
        lRemark.write(pSink);
    fReferenceModel->write(pSink);
    fActualClassification.write(pSink);
    fStreamExtender.write(pSink);
}

const BloodPressureMeasurement& BloodPressureData::measurement(int i) const
{
    QUARN_ASSERT((i >= 0) && (i < numMeasurements()), "(i>=0)&&(i<numMeasurements())", kDataUnit);
    return fMeasurements[static_cast<std::size_t>(i)];
}

void BloodPressureData::setReferenceModel(const NIBPReferenceModel& pModel)
{
    fReferenceModel.reset(pModel.clone());
    // Any earlier accepted classification is replaced by the new model's verdict on this test.
    fActualClassification = pModel.classification(*this);
}

void BloodPressureData::setActualClassification(const CharString& pLiteral)
{
    // Asserts rather than rejecting, so callers must pass a literal the current model holds.
    QUARN_ASSERT(fReferenceModel->validClassification(pLiteral), "fReferenceModel->validClassification(literal)",
                 kDataUnit);
    fActualClassification = pLiteral;
}

const Transform& BloodPressureData::restitutionFilter() const
{
    QUARN_ASSERT(hasRestitutionFilter(), "hasRestitutionFilter()", kDataUnit);
    return fStreamExtender.value().filter();
}

bool BloodPressureData::hasMeanSystolicPressure() const
{
    for (const BloodPressureMeasurement& lMeasurement : fMeasurements)
        if (lMeasurement.hasSystolicPressure())
            return true;
    return false;
}

bool BloodPressureData::hasMeanDiastolicPressure() const
{
    for (const BloodPressureMeasurement& lMeasurement : fMeasurements)
        if (lMeasurement.hasDiastolicPressure())
            return true;
    return false;
}

Pressure BloodPressureData::meanSystolicPressure() const
{
    QUARN_ASSERT(hasMeanSystolicPressure(), "hasMeanSystolicPressure()", kDataUnit);
    double lSum = 0.0;
    int lCount = 0;
    for (const BloodPressureMeasurement& lMeasurement : fMeasurements)
        if (lMeasurement.hasSystolicPressure()) {
            lSum += lMeasurement.systolicPressure().convertToMmHg();
            ++lCount;
        }
    // Averaged in mm/Hg and rounded half up: 120 and 125 give 122.5, which becomes 123.
    return Pressure(quarn::roundedHalfUp(lSum / lCount), 0);
}

Pressure BloodPressureData::meanDiastolicPressure() const
{
    QUARN_ASSERT(hasMeanDiastolicPressure(), "hasMeanDiastolicPressure()", kDataUnit);
    double lSum = 0.0;
    int lCount = 0;
    for (const BloodPressureMeasurement& lMeasurement : fMeasurements)
        if (lMeasurement.hasDiastolicPressure()) {
            lSum += lMeasurement.diastolicPressure().convertToMmHg();
            ++lCount;
        }
    return Pressure(quarn::roundedHalfUp(lSum / lCount), 0);
}

bool BloodPressureData::hasMeanMeanArterialPressure() const
{
    for (const BloodPressureMeasurement& lMeasurement : fMeasurements)
        if (lMeasurement.hasMeanArterialPressure())
            return true;
    return false;
}

Pressure BloodPressureData::meanMeanArterialPressure() const
{
    double lSum = 0.0;
    int lCount = 0;
    for (const BloodPressureMeasurement& lMeasurement : fMeasurements)
        if (lMeasurement.hasMeanArterialPressure()) {
            lSum += lMeasurement.meanArterialPressure().convertToMmHg();
            ++lCount;
        }
    // No precondition here: with no measurement having the value the result is 0 mm/Hg.
    return Pressure(lCount > 0 ? quarn::roundedHalfUp(lSum / lCount) : 0.0, 0);
}

bool BloodPressureData::hasMeanPulseRate() const
{
    bool lAny = false;
    for (const BloodPressureMeasurement& lMeasurement : fMeasurements)
        lAny = lAny || lMeasurement.canDeterminePulseRate();
    if (!lAny)
        return false;
    // Beats a damaged file sets almost no time apart give a rate no whole
    // number of beats per minute holds: shown as no rate.
    return quarn::wholeNumber(meanPulseRate().perMinute()).has_value();
}

Frequency BloodPressureData::meanPulseRate() const
{
    double lSum = 0.0;
    int lCount = 0;
    for (const BloodPressureMeasurement& lMeasurement : fMeasurements)
        if (lMeasurement.canDeterminePulseRate()) {
            lSum += lMeasurement.pulseRate().value();
            ++lCount;
        }
    return Frequency(lCount > 0 ? static_cast<float>(lSum / lCount) : 0.0f);
}

int BloodPressureData::meanPulseRatePerMinute() const
{
    // The dereference relies on hasMeanPulseRate having just checked the same wholeNumber result.
    return hasMeanPulseRate() ? *quarn::wholeNumber(meanPulseRate().perMinute()) : 0;
}

Pressure BloodPressureData::maximumPressure() const
{
    // Starts at 0, so an empty record gives 0. A measurement's mean arterial pressure is only
    // considered when its systolic pressure is absent or not above the running maximum; e.g.
    // systolic 130, then no systolic with mean 95, leaves 130.
    double lMaximum = 0.0;
    for (const BloodPressureMeasurement& lMeasurement : fMeasurements) {
        if (lMeasurement.hasSystolicPressure() && lMeasurement.systolicPressure().convertToMmHg() > lMaximum)
            lMaximum = lMeasurement.systolicPressure().convertToMmHg();
        else if (lMeasurement.hasMeanArterialPressure() &&
                 lMeasurement.meanArterialPressure().convertToMmHg() > lMaximum)
            lMaximum = lMeasurement.meanArterialPressure().convertToMmHg();
    }
    return Pressure(lMaximum, 0);
}

Frequency BloodPressureData::maximumPulseRate() const
{
    bool lFound = false;
    Frequency lMaximum(0.0f);
    for (const BloodPressureMeasurement& lMeasurement : fMeasurements) {
        if (!lMeasurement.canDeterminePulseRate())
            continue;
        const Frequency lRate = lMeasurement.pulseRate();
        // The first measurement with a rate is taken whatever its value, and after that only
        // larger per-minute rates replace it.
        if (!lFound || lRate.perMinute() > lMaximum.perMinute())
            lMaximum = lRate;
        lFound = true;
    }
    return lMaximum;
}
