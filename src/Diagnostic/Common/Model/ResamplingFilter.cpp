/*
 * Reads, writes and runs a polyphase L/M resampler. Each input advances a fine-grid counter by L
 * and is stored twice in a ring so the newest-first history is contiguous. When an input covers a
 * due output position, the history is multiplied with every L-th coefficient. The constructor
 * first installs the single-tap identity so a rejected record still leaves a consistent filter.
 * setCoefficients sizes the history from _upFactor, so it must run after the factors are set.
 */
#include "Diagnostic/Common/Model/ResamplingFilter.h"

#include "Common/Model/Assertion.h"
#include "Common/Model/Frequency.h"
#include "Common/Model/Sink.h"
#include "Common/Model/Source.h"
#include "Diagnostic/Common/Model/FilterRecords.h"
#include "Diagnostic/Common/Model/PaddedRawWaveform.h"
#include "Diagnostic/Common/Model/Waveform.h"

#include <algorithm>
#include <climits>
#include <utility>

ResamplingFilter::ResamplingFilter(Source& pSource, bool pReadType) : RealTimeFilter(pSource, pReadType)
{
    // Installs the identity before any check so each early return leaves a 1/1 filter of length 1
    // with a history of one input.
    setCoefficients({1.0});
    if (pReadType && _type != RESAMPLING_FILTER) {
        pSource.invalidate();
        return;
    }
    const std::uint32_t lUp = pSource.readUnsignedInt();
    const std::uint32_t lDown = pSource.readUnsignedInt();
    const std::uint32_t lLength = pSource.readUnsignedInt();
    const std::uint32_t lDelay = pSource.readUnsignedInt();
    if (!pSource.valid())
        return;
    // A delay inside the filter keeps leadIn, len - delay - 1, at 0 or above; the INT_MAX cap lets
    // delay and leadIn convert length to int.
    if (lUp == 0 || lDown == 0 || lLength == 0 || lLength > static_cast<std::uint32_t>(INT_MAX) || lDelay >= lLength) {
        pSource.invalidate();
        return;
    }
    std::vector<double> lCoefficients = quarn::readCoefficientArray(pSource, lLength);
    if (!pSource.valid())
        return;
    // The factors are stored before setCoefficients, which derives the history length from
    // _upFactor.
    _upFactor = lUp;
    _downFactor = lDown;
    _delay = lDelay;
    setCoefficients(std::move(lCoefficients));
}

void ResamplingFilter::setCoefficients(std::vector<double> pCoefficients)
{
    _coefficients = std::move(pCoefficients);
    _length = static_cast<std::uint32_t>(_coefficients.size());
    // Example: len 7 and L 3 give H = 6 / 3 + 1 = 3 inputs, met by taps at back distances offset,
    // offset + 3 and offset + 6.
    _historyLength = (_length - 1) / _upFactor + 1;
    _history.assign(2 * static_cast<std::size_t>(_historyLength), 0.0);
    _newest = 0;
    _covered = 0;
    _downSampleIssued = false;
}

void ResamplingFilter::write(Sink& pSink) const
{
    Transform::write(pSink);
    pSink.writeUnsignedInt(_upFactor);
    pSink.writeUnsignedInt(_downFactor);
    pSink.writeUnsignedInt(_length);
    pSink.writeUnsignedInt(_delay);
    quarn::writeDoubleArray(pSink, _coefficients);
}

bool ResamplingFilter::feed(double pInput)
{
    _covered += _upFactor;
    _downSampleIssued = false;
    // _newest steps back one slot, wrapping from 0 to H - 1; writing both copies lets a read of H
    // values from _newest stay inside the buffer.
    _newest = (_newest == 0 ? _historyLength : _newest) - 1;
    _history[_newest] = pInput;
    _history[_newest + _historyLength] = pInput;
    if (_covered < _length)
        return false;
    // t is the last due position covered so far. It is due now only when
    // this input covered it; one covered by an earlier input was issued then.
    const std::uint64_t lSinceFirst = (_covered - _length) % _downFactor;
    if (lSinceFirst >= _upFactor)
        return false;
    const std::uint64_t lDue = _covered - 1 - lSinceFirst;
    // Distance of the newest input's position back from t.
    const auto lOffset = static_cast<std::uint32_t>(lDue % _upFactor);
    const double* lHistory = _history.data() + _newest;
    double lSum = 0.0;
    std::size_t j = 0;
    // At most H terms are summed, so j never leaves the contiguous run that starts at _newest.
    for (std::uint64_t lBack = lOffset; lBack < _length; lBack += _upFactor, ++j)
        lSum += lHistory[j] * _coefficients[_length - 1 - lBack];
    _value = Sample(lSum);
    _downSampleIssued = true;
    return true;
}

// Returns the latest output even when this input produced none, so the previous value repeats
// until the next issue.
Sample ResamplingFilter::apply(const Sample& pSample)
{
    feed(pSample.value());
    return _value;
}

Sample ResamplingFilter::apply(const RawSample& pSample)
{
    feed(static_cast<double>(pSample.value()));
    return _value;
}

bool ResamplingFilter::applied(const Sample& pSample) { return feed(pSample.value()); }

bool ResamplingFilter::applied(const RawSample& pSample) { return feed(static_cast<double>(pSample.value())); }

Sample ResamplingFilter::value() const
{
    QUARN_ASSERT(_downSampleIssued, "_downSampleIssued", "ResamplingFilter");
    return _value;
}

void ResamplingFilter::clear()
{
    _value = Sample(0.0);
    _covered = 0;
    _downSampleIssued = false;
    std::fill(_history.begin(), _history.end(), 0.0);
    _newest = 0;
}

void ResamplingFilter::apply(Waveform& pWaveform)
{
    // Scaled in long double before narrowing: for example, 500 Hz with L 2 and M 5 gives 200 Hz.
    const long double lRate = static_cast<long double>(pWaveform.samplingRate().value()) * _upFactor / _downFactor;
    applyCollecting(pWaveform, Frequency(static_cast<float>(lRate)));
}
