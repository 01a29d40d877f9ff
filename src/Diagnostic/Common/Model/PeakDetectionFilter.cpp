/*
 * Detects peaks in a stream with a sliding window. feed() pushes each input into a deque capped at
 * the filter width and rescans it for the index of its largest value. A peak is reported when the
 * window is full and that largest value sits at the centre. The apply and applied overloads pass
 * single samples through feed(), value() reads the peak at the centre, and clear() empties the
 * window.
 */
#include "Diagnostic/Common/Model/PeakDetectionFilter.h"

#include "Common/Model/Assertion.h"
#include "Diagnostic/Common/Model/PaddedRawWaveform.h"
#include "Diagnostic/Common/Model/Waveform.h"

#include <cmath>

// The width must be odd and positive, and the centre is (width - 1) / 2: a width of 5 gives centre
// 2, so a peak is reported two inputs after it arrived.
PeakDetectionFilter::PeakDetectionFilter(int pPeakSampleWidth)
    : _centre((pPeakSampleWidth - 1) / 2), _width(pPeakSampleWidth)
{
    QUARN_ASSERT(std::fmod((static_cast<double>(pPeakSampleWidth) - 1), 2.0) == 0.0,
                 "fmod(((double)peakSampleWidth-1),2.0)==0.0", "PeakDetectionFilter");
    QUARN_ASSERT(pPeakSampleWidth > 0, "peakSampleWidth>0", "PeakDetectionFilter");
}

bool PeakDetectionFilter::feed(double pInput)
{
    // Drops the oldest input before adding a new one, so the window never holds more than the
    // width.
    if (_window.size() == static_cast<std::size_t>(_width))
        _window.pop_front();
    _window.push_back(pInput);
    // Of equal maxima the oldest stays.
    _peakIndex = 0;
    // The comparison is strict, so an equal value later in the window never replaces the earlier
    // one. With width 3 and window {1, 4, 4}, the peak index stays 1, the centre, and feed returns
    // true.
    for (std::size_t i = 1; i < _window.size(); ++i) {
        if (_window[i] > _window[static_cast<std::size_t>(_peakIndex)])
            _peakIndex = static_cast<std::int32_t>(i);
    }
    return hasValue();
}

bool PeakDetectionFilter::hasValue() const
{
    return _window.size() == static_cast<std::size_t>(_width) && _peakIndex == _centre;
}

Sample PeakDetectionFilter::apply(const Sample& pSample)
{
    feed(pSample.value());
    return pSample;
}

Sample PeakDetectionFilter::apply(const RawSample& pSample)
{
    const auto lInput = static_cast<double>(pSample.value());
    feed(lInput);
    return Sample(lInput);
}

bool PeakDetectionFilter::applied(const Sample& pSample) { return feed(pSample.value()); }

bool PeakDetectionFilter::applied(const RawSample& pSample) { return feed(static_cast<double>(pSample.value())); }

Sample PeakDetectionFilter::value() const
{
    QUARN_ASSERT(hasValue(), "hasValue()", "PeakDetectionFilter");
    return Sample(_window[static_cast<std::size_t>(_peakIndex)]);
}

void PeakDetectionFilter::clear()
{
    _window.clear();
    // -1 matches no centre, so nothing is reported until the window is filled again.
    _peakIndex = -1;
}

void PeakDetectionFilter::apply(Waveform& pWaveform) { applyCollecting(pWaveform); }
