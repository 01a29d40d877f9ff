/*
 * Declares the factory that overrides every query of BodyCompReferenceModelFactory with the fixed
 * models of its source file: name lists for choice boxes, default names and id, makers and
 * existence checks.
 */
#pragma once
// The product's reference models: Segal (1988) and, by id only, Modified
// Lukaski (1987) for the lean body mass, Kushner (1986) for the total body
// water, Harris-Benedict (1919) for the basal metabolic rate.

#include "Diagnostic/BodyComposition/Model/BodyCompReferenceModelFactory.h"

// Holds no state; each maker returns a new model the caller owns, or null.
class Default_BodyCompReferenceModelFactory : public BodyCompReferenceModelFactory {
public:
    Default_BodyCompReferenceModelFactory() = default;
    ~Default_BodyCompReferenceModelFactory() override = default;

    Names leanBodyMassModelNames(bool pPlain) override;
    Names totalBodyWaterModelNames(bool pWithDefault) override;
    Names basalMetabolicRateModelNames(bool pWithDefault) override;
    CharString defaultLeanBodyMassModelName() override;
    int defaultLeanBodyMassModelId() override;
    CharString defaultTotalBodyWaterModelName() override;
    CharString defaultBasalMetabolicRateModelName() override;
    // The lean maker and check take an id, the other two kinds an exact name, as in
    // BodyCompositionPreferencesData.
    std::unique_ptr<LeanBodyMass_ReferenceModel> leanBodyMassModelP(int pId) override;
    std::unique_ptr<TotalBodyWater_ReferenceModel> totalBodyWaterModelP(const CharString& pName) override;
    std::unique_ptr<BasalMetabolicRate_ReferenceModel> basalMetabolicRateModelP(const CharString& pName) override;
    bool leanBodyMassExistsP(int pId) override;
    bool totalBodyWaterExistsP(const CharString& pName) override;
    bool basalMetabolicRateExistsP(const CharString& pName) override;
    std::unique_ptr<LeanBodyMass_ReferenceModel> defaultLeanBodyMassModelP() override;
    std::unique_ptr<TotalBodyWater_ReferenceModel> defaultTotalBodyWaterModelP() override;
    std::unique_ptr<BasalMetabolicRate_ReferenceModel> defaultBasalMetabolicRateModelP() override;
};
