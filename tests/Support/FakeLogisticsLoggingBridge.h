/*
 * Fake logistics log for tests that adds one journal entry per call and writes nowhere. Entries go
 * to a journal passed in, which several fakes can share to show call order across services, or
 * else to the bridge's own journal.
 */
#pragma once
// A log that records its entries: "logError(1): <text>", "logMessage: <text>",
// and the name of each notification.

#include "Common/Model/LogisticsLoggingBridge.h"
#include "Support/CallJournal.h"

namespace quarn {

class FakeLogisticsLoggingBridge : public LogisticsLoggingBridge {
public:
    // A null journal falls back to fOwnJournal; a journal passed in must outlive this bridge,
    // because the destructor writes to it.
    explicit FakeLogisticsLoggingBridge(CallJournal* pJournal = nullptr)
        : fJournal(pJournal ? pJournal : &fOwnJournal) {}
    // The destructor's entry shows tests when the bridge was torn down relative to other fakes'
    // calls.
    ~FakeLogisticsLoggingBridge() override { fJournal->add("~LogisticsLoggingBridge"); }

    const std::vector<std::string>& calls() const { return fJournal->entries(); }

protected:
    // Each test and calibration notification records only its name, with no data.
    void doLogAudiometryTest() override { fJournal->add("AudiometryTest"); }
    void doLogStressECGTest() override { fJournal->add("StressECGTest"); }
    void doLogECGTest() override { fJournal->add("ECGTest"); }
    void doLogSpirometryTest() override { fJournal->add("SpirometryTest"); }
    void doLogBloodPressureTest() override { fJournal->add("BloodPressureTest"); }
    void doLogBodyCompositionTest() override { fJournal->add("BodyCompositionTest"); }
    void doLogTympanometryTest() override { fJournal->add("TympanometryTest"); }
    void doLogOximetryTest() override { fJournal->add("OximetryTest"); }
    void doLogBodyTemperatureTest() override { fJournal->add("BodyTemperatureTest"); }
    void doLogPatientMeasurementsTest() override { fJournal->add("PatientMeasurementsTest"); }
    void doLogSpirometryCalibration() override { fJournal->add("SpirometryCalibration"); }
    void doLogBloodPressureCalibration() override { fJournal->add("BloodPressureCalibration"); }
    void doLogBodyCompositionCalibration() override { fJournal->add("BodyCompositionCalibration"); }
    void doLogTympanometryCalibration() override { fJournal->add("TympanometryCalibration"); }
    void doLogBodyTemperatureCalibration() override { fJournal->add("BodyTemperatureCalibration"); }
    void doLogError(const CharString& pText, int pFlag) override
    {
        // The flag is written as a number, e.g. flag 1 with text "x" gives "logError(1): x".
        fJournal->add("logError(" + std::to_string(pFlag) + "): " + pText.toString());
    }
    void doLogMessage(const CharString& pText) override { fJournal->add("logMessage: " + pText.toString()); }
    // Only a name is returned; nothing here opens a file.
    std::string doLogFileName() override { return "Quarn.log"; }

private:
    CallJournal fOwnJournal;
    CallJournal* fJournal;
};

} // namespace quarn
