/*
 * Keeps the last w inputs twice. A deque in arrival order tells which value leaves, and an
 * ascending vector with NaNs at its end gives the median by index. Each feed drops the oldest
 * value from both once the window is full, adds the new one to both, and reads element w / 2 when
 * full.
 */
#include "Diagnostic/Common/Model/MedianFilter.h"

#include "Common/Model/Assertion.h"
#include "Common/Model/Sink.h"
#include "Common/Model/Source.h"
#include "Diagnostic/Common/Model/PaddedRawWaveform.h"
#include "Diagnostic/Common/Model/Waveform.h"

#include <algorithm>
#include <climits>
#include <cmath>

MedianFilter::MedianFilter(Source& pSource, bool pReadType) : RealTimeFilter(pSource, pReadType)
{
    if (pReadType && _type != MEDIAN_FILTER) {
        pSource.invalidate();
        return;
    }
    const std::uint32_t lWindowSize = pSource.readUnsignedInt();
    if (!pSource.valid())
        return;
    // leadIn() returns the window as an int, so the window must fit in one; zero is refused too.
    if (lWindowSize == 0 || lWindowSize > static_cast<std::uint32_t>(INT_MAX)) {
        pSource.invalidate();
        return;
    }
    _windowSize = lWindowSize;
}

void MedianFilter::write(Sink& pSink) const
{
    Transform::write(pSink);
    pSink.writeUnsignedInt(_windowSize);
}

void MedianFilter::insertSorted(double pValue)
{
    // The sorted numbers end where the NaN tail begins, so searches never compare against a NaN.
    const auto lNumbersEnd = _medianNums.end() - static_cast<std::ptrdiff_t>(_nanCount);
    if (std::isnan(pValue)) {
        _medianNums.push_back(pValue);
        ++_nanCount;
        return;
    }
    // After equal values: before the first greater one.
    _medianNums.insert(std::upper_bound(_medianNums.begin(), lNumbersEnd, pValue), pValue);
}

void MedianFilter::eraseSorted(double pValue)
{
    if (std::isnan(pValue)) {
        // Every NaN sits in the tail and any one serves as well as another, so dropping the last
        // one is enough.
        _medianNums.pop_back();
        --_nanCount;
        return;
    }
    const auto lNumbersEnd = _medianNums.end() - static_cast<std::ptrdiff_t>(_nanCount);
    const auto lFirstEqual = std::lower_bound(_medianNums.begin(), lNumbersEnd, pValue);
    QUARN_ASSERT(lFirstEqual != lNumbersEnd && *lFirstEqual == pValue, "sample of the window in the sorted list",
                 "MedianFilter");
    _medianNums.erase(lFirstEqual);
}

bool MedianFilter::feed(double pInput)
{
    if (_window.size() == _windowSize) {
        eraseSorted(_window.front());
        _window.pop_front();
    }
    _window.push_back(pInput);
    insertSorted(pInput);
    if (!hasValue())
        return false;
    // For w = 4 and sorted {1, 2, 3, 4}, index 2 gives 3, the upper middle. With w = 3 and inputs
    // {1, NaN, 5}, the vector is {1, 5, NaN} and index 1 gives 5.
    _value = Sample(_medianNums[_windowSize / 2]);
    return true;
}

Sample MedianFilter::apply(const Sample& pSample)
{
    feed(pSample.value());
    return _value;
}

Sample MedianFilter::apply(const RawSample& pSample)
{
    feed(static_cast<double>(pSample.value()));
    return _value;
}

bool MedianFilter::applied(const Sample& pSample) { return feed(pSample.value()); }

bool MedianFilter::applied(const RawSample& pSample) { return feed(static_cast<double>(pSample.value())); }

Sample MedianFilter::value() const
{
    QUARN_ASSERT(hasValue(), "_medianNums.size() == _windowSize", "MedianFilter");
    return _value;
}

void MedianFilter::clear()
{
    _window.clear();
    _medianNums.clear();
    _nanCount = 0;
}

void MedianFilter::apply(Waveform& pWaveform)
{
    const int lSize = pWaveform.size();
    for (int i = 0; i < lSize; ++i) {
        // Reads through the const overload, then writes the output over the same index.
        const double lInput = static_cast<const Waveform&>(pWaveform)[i].value();
        pWaveform[i] = Sample(feed(lInput) ? _value.value() : 0.0);
    }
}
