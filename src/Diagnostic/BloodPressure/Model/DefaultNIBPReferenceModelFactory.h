#pragma once
// The product's blood pressure model factory: "WHO" and "NIH", in this order;
// names compare exactly.

#include "Diagnostic/BloodPressure/Model/NIBPReferenceModelFactory.h"

class DefaultNIBPReferenceModelFactory : public NIBPReferenceModelFactory {
public:
    DefaultNIBPReferenceModelFactory() = default;

    std::vector<CharString> namesP() const override;
    NIBPReferenceModel* modelP(const CharString& modelName) const override;
    bool existsP(const CharString& modelName) const override;
    // Reads the index of the default blood pressure preferences, which a
    // registered preferences proxy must provide.
    NIBPReferenceModel* defaultModelP() const override;
};
