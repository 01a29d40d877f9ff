#include "Diagnostic/ECG/Model/ECGProcessedWaveforms.h"

#include "Common/Model/Assertion.h"
#include "Common/Model/DiagnosticTestsEnum.h"
#include "Common/Model/ParallelWork.h"
#include "Diagnostic/Common/Model/TransformFactory.h"
#include "Diagnostic/ECG/Model/ECGData.h"
#include "Diagnostic/ECG/Model/ECGRestitutionTransform.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <vector>

namespace {

// Two's-complement arithmetic as the device's counters wrap.
std::int32_t wrapped(std::int64_t pValue) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(pValue)); }

// Leads far beyond any body's millivolts come only from a damaged capture;
// keeping them finite and bounded keeps the baseline search well defined.
constexpr double largestLead = 1.0e9;

double bounded(double pValue)
{
    if (!std::isfinite(pValue))
        return 0.0;
    return std::clamp(pValue, -largestLead, largestLead);
}

// The recorded transform, or the factory's when the preferences ask for it
// and it has an ECG restitution to give.
std::unique_ptr<ECGRestitutionTransform> restitutionFor(const ECGData& pData, const ECGCapturedWaveforms& pCapture,
                                                        const Frequency& pHeaderFrequency)
{
    if (!pData.preferences().useDefaultRestitution()) {
        const Frequency lRate = pCapture.hasChannel(ECG_IN_LEFT_LEG) ? pCapture.channel(ECG_IN_LEFT_LEG).samplingRate()
                                                                     : pCapture.samplingRate();
        std::unique_ptr<Transform> lMade(TransformFactory::createRestitutionStrategy(pHeaderFrequency, lRate, DT_ECG));
        if (auto* lRestitution = dynamic_cast<ECGRestitutionTransform*>(lMade.get())) {
            lMade.release();
            return std::unique_ptr<ECGRestitutionTransform>(lRestitution);
        }
    }
    if (!pData.hasRestitutionTransform())
        return nullptr;
    return std::unique_ptr<ECGRestitutionTransform>(
        static_cast<ECGRestitutionTransform*>(pData.restitutionTransform().clone()));
}

} // namespace

ECGProcessedWaveforms::ECGProcessedWaveforms(const ECGData& pData, const ECGCapturedWaveforms& pCapture,
                                             const Frequency& pHeaderFrequency)
{
    // The pieces below read the samples; a packed capture has none yet.
    QUARN_ASSERT(!pCapture.isPacked(), "!pCapture.isPacked()", "ECGProcessedWaveforms");
    const bool lChest = pCapture.hasChestChannels();
    const auto has = [&](ECGInChannelEnum c) { return pCapture.hasChannel(c); };
    const auto raw = [&](ECGInChannelEnum c) -> const PaddedRawWaveform& { return pCapture.channel(c); };
    const auto sameLength = [&](ECGInChannelEnum a, ECGInChannelEnum b) {
        return has(a) && has(b) && raw(a).size() == raw(b).size();
    };
    // A channel re-referenced from the captured ones: the same section and
    // zero offset as pWave, new samples.
    const auto derived = [](const PaddedRawWaveform& lWave, auto pValue) {
        const int lSize = lWave.size();
        std::vector<RawSample> lSamples;
        lSamples.reserve(static_cast<std::size_t>(lSize));
        for (int i = 0; i < lSize; ++i)
            lSamples.emplace_back(wrapped(pValue(i)));
        return PaddedRawWaveform(
            RawWaveform(std::move(lSamples), lWave.samplingRate(), lWave.waveType(), lWave.startTime()),
            lWave.startIndex(), lWave.endIndex(), lWave.zeroOffset());
    };

    // The re-referenced channels, each made on its own, side by side. The
    // capture is looked up here: the pieces only read the channels found.
    std::vector<std::pair<ECGInChannelEnum, std::function<PaddedRawWaveform()>>> lJobs;
    // Every channel read here has been checked to be as long as the one derived.
    const auto at = [](const PaddedRawWaveform* pWave, int i) { return std::int64_t(pWave->data()[i].value()); };
    const auto job = [&](ECGInChannelEnum pChannel, auto pValue) {
        const PaddedRawWaveform* lWave = &raw(pChannel);
        lJobs.emplace_back(pChannel, [derived, lWave, pValue] { return derived(*lWave, pValue); });
    };
    if (lChest) {
        for (int c = ECG_IN_CHEST_1; c <= ECG_IN_CHEST_6; ++c) {
            const auto lChannel = static_cast<ECGInChannelEnum>(c);
            if (!has(lChannel))
                continue;
            const PaddedRawWaveform* lChestWave = &raw(lChannel);
            if (pData.chestTripled()) {
                if (sameLength(lChannel, ECG_IN_LEFT_LEG) && sameLength(lChannel, ECG_IN_LEFT_ARM) &&
                    sameLength(lChannel, ECG_IN_RIGHT_ARM)) {
                    const PaddedRawWaveform* ll = &raw(ECG_IN_LEFT_LEG);
                    const PaddedRawWaveform* la = &raw(ECG_IN_LEFT_ARM);
                    const PaddedRawWaveform* ra = &raw(ECG_IN_RIGHT_ARM);
                    job(lChannel, [=](int i) { return at(lChestWave, i) * 3 - (at(la, i) + at(ra, i) + at(ll, i)); });
                }
            } else if (sameLength(lChannel, ECG_IN_REFERENCE_1)) {
                const PaddedRawWaveform* lReference = &raw(ECG_IN_REFERENCE_1);
                job(lChannel, [=](int i) { return at(lChestWave, i) - at(lReference, i); });
            }
        }
    }
    // Lead I: left arm less right arm.
    if (sameLength(ECG_IN_LEFT_ARM, ECG_IN_RIGHT_ARM)) {
        const PaddedRawWaveform* la = &raw(ECG_IN_LEFT_ARM);
        const PaddedRawWaveform* ra = &raw(ECG_IN_RIGHT_ARM);
        job(ECG_IN_LEFT_ARM, [=](int i) { return at(la, i) - at(ra, i); });
    }
    // Lead II: left leg less right arm.
    if (sameLength(ECG_IN_RIGHT_ARM, ECG_IN_LEFT_LEG)) {
        const PaddedRawWaveform* ra = &raw(ECG_IN_RIGHT_ARM);
        const PaddedRawWaveform* ll = &raw(ECG_IN_LEFT_LEG);
        job(ECG_IN_RIGHT_ARM, [=](int i) { return (at(ra, i) - at(ll, i)) * -1; });
    }
    // Lead III: left leg less left arm.
    if (sameLength(ECG_IN_LEFT_LEG, ECG_IN_LEFT_ARM)) {
        const PaddedRawWaveform* ll = &raw(ECG_IN_LEFT_LEG);
        const PaddedRawWaveform* la = &raw(ECG_IN_LEFT_ARM);
        job(ECG_IN_LEFT_LEG, [=](int i) { return at(ll, i) - at(la, i); });
    }
    std::vector<std::optional<PaddedRawWaveform>> lMade(lJobs.size());
    quarn::forEachInParallel(lJobs.size(), [&](std::size_t k) { lMade[k].emplace(lJobs[k].second()); });
    ECGPreprocessedSet lPreprocessed;
    for (std::size_t k = 0; k < lJobs.size(); ++k)
        lPreprocessed.emplace(lJobs[k].first, std::move(*lMade[k]));
    lMade.clear();
    for (ECGInChannelEnum lReference : {ECG_IN_REFERENCE_1, ECG_IN_REFERENCE_2})
        if (has(lReference))
            lPreprocessed.emplace(lReference, raw(lReference));

    std::unique_ptr<ECGRestitutionTransform> lTransform = restitutionFor(pData, pCapture, pHeaderFrequency);
    if (!lTransform)
        return;
    const ECGPreferences& lPreferences = pData.preferences();
    lTransform->setFilterPowerNoise(lPreferences.filterPowerNoise());
    lTransform->setDetrend(lPreferences.detrend());
    lTransform->setSmooth(lPreferences.smooth());
    lTransform->setOversample(lPreferences.oversample());
    ECGFilteredSet lFiltered = lTransform->applyToChannels(lPreprocessed, lChest);
    lTransform.reset();
    lPreprocessed.clear();

    // A channel the restitution could not restore counts as missing.
    std::erase_if(lFiltered, [](const auto& pEntry) { return !pEntry.second.valid() || pEntry.second.size() == 0; });
    const auto lFirst = lFiltered.find(ECG_IN_REFERENCE_1);
    const auto lSecond = lFiltered.find(ECG_IN_REFERENCE_2);
    if (lFirst == lFiltered.end() || lSecond == lFiltered.end())
        return;
    const Frequency lRate = lFirst->second.samplingRate();
    std::erase_if(lFiltered, [&](const auto& pEntry) { return !(pEntry.second.samplingRate() == lRate); });
    // Filters may leave channels of different lengths; all leads use the common part.
    int lLength = lFirst->second.size();
    for (const auto& [lChannel, lWave] : lFiltered)
        lLength = std::min(lLength, lWave.size());

    const double lCalibration =
        pData.calibration().value() * 1000.0 * (pData.invertPolarity() ? -1.0 : 1.0);
    const double lChestScale = pData.chestTripled() ? 3.0 : 1.0;
    const Waveform& lReference1 = lFirst->second;
    const Waveform& lReference2 = lSecond->second;
    // Filtered units per millivolt in each sample, from the calibration pair
    // of that very sample; a sample whose pair gives no gain carries no signal.
    std::vector<double> lGains(static_cast<std::size_t>(lLength));
    const Sample* lFirstPair = lReference1.data();
    const Sample* lSecondPair = lReference2.data();
    for (int i = 0; i < lLength; ++i) {
        const double lGain = (lSecondPair[i].value() - lFirstPair[i].value()) / lCalibration;
        lGains[static_cast<std::size_t>(i)] = std::isfinite(lGain) ? lGain : 0.0;
    }
    lFiltered.erase(lFirst);
    lFiltered.erase(lSecond);
    // Each lead is made once, in the samples of its filtered channel where
    // it has one: the derivation holds little more than the leads it leaves.
    std::array<std::optional<std::vector<Sample>>, quarn::ecgOutChannelCount> lLeads;
    struct Scaling {
        ECGOutChannelEnum lead;
        Waveform* filtered;
        double divisor;
    };
    std::vector<Scaling> lScalings;
    const auto scaled = [&](ECGOutChannelEnum pLead, ECGInChannelEnum pChannel, double pDivisor) {
        if (const auto lFound = lFiltered.find(pChannel); lFound != lFiltered.end())
            lScalings.push_back({pLead, &lFound->second, pDivisor});
    };
    scaled(ECG_I, ECG_IN_LEFT_ARM, 1.0);   // lead I after re-referencing
    scaled(ECG_II, ECG_IN_RIGHT_ARM, 1.0); // lead II
    scaled(ECG_III, ECG_IN_LEFT_LEG, 1.0); // lead III
    if (lChest)
        for (int c = ECG_IN_CHEST_1; c <= ECG_IN_CHEST_6; ++c)
            scaled(static_cast<ECGOutChannelEnum>(ECG_V1 + c - ECG_IN_CHEST_1), static_cast<ECGInChannelEnum>(c),
                   lChestScale);
    quarn::forEachInParallel(lScalings.size(), [&](std::size_t k) {
        const Scaling& lScaling = lScalings[k];
        std::vector<Sample> lValues = lScaling.filtered->takeSamples();
        lValues.resize(static_cast<std::size_t>(lLength));
        // Divided, not multiplied by a reciprocal: samples on the baseline's
        // bin edges must not change bins by a last-bit difference.
        for (std::size_t i = 0; i < lValues.size(); ++i)
            lValues[i] = Sample(lGains[i] == 0.0 ? 0.0 : bounded(lValues[i].value() / (lGains[i] * lScaling.divisor)));
        lLeads[static_cast<std::size_t>(lScaling.lead)] = std::move(lValues);
    });
    lFiltered.clear();
    struct Augmenting {
        ECGOutChannelEnum lead;
        ECGOutChannelEnum a;
        ECGOutChannelEnum b;
        double (*combine)(double, double);
    };
    const Augmenting lAugmentings[] = {
        {ECG_AVR, ECG_I, ECG_II, [](double pI, double pII) { return (pI + pII) * -0.5; }},
        {ECG_AVL, ECG_I, ECG_III, [](double pI, double pIII) { return (pI - pIII) * 0.5; }},
        {ECG_AVF, ECG_II, ECG_III, [](double pII, double pIII) { return (pII + pIII) * 0.5; }},
    };
    quarn::forEachInParallel(std::size(lAugmentings), [&](std::size_t k) {
        const Augmenting& lAugmenting = lAugmentings[k];
        const auto& lA = lLeads[static_cast<std::size_t>(lAugmenting.a)];
        const auto& lB = lLeads[static_cast<std::size_t>(lAugmenting.b)];
        if (!lA || !lB)
            return;
        std::vector<Sample> lValues;
        lValues.reserve(lA->size());
        for (std::size_t i = 0; i < lA->size(); ++i)
            lValues.emplace_back(lAugmenting.combine((*lA)[i].value(), (*lB)[i].value()));
        lLeads[static_cast<std::size_t>(lAugmenting.lead)] = std::move(lValues);
    });
    // Each lead's own baseline, after the augmented leads took theirs from I, II and III.
    quarn::forEachInParallel(lLeads.size(), [&](std::size_t l) {
        if (!lLeads[l] || lLeads[l]->empty())
            return;
        std::vector<Sample>& lSamples = *lLeads[l];
        const Sample lBaseline(Waveform::modeOf(lSamples, 50));
        for (Sample& lSample : lSamples)
            lSample -= lBaseline;
    });
    const DateTime lNow;
    for (std::size_t l = 0; l < lLeads.size(); ++l) {
        if (!lLeads[l])
            continue;
        _processedWaves.emplace(static_cast<ECGOutChannelEnum>(l),
                                ECGWaveform(Waveform(std::move(*lLeads[l]), lRate, WaveformProcessingInfo(), lNow, 0)));
        lLeads[l].reset();
    }
}

bool ECGProcessedWaveforms::hasWaveform(ECGOutChannelEnum pChannelId) const
{
    return _processedWaves.find(pChannelId) != _processedWaves.end();
}

const ECGWaveform& ECGProcessedWaveforms::waveform(ECGOutChannelEnum pChannelId) const
{
    const auto lFound = _processedWaves.find(pChannelId);
    QUARN_ASSERT(lFound != _processedWaves.end(), "_processedWaves.find(channelId) != _processedWaves.end()",
                 "ECGProcessedWaveforms");
    return lFound->second;
}
