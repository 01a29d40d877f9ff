#include "Diagnostic/Common/Model/FIRFilter.h"

#include "Common/Model/Assertion.h"
#include "Common/Model/MathVector.h"
#include "Common/Model/Sink.h"
#include "Common/Model/Source.h"
#include "Diagnostic/Common/Model/FilterRecords.h"
#include "Diagnostic/Common/Model/PaddedRawWaveform.h"
#include "Diagnostic/Common/Model/Waveform.h"
#include "Diagnostic/Common/Model/WaveformBuilder.h"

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

namespace {

double valueOf(double pValue) { return pValue; }
double valueOf(const Sample& pSample) { return pSample.value(); }

} // namespace

std::vector<double> FIRFilter::feed(const std::vector<double>& pInputs)
{
    std::vector<double> lValues(pInputs);
    lValues.resize(feedInPlace(lValues.data(), lValues.size()));
    return lValues;
}

template <class T>
std::size_t FIRFilter::feedInPlace(T* pValues, std::size_t pCount)
{
    const std::size_t lLength = static_cast<std::size_t>(_length);
    const long long lReceived = _samplesReceived;
    // Inputs before the first output only fill the window.
    const std::size_t lFirst =
        lReceived >= _length ? 0 : std::min<std::size_t>(pCount, static_cast<std::size_t>(_length - lReceived - 1));
    // The outputs whose window reaches back before the inputs read it here:
    // the window before the first input (oldest first, zeros where nothing
    // was received yet), then the first inputs.
    const std::size_t lHeadInputs = std::min(pCount, lLength - 1);
    std::vector<double> lHead(lLength - 1 + lHeadInputs);
    const double* lHistory = _window.data() + _next + 1;
    std::copy(lHistory, lHistory + (lLength - 1), lHead.begin());
    for (std::size_t i = 0; i < lHeadInputs; ++i)
        lHead[lLength - 1 + i] = valueOf(pValues[i]);
    // The last L inputs are the window afterwards.
    const std::size_t lKept = std::min(pCount, lLength);
    std::vector<double> lTail(lKept);
    for (std::size_t t = 0; t < lKept; ++t)
        lTail[t] = valueOf(pValues[pCount - lKept + t]);

    // The output of input k lands on input k. Going down from the last, an
    // input is overwritten only once no output still to come reads it.
    const double* c = _coefficients.data();
    const std::size_t lInPlace = std::max(lFirst, lLength - 1);
    std::size_t k = pCount;
    // Four outputs at a time: four independent sums, each in the filter's order.
    while (k >= lInPlace + 4) {
        k -= 4;
        const T* x = pValues + (k + 1 - lLength);
        double s0 = c[0] * valueOf(x[0]), s1 = c[0] * valueOf(x[1]), s2 = c[0] * valueOf(x[2]),
               s3 = c[0] * valueOf(x[3]);
        for (std::size_t j = 1; j < lLength; ++j) {
            s0 += c[j] * valueOf(x[j]);
            s1 += c[j] * valueOf(x[j + 1]);
            s2 += c[j] * valueOf(x[j + 2]);
            s3 += c[j] * valueOf(x[j + 3]);
        }
        pValues[k] = T(s0);
        pValues[k + 1] = T(s1);
        pValues[k + 2] = T(s2);
        pValues[k + 3] = T(s3);
    }
    while (k > lInPlace) {
        --k;
        const T* x = pValues + (k + 1 - lLength);
        double lSum = c[0] * valueOf(x[0]);
        for (std::size_t j = 1; j < lLength; ++j)
            lSum += c[j] * valueOf(x[j]);
        pValues[k] = T(lSum);
    }
    while (k > lFirst) {
        --k;
        const double* x = lHead.data() + k;
        double lSum = c[0] * x[0];
        for (std::size_t j = 1; j < lLength; ++j)
            lSum += c[j] * x[j];
        pValues[k] = T(lSum);
    }
    const std::size_t lOutputs = pCount - lFirst;
    if (lFirst > 0)
        std::move(pValues + lFirst, pValues + pCount, pValues);

    // The state as if fed one by one: the count, the last L inputs, the last output.
    _samplesReceived = static_cast<std::int32_t>(std::min<long long>(lReceived + static_cast<long long>(pCount), INT32_MAX));
    if (lLength > 1) {
        _next = static_cast<std::int32_t>((static_cast<std::size_t>(_next) + (pCount - lKept)) % lLength);
        for (const double lInput : lTail) {
            const auto lSlot = static_cast<std::size_t>(_next);
            _window[lSlot] = lInput;
            _window[lSlot + lLength] = lInput;
            _next = lSlot + 1 == lLength ? 0 : _next + 1;
        }
    }
    if (lOutputs > 0)
        _value = Sample(valueOf(pValues[lOutputs - 1]));
    return lOutputs;
}

template std::size_t FIRFilter::feedInPlace<double>(double*, std::size_t);
template std::size_t FIRFilter::feedInPlace<Sample>(Sample*, std::size_t);

void FIRFilter::apply(Waveform& pWaveform)
{
    // Only a valid waveform is filtered (its size asserts so).
    static_cast<void>(pWaveform.size());
    std::vector<Sample> lValues = pWaveform.takeSamples();
    lValues.resize(feedInPlace(lValues.data(), lValues.size()));
    pWaveform.replaceSamples(std::move(lValues));
}

Waveform FIRFilter::applyRawPadded(const PaddedRawWaveform& pRaw)
{
    const WaveformBuilder lBuilder(pRaw.samplingRate(), type(), pRaw.waveType());
    std::vector<Sample> lValues;
    // The section's indices come from the file: a run that would start
    // before the first sample is empty, and one past the last stops there.
    const long long lFirst = static_cast<long long>(pRaw.startIndex()) - leadIn();
    if (pRaw.valid() && lFirst >= 0) {
        const long long lLast = std::min<long long>(static_cast<long long>(pRaw.endIndex()) + delay(),
                                                    static_cast<long long>(pRaw.size()) - 1);
        const RawSample* lRaw = pRaw.data();
        lValues.reserve(static_cast<std::size_t>(std::max(lLast - lFirst + 1, 0LL)));
        for (long long i = lFirst; i <= lLast; ++i)
            lValues.emplace_back(static_cast<double>(lRaw[i].value()));
        lValues.resize(feedInPlace(lValues.data(), lValues.size()));
    }
    return lBuilder.build(std::move(lValues));
}
