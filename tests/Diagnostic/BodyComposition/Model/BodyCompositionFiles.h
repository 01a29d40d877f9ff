#pragma once
// Body composition test files for tests, written field by field with the
// model's own value types, with the offset of each field so a test can
// damage one on purpose.

#include "Common/Model/CharString.h"
#include "Common/Model/DateOfBirth.h"
#include "Common/Model/Length.h"
#include "Common/Model/Mass.h"
#include "Common/Model/PatientParameters.h"
#include "Common/Model/Sink.h"
#include "Diagnostic/BodyComposition/Model/BodyCompositionData.h"
#include "Diagnostic/BodyComposition/Model/BodyCompositionPreferencesData.h"
#include "Support/MemorySink.h"
#include "Support/MemorySource.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quarn::bodycomp {

struct RecordSpec {
    // Gender 0 male, 1 female.
    int gender = 0;
    DateTime birth = DateTime(1973, 1, 10, 0, 0, 0);
    // "birth", "gender", "weight" or "height" is stored as absent (the
    // offsets after the patient then no longer hold).
    std::string absentItem;
    double weight = 80.0;
    int weightUnit = 0;
    double height = 180.0;
    int heightUnit = 1;
    DateTime testDate = DateTime(2003, 3, 5, 14, 30, 15);
    double impedance = 500.0;
    // The stored results: all masses in this unit.
    double storedWeight = 0.0;
    double storedLean = 0.0;
    double storedFat = 0.0;
    double storedWater = 0.0;
    int storedUnit = 0;
    // The lean mass in a unit of its own (the others in storedUnit).
    std::optional<int> storedLeanUnit;
    std::string weightClass;
    std::string fatClass;
    std::string remarks = "Fasted since 08:00";
    int leanBodyMassModelId = 1;
    // A preferences record from before its extension.
    bool preferencesExtension = true;
};

// Stored results in two units: 80 kg of which 16.39 kg fat, the lean mass
// (63.61 kg) in pounds.
inline RecordSpec mixedUnitsSpec()
{
    RecordSpec lSpec;
    lSpec.storedWeight = 80.0;
    lSpec.storedFat = 16.39;
    lSpec.storedLean = 63.61 / 0.45359;
    lSpec.storedLeanUnit = 1;
    lSpec.storedWater = 45.52;
    return lSpec;
}

struct RecordFile {
    std::vector<std::uint8_t> bytes;
    // Offsets of named fields ("impedance", "weight", "remarks", ...).
    std::map<std::string, std::size_t> at;
};

inline RecordFile recordFile(const RecordSpec& pSpec)
{
    RecordFile lFile;
    MemorySink lSink;
    const auto lMark = [&](const std::string& pName) { lFile.at[pName] = lSink.bytes().size(); };
    const DateTime lStamp(2003, 3, 5, 14, 30, 15);

    lMark("type");
    lSink.writeInt(2);
    CharString("1.0").write(lSink);
    CharString("BC-1 rev 3").write(lSink);
    CharString("0042-7781").write(lSink);
    CharString("2.1.0.12").write(lSink);
    lMark("patient");
    PatientParameters lPatient;
    lPatient.setDateOfBirth(OptionalGen<DateOfBirth>(DateOfBirth(pSpec.birth)));
    lPatient.setGender(OptionalGen<Gender>(Gender(pSpec.gender)));
    lPatient.setWeight(PerishableGen<Mass>(Mass(pSpec.weight, pSpec.weightUnit), lStamp));
    lPatient.setHeight(PerishableGen<Length>(Length(pSpec.height, pSpec.heightUnit), lStamp));
    lPatient.write(lSink);
    pSpec.testDate.write(lSink);
    lSink.writeFloat(50.0f);
    lSink.writeByte(0);

    lMark("impedance");
    lSink.writeDouble(pSpec.impedance);
    lSink.writeDouble(pSpec.impedance * 0.998);
    lSink.writeByte(1);
    lSink.writeDouble(pSpec.impedance * 0.05);
    lSink.writeByte(0);
    const double lMasses[] = {pSpec.storedWeight, pSpec.storedLean, pSpec.storedFat, 0, 0, 0, 0, 0, 0,
                              pSpec.storedWater};
    const char* const lNames[] = {"weight", "lean", "fat", "idealWeightLow", "idealWeightHigh", "idealLeanLow",
                                  "idealLeanHigh", "idealFatLow", "idealFatHigh", "water"};
    for (int i = 0; i < 10; ++i) {
        lMark(lNames[i]);
        Mass(lMasses[i], i == 1 ? pSpec.storedLeanUnit.value_or(pSpec.storedUnit) : pSpec.storedUnit).write(lSink);
    }
    lMark("bmi");
    lSink.writeDouble(0.0);
    lSink.writeDouble(0.0);
    const std::string lTexts[] = {pSpec.weightClass, pSpec.fatClass, "", "", pSpec.remarks};
    const char* const lTextNames[] = {"weightClass", "fatClass", "weightAdvice", "compositionAdvice", "remarks"};
    for (int i = 0; i < 5; ++i) {
        lMark(lTextNames[i]);
        lSink.writeInt(static_cast<std::int32_t>(lTexts[i].size()));
        lSink.writeBytes(lTexts[i].data(), static_cast<int>(lTexts[i].size()));
    }
    lMark("calibration");
    DateTime(2003, 1, 2, 3, 4, 5).write(lSink);
    lMark("fit");
    lSink.writeInt(1); // SVD strategy
    lSink.writeInt(0); // not computed
    lSink.writeInt(0); // no control pairs
    lMark("calibrationLink");
    lSink.writeByte(0);
    lMark("preferences");
    BodyCompositionPreferencesData lPreferences;
    lPreferences.setLeanBodyMassModelId(pSpec.leanBodyMassModelId);
    lPreferences.write(lSink);
    std::vector<std::uint8_t> lBytes = lSink.bytes();
    // link, flag and the extension's link at the end of the preferences
    lFile.at["preferencesLink"] = lBytes.size() - 3;
    if (!pSpec.preferencesExtension) {
        lBytes.resize(lBytes.size() - 3);
        lBytes.push_back(0);
    }
    lFile.at["link"] = lBytes.size();
    lBytes.push_back(0);
    if (!pSpec.absentItem.empty()) {
        // Offset of each item's int32 presence flag in the profile, and the
        // size of its value (the stamps of weight and height stay).
        const std::map<std::string, std::pair<std::size_t, std::size_t>> lItems = {
            {"birth", {0, 12}}, {"gender", {16, 4}}, {"weight", {32, 12}}, {"height", {60, 12}}};
        const auto [lFlag, lSize] = lItems.at(pSpec.absentItem);
        const std::size_t lAt = lFile.at["patient"] + lFlag;
        lBytes[lAt] = 0;
        lBytes.erase(lBytes.begin() + static_cast<std::ptrdiff_t>(lAt + 4),
                     lBytes.begin() + static_cast<std::ptrdiff_t>(lAt + 4 + lSize));
    }
    lFile.bytes = lBytes;
    return lFile;
}

// The record of a spec's file; one that does not read fails the test.
inline std::unique_ptr<BodyCompositionData> recordOf(const RecordSpec& pSpec)
{
    MemorySource lSource(recordFile(pSpec).bytes);
    auto lData = std::make_unique<BodyCompositionData>(lSource);
    EXPECT_TRUE(lSource.valid());
    return lData;
}

} // namespace quarn::bodycomp
