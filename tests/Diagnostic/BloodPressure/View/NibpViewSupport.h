#pragma once
// What the blood pressure view tests share: the services a record needs to
// be read and drawn, the classification models, and records of several
// measurements built from the hand-laid test file.

#include "Diagnostic/BloodPressure/Model/BloodPressureData.h"
#include "Diagnostic/BloodPressure/Model/DefaultNIBPReferenceModelFactory.h"
#include "Diagnostic/BloodPressure/Model/NibpFileFixture.h"
#include "Support/CallJournal.h"
#include "Support/FakeMessageTextBridge.h"
#include "Support/MemorySource.h"
#include "Common/Model/SystemMessages.h"

#include <memory>
#include <vector>

namespace quarn::nibp {

struct ViewServices : Services {
    SystemMessages messages;
    CallJournal journal;
    FakeMessageTextBridge messageBridge{&journal};
    DefaultNIBPReferenceModelFactory models;
};

// The record of the file; null when it was refused.
inline std::unique_ptr<BloodPressureData> recordOf(const Bytes& pBytes)
{
    MemorySource lSource(pBytes);
    auto lData = std::make_unique<BloodPressureData>(lSource);
    if (!lSource.valid())
        return nullptr;
    return lData;
}

// The reference envelope moved by 0, 4, 8, ... mm/Hg, one per measurement:
// each measurement has pressures of its own.
inline std::vector<std::vector<Entry>> risingEnvelopes(int pCount)
{
    std::vector<std::vector<Entry>> lEnvelopes;
    for (int i = 0; i < pCount; ++i)
        lEnvelopes.push_back(shifted(referenceEntries(), 4.0 * i));
    return lEnvelopes;
}

// The header texts of a test format the viewer reads (1.1; the hand-laid
// file says 1.2, which the model does not check but the shell refuses).
inline const char* const ViewableTexts =
    "03 00 00 00 31 2E 31 00 00 00 00 00 00 00 00 08 00 00 00 32 2E 31 2E 30 2E 31 32";

// A file of these envelopes that the shell opens.
inline Bytes viewableFile(const std::vector<std::vector<Entry>>& pEnvelopes,
                          std::map<std::string, std::string> pReplaced = {})
{
    pReplaced["texts"] = ViewableTexts;
    return fileOfEnvelopes(pEnvelopes, pReplaced);
}

} // namespace quarn::nibp
