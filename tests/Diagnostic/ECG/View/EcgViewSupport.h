#pragma once
// What the ECG view tests share: ECG test files from the sample writer, read
// back with the program's own storage and transform factories.

#include "Common/Model/SystemMessages.h"
#include "Diagnostic/ECG/Model/ECGData.h"
#include "External/DefaultWaveformStorageStrategyFactory.h"
#include "External/QuarnTransformFactory.h"
#include "Support/CoreFakes.h"
#include "Support/FakeGraphicsBridge.h"
#include "Support/FakeMessageTextBridge.h"
#include "Support/FakeSystemServicesBridge.h"

#include <filesystem>
#include <memory>
#include <string>

namespace quarn::ecgviewtest {

// The writer's ECG samples; ecg-ptb needs ../shared/data.
inline const char* const kEcgSamples[] = {"ecg-resting-60", "ecg-resting-75", "ecg-resting-150",
                                          "ecg-stress",     "ecg-limb-only",  "ecg-chest-tripled",
                                          "ecg-code16",     "ecg-code18",     "ecg-ptb"};

// A temporary folder of sample files, removed with the object.
class SampleFiles {
public:
    SampleFiles();
    ~SampleFiles();
    SampleFiles(const SampleFiles&) = delete;
    SampleFiles& operator=(const SampleFiles&) = delete;

    // The path of a new file of that sample; empty when the writer skipped it
    // (the shared recording absent). A failing writer fails the test.
    std::string write(const std::string& pSample, const std::string& pOptions = "");
    const std::filesystem::path& folder() const { return fFolder; }

private:
    std::filesystem::path fFolder;
    int fFiles = 0;
};

// The bridges and factories a record needs, registered while alive.
struct EcgWorld {
    CoreFakes core;
    SystemMessages table;
    FakeMessageTextBridge messages;
    FakeSystemServicesBridge services;
    DefaultWaveformStorageStrategyFactory storage{3, 3, 1};
    QuarnTransformFactory transforms;
    FakeGraphicsBridge display; // 96 dpi
};

// The record of a sample file; null (with a failure) when it does not read.
std::unique_ptr<ECGData> readEcg(const std::string& pPath);

} // namespace quarn::ecgviewtest
