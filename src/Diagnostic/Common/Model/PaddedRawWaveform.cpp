/*
 * A raw waveform plus a start index, an end index and a zero offset. These three are written and
 * read after the raw record in the same order: start, end, then the offset as a double.
 */
#include "Diagnostic/Common/Model/PaddedRawWaveform.h"

#include "Common/Model/Sink.h"
#include "Common/Model/Source.h"

#include <cmath>

PaddedRawWaveform::PaddedRawWaveform(const RawWaveform& pWave, int pStartIndex, int pEndIndex,
                                     const Sample& pZeroOffset)
    : RawWaveform(pWave), fStartIndex(pStartIndex), fEndIndex(pEndIndex), fZeroOffset(pZeroOffset)
{
}

PaddedRawWaveform::PaddedRawWaveform(Source& pSource, Unpacking pUnpacking) : RawWaveform(pSource, pUnpacking)
{
    fStartIndex = pSource.readInt();
    fEndIndex = pSource.readInt();
    fZeroOffset = Sample(pSource.readDouble());
    // A record damaged anywhere keeps no samples, as the raw reader does.
    if (!pSource.valid() || !valid()) {
        dropSamples();
        return;
    }
    // Filters read the section by these indices; an empty channel carries 0, 0.
    const int lSize = size();
    // With 10 samples the indices need 0 <= start <= end <= 9.
    const bool lInside = lSize == 0 ? (fStartIndex == 0 && fEndIndex == 0)
                                    : (fStartIndex >= 0 && fStartIndex <= fEndIndex && fEndIndex < lSize);
    // A non-finite offset is refused along with bad indices, and the samples are dropped.
    if (!lInside || !std::isfinite(fZeroOffset.value())) {
        pSource.invalidate();
        dropSamples();
    }
}

void PaddedRawWaveform::write(Sink& pSink)
{
    RawWaveform::write(pSink);
    pSink.writeInt(fStartIndex);
    pSink.writeInt(fEndIndex);
    pSink.writeDouble(fZeroOffset.value());
}
