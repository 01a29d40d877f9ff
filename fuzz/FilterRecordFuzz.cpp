// Reads arbitrary bytes as a stored filter: the first byte chooses a record
// read through the transform factory or an upsampler record (which has no
// type code). Whatever is built must run; a record read as sound must write
// back to exactly the bytes it came from, and must also filter a short
// waveform and a padded raw section, clone, forget its history and filter
// again, the clone in step with its source throughout.

#include "FuzzCheck.h"
#include "Common/Model/ByteStreams.h"
#include "Common/Model/Sink.h"
#include "Common/Model/Source.h"
#include "Diagnostic/Common/Model/PaddedRawWaveform.h"
#include "Diagnostic/Common/Model/RealTimeFilter.h"
#include "Diagnostic/Common/Model/TransformFactory.h"
#include "Diagnostic/Common/Model/UpsamplingFilter.h"
#include "Diagnostic/Common/Model/Waveform.h"
#include "Support/CoreFakes.h"

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

class Factory : public TransformFactory {
public:
    RealTimeFilter* createRealTimeFilterP() override { return nullptr; }
    RealTimeFilter* createBaseliningFilterP() override { return nullptr; }
    RealTimeFilter* createPowerNoiseRemovalFilterP() override { return nullptr; }
    RealTimeFilter* createResamplingFilterP() override { return nullptr; }
    RealTimeFilter* createAuxilliaryFiltersP() override { return nullptr; }
    LeastSquaresStrategy* createLeastSquaresStrategyP() override { return nullptr; }
    Transform* createRestitutionStrategyP(const Frequency&, const Frequency&, DiagnosticTestsEnum) override
    {
        return nullptr;
    }
};

using quarn::fuzz::check;

const DateTime kStart(2003, 3, 5, 14, 30, 15);

Waveform shortWaveform()
{
    std::vector<Sample> lSamples;
    for (int i = 0; i < 40; ++i)
        lSamples.emplace_back((i * 7) % 11 - 5.0);
    return Waveform(std::move(lSamples), Frequency(500.0f), {}, kStart, 3);
}

// 48 samples, the section of interest 8 to 39: filters of a short lead-in
// and delay see all of it, longer ones are cut at the ends.
const PaddedRawWaveform& paddedSection()
{
    static const PaddedRawWaveform sPadded = [] {
        std::vector<RawSample> lSamples;
        for (int i = 0; i < 48; ++i)
            lSamples.emplace_back((i * 5) % 13 - 6);
        return PaddedRawWaveform(RawWaveform(lSamples, Frequency(250.0f), 4, kStart), 8, 39, Sample(0.0));
    }();
    return sPadded;
}

// Equal sample for sample, NaN matching NaN.
bool sameSamples(const Waveform& pA, const Waveform& pB)
{
    if (!pA.valid() || !pB.valid() || pA.size() != pB.size())
        return false;
    for (int i = 0; i < pA.size(); ++i)
        if (std::bit_cast<std::uint64_t>(pA[i].value()) != std::bit_cast<std::uint64_t>(pB[i].value()))
            return false;
    return true;
}

// Only some filters take a padded raw section; the others refuse it as a
// broken rule of their callers.
bool takesPaddedSections(const RealTimeFilter& pFilter) { return quarn::restoresPaddedSections(pFilter.type()); }

bool takesPaddedSections(const UpsamplingFilter&) { return true; }

// Runs a filter read as sound and its clone over the same inputs; pForget
// is clear() for a real-time filter, restart() for the upsampler.
template <class Filter, class Forget>
void exercise(Filter& pFilter, Forget pForget)
{
    Waveform lFiltered = shortWaveform();
    pFilter.apply(lFiltered);
    check(lFiltered.valid(), "a filtered waveform is valid");

    std::unique_ptr<Transform> lCopy(pFilter.clone());
    auto* lClone = dynamic_cast<Filter*>(lCopy.get());
    check(lClone != nullptr, "a clone is of its source's class");
    // The clone carries the history: both go on alike.
    if (takesPaddedSections(pFilter)) {
        const Waveform lSection = pFilter.applyRawPadded(paddedSection());
        check(lSection.valid(), "a filtered padded section is valid");
        check(sameSamples(lSection, lClone->applyRawPadded(paddedSection())), "a clone goes on as its source");
    } else {
        Waveform lMore = shortWaveform();
        Waveform lCloneMore = shortWaveform();
        pFilter.apply(lMore);
        lClone->apply(lCloneMore);
        check(sameSamples(lMore, lCloneMore), "a clone goes on as its source");
    }

    pForget(pFilter);
    pForget(*lClone);
    Waveform lAgain = shortWaveform();
    Waveform lCloneAgain = shortWaveform();
    pFilter.apply(lAgain);
    lClone->apply(lCloneAgain);
    check(sameSamples(lAgain, lCloneAgain), "source and clone agree after forgetting");
    if (takesPaddedSections(pFilter))
        check(sameSamples(pFilter.applyRawPadded(paddedSection()), lClone->applyRawPadded(paddedSection())),
              "source and clone agree on the section after forgetting");
}

template <class Filter>
void checkRoundTrip(const Filter& pFilter, const uint8_t* pData, size_t pSize)
{
    quarn::ByteSink lSink;
    pFilter.write(lSink);
    if (lSink.bytes().size() != pSize || std::memcmp(lSink.bytes().data(), pData, pSize) != 0)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    static Factory sFactory;
    // The filters' waveform builders ask the clock; set up for this input only.
    quarn::CoreFakes lFakes;
    const uint8_t* lRecord = data + 1;
    quarn::ByteSource lSource(std::vector<std::uint8_t>(lRecord, lRecord + (size - 1)));
    if (data[0] % 2 == 0) {
        std::unique_ptr<Transform> lTransform(TransformFactory::createTransformFrom(lSource));
        auto* lFilter = dynamic_cast<RealTimeFilter*>(lTransform.get());
        if (lFilter == nullptr)
            return 0;
        for (int i = 0; i < 64; ++i)
            lFilter->applied(Sample(i % 7 - 3.0));
        if (lSource.valid()) {
            checkRoundTrip(*lFilter, lRecord, lSource.position());
            exercise(*lFilter, [](RealTimeFilter& pFilter) { pFilter.clear(); });
        }
    } else {
        UpsamplingFilter lFilter(lSource);
        for (int i = 0; i < 64; ++i)
            lFilter.applied(Sample(i % 5 - 2.0));
        if (lSource.valid()) {
            checkRoundTrip(lFilter, lRecord, lSource.position());
            exercise(lFilter, [](UpsamplingFilter& pFilter) { pFilter.restart(); });
        }
    }
    return 0;
}
