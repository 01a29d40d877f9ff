#pragma once
// Lists and creates the body composition reference models. One registered
// instance, reached through instance(); a created model belongs to the
// caller. Names are compared as whole, case-sensitive texts.

#include "Common/Model/CharString.h"

#include <memory>
#include <vector>

class BasalMetabolicRate_ReferenceModel;
class LeanBodyMass_ReferenceModel;
class TotalBodyWater_ReferenceModel;

class BodyCompReferenceModelFactory {
public:
    using Names = std::vector<CharString>;

    BodyCompReferenceModelFactory();
    virtual ~BodyCompReferenceModelFactory() = 0;
    BodyCompReferenceModelFactory(const BodyCompReferenceModelFactory&) = delete;
    BodyCompReferenceModelFactory& operator=(const BodyCompReferenceModelFactory&) = delete;

    // The registered factory; asserts "fInstance".
    static BodyCompReferenceModelFactory& instance();

    // The offered models; when not plain, the default one reads
    // "Default - " and its name.
    virtual Names leanBodyMassModelNames(bool pPlain) = 0;
    // "Default" first when asked for.
    virtual Names totalBodyWaterModelNames(bool pWithDefault) = 0;
    virtual Names basalMetabolicRateModelNames(bool pWithDefault) = 0;
    virtual CharString defaultLeanBodyMassModelName() = 0;
    virtual int defaultLeanBodyMassModelId() = 0;
    virtual CharString defaultTotalBodyWaterModelName() = 0;
    virtual CharString defaultBasalMetabolicRateModelName() = 0;
    // Null for an id or name the matching existence check refuses.
    virtual std::unique_ptr<LeanBodyMass_ReferenceModel> leanBodyMassModelP(int pId) = 0;
    virtual std::unique_ptr<TotalBodyWater_ReferenceModel> totalBodyWaterModelP(const CharString& pName) = 0;
    virtual std::unique_ptr<BasalMetabolicRate_ReferenceModel> basalMetabolicRateModelP(const CharString& pName) = 0;
    virtual bool leanBodyMassExistsP(int pId) = 0;
    virtual bool totalBodyWaterExistsP(const CharString& pName) = 0;
    virtual bool basalMetabolicRateExistsP(const CharString& pName) = 0;
    virtual std::unique_ptr<LeanBodyMass_ReferenceModel> defaultLeanBodyMassModelP() = 0;
    virtual std::unique_ptr<TotalBodyWater_ReferenceModel> defaultTotalBodyWaterModelP() = 0;
    virtual std::unique_ptr<BasalMetabolicRate_ReferenceModel> defaultBasalMetabolicRateModelP() = 0;

private:
    static BodyCompReferenceModelFactory* fInstance;
};
