#pragma once
// A transform giving a group of output samples per input sample.

#include "Diagnostic/Common/Model/Transform.h"

#include <vector>

class Sample;
class RawSample;

class MultipleSampleTransform : public Transform {
public:
    using Transform::apply;
    bool isRealTime() const override { return true; }
    virtual std::vector<Sample> apply(const Sample& pSample) = 0;
    virtual std::vector<Sample> apply(const RawSample& pSample) = 0;

protected:
    using Transform::Transform;
};
