#include "Diagnostic/Common/Model/FIRFilter.h"

#include "Common/Model/Assertion.h"
#include "Common/Model/MathVector.h"
#include "Common/Model/Sink.h"
#include "Common/Model/Source.h"
#include "Diagnostic/Common/Model/FilterRecords.h"
#include "Diagnostic/Common/Model/PaddedRawWaveform.h"
#include "Diagnostic/Common/Model/Waveform.h"

#include <algorithm>
#include <climits>
#include <utility>

FIRFilter::FIRFilter() { setCoefficients({1.0}); }

FIRFilter::FIRFilter(const MathVector& pCoefficients, int pDelay) : _delay(pDelay)
{
    QUARN_ASSERT(pCoefficients.size() > 0, "pCoefficients.size() > 0", "FIRFilter");
    std::vector<double> lCoefficients(static_cast<std::size_t>(pCoefficients.size()));
    for (int i = 0; i < pCoefficients.size(); ++i)
        lCoefficients[static_cast<std::size_t>(i)] = pCoefficients[i];
    setCoefficients(std::move(lCoefficients));
}

FIRFilter::FIRFilter(Source& pSource, bool pReadType) : RealTimeFilter(pSource, pReadType)
{
    setCoefficients({1.0});
    if (pReadType && _type != FIR_FILTER) {
        pSource.invalidate();
        return;
    }
    const std::int32_t lLength = pSource.readInt();
    const std::int32_t lDelay = pSource.readInt();
    if (!pSource.valid())
        return;
    if (lLength <= 0 || lDelay < 0 || lDelay >= lLength) {
        pSource.invalidate();
        return;
    }
    std::vector<double> lCoefficients = quarn::readCoefficientArray(pSource, lLength);
    if (!pSource.valid())
        return;
    _delay = lDelay;
    setCoefficients(std::move(lCoefficients));
}

void FIRFilter::setCoefficients(std::vector<double> pCoefficients)
{
    _coefficients = std::move(pCoefficients);
    _length = static_cast<std::int32_t>(_coefficients.size());
    _window.assign(2 * _coefficients.size(), 0.0);
    _next = 0;
    _samplesReceived = 0;
}

void FIRFilter::write(Sink& pSink) const
{
    Transform::write(pSink);
    pSink.writeInt(_length);
    pSink.writeInt(_delay);
    quarn::writeDoubleArray(pSink, _coefficients);
}

bool FIRFilter::feed(double pInput)
{
    // Saturates instead of wrapping: only "at least L inputs" matters.
    if (_samplesReceived < INT32_MAX)
        ++_samplesReceived;
    if (_length == 1) {
        _value = Sample(_coefficients[0] * pInput);
        return true;
    }
    const auto lLength = static_cast<std::size_t>(_length);
    const auto lSlot = static_cast<std::size_t>(_next);
    _window[lSlot] = pInput;
    _window[lSlot + lLength] = pInput;
    _next = lSlot + 1 == lLength ? 0 : _next + 1;
    if (_samplesReceived < _length)
        return false;
    // Oldest input first, the same order of additions as a shifted history.
    const double* lInputs = _window.data() + _next;
    const double* lCoefficients = _coefficients.data();
    double lSum = lCoefficients[0] * lInputs[0];
    for (std::size_t i = 1; i < lLength; ++i)
        lSum += lCoefficients[i] * lInputs[i];
    _value = Sample(lSum);
    return true;
}

Sample FIRFilter::apply(const Sample& pSample)
{
    feed(pSample.value());
    return _value;
}

Sample FIRFilter::apply(const RawSample& pSample)
{
    feed(static_cast<double>(pSample.value()));
    return _value;
}

bool FIRFilter::applied(const Sample& pSample) { return feed(pSample.value()); }

bool FIRFilter::applied(const RawSample& pSample) { return feed(static_cast<double>(pSample.value())); }

Sample FIRFilter::value() const
{
    QUARN_ASSERT(_samplesReceived >= _length, "_samplesReceived >= _length", "FIRFilter");
    return _value;
}

void FIRFilter::clear()
{
    _value = Sample(0.0);
    _samplesReceived = 0;
    std::fill(_window.begin(), _window.end(), 0.0);
    _next = 0;
}

void FIRFilter::apply(Waveform& pWaveform) { applyCollecting(pWaveform); }

Waveform FIRFilter::applyRawPadded(const PaddedRawWaveform& pRaw) { return applyRawPaddedCollecting(pRaw); }
