// Waveform records through the product's storage factory: hand-written
// fixtures pin the layouts, round trips pin reader and writer together.

#include "Diagnostic/Common/Model/MultipleChannelRawWaveform.h"
#include "Diagnostic/Common/Model/PaddedRawWaveform.h"
#include "Diagnostic/Common/Model/Waveform.h"
#include "External/DefaultWaveformStorageStrategyFactory.h"
#include "External/ZlibBlock.h"
#include "Support/Bytes.h"
#include "Support/CoreFakes.h"
#include "Support/Hertz.h"
#include "Support/MemorySink.h"
#include "Support/MemorySource.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace {

using quarn::bytesOf;
using Bytes = std::vector<std::uint8_t>;

// The same start time is used by rawOf and by every record built here, so the hand-written
// fixtures can embed kStartHex.
const DateTime kStart(2003, 3, 5, 14, 30, 15);
// 2003-03-05 14:30:15 as six int16.
const char* const kStartHex = "D3 07 03 00 05 00 0E 00 1E 00 0F 00";

class WaveformStorage : public ::testing::Test {
protected:
    quarn::CoreFakes fFakes;
    // The defaults asserted in FactoryDefaultsAndUnknownCodes are 3 for raw, 3 for processed and 1
    // for multiple-channel waveforms: the same values in the same order as these arguments.
    DefaultWaveformStorageStrategyFactory fFactory{3, 3, 1};
};

// Builds a raw waveform from int32 values at kStart; values outside int16 are kept here and
// narrowed only when stored.
RawWaveform rawOf(const std::vector<std::int32_t>& pValues, float pRate = 500.0f, char pType = 5)
{
    return RawWaveform(std::vector<RawSample>(pValues.begin(), pValues.end()), quarn::hertz(pRate), pType, kStart);
}

std::vector<std::int32_t> valuesOf(const RawWaveform& pWave)
{
    std::vector<std::int32_t> lValues;
    for (int i = 0; i < pWave.size(); ++i)
        lValues.push_back(pWave[i].value());
    return lValues;
}

std::vector<double> valuesOf(const Waveform& pWave)
{
    std::vector<double> lValues;
    for (int i = 0; i < pWave.size(); ++i)
        lValues.push_back(pWave[i].value());
    return lValues;
}

// Reads an int32 in host byte order; memcpy avoids an unaligned access at odd offsets.
std::int32_t int32At(const Bytes& pBytes, std::size_t pOffset)
{
    std::int32_t lValue;
    std::memcpy(&lValue, pBytes.data() + pOffset, 4);
    return lValue;
}

// The content of a code-3 block starting at pOffset (just after the code).
Bytes inflatedBlock(const Bytes& pBytes, std::size_t pOffset, std::size_t pElementSize)
{
    const std::int32_t lCount = int32At(pBytes, pOffset);
    const std::int32_t lLength = int32At(pBytes, pOffset + 4);
    // The block must end the record, and inflating must give exactly N times the element size.
    EXPECT_EQ(pOffset + 8 + static_cast<std::size_t>(lLength), pBytes.size());
    Bytes lContent(static_cast<std::size_t>(lCount) * pElementSize);
    EXPECT_TRUE(quarn::ZlibBlock::inflateExactly(pBytes.data() + pOffset + 8, static_cast<std::size_t>(lLength),
                                                 lContent.data(), lContent.size()));
    return lContent;
}

// Writes any record or strategy to memory and returns the bytes.
template <class T>
Bytes written(T& pRecord)
{
    quarn::MemorySink lSink;
    pRecord.write(lSink);
    return lSink.bytes();
}

TEST_F(WaveformStorage, HandWrittenRawRecordWithPlainSamples)
{
    // kind 0, wave type 5, 500 Hz, start, code 0, three samples 1, -2, 4464.
    const Bytes lFile = bytesOf(std::string("00 00 00 00 05 00 00 00 00 00 FA 43 ") + kStartHex +
                                " 00 00 00 00 03 00 00 00 01 00 FE FF 70 11");
    quarn::MemorySource lSource(lFile);
    RawWaveform lWave(lSource);
    ASSERT_TRUE(lSource.valid());
    // The reader consumes the whole record, no more and no less.
    EXPECT_EQ(lSource.position(), lFile.size());
    EXPECT_EQ(valuesOf(lWave), (std::vector<std::int32_t>{1, -2, 4464}));
    EXPECT_EQ(lWave.samplingRate().value(), 500.0f);
    EXPECT_EQ(lWave.waveType(), 5);
    EXPECT_TRUE(lWave.startTime().sameDate(kStart));
    EXPECT_EQ(lWave.startTime().second(), 15);
    // Reading code-0 samples sets no compression ratio; only writing with code 3 does, as the end
    // of this test shows.
    EXPECT_FALSE(lWave.hasCompressionRatio());

    // Written again it carries the default code 3 with the same samples.
    const Bytes lAgain = written(lWave);
    // The first 24 bytes, from the kind through the start time, come back unchanged.
    EXPECT_EQ(Bytes(lAgain.begin(), lAgain.begin() + 24), Bytes(lFile.begin(), lFile.begin() + 24));
    EXPECT_EQ(int32At(lAgain, 24), 3);
    EXPECT_EQ(int32At(lAgain, 28), 3);
    // At offset 28 follow N = 3 and the deflated stream, which inflates to the same int16 samples.
    EXPECT_EQ(inflatedBlock(lAgain, 28, 2), bytesOf("01 00 FE FF 70 11"));
    EXPECT_TRUE(lWave.hasCompressionRatio());
}

TEST_F(WaveformStorage, HandWrittenRawRecordWithDeflatedSamples)
{
    // A zlib stream of one stored block holding the int16 values 1 and -2.
    const Bytes lFile = bytesOf(std::string("00 00 00 00 01 00 00 00 00 00 7A 44 ") + kStartHex +
                                " 03 00 00 00 02 00 00 00 0F 00 00 00"
                                " 78 01 01 04 00 FB FF 01 00 FE FF 03 03 01 FF");
    quarn::MemorySource lSource(lFile);
    const RawWaveform lWave(lSource);
    ASSERT_TRUE(lSource.valid());
    EXPECT_EQ(lSource.position(), lFile.size());
    EXPECT_EQ(valuesOf(lWave), (std::vector<std::int32_t>{1, -2}));
    EXPECT_EQ(lWave.samplingRate().value(), 1000.0f);
}

TEST_F(WaveformStorage, HandWrittenPaddedRecord)
{
    const Bytes lFile = bytesOf(std::string("00 00 00 00 00 00 00 00 00 00 FA 43 ") + kStartHex +
                                " 00 00 00 00 04 00 00 00 01 00 02 00 03 00 04 00"
                                " 01 00 00 00 02 00 00 00 00 00 00 00 00 00 E0 3F");
    quarn::MemorySource lSource(lFile);
    PaddedRawWaveform lWave(lSource);
    ASSERT_TRUE(lSource.valid());
    EXPECT_EQ(lSource.position(), lFile.size());
    EXPECT_EQ(valuesOf(lWave), (std::vector<std::int32_t>{1, 2, 3, 4}));
    EXPECT_EQ(lWave.startIndex(), 1);
    EXPECT_EQ(lWave.endIndex(), 2);
    EXPECT_EQ(lWave.zeroOffset().value(), 0.5);

    const Bytes lAgain = written(lWave);
    // Rewriting recompresses the samples, so only the last 16 bytes, which follow the samples, are
    // compared, and they must be unchanged.
    EXPECT_EQ(Bytes(lAgain.end() - 16, lAgain.end()), Bytes(lFile.end() - 16, lFile.end()));
}

TEST_F(WaveformStorage, HandWrittenProcessedRecord)
{
    // kind 2, wave type 1, 250 Hz, transforms 2 and 10, start, code 3, one
    // double 1.0 in a stored block.
    const Bytes lFile = bytesOf(std::string("02 00 00 00 01 00 00 00 00 00 7A 43 02 00 00 00 02 00 00 00 0A 00 00 00 ") +
                                kStartHex + " 03 00 00 00 01 00 00 00 13 00 00 00"
                                            " 78 01 01 08 00 F7 FF 00 00 00 00 00 00 F0 3F 02 27 01 30");
    quarn::MemorySource lSource(lFile);
    Waveform lWave(lSource);
    ASSERT_TRUE(lSource.valid());
    EXPECT_EQ(lSource.position(), lFile.size());
    EXPECT_EQ(valuesOf(lWave), (std::vector<double>{1.0}));
    EXPECT_EQ(lWave.waveType(), 1);
    EXPECT_EQ(lWave.samplingRate().value(), 250.0f);
    // The two processing entries follow the rate in the head, before the start time.
    ASSERT_EQ(lWave.processingInfo().size(), 2);
    EXPECT_EQ(lWave.processingInfo()[0], 2);
    EXPECT_EQ(lWave.processingInfo()[1], 10);

    const Bytes lAgain = written(lWave);
    // The head runs for forty bytes, up to and including the code, and the block after it inflates
    // to the single double.
    EXPECT_EQ(Bytes(lAgain.begin(), lAgain.begin() + 40), Bytes(lFile.begin(), lFile.begin() + 40));
    EXPECT_EQ(inflatedBlock(lAgain, 40, 8), bytesOf("00 00 00 00 00 00 F0 3F"));
}

TEST_F(WaveformStorage, HandWrittenFirstDifferencesBlock)
{
    // code 1, two channels stored with raw code 0 as differences.
    const std::string lHead = std::string("00 00 00 00 00 00 00 00 00 00 FA 43 ") + kStartHex + " 00 00 00 00 04 00 00 00 ";
    const Bytes lFile = bytesOf("02 00 00 00 " + lHead + "0A 00 02 00 FF FF 00 00 " + lHead + "00 00 01 00 01 00 01 00");
    MultipleChannelRawWaveform lWave;
    quarn::MemorySource lSource(lFile);
    // The strategy is given the bytes after the code, so the file begins with whatever follows the
    // code.
    fFactory.internalCreateExplicitMultipleStrategy(1, lWave)->read(lSource);
    ASSERT_TRUE(lSource.valid());
    ASSERT_EQ(lWave.nChannels(), 2);
    // The stored values are differences, and reading restores the running sums: for channel 0, the
    // differences 10, 2, -1, 0 become 10, 12, 11, 11.
    EXPECT_EQ(valuesOf(lWave[0]), (std::vector<std::int32_t>{10, 12, 11, 11}));
    EXPECT_EQ(valuesOf(lWave[1]), (std::vector<std::int32_t>{0, 1, 2, 3}));
}

TEST_F(WaveformStorage, RecordsRoundTripByteForByte)
{
    // Includes both int16 extremes and a run of repeated values.
    RawWaveform lRaw = rawOf({0, 1, -1, 300, -32768, 32767, 12, 12, 12});
    const Bytes lRawBytes = written(lRaw);
    quarn::MemorySource lRawSource(lRawBytes);
    RawWaveform lRawRead(lRawSource);
    ASSERT_TRUE(lRawSource.valid());
    EXPECT_EQ(valuesOf(lRawRead), valuesOf(lRaw));
    // A record that was just read has no ratio, yet rewriting it reproduces every byte.
    EXPECT_FALSE(lRawRead.hasCompressionRatio());
    EXPECT_EQ(written(lRawRead), lRawBytes);

    PaddedRawWaveform lPadded(rawOf({5, 6, 7, 8, 9}), 1, 3, Sample(0.25));
    const Bytes lPaddedBytes = written(lPadded);
    quarn::MemorySource lPaddedSource(lPaddedBytes);
    PaddedRawWaveform lPaddedRead(lPaddedSource);
    ASSERT_TRUE(lPaddedSource.valid());
    EXPECT_EQ(written(lPaddedRead), lPaddedBytes);

    WaveformProcessingInfo lInfo;
    lInfo.append(15);
    Waveform lProcessed(std::vector<Sample>{1.5, -2.25, 1e300}, quarn::hertz(333.25f), lInfo, kStart, 2);
    const Bytes lProcessedBytes = written(lProcessed);
    quarn::MemorySource lProcessedSource(lProcessedBytes);
    Waveform lProcessedRead(lProcessedSource);
    ASSERT_TRUE(lProcessedSource.valid());
    EXPECT_EQ(written(lProcessedRead), lProcessedBytes);

    // Both multiple-channel codes must round-trip.
    for (unsigned char lCode : {0, 1}) {
        MultipleChannelRawWaveform lMulti({rawOf({1, 5, 2}), rawOf({-7, 0, 9})}, 3);
        const Bytes lMultiBytes = written(*fFactory.internalCreateExplicitMultipleStrategy(lCode, lMulti));
        MultipleChannelRawWaveform lMultiRead;
        quarn::MemorySource lMultiSource(lMultiBytes);
        EXPECT_EQ(int32At(lMultiBytes, 0), lCode);
        // The written bytes start with the code, which the strategy's read does not consume, so
        // the test reads it first.
        lMultiSource.readInt();
        fFactory.internalCreateExplicitMultipleStrategy(lCode, lMultiRead)->read(lMultiSource);
        ASSERT_TRUE(lMultiSource.valid()) << int(lCode);
        EXPECT_EQ(written(*fFactory.internalCreateExplicitMultipleStrategy(lCode, lMultiRead)), lMultiBytes);
    }
}

// Only the low 16 bits are stored and read back as signed: 70000 - 65536 = 4464, 40000 - 65536 =
// -25536, and -70000 + 65536 = -4464.
TEST_F(WaveformStorage, RawSamplesKeepTheirLow16Bits)
{
    const std::vector<std::int32_t> lValues{70000, -5, 40000, -32768, 32767, -70000};
    const std::vector<std::int32_t> lExpected{4464, -5, -25536, -32768, 32767, -4464};
    // Both raw codes, plain and deflated, narrow the values the same way.
    for (unsigned char lCode : {0, 3}) {
        RawWaveform lWave = rawOf(lValues);
        quarn::MemorySink lSink;
        fFactory.internalCreateExplicitStrategy(lCode, lWave)->write(lSink);
        quarn::MemorySource lSource(lSink.bytes());
        // The strategy writes its code before the samples.
        ASSERT_EQ(lSource.readInt(), lCode);
        RawWaveform lRead = rawOf({});
        fFactory.internalCreateExplicitStrategy(lCode, lRead)->read(lSource);
        ASSERT_TRUE(lSource.valid());
        EXPECT_EQ(valuesOf(lRead), lExpected) << int(lCode);
    }
}

TEST_F(WaveformStorage, ProcessedSamplesRoundTripBitForBit)
{
    // Signed zeros, a subnormal, the largest double, a tiny negative value and a NaN check that
    // storage keeps exact bit patterns.
    const std::vector<double> lValues{0.0, -0.0, 1.0 / 3.0, std::numeric_limits<double>::denorm_min(),
                                      std::numeric_limits<double>::max(), FLT_MAX, -1e-300,
                                      std::numeric_limits<double>::quiet_NaN()};
    Waveform lWave(std::vector<Sample>(lValues.begin(), lValues.end()), quarn::hertz(100.0f), {}, kStart, 0);
    const Bytes lBytes = written(lWave);
    // The storage keeps every bit, NaN included; the record reader then
    // refuses the NaN as damage.
    quarn::MemorySource lSource(lBytes);
    const Waveform lRecord(lSource);
    EXPECT_FALSE(lSource.valid());
    EXPECT_FALSE(lRecord.valid());

    // The samples block after the 28 bytes of the record's head.
    quarn::MemorySource lBlock(Bytes(lBytes.begin() + 28, lBytes.end()));
    ASSERT_EQ(lBlock.readInt(), 3);
    Waveform lRead(std::vector<Sample>{}, quarn::hertz(100.0f), {}, kStart, 0);
    // Reading the block on its own bypasses the record reader's NaN check.
    fFactory.internalCreateExplicitWaveStrategy(3, lRead)->read(lBlock);
    ASSERT_TRUE(lBlock.valid());
    EXPECT_EQ(lBlock.remaining(), 0u);
    const std::vector<double> lReadValues = valuesOf(lRead);
    ASSERT_EQ(lReadValues.size(), lValues.size());
    // memcmp compares bits, because == would call NaN unequal to itself and -0.0 equal to 0.0.
    EXPECT_EQ(std::memcmp(lReadValues.data(), lValues.data(), lValues.size() * sizeof(double)), 0);
}

// The reader inflates 256 KiB at a time: blocks of whole pieces, a piece and
// one element, and several pieces read back exactly, and the same stream under
// a count one element off, or cut in a later piece, is refused with nothing
// kept.
TEST_F(WaveformStorage, LongBlocksReadWholeAndRefuseACountOffByOne)
{
    // Takes the bytes by value and returns a copy with the int32 at pOffset replaced.
    const auto lPatched = [](Bytes pBytes, std::size_t pOffset, std::int32_t pValue) {
        std::memcpy(pBytes.data() + pOffset, &pValue, 4);
        return pBytes;
    };
    // After the code: N at 4, L at 8, the stream from 12.
    const auto lDamaged = [&](const Bytes& pBlock, std::int32_t pCount) {
        const std::int32_t lLength = int32At(pBlock, 8);
        Bytes lCut = lPatched(pBlock, 8, lLength / 2);
        lCut.resize(12 + static_cast<std::size_t>(lLength / 2));
        // Makes three damaged copies: the count one too low, the count one too high, and L halved
        // with the stream cut to match.
        return std::vector<Bytes>{lPatched(pBlock, 4, pCount - 1), lPatched(pBlock, 4, pCount + 1), lCut};
    };
    std::uint32_t lNoise = 7;
    // A linear congruential generator seeded with 7, so the data is the same on every run.
    const auto lNext = [&] { return lNoise = lNoise * 1664525u + 1013904223u; };

    // 131072 int16 samples fill exactly 256 KiB, so the counts sit one below, exactly at, one
    // above, and one past two whole pieces.
    for (const std::int32_t lCount : {131071, 131072, 131073, 2 * 131072 + 1}) {
        std::vector<std::int32_t> lValues(static_cast<std::size_t>(lCount));
        for (std::int32_t& lValue : lValues)
            lValue = static_cast<std::int16_t>(lNext() >> 20); // a narrow spread, as electrodes give
        RawWaveform lWave = rawOf(lValues);
        const Bytes lBlock = written(*fFactory.internalCreateExplicitStrategy(3, lWave));
        {
            quarn::MemorySource lSource(lBlock);
            lSource.readInt();
            RawWaveform lRead = rawOf({});
            fFactory.internalCreateExplicitStrategy(3, lRead)->read(lSource);
            ASSERT_TRUE(lSource.valid()) << lCount;
            EXPECT_EQ(lSource.position(), lBlock.size());
            EXPECT_EQ(valuesOf(lRead), lValues) << lCount;
        }
        for (const Bytes& lBytes : lDamaged(lBlock, lCount)) {
            quarn::MemorySource lSource(lBytes);
            lSource.readInt();
            RawWaveform lRead = rawOf({});
            fFactory.internalCreateExplicitStrategy(3, lRead)->read(lSource);
            EXPECT_FALSE(lSource.valid()) << lCount;
            // A refused block leaves the waveform with no samples.
            EXPECT_EQ(lRead.size(), 0) << lCount;
        }
    }

    // For doubles a piece holds 32768 samples, since 32768 × 8 = 262144 bytes; the counts probe
    // the same edges, and the last one spans three pieces plus five samples.
    for (const std::int32_t lCount : {32767, 32768, 32769, 3 * 32768 + 5}) {
        std::vector<Sample> lValues(static_cast<std::size_t>(lCount));
        for (Sample& lValue : lValues)
            lValue = Sample(static_cast<double>(lNext()) / 4096.0);
        Waveform lWave(lValues, quarn::hertz(100.0f), {}, kStart, 0);
        const Bytes lBlock = written(*fFactory.internalCreateExplicitWaveStrategy(3, lWave));
        {
            quarn::MemorySource lSource(lBlock);
            lSource.readInt();
            Waveform lRead(std::vector<Sample>{}, quarn::hertz(100.0f), {}, kStart, 0);
            fFactory.internalCreateExplicitWaveStrategy(3, lRead)->read(lSource);
            ASSERT_TRUE(lSource.valid()) << lCount;
            EXPECT_EQ(lSource.position(), lBlock.size());
            EXPECT_EQ(valuesOf(lRead), valuesOf(lWave)) << lCount;
        }
        for (const Bytes& lBytes : lDamaged(lBlock, lCount)) {
            quarn::MemorySource lSource(lBytes);
            lSource.readInt();
            Waveform lRead(std::vector<Sample>{}, quarn::hertz(100.0f), {}, kStart, 0);
            fFactory.internalCreateExplicitWaveStrategy(3, lRead)->read(lSource);
            EXPECT_FALSE(lSource.valid()) << lCount;
            EXPECT_EQ(lRead.size(), 0) << lCount;
        }
    }
}

TEST_F(WaveformStorage, EmptyWaveformIsAnEmptyStreamAndKeepsNoRatio)
{
    RawWaveform lWave = rawOf({});
    const Bytes lBytes = written(lWave);
    // code 3, N 0, L 8: header, empty final block and the checksum of nothing.
    EXPECT_EQ(int32At(lBytes, 24), 3);
    EXPECT_EQ(int32At(lBytes, 28), 0);
    EXPECT_EQ(int32At(lBytes, 32), 8);
    EXPECT_TRUE(inflatedBlock(lBytes, 28, 2).empty());
    // An empty waveform writes a stream but keeps no ratio, since the ratio's divisor, the content
    // length, is zero.
    EXPECT_FALSE(lWave.hasCompressionRatio());

    quarn::MemorySource lSource(lBytes);
    const RawWaveform lRead(lSource);
    ASSERT_TRUE(lSource.valid());
    EXPECT_TRUE(lRead.valid());
    EXPECT_EQ(lRead.size(), 0);
}

TEST_F(WaveformStorage, RatioIsStreamLengthOverContentLength)
{
    std::vector<std::int32_t> lValues;
    for (int i = 0; i < 1000; ++i)
        lValues.push_back((i * 37) % 200 - 100);
    RawWaveform lWave = rawOf(lValues);
    const Bytes lBytes = written(lWave);
    const std::int32_t lLength = int32At(lBytes, 32);
    // The ratio is L over N × 2 bytes: 1000 int16 samples give a divisor of 2000.
    EXPECT_FLOAT_EQ(lWave.compressionRatio(), static_cast<float>(lLength / 2000.0));
    EXPECT_LT(lWave.compressionRatio(), 1.0f);
}

TEST_F(WaveformStorage, TextStorageWritesOneTextWithoutCode)
{
    struct Case {
        std::vector<std::int32_t> values;
        float rate;
        std::string text;
    };
    // Code 1 writes one text holding the count, the rate and then each value, separated by
    // newlines; 333.3333 appears as 333.333, six significant digits.
    const Case lCases[] = {
        {{12, -3}, 500.0f, "2\n500\n12\n-3"},
        {{}, 333.3333f, "0\n333.333"},
        {{7}, 0.5f, "1\n0.5\n7"},
    };
    for (const Case& lCase : lCases) {
        RawWaveform lWave = rawOf(lCase.values, lCase.rate);
        quarn::MemorySink lSink;
        fFactory.internalCreateExplicitStrategy(1, lWave)->write(lSink);
        quarn::MemorySource lSource(lSink.bytes());
        EXPECT_EQ(lSource.readString(), lCase.text);
        // Nothing surrounds the text: there is no leading code and there are no trailing bytes.
        EXPECT_EQ(lSource.remaining(), 0u);
    }
}

TEST_F(WaveformStorage, ACopyWritesItsOwnSamplesAfterTheSourceIsGone)
{
    auto lOriginal = std::make_unique<RawWaveform>(rawOf({1, 2, 3}));
    const Bytes lFirst = written(*lOriginal);
    RawWaveform lCopy(*lOriginal);
    // The copy takes the ratio set by the original's write.
    EXPECT_FLOAT_EQ(lCopy.compressionRatio(), lOriginal->compressionRatio());
    lOriginal.reset();
    lCopy[0] = RawSample(9);
    const Bytes lSecond = written(lCopy);
    // The copy's samples survive the original's destruction, and changing the copy leaves the
    // bytes already written from the original as they were.
    EXPECT_EQ(inflatedBlock(lSecond, 28, 2), bytesOf("09 00 02 00 03 00"));
    EXPECT_EQ(inflatedBlock(lFirst, 28, 2), bytesOf("01 00 02 00 03 00"));

    RawWaveform lAssigned = rawOf({});
    {
        RawWaveform lSource = rawOf({4, 5});
        written(lSource);
        // Assignment from a waveform that has been written must also copy the samples before the
        // source goes out of scope.
        lAssigned = lSource;
    }
    EXPECT_EQ(inflatedBlock(written(lAssigned), 28, 2), bytesOf("04 00 05 00"));
}

TEST_F(WaveformStorage, MultipleChannelRatioIsTheMeanOfItsChannels)
{
    std::vector<std::int32_t> lNoise;
    for (int i = 0; i < 400; ++i)
        lNoise.push_back((i * 7919) % 30011 - 15000);
    MultipleChannelRawWaveform lWave({rawOf(std::vector<std::int32_t>(400, 7)), rawOf(lNoise)}, 1);
    auto lStrategy = fFactory.internalCreateExplicitMultipleStrategy(0, lWave);
    // Before anything is written, the strategy reports -1 for no ratio.
    EXPECT_EQ(lStrategy->compressionRatio(), -1.0f);
    written(*lStrategy);
    const float lFirst = lWave[0].compressionRatio();
    const float lSecond = lWave[1].compressionRatio();
    // The constant channel and the noisy channel give different ratios, so the mean cannot match
    // either one by chance.
    EXPECT_NE(lFirst, lSecond);
    // The mean of the two channel ratios must equal lFirst / 2 + lSecond / 2.
    EXPECT_FLOAT_EQ(lStrategy->compressionRatio(), lFirst / 2 + lSecond / 2);
    EXPECT_FLOAT_EQ(lStrategy->clone()->compressionRatio(), lStrategy->compressionRatio());
}

TEST_F(WaveformStorage, FirstDifferencesAreWrittenAsDifferencesAndRestoredModulo16Bits)
{
    MultipleChannelRawWaveform lWave({rawOf({10, 12, 11, 11}), rawOf({30000, -30000, 32767, -32768})}, 1);
    // The default multiple-channel strategy uses code 1, first differences.
    const Bytes lBytes = written(*fFactory.internalCreateDefaultMultipleStrategy(lWave));
    ASSERT_EQ(int32At(lBytes, 0), 1);
    // The owner's channels are left as they were.
    EXPECT_EQ(valuesOf(lWave[0]), (std::vector<std::int32_t>{10, 12, 11, 11}));

    // Read as plain channels, the records hold the differences.
    quarn::MemorySource lPlain(Bytes(lBytes.begin() + 4, lBytes.end()));
    MultipleChannelRawWaveform lDifferences;
    fFactory.internalCreateExplicitMultipleStrategy(0, lDifferences)->read(lPlain);
    ASSERT_TRUE(lPlain.valid());
    EXPECT_EQ(valuesOf(lDifferences[0]), (std::vector<std::int32_t>{10, 2, -1, 0}));

    quarn::MemorySource lSource(Bytes(lBytes.begin() + 4, lBytes.end()));
    MultipleChannelRawWaveform lRead;
    fFactory.internalCreateExplicitMultipleStrategy(1, lRead)->read(lSource);
    ASSERT_TRUE(lSource.valid());
    EXPECT_EQ(valuesOf(lRead[0]), (std::vector<std::int32_t>{10, 12, 11, 11}));
    // Channel 1's second difference, -30000 - 30000 = -60000, keeps only its low 16 bits, 5536,
    // and the running sum wraps back to -30000 when read, so every original value returns exactly.
    EXPECT_EQ(valuesOf(lRead[1]), (std::vector<std::int32_t>{30000, -30000, 32767, -32768}));
}

TEST_F(WaveformStorage, FactoryDefaultsAndUnknownCodes)
{
    RawWaveform lRaw = rawOf({1});
    Waveform lWave(std::vector<Sample>{1.0}, quarn::hertz(1.0f), {}, kStart, 0);
    MultipleChannelRawWaveform lMulti({rawOf({1})}, 0);
    EXPECT_EQ(int32At(written(*fFactory.internalCreateDefaultStrategy(lRaw)), 0), 3);
    EXPECT_EQ(int32At(written(*fFactory.internalCreateDefaultWaveStrategy(lWave)), 0), 3);
    EXPECT_EQ(int32At(written(*fFactory.internalCreateDefaultMultipleStrategy(lMulti)), 0), 1);
    // Codes without a strategy yield null rather than a fallback: 2 and 255 for raw, 0 for
    // processed and 3 for multiple-channel waveforms.
    EXPECT_EQ(fFactory.internalCreateExplicitStrategy(2, lRaw), nullptr);
    EXPECT_EQ(fFactory.internalCreateExplicitStrategy(255, lRaw), nullptr);
    EXPECT_EQ(fFactory.internalCreateExplicitWaveStrategy(0, lWave), nullptr);
    EXPECT_EQ(fFactory.internalCreateExplicitMultipleStrategy(3, lMulti), nullptr);
}

} // namespace
