/*
 * Turns a raw waveform into newline-separated text: the sample count, the sampling rate, then each
 * sample's value. write hands that text to the sink, read only marks the source invalid, and clone
 * copies the strategy.
 */
#include "Diagnostic/Common/Model/ASCIIRawWaveformStorageStrategy.h"

#include "Diagnostic/Common/Model/RawWaveform.h"
#include "Common/Model/Sink.h"
#include "Common/Model/Source.h"

#include <charconv>
#include <string>

std::string ASCIIRawWaveformStorageStrategy::text(const RawWaveform& pWave)
{
    const int lCount = pWave.size();
    std::string lText = std::to_string(lCount);
    lText += '\n';
    // General format with six significant digits, as printf's %g gives in the
    // C locale whatever the user's locale.
    char lBuffer[64];
    // With six significant digits a rate of 250 gives "250" and 1234567 gives "1.23457e+06".
    // to_chars writes no terminating zero, so only the range up to ptr is appended.
    const auto lResult = std::to_chars(lBuffer, lBuffer + sizeof lBuffer,
                                       static_cast<double>(pWave.samplingRate().value()),
                                       std::chars_format::general, 6);
    lText.append(lBuffer, lResult.ptr);
    // Each sample is preceded by a newline, so there is no trailing newline. An empty waveform
    // gives just the count and the rate.
    for (int i = 0; i < lCount; ++i) {
        lText += '\n';
        lText += std::to_string(pWave[i].value());
    }
    return lText;
}

void ASCIIRawWaveformStorageStrategy::write(Sink& pSink) { pSink.writeString(text(owner()), true); }

void ASCIIRawWaveformStorageStrategy::read(Source& pSource) { pSource.invalidate(); }

std::unique_ptr<RawWaveformStorageStrategy> ASCIIRawWaveformStorageStrategy::clone() const
{
    return std::make_unique<ASCIIRawWaveformStorageStrategy>(*this);
}
