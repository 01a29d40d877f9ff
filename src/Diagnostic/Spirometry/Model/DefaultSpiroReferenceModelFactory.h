#pragma once
// The product's model factory: "ECCS (1983)" (the default),
// "Schoenberg (1978)" and "None"; names compare exactly.

#include "Diagnostic/Spirometry/Model/SpiroReferenceModelFactory.h"

class DefaultSpiroReferenceModelFactory : public SpiroReferenceModelFactory {
public:
    DefaultSpiroReferenceModelFactory() = default;

    std::vector<CharString> namesP() const override;
    SpiroReferenceModel* modelP(const CharString& modelName) const override;
    bool existsP(const CharString& modelName) const override;
    CharString defaultModelNameP() const override { return CharString("ECCS (1983)"); }
};
