#pragma once
// The settings of one body composition test: chart colours, two display
// flags and the ids of the three reference models, with one stream extension
// for the "Override auto-calibration" flag.

#include "Common/Model/CharString.h"
#include "Common/Model/DateTime.h"
#include "Common/Model/StreamerGen.h"
#include "Diagnostic/BodyComposition/Model/BodyCompPreferencesStreamingExtension1.h"
#include "Diagnostic/BodyComposition/Model/RefObj.h"
#include "Diagnostic/Common/Model/Pen.h"

#include <cstdint>
#include <vector>

class Sink;
class Source;

class BodyCompositionPreferencesData {
public:
    static constexpr const char* SEGAL_NAME = "Segal (1988)";
    static constexpr const char* LUKASKI_NAME = "Modified Lukaski (1987)";
    static constexpr const char* KUSHNER_NAME = "Kushner (1986)";
    static constexpr const char* HARRIS_BENEDICT_NAME = "Harris-Benedict (1919)";
    static constexpr const char* DEFAULT_NAME = "Default";
    static constexpr const char* NULL_MODEL_NAME = "Null Model";
    // The lean-body-mass model of new preferences (Segal).
    static constexpr int DEFAULT_LEAN_BODY_MASS_MODEL_ID = 1;

    // Stamped now, default colours, both flags set, every model id 1, an
    // extension with the override flag clear.
    BodyCompositionPreferencesData();
    // Flags and links outside what a file can hold make the source invalid
    // (a damaged file); model ids are taken as read.
    explicit BodyCompositionPreferencesData(Source& pSource);
    BodyCompositionPreferencesData(const BodyCompositionPreferencesData& pOther) = default;
    BodyCompositionPreferencesData& operator=(const BodyCompositionPreferencesData& pOther) = default;

    void write(Sink& pSink) const;

    const DateTime& timestamp() const { return fTimestamp; }

    PenColorEnum bcChartFatColour() const { return fBcChartFatColour; }
    PenColorEnum bcChartLeanColour() const { return fBcChartLeanColour; }
    PenColorEnum wcChartWaterColour() const { return fWcChartWaterColour; }
    PenColorEnum wcBoneMuscleColour() const { return fWcBoneMuscleColour; }
    PenColorEnum actualColour() const { return fActualColour; }
    PenColorEnum safeAreaColour() const { return fSafeAreaColour; }
    PenColorEnum predictedHighColour() const { return fPredictedHighColour; }
    PenColorEnum predictedLowColour() const { return fPredictedLowColour; }
    PenColorEnum trendsFatColour() const { return fTrendsFatColour; }
    PenColorEnum trendsWaterColour() const { return fTrendsWaterColour; }
    PenColorEnum trendsLeanColour() const { return fTrendsLeanColour; }
    PenColorEnum trendsPredictedLowColour() const { return fTrendsPredictedLowColour; }
    PenColorEnum trendsPredictedHighColour() const { return fTrendsPredictedHighColour; }
    void setBcChartFatColour(PenColorEnum pValue) { fBcChartFatColour = pValue; }
    void setBcChartLeanColour(PenColorEnum pValue) { fBcChartLeanColour = pValue; }
    void setWcChartWaterColour(PenColorEnum pValue) { fWcChartWaterColour = pValue; }
    void setWcBoneMuscleColour(PenColorEnum pValue) { fWcBoneMuscleColour = pValue; }
    void setActualColour(PenColorEnum pValue) { fActualColour = pValue; }
    void setSafeAreaColour(PenColorEnum pValue) { fSafeAreaColour = pValue; }
    void setPredictedHighColour(PenColorEnum pValue) { fPredictedHighColour = pValue; }
    void setPredictedLowColour(PenColorEnum pValue) { fPredictedLowColour = pValue; }
    void setTrendsFatColour(PenColorEnum pValue) { fTrendsFatColour = pValue; }
    void setTrendsWaterColour(PenColorEnum pValue) { fTrendsWaterColour = pValue; }
    void setTrendsLeanColour(PenColorEnum pValue) { fTrendsLeanColour = pValue; }
    void setTrendsPredictedLowColour(PenColorEnum pValue) { fTrendsPredictedLowColour = pValue; }
    void setTrendsPredictedHighColour(PenColorEnum pValue) { fTrendsPredictedHighColour = pValue; }

    bool showPredictedLimits() const { return fShowPredictedLimits; }
    bool showLeanSplit() const { return fShowLeanSplit; }
    void setShowPredictedLimits(bool pValue) { fShowPredictedLimits = pValue; }
    void setShowLeanSplit(bool pValue) { fShowLeanSplit = pValue; }

    int leanBodyMassModelId() const { return fLeanBodyMassModelId; }
    void setLeanBodyMassModelId(int pId) { fLeanBodyMassModelId = pId; }
    int totalBodyWaterModelId() const { return fTotalBodyWaterModelId; }
    int basalMetabolicRateModelId() const { return fBasalMetabolicRateModelId; }

    // 1 "Segal (1988)", 2 "Modified Lukaski (1987)", 0 "Default", else "Null Model".
    CharString leanBodyMassModelName() const;
    // 1 "Kushner (1986)", else "Null Model".
    CharString totalBodyWaterModelName() const;
    // 1 "Harris-Benedict (1919)", else "Null Model".
    CharString basalMetabolicRateModelName() const;
    // A name other than the model's leaves the id as it is.
    void setTotalBodyWaterModelName(const CharString& pName);
    void setBasalMetabolicRateModelName(const CharString& pName);

    // False when the record holds no extension (a file from before it).
    bool overrideAutoCalibration() const;
    // Replaces any extension by one holding the flag.
    void setOverrideAutoCalibration(bool pValue);
    bool hasExtension() const { return fExtension.hasValue(); }

    // ("Segal (1988)", 1), ("Modified Lukaski (1987)", 2).
    static std::vector<RefObj> leanBodyMassModels();

    // Edited preferences are always acceptable.
    bool isValid() const { return true; }

    // Set on the working copy of the default-preferences dialog; never streamed.
    bool editingDefaults() const { return fEditingDefaults; }
    void setEditingDefaults(bool pValue) { fEditingDefaults = pValue; }

private:
    DateTime fTimestamp;
    PenColorEnum fBcChartFatColour = clRed;
    PenColorEnum fBcChartLeanColour = clNavy;
    PenColorEnum fWcChartWaterColour = clBlue;
    PenColorEnum fWcBoneMuscleColour = clYellow;
    PenColorEnum fActualColour = clBlack;
    PenColorEnum fSafeAreaColour = clWhite;
    PenColorEnum fPredictedHighColour = clRed;
    PenColorEnum fPredictedLowColour = clBlue;
    PenColorEnum fTrendsFatColour = clRed;
    PenColorEnum fTrendsWaterColour = clBlue;
    PenColorEnum fTrendsLeanColour = clWhite;
    PenColorEnum fTrendsPredictedLowColour = clBlack;
    PenColorEnum fTrendsPredictedHighColour = clLightGray;
    bool fShowPredictedLimits = true;
    bool fShowLeanSplit = true;
    std::int32_t fLeanBodyMassModelId = DEFAULT_LEAN_BODY_MASS_MODEL_ID;
    std::int32_t fTotalBodyWaterModelId = 1;
    std::int32_t fBasalMetabolicRateModelId = 1;
    StreamerGen<BodyCompPreferencesStreamingExtension1> fExtension;
    bool fEditingDefaults = false;
};
