#pragma once
// Reports a sample that is the maximum of the window of w (odd) samples
// centred on it: strictly greater than every older sample of the window and
// not smaller than any newer one. It lags the newest input by the centre.

#include "Diagnostic/Common/Model/RealTimeFilter.h"

#include <cstdint>
#include <deque>

class PeakDetectionFilter : public RealTimeFilter {
public:
    explicit PeakDetectionFilter(int pPeakSampleWidth);
    PeakDetectionFilter(const PeakDetectionFilter& pOther) = default;
    PeakDetectionFilter& operator=(const PeakDetectionFilter& pOther) = default;

    TransformType type() const override { return quarn::PEAK_DETECTION_TYPE; }
    // Replaces the waveform by the values of its detected peaks.
    void apply(Waveform& pWaveform) override;
    Transform* clone() const override { return new PeakDetectionFilter(*this); }

    // Both return the input itself.
    Sample apply(const Sample& pSample) override;
    Sample apply(const RawSample& pSample) override;
    bool applied(const Sample& pSample) override;
    bool applied(const RawSample& pSample) override;
    bool hasValue() const override;
    Sample value() const override;
    int delay() const override { return _centre; }
    int leadIn() const override { return _width; }
    void clear() override;

    bool feed(double pInput);

private:
    std::int32_t _centre;
    std::int32_t _width;
    std::deque<double> _window;
    std::int32_t _peakIndex = -1;
};
