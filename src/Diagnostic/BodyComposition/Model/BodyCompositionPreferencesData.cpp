/*
 * Reads, writes and edits the display and model preferences of a body composition test. These are
 * thirteen pen colours, two flags, three model ids and an optional extension that holds the
 * auto-calibration override. The reading constructor and write handle the fields in the same
 * order. The model ids are kept as plain integers and are only turned into names when asked for,
 * so an unknown id survives a read and write unchanged.
 */
#include "Diagnostic/BodyComposition/Model/BodyCompositionPreferencesData.h"

#include "Common/Model/Sink.h"
#include "Common/Model/Source.h"
#include "Diagnostic/BodyComposition/Model/BodyCompStreaming.h"

// A default-built object always carries the extension, with the override off.
BodyCompositionPreferencesData::BodyCompositionPreferencesData()
{
    fExtension.set(BodyCompPreferencesStreamingExtension1(false));
}

// The field order here must match write exactly.
BodyCompositionPreferencesData::BodyCompositionPreferencesData(Source& pSource) : fTimestamp(pSource)
{
    using namespace quarn::bodycomp;
    fBcChartFatColour = readPenColour(pSource);
    fBcChartLeanColour = readPenColour(pSource);
    fWcChartWaterColour = readPenColour(pSource);
    fWcBoneMuscleColour = readPenColour(pSource);
    fActualColour = readPenColour(pSource);
    fSafeAreaColour = readPenColour(pSource);
    fPredictedHighColour = readPenColour(pSource);
    fPredictedLowColour = readPenColour(pSource);
    fTrendsFatColour = readPenColour(pSource);
    fTrendsWaterColour = readPenColour(pSource);
    fTrendsLeanColour = readPenColour(pSource);
    fTrendsPredictedLowColour = readPenColour(pSource);
    fTrendsPredictedHighColour = readPenColour(pSource);
    fShowPredictedLimits = readFlag(pSource);
    fShowLeanSplit = readFlag(pSource);
    // Any id: one the factory does not know names the "Null Model".
    fLeanBodyMassModelId = pSource.readInt();
    fTotalBodyWaterModelId = pSource.readInt();
    fBasalMetabolicRateModelId = pSource.readInt();
    // The extension is read only when its flag is set and the source is still valid; otherwise it
    // stays empty.
    if (readFlag(pSource) && pSource.valid())
        fExtension.set(BodyCompPreferencesStreamingExtension1(pSource));
}

void BodyCompositionPreferencesData::write(Sink& pSink) const
{
    fTimestamp.write(pSink);
    writePenColour(pSink, fBcChartFatColour);
    writePenColour(pSink, fBcChartLeanColour);
    writePenColour(pSink, fWcChartWaterColour);
    writePenColour(pSink, fWcBoneMuscleColour);
    writePenColour(pSink, fActualColour);
    writePenColour(pSink, fSafeAreaColour);
    writePenColour(pSink, fPredictedHighColour);
    writePenColour(pSink, fPredictedLowColour);
    writePenColour(pSink, fTrendsFatColour);
    writePenColour(pSink, fTrendsWaterColour);
    writePenColour(pSink, fTrendsLeanColour);
    writePenColour(pSink, fTrendsPredictedLowColour);
    writePenColour(pSink, fTrendsPredictedHighColour);
    pSink.writeBool(fShowPredictedLimits);
    pSink.writeBool(fShowLeanSplit);
    pSink.writeInt(fLeanBodyMassModelId);
    pSink.writeInt(fTotalBodyWaterModelId);
    pSink.writeInt(fBasalMetabolicRateModelId);
    fExtension.write(pSink);
}

CharString BodyCompositionPreferencesData::leanBodyMassModelName() const
{
    // Only ids 0, 1 and 2 have their own names; any other id is reported as the null model.
    switch (fLeanBodyMassModelId) {
    case 0: return CharString(DEFAULT_NAME);
    case 1: return CharString(SEGAL_NAME);
    case 2: return CharString(LUKASKI_NAME);
    default: return CharString(NULL_MODEL_NAME);
    }
}

CharString BodyCompositionPreferencesData::totalBodyWaterModelName() const
{
    // Only id 1 has a name here, and any other id is reported as the null model.
    return CharString(fTotalBodyWaterModelId == 1 ? KUSHNER_NAME : NULL_MODEL_NAME);
}

CharString BodyCompositionPreferencesData::basalMetabolicRateModelName() const
{
    return CharString(fBasalMetabolicRateModelId == 1 ? HARRIS_BENEDICT_NAME : NULL_MODEL_NAME);
}

// Any other name leaves the id unchanged, so this setter can never move the id away from 1.
void BodyCompositionPreferencesData::setTotalBodyWaterModelName(const CharString& pName)
{
    if (pName == KUSHNER_NAME)
        fTotalBodyWaterModelId = 1;
}

void BodyCompositionPreferencesData::setBasalMetabolicRateModelName(const CharString& pName)
{
    if (pName == HARRIS_BENEDICT_NAME)
        fBasalMetabolicRateModelId = 1;
}

// With no extension present, the override reads as off.
bool BodyCompositionPreferencesData::overrideAutoCalibration() const
{
    return fExtension.hasValue() && fExtension.value().overrideAutoCalibration();
}

// Setting either value replaces the extension, so it is present from then on.
void BodyCompositionPreferencesData::setOverrideAutoCalibration(bool pValue)
{
    fExtension.set(BodyCompPreferencesStreamingExtension1(pValue));
}

// The ids here match those in leanBodyMassModelName. Id 0 is not offered.
std::vector<RefObj> BodyCompositionPreferencesData::leanBodyMassModels()
{
    return {RefObj(CharString(SEGAL_NAME), 1), RefObj(CharString(LUKASKI_NAME), 2)};
}
