// Arbitrary bytes as a test file: the version check, the common header, then
// one record of each waveform kind. Nothing may crash, assert or allocate
// without bound, and whatever reads soundly must write and read back the same.

#include "Common/Model/Assertion.h"
#include "Common/Model/SystemMessages.h"
#include "Diagnostic/Common/Model/DiagnosticTestData.h"
#include "Diagnostic/Common/Model/MultipleChannelRawWaveform.h"
#include "Diagnostic/Common/Model/PaddedRawWaveform.h"
#include "Diagnostic/Common/Model/Waveform.h"
#include "External/DefaultWaveformStorageStrategyFactory.h"
#include "Support/CoreFakes.h"
#include "Support/FakeMessageTextBridge.h"
#include "Support/FakeSystemServicesBridge.h"
#include "Support/MemorySink.h"
#include "Support/MemorySource.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

void check(bool pCondition, const char* pWhat)
{
    if (!pCondition) {
        std::fprintf(stderr, "fuzz finding: %s\n", pWhat);
        std::abort();
    }
}

// Writes a record, reads the bytes back and writes again: the two writes
// must agree and the second read must use every byte.
template <class Record, class Write>
void checkRoundTrip(Record& pRecord, Write pWrite, const char* pWhat)
{
    quarn::MemorySink lFirst;
    pWrite(pRecord, lFirst);
    quarn::MemorySource lSource(lFirst.bytes());
    Record lAgain(lSource);
    check(lSource.valid() && lSource.remaining() == 0, pWhat);
    quarn::MemorySink lSecond;
    pWrite(lAgain, lSecond);
    check(lFirst.bytes() == lSecond.bytes(), pWhat);
}

struct Services {
    quarn::CoreFakes fakes;
    SystemMessages table;
    quarn::FakeSystemServicesBridge services;
    DefaultWaveformStorageStrategyFactory factory{3, 3, 1};
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t pSize)
{
    static Services* sServices = new Services;
    // Every broken rule aborts: a file must never reach one.
    quarn::setAssertionHandler(nullptr);
    quarn::FakeMessageTextBridge lMessages;

    quarn::MemorySource lSource(Bytes(pData, pData + pSize));
    DiagnosticTestData::isUnsupportedVersion(lSource);
    check(lSource.position() == 0, "version check did not rewind");

    const DiagnosticTestData lHeader(lSource);
    if (!lSource.valid())
        return 0;
    {
        quarn::MemorySink lFirst;
        lHeader.write(lFirst);
        quarn::MemorySource lAgainSource(lFirst.bytes());
        const DiagnosticTestData lAgain(lAgainSource);
        check(lAgainSource.valid() && lAgainSource.remaining() == 0, "header read back");
        quarn::MemorySink lSecond;
        lAgain.write(lSecond);
        check(lFirst.bytes() == lSecond.bytes(), "header written twice");
    }

    RawWaveform lRaw(lSource);
    if (!lSource.valid())
        return 0;
    checkRoundTrip(lRaw, [](RawWaveform& pWave, Sink& pSink) { pWave.write(pSink); }, "raw record");

    PaddedRawWaveform lPadded(lSource);
    if (!lSource.valid())
        return 0;
    checkRoundTrip(lPadded, [](PaddedRawWaveform& pWave, Sink& pSink) { pWave.write(pSink); }, "padded record");

    Waveform lProcessed(lSource);
    if (!lSource.valid())
        return 0;
    checkRoundTrip(lProcessed, [](Waveform& pWave, Sink& pSink) { pWave.write(pSink); }, "processed record");

    MultipleChannelRawWaveform lMultiple;
    const auto lCode = static_cast<unsigned char>(lSource.readInt() & 0xFF);
    auto lStrategy = sServices->factory.internalCreateExplicitMultipleStrategy(lCode, lMultiple);
    if (!lSource.valid() || !lStrategy)
        return 0;
    lStrategy->read(lSource);
    if (!lSource.valid())
        return 0;
    check(lMultiple.valid(), "multiple channels read");
    quarn::MemorySink lFirst;
    sServices->factory.internalCreateDefaultMultipleStrategy(lMultiple)->write(lFirst);
    quarn::MemorySource lAgainSource(lFirst.bytes());
    MultipleChannelRawWaveform lAgain;
    sServices->factory.internalCreateExplicitMultipleStrategy(static_cast<unsigned char>(lAgainSource.readInt()), lAgain)
        ->read(lAgainSource);
    check(lAgainSource.valid() && lAgainSource.remaining() == 0, "multiple channels read back");
    check(lAgain.nChannels() == lMultiple.nChannels(), "multiple channel count");
    for (int i = 0; i < lAgain.nChannels(); ++i)
        for (int k = 0; k < lAgain[i].size(); ++k)
            check(lAgain[i][k].value() == static_cast<std::int16_t>(lMultiple[i][k].value() & 0xFFFF),
                  "multiple channel samples");
    return 0;
}
