#pragma once
// Makes blood pressure reference models by name. One registered instance
// (made by the product configuration); the static operations forward to it.

#include "Common/Model/CharString.h"

#include <vector>

class NIBPReferenceModel;

class NIBPReferenceModelFactory {
public:
    virtual ~NIBPReferenceModelFactory();
    NIBPReferenceModelFactory(const NIBPReferenceModelFactory&) = delete;
    NIBPReferenceModelFactory& operator=(const NIBPReferenceModelFactory&) = delete;

    virtual std::vector<CharString> namesP() const = 0;
    // A new model owned by the caller; the name must exist.
    virtual NIBPReferenceModel* modelP(const CharString& modelName) const = 0;
    virtual bool existsP(const CharString& modelName) const = 0;
    // The model of the default preferences' index, owned by the caller.
    virtual NIBPReferenceModel* defaultModelP() const = 0;

    static std::vector<CharString> names();
    // Position of the name in names(); an unknown name is a broken rule.
    static int modelIndex(const CharString& pName);
    // The instance's modelP (a new model owned by the caller).
    static NIBPReferenceModel* model(const CharString& modelName);
    // The model named by the index-th entry of names() (the views pass the
    // item index of their model list); an index outside it is a broken rule.
    static NIBPReferenceModel* modelP(int pIndex);
    static bool hasInstance() { return fInstance != nullptr; }

protected:
    NIBPReferenceModelFactory();

private:
    static NIBPReferenceModelFactory* fInstance;
};
