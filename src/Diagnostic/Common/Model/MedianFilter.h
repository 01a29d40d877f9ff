#pragma once
// Running median over a window of w samples. For an even w the output is
// the upper of the two middle values.

#include "Diagnostic/Common/Model/RealTimeFilter.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

class MedianFilter : public RealTimeFilter {
public:
    // A window of 0 (or one too wide to count in an int) makes the source
    // invalid and leaves a window of 1.
    MedianFilter(Source& pSource, bool pReadType);
    MedianFilter(const MedianFilter& pOther) = default;
    MedianFilter& operator=(const MedianFilter& pOther) = default;

    void write(Sink& pSink) const override;
    TransformType type() const override { return MEDIAN_FILTER; }
    // In place, keeping the length: 0.0 while the window is not yet full.
    void apply(Waveform& pWaveform) override;
    Transform* clone() const override { return new MedianFilter(*this); }
    bool isStreamable() const override { return true; }

    Sample apply(const Sample& pSample) override;
    Sample apply(const RawSample& pSample) override;
    bool applied(const Sample& pSample) override;
    bool applied(const RawSample& pSample) override;
    // Full is decided by the window queue, so a NaN cannot hold it back.
    bool hasValue() const override { return _window.size() == _windowSize; }
    Sample value() const override;
    int delay() const override { return 0; }
    int leadIn() const override { return static_cast<int>(_windowSize); }
    // Empties the window; the last output stays.
    void clear() override;

    std::uint32_t windowSize() const { return _windowSize; }

    bool feed(double pInput);

private:
    void insertSorted(double pValue);
    void eraseSorted(double pValue);

    std::uint32_t _windowSize = 1;
    // Arrival order.
    std::deque<double> _window;
    // The same samples ascending, NaNs gathered at the end (they compare
    // with nothing, so they cannot take a place among the numbers).
    std::vector<double> _medianNums;
    std::size_t _nanCount = 0;
};
