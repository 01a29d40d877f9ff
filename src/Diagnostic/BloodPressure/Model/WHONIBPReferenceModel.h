/*
 * Declares the WHO model. Its name() is "WHO", clone() copies it by value, validClassification()
 * defers to holds(), and recommendationsOf is not overridden.
 */
#pragma once
// The WHO classification: five classes, no recommendations.

#include "Diagnostic/BloodPressure/Model/NIBPReferenceModel.h"

class WHONIBPReferenceModel : public NIBPReferenceModel {
public:
    WHONIBPReferenceModel() = default;

    void write(Sink& pSink) const override;
    CharString classificationOf(const Means& pMeans) const override;
    std::vector<CharString> literals() const override;
    CharString name() const override { return CharString("WHO"); }
    NIBPReferenceModel* clone() const override { return new WHONIBPReferenceModel(*this); }
    bool validClassification(const CharString& pLiteral) const override { return holds(pLiteral); }
};
