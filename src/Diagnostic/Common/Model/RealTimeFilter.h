#pragma once
// A filter fed one input at a time that keeps just enough history to give
// its output as soon as it can. delay: inputs by which an output lags the
// input it belongs to; leadIn: inputs needed before the first wanted one.

#include "Diagnostic/Common/Model/Sample.h"
#include "Diagnostic/Common/Model/SampleTransform.h"

class Frequency;

class RealTimeFilter : public SampleTransform {
public:
    using SampleTransform::apply;
    bool isRealTime() const override { return true; }
    void reset() override { clear(); }

    // Feeds one input; true when an output is available after it.
    virtual bool applied(const Sample& pSample) = 0;
    virtual bool applied(const RawSample& pSample) = 0;
    virtual bool hasValue() const = 0;
    virtual Sample value() const = 0;
    virtual int delay() const = 0;
    virtual int leadIn() const = 0;
    virtual void clear() = 0;

protected:
    using SampleTransform::SampleTransform;

    // Feeds every sample and replaces the waveform by the outputs, which
    // come at pRate; rate aside, the waveform's description stays.
    void applyCollecting(Waveform& pWaveform, const Frequency& pRate);
    void applyCollecting(Waveform& pWaveform);
    // Feeds the raw inputs from the section start minus leadIn to the
    // section end plus delay, collecting the outputs under this filter's code.
    Waveform applyRawPaddedCollecting(const PaddedRawWaveform& pRaw);

    Sample _value;
};
