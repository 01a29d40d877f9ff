/*
 * Runs an L-fold polyphase upsampler over single samples, whole waveforms and padded raw sections.
 * restart splits the coefficients into L FIR branches. feed pushes one input into every branch
 * and, once branch 0 (the longest) is full, copies each branch's value into _outputs as one group
 * of L samples. The per-sample apply and applied overloads all go through feed, while
 * apply(Waveform&) runs each branch over the whole block and interleaves the results. restart must
 * run after the coefficients, delay or factor change, because only there are the branches built
 * from them.
 */
#include "Diagnostic/Common/Model/UpsamplingFilter.h"

#include "Common/Model/Assertion.h"
#include "Common/Model/Frequency.h"
#include "Common/Model/Sink.h"
#include "Common/Model/Source.h"
#include "Diagnostic/Common/Model/PaddedRawWaveform.h"
#include "Diagnostic/Common/Model/Waveform.h"
#include "Diagnostic/Common/Model/WaveformBuilder.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

UpsamplingFilter::UpsamplingFilter() : _coefficients(1, 1.0) { restart(); }

UpsamplingFilter::UpsamplingFilter(Source& pSource) : _coefficients(1, 1.0)
{
    // The vector, delay and factor are all read before the source is checked, so a failure in any
    // of them leaves the identity in place.
    MathVector lCoefficients(pSource);
    const std::uint32_t lDelay = pSource.readUnsignedInt();
    const std::uint32_t lFactor = pSource.readUnsignedInt();
    if (pSource.valid()) {
        const auto lLength = static_cast<std::uint32_t>(lCoefficients.size() > 0 ? lCoefficients.size() : 0);
        // A factor above the length would leave branches without taps.
        bool lFinite = true;
        for (int i = 0; i < lCoefficients.size(); ++i)
            lFinite = lFinite && std::isfinite(lCoefficients[i]);
        // Example of a refused record: five coefficients with factor 6, or with delay 5. A NaN or
        // infinite tap is refused as well.
        if (lLength == 0 || lFactor == 0 || lFactor > lLength || lDelay >= lLength || !lFinite) {
            pSource.invalidate();
        } else {
            _coefficients = lCoefficients;
            _delay = lDelay;
            _factor = lFactor;
        }
    }
    // This also runs when the record is refused, so the identity gets its single branch.
    restart();
}

void UpsamplingFilter::write(Sink& pSink) const
{
    _coefficients.write(pSink);
    pSink.writeUnsignedInt(_delay);
    pSink.writeUnsignedInt(_factor);
}

void UpsamplingFilter::restart()
{
    _outputs.clear();
    _subfilters.clear();
    const int lLength = _coefficients.size();
    const int lFactor = static_cast<int>(_factor);
    _subfilters.reserve(_factor);
    for (int i = 0; i < lFactor; ++i) {
        // Branch i holds c[k] for k = s, s + L, ... below len, s = (len - 1 - i) mod L.
        const int lStart = (lLength - 1 - i) % lFactor;
        MathVector lTaps((lLength - 1 - lStart) / lFactor + 1, 0.0);
        for (int k = lStart, t = 0; k < lLength; k += lFactor, ++t)
            lTaps[t] = _coefficients[k];
        _subfilters.emplace_back(lTaps, 0);
    }
}

bool UpsamplingFilter::feed(double pInput)
{
    for (FIRFilter& lBranch : _subfilters)
        lBranch.feed(pInput);
    // Shorter branches fill first. Until branch 0 is full, no group is formed and the return only
    // tells whether an earlier group exists.
    if (!_subfilters.front().hasValue())
        return !_outputs.empty();
    // Output i is branch i's value, which is position i in the group.
    _outputs.resize(_subfilters.size());
    for (std::size_t i = 0; i < _subfilters.size(); ++i) {
        QUARN_ASSERT(_subfilters[i].hasValue(), "_subfilters[i].hasValue()", "UpsamplingFilter");
        _outputs[i] = _subfilters[i].value();
    }
    return true;
}

std::vector<Sample> UpsamplingFilter::apply(const Sample& pSample)
{
    feed(pSample.value());
    return _outputs;
}

std::vector<Sample> UpsamplingFilter::apply(const RawSample& pSample)
{
    feed(static_cast<double>(pSample.value()));
    return _outputs;
}

bool UpsamplingFilter::applied(const Sample& pSample) { return feed(pSample.value()); }

bool UpsamplingFilter::applied(const RawSample& pSample) { return feed(static_cast<double>(pSample.value())); }

// Example: five coefficients and delay 2 give a lead-in of 2.
int UpsamplingFilter::leadIn() const { return _coefficients.size() - static_cast<int>(_delay) - 1; }

void UpsamplingFilter::apply(Waveform& pWaveform)
{
    const Waveform& lInput = pWaveform;
    const auto lCount = static_cast<std::size_t>(lInput.size());
    const Sample* lSamples = lInput.data();
    const std::size_t lFactor = _subfilters.size();
    // Each branch over all the inputs gives what it gives input by input; a
    // group comes for every input from the one that fills branch 0, the
    // longest, on.
    std::vector<double> lBranch(lCount);
    std::vector<Sample> lOutputs;
    std::size_t lGroups = 0;
    for (std::size_t b = 0; b < lFactor; ++b) {
        for (std::size_t i = 0; i < lCount; ++i)
            lBranch[i] = lSamples[i].value();
        // feedInPlace overwrites the copy with the branch's outputs and returns how many it made,
        // so each branch needs a fresh copy of the inputs.
        const std::size_t lMade = _subfilters[b].feedInPlace(lBranch.data(), lCount);
        if (b == 0) {
            lGroups = lMade;
            lOutputs.resize(lGroups * lFactor);
        }
        QUARN_ASSERT(lMade >= lGroups, "_subfilters[i].hasValue()", "UpsamplingFilter");
        // A shorter branch can make more outputs than branch 0. Only its last lGroups outputs are
        // taken, so they line up with branch 0's. For example, if branch 0 makes 8 and branch 1
        // makes 9, branch 1's first output is skipped.
        const double* lMine = lBranch.data() + (lMade - lGroups);
        for (std::size_t g = 0; g < lGroups; ++g)
            lOutputs[g * lFactor + b] = Sample(lMine[g]);
    }
    if (lGroups > 0)
        _outputs.assign(lOutputs.end() - static_cast<std::ptrdiff_t>(lFactor), lOutputs.end());
    // Example: a 250 Hz input with factor 4 gives 1000 Hz.
    const Frequency lRate(static_cast<float>(static_cast<long double>(lInput.samplingRate().value()) * _factor));
    pWaveform = Waveform(std::move(lOutputs), lRate, lInput.processingInfo(), lInput.startTime(), lInput.waveType());
}

Waveform UpsamplingFilter::applyRawPadded(const PaddedRawWaveform& pRaw)
{
    const Frequency lRate(static_cast<float>(static_cast<long double>(pRaw.samplingRate().value()) * _factor));
    WaveformBuilder lBuilder(lRate, quarn::NO_TRANSFORM_TYPE, pRaw.waveType());
    lBuilder.clear();
    // The section's indices come from the file: a run that would start
    // before the first sample is empty, and one past the last stops there.
    const long long lFirst = static_cast<long long>(pRaw.startIndex()) - leadIn() / static_cast<long long>(_factor);
    if (pRaw.valid() && lFirst >= 0) {
        // Example: end index 200, delay 3, factor 2: feeding runs to 201 unless the waveform ends
        // sooner.
        const long long lLast = std::min<long long>(static_cast<long long>(pRaw.endIndex()) + _delay / _factor,
                                                    static_cast<long long>(pRaw.size()) - 1);
        for (long long i = lFirst; i <= lLast; ++i) {
            // Each input for which feed reports a group appends all L outputs, in branch order.
            if (feed(static_cast<double>(pRaw[static_cast<int>(i)].value()))) {
                for (const Sample& lOutput : _outputs)
                    lBuilder.add(lOutput);
            }
        }
    }
    // When nothing was fed, the builder has no samples and the waveform is empty.
    return lBuilder.build();
}
