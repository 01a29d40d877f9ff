#pragma once
// Finite impulse response filter. The coefficients are in time order: the
// first multiplies the oldest input of the window, the last the newest, so
// the output after input n is sum c[i] x[n - (L - 1) + i].

#include "Diagnostic/Common/Model/RealTimeFilter.h"

#include <cstdint>
#include <vector>

class MathVector;

class FIRFilter : public RealTimeFilter {
public:
    // The identity: one coefficient 1.0, delay 0.
    FIRFilter();
    FIRFilter(const MathVector& pCoefficients, int pDelay);
    // A record whose length, delay or coefficients (not finite) cannot
    // describe a filter makes the source invalid and leaves the identity.
    FIRFilter(Source& pSource, bool pReadType);
    FIRFilter(const FIRFilter& pOther) = default;
    FIRFilter& operator=(const FIRFilter& pOther) = default;

    void write(Sink& pSink) const override;
    TransformType type() const override { return FIR_FILTER; }
    void apply(Waveform& pWaveform) override;
    Waveform applyRawPadded(const PaddedRawWaveform& pRaw) override;
    Transform* clone() const override { return new FIRFilter(*this); }
    bool isStreamable() const override { return true; }

    Sample apply(const Sample& pSample) override;
    Sample apply(const RawSample& pSample) override;
    bool applied(const Sample& pSample) override;
    bool applied(const RawSample& pSample) override;
    bool hasValue() const override { return _samplesReceived >= _length; }
    Sample value() const override;
    int delay() const override { return _delay; }
    int leadIn() const override { return _length - _delay - 1; }
    void clear() override;

    int length() const { return _length; }
    const std::vector<double>& coefficients() const { return _coefficients; }

    // Feeds one input; true when it gave an output.
    bool feed(double pInput);
    // Feeds the inputs in order and returns the outputs they gave: the same
    // values to the last bit as feeding them one by one, several outputs
    // summed side by side.
    std::vector<double> feed(const std::vector<double>& pInputs);
    // The same over pCount values (double or Sample) at pValues: the outputs
    // take their place from the start, in order; returns how many there are.
    template <class T>
    std::size_t feedInPlace(T* pValues, std::size_t pCount);

private:
    void setCoefficients(std::vector<double> pCoefficients);

    std::int32_t _length = 1;
    std::int32_t _delay = 0;
    std::vector<double> _coefficients;
    // The last L inputs, each kept twice (at p and p + L), so the window
    // oldest first is the contiguous run from _next, the slot of the next
    // input: an input costs two stores instead of a shift of the history.
    std::vector<double> _window;
    std::int32_t _next = 0;
    std::int32_t _samplesReceived = 0;
};
