#pragma once
// The restitution of a test that records none (or is told not to use the
// recorded one): the section of interest of a raw channel, sample for
// sample, at the channel's own rate and start.

#include "Diagnostic/Common/Model/Transform.h"

class SectionOfInterestTransform : public Transform {
public:
    TransformType type() const override { return quarn::NO_TRANSFORM_TYPE; }
    void apply(Waveform&) override {}
    Transform* clone() const override { return new SectionOfInterestTransform(*this); }
    Waveform applyRawPadded(const PaddedRawWaveform& pRaw) override;
};
