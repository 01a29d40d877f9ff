// Samples of the common header and of waveform records.

#include "PtbRecording.h"
#include "TestFileWriter.h"

#include "Common/Model/Sink.h"
#include "Diagnostic/Common/Model/MultipleChannelRawWaveform.h"
#include "Diagnostic/Common/Model/PaddedRawWaveform.h"
#include "Diagnostic/Common/Model/Waveform.h"
#include "Diagnostic/Common/Model/WaveformStorageStrategyFactory.h"

#include <cmath>
#include <stdexcept>

namespace quarn::writer {

namespace {

// A beat-like trace: a slow wave with a sharp peak every 800 ms.
std::vector<std::int32_t> beats(int pCount, int pRate, int pScale)
{
    std::vector<std::int32_t> lValues;
    for (int i = 0; i < pCount; ++i) {
        const double lT = static_cast<double>(i) / pRate;
        const double lPhase = std::fmod(lT, 0.8);
        const double lPeak = std::exp(-std::pow((lPhase - 0.3) / 0.012, 2.0));
        // lT is the time in seconds and lPhase the position in an 800 ms cycle, whose Gaussian
        // peak sits at 0.3 s with width 0.012 s, on top of a 1 Hz sine of height 0.15. For
        // example, at rate 500 and i = 150, lT = 0.3, lPeak = 1 and the sine term is 0.15 × 0.951,
        // so with scale 800 the value is lround(914.1) = 914. A negative pScale turns the trace
        // upside down.
        lValues.push_back(static_cast<std::int32_t>(std::lround(pScale * (0.15 * std::sin(2 * M_PI * lT) + lPeak))));
    }
    return lValues;
}

const SampleRegistration kHeader(
    "header", "the common header alone (--type, --test-version, --acquisition-version)",
    [](Sink& pSink, const Options& pOptions) {
        Header lHeader;
        lHeader.applyOptions(pOptions);
        // This sample alone writes only a header, with the sample patient.
        lHeader.useSamplePatient();
        writeHeader(pSink, lHeader);
    });

const SampleRegistration kWaveforms(
    "waveforms",
    "a header, then a raw, a padded raw and a processed waveform and a block of two channels stored as first "
    "differences",
    [](Sink& pSink, const Options& pOptions) {
        Header lHeader;
        lHeader.applyOptions(pOptions);
        // Unlike the other two samples, this header keeps the default PatientParameters, because
        // useSamplePatient is not called.
        writeHeader(pSink, lHeader);
        // 500 samples at 500 Hz make one second of trace.
        RawWaveform lRaw = rawWaveform(beats(500, 500, 800), 500, 1);
        lRaw.write(pSink);
        // Read as in ptb-leads, the bounds 50 and 249 of these 300 samples leave 50 samples of
        // padding at each end.
        PaddedRawWaveform lPadded(rawWaveform(beats(300, 250, 400), 250, 2), 50, 249, Sample(12.5));
        lPadded.write(pSink);
        std::vector<Sample> lSamples;
        for (std::int32_t lValue : beats(200, 100, 1000))
            lSamples.emplace_back(lValue / 1000.0);
        WaveformProcessingInfo lInfo;
        lInfo.append(2);
        lInfo.append(15);
        // The rate hertz(100) matches the 100 used to make the samples, and the sample moment
        // keeps the output reproducible.
        Waveform lProcessed(lSamples, hertz(100), lInfo, sampleMoment(), 3);
        lProcessed.write(pSink);
        // Both channels have 120 samples at 500 Hz, and the second, at scale -300, is an inverted
        // trace at a different scale.
        MultipleChannelRawWaveform lChannels({rawWaveform(beats(120, 500, 600), 500, 4),
                                              rawWaveform(beats(120, 500, -300), 500, 4)},
                                             4);
        // The block is written by the strategy the factory makes by default, not by the block
        // itself.
        storageFactory().internalCreateDefaultMultipleStrategy(lChannels)->write(pSink);
    });

const SampleRegistration kPtbLeads(
    "ptb-leads",
    "a header, then the twelve leads of the shared recording (--ptb path of its .dat file) as padded raw "
    "waveforms, 500 samples of padding at each end",
    [](Sink& pSink, const Options& pOptions) {
        // Without --ptb the path is empty, and an empty result counts as unreadable. A
        // runtime_error, unlike SampleSkipped, makes main exit with 1 and keep the output file.
        const std::vector<RawWaveform> lLeads = readPtbLeads(option(pOptions, "ptb", ""));
        if (lLeads.empty())
            throw std::runtime_error("the recording's .dat file (--ptb) cannot be read");
        // The leads are read before the header is written, so a failed read leaves nothing written
        // to the sink.
        Header lHeader;
        lHeader.applyOptions(pOptions);
        lHeader.useSamplePatient();
        writeHeader(pSink, lHeader);
        for (const RawWaveform& lLead : lLeads) {
            // With N samples, the bounds 500 and N-501 leave indexes 0 to 499 and N-500 to N-1
            // outside, which is 500 at each end.
            PaddedRawWaveform lPadded(lLead, 500, lLead.size() - 501, Sample(0.0));
            lPadded.write(pSink);
        }
    });

} // namespace

} // namespace quarn::writer
