// ECG sample files: synthetic resting and stress tests from the dynamical
// model in EcgSynthesis, and the shared real recording.

#include "EcgRestitutions.h"
#include "EcgSynthesis.h"
#include "PtbRecording.h"
#include "TestFileWriter.h"

#include "Common/Model/ByteStreams.h"
#include "Common/Model/Pressure.h"
#include "Common/Model/Sink.h"
#include "Common/Model/Source.h"
#include "Diagnostic/Common/Model/RealTimeFilterPipe.h"
#include "Diagnostic/ECG/Model/ECGCapturedWaveforms.h"
#include "Diagnostic/ECG/Model/ECGCascadedFirRestitutionTransform.h"
#include "Diagnostic/ECG/Model/ECGFirOversamplingRestitutionTransform.h"
#include "Diagnostic/ECG/Model/ECGPreferences.h"
#include "Diagnostic/ECG/Model/TrivialBloodPressureMeasurement.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <memory>
#include <set>
#include <sstream>
#include <stdexcept>

#ifndef QUARN_SHARED_DATA_DIR
// The default folder of the shared recording, taken relative to the working directory; a build can
// define its own.
#define QUARN_SHARED_DATA_DIR "../shared/data"
#endif

namespace quarn::writer {

namespace {

// 1 mV is 1000 counts, so a 16-bit count holds electrode values between about -32.8 and 32.8 mV.
constexpr double countsPerMillivolt = 1000.0;
// The reference pair differs by this voltage in every sample.
constexpr double calibrationVolts = 0.001;
constexpr double pi = 3.14159265358979323846;
// The shared recording's gain.
constexpr int ptbCountsPerMillivolt = 2000;

// A windowed-sinc low pass (Hamming) of odd length, unit gain at 0 Hz.
MathVector lowPass(int pTaps, double pCutoff, double pRate)
{
    MathVector lTaps(pTaps, 0.0);
    const int lMid = pTaps / 2;
    double lSum = 0;
    for (int i = 0; i < pTaps; ++i) {
        const double n = i - lMid;
        const double lSinc = n == 0 ? 2 * pCutoff / pRate : std::sin(2 * pi * pCutoff / pRate * n) / (pi * n);
        const double lWindow = 0.54 - 0.46 * std::cos(2 * pi * i / (pTaps - 1));
        lTaps[i] = lSinc * lWindow;
        lSum += lTaps[i];
    }
    // Dividing by the sum of the taps makes the gain at 0 Hz exactly one.
    for (int i = 0; i < pTaps; ++i)
        lTaps[i] /= lSum;
    return lTaps;
}

// Four-fold linear interpolation whose output 4k - 1 is input k (lead-in 1).
UpsamplingFilter interpolator()
{
    // A triangle over seven taps: with four-fold upsampling, each new sample is a linear mix of
    // its two input neighbours, weighted by a quarter, a half or three quarters.
    const double lValues[] = {0.25, 0.5, 0.75, 1.0, 0.75, 0.5, 0.25};
    MathVector lTaps(7, 0.0);
    for (int i = 0; i < 7; ++i)
        lTaps[i] = lValues[i];
    // UpsamplingFilter is built here only through its reader: the taps, the delay 5 and the factor
    // 4 are written to memory and read back.
    ByteSink lSink;
    lTaps.write(lSink);
    lSink.writeUnsignedInt(5); // delay
    lSink.writeUnsignedInt(4); // factor
    ByteSource lSource(lSink.bytes());
    return UpsamplingFilter(lSource);
}

// The restitution the acquisition program records: 16 or 18 with a 40 Hz
// low pass against mains and the interpolator, 17 or 20 acting in the mains
// band (EcgRestitutions); 0 asks for the identity
// (the section as recorded), used for the real recording.
std::unique_ptr<ECGRestitutionTransform> restitution(int pCode, double pRate)
{
    // Built for every code but used only by codes 16 and 18, with 121 taps and 60 passed
    // alongside, as in EcgRestitutions.
    const FIRFilter lLowPass(lowPass(121, 40.0, pRate), 60);
    switch (pCode) {
    case 16:
        return std::make_unique<ECGFirOversamplingRestitutionTransform>(lLowPass, interpolator());
    case 18:
        return std::make_unique<ECGCascadedFirRestitutionTransform>(RealTimeFilterPipe({new FIRFilter(lLowPass)}),
                                                                    interpolator());
    case 17:
    case 20:
        return mainsRestitution(pCode, pRate, interpolator());
    case 0:
        return std::make_unique<ECGCascadedFirRestitutionTransform>(RealTimeFilterPipe({}), UpsamplingFilter());
    default:
        throw std::runtime_error("--code must be 16, 17, 18 or 20 (or 0: the section as recorded)");
    }
}

std::int32_t counts(double pMillivolts)
{
    // For example, 1.2345 mV rounds to 1235 counts; 40 mV would be 40000 counts and throws.
    const double lCounts = std::round(pMillivolts * countsPerMillivolt);
    if (lCounts < -32768 || lCounts > 32767)
        throw std::runtime_error("an electrode leaves the 16-bit range");
    return static_cast<std::int32_t>(lCounts);
}

// One capture of the synthesised electrodes, with half a second of padding
// on each side of the section; channel 10 is channel 9 plus the calibration.
ECGCapturedWaveforms captureOf(const EcgSynthesis& pEcg, double pRate, bool pChest)
{
    const int lCount = static_cast<int>(pEcg.electrodes[0].size());
    // Half a second of samples, which is 250 at 500 Hz. With 11 s synthesised there are 5500
    // samples, and the section runs from sample 250 to 5249, exactly 10 s.
    const int lPadding = static_cast<int>(pRate / 2);
    ECGCapturedWaveforms lCapture;
    for (int c = 0; c < ecgChannels; ++c) {
        // Without the chest, channels 3 to 8, the synthesised chest electrodes, are left out of
        // the capture.
        if (!pChest && c >= 3 && c <= 8)
            continue;
        std::vector<std::int32_t> lValues(static_cast<std::size_t>(lCount));
        for (int i = 0; i < lCount; ++i) {
            const auto at = static_cast<std::size_t>(i);
            // Channel 10 has no electrode of its own: it copies channel 9 and adds the
            // calibration. Here 0.001 V is 1 mV, so the pair always differs by 1000 counts.
            lValues[at] = c == 10 ? counts(pEcg.electrodes[9][at] + calibrationVolts * 1000.0)
                                  : counts(pEcg.electrodes[static_cast<std::size_t>(c)][at]);
        }
        lCapture.addChannel(static_cast<ECGInChannelEnum>(c),
                            PaddedRawWaveform(rawWaveform(lValues, static_cast<int>(pRate), static_cast<char>(c)),
                                              lPadding, lCount - lPadding - 1, Sample(0.0)));
    }
    return lCapture;
}

// Everything writeEcg needs for one file; transform must be set, because writeEcg dereferences it.
struct EcgTest {
    std::vector<ECGCapturedWaveforms> resting;   // none or one
    std::vector<ECGCapturedWaveforms> stress;    // none or three
    std::vector<TrivialBloodPressureMeasurement> readings;
    bool chestTripled = false;
    std::string remarks;
    std::unique_ptr<ECGRestitutionTransform> transform;
};

// The order of fields here is the file layout: header, preferences, calibration voltage and two
// flags. Then come the remarks as a length followed by text, each capture list behind a presence
// flag, and the restitution. Last come the readings behind their own flag, with a count and a
// closing zero byte.
void writeEcg(Sink& pSink, const Options& pOptions, const EcgTest& pTest)
{
    Header lHeader;
    lHeader.type = DT_ECG; // a stress test is stored as an ECG as well
    lHeader.applyOptions(pOptions);
    lHeader.useSamplePatient();
    lHeader.frequency = hertz(50);
    writeHeader(pSink, lHeader);
    ECGPreferences().write(pSink);
    pSink.writeDouble(calibrationVolts);
    pSink.writeBool(false);
    pSink.writeBool(pTest.chestTripled);
    pSink.writeInt(static_cast<std::int32_t>(pTest.remarks.size()));
    pSink.writeString(pTest.remarks, false);
    pSink.writeBool(!pTest.resting.empty());
    for (const ECGCapturedWaveforms& lCapture : pTest.resting)
        lCapture.write(pSink);
    pSink.writeBool(!pTest.stress.empty());
    for (const ECGCapturedWaveforms& lCapture : pTest.stress)
        lCapture.write(pSink);
    pTest.transform->write(pSink);
    pSink.writeBool(!pTest.readings.empty());
    if (!pTest.readings.empty()) {
        pSink.writeInt(static_cast<std::int32_t>(pTest.readings.size()));
        for (const TrivialBloodPressureMeasurement& lReading : pTest.readings)
            lReading.write(pSink);
        pSink.writeByte(0);
    }
}

// Reads a numeric option, falling back to pDefault; std::stod throws for text that is not a
// number.
double number(const Options& pOptions, const std::string& pName, double pDefault)
{
    return std::stod(option(pOptions, pName, std::to_string(pDefault)));
}

EcgSynthesisSettings settings(const Options& pOptions, double pBpm, double pSeconds)
{
    EcgSynthesisSettings lSettings;
    lSettings.heartRate = number(pOptions, "bpm", pBpm);
    lSettings.samplingRate = number(pOptions, "rate", 500.0);
    // The section plus half a second of padding on each side.
    lSettings.seconds = number(pOptions, "seconds", pSeconds) + 1.0;
    // --clean 1: no noise, wander or differential mains (common-mode mains stays).
    if (number(pOptions, "clean", 0) != 0) {
        lSettings.noiseMillivolts = 0;
        lSettings.wanderMillivolts = 0;
        lSettings.mainsDifferential = 0;
    }
    // The seed defaults to the value EcgSynthesisSettings starts with.
    lSettings.seed = static_cast<std::uint32_t>(number(pOptions, "seed", lSettings.seed));
    // The ranges are written negated so that a NaN from --bpm, --rate or --seconds also fails the
    // test and throws.
    if (!(lSettings.heartRate >= 20 && lSettings.heartRate <= 300) || !(lSettings.samplingRate >= 100) ||
        !(lSettings.seconds > 1.0 && lSettings.seconds * lSettings.samplingRate < 2.0e8))
        throw std::runtime_error("--bpm, --rate or --seconds out of range");
    return lSettings;
}

// --without 2,9: the capture lacks those electrode channels, as a damaged
// recording does.
ECGCapturedWaveforms withoutChannels(const ECGCapturedWaveforms& pCapture, const Options& pOptions)
{
    std::set<int> lGone;
    std::stringstream lList(option(pOptions, "without", ""));
    // An absent option yields no items and keeps every channel. Duplicates collapse in the set. An
    // empty item, such as the middle of "2,,9", makes std::stoi throw.
    for (std::string lItem; std::getline(lList, lItem, ',');) {
        const int lChannel = std::stoi(lItem);
        if (lChannel < 0 || lChannel >= ecgChannels)
            throw std::runtime_error("--without names channels 0 to 10");
        lGone.insert(lChannel);
    }
    ECGCapturedWaveforms lKept;
    for (const auto& [lChannel, lWave] : pCapture.channels())
        if (lGone.count(lChannel) == 0)
            lKept.addChannel(lChannel, lWave);
    return lKept;
}

void writeResting(Sink& pSink, const Options& pOptions, double pBpm, bool pChest, bool pTripled, int pCode)
{
    const EcgSynthesisSettings lSettings = settings(pOptions, pBpm, 10.0);
    EcgTest lTest;
    lTest.resting.push_back(
        withoutChannels(captureOf(synthesiseEcg(lSettings), lSettings.samplingRate, pChest), pOptions));
    lTest.chestTripled = pTripled;
    lTest.remarks = "Synthetic resting ECG";
    // --code overrides the code the sample registers with.
    lTest.transform = restitution(static_cast<int>(number(pOptions, "code", pCode)), lSettings.samplingRate);
    writeEcg(pSink, pOptions, lTest);
}

const SampleRegistration kResting60("ecg-resting-60", "a resting ECG at 60 bpm, 10 s at 500 Hz, restitution 18",
                                    [](Sink& s, const Options& o) { writeResting(s, o, 60, true, false, 18); });
const SampleRegistration kResting75("ecg-resting-75",
                                    "a resting ECG at 75 bpm (--bpm, --seconds, --rate, --code, --clean 1, --seed, --without channels)",
                                    [](Sink& s, const Options& o) { writeResting(s, o, 75, true, false, 18); });
const SampleRegistration kResting150("ecg-resting-150", "a resting ECG at 150 bpm",
                                     [](Sink& s, const Options& o) { writeResting(s, o, 150, true, false, 18); });
const SampleRegistration kLimbOnly("ecg-limb-only", "a resting ECG of the limb electrodes and reference pair only",
                                   [](Sink& s, const Options& o) { writeResting(s, o, 75, false, false, 18); });
const SampleRegistration kChestTripled("ecg-chest-tripled", "a resting ECG recorded chest tripled",
                                       [](Sink& s, const Options& o) { writeResting(s, o, 75, true, true, 18); });
const SampleRegistration kCode16("ecg-code16", "a resting ECG with the FIR oversampling restitution (16)",
                                 [](Sink& s, const Options& o) { writeResting(s, o, 75, true, false, 16); });
const SampleRegistration kCode17("ecg-code17", "a resting ECG with the least-squares restitution (17)",
                                 [](Sink& s, const Options& o) { writeResting(s, o, 75, true, false, 17); });
const SampleRegistration kCode20("ecg-code20", "a resting ECG with the FFT restitution (20)",
                                 [](Sink& s, const Options& o) { writeResting(s, o, 75, true, false, 20); });
const SampleRegistration kCode18("ecg-code18", "a resting ECG with the cascaded FIR restitution (18)",
                                 [](Sink& s, const Options& o) { writeResting(s, o, 75, true, false, 18); });

const SampleRegistration kStress(
    "ecg-stress",
    "a stress ECG: three periods at 100, 125 and 150 bpm (--seconds each, default 10), a blood pressure after each",
    [](Sink& pSink, const Options& pOptions) {
        EcgTest lTest;
        const double lRates[] = {100, 125, 150};
        double lRate = 500;
        for (int p = 0; p < 3; ++p) {
            // Each period gets its own copy of the options with bpm removed, so the fixed rates
            // 100, 125 and 150 always apply.
            Options lPeriod = pOptions;
            lPeriod.erase("bpm");
            EcgSynthesisSettings lSettings = settings(lPeriod, lRates[p], 10.0);
            // The periods differ by seed: with the default seed s they use s, s + 1 and s + 2.
            lSettings.seed += static_cast<std::uint32_t>(p);
            // Every period reads the same --rate, so the rate of the last period serves for the
            // restitution.
            lRate = lSettings.samplingRate;
            lTest.stress.push_back(captureOf(synthesiseEcg(lSettings), lSettings.samplingRate, true));
            // The three pressures start at 130, 80 and 97 and rise by 15, 3 and 7 per period. The
            // frequency is the rate per second, 100 / 60 ≈ 1.67 Hz in the first period.
            lTest.readings.emplace_back(Pressure(130.0 + 15 * p, 0), Pressure(80.0 + 3 * p, 0),
                                        Pressure(97.0 + 7 * p, 0), Frequency(static_cast<float>(lRates[p] / 60.0)));
        }
        lTest.remarks = "Synthetic stress ECG";
        lTest.transform = restitution(static_cast<int>(number(pOptions, "code", 18)), lRate);
        writeEcg(pSink, pOptions, lTest);
    });

const SampleRegistration kPtb(
    "ecg-ptb",
    "the shared 12-lead recording as an ECG test (--ptb path of its .dat file, --code restitution, default the "
    "section as recorded; skipped when the folder is absent)",
    [](Sink& pSink, const Options& pOptions) {
        const std::string lPath =
            option(pOptions, "ptb", std::string(QUARN_SHARED_DATA_DIR) + "/ptb-s0010/s0010_re.dat");
        // A missing recording skips the sample rather than failing it.
        if (!std::filesystem::exists(lPath))
            throw SampleSkipped("no shared recording at " + lPath + ": sample skipped");
        const std::vector<RawWaveform> lLeads = readPtbLeads(lPath);
        if (lLeads.empty())
            throw std::runtime_error("the recording's .dat file cannot be read");
        // With the Wilson terminal as reference: RA = -(I + II) / 3,
        // LA = RA + I, LL = RA + II, each chest electrode its V lead.
        const int lCount = lLeads[0].size();
        std::array<std::vector<std::int32_t>, ecgChannels> lChannels;
        for (auto& lChannel : lChannels)
            lChannel.resize(static_cast<std::size_t>(lCount));
        for (int i = 0; i < lCount; ++i) {
            const auto at = static_cast<std::size_t>(i);
            const std::int32_t lI = lLeads[0][i].value(), lII = lLeads[1][i].value();
            // With the Wilson terminal at zero, RA + LA + LL = 0, so 3 RA + I + II = 0. For
            // example, I = 300 and II = 600 give RA = -300, LA = 0 and LL = 300.
            const auto lRa = static_cast<std::int32_t>(std::lround(-(lI + lII) / 3.0));
            lChannels[2][at] = lRa;
            lChannels[1][at] = lRa + lI;
            lChannels[0][at] = lRa + lII;
            // Leads 6 to 11 of the recording go to the chest channels 3 to 8.
            for (int v = 0; v < 6; ++v)
                lChannels[static_cast<std::size_t>(3 + v)][at] = lLeads[static_cast<std::size_t>(6 + v)][i].value();
            lChannels[9][at] = 0;
            // Channel 9 is zero and channel 10 a constant 2000 counts, so the calibration pair
            // differs by 1 mV at this recording's gain.
            lChannels[10][at] = ptbCountsPerMillivolt; // 1 mV
        }
        // A recorded restitution filters: half a second each side covers its delays.
        const int lCode = static_cast<int>(number(pOptions, "code", 0));
        // Code 0 writes the whole recording as the section, with no padding.
        const int lPadding = lCode == 0 ? 0 : ptbRate / 2;
        ECGCapturedWaveforms lCapture;
        for (int c = 0; c < ecgChannels; ++c) {
            // Each channel is checked against the 16-bit range just before it is added.
            for (std::int32_t lValue : lChannels[static_cast<std::size_t>(c)])
                if (lValue < -32768 || lValue > 32767)
                    throw std::runtime_error("an electrode leaves the 16-bit range");
            lCapture.addChannel(static_cast<ECGInChannelEnum>(c),
                                PaddedRawWaveform(rawWaveform(lChannels[static_cast<std::size_t>(c)], ptbRate,
                                                              static_cast<char>(c)),
                                                  lPadding, lCount - lPadding - 1, Sample(0.0)));
        }
        EcgTest lTest;
        lTest.resting.push_back(lCapture);
        lTest.remarks = "PTB Diagnostic ECG Database, record s0010_re";
        lTest.transform = restitution(lCode, ptbRate);
        writeEcg(pSink, pOptions, lTest);
    });

} // namespace

} // namespace quarn::writer
