#pragma once
// Rational rate change by L/M (L not above M) with one long FIR filter on
// the fine grid that spreads the input L-fold with zeros. The outputs are the
// fine-grid values y(t) = sum c[i] u(t - (len - 1) + i) at t = len - 1 + kM,
// each issued with the input that covers t; the inserted zeros are never
// multiplied.

#include "Diagnostic/Common/Model/RealTimeFilter.h"

#include <cstdint>
#include <vector>

class ResamplingFilter : public RealTimeFilter {
public:
    // A record with a factor or length of 0, a delay outside the filter or
    // a coefficient that is not finite makes the source invalid and leaves
    // the identity 1/1.
    ResamplingFilter(Source& pSource, bool pReadType);
    ResamplingFilter(const ResamplingFilter& pOther) = default;
    ResamplingFilter& operator=(const ResamplingFilter& pOther) = default;

    void write(Sink& pSink) const override;
    TransformType type() const override { return RESAMPLING_FILTER; }
    // The outputs, at the input rate x L / M.
    void apply(Waveform& pWaveform) override;
    Transform* clone() const override { return new ResamplingFilter(*this); }
    bool isStreamable() const override { return true; }

    Sample apply(const Sample& pSample) override;
    Sample apply(const RawSample& pSample) override;
    bool applied(const Sample& pSample) override;
    bool applied(const RawSample& pSample) override;
    bool hasValue() const override { return _downSampleIssued; }
    Sample value() const override;
    // One less than the stored delay.
    int delay() const override { return static_cast<int>(_delay) - 1; }
    int leadIn() const override { return static_cast<int>(_length - _delay) - 1; }
    void clear() override;

    std::uint32_t upFactor() const { return _upFactor; }
    std::uint32_t downFactor() const { return _downFactor; }
    std::uint32_t storedDelay() const { return _delay; }
    const std::vector<double>& coefficients() const { return _coefficients; }

    bool feed(double pInput);

private:
    void setCoefficients(std::vector<double> pCoefficients);

    std::uint32_t _upFactor = 1;
    std::uint32_t _downFactor = 1;
    std::uint32_t _length = 1;
    // H = (len - 1) / L + 1: the inputs one output needs.
    std::uint32_t _historyLength = 1;
    std::uint32_t _delay = 0;
    std::vector<double> _coefficients;
    // The last H inputs, each kept twice (at p and p + H), so the history
    // newest first is the contiguous run from _newest.
    std::vector<double> _history;
    std::uint32_t _newest = 0;
    // Fine-grid positions covered so far, L per input; wide enough not to wrap.
    std::uint64_t _covered = 0;
    bool _downSampleIssued = false;
};
