/*
 * Builds inputs for the filter tests: waveforms that all start at kStart, padded raw waveforms,
 * and filter records written field by field into a MemorySink. medianOf, resamplerOf and
 * upsamplerOf turn those records back into filters by reading them from a MemorySource. recordOf
 * serialises a finished filter, so its bytes can be compared with a hand-built record. feedAll
 * drives any filter that has applied and value. It collects each output it gets, together with the
 * index of the input that produced it.
 */
#pragma once
// Small builders shared by the filter tests: waveforms from plain values,
// stored records made byte by byte, and feeding a filter a run of inputs.

#include "Common/Model/MathVector.h"
#include "Diagnostic/Common/Model/PaddedRawWaveform.h"
#include "Diagnostic/Common/Model/Waveform.h"
#include "Diagnostic/Common/Model/FIRFilter.h"
#include "Diagnostic/Common/Model/MedianFilter.h"
#include "Diagnostic/Common/Model/ResamplingFilter.h"
#include "Diagnostic/Common/Model/UpsamplingFilter.h"

#include "Support/CoreFakes.h"
#include "Support/MemorySink.h"
#include "Support/MemorySource.h"

#include <cstdint>
#include <vector>

namespace quarn::filtertest {

// Every waveform built here gets this start, so startsAtKStart can check that a filter carried the
// start through to its output.
inline const DateTime kStart(2003, 3, 5, 14, 30, 15);

inline bool startsAtKStart(const Waveform& pWaveform)
{
    // Compares each field from year to second against the literals kStart was built from. If
    // kStart changes, these literals must change with it.
    const DateTime& t = pWaveform.startTime();
    return t.year() == 2003 && t.month() == 3 && t.day() == 5 && t.hour() == 14 && t.minute() == 30 &&
           t.second() == 15;
}

inline MathVector vectorOf(const std::vector<double>& pValues)
{
    // The size is narrowed to int because MathVector is indexed by int.
    MathVector lVector(static_cast<int>(pValues.size()), 0.0);
    for (std::size_t i = 0; i < pValues.size(); ++i)
        lVector[static_cast<int>(i)] = pValues[i];
    return lVector;
}

inline Waveform waveformOf(const std::vector<double>& pValues, float pRate = 500.0f, signed char pWaveType = 3)
{
    // The processing info always holds one entry, and the start is always kStart. Rate and wave
    // type default to 500 Hz and 3 unless given.
    WaveformProcessingInfo lInfo;
    lInfo.append(27);
    return Waveform(std::vector<Sample>(pValues.begin(), pValues.end()), Frequency(pRate), lInfo, kStart, pWaveType);
}

inline std::vector<double> valuesOf(const Waveform& pWaveform)
{
    // Reads the sample values back in order, so a test can compare a whole waveform with a plain
    // vector.
    std::vector<double> lValues;
    for (int i = 0; i < pWaveform.size(); ++i)
        lValues.push_back(pWaveform[i].value());
    return lValues;
}

inline PaddedRawWaveform paddedOf(const std::vector<std::int32_t>& pValues, int pStart, int pEnd,
                                  float pRate = 250.0f, char pWaveType = 4)
{
    // Defaults differ from waveformOf: 250 Hz and type 4. pStart, pEnd and a zero Sample are
    // passed through to PaddedRawWaveform as given.
    const RawWaveform lRaw(std::vector<RawSample>(pValues.begin(), pValues.end()), Frequency(pRate), pWaveType,
                           kStart);
    return PaddedRawWaveform(lRaw, pStart, pEnd, Sample(0.0));
}

template <class T>
std::vector<std::uint8_t> recordOf(const T& pFilter)
{
    // Works for any filter with a const write that takes the sink, so the result can be set
    // against the record builders below.
    MemorySink lSink;
    pFilter.write(lSink);
    return lSink.bytes();
}

// A record assembled field by field, for fixtures a writer could not make.
class RecordBytes {
public:
    RecordBytes& i32(std::int32_t pValue)
    {
        fSink.writeInt(pValue);
        return *this;
    }
    RecordBytes& u32(std::uint32_t pValue)
    {
        fSink.writeUnsignedInt(pValue);
        return *this;
    }
    // Writes the values in order with no count in front. Callers that need a count write it first
    // with i32 or u32, as firRecord does.
    RecordBytes& f64(const std::vector<double>& pValues)
    {
        for (double lValue : pValues)
            fSink.writeDouble(lValue);
        return *this;
    }
    RecordBytes& bytes(const std::vector<std::uint8_t>& pBytes)
    {
        fSink.writeBytes(pBytes.data(), static_cast<int>(pBytes.size()));
        return *this;
    }
    // Returns a reference into the sink, so it is valid only while this builder lives. The record
    // helpers below return by value, which copies the bytes before the temporary builder is
    // destroyed.
    const std::vector<std::uint8_t>& get() const { return fSink.bytes(); }

private:
    MemorySink fSink;
};

inline std::vector<std::uint8_t> firRecord(const std::vector<double>& pCoefficients, std::int32_t pDelay)
{
    // Field order is type tag, coefficient count, delay, then coefficients. Count and delay are
    // written signed here, while the resampling record writes its fields unsigned.
    return RecordBytes().i32(FIR_FILTER).i32(static_cast<std::int32_t>(pCoefficients.size())).i32(pDelay)
        .f64(pCoefficients).get();
}

inline std::vector<std::uint8_t> medianRecord(std::uint32_t pWindow)
{
    // Only the type tag and the window size.
    return RecordBytes().i32(MEDIAN_FILTER).u32(pWindow).get();
}

inline std::vector<std::uint8_t> resamplingRecord(std::uint32_t pUp, std::uint32_t pDown,
                                                  const std::vector<double>& pCoefficients, std::uint32_t pDelay)
{
    // Field order is tag, up factor, down factor, coefficient count, delay, then coefficients.
    return RecordBytes().i32(RESAMPLING_FILTER).u32(pUp).u32(pDown)
        .u32(static_cast<std::uint32_t>(pCoefficients.size())).u32(pDelay).f64(pCoefficients).get();
}

inline std::vector<std::uint8_t> upsamplingRecord(const std::vector<double>& pCoefficients, std::uint32_t pDelay,
                                                  std::uint32_t pFactor)
{
    // Unlike the other three records, this one has no type tag. Its delay and factor also come
    // after the coefficients, not before them.
    return RecordBytes().i32(static_cast<std::int32_t>(pCoefficients.size())).f64(pCoefficients).u32(pDelay)
        .u32(pFactor).get();
}

// Filters of the classes that are made only from a stream.
inline MedianFilter medianOf(std::uint32_t pWindow)
{
    MemorySource lSource(medianRecord(pWindow));
    return MedianFilter(lSource, true);
}

inline ResamplingFilter resamplerOf(std::uint32_t pUp, std::uint32_t pDown, const std::vector<double>& pCoefficients,
                                    std::uint32_t pDelay = 0)
{
    // pDelay defaults to 0, so tests that only care about the rates can leave it out.
    MemorySource lSource(resamplingRecord(pUp, pDown, pCoefficients, pDelay));
    return ResamplingFilter(lSource, true);
}

inline UpsamplingFilter upsamplerOf(const std::vector<double>& pCoefficients, std::uint32_t pFactor,
                                    std::uint32_t pDelay = 0)
{
    // Note the argument order: upsamplerOf takes the factor before the delay, and upsamplingRecord
    // takes the delay first, so they are swapped here.
    MemorySource lSource(upsamplingRecord(pCoefficients, pDelay, pFactor));
    return UpsamplingFilter(lSource);
}

// Feeds every input; the outputs, and the input (counted from 0) each came with.
struct Fed {
    std::vector<double> outputs;
    // Runs parallel to outputs: entry k is the index of the input whose application made output k
    // available. A filter that holds back its first outputs therefore starts this list above 0.
    std::vector<int> issuedWith;
};

template <class Filter>
Fed feedAll(Filter& pFilter, const std::vector<double>& pInputs)
{
    Fed lFed;
    for (std::size_t i = 0; i < pInputs.size(); ++i) {
        // value is read only when applied reports true, so an input that yields nothing leaves no
        // entry in either list.
        if (pFilter.applied(Sample(pInputs[i]))) {
            lFed.outputs.push_back(pFilter.value().value());
            lFed.issuedWith.push_back(static_cast<int>(i));
        }
    }
    return lFed;
}

} // namespace quarn::filtertest
