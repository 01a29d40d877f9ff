#pragma once
// The NIH classification: seven classes, each with a recommendation.

#include "Diagnostic/BloodPressure/Model/NIBPReferenceModel.h"

class NIHNIBPReferenceModel : public NIBPReferenceModel {
public:
    NIHNIBPReferenceModel() = default;

    void write(Sink& pSink) const override;
    CharString classificationOf(const Means& pMeans) const override;
    CharString recommendationsOf(const Means& pMeans) const override;
    std::vector<CharString> literals() const override;
    CharString name() const override { return CharString("NIH"); }
    NIBPReferenceModel* clone() const override { return new NIHNIBPReferenceModel(*this); }
    bool validClassification(const CharString& pLiteral) const override { return holds(pLiteral); }

private:
    // The row of the table that classifies the test, 0 the most severe.
    static int rowOf(const Means& pMeans);
};
