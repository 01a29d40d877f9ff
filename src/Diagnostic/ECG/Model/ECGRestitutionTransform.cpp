#include "Diagnostic/ECG/Model/ECGRestitutionTransform.h"

#include "Common/Model/Assertion.h"
#include "Common/Model/Source.h"

ECGRestitutionTransform::ECGRestitutionTransform(Source& pSource, TransformType pType, TransformType pOwnType,
                                                 const char* pClassName)
    : Transform(pSource, pType != quarn::NO_TRANSFORM_TYPE)
{
    if (pType == quarn::NO_TRANSFORM_TYPE) {
        _type = pOwnType;
        return;
    }
    if (pType != pOwnType) {
        const std::string lText = std::string("Incorrect type in virtual construction of ") + pClassName;
        quarn::assertionFailed(lText.c_str(), "ECGRestitutionTransform", __LINE__);
    }
    if (_type != pOwnType)
        pSource.invalidate();
    _type = pOwnType;
}

void ECGRestitutionTransform::apply(Waveform&)
{
    quarn::assertionFailed("notImplemented", "ECGRestitutionTransform", __LINE__);
}

ECGFilteredSet ECGRestitutionTransform::applyToChannels(const ECGPreprocessedSet& pChannels, bool pChest)
{
    const bool lFilterPowerNoise = fFilterPowerNoise;
    const bool lDetrend = fDetrend;
    const bool lSmooth = fSmooth;
    ECGFilteredSet lFiltered;
    for (int i = 0; i < quarn::ecgInChannelCount; ++i) {
        const auto lChannel = static_cast<ECGInChannelEnum>(i);
        if (isChestLead(lChannel) && !pChest)
            continue;
        const auto lFound = pChannels.find(lChannel);
        if (lFound == pChannels.end())
            continue;
        reset();
        const bool lReference = lChannel == ECG_IN_REFERENCE_1 || lChannel == ECG_IN_REFERENCE_2;
        fFilterPowerNoise = lReference ? false : lFilterPowerNoise;
        fDetrend = lReference ? false : lDetrend;
        fSmooth = lReference ? false : lSmooth;
        lFiltered.emplace(lChannel, applyRawPadded(lFound->second));
    }
    fFilterPowerNoise = lFilterPowerNoise;
    fDetrend = lDetrend;
    fSmooth = lSmooth;
    return lFiltered;
}

bool ECGRestitutionTransform::isRestitutionType(std::int32_t pCode)
{
    return pCode == quarn::ECG_FIR_OVERSAMPLING_RESTITUTION_TYPE || pCode == quarn::ECG_LEAST_SQUARES_RESTITUTION_TYPE ||
           pCode == quarn::ECG_CASCADED_FIR_RESTITUTION_TYPE || pCode == quarn::ECG_FFT_RESTITUTION_TYPE;
}
