#pragma once
// Makes spirometry reference models by name. One registered instance (made
// by the product configuration); the static operations forward to it.

#include "Common/Model/CharString.h"

#include <vector>

class SpiroReferenceModel;

class SpiroReferenceModelFactory {
public:
    virtual ~SpiroReferenceModelFactory();
    SpiroReferenceModelFactory(const SpiroReferenceModelFactory&) = delete;
    SpiroReferenceModelFactory& operator=(const SpiroReferenceModelFactory&) = delete;

    virtual std::vector<CharString> namesP() const = 0;
    // A new model owned by the caller; the name must exist.
    virtual SpiroReferenceModel* modelP(const CharString& modelName) const = 0;
    virtual bool existsP(const CharString& modelName) const = 0;
    virtual CharString defaultModelNameP() const = 0;

    static std::vector<CharString> names();
    static SpiroReferenceModel* model(const CharString& modelName);
    static CharString defaultModelName();
    static bool hasInstance() { return fInstance != nullptr; }

protected:
    SpiroReferenceModelFactory();

private:
    static SpiroReferenceModelFactory* fInstance;
};
