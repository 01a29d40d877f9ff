// Damaged waveform records: every one must leave the source invalid, without
// an assertion, a crash or an allocation sized by a count the file made up.

#include "Diagnostic/Common/Model/MultipleChannelRawWaveform.h"
#include "Diagnostic/Common/Model/PaddedRawWaveform.h"
#include "Diagnostic/Common/Model/Waveform.h"
#include "External/DefaultWaveformStorageStrategyFactory.h"
#include "Support/AssertionCapture.h"
#include "Support/Bytes.h"
#include "Support/CoreFakes.h"
#include "Support/Hertz.h"
#include "Support/MemorySink.h"
#include "Support/MemorySource.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <limits>
#include <new>
#include <string>
#include <vector>

// Largest single allocation while a test watches; every operator new of the
// program goes through here, so it must stay a plain malloc.
namespace {
// Turned on only around the read inside readsSoundly, so allocations made while building records
// or reporting results are never measured.
std::atomic<bool> gWatching{false};
// A running maximum of single request sizes, not a total: a reader may allocate many small chunks
// and pass, while one buffer sized from a forged count exceeds kAllocationLimit and fails.
std::atomic<std::size_t> gLargest{0};
} // namespace

// Replaces the global allocator for the whole test binary, not just while watching. The size is
// recorded before allocating, so even a request that malloc then refuses still counts toward the
// maximum.
void* operator new(std::size_t pSize)
{
    if (gWatching.load(std::memory_order_relaxed) && pSize > gLargest.load(std::memory_order_relaxed))
        gLargest.store(pSize, std::memory_order_relaxed);
    // malloc(0) may return null, so a zero-size request asks for one byte, keeping operator new's
    // rule of a non-null result on success.
    if (void* lMemory = std::malloc(pSize ? pSize : 1))
        return lMemory;
    throw std::bad_alloc();
}
// Memory here comes from malloc, so both delete forms must release it with free; the sized form
// ignores its size.
void operator delete(void* pMemory) noexcept { std::free(pMemory); }
void operator delete(void* pMemory, std::size_t) noexcept { std::free(pMemory); }

namespace {

using Bytes = std::vector<std::uint8_t>;
// A source of unknown size reads long blocks in chunks of a few MiB at most.
constexpr std::size_t kAllocationLimit = std::size_t(8) << 20;

// Shared by rawOf and every Record builder, so written and hand-built records carry the same start
// time and can be compared byte for byte.
const DateTime kStart(2003, 3, 5, 14, 30, 15);

// Converts each int to a RawSample. The default rate of 500 matches rawHead's default, so channels
// built here and channels built as bytes agree on rate.
RawWaveform rawOf(const std::vector<std::int32_t>& pValues, float pRate = 500.0f)
{
    return RawWaveform(std::vector<RawSample>(pValues.begin(), pValues.end()), quarn::hertz(pRate), 1, kStart);
}

// Picks the reader in readRecord; only Multiple needs the strategy factory.
enum class Kind { Raw, Padded, Processed, Multiple };

// What a record reader sees: the multiple-channel block starts with its code.
void readRecord(Kind pKind, Source& pSource, WaveformStorageStrategyFactory& pFactory)
{
    // Each branch builds a record from the source and discards it at once; the tests look only at
    // the source state and at the allocations made on the way.
    switch (pKind) {
    case Kind::Raw:
        // The braces make this a temporary built from pSource; with parentheses the line would
        // declare a new local named pSource instead.
        RawWaveform{pSource};
        break;
    case Kind::Padded:
        PaddedRawWaveform{pSource};
        break;
    case Kind::Processed:
        Waveform{pSource};
        break;
    case Kind::Multiple: {
        MultipleChannelRawWaveform lWave;
        // The block's first int is the strategy code, and only its low byte is kept, so 0x102
        // would be taken as code 2. Reading it first leaves the source at the fields that follow.
        const auto lCode = static_cast<unsigned char>(pSource.readInt() & 0xFF);
        // An unknown code gives no strategy; invalidating the source makes that look like any
        // other read failure, as the "multiple code 2" case expects.
        if (auto lStrategy = pFactory.internalCreateExplicitMultipleStrategy(lCode, lWave))
            lStrategy->read(pSource);
        else
            pSource.invalidate();
        break;
    }
    }
}

// Builds records field by field, damaged where a case says so.
class Record {
public:
    // Each writer returns the record itself, so fields chain in file order; the comma writes first
    // and then yields the reference.
    Record& i32(std::int32_t pValue) { return fSink.writeInt(pValue), *this; }
    Record& f32(float pValue) { return fSink.writeFloat(pValue), *this; }
    Record& f64(double pValue) { return fSink.writeDouble(pValue), *this; }
    Record& i16s(const std::vector<std::int16_t>& pValues)
    {
        for (std::int16_t lValue : pValues)
            fSink.writeShort(lValue);
        return *this;
    }
    // Writes the bytes with no length prefix, so a packed stream's length field must be written
    // before it, as the cases do with i32(15) for the 15 bytes of kTwoShorts.
    Record& bytes(const Bytes& pBytes)
    {
        fSink.writeBytes(pBytes.data(), static_cast<int>(pBytes.size()));
        return *this;
    }
    // The start time goes through DateTime's own writer, so its layout is whatever the readers
    // expect from DateTime.
    Record& start() { return kStart.write(fSink), *this; }
    // Kind, wave type, rate and start time of a raw record.
    Record& rawHead(std::int32_t pKind = 0, float pRate = 500.0f, std::int32_t pWaveType = 1)
    {
        // For example, rawHead() writes 0, 1, 500.0f and the start time, while rawHead(1) gives a
        // record of another kind.
        return i32(pKind).i32(pWaveType).f32(pRate).start();
    }
    // pSteps is only written as a count: the caller appends that many ints after the start time,
    // as the sound "processed" case does with one step of value 2, before the code, count, length
    // and stream.
    Record& processedHead(std::int32_t pKind = 2, std::int32_t pWaveType = 1, std::int32_t pSteps = 0)
    {
        return i32(pKind).i32(pWaveType).f32(250.0f).i32(pSteps).start();
    }
    // Same as bytes, used to join a whole record, such as a channel, into a larger one.
    Record& append(const Bytes& pBytes) { return bytes(pBytes); }
    // Returns a reference into this builder's sink; callers copy it into a Bytes within the same
    // expression, before a temporary Record is destroyed.
    const Bytes& done() const { return fSink.bytes(); }

private:
    quarn::MemorySink fSink;
};

// Stored-block streams: two int16 (1, -2), and one double 1.0.
const Bytes kTwoShorts = quarn::bytesOf("78 01 01 04 00 FB FF 01 00 FE FF 03 03 01 FF");
const Bytes kOneDouble = quarn::bytesOf("78 01 01 08 00 F7 FF 00 00 00 00 00 00 F0 3F 02 27 01 30");
// The same with a NaN and with +infinity.
const Bytes kOneNaN = quarn::bytesOf("78 01 01 08 00 F7 FF 00 00 00 00 00 00 F8 7F 02 77 01 78");
const Bytes kOneInfinity = quarn::bytesOf("78 01 01 08 00 F7 FF 00 00 00 00 00 00 F0 7F 02 67 01 70");

// Takes the stream by value so the shared constant stays intact. XOR with a nonzero mask always
// changes the byte. pIndex must lie inside the buffer, since operator[] does not check it.
Bytes corrupted(Bytes pBytes, std::size_t pIndex)
{
    pBytes[pIndex] ^= 0x5A;
    return pBytes;
}

// Each test gets its own fakes and factory, so no state passes from one test to the next.
class DamagedWaveform : public ::testing::Test {
protected:
    // Reads and reports whether the source stayed valid; fails the test on an
    // assertion or an allocation beyond the limit.
    bool readsSoundly(Kind pKind, const Bytes& pBytes, bool pKnowsSize, const std::string& pName)
    {
        // With pKnowsSize false the source hides its length, so a reader cannot weigh a count
        // against the bytes left and must find the end by reading.
        quarn::MemorySource lSource(pBytes, pKnowsSize);
        // While this object lives, an assertion in the reader surfaces as the
        // quarn::AssertionFailure caught below instead of ending the run.
        quarn::AssertionCapture lCapture;
        // Reset before watching starts, so the maximum belongs to this read alone and not to an
        // earlier one.
        gLargest = 0;
        gWatching = true;
        try {
            readRecord(pKind, lSource, fFactory);
        } catch (const quarn::AssertionFailure& e) {
            ADD_FAILURE() << pName << ": " << e.what();
        }
        // Stopped before EXPECT_LT, so gtest's own allocations for the check and its message are
        // not measured.
        gWatching = false;
        EXPECT_LT(gLargest.load(), kAllocationLimit) << pName;
        // Reports the source's state, not the record's; damaged cases expect false and sound cases
        // true.
        return lSource.valid();
    }

    // Declared before fFactory, so it is constructed first and destroyed last.
    quarn::CoreFakes fFakes;
    // One factory serves every readRecord call in a test.
    DefaultWaveformStorageStrategyFactory fFactory{3, 3, 1};
};

TEST_F(DamagedWaveform, DamagedRecordsLeaveTheSourceInvalid)
{
    // Written as an int32 this is the bit pattern 0x80000000, which the case names call 2^31.
    const std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    const std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    // A sound plain channel of two samples, reused as the base of the padded and multiple cases;
    // kShortChannel differs from it only in size and kSlowChannel only in rate.
    const Bytes kChannel = Record().rawHead().i32(0).i32(2).i16s({1, 2}).done();
    const Bytes kShortChannel = Record().rawHead().i32(0).i32(1).i16s({1}).done();
    const Bytes kSlowChannel = Record().rawHead(0, 250.0f).i32(0).i32(2).i16s({1, 2}).done();
    struct Case {
        const char* name;
        Kind kind;
        Bytes bytes;
    };
    // Each case changes one field of an otherwise sound record; the next test reads the undamaged
    // forms.
    const Case lCases[] = {
        {"raw record of another kind", Kind::Raw, Record().rawHead(1).i32(0).i32(0).done()},
        {"raw rate 0", Kind::Raw, Record().rawHead(0, 0.0f).i32(0).i32(0).done()},
        {"raw rate NaN", Kind::Raw, Record().rawHead(0, std::numeric_limits<float>::quiet_NaN()).i32(0).i32(0).done()},
        // A negative wave type would reach the filters, which build no such waveform.
        {"raw wave type 0x80", Kind::Raw, Record().rawHead(0, 500.0f, 0x80).i32(0).i32(2).i16s({1, 2}).done()},
        {"raw wave type -1", Kind::Raw, Record().rawHead(0, 500.0f, -1).i32(0).i32(2).i16s({1, 2}).done()},
        {"raw code 2", Kind::Raw, Record().rawHead().i32(2).i32(0).done()},
        {"raw code 255", Kind::Raw, Record().rawHead().i32(255).i32(0).done()},
        {"raw text code", Kind::Raw, Record().rawHead().i32(1).i32(1).bytes({'0'}).done()},
        {"plain count -1", Kind::Raw, Record().rawHead().i32(0).i32(-1).done()},
        {"plain count 2^31", Kind::Raw, Record().rawHead().i32(0).i32(kMin).done()},
        {"plain count 2^31-1", Kind::Raw, Record().rawHead().i32(0).i32(kMax).i16s({1, 2}).done()},
        {"plain count beyond the file", Kind::Raw, Record().rawHead().i32(0).i32(5).i16s({1, 2}).done()},
        {"zlib count -1", Kind::Raw, Record().rawHead().i32(3).i32(-1).i32(15).bytes(kTwoShorts).done()},
        {"zlib count 2^31", Kind::Raw, Record().rawHead().i32(3).i32(kMin).i32(15).bytes(kTwoShorts).done()},
        {"zlib count 2^31-1", Kind::Raw, Record().rawHead().i32(3).i32(kMax).i32(15).bytes(kTwoShorts).done()},
        {"zlib count no stream of this length holds", Kind::Raw,
         Record().rawHead().i32(3).i32(1000000).i32(15).bytes(kTwoShorts).done()},
        {"zlib length -1", Kind::Raw, Record().rawHead().i32(3).i32(2).i32(-1).bytes(kTwoShorts).done()},
        {"zlib length 2^31-1", Kind::Raw, Record().rawHead().i32(3).i32(2).i32(kMax).bytes(kTwoShorts).done()},
        {"zlib length beyond the file", Kind::Raw, Record().rawHead().i32(3).i32(2).i32(100).bytes(kTwoShorts).done()},
        {"zlib stream short of the count", Kind::Raw, Record().rawHead().i32(3).i32(3).i32(15).bytes(kTwoShorts).done()},
        {"zlib stream longer than the count", Kind::Raw,
         Record().rawHead().i32(3).i32(1).i32(15).bytes(kTwoShorts).done()},
        {"zlib stream with a wrong checksum", Kind::Raw,
         Record().rawHead().i32(3).i32(2).i32(15).bytes(corrupted(kTwoShorts, 13)).done()},
        {"zlib stream with a bad header", Kind::Raw,
         Record().rawHead().i32(3).i32(2).i32(15).bytes(corrupted(kTwoShorts, 0)).done()},
        {"zlib stream cut inside", Kind::Raw,
         Record().rawHead().i32(3).i32(2).i32(10).bytes(Bytes(kTwoShorts.begin(), kTwoShorts.begin() + 10)).done()},
        {"padded start -1", Kind::Padded, Record().append(kChannel).i32(-1).i32(1).f64(0.0).done()},
        {"padded end past the samples", Kind::Padded, Record().append(kChannel).i32(0).i32(2).f64(0.0).done()},
        {"padded start after end", Kind::Padded, Record().append(kChannel).i32(1).i32(0).f64(0.0).done()},
        {"padded zero offset NaN", Kind::Padded,
         Record().append(kChannel).i32(0).i32(1).f64(std::numeric_limits<double>::quiet_NaN()).done()},
        {"padded zero offset infinite", Kind::Padded,
         Record().append(kChannel).i32(0).i32(1).f64(-std::numeric_limits<double>::infinity()).done()},
        {"padded channel of wave type 0x80", Kind::Padded,
         Record().rawHead(0, 500.0f, 0x80).i32(0).i32(2).i16s({1, 2}).i32(0).i32(1).f64(0.0).done()},
        {"processed record of another kind", Kind::Processed,
         Record().processedHead(0).i32(3).i32(1).i32(19).bytes(kOneDouble).done()},
        {"processed wave type -1", Kind::Processed,
         Record().processedHead(2, 255).i32(3).i32(1).i32(19).bytes(kOneDouble).done()},
        {"processed steps -1", Kind::Processed, Record().processedHead(2, 1, -1).i32(3).i32(1).i32(19).done()},
        {"processed steps 2^31", Kind::Processed, Record().processedHead(2, 1, kMin).done()},
        {"processed steps beyond the file", Kind::Processed, Record().processedHead(2, 1, 1000000).i32(2).done()},
        {"processed code 0", Kind::Processed, Record().processedHead().i32(0).i32(1).i32(19).bytes(kOneDouble).done()},
        {"processed code 1", Kind::Processed, Record().processedHead().i32(1).i32(1).i32(19).bytes(kOneDouble).done()},
        {"processed stream short of the count", Kind::Processed,
         Record().processedHead().i32(3).i32(2).i32(19).bytes(kOneDouble).done()},
        {"processed sample NaN", Kind::Processed, Record().processedHead().i32(3).i32(1).i32(19).bytes(kOneNaN).done()},
        {"processed sample infinite", Kind::Processed,
         Record().processedHead().i32(3).i32(1).i32(19).bytes(kOneInfinity).done()},
        {"processed count 2^31-1", Kind::Processed,
         Record().processedHead().i32(3).i32(kMax).i32(19).bytes(kOneDouble).done()},
        {"multiple code 2", Kind::Multiple, Record().i32(2).i32(1).append(kChannel).done()},
        {"multiple count -1", Kind::Multiple, Record().i32(1).i32(-1).append(kChannel).done()},
        {"multiple count 2^31", Kind::Multiple, Record().i32(0).i32(kMin).append(kChannel).done()},
        {"multiple count beyond the file", Kind::Multiple, Record().i32(1).i32(1000).append(kChannel).done()},
        {"multiple channels of other sizes", Kind::Multiple,
         Record().i32(1).i32(2).append(kChannel).append(kShortChannel).done()},
        {"multiple channels of other rates", Kind::Multiple,
         Record().i32(0).i32(2).append(kChannel).append(kSlowChannel).done()},
        {"multiple channel of wave type 0x80", Kind::Multiple,
         Record().i32(1).i32(2).append(kChannel).rawHead(0, 500.0f, 0x80).i32(0).i32(2).i16s({1, 2}).done()},
        {"multiple channel with the text code", Kind::Multiple,
         Record().i32(1).i32(2).append(kChannel).rawHead().i32(1).i32(1).bytes({'0'}).done()},
    };
    // Every case runs with the size known and hidden, so a reader that rejects counts against the
    // known size must also refuse when only reading reveals the end.
    for (const Case& lCase : lCases)
        for (bool lKnowsSize : {true, false})
            EXPECT_FALSE(readsSoundly(lCase.kind, lCase.bytes, lKnowsSize, lCase.name))
                << lCase.name << (lKnowsSize ? "" : " (size unknown)");
}

TEST_F(DamagedWaveform, TheSoundCasesAboveReadWhole)
{
    // The same builders without damage, so the table above fails for its
    // damage and not for a builder fault.
    const Bytes kChannel = Record().rawHead().i32(0).i32(2).i16s({1, 2}).done();
    // If any of these fails, the builders rather than the damage could explain the failures in the
    // table above.
    EXPECT_TRUE(readsSoundly(Kind::Raw, kChannel, true, "plain"));
    // 0x7F is accepted here while 0x80 is refused in the damaged table.
    EXPECT_TRUE(readsSoundly(Kind::Raw, Record().rawHead(0, 500.0f, 0x7F).i32(0).i32(2).i16s({1, 2}).done(), true,
                             "highest wave type"));
    // Only the low byte of the wave type counts.
    EXPECT_TRUE(readsSoundly(Kind::Raw, Record().rawHead(0, 500.0f, 0x105).i32(0).i32(2).i16s({1, 2}).done(), true,
                             "wave type in the low byte"));
    // Count 2 matches the two samples of kTwoShorts and length 15 its 15 bytes.
    EXPECT_TRUE(readsSoundly(Kind::Raw, Record().rawHead().i32(3).i32(2).i32(15).bytes(kTwoShorts).done(), true, "zlib"));
    EXPECT_TRUE(readsSoundly(Kind::Padded, Record().append(kChannel).i32(0).i32(1).f64(0.0).done(), true, "padded"));
    // The one declared step is the int 2 after the start time; then code 3, count 1, length 19 and
    // the 19-byte kOneDouble stream follow.
    EXPECT_TRUE(readsSoundly(Kind::Processed, Record().processedHead(2, 1, 1).i32(2).i32(3).i32(1).i32(19).bytes(kOneDouble).done(),
                             true, "processed"));
    // Two identical channels, same size and rate, unlike the multiple cases refused above.
    EXPECT_TRUE(readsSoundly(Kind::Multiple, Record().i32(1).i32(2).append(kChannel).append(kChannel).done(), true,
                             "multiple"));
}

TEST_F(DamagedWaveform, ADamagedRecordKeepsNoSamples)
{
    // Damage after the sample block must not leave a record that looks sound
    // to whoever holds it, whatever the source says.
    const Bytes kChannel = Record().rawHead().i32(0).i32(2).i16s({1, 2}).done();
    // kChannel followed by start index 0, end index 1 and zero offset 0.5; the cuts below are
    // measured from kChannel's end.
    const Bytes kPadded = Record().append(kChannel).i32(0).i32(1).f64(0.5).done();
    // pKeep must not exceed kPadded's size. For example, kChannel.size() + 2 keeps half of the
    // start index and kChannel.size() + 6 half of the end index.
    const auto lCut = [&](std::size_t pKeep) { return Bytes(kPadded.begin(), kPadded.begin() + static_cast<long>(pKeep)); };
    struct Case {
        const char* name;
        Kind kind;
        Bytes bytes;
    };
    const Case lCases[] = {
        {"padded without its trailing fields", Kind::Padded, kChannel},
        {"padded cut in the start index", Kind::Padded, lCut(kChannel.size() + 2)},
        {"padded cut in the end index", Kind::Padded, lCut(kChannel.size() + 6)},
        {"padded cut in the zero offset", Kind::Padded, lCut(kPadded.size() - 1)},
        {"padded end past the samples", Kind::Padded, Record().append(kChannel).i32(0).i32(2).f64(0.0).done()},
        {"padded zero offset NaN", Kind::Padded,
         Record().append(kChannel).i32(0).i32(1).f64(std::numeric_limits<double>::quiet_NaN()).done()},
        {"raw wave type 0x80", Kind::Raw, Record().rawHead(0, 500.0f, 0x80).i32(0).i32(2).i16s({1, 2}).done()},
        {"processed sample NaN", Kind::Processed, Record().processedHead().i32(3).i32(1).i32(19).bytes(kOneNaN).done()},
    };
    for (const Case& lCase : lCases) {
        for (bool lKnowsSize : {true, false}) {
            // Labels every failure in this iteration with the case and whether the size was
            // hidden.
            SCOPED_TRACE(std::string(lCase.name) + (lKnowsSize ? "" : " (size unknown)"));
            quarn::MemorySource lSource(lCase.bytes, lKnowsSize);
            quarn::AssertionCapture lCapture;
            bool lRecordValid = true;
            // Both the record and the source are checked, since whoever holds the record may never
            // see the source.
            EXPECT_NO_THROW({
                switch (lCase.kind) {
                case Kind::Raw:
                    // valid() is asked of the temporary before it is destroyed at the end of the
                    // statement.
                    lRecordValid = RawWaveform(lSource).valid();
                    break;
                case Kind::Padded:
                    lRecordValid = PaddedRawWaveform(lSource).valid();
                    break;
                // Covers the processed cases; no multiple case is in this table.
                default:
                    lRecordValid = Waveform(lSource).valid();
                    break;
                }
            });
            EXPECT_FALSE(lSource.valid());
            EXPECT_FALSE(lRecordValid);
        }
    }
    // The whole padded record still reads, with its three fields.
    quarn::MemorySource lSource(kPadded);
    const PaddedRawWaveform lWhole(lSource);
    ASSERT_TRUE(lSource.valid());
    ASSERT_TRUE(lWhole.valid());
    // Size 2 comes from kChannel's two samples; end index 1 and zero offset 0.5 from the trailing
    // fields.
    EXPECT_EQ(lWhole.size(), 2);
    EXPECT_EQ(lWhole.endIndex(), 1);
    EXPECT_EQ(lWhole.zeroOffset().value(), 0.5);
}

TEST_F(DamagedWaveform, EveryTruncationOfASmallFileIsDamaged)
{
    // Three records written back to back by the classes' own writers, so the readers are tried on
    // exactly what the writers produce.
    quarn::MemorySink lSink;
    PaddedRawWaveform lPadded(rawOf({1, 2, 3, 4, 5, 6}), 1, 4, Sample(0.5));
    lPadded.write(lSink);
    Waveform lProcessed(std::vector<Sample>{1.0, 2.0, 3.0}, quarn::hertz(100.0f), {}, kStart, 0);
    lProcessed.write(lSink);
    MultipleChannelRawWaveform lMulti({rawOf({1, 2}), rawOf({3, 4})}, 0);
    // The default strategy writes its own code first, which the Multiple branch of readRecord
    // reads back.
    fFactory.internalCreateDefaultMultipleStrategy(lMulti)->write(lSink);
    const Bytes lFile = lSink.bytes();

    const auto lReadAll = [&](const Bytes& pBytes, bool pKnowsSize) {
        quarn::MemorySource lSource(pBytes, pKnowsSize);
        quarn::AssertionCapture lCapture;
        EXPECT_NO_THROW({
            readRecord(Kind::Padded, lSource, fFactory);
            readRecord(Kind::Processed, lSource, fFactory);
            readRecord(Kind::Multiple, lSource, fFactory);
        });
        // On the whole file, the position check proves the three readers consume exactly the
        // written bytes; on a prefix, too few bytes remain, so it must end with the source invalid
        // or the position short.
        return lSource.valid() && lSource.position() == pBytes.size();
    };
    // Stops the test if the whole file fails, since every cut would then fail for the wrong
    // reason.
    ASSERT_TRUE(lReadAll(lFile, true));
    // Every prefix from empty up to one byte short, each with size known and hidden.
    for (std::size_t lCut = 0; lCut < lFile.size(); ++lCut)
        for (bool lKnowsSize : {true, false})
            EXPECT_FALSE(lReadAll(Bytes(lFile.begin(), lFile.begin() + static_cast<std::ptrdiff_t>(lCut)), lKnowsSize))
                << "cut at " << lCut;
}

// Serializes one waveform into a fresh sink and returns its bytes, for byte-by-byte comparison.
Bytes written(RawWaveform& pWave)
{
    quarn::MemorySink lSink;
    pWave.write(lSink);
    return lSink.bytes();
}

// A record read with its samples left packed: what can be checked without
// inflating is checked at once, the stream when it is unpacked. A stream
// found damaged then leaves no samples, and the record still writes the
// bytes it was read from.
TEST_F(DamagedWaveform, APackedRecordChecksItsStreamWhenUnpacked)
{
    const std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    // A raw record with code 3 where each case varies the count, the length or the stream.
    const auto zlib = [](std::int32_t pCount, std::int32_t pLength, const Bytes& pStream) {
        return Record().rawHead().i32(3).i32(pCount).i32(pLength).bytes(pStream).done();
    };
    const auto readPacked = [](const Bytes& pBytes, bool pKnowsSize) {
        quarn::MemorySource lSource(pBytes, pKnowsSize);
        // WhenNeeded leaves the stream packed; the source state is taken before lSource goes out
        // of scope, and the wave is returned by value with it.
        RawWaveform lWave(lSource, RawWaveform::Unpacking::WhenNeeded);
        return std::make_pair(lSource.valid(), lWave);
    };
    const struct {
        const char* name;
        Bytes bytes;
    } kRefusedAtOnce[] = {
        {"count -1", zlib(-1, 15, kTwoShorts)},
        {"count 2^31-1", zlib(kMax, 15, kTwoShorts)},
        {"count no stream of this length holds", zlib(1000000, 15, kTwoShorts)},
        {"length -1", zlib(2, -1, kTwoShorts)},
        {"length beyond the file", zlib(2, 100, kTwoShorts)},
    };
    // Count, length and bytes left show these damages without inflating, so the read itself must
    // fail with the size known or hidden.
    for (const auto& lCase : kRefusedAtOnce)
        for (bool lKnowsSize : {true, false}) {
            SCOPED_TRACE(std::string(lCase.name) + (lKnowsSize ? "" : " (size unknown)"));
            const auto [lSound, lWave] = readPacked(lCase.bytes, lKnowsSize);
            EXPECT_FALSE(lSound);
            EXPECT_FALSE(lWave.valid());
        }

    const struct {
        const char* name;
        Bytes bytes;
    } kRefusedWhenUnpacked[] = {
        {"short of the count", zlib(3, 15, kTwoShorts)},
        {"longer than the count", zlib(1, 15, kTwoShorts)},
        // Every sample inflates before the checksum is met.
        {"wrong checksum", zlib(2, 15, corrupted(kTwoShorts, 13))},
        {"bad header", zlib(2, 15, corrupted(kTwoShorts, 0))},
        {"cut inside", zlib(2, 10, Bytes(kTwoShorts.begin(), kTwoShorts.begin() + 10))},
    };
    // Run with the size known only: the read must succeed and leave the damage to unpack.
    for (const auto& lCase : kRefusedWhenUnpacked) {
        SCOPED_TRACE(lCase.name);
        auto [lSound, lWave] = readPacked(lCase.bytes, true);
        ASSERT_TRUE(lSound);
        ASSERT_TRUE(lWave.valid());
        EXPECT_TRUE(lWave.isPacked());
        // The count from the record's header, reported before anything is inflated.
        const int lCount = lWave.size();
        // A failed unpack must leave the record as it was: still packed, no samples, the same size
        // and the same written bytes.
        EXPECT_FALSE(lWave.unpack());
        EXPECT_TRUE(lWave.isPacked());
        EXPECT_EQ(lWave.data(), nullptr) << "no part of the samples";
        EXPECT_EQ(lWave.size(), lCount);
        EXPECT_EQ(written(lWave), lCase.bytes);
        // Read at once, the same record is damaged.
        EXPECT_FALSE(readsSoundly(Kind::Raw, lCase.bytes, true, lCase.name));
    }

    // A sound stream unpacks to the samples read at once and writes as they do.
    const Bytes lSound = zlib(2, 15, kTwoShorts);
    // Read with the size hidden, so a packed read does not need the size known.
    auto [lRead, lPacked] = readPacked(lSound, false);
    ASSERT_TRUE(lRead);
    EXPECT_TRUE(lPacked.isPacked());
    EXPECT_EQ(lPacked.size(), 2);
    EXPECT_EQ(lPacked.data(), nullptr);
    // Copied while still packed, so unpacking lPacked afterwards must leave the copy untouched.
    const RawWaveform lCopy(lPacked);
    quarn::MemorySource lSource(lSound);
    RawWaveform lAtOnce(lSource);
    ASSERT_TRUE(lSource.valid());
    ASSERT_TRUE(lPacked.unpack());
    EXPECT_FALSE(lPacked.isPacked());
    // The two values kTwoShorts holds, per its comment.
    EXPECT_EQ(std::vector<std::int32_t>({lPacked[0].value(), lPacked[1].value()}), std::vector<std::int32_t>({1, -2}));
    EXPECT_TRUE(lCopy.isPacked()) << "a copy unpacks on its own";
    RawWaveform lCopyToWrite(lCopy);
    // The copy is still packed and lPacked now unpacked, so both ways of writing must give the
    // bytes of the record read at once.
    EXPECT_EQ(written(lCopyToWrite), written(lAtOnce));
    EXPECT_EQ(written(lPacked), written(lAtOnce));
}

} // namespace
