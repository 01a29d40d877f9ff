// Spirometry test files from a flow model: a fast rise to the peak flow and
// an exponential emptying for expiration, a half sine for inspiration, sensor
// noise, and a spirometer calibrated with strokes of a 3 litre syringe.
// Options: --model none|eccs|schoenberg (default eccs), --humidity on|off
// (conversion by the ambient humidity or by fixed types; default off).

#include "TestFileWriter.h"

#include "Common/Model/ByteStreams.h"
#include "Common/Model/Humidity.h"
#include "Common/Model/Sink.h"
#include "Common/Model/Source.h"
#include "Diagnostic/Common/Model/PaddedRawWaveform.h"
#include "Diagnostic/Common/Model/TransformFactory.h"
#include "Diagnostic/Spirometry/Model/DefaultSpiroReferenceModelFactory.h"
#include "Diagnostic/Spirometry/Model/SpiroData.h"
#include "External/QuarnTransformFactory.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <stdexcept>

namespace quarn::writer {

namespace {

constexpr int kRate = 100;      // samples per second
constexpr double kGain = 200.0; // counts per litre per second at the sensor
constexpr double kZero = 2048.0;
constexpr int kPadding = 20; // samples of zero flow around each trial

// The sensor: counts above the zero for a flow (slightly compressive, so the
// calibration needs more than a straight line).
double counts(double pFlow)
{
    return kGain * pFlow * (1.0 - 0.01 * std::fabs(pFlow));
}

// Forced expiration of pFVC litres with peak flow pPEF: a rise over 80 ms,
// then exponential emptying over pSeconds.
std::vector<double> expiration(double pFVC, double pPEF, double pSeconds)
{
    const double lRise = 0.08;
    const double lTau = (pFVC - pPEF * lRise / 2.0) / pPEF;
    std::vector<double> lFlows;
    for (int i = 0; i <= static_cast<int>(pSeconds * kRate); ++i) {
        const double t = static_cast<double>(i) / kRate;
        lFlows.push_back(t < lRise ? pPEF * t / lRise : pPEF * std::exp(-(t - lRise) / lTau));
    }
    return lFlows;
}

// Inspiration of pFIVC litres over pSeconds as a half sine (negative flows).
std::vector<double> inspiration(double pFIVC, double pSeconds)
{
    const double lPeak = M_PI * pFIVC / (2.0 * pSeconds);
    std::vector<double> lFlows;
    for (int i = 0; i <= static_cast<int>(pSeconds * kRate); ++i)
        lFlows.push_back(-lPeak * std::sin(M_PI * i / (pSeconds * kRate)));
    return lFlows;
}

// A raw trial of the flows at the spirometer (ambient flow = body flow / factor).
PaddedRawWaveform rawTrial(const std::vector<double>& pFlows, double pFactor, std::mt19937& pNoise)
{
    std::normal_distribution<double> lNoise(0.0, 0.6);
    std::vector<std::int32_t> lCounts;
    const auto lAdd = [&](double pFlow) {
        lCounts.push_back(static_cast<std::int32_t>(std::lround(kZero + counts(pFlow / pFactor) + lNoise(pNoise))));
    };
    for (int i = 0; i < kPadding; ++i)
        lAdd(0.0);
    for (double lFlow : pFlows)
        lAdd(lFlow);
    for (int i = 0; i < kPadding; ++i)
        lAdd(0.0);
    // The zero as the acquisition program measured it before the trial.
    double lZero = 0.0;
    for (int i = 0; i < kPadding; ++i)
        lZero += lCounts[static_cast<std::size_t>(i)];
    return PaddedRawWaveform(rawWaveform(lCounts, kRate, 0), kPadding,
                             kPadding + static_cast<int>(pFlows.size()) - 1, Sample(lZero / kPadding));
}

// Strokes of a 3 litre syringe at several speeds, in one direction: each
// stroke's row holds the sums of (x - x0)^k / f, k = 1 to the order.
LeastSquaresSpirometryTransform calibrationOf(double pSign, int pOrder, std::mt19937& pNoise)
{
    LeastSquaresSpirometryTransform lTransform(Volume(3.0 * pSign, 0), pOrder, kZero);
    std::normal_distribution<double> lNoise(0.0, 0.6);
    for (double lSeconds : {0.5, 0.8, 1.2, 2.0, 3.0, 4.5}) {
        MathVector lRow(pOrder, 0.0);
        const double lPeak = M_PI * 3.0 / (2.0 * lSeconds);
        for (int i = 0; i <= static_cast<int>(lSeconds * kRate); ++i) {
            const double lFlow = pSign * lPeak * std::sin(M_PI * i / (lSeconds * kRate));
            const double lX = std::round(counts(lFlow) + lNoise(pNoise));
            double lPower = 1.0;
            for (int k = 0; k < pOrder; ++k) {
                lPower *= lX;
                lRow[k] += lPower / kRate;
            }
        }
        lTransform.addRow(lRow);
    }
    if (!lTransform.compute())
        throw std::runtime_error("calibration strokes do not fit");
    return lTransform;
}

struct Person {
    double fvc, pef, fivc;
};

enum class Kind { Normal, Obstructed, Restricted };

void writeSpirometry(Sink& pSink, const Options& pOptions, Kind pKind, bool pPost)
{
    QuarnTransformFactory lTransforms;
    DefaultSpiroReferenceModelFactory lModels;
    std::mt19937 lNoise(pKind == Kind::Normal ? 11u : pKind == Kind::Obstructed ? 12u : 13u);

    const std::string lModel = option(pOptions, "model", "eccs");
    const std::int32_t lTag = lModel == "none" ? 0 : lModel == "schoenberg" ? 2 : lModel == "eccs" ? 1 : -1;
    if (lTag < 0)
        throw std::invalid_argument("--model is none, eccs or schoenberg");
    const bool lHumidity = option(pOptions, "humidity", "off") == "on";

    // A man of 45, 1.78 m and 80 kg: ECCS predicts FVC 5.08 l, FEV1 4.35 l, PEF 9.16 l/s.
    Header lHeader;
    lHeader.type = DT_SPIROMETRY;
    lHeader.frequency = hertz(kRate);
    lHeader.patient.setDateOfBirth(OptionalGen<DateOfBirth>(DateOfBirth(DateTime(1957, 9, 14, 0, 0, 0))));
    lHeader.patient.setGender(OptionalGen<Gender>(Gender(0)));
    lHeader.patient.setEthnicity(OptionalGen<Ethnicity>(Ethnicity(0)));
    lHeader.patient.setWeight(PerishableGen<Mass>(Mass(80.0, 0), sampleMoment()));
    lHeader.patient.setHeight(PerishableGen<Length>(Length(1.78, 0), sampleMoment()));

    const Temperature lRoom(22.0, 0);
    const Temperature lExpired(33.0, 0);
    const Pressure lPressure(755.0, 0);
    const Humidity lAmbient(Percentage(45.0f), lRoom, lPressure);
    const SpiroBTPSConversion lConversion =
        lHumidity ? SpiroBTPSConversion(lRoom, lExpired, lPressure, 4, 4, &lAmbient)
                  : SpiroBTPSConversion(lRoom, lExpired, lPressure, 3, 2);
    SpiroCalibration lCalibration(calibrationOf(-1.0, 3, lNoise), calibrationOf(1.0, 3, lNoise),
                                  DateTime(2003, 3, 5, 8, 10, 0), lConversion, Flow(12.0, 0), Flow(-10.0, 0));
    if (lHumidity)
        lCalibration.setExtension(
            SpiroCalibrationStreamingExtension1(lRoom, lPressure, lAmbient, lRoom, lPressure, lAmbient));

    const Person lPerson = pKind == Kind::Normal       ? Person{5.0, 9.2, 4.9}
                           : pKind == Kind::Obstructed ? Person{4.3, 4.2, 4.6}
                                                       : Person{3.1, 7.6, 3.0};
    const double lSeconds = pKind == Kind::Obstructed ? 8.0 : 6.0;
    const auto lTrials = [&](double pGain, double pSpeed, std::int32_t pCount, Sink& pOut) {
        pOut.writeUnsignedInt(static_cast<std::uint32_t>(pCount));
        for (int i = 0; i < pCount; ++i) {
            const double lEffort = 1.0 - 0.03 * ((i + 1) % 3);
            rawTrial(expiration(lPerson.fvc * pGain * lEffort, lPerson.pef * pSpeed * lEffort, lSeconds),
                     lConversion.expiratoryFactor(), lNoise)
                .write(pOut);
        }
    };
    const auto lInspirations = [&](double pGain, Sink& pOut) {
        pOut.writeUnsignedInt(3);
        for (int i = 0; i < 3; ++i)
            rawTrial(inspiration(lPerson.fivc * pGain * (1.0 - 0.02 * i), 2.5), lConversion.inspiratoryFactor(),
                     lNoise)
                .write(pOut);
    };

    // The record with its best trials and classes still to be found.
    ByteSink lDraft;
    writeHeader(lDraft, lHeader);
    lHeader.frequency.write(lDraft);
    SpiroPreferences().write(lDraft);
    lCalibration.write(lDraft);
    lDraft.writeInt(0);
    lDraft.writeInt(0);
    lDraft.writeInt(lTag);
    for (int i = 0; i < 6; ++i)
        lDraft.writeInt(0);
    lDraft.writeUnsignedInt(1);
    CharString("Sample test made by the writer").write(lDraft);
    lInspirations(1.0, lDraft);
    lTrials(1.0, 1.0, 3, lDraft);
    lDraft.writeInt(0);
    lDraft.writeInt(pPost ? 1 : 0);
    if (pPost) {
        lDraft.writeInt(0);
        lDraft.writeInt(0);
        lInspirations(1.02, lDraft);
        lTrials(1.06, 1.35, 3, lDraft);
        lDraft.writeInt(0);
    }
    lDraft.writeByte(0);

    ByteSource lSource(lDraft.bytes());
    SpiroData lData(lSource);
    if (!lSource.valid())
        throw std::logic_error("the spirometry sample does not read back");
    lData.setBestInsp(SpiroInspWaveform::bestWave(lData.inspSpiroWaves()));
    lData.setBestExp(SpiroExpWaveform::bestWave(lData.expSpiroWaves()));
    if (pPost) {
        lData.setBestPostInsp(SpiroInspWaveform::bestWave(lData.postInspSpiroWaves()));
        lData.setBestPostExp(SpiroExpWaveform::bestWave(lData.postExpSpiroWaves()));
    }
    lData.interpret();
    lData.write(pSink);
}

const SampleRegistration kNormal("spiro-normal", "spirometry of healthy lungs (--model, --humidity)",
                                 [](Sink& pSink, const Options& pOptions) {
                                     writeSpirometry(pSink, pOptions, Kind::Normal, false);
                                 });
const SampleRegistration kObstructed("spiro-obstructed", "spirometry of obstructed airways (--model, --humidity)",
                                     [](Sink& pSink, const Options& pOptions) {
                                         writeSpirometry(pSink, pOptions, Kind::Obstructed, false);
                                     });
const SampleRegistration kRestricted("spiro-restricted", "spirometry of a restricted chest (--model, --humidity)",
                                     [](Sink& pSink, const Options& pOptions) {
                                         writeSpirometry(pSink, pOptions, Kind::Restricted, false);
                                     });
const SampleRegistration kPost("spiro-post",
                               "obstructed airways before and after a bronchodilator (--model, --humidity)",
                               [](Sink& pSink, const Options& pOptions) {
                                   writeSpirometry(pSink, pOptions, Kind::Obstructed, true);
                               });

} // namespace

} // namespace quarn::writer
