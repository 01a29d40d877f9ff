#include "Diagnostic/Common/Model/RealTimeFilterPipe.h"

#include "Common/Model/Assertion.h"
#include "Common/Model/Sink.h"
#include "Common/Model/Source.h"
#include "Diagnostic/Common/Model/FIRFilter.h"
#include "Diagnostic/Common/Model/PaddedRawWaveform.h"
#include "Diagnostic/Common/Model/TransformFactory.h"
#include "Diagnostic/Common/Model/Waveform.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace {

// Stored filters nest only a level or two; a record nested deeper than this
// is damaged and must not exhaust the stack.
constexpr int maxNesting = 32;
// The shortest member record: a median filter's code and window size.
constexpr std::uint64_t smallestMemberBytes = 8;

thread_local int tNesting = 0;

struct NestingLevel {
    NestingLevel() { ++tNesting; }
    ~NestingLevel() { --tNesting; }
    NestingLevel(const NestingLevel&) = delete;
    NestingLevel& operator=(const NestingLevel&) = delete;
};

} // namespace

RealTimeFilterPipe::RealTimeFilterPipe(const std::deque<RealTimeFilter*>& pFilters) : _filters(pFilters) {}

RealTimeFilterPipe::RealTimeFilterPipe(Source& pSource, bool pReadType) : RealTimeFilter(pSource, pReadType)
{
    if (pReadType && _type != REAL_TIME_PIPE) {
        pSource.invalidate();
        return;
    }
    const NestingLevel lLevel;
    if (tNesting > maxNesting) {
        pSource.invalidate();
        return;
    }
    const std::int32_t lCount = pSource.readInt();
    if (!pSource.valid())
        return;
    const std::uint64_t lHeld = pSource.remaining();
    if (lCount < 0 ||
        (lHeld != Source::unknownRemaining && static_cast<std::uint64_t>(lCount) > lHeld / smallestMemberBytes)) {
        pSource.invalidate();
        return;
    }
    // Each member needs bytes, so a count beyond the source ends with it.
    for (std::int32_t i = 0; i < lCount && pSource.valid(); ++i) {
        RealTimeFilter* lFilter = TransformFactory::createRealTimeFilterFrom(pSource);
        if (lFilter == nullptr)
            break;
        _filters.push_back(lFilter);
    }
    if (!pSource.valid())
        deleteFilters();
}

RealTimeFilterPipe::RealTimeFilterPipe(const RealTimeFilterPipe& pOther) : RealTimeFilter(pOther), _input(pOther._input)
{
    for (const RealTimeFilter* lFilter : pOther._filters)
        _filters.push_back(static_cast<RealTimeFilter*>(lFilter->clone()));
}

RealTimeFilterPipe& RealTimeFilterPipe::operator=(const RealTimeFilterPipe& pOther)
{
    if (this != &pOther) {
        RealTimeFilterPipe lCopy(pOther);
        RealTimeFilter::operator=(pOther);
        _input = pOther._input;
        std::swap(_filters, lCopy._filters);
    }
    return *this;
}

RealTimeFilterPipe::~RealTimeFilterPipe() { deleteFilters(); }

void RealTimeFilterPipe::deleteFilters()
{
    for (RealTimeFilter* lFilter : _filters)
        delete lFilter;
    _filters.clear();
}

void RealTimeFilterPipe::write(Sink& pSink) const
{
    Transform::write(pSink);
    pSink.writeUnsignedInt(static_cast<std::uint32_t>(_filters.size()));
    for (const RealTimeFilter* lFilter : _filters)
        lFilter->write(pSink);
}

template <class S>
bool RealTimeFilterPipe::feed(const S& pInput)
{
    _input = Sample(static_cast<double>(pInput.value()));
    if (_filters.empty())
        return true;
    if (!_filters.front()->applied(pInput))
        return false;
    for (std::size_t i = 1; i < _filters.size(); ++i) {
        QUARN_ASSERT(_filters[i - 1]->hasValue(), "_filters[i-1]->hasValue()", "RealTimeFilterPipe");
        if (!_filters[i]->applied(_filters[i - 1]->value()))
            return false;
    }
    return true;
}

bool RealTimeFilterPipe::applied(const Sample& pSample) { return feed(pSample); }

bool RealTimeFilterPipe::applied(const RawSample& pSample) { return feed(pSample); }

Sample RealTimeFilterPipe::apply(const Sample& pSample)
{
    const bool lApplied = applied(pSample);
    QUARN_ASSERT(lApplied, "applied(s)", "RealTimeFilterPipe");
    return value();
}

Sample RealTimeFilterPipe::apply(const RawSample& pSample)
{
    const bool lApplied = applied(pSample);
    QUARN_ASSERT(lApplied, "applied(s)", "RealTimeFilterPipe");
    return value();
}

bool RealTimeFilterPipe::hasValue() const { return _filters.empty() || _filters.back()->hasValue(); }

Sample RealTimeFilterPipe::value() const
{
    QUARN_ASSERT(hasValue(), "hasValue()", "RealTimeFilterPipe");
    return _filters.empty() ? _input : _filters.back()->value();
}

namespace {

// Members read from a file may be wide enough for the sum to leave int.
template <class Part>
int clampedSum(const std::deque<RealTimeFilter*>& pFilters, Part pPart)
{
    long long lSum = 0;
    for (const RealTimeFilter* lFilter : pFilters)
        lSum = std::clamp<long long>(lSum + pPart(*lFilter), INT_MIN, INT_MAX);
    return static_cast<int>(lSum);
}

} // namespace

int RealTimeFilterPipe::delay() const
{
    return clampedSum(_filters, [](const RealTimeFilter& pFilter) { return pFilter.delay(); });
}

int RealTimeFilterPipe::leadIn() const
{
    return clampedSum(_filters, [](const RealTimeFilter& pFilter) { return pFilter.leadIn(); });
}

void RealTimeFilterPipe::clear()
{
    for (RealTimeFilter* lFilter : _filters)
        lFilter->clear();
}

void RealTimeFilterPipe::apply(Waveform& pWaveform)
{
    // A chain of FIR filters only: each filter over all the samples in turn
    // gives what sample by sample through the chain gives, and each can sum
    // several outputs side by side.
    const bool lAllFir = !_filters.empty() && std::all_of(_filters.begin(), _filters.end(), [](RealTimeFilter* f) {
        return dynamic_cast<FIRFilter*>(f) != nullptr;
    });
    if (!lAllFir) {
        applyCollecting(pWaveform);
        return;
    }
    // Only a valid waveform is filtered (its size asserts so).
    static_cast<void>(pWaveform.size());
    // Each filter leaves its outputs in place of its inputs.
    std::vector<Sample> lValues = pWaveform.takeSamples();
    if (!lValues.empty())
        _input = lValues.back();
    std::size_t lCount = lValues.size();
    for (RealTimeFilter* lFilter : _filters)
        lCount = static_cast<FIRFilter*>(lFilter)->feedInPlace(lValues.data(), lCount);
    lValues.resize(lCount);
    pWaveform.replaceSamples(std::move(lValues));
}

Waveform RealTimeFilterPipe::applyRawPadded(const PaddedRawWaveform& pRaw) { return applyRawPaddedCollecting(pRaw); }
