#pragma once
// Integer rate increase by L: the input is spread L-fold with zeros and one
// FIR filter runs on the fine grid, split into L polyphase branches so that
// no product with an inserted zero is formed. Each input gives a group of L
// outputs, y(nL) to y(nL + L - 1), once the longest branch is full.

#include "Common/Model/MathVector.h"
#include "Diagnostic/Common/Model/FIRFilter.h"
#include "Diagnostic/Common/Model/MultipleSampleTransform.h"
#include "Diagnostic/Common/Model/Sample.h"

#include <cstdint>
#include <vector>

class UpsamplingFilter : public MultipleSampleTransform {
public:
    // The identity: coefficients [1.0], delay 0, factor 1.
    UpsamplingFilter();
    // The record has no type code. Coefficients that are missing or not
    // finite, a factor of 0 or above their count, or a delay outside them
    // make the source invalid and leave the identity.
    explicit UpsamplingFilter(Source& pSource);
    UpsamplingFilter(const UpsamplingFilter& pOther) = default;
    UpsamplingFilter& operator=(const UpsamplingFilter& pOther) = default;

    // The record without a type code; not streamable through the factory.
    void write(Sink& pSink) const override;
    TransformType type() const override { return quarn::NO_TRANSFORM_TYPE; }
    // The collected groups, at the input rate x L.
    void apply(Waveform& pWaveform) override;
    Waveform applyRawPadded(const PaddedRawWaveform& pRaw) override;
    Transform* clone() const override { return new UpsamplingFilter(*this); }

    // A copy of the group; empty until the first full one.
    std::vector<Sample> apply(const Sample& pSample) override;
    std::vector<Sample> apply(const RawSample& pSample) override;
    bool applied(const Sample& pSample);
    bool applied(const RawSample& pSample);
    bool hasValue() const { return !_outputs.empty(); }
    // In fine-grid positions.
    int leadIn() const;
    // Starts a new signal: the branches lose their history, the group empties.
    void restart();

    const MathVector& coefficients() const { return _coefficients; }
    std::uint32_t delay() const { return _delay; }
    std::uint32_t factor() const { return _factor; }
    const std::vector<FIRFilter>& subfilters() const { return _subfilters; }
    const std::vector<Sample>& outputs() const { return _outputs; }

    bool feed(double pInput);

private:
    MathVector _coefficients;
    std::uint32_t _delay = 0;
    std::uint32_t _factor = 1;
    std::vector<FIRFilter> _subfilters;
    std::vector<Sample> _outputs;
};
