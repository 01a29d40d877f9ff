// ECG sample files from the writer, read back through the ECG record and
// held against what the writer put in.

#include "Common/Model/ParallelWork.h"
#include "Common/Model/SystemMessages.h"
#include "Diagnostic/ECG/Model/ECGData.h"
#include "External/DefaultWaveformStorageStrategyFactory.h"
#include "External/LinuxFileSource.h"
#include "External/QuarnTransformFactory.h"
#include "Support/CoreFakes.h"
#include "Support/FakeMessageTextBridge.h"
#include "Support/FakeSystemServicesBridge.h"
#include "Support/WriterSamples.h"
#include "Support/MemorySink.h"

#include "../tools/writer/EcgSynthesis.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <algorithm>
#include <map>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The fixture keeps the fakes, message table, storage strategy factory and transform factory alive
// for the whole of each test, while the files are parsed. It uses write and bytesOf from
// WriterSampleTest.
class EcgSampleFiles : public quarn::WriterSampleTest {
protected:
    // Besides parsing, read requires that the file's version is supported. It also requires that
    // ECGData consumed the file exactly, leaving the source valid with zero bytes remaining.
    std::unique_ptr<ECGData> read(const std::string& pPath)
    {
        LinuxFileSource lSource(pPath);
        EXPECT_FALSE(DiagnosticTestData::isUnsupportedVersion(lSource));
        auto lData = std::make_unique<ECGData>(lSource);
        EXPECT_TRUE(lSource.valid()) << pPath;
        EXPECT_EQ(lSource.remaining(), 0u) << pPath;
        return lData;
    }

    quarn::CoreFakes fFakes;
    SystemMessages fTable;
    quarn::FakeMessageTextBridge fMessages;
    quarn::FakeSystemServicesBridge fServices;
    DefaultWaveformStorageStrategyFactory fStorage{3, 3, 1};
    QuarnTransformFactory fTransforms;
};

// Gives the change from sample 0 to sample i. Comparing rises cancels any constant offset such as
// baseline removal: values 0.3 then 0.5 give rise(lead, 1) = 0.2 whatever the offset.
double rise(const Waveform& pLead, int i) { return pLead[i].value() - pLead[0].value(); }

TEST_F(EcgSampleFiles, EverySampleRoundTripsByteForByte)
{
    for (const char* lSample : {"ecg-resting-60", "ecg-resting-75", "ecg-resting-150", "ecg-stress", "ecg-limb-only",
                                "ecg-chest-tripled", "ecg-code16", "ecg-code17", "ecg-code18", "ecg-code20"}) {
        // Writing the parsed data back must reproduce the file byte for byte, so nothing read is
        // dropped or altered.
        const std::string lPath = write(lSample, "--seconds 4");
        const auto lData = read(lPath);
        quarn::MemorySink lSink;
        lData->write(lSink);
        EXPECT_EQ(lSink.bytes(), bytesOf(lPath)) << lSample;
    }
}

TEST_F(EcgSampleFiles, HeartRateOfLeadTwoIsTheGeneratorsRate)
{
    for (const auto& [lSample, lRate] : {std::pair{"ecg-resting-60", 60.0}, std::pair{"ecg-resting-75", 75.0},
                                         std::pair{"ecg-resting-150", 150.0}}) {
        const auto lData = read(write(lSample));
        EXPECT_NEAR(lData->processedWaveforms().waveform(ECG_II).heartRate(), lRate, 1.0) << lSample;
    }
    const auto lStress = read(write("ecg-stress"));
    // Stress periods 0, 1 and 2 are cast to ECGStressPeriod. Each period's lead II rate is
    // compared with its own generator rate, within 1 beat per minute.
    const double lPeriodRates[] = {100, 125, 150};
    for (int p = 0; p < 3; ++p)
        EXPECT_NEAR(lStress->processedStressWaveforms(static_cast<ECGStressPeriod>(p)).waveform(ECG_II).heartRate(),
                    lPeriodRates[p], 1.0)
            << p;
}

TEST_F(EcgSampleFiles, LeadsAreTheGeneratorsGroundTruth)
{
    // Clean electrodes and the section as recorded: every lead is the
    // generator's, to the rounding of the electrodes to whole counts.
    quarn::writer::EcgSynthesisSettings lSettings;
    lSettings.heartRate = 75;
    lSettings.seconds = 5.0;
    // With noise, wander and mains set to zero, the synthesis matches the writer's "--clean 1"
    // sample, so its leads serve as the exact expected values.
    lSettings.noiseMillivolts = lSettings.wanderMillivolts = lSettings.mainsDifferential = 0;
    const quarn::writer::EcgSynthesis lTruth = quarn::writer::synthesiseEcg(lSettings);
    // The file's leads begin 250 samples into the synthesised truth. The 2000 lead samples are
    // compared with lExpected[250] to lExpected[2249].
    const int lPadding = 250;
    for (const char* lSample : {"ecg-resting-75", "ecg-chest-tripled"}) {
        const auto lData = read(write(lSample, "--seconds 4 --clean 1 --code 0"));
        const ECGProcessedWaveforms& lLeads = lData->processedWaveforms();
        for (int l = 0; l < 12; ++l) {
            const ECGWaveform& lLead = lLeads.waveform(static_cast<ECGOutChannelEnum>(l));
            const std::vector<double>& lExpected = lTruth.leads[static_cast<std::size_t>(l)];
            ASSERT_EQ(lLead.size(), 2000) << lSample << " " << l;
            // Whole counts: up to half a count per electrode, three in a chest-tripled lead.
            const double lTolerance = l >= 6 && std::string(lSample) == "ecg-chest-tripled" ? 0.0031 : 0.0021;
            for (int i = 0; i < lLead.size(); ++i) {
                // The expected value is also measured as a rise from the first compared sample, so
                // both sides start at zero.
                const double lWant = lExpected[static_cast<std::size_t>(lPadding + i)] - lExpected[lPadding];
                ASSERT_NEAR(rise(lLead, i), lWant, lTolerance) << lSample << " lead " << l << " sample " << i;
            }
        }
    }
}

TEST_F(EcgSampleFiles, RestitutionsKeepTheLimbIdentities)
{
    for (const char* lSample : {"ecg-code16", "ecg-code17", "ecg-code18", "ecg-code20", "ecg-limb-only"}) {
        const auto lData = read(write(lSample, "--seconds 4"));
        const ECGProcessedWaveforms& lLeads = lData->processedWaveforms();
        const ECGWaveform& lI = lLeads.waveform(ECG_I);
        ASSERT_GT(lI.size(), 1000) << lSample;
        for (int i = 0; i < lI.size(); ++i) {
            // The identities I + III = II and aVR + aVL + aVF = 0 must hold to 1e-9 for every
            // restitution. Rises are used so any per-lead offset drops out.
            ASSERT_NEAR(rise(lI, i) + rise(lLeads.waveform(ECG_III), i), rise(lLeads.waveform(ECG_II), i), 1e-9)
                << lSample << " " << i;
            ASSERT_NEAR(rise(lLeads.waveform(ECG_AVR), i) + rise(lLeads.waveform(ECG_AVL), i) +
                            rise(lLeads.waveform(ECG_AVF), i),
                        0.0, 1e-9)
                << lSample << " " << i;
        }
        // Only the limb-only sample lacks V1; every other sample here carries chest leads.
        EXPECT_EQ(lLeads.hasWaveform(ECG_V1), std::string(lSample) != "ecg-limb-only") << lSample;
    }
    // Oversampled, the leads come at four times the recorded rate.
    const auto lOversampled = read(write("ecg-code16", "--seconds 4"));
    EXPECT_EQ(lOversampled->processedWaveforms().waveform(ECG_I).samplingRate().value(), 2000.0f);
}

// The restitution's channels, the re-referencing and the leads run side by
// side on several threads: every lead is the one thread's to the last bit,
// whatever the restitution and its switches, on the writer's samples and on
// the real recording written with each recorded restitution.
TEST_F(EcgSampleFiles, LeadsDerivedOnSeveralThreadsAreThoseOfOne)
{
    // Compares bit patterns through bit_cast rather than doubles. That makes the check exact to
    // the last bit, tells -0.0 from 0.0, and lets equal NaN patterns compare equal.
    const auto bitsOf = [](const ECGProcessedWaveforms& pLeads) {
        std::map<int, std::vector<std::uint64_t>> lBits;
        for (const auto& [lLead, lWave] : pLeads.waveforms())
            for (int i = 0; i < lWave.size(); ++i)
                lBits[lLead].push_back(std::bit_cast<std::uint64_t>(lWave[i].value()));
        return lBits;
    };
    std::vector<std::pair<std::string, std::string>> lFiles;
    for (const char* lSample :
         {"ecg-code16", "ecg-code17", "ecg-code18", "ecg-code20", "ecg-chest-tripled", "ecg-limb-only"})
        lFiles.emplace_back(lSample, write(lSample, "--seconds 4"));
    // The real recording is added only when the shared data file exists, and only with codes 16,
    // 18 and 20.
    if (fs::exists(std::string(QUARN_SHARED_DATA_DIR) + "/ptb-s0010/s0010_re.dat"))
        for (int lCode : {16, 18, 20})
            lFiles.emplace_back("ecg-ptb code " + std::to_string(lCode),
                                write("ecg-ptb", "--code " + std::to_string(lCode)));
    // Filter power noise, oversample, detrend, smooth.
    const std::array<bool, 4> kSwitches[] = {
        {true, false, true, true}, {true, true, true, true}, {false, true, false, false}, {false, false, false, false}};
    for (const auto& [lName, lPath] : lFiles) {
        for (const auto& lOn : kSwitches) {
            std::map<int, std::vector<std::uint64_t>> lOneThread;
            // One thread runs first, so lOneThread holds its result before the four-thread result
            // is compared against it.
            for (int lThreads : {1, 4}) {
                const quarn::ScopedWorkerThreads lUse(lThreads);
                // The file is re-read on each pass, so nothing computed under one thread count
                // carries over to the other.
                const auto lData = read(lPath);
                ECGPreferences lPreferences = lData->preferences();
                lPreferences.setFilterPowerNoise(lOn[0]);
                lPreferences.setOversample(lOn[1]);
                lPreferences.setDetrend(lOn[2]);
                lPreferences.setSmooth(lOn[3]);
                lData->setPreferences(lPreferences);
                const auto lBits =
                    bitsOf(ECGProcessedWaveforms(*lData, lData->capturedWaveforms(), lData->frequency()));
                // An empty result would compare equal trivially, so at least one lead must be
                // present.
                ASSERT_FALSE(lBits.empty()) << lName;
                if (lThreads == 1)
                    lOneThread = lBits;
                else
                    EXPECT_TRUE(lBits == lOneThread) << lName << " " << lOn[0] << lOn[1] << lOn[2] << lOn[3];
            }
        }
    }
}

// The recording's limb leads are six traces of two degrees of freedom, each
// rounded on its own: its III and augmented leads stray up to two ADC steps
// from what its I and II give. Three electrodes can give back I, II and
// the chest leads exactly, and the other four as I and II make them.
TEST_F(EcgSampleFiles, TheRealRecordingGivesBackItsLeads)
{
    const std::string lDat = std::string(QUARN_SHARED_DATA_DIR) + "/ptb-s0010/s0010_re.dat";
    if (!fs::exists(lDat))
        GTEST_SKIP() << "no shared recording at " << lDat;
    const auto lData = read(write("ecg-ptb"));
    const std::vector<std::uint8_t> lBytes = bytesOf(lDat);
    // Each frame is 24 bytes: twelve leads, each a little-endian 16-bit signed count, with lead l
    // at byte offset 2l.
    const int lFrames = static_cast<int>(lBytes.size() / 24);
    const auto recorded = [&](int pLead, int pFrame) {
        const std::size_t at = static_cast<std::size_t>(pFrame) * 24 + 2 * static_cast<std::size_t>(pLead);
        // Bytes at and at+1 form a signed count, and dividing by 2000 sets one ADC step to 1/2000.
        // For example, 0xE8 0x03 gives 1000 and so 0.5.
        return static_cast<std::int16_t>(lBytes[at] | (lBytes[at + 1] << 8)) / 2000.0;
    };
    // The four lambdas are III = II - I, -(I + II)/2, (I - III)/2 and (II + III)/2, each computed
    // from recorded leads 0 and 1.
    const std::function<double(int)> kFromIAndII[] = {
        [&](int f) { return recorded(1, f) - recorded(0, f); },
        [&](int f) { return -0.5 * (recorded(0, f) + recorded(1, f)); },
        [&](int f) { return 0.5 * (recorded(0, f) - (recorded(1, f) - recorded(0, f))); },
        [&](int f) { return 0.5 * (recorded(1, f) + (recorded(1, f) - recorded(0, f))); },
    };
    const double lStep = 1.0 / 2000.0;
    const ECGProcessedWaveforms& lLeads = lData->processedWaveforms();
    for (int l = 0; l < 12; ++l) {
        const bool lCombined = l >= 2 && l <= 5;
        std::vector<Sample> lExpected;
        for (int f = 0; f < lFrames; ++f)
            lExpected.emplace_back(lCombined ? kFromIAndII[l - 2](f) : recorded(l, f));
        const Waveform lWave(lExpected, Frequency(1000.0f), WaveformProcessingInfo(), DateTime(), 0);
        // The expected trace is shifted by the mode that Waveform reports with argument 50 before
        // the comparison, within one ADC step.
        const double lBaseline = lWave.mode(50);
        const ECGWaveform& lLead = lLeads.waveform(static_cast<ECGOutChannelEnum>(l));
        ASSERT_EQ(lLead.size(), lFrames) << l;
        EXPECT_EQ(lLead.samplingRate().value(), 1000.0f);
        double lWorstAgainstRecording = 0;
        for (int f = 0; f < lFrames; ++f) {
            ASSERT_NEAR(lLead[f].value(), lExpected[static_cast<std::size_t>(f)].value() - lBaseline, lStep)
                << channelName(static_cast<ECGOutChannelEnum>(l)) << " " << f;
            lWorstAgainstRecording =
                std::max(lWorstAgainstRecording, std::fabs((lLead[f].value() - lLead[0].value()) -
                                                           (recorded(l, f) - recorded(l, 0))));
        }
        // Against the recorded trace itself: the recording's own rounding.
        EXPECT_LE(lWorstAgainstRecording, (lCombined ? 4.0 : 0.0) * lStep + 1e-9)
            << channelName(static_cast<ECGOutChannelEnum>(l));
    }
}

TEST_F(EcgSampleFiles, RealRecordingIsSkippedWithoutTheSharedFolder)
{
    const std::string lPath = (fDirectory / "absent.mzf").string();
    // Runs the writer through the shell with a --ptb file that does not exist and sends its
    // standard output to "said". The writer must exit 0, write no output file, and report that it
    // skipped.
    const std::string lCommand =
        "'" + kWriter + "' ecg-ptb '" + lPath + "' --ptb '" + (fDirectory / "none.dat").string() + "' > " +
        (fDirectory / "said").string();
    EXPECT_EQ(std::system(lCommand.c_str()), 0);
    EXPECT_FALSE(fs::exists(lPath));
    std::ifstream lSaid(fDirectory / "said");
    const std::string lMessage((std::istreambuf_iterator<char>(lSaid)), {});
    EXPECT_NE(lMessage.find("skipped"), std::string::npos) << lMessage;
}

// The recording written with each recorded restitution gives its twelve
// leads over the section between the padding the filters need, code 16
// four times oversampled.
TEST_F(EcgSampleFiles, TheRealRecordingWritesWithEachRestitution)
{
    const std::string lDat = std::string(QUARN_SHARED_DATA_DIR) + "/ptb-s0010/s0010_re.dat";
    if (!fs::exists(lDat))
        GTEST_SKIP() << "no shared recording at " << lDat;
    // The expected section is every frame of the recording less 1000 frames of filter padding.
    const int lSection = static_cast<int>(fs::file_size(lDat) / 24) - 1000;
    for (int lCode : {16, 18, 20}) {
        const auto lData = read(write("ecg-ptb", "--code " + std::to_string(lCode)));
        const ECGProcessedWaveforms& lLeads = lData->processedWaveforms();
        ASSERT_EQ(lLeads.waveforms().size(), 12u) << lCode;
        // Code 16 is four times oversampled, so both its rate and its length scale by four.
        const int lFactor = lCode == 16 ? 4 : 1;
        for (const auto& [lLead, lWave] : lLeads.waveforms()) {
            EXPECT_EQ(lWave.samplingRate().value(), 1000.0f * lFactor) << lCode;
            EXPECT_LE(lWave.size(), lFactor * lSection) << lCode << " " << channelName(lLead);
            // The length may fall short of the section by at most one frame, scaled by the factor.
            EXPECT_GE(lWave.size(), lFactor * (lSection - 1)) << lCode << " " << channelName(lLead);
        }
    }
}

} // namespace
