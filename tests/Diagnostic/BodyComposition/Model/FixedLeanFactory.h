/*
 * Test doubles for the lean-body-mass model. FixedLeanFactory returns a new FixedLeanModel
 * carrying fLean, so a test sets fLean before asking for a model.
 */
#pragma once
// A reference model factory whose lean-body-mass model answers what the test
// wants.

#include "Diagnostic/BodyComposition/Model/BodyCompReferenceModel.h"
#include "Diagnostic/BodyComposition/Model/Default_BodyCompReferenceModelFactory.h"

#include <cstdint>
#include <memory>

namespace quarn::bodycomp {

class FixedLeanModel : public LeanBodyMass_ReferenceModel {
public:
    explicit FixedLeanModel(double pValue) : fValue(pValue) {}
    // Ignores every input and returns the value given at construction.
    double evaluate(double, double, double, double, double, std::uint8_t) override { return fValue; }

private:
    double fValue;
};

class FixedLeanFactory : public Default_BodyCompReferenceModelFactory {
public:
    std::unique_ptr<LeanBodyMass_ReferenceModel> leanBodyMassModelP(int) override
    {
        // fLean is read on each call, so a later change only reaches models made after it.
        return std::make_unique<FixedLeanModel>(fLean);
    }
    double fLean = 0.0;
};

} // namespace quarn::bodycomp
