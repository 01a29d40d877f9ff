// Blood pressure (NIBP) test files from a cuff model: the cuff is pumped
// above the systolic pressure and deflates at about 3 mm/Hg a second while
// the arterial pulse makes oscillations whose amplitude follows an envelope
// over the cuff pressure, largest at the mean arterial pressure. The
// envelope is symmetric (a Gaussian) or asymmetric (wider above the MAP, as
// measured envelopes are). Each beat is one oscillometric entry.
// Options: --measurements N (1 to 9, default 3), --map mm/Hg (default 100),
// --pulse beats per minute (default 72), --model who|nih (default who),
// --waveforms on|off (the calibrated and restituted waveforms stored after
// each measurement; default off).

#include "TestFileWriter.h"

#include "Common/Model/ByteStreams.h"
#include "Common/Model/Sink.h"
#include "Common/Model/Source.h"
#include "Diagnostic/BloodPressure/Model/BloodPressureData.h"
#include "Diagnostic/BloodPressure/Model/DefaultNIBPReferenceModelFactory.h"
#include "Diagnostic/BloodPressure/Model/NIHNIBPReferenceModel.h"
#include "Diagnostic/BloodPressure/Model/WHONIBPReferenceModel.h"
#include "External/QuarnTransformFactory.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>

namespace quarn::writer {

namespace {

constexpr int kRate = 50;               // samples per second of both channels
constexpr double kDeflation = 3.0;      // mm/Hg per second
constexpr double kCountsPerMmHg = 10.0; // cuff sensor gain before its slight bend
constexpr double kZero = 200.0;         // cuff sensor counts at 0 mm/Hg
constexpr double kPeak = 400.0;         // largest oscillation amplitude, A/D units
constexpr double kBaseline = 6.0;       // oscillation amplitude without a pulse
constexpr double kSpan = 50.0;          // the cuff runs from MAP + 50 to MAP - 50

struct Settings {
    int measurements;
    double map;
    double pulsePerMinute;
    bool asymmetric;
    bool waveforms;
    std::int32_t modelTag;
};

// The sensor bends slightly: mm/Hg = 0.1 x + 2e-6 x^2 of the counts above its zero.
double mmHgOfCounts(double pCounts) { return pCounts / kCountsPerMmHg + 2e-6 * pCounts * pCounts; }

double countsOfMmHg(double pMmHg)
{
    // The positive root of 2e-6 x^2 + 0.1 x - p.
    const double a = 2e-6;
    const double b = 1.0 / kCountsPerMmHg;
    return (-b + std::sqrt(b * b + 4.0 * a * pMmHg)) / (2.0 * a);
}

BloodPressureCalibration calibration()
{
    // Reference pressures applied to the cuff at calibration.
    LeastSquaresQuadraticTransform lFit;
    for (double lMmHg : {0.0, 50.0, 100.0, 150.0, 200.0, 250.0, 300.0}) {
        const double lCounts = countsOfMmHg(lMmHg);
        lFit.addControlPair(ControlPair(lCounts, mmHgOfCounts(lCounts)));
    }
    return BloodPressureCalibration(DateTime(2003, 3, 5, 8, 0, 0), lFit, kZero);
}

// The envelope's relative amplitude at a cuff pressure.
double envelope(double pCuff, const Settings& pSettings)
{
    const double lBelow = 16.0;
    const double lAbove = pSettings.asymmetric ? 24.0 : lBelow;
    const double lWidth = pCuff >= pSettings.map ? lAbove : lBelow;
    const double lZ = (pCuff - pSettings.map) / lWidth;
    return std::exp(-0.5 * lZ * lZ);
}

struct Deflation {
    double start;   // cuff pressure at time 0
    double seconds; // length of the deflation
    double phase;   // time of the first beat
    double cuffAt(double t) const { return start - kDeflation * t; }
};

PaddedRawWaveform channel(const std::vector<std::int32_t>& pCounts, double pZero)
{
    return PaddedRawWaveform(rawWaveform(pCounts, kRate, 0), 0, static_cast<int>(pCounts.size()) - 1,
                             Sample(pZero));
}

BloodPressureMeasurement measurement(const Settings& pSettings, int pIndex, std::mt19937& pNoise)
{
    std::normal_distribution<double> lNoise(0.0, 0.5);
    const Deflation lDeflation{pSettings.map + kSpan, 2.0 * kSpan / kDeflation, 0.2 + 0.15 * pIndex};
    const double lBeat = 60.0 / pSettings.pulsePerMinute;

    // One entry per beat over the deflation.
    std::deque<BloodPressureOscillometricData::OscillationSample> lEntries;
    for (double t = lDeflation.phase; t <= lDeflation.seconds; t += lBeat) {
        const Pressure lCuff(lDeflation.cuffAt(t), 0);
        const double lAmplitude = kBaseline + kPeak * envelope(lDeflation.cuffAt(t), pSettings);
        lEntries.emplace_back(lAmplitude, lCuff, lCuff, Time(static_cast<float>(t), 1),
                              Frequency(static_cast<float>(1.0 / lBeat)), false);
    }
    // The cuff fit: cuff pressure as a cubic of time over the deflation.
    LeastSquaresCubicTransform lFit;
    for (double t = 0.0; t <= lDeflation.seconds; t += 0.5)
        lFit.addControlPair(ControlPair(t, lDeflation.cuffAt(t)));
    const BloodPressureOscillometricData lAnalysis(
        lEntries, {BloodPressureOscillometricData::CuffPressureTransform(lFit, Time(0.0f, 0))}, kBaseline);
    if (!lAnalysis.isDeterminable())
        throw std::logic_error("the NIBP sample analysis is not determinable");

    // The channels: cuff counts with sensor noise; pulses of the envelope's
    // amplitude around the oscillation zero.
    std::vector<std::int32_t> lCuff;
    std::vector<std::int32_t> lPulse;
    const int lSamples = static_cast<int>(lDeflation.seconds * kRate) + 1;
    for (int i = 0; i < lSamples; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double lPressure = lDeflation.cuffAt(t);
        lCuff.push_back(static_cast<std::int32_t>(std::lround(kZero + countsOfMmHg(lPressure) + lNoise(pNoise))));
        const double lPhase = std::fmod(t - lDeflation.phase + 10.0 * lBeat, lBeat) / lBeat;
        const double lShape = std::sin(M_PI * lPhase) * std::exp(-2.0 * lPhase);
        const double lAmplitude = kBaseline + kPeak * envelope(lPressure, pSettings);
        lPulse.push_back(static_cast<std::int32_t>(std::lround(2048.0 + 2.0 * lAmplitude * lShape + lNoise(pNoise))));
    }
    return BloodPressureMeasurement(channel(lCuff, kZero), channel(lPulse, 2048.0), lAnalysis);
}

// The record, its measurements written by hand so that the stored waveforms
// (which the record never writes) can follow each one.
std::vector<std::uint8_t> recordBytes(const Settings& pSettings, const CharString& pClassification,
                                      const BloodPressureData* pWaveformsOf)
{
    Header lHeader;
    lHeader.type = DT_BLOOD_PRESSURE;
    // The blood pressure format the viewer reads; a newer one it refuses.
    lHeader.testVersion = "1.1";
    lHeader.frequency = hertz(kRate);
    lHeader.useSamplePatient();

    BloodPressurePreferences lPreferences;
    lPreferences.setNumMeasurements(pSettings.measurements);
    lPreferences.setDefaultModelIndex(pSettings.modelTag);

    ByteSink lSink;
    writeHeader(lSink, lHeader);
    calibration().write(lSink);
    lPreferences.write(lSink);
    hertz(kRate).write(lSink);
    lSink.writeInt(pSettings.measurements);
    std::mt19937 lNoise(23u + static_cast<unsigned>(pSettings.measurements) + (pSettings.asymmetric ? 100u : 0u));
    for (int i = 0; i < pSettings.measurements; ++i) {
        BloodPressureMeasurement lMeasurement = measurement(pSettings, i, lNoise);
        ByteSink lOne;
        lMeasurement.write(lOne);
        // The two flags of stored waveforms close it: 0 0.
        lSink.write(lOne.bytes().data(), static_cast<int>(lOne.bytes().size()) - 2);
        if (pWaveformsOf) {
            Waveform lCuff = pWaveformsOf->measurement(i).cuffPressureWaveform();
            Waveform lPulse = pWaveformsOf->measurement(i).oscillationWaveform();
            lSink.writeByte(1);
            lCuff.write(lSink);
            lSink.writeByte(1);
            lPulse.write(lSink);
        } else {
            lSink.writeByte(0);
            lSink.writeByte(0);
        }
    }
    lSink.writeInt(1);
    CharString("Sample test made by the writer").write(lSink);
    lSink.writeInt(pSettings.modelTag);
    pClassification.write(lSink);
    lSink.writeByte(0);
    return lSink.bytes();
}

std::unique_ptr<BloodPressureData> readBack(const std::vector<std::uint8_t>& pBytes)
{
    ByteSource lSource(pBytes);
    auto lData = std::make_unique<BloodPressureData>(lSource);
    if (!lSource.valid() || lSource.remaining() != 0)
        throw std::logic_error("the NIBP sample does not read back");
    return lData;
}

void writeNibp(Sink& pSink, const Options& pOptions, bool pAsymmetric)
{
    QuarnTransformFactory lTransforms;
    DefaultNIBPReferenceModelFactory lModels;
    Settings lSettings{};
    lSettings.measurements = std::stoi(option(pOptions, "measurements", "3"));
    lSettings.map = std::stod(option(pOptions, "map", "100"));
    lSettings.pulsePerMinute = std::stod(option(pOptions, "pulse", "72"));
    lSettings.asymmetric = pAsymmetric;
    lSettings.waveforms = option(pOptions, "waveforms", "off") == "on";
    const std::string lModel = option(pOptions, "model", "who");
    lSettings.modelTag = lModel == "who" ? 0 : lModel == "nih" ? 1 : -1;
    if (lSettings.modelTag < 0)
        throw std::invalid_argument("--model is who or nih");
    if (lSettings.measurements < 1 || lSettings.measurements > 9)
        throw std::invalid_argument("--measurements is 1 to 9");
    if (!(lSettings.map >= 60.0 && lSettings.map <= 160.0) ||
        !(lSettings.pulsePerMinute >= 40.0 && lSettings.pulsePerMinute <= 150.0))
        throw std::invalid_argument("--map is 60 to 160 mm/Hg, --pulse 40 to 150 per minute");

    // First with any literal, to classify the test; then with its class.
    const std::unique_ptr<BloodPressureData> lDraft = readBack(recordBytes(lSettings, CharString("Unknown"), nullptr));
    const CharString lClass = lDraft->referenceModel().classification(*lDraft);
    const std::vector<std::uint8_t> lBytes = recordBytes(lSettings, lClass, lSettings.waveforms ? lDraft.get() : nullptr);
    readBack(lBytes);
    pSink.write(lBytes.data(), static_cast<int>(lBytes.size()));
}

const SampleRegistration kSymmetric(
    "nibp", "blood pressure, symmetric envelope (--measurements, --map, --pulse, --model, --waveforms)",
    [](Sink& pSink, const Options& pOptions) { writeNibp(pSink, pOptions, false); });
const SampleRegistration kAsymmetric(
    "nibp-asymmetric", "blood pressure, envelope wider above the MAP (options as nibp)",
    [](Sink& pSink, const Options& pOptions) { writeNibp(pSink, pOptions, true); });

} // namespace

} // namespace quarn::writer
