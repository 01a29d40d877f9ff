#pragma once
// A transform that needs the whole waveform at once.

#include "Diagnostic/Common/Model/Transform.h"

class WaveformTransform : public Transform {
public:
    using Transform::apply;
    // The transformed waveform; the argument is left unchanged.
    virtual Waveform apply(const Waveform& pWaveform) = 0;

protected:
    using Transform::Transform;
};
