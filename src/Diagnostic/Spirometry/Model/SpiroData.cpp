/*
 * Reads, checks, interprets and writes one spirometry test. A test holds raw pre- and
 * post-bronchodilator trials in each direction, the index of each set's best trial, a reference
 * model and six diagnosis classes. Calibrated waveforms are a cache that calibrateWaves builds
 * from the raw trials on first access, unless an older file supplied processed trials. After
 * reading, soundAfterReading rejects anything the rest of the class relies on, calibrating to
 * prove the samples finite. interpret diagnoses the best trials, and write emits the layout the
 * constructor reads, never with processed trials.
 */
#include "Diagnostic/Spirometry/Model/SpiroData.h"

#include "Common/Model/Assertion.h"
#include "Common/Model/Sink.h"
#include "Common/Model/Source.h"
#include "Diagnostic/Common/Model/SectionOfInterestTransform.h"
#include "Diagnostic/Common/Model/TransformFactory.h"
#include "Diagnostic/Common/Model/WaveformLimits.h"
#include "Diagnostic/Spirometry/Model/NullSpiroReferenceModel.h"
#include "Diagnostic/Spirometry/Model/SpiroAirwayObstruction.h"
#include "Diagnostic/Spirometry/Model/SpiroBronchResponse.h"
#include "Diagnostic/Spirometry/Model/SpiroChestRestriction.h"

#include <cmath>
#include <vector>

namespace {

// A raw record takes more than 16 bytes, a processed one as many.
constexpr std::uint64_t kMinTrialBytes = 16;

bool readTrials(Source& pSource, std::deque<PaddedRawWaveform>& pTrials)
{
    std::int32_t lCount = 0;
    // readCount is given the least number of bytes one trial takes; if it fails, no trial is
    // added.
    if (!pSource.readCount(lCount, kMinTrialBytes))
        return false;
    // Stops at the first trial that leaves the source invalid, and the return value reports that
    // partial read.
    for (std::int32_t i = 0; i < lCount && pSource.valid(); ++i)
        pTrials.emplace_back(pSource);
    return pSource.valid();
}

bool readProcessed(Source& pSource, std::vector<Waveform>& pTrials)
{
    std::int32_t lCount = 0;
    if (!pSource.readCount(lCount, kMinTrialBytes))
        return false;
    for (std::int32_t i = 0; i < lCount && pSource.valid(); ++i)
        pTrials.emplace_back(pSource);
    return pSource.valid();
}

// Works on any set whose elements bind as const Waveform&: the processed vectors and the
// calibrated deques. An empty set passes. A trial fails if it is invalid, has an implausible
// sampling rate or has any NaN or infinite sample.
template <class Trials>
bool finiteTrials(const Trials& pTrials)
{
    for (const Waveform& lTrial : pTrials) {
        if (!lTrial.valid() || !quarn::plausibleSamplingRate(lTrial.samplingRate()))
            return false;
        for (int i = 0; i < lTrial.size(); ++i)
            if (!std::isfinite(lTrial[i].value()))
                return false;
    }
    return true;
}

// Raw trials are checked only for validity, sampling rate and a wave type of at least 0; their
// samples are checked after calibration, in soundAfterReading.
bool soundRawTrials(const std::deque<PaddedRawWaveform>& pTrials)
{
    for (const PaddedRawWaveform& lTrial : pTrials)
        if (!lTrial.valid() || !quarn::plausibleSamplingRate(lTrial.samplingRate()) || lTrial.waveType() < 0)
            return false;
    return true;
}

// A set of trials has its best trial inside it; an empty set has none (-1).
bool bestOfSet(std::int32_t pIndex, std::size_t pSize)
{
    // Examples: size 0 with -1 passes; size 3 accepts 0 to 2 and refuses 3 and -1.
    return pSize == 0 ? pIndex == -1 : pIndex >= 0 && pIndex < static_cast<std::int64_t>(pSize);
}

} // namespace

SpiroData::SpiroData(Source& pSource)
    : DiagnosticTestData(pSource),
      fSpiroFrequency(pSource),
      fPreferences(pSource),
      fCalibration(pSource),
      fReferenceModel(std::make_unique<NullSpiroReferenceModel>())
{
    readRecord(pSource);
    // Only a record that was read completely is checked, since soundAfterReading calibrates all of
    // its trials.
    if (pSource.valid() && !soundAfterReading())
        pSource.invalidate();
}

void SpiroData::readRecord(Source& pSource)
{
    fBestInsp = pSource.readInt();
    fBestExp = pSource.readInt();
    // Stops on a short record; the constructor then skips soundAfterReading because the source is
    // invalid.
    if (!pSource.valid())
        return;
    SpiroReferenceModel* lModel = SpiroReferenceModel::createFrom(pSource);
    // Without a model the rest is not read, and the null model stays.
    if (!lModel)
        return;
    fReferenceModel.reset(lModel);
    // The six classes come in the order write emits them; soundAfterReading checks their ranges.
    fSuggestedAirwayObstruction = pSource.readInt();
    fActualAirwayObstruction = pSource.readInt();
    fSuggestedBronchResponse = pSource.readInt();
    fActualBronchResponse = pSource.readInt();
    fSuggestedChestRestriction = pSource.readInt();
    fActualChestRestriction = pSource.readInt();

    std::int32_t lRemarks = 0;
    if (!pSource.readCount(lRemarks, 4)) {
        pSource.invalidate();
        return;
    }
    for (std::int32_t i = 0; i < lRemarks && pSource.valid(); ++i)
        fRemarks.emplace_back(pSource);

    // Inspiratory raw trials come before expiratory ones, as in write.
    if (!readTrials(pSource, fInspWaves) || !readTrials(pSource, fExpWaves)) {
        pSource.invalidate();
        return;
    }
    // Processed trials of older files stand in for calibrated ones; they
    // must match their raw sets.
    const auto lReadProcessed = [&](const std::deque<PaddedRawWaveform>& pInsp,
                                    const std::deque<PaddedRawWaveform>& pExp, std::deque<SpiroInspWaveform>& pInspOut,
                                    std::deque<SpiroExpWaveform>& pExpOut) {
        // A zero flag means there are no processed trials; the raw ones are calibrated later.
        if (pSource.readInt() == 0)
            return pSource.valid();
        std::vector<Waveform> lInsp;
        std::vector<Waveform> lExp;
        if (!readProcessed(pSource, lInsp) || !readProcessed(pSource, lExp))
            return false;
        // A processed set must have one trial per raw trial and only finite samples; any mismatch
        // rejects the record.
        if (lInsp.size() != pInsp.size() || lExp.size() != pExp.size() || !finiteTrials(lInsp) ||
            !finiteTrials(lExp))
            return false;
        for (const Waveform& lTrial : lInsp)
            pInspOut.emplace_back(lTrial);
        for (const Waveform& lTrial : lExp)
            pExpOut.emplace_back(lTrial);
        return true;
    };
    // Filled processed pre trials make calibrateWaves keep them instead of calibrating the raw
    // ones.
    if (!lReadProcessed(fInspWaves, fExpWaves, fInspSpiroWaves, fExpSpiroWaves)) {
        pSource.invalidate();
        return;
    }
    const std::int32_t lPost = pSource.readInt();
    // A non-zero flag announces the post-bronchodilator part: the two best indices first, then raw
    // and processed trials as in the pre part.
    if (lPost != 0) {
        fBestPostInsp = pSource.readInt();
        fBestPostExp = pSource.readInt();
        if (!readTrials(pSource, fPostInspWaves) || !readTrials(pSource, fPostExpWaves) ||
            !lReadProcessed(fPostInspWaves, fPostExpWaves, fPostInspSpiroWaves, fPostExpSpiroWaves)) {
            pSource.invalidate();
            return;
        }
    }
    // A non-zero byte announces the extension that holds the stored restitution transform.
    if (pSource.readByte() != 0 && pSource.valid())
        fExtension.set(SpiroDataStreamingExtension1(pSource));
}

bool SpiroData::soundAfterReading()
{
    if (testType() != DT_SPIROMETRY)
        return false;
    const auto lIn = [](std::int32_t pClass, std::int32_t pLast) { return pClass >= 0 && pClass <= pLast; };
    // The ranges follow the enums: obstruction 0 to 5 (UNKNOWN to SEVERE), bronchial response 0 to
    // 3, restriction 0 to 4.
    if (!lIn(fSuggestedAirwayObstruction, 5) || !lIn(fActualAirwayObstruction, 5) ||
        !lIn(fSuggestedBronchResponse, 3) || !lIn(fActualBronchResponse, 3) || !lIn(fSuggestedChestRestriction, 4) ||
        !lIn(fActualChestRestriction, 4))
        return false;
    if (!soundRawTrials(fInspWaves) || !soundRawTrials(fExpWaves) || !soundRawTrials(fPostInspWaves) ||
        !soundRawTrials(fPostExpWaves))
        return false;
    // At least one expiratory trial is needed, and post trials must exist in both directions or in
    // neither.
    if (fExpWaves.empty() || fPostInspWaves.empty() != fPostExpWaves.empty())
        return false;
    // Every set has its best trial, the post sets too: the writer keeps post
    // trials only with both their best trials, so without them they would be
    // lost on the next write.
    if (!bestOfSet(fBestExp, fExpWaves.size()) || !bestOfSet(fBestInsp, fInspWaves.size()) ||
        !bestOfSet(fBestPostInsp, fPostInspWaves.size()) || !bestOfSet(fBestPostExp, fPostExpWaves.size()))
        return false;
    // Processed pre trials stop calibration: the post sets must then be processed too.
    if (!fExpSpiroWaves.empty() && (fPostInspSpiroWaves.size() != fPostInspWaves.size() ||
                                    fPostExpSpiroWaves.size() != fPostExpWaves.size()))
        return false;
    // The stored transform must restore padded sections, because calibrateWaves may apply it to
    // the padded raw trials.
    if (fExtension.hasValue() && !quarn::restoresPaddedSections(fExtension.value().transform().type()))
        return false;
    // An unknown humidity factor would be multiplied into every calibrated flow, so such a record
    // is refused before calibrating.
    if (!fCalibration.btpsConversion().hasKnownFactors())
        return false;
    // Builds the calibrated sets now, or keeps the processed ones, so that non-finite results
    // reject the file while it is being read rather than later.
    calibrateWaves(false);
    return finiteTrials(fInspSpiroWaves) && finiteTrials(fExpSpiroWaves) && finiteTrials(fPostInspSpiroWaves) &&
           finiteTrials(fPostExpSpiroWaves);
}

SpiroData::SpiroData(const SpiroData& pData)
    : DiagnosticTestData(pData),
      fSpiroFrequency(pData.fSpiroFrequency),
      fPreferences(pData.fPreferences),
      fCalibration(pData.fCalibration),
      fInspWaves(pData.fInspWaves),
      fExpWaves(pData.fExpWaves),
      fPostInspWaves(pData.fPostInspWaves),
      fPostExpWaves(pData.fPostExpWaves),
      fBestInsp(pData.fBestInsp),
      fBestExp(pData.fBestExp),
      fBestPostInsp(pData.fBestPostInsp),
      fBestPostExp(pData.fBestPostExp),
      fSuggestedAirwayObstruction(pData.fSuggestedAirwayObstruction),
      fActualAirwayObstruction(pData.fActualAirwayObstruction),
      fSuggestedBronchResponse(pData.fSuggestedBronchResponse),
      fActualBronchResponse(pData.fActualBronchResponse),
      fSuggestedChestRestriction(pData.fSuggestedChestRestriction),
      fActualChestRestriction(pData.fActualChestRestriction),
      fRemarks(pData.fRemarks),
      fExtension(pData.fExtension),
      fInspSpiroWaves(pData.fInspSpiroWaves),
      fExpSpiroWaves(pData.fExpSpiroWaves),
      fPostInspSpiroWaves(pData.fPostInspSpiroWaves),
      fPostExpSpiroWaves(pData.fPostExpSpiroWaves)
{
    QUARN_ASSERT(pData.fReferenceModel != nullptr, "data.fReferenceModel!=0", "SpiroData");
    // Each copy owns its own clone of the model, so setReferenceModel on one copy leaves the other
    // unchanged.
    fReferenceModel.reset(pData.fReferenceModel->clone());
}

SpiroData::~SpiroData() = default;

void SpiroData::calibrateWaves(bool pForce) const
{
    // The cache counts as built whenever expiratory trials exist, since a sound record has at
    // least one. pForce rebuilds it, which also drops processed trials read from an older file.
    if (!fExpSpiroWaves.empty() && !pForce)
        return;
    fInspSpiroWaves.clear();
    fExpSpiroWaves.clear();
    fPostInspSpiroWaves.clear();
    fPostExpSpiroWaves.clear();
    std::unique_ptr<Transform> lTransform;
    // The stored transform is used only when the record has one and the preferences ask for
    // default restitution; otherwise a fresh SectionOfInterestTransform is used.
    if (fExtension.hasValue() && fPreferences.useDefaultRestitution())
        lTransform.reset(fExtension.value().transform().clone());
    else
        lTransform = std::make_unique<SectionOfInterestTransform>();
    // The stored calibration stays as read: its zero offsets change in a copy.
    SpiroCalibration lCalibration(fCalibration);
    // One calibration copy serves every trial, in this order: pre inspiratory, pre expiratory,
    // post inspiratory, post expiratory.
    for (const PaddedRawWaveform& lRaw : fInspWaves)
        fInspSpiroWaves.emplace_back(lRaw, *lTransform, lCalibration);
    for (const PaddedRawWaveform& lRaw : fExpWaves)
        fExpSpiroWaves.emplace_back(lRaw, *lTransform, lCalibration);
    for (const PaddedRawWaveform& lRaw : fPostInspWaves)
        fPostInspSpiroWaves.emplace_back(lRaw, *lTransform, lCalibration);
    for (const PaddedRawWaveform& lRaw : fPostExpWaves)
        fPostExpSpiroWaves.emplace_back(lRaw, *lTransform, lCalibration);
}

const std::deque<SpiroInspWaveform>& SpiroData::inspSpiroWaves() const
{
    // The accessors build the cache on first use and return a reference to it, which a forced
    // recalibration empties.
    calibrateWaves(false);
    return fInspSpiroWaves;
}

const std::deque<SpiroExpWaveform>& SpiroData::expSpiroWaves() const
{
    calibrateWaves(false);
    return fExpSpiroWaves;
}

const std::deque<SpiroInspWaveform>& SpiroData::postInspSpiroWaves() const
{
    calibrateWaves(false);
    return fPostInspSpiroWaves;
}

const std::deque<SpiroExpWaveform>& SpiroData::postExpSpiroWaves() const
{
    calibrateWaves(false);
    return fPostExpSpiroWaves;
}

int SpiroData::bestPostInsp() const
{
    QUARN_ASSERT(hasPostBronchoWaves(), "hasPostBronchoWaves()", "SpiroData");
    return fBestPostInsp;
}

int SpiroData::bestPostExp() const
{
    QUARN_ASSERT(hasPostBronchoWaves(), "hasPostBronchoWaves()", "SpiroData");
    return fBestPostExp;
}

void SpiroData::setBestInsp(int pIndex)
{
    // The cache is built before the index changes; the index itself is not checked here but later,
    // by hasBestInspWave.
    calibrateWaves(false);
    fBestInsp = pIndex;
}

void SpiroData::setBestExp(int pIndex)
{
    calibrateWaves(false);
    fBestExp = pIndex;
}

void SpiroData::setBestPostInsp(int pIndex)
{
    calibrateWaves(false);
    fBestPostInsp = pIndex;
}

void SpiroData::setBestPostExp(int pIndex)
{
    calibrateWaves(false);
    fBestPostExp = pIndex;
}

bool SpiroData::hasBestInspWave() const
{
    calibrateWaves(false);
    // Bounded by the calibrated set, since that is the set bestInspWave indexes.
    return fBestInsp >= 0 && fBestInsp < static_cast<std::int32_t>(fInspSpiroWaves.size());
}

bool SpiroData::hasBestExpWave() const
{
    calibrateWaves(false);
    return fBestExp >= 0 && fBestExp < static_cast<std::int32_t>(fExpSpiroWaves.size());
}

const SpiroInspWaveform& SpiroData::bestInspWave() const
{
    // Refused for a peak-flow-only test, which usableBestInsp also excludes.
    QUARN_ASSERT(!peakFlowOnly(), "!peakFlowOnly()", "SpiroData");
    QUARN_ASSERT(hasBestInspWave(), "fBestInsp<(int)fInspWaves.size()", "SpiroData");
    return fInspSpiroWaves[static_cast<std::size_t>(fBestInsp)];
}

const SpiroExpWaveform& SpiroData::bestExpWave() const
{
    QUARN_ASSERT(hasBestExpWave(), "fBestExp<(int)fExpWaves.size()", "SpiroData");
    return fExpSpiroWaves[static_cast<std::size_t>(fBestExp)];
}

const SpiroInspWaveform& SpiroData::bestPostInspWave() const
{
    QUARN_ASSERT(hasPostBronchoWaves(), "hasPostBronchoWaves()", "SpiroData");
    return fPostInspSpiroWaves[static_cast<std::size_t>(fBestPostInsp)];
}

const SpiroExpWaveform& SpiroData::bestPostExpWave() const
{
    QUARN_ASSERT(hasPostBronchoWaves(), "hasPostBronchoWaves()", "SpiroData");
    return fPostExpSpiroWaves[static_cast<std::size_t>(fBestPostExp)];
}

bool SpiroData::hasPostBronchoWaves() const
{
    calibrateWaves(false);
    // Inside the calibrated sets too: the accessors index them.
    return !fPostInspWaves.empty() && fBestPostInsp >= 0 && fBestPostExp >= 0 &&
           fBestPostInsp < static_cast<std::int32_t>(fPostInspSpiroWaves.size()) &&
           fBestPostExp < static_cast<std::int32_t>(fPostExpSpiroWaves.size());
}

int SpiroData::actualBronchResponse() const
{
    QUARN_ASSERT(hasPostBronchoWaves(), "hasPostBronchoWaves()", "SpiroData");
    return fActualBronchResponse;
}

void SpiroData::setActualBronchResponse(int pClass)
{
    QUARN_ASSERT(hasPostBronchoWaves(), "hasPostBronchoWaves()", "SpiroData");
    fActualBronchResponse = pClass;
}

void SpiroData::setReferenceModel(const SpiroReferenceModel& pModel)
{
    // Replacing the model re-runs interpret, which overwrites both suggested and actual classes,
    // including an actual class set by hand.
    fReferenceModel.reset(pModel.clone());
    interpret();
}

const SpiroInspWaveform* SpiroData::usableBestInsp() const
{
    // Null when the test is peak flow only or has no best inspiratory trial, so the diagnoses then
    // go without inspiration.
    return !peakFlowOnly() && hasBestInspWave() ? &bestInspWave() : nullptr;
}

SpiroAirwayObstruction* SpiroData::airwayObstruction() const
{
    // The caller owns the returned object. It points into this object's model and best trials, so
    // it must not outlive them, nor a setReferenceModel or a forced recalibration.
    return new SpiroAirwayObstruction(fReferenceModel.get(), patientParameters(), testDate(), &bestExpWave(),
                                      usableBestInsp());
}

SpiroChestRestriction* SpiroData::chestRestriction() const
{
    return new SpiroChestRestriction(fReferenceModel.get(), patientParameters(), testDate(), &bestExpWave(),
                                     usableBestInsp());
}

SpiroBronchResponse* SpiroData::bronchResponse() const
{
    QUARN_ASSERT(hasPostBronchoWaves(), "hasPostBronchoWaves()", "SpiroData");
    // Compares the pre best expiratory trial with the post one; the caller owns the result, which
    // refers to both trials.
    return new SpiroBronchResponse(bestExpWave(), bestPostExpWave());
}

bool SpiroData::valid() const
{
    // Only these three checks return false; the assertions after them check that the cache matches
    // the raw sets and that the indices fit.
    if (fExpWaves.empty())
        return false;
    if (fPostInspWaves.empty() != fPostExpWaves.empty())
        return false;
    // One best index of at least 0 is enough here.
    if (fBestInsp < 0 && fBestExp < 0)
        return false;
    if (hasPostBronchoWaves()) {
        QUARN_ASSERT(fPostInspWaves.size() == fPostInspSpiroWaves.size(),
                     "fPostInspWaves.size()==fPostInspSpiroWaves.size()", "SpiroData");
        QUARN_ASSERT(fPostExpWaves.size() == fPostExpSpiroWaves.size(),
                     "fPostExpWaves.size()==fPostExpSpiroWaves.size()", "SpiroData");
    }
    QUARN_ASSERT(fInspWaves.size() == fInspSpiroWaves.size(), "fInspWaves.size()==fInspSpiroWaves.size()",
                 "SpiroData");
    QUARN_ASSERT(fExpWaves.size() == fExpSpiroWaves.size(), "fExpWaves.size()==fExpSpiroWaves.size()", "SpiroData");
    QUARN_ASSERT(fBestInsp < static_cast<std::int32_t>(fInspWaves.size()), "fBestInsp<(int)fInspWaves.size()",
                 "SpiroData");
    QUARN_ASSERT(fBestExp < static_cast<std::int32_t>(fExpWaves.size()), "fBestExp<(int)fExpWaves.size()",
                 "SpiroData");
    if (!fPostInspWaves.empty()) {
        QUARN_ASSERT(fBestPostInsp < static_cast<std::int32_t>(fPostInspWaves.size()),
                     "fBestPostInsp<(int)fPostInspWaves.size()", "SpiroData");
        QUARN_ASSERT(fBestPostExp < static_cast<std::int32_t>(fPostExpWaves.size()),
                     "fBestPostExp<(int)fPostExpWaves.size()", "SpiroData");
    }
    return true;
}

bool SpiroData::isWritable() const
{
    // The same cheap checks as valid, then the cache sizes, the upper bounds of the indices and
    // the calibration.
    if (fExpWaves.empty() || fPostInspWaves.empty() != fPostExpWaves.empty() || (fBestInsp < 0 && fBestExp < 0))
        return false;
    calibrateWaves(false);
    // Only the upper bound is checked, because -1 stands for a set with no best trial.
    const auto lInside = [](std::int32_t pIndex, std::size_t pSize) {
        return pIndex < static_cast<std::int64_t>(pSize);
    };
    return fInspWaves.size() == fInspSpiroWaves.size() && fExpWaves.size() == fExpSpiroWaves.size() &&
           fPostInspWaves.size() == fPostInspSpiroWaves.size() && fPostExpWaves.size() == fPostExpSpiroWaves.size() &&
           lInside(fBestInsp, fInspWaves.size()) && lInside(fBestExp, fExpWaves.size()) &&
           lInside(fBestPostInsp, fPostInspWaves.size()) && lInside(fBestPostExp, fPostExpWaves.size()) &&
           fCalibration.isWritable();
}

void SpiroData::interpret()
{
    // An invalid test, or one without a best expiratory trial, keeps its stored classes.
    if (!valid() || !hasBestExpWave())
        return;
    const PatientParameters& lPatient = patientParameters();
    // With post trials, obstruction and restriction use the post best trials and the response
    // compares pre with post. Without them only the pre trials are used, and the bronchial
    // response classes stay as they are.
    if (hasPostBronchoWaves()) {
        const SpiroAirwayObstruction lObstruction(fReferenceModel.get(), lPatient, testDate(), &bestPostExpWave(),
                                                  &bestPostInspWave());
        const SpiroChestRestriction lRestriction(fReferenceModel.get(), lPatient, testDate(), &bestPostExpWave(),
                                                 &bestPostInspWave());
        const SpiroBronchResponse lResponse(bestExpWave(), bestPostExpWave());
        // Suggested and actual receive the same class, so an actual class set by hand is replaced.
        fSuggestedAirwayObstruction = fActualAirwayObstruction = lObstruction.diagnosis();
        fSuggestedChestRestriction = fActualChestRestriction = lRestriction.diagnosis();
        fSuggestedBronchResponse = fActualBronchResponse = lResponse.diagnosis();
    } else {
        const SpiroAirwayObstruction lObstruction(fReferenceModel.get(), lPatient, testDate(), &bestExpWave(),
                                                  usableBestInsp());
        const SpiroChestRestriction lRestriction(fReferenceModel.get(), lPatient, testDate(), &bestExpWave(),
                                                 usableBestInsp());
        fSuggestedAirwayObstruction = fActualAirwayObstruction = lObstruction.diagnosis();
        fSuggestedChestRestriction = fActualChestRestriction = lRestriction.diagnosis();
    }
}

void SpiroData::writeTrials(Sink& pSink, std::deque<PaddedRawWaveform>& pWaves)
{
    // The count, then each trial: the layout readTrials reads.
    pSink.writeUnsignedInt(static_cast<std::uint32_t>(pWaves.size()));
    for (PaddedRawWaveform& lWave : pWaves)
        lWave.write(pSink);
}

void SpiroData::write(Sink& pSink)
{
    QUARN_ASSERT(valid(), "valid()", "SpiroData");
    QUARN_ASSERT(isWritable(), "isWritable()", "SpiroData");
    // The base record and the three members come first, in the order the constructor's initializer
    // list reads them.
    DiagnosticTestData::write(pSink);
    fSpiroFrequency.write(pSink);
    fPreferences.write(pSink);
    fCalibration.write(pSink);
    pSink.writeInt(fBestInsp);
    pSink.writeInt(fBestExp);
    fReferenceModel->write(pSink);
    // The same order in which readRecord reads the six classes.
    for (std::int32_t lClass : {fSuggestedAirwayObstruction, fActualAirwayObstruction, fSuggestedBronchResponse,
                                fActualBronchResponse, fSuggestedChestRestriction, fActualChestRestriction})
        pSink.writeInt(lClass);
    pSink.writeUnsignedInt(static_cast<std::uint32_t>(fRemarks.size()));
    for (const CharString& lRemark : fRemarks)
        lRemark.write(pSink);
    writeTrials(pSink, fInspWaves);
    writeTrials(pSink, fExpWaves);
    // Processed trials are never written: a reader calibrates the raw ones.
    pSink.writeInt(0);
    // Post trials are written only when both best indices fall inside the calibrated post sets;
    // otherwise flag 0 drops them.
    if (hasPostBronchoWaves()) {
        pSink.writeInt(1);
        pSink.writeInt(fBestPostInsp);
        pSink.writeInt(fBestPostExp);
        writeTrials(pSink, fPostInspWaves);
        writeTrials(pSink, fPostExpWaves);
        // The post part's processed-trials flag, which is also always 0.
        pSink.writeInt(0);
    } else {
        pSink.writeInt(0);
    }
    // Written last, where readRecord reads a presence byte and then the extension.
    fExtension.write(pSink);
}
