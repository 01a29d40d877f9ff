#pragma once
// A raw channel with its section of interest: the samples before the start
// index and after the end index are padding that lets filters settle.

#include "Diagnostic/Common/Model/RawWaveform.h"
#include "Diagnostic/Common/Model/Sample.h"

class PaddedRawWaveform : public RawWaveform {
public:
    PaddedRawWaveform() = default;
    PaddedRawWaveform(const RawWaveform& pWave, int pStartIndex, int pEndIndex, const Sample& pZeroOffset);
    // The raw record, then int32 start index, int32 end index and the zero
    // offset as float64. Indices outside the samples or a zero offset that is
    // not a finite number make the source invalid and leave no samples.
    explicit PaddedRawWaveform(Source& pSource, Unpacking pUnpacking = Unpacking::AtOnce);

    void write(Sink& pSink);

    int startIndex() const { return fStartIndex; }
    int endIndex() const { return fEndIndex; }
    const Sample& zeroOffset() const { return fZeroOffset; }

private:
    std::int32_t fStartIndex = 0;
    std::int32_t fEndIndex = 0;
    Sample fZeroOffset;
};
