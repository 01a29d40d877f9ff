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

std::vector<double> FIRFilter::feed(const std::vector<double>& pInputs)
{
    const std::size_t lLength = static_cast<std::size_t>(_length);
    const std::size_t lCount = pInputs.size();
    // The window before the first input (oldest first, zeros where nothing
    // was received yet), then the inputs: window k is the run from k.
    std::vector<double> lRun(lLength - 1 + lCount);
    const double* lHistory = _window.data() + _next + 1;
    std::copy(lHistory, lHistory + (lLength - 1), lRun.begin());
    std::copy(pInputs.begin(), pInputs.end(), lRun.begin() + static_cast<std::ptrdiff_t>(lLength - 1));
    // Inputs before the first output only fill the window.
    const long long lReceived = _samplesReceived;
    const std::size_t lFirst =
        lReceived >= _length ? 0 : std::min<std::size_t>(lCount, static_cast<std::size_t>(_length - lReceived - 1));
    std::vector<double> lOutputs(lCount - lFirst);
    const double* c = _coefficients.data();
    std::size_t k = lFirst;
    // Four outputs at a time: four independent sums, each in the filter's order.
    for (; k + 4 <= lCount; k += 4) {
        const double* x = lRun.data() + k;
        double s0 = c[0] * x[0], s1 = c[0] * x[1], s2 = c[0] * x[2], s3 = c[0] * x[3];
        for (std::size_t j = 1; j < lLength; ++j) {
            s0 += c[j] * x[j];
            s1 += c[j] * x[j + 1];
            s2 += c[j] * x[j + 2];
            s3 += c[j] * x[j + 3];
        }
        lOutputs[k - lFirst] = s0;
        lOutputs[k - lFirst + 1] = s1;
        lOutputs[k - lFirst + 2] = s2;
        lOutputs[k - lFirst + 3] = s3;
    }
    for (; k < lCount; ++k) {
        const double* x = lRun.data() + k;
        double lSum = c[0] * x[0];
        for (std::size_t j = 1; j < lLength; ++j)
            lSum += c[j] * x[j];
        lOutputs[k - lFirst] = lSum;
    }
    // The state as if fed one by one: the count, the last L inputs, the last output.
    _samplesReceived = static_cast<std::int32_t>(std::min<long long>(lReceived + static_cast<long long>(lCount), INT32_MAX));
    if (lLength > 1) {
        const std::size_t lKept = std::min(lCount, lLength);
        _next = static_cast<std::int32_t>((static_cast<std::size_t>(_next) + (lCount - lKept)) % lLength);
        for (std::size_t t = lCount - lKept; t < lCount; ++t) {
            const auto lSlot = static_cast<std::size_t>(_next);
            _window[lSlot] = pInputs[t];
            _window[lSlot + lLength] = pInputs[t];
            _next = lSlot + 1 == lLength ? 0 : _next + 1;
        }
    }
    if (!lOutputs.empty())
        _value = Sample(lOutputs.back());
    return lOutputs;
}

void FIRFilter::apply(Waveform& pWaveform)
{
    const Waveform& lInput = pWaveform;
    std::vector<double> lValues(static_cast<std::size_t>(lInput.size()));
    for (std::size_t i = 0; i < lValues.size(); ++i)
        lValues[i] = lInput[static_cast<int>(i)].value();
    const std::vector<double> lOutputs = feed(lValues);
    pWaveform = Waveform(std::vector<Sample>(lOutputs.begin(), lOutputs.end()), lInput.samplingRate(),
                         lInput.processingInfo(), lInput.startTime(), lInput.waveType());
}

Waveform FIRFilter::applyRawPadded(const PaddedRawWaveform& pRaw)
{
    WaveformBuilder lBuilder(pRaw.samplingRate(), type(), pRaw.waveType());
    lBuilder.clear();
    // The section's indices come from the file: a run that would start
    // before the first sample is empty, and one past the last stops there.
    const long long lFirst = static_cast<long long>(pRaw.startIndex()) - leadIn();
    if (pRaw.valid() && lFirst >= 0) {
        const long long lLast = std::min<long long>(static_cast<long long>(pRaw.endIndex()) + delay(),
                                                    static_cast<long long>(pRaw.size()) - 1);
        std::vector<double> lInputs;
        for (long long i = lFirst; i <= lLast; ++i)
            lInputs.push_back(static_cast<double>(pRaw[static_cast<int>(i)].value()));
        for (double lOutput : feed(lInputs))
            lBuilder.add(Sample(lOutput));
    }
    return lBuilder.build();
}
