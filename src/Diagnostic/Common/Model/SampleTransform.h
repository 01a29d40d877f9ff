#pragma once
// A transform giving one output sample per input sample.

#include "Diagnostic/Common/Model/Transform.h"

class Sample;
class RawSample;

class SampleTransform : public Transform {
public:
    using Transform::apply;
    virtual Sample apply(const Sample& pSample) = 0;
    virtual Sample apply(const RawSample& pSample) = 0;

protected:
    using Transform::Transform;
};
