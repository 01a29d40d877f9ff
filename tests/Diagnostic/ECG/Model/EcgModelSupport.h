#pragma once
// What the ECG model tests share: the bridges and factories a record needs,
// captures made from sample vectors, restitution transforms of small known
// filters and whole ECG test files written field by field.

#include "Common/Model/SystemMessages.h"
#include "Diagnostic/Common/Model/WaveformStorageStrategyFactory.h"
#include "Diagnostic/ECG/Model/ECGCapturedWaveforms.h"
#include "Diagnostic/ECG/Model/ECGPreferences.h"
#include "Support/CoreFakes.h"
#include "Support/FakeSystemServicesBridge.h"
#include "Support/FakeTransformFactory.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

class Transform;

namespace quarn::ecgtest {

using Bytes = std::vector<std::uint8_t>;

// The model's factory plus the four ECG restitution codes.
// Counts the requests for a default restitution, which it answers with a
// filter that is no ECG restitution (as the product answers none).
class EcgTransformFactory : public FakeTransformFactory {
public:
    Transform* createTransformFromP(Source& pSource) override;
    Transform* createRestitutionStrategyP(const Frequency& pHeaderFrequency, const Frequency& pSamplingRate,
                                          DiagnosticTestsEnum pTestType) override;
    int restitutionRequests = 0;
};

// Raw storage code 0 only (plain int16 samples).
class PlainStorageFactory : public WaveformStorageStrategyFactory {
public:
    std::unique_ptr<RawWaveformStorageStrategy> internalCreateDefaultStrategy(RawWaveform& pWave) override;
    std::unique_ptr<RawWaveformStorageStrategy> internalCreateExplicitStrategy(unsigned char pCode,
                                                                               RawWaveform& pWave) override;
    std::unique_ptr<WaveformStorageStrategy> internalCreateDefaultWaveStrategy(Waveform&) override { return nullptr; }
    std::unique_ptr<WaveformStorageStrategy> internalCreateExplicitWaveStrategy(unsigned char, Waveform&) override
    {
        return nullptr;
    }
    std::unique_ptr<MultipleChannelRawWaveformStorageStrategy>
    internalCreateDefaultMultipleStrategy(MultipleChannelRawWaveform&) override { return nullptr; }
    std::unique_ptr<MultipleChannelRawWaveformStorageStrategy>
    internalCreateExplicitMultipleStrategy(unsigned char, MultipleChannelRawWaveform&) override { return nullptr; }
};

// Everything a record reads, writes and derives with, registered for the
// fixture's lifetime; assertions throw.
struct EcgWorld {
    CoreFakes core;
    FakeSystemServicesBridge services;
    EcgTransformFactory transforms;
    PlainStorageFactory storage;
};

PaddedRawWaveform padded(const std::vector<std::int32_t>& pValues, float pRate, int pStart, int pEnd);
// A padded channel whose section is the whole of it.
PaddedRawWaveform whole(const std::vector<std::int32_t>& pValues, float pRate = 500.0f);

// Channel id -> samples, all at one rate, sections the whole channel.
ECGCapturedWaveforms captureOf(const std::map<int, std::vector<std::int32_t>>& pChannels, float pRate = 500.0f);

// Code 18 with an empty pipe and the identity upsampler: the section as recorded.
Bytes identityCascadedRecord();
// Code 16 with the identity filter and the identity upsampler.
Bytes identityOversamplingRecord();

// The parts of an ECG file after the common header, in stream order.
struct EcgFile {
    double calibration = 0.001; // volts
    bool invertPolarity = false;
    bool chestTripled = false;
    Bytes remarks;
    std::optional<ECGCapturedWaveforms> resting;
    // Each period's capture record (bytesOf a capture, or damaged bytes).
    std::optional<std::vector<Bytes>> stress;
    Bytes transform = identityCascadedRecord();
    // No extension when empty; otherwise the readings' count and records.
    std::optional<std::vector<std::vector<double>>> readings;
    ECGPreferences preferences;
    std::int32_t type = 0;
};

Bytes headerBytes(std::int32_t pType);
Bytes bytesOf(const EcgFile& pFile);
Bytes bytesOf(const ECGCapturedWaveforms& pCapture);
Bytes bytesOf(const ECGPreferences& pPreferences);

} // namespace quarn::ecgtest
