/*
 * Holds the stream construction shared by the ECG restitution transforms and the loop that
 * restores a whole set of channels. applyToChannels runs applyRawPadded once per channel: on this
 * object until channelWorker offers a worker, then on a fresh worker for each remaining channel in
 * parallel. The filter switches are saved first because each channel overwrites them.
 */
#include "Diagnostic/ECG/Model/ECGRestitutionTransform.h"

#include "Common/Model/Assertion.h"
#include "Common/Model/ParallelWork.h"
#include "Common/Model/Source.h"

#include <optional>
#include <utility>
#include <vector>

ECGRestitutionTransform::ECGRestitutionTransform(Source& pSource, TransformType pType, TransformType pOwnType,
                                                 const char* pClassName)
    : Transform(pSource, pType != quarn::NO_TRANSFORM_TYPE)
{
    // With no type given, the object takes its own type and nothing is compared.
    if (pType == quarn::NO_TRANSFORM_TYPE) {
        _type = pOwnType;
        return;
    }
    if (pType != pOwnType) {
        const std::string lText = std::string("Incorrect type in virtual construction of ") + pClassName;
        quarn::assertionFailed(lText.c_str(), "ECGRestitutionTransform", __LINE__);
    }
    // The type the base left in _type differs from this class's own type, so the stream is marked
    // invalid.
    if (_type != pOwnType)
        pSource.invalidate();
    _type = pOwnType;
}

void ECGRestitutionTransform::apply(Waveform&)
{
    quarn::assertionFailed("notImplemented", "ECGRestitutionTransform", __LINE__);
}

// Gives no worker, so applyToChannels restores every channel on this object, one after the other.
std::unique_ptr<ECGRestitutionTransform> ECGRestitutionTransform::channelWorker() const { return nullptr; }

ECGFilteredSet ECGRestitutionTransform::applyToChannels(const ECGPreprocessedSet& pChannels, bool pChest)
{
    const bool lFilterPowerNoise = fFilterPowerNoise;
    const bool lDetrend = fDetrend;
    const bool lSmooth = fSmooth;
    std::vector<std::pair<ECGInChannelEnum, const PaddedRawWaveform*>> lChannels;
    for (int i = 0; i < quarn::ecgInChannelCount; ++i) {
        const auto lChannel = static_cast<ECGInChannelEnum>(i);
        if (isChestLead(lChannel) && !pChest)
            continue;
        const auto lFound = pChannels.find(lChannel);
        if (lFound != pChannels.end())
            lChannels.emplace_back(lChannel, &lFound->second);
    }
    const auto restore = [&](ECGRestitutionTransform& pTransform, std::size_t pAt) {
        const ECGInChannelEnum lChannel = lChannels[pAt].first;
        pTransform.reset();
        // The calibration pair is restored without power-noise filtering, detrending or smoothing.
        const bool lReference = lChannel == ECG_IN_REFERENCE_1 || lChannel == ECG_IN_REFERENCE_2;
        pTransform.fFilterPowerNoise = lReference ? false : lFilterPowerNoise;
        pTransform.fDetrend = lReference ? false : lDetrend;
        pTransform.fSmooth = lReference ? false : lSmooth;
        return pTransform.applyRawPadded(*lChannels[pAt].second);
    };
    std::vector<std::optional<Waveform>> lRestored(lChannels.size());
    std::size_t lDone = 0;
    // channelWorker is asked again before each channel, so a worker that becomes available partway
    // through ends the serial pass. For example, with eight channels and a worker first offered
    // after the second channel, lDone is 2 and the last six channels run in parallel.
    for (; lDone < lChannels.size() && !channelWorker(); ++lDone)
        lRestored[lDone] = restore(*this, lDone);
    quarn::forEachInParallel(lChannels.size() - lDone, [&](std::size_t k) {
        // Each parallel job gets its own worker, so no job shares the state of this object.
        const std::unique_ptr<ECGRestitutionTransform> lWorker = channelWorker();
        lRestored[lDone + k] = restore(*lWorker, lDone + k);
    });
    // Undoes the per-channel overwrites made on this object during the serial pass.
    fFilterPowerNoise = lFilterPowerNoise;
    fDetrend = lDetrend;
    fSmooth = lSmooth;
    ECGFilteredSet lFiltered;
    for (std::size_t k = 0; k < lChannels.size(); ++k)
        lFiltered.emplace(lChannels[k].first, std::move(*lRestored[k]));
    return lFiltered;
}

bool ECGRestitutionTransform::isRestitutionType(std::int32_t pCode)
{
    return pCode == quarn::ECG_FIR_OVERSAMPLING_RESTITUTION_TYPE || pCode == quarn::ECG_LEAST_SQUARES_RESTITUTION_TYPE ||
           pCode == quarn::ECG_CASCADED_FIR_RESTITUTION_TYPE || pCode == quarn::ECG_FFT_RESTITUTION_TYPE;
}
