/*
 * Checks how BodyCompositionData reads, writes and copies its record file. A hand-laid record
 * proves the layout field by field and shows that writing gives back the same bytes. Records built
 * by recordFile then test the ratios, copies, remarks and the reader's refusals. Damage cases
 * change one field of a sound file at offsets from RecordFile.at and expect the source to turn
 * invalid, while values outside the known lists must still be read and written back unchanged. A
 * refusal shows as the source's validity, not as an exception.
 */
#include "BodyCompositionFiles.h"

#include "Diagnostic/BodyComposition/Model/BodyCompositionData.h"
#include "Diagnostic/BodyComposition/Model/Default_BodyCompReferenceModelFactory.h"
#include "Support/Bytes.h"
#include "Support/CoreFakes.h"
#include "Support/MemorySink.h"
#include "Support/MemorySource.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;
using quarn::bytesOf;
using quarn::bodycomp::RecordSpec;
using quarn::bodycomp::recordFile;

// Every field written by hand, so the layout does not rest on the writer.
const std::string kHandWrittenRecord =
    // common header: type 2, "1.0", "BC1", "", "2.1.0.12"
    "02 00 00 00  03 00 00 00 31 2E 30  03 00 00 00 42 43 31  00 00 00 00"
    "  08 00 00 00 32 2E 31 2E 30 2E 31 32"
    // patient: born 1973-01-10, male, ethnic group 0, 80 kg, 180 cm, 0 mm/Hg
    "  01 00 00 00 B5 07 01 00 0A 00 00 00 00 00 00 00  01 00 00 00 00 00 00 00  01 00 00 00 00 00 00 00"
    "  01 00 00 00 00 00 00 00 00 00 54 40 00 00 00 00 D3 07 03 00 05 00 0E 00 1E 00 0F 00"
    "  01 00 00 00 00 00 00 00 00 80 66 40 01 00 00 00 D3 07 03 00 05 00 0E 00 1E 00 0F 00"
    "  00 00 00 00 00 00 00 00 00 00 00 00  00"
    // test date 2003-03-05 14:30:15, 50 Hz, no extension
    "  D3 07 03 00 05 00 0E 00 1E 00 0F 00  00 00 48 42  00"
    // impedance 500 ohms, resistance 499 (flag 1), reactance 25 (flag 0)
    "  00 00 00 00 00 40 7F 40  00 00 00 00 00 30 7F 40 01  00 00 00 00 00 00 39 40 00"
    // weight 80 kg, lean 63.5 kg, fat 16.5 kg
    "  00 00 00 00 00 00 54 40 00 00 00 00  00 00 00 00 00 C0 4F 40 00 00 00 00"
    "  00 00 00 00 00 80 30 40 00 00 00 00"
    // ideal weight 64.5 - 81, ideal lean 56.75 - 66.5, ideal fat 7.75 - 14.5 kg
    "  00 00 00 00 00 20 50 40 00 00 00 00  00 00 00 00 00 40 54 40 00 00 00 00"
    "  00 00 00 00 00 60 4C 40 00 00 00 00  00 00 00 00 00 A0 50 40 00 00 00 00"
    "  00 00 00 00 00 00 1F 40 00 00 00 00  00 00 00 00 00 00 2D 40 00 00 00 00"
    // total body water 100 pounds
    "  00 00 00 00 00 00 59 40 01 00 00 00"
    // BMI 24.75, BMR 1800.25
    "  00 00 00 00 00 C0 38 40  00 00 00 00 00 21 9C 40"
    // "Normal", "Overfat", "W", "C", remarks "ok"
    "  06 00 00 00 4E 6F 72 6D 61 6C  07 00 00 00 4F 76 65 72 66 61 74  01 00 00 00 57  01 00 00 00 43"
    "  02 00 00 00 6F 6B"
    // calibration 2003-01-02 03:04:05; fit: SVD, not computed, no pairs; link
    "  D3 07 01 00 02 00 03 00 04 00 05 00  01 00 00 00 00 00 00 00 00 00 00 00  00"
    // preferences stamped 2002-12-31 23:59:58, colours 1 to 13
    "  D2 07 0C 00 1F 00 17 00 3B 00 3A 00"
    "  01 00 00 00 02 00 00 00 03 00 00 00 04 00 00 00 05 00 00 00 06 00 00 00 07 00 00 00"
    "  08 00 00 00 09 00 00 00 0A 00 00 00 0B 00 00 00 0C 00 00 00 0D 00 00 00"
    // predicted limits off, lean split on; models 2, 1, 1; extension: override on, link
    "  00 01  02 00 00 00 01 00 00 00 01 00 00 00  01 01 00"
    // record link
    "  00";

// Keeps the fakes and the default factory alive for each test.
class BodyCompositionRecord : public ::testing::Test {
protected:
    quarn::CoreFakes fFakes;
    Default_BodyCompReferenceModelFactory fFactory;
};

TEST_F(BodyCompositionRecord, HandWrittenRecordReadsEveryFieldAndWritesTheSameBytes)
{
    const Bytes lFile = bytesOf(kHandWrittenRecord);
    quarn::MemorySource lSource(lFile);
    const BodyCompositionData lData(lSource);
    ASSERT_TRUE(lSource.valid());
    // Nothing is left over: the reader takes exactly the bytes that were laid.
    EXPECT_EQ(lSource.remaining(), 0u);

    EXPECT_EQ(lData.testType(), DT_BODY_COMPOSITION);
    EXPECT_EQ(lData.impedance().value(), 500.0);
    EXPECT_EQ(lData.impedance().resistance().value(), 499.0);
    EXPECT_EQ(lData.impedance().reactance().value(), 25.0);
    const std::vector<std::pair<const Mass*, double>> lMasses = {
        {&lData.weight(), 80.0},          {&lData.leanBodyMass(), 63.5},     {&lData.fatMass(), 16.5},
        {&lData.idealWeightLow(), 64.5},  {&lData.idealWeightHigh(), 81.0},  {&lData.idealLeanMassLow(), 56.75},
        {&lData.idealLeanMassHigh(), 66.5}, {&lData.idealFatMassLow(), 7.75}, {&lData.idealFatMassHigh(), 14.5},
        {&lData.totalBodyWater(), 100.0}};
    for (std::size_t i = 0; i < lMasses.size(); ++i)
        EXPECT_EQ(lMasses[i].first->value(), lMasses[i].second) << i;
    EXPECT_EQ(lData.totalBodyWater().unitIndex(), 1);
    EXPECT_EQ(lData.bodyMassIndex(), 24.75);
    EXPECT_EQ(lData.basalMetabolicRate(), 1800.25);
    EXPECT_EQ(lData.weightClassText(), "Normal");
    EXPECT_EQ(lData.fatClassText(), "Overfat");
    EXPECT_EQ(lData.weightAdviceText(), "W");
    EXPECT_EQ(lData.compositionAdviceText(), "C");
    EXPECT_EQ(lData.remarks(), "ok");
    EXPECT_EQ(lData.calibration().date().year(), 2003);
    EXPECT_EQ(lData.calibration().date().second(), 5);
    EXPECT_EQ(lData.calibration().fit().nControlPairs(), 0);

    const BodyCompositionPreferencesData& lPrefs = lData.preferences();
    EXPECT_EQ(lPrefs.timestamp().year(), 2002);
    EXPECT_EQ(lPrefs.timestamp().second(), 58);
    const std::vector<PenColorEnum> lColours = {
        lPrefs.bcChartFatColour(),     lPrefs.bcChartLeanColour(),        lPrefs.wcChartWaterColour(),
        lPrefs.wcBoneMuscleColour(),   lPrefs.actualColour(),             lPrefs.safeAreaColour(),
        lPrefs.predictedHighColour(),  lPrefs.predictedLowColour(),       lPrefs.trendsFatColour(),
        lPrefs.trendsWaterColour(),    lPrefs.trendsLeanColour(),         lPrefs.trendsPredictedLowColour(),
        lPrefs.trendsPredictedHighColour()};
    for (std::size_t i = 0; i < lColours.size(); ++i)
        EXPECT_EQ(static_cast<std::uint32_t>(lColours[i]), i + 1) << "colour " << i;
    EXPECT_FALSE(lPrefs.showPredictedLimits());
    EXPECT_TRUE(lPrefs.showLeanSplit());
    EXPECT_EQ(lPrefs.leanBodyMassModelId(), 2);
    // Id 2 maps to the Lukaski name, though no factory list offers it.
    EXPECT_EQ(lPrefs.leanBodyMassModelName().toString(), "Modified Lukaski (1987)");
    EXPECT_TRUE(lPrefs.overrideAutoCalibration());
    EXPECT_FALSE(lPrefs.editingDefaults());

    quarn::MemorySink lSink;
    lData.write(lSink);
    // Compared as hex so that a mismatch shows where the bytes part.
    EXPECT_EQ(quarn::hexOf(lSink.bytes()), quarn::hexOf(lFile));

    // A copy writes the same bytes too.
    quarn::MemorySink lCopySink;
    // The copy constructor must carry every field, the fit and the preferences included.
    BodyCompositionData(lData).write(lCopySink);
    EXPECT_EQ(lCopySink.bytes(), lFile);
}

TEST_F(BodyCompositionRecord, MassesInDifferentUnitsAreDividedInKilograms)
{
    quarn::MemorySource lSource(bytesOf(kHandWrittenRecord));
    const BodyCompositionData lData(lSource);
    // 100 pounds of water in 80 kilograms, not 125 %.
    EXPECT_NEAR(lData.waterPercentage(), 100.0 * 0.45359 / 80.0 * 100.0, 1e-9);
    // Bone and muscle are the remainder after the water.
    EXPECT_NEAR(lData.boneAndMusclePercentage(), 100.0 - 100.0 * 0.45359 / 80.0 * 100.0, 1e-9);
    EXPECT_NEAR(lData.leanToFatRatio(), 63.5 / 16.5, 1e-12);
    // percentageOfWeight returns an optional, which is empty where no percentage can be given.
    EXPECT_NEAR(*lData.percentageOfWeight(lData.leanBodyMass()), 63.5 / 80.0 * 100.0, 1e-12);
}

TEST_F(BodyCompositionRecord, RatiosOfZeroAreZeroOrEmpty)
{
    RecordSpec lSpec;
    // Stored weight and fat are 0, so each ratio would divide by zero.
    lSpec.storedWeight = 0.0;
    lSpec.storedLean = 40.0;
    lSpec.storedFat = 0.0;
    lSpec.storedWater = 30.0;
    quarn::MemorySource lSource(recordFile(lSpec).bytes);
    const BodyCompositionData lData(lSource);
    ASSERT_TRUE(lSource.valid());
    EXPECT_EQ(lData.leanToFatRatio(), 0.0);
    EXPECT_EQ(lData.waterPercentage(), 0.0);
    EXPECT_EQ(lData.boneAndMusclePercentage(), 0.0);
    EXPECT_FALSE(lData.percentageOfWeight(lData.leanBodyMass()).has_value());

    // A weight so near 0 that the percentage would be infinite shows none either.
    lSpec.storedWeight = std::numeric_limits<double>::denorm_min();
    lSpec.storedWater = 1e300;
    quarn::MemorySource lTiny(recordFile(lSpec).bytes);
    const BodyCompositionData lTinyData(lTiny);
    ASSERT_TRUE(lTiny.valid());
    EXPECT_FALSE(lTinyData.percentageOfWeight(lTinyData.totalBodyWater()).has_value());
    EXPECT_EQ(lTinyData.waterPercentage(), 0.0);
    EXPECT_TRUE(std::isfinite(lTinyData.boneAndMusclePercentage()));
}

TEST_F(BodyCompositionRecord, PreferencesWithoutExtensionReadAndWriteBackWithout)
{
    RecordSpec lSpec;
    // Without the extension, override reads false and the written bytes must still lack the
    // extension.
    lSpec.preferencesExtension = false;
    const Bytes lFile = recordFile(lSpec).bytes;
    quarn::MemorySource lSource(lFile);
    const BodyCompositionData lData(lSource);
    ASSERT_TRUE(lSource.valid());
    EXPECT_FALSE(lData.preferences().hasExtension());
    EXPECT_FALSE(lData.preferences().overrideAutoCalibration());
    quarn::MemorySink lSink;
    lData.write(lSink);
    EXPECT_EQ(lSink.bytes(), lFile);
}

TEST_F(BodyCompositionRecord, CopyOwnsItsPreferencesAndRemarks)
{
    quarn::MemorySource lSource(recordFile(RecordSpec()).bytes);
    BodyCompositionData lData(lSource);
    BodyCompositionData lCopy(lData);
    // Changes go only through the copy; the original must keep clRed, model 1 and its remarks.
    BodyCompositionPreferencesData lPrefs = lCopy.preferences();
    lPrefs.setBcChartFatColour(clLime);
    lPrefs.setLeanBodyMassModelId(2);
    lPrefs.setEditingDefaults(true);
    lCopy.setPreferences(lPrefs);
    lCopy.setRemarks("changed");
    EXPECT_EQ(lData.preferences().bcChartFatColour(), clRed);
    EXPECT_EQ(lData.preferences().leanBodyMassModelId(), 1);
    EXPECT_EQ(lData.remarks(), "Fasted since 08:00");
    EXPECT_EQ(lCopy.preferences().bcChartFatColour(), clLime);
    // The flag of the dialog's working copy travels with a copy of the record.
    EXPECT_TRUE(BodyCompositionData(lCopy).preferences().editingDefaults());
}

TEST_F(BodyCompositionRecord, RemarksKeepNoNulSoTheFileStaysReadable)
{
    quarn::MemorySource lSource(recordFile(RecordSpec()).bytes);
    BodyCompositionData lData(lSource);
    // The NUL is dropped on set, so the written length prefix matches the text and the file reads
    // back valid; a NUL inside the file is refused, as the damage list shows.
    lData.setRemarks(std::string("a\0b", 3));
    EXPECT_EQ(lData.remarks(), "ab");
    quarn::MemorySink lSink;
    lData.write(lSink);
    quarn::MemorySource lAgain(lSink.bytes());
    EXPECT_EQ(BodyCompositionData(lAgain).remarks(), "ab");
    EXPECT_TRUE(lAgain.valid());
}

// Damage one field of a sound file; the reader must refuse it.
struct Damage {
    const char* what;
    std::function<void(Bytes&, const quarn::bodycomp::RecordFile&)> apply;
};

// Writes four bytes, lowest first; going through uint32 gives a negative value its
// two's-complement bytes, so -1 becomes FF FF FF FF.
void putInt(Bytes& pBytes, std::size_t pAt, std::int32_t pValue)
{
    for (int i = 0; i < 4; ++i)
        pBytes[pAt + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(pValue) >> (8 * i));
}

void putDouble(Bytes& pBytes, std::size_t pAt, double pValue)
{
    // Copies the host's 8-byte double over the field without changing the file's size.
    std::memcpy(pBytes.data() + pAt, &pValue, 8);
}

// Swaps a length-prefixed text (a 4-byte count, then the characters) for another of any length.
// Later fields move, so offsets past pAt in RecordFile.at no longer hold, and each case calls this
// only once.
void replaceText(Bytes& pBytes, std::size_t pAt, const std::string& pOld, const std::string& pNew)
{
    const auto lBegin = pBytes.begin() + static_cast<std::ptrdiff_t>(pAt);
    pBytes.erase(lBegin, lBegin + 4 + static_cast<std::ptrdiff_t>(pOld.size()));
    Bytes lText(4 + pNew.size());
    putInt(lText, 0, static_cast<std::int32_t>(pNew.size()));
    std::memcpy(lText.data() + 4, pNew.data(), pNew.size());
    pBytes.insert(pBytes.begin() + static_cast<std::ptrdiff_t>(pAt), lText.begin(), lText.end());
}

TEST_F(BodyCompositionRecord, DamagedFilesAreRefused)
{
    RecordSpec lSpec;
    lSpec.weightClass = "Normal";
    lSpec.fatClass = "Overfat";
    const quarn::bodycomp::RecordFile lSound = recordFile(lSpec);
    {
        quarn::MemorySource lSource(lSound.bytes);
        BodyCompositionData lData(lSource);
        // Shows the undamaged file reads, so each refusal below comes from its damage alone.
        ASSERT_TRUE(lSource.valid()) << "the file to damage must be sound";
    }
    const double lNaN = std::numeric_limits<double>::quiet_NaN();
    const double lInf = std::numeric_limits<double>::infinity();
    // Each damage breaks one rule: type 1 is refused, doubles must be finite, unit 2 and -1 are
    // refused, text counts must be non-negative and fit the file, remarks hold no NUL, and the fit
    // needs a known strategy, pairs when computed, and a count neither negative nor huge. Link and
    // flag bytes of 2, 5, 7 and 255 are refused.
    const std::vector<Damage> lDamages = {
        {"spirometry type", [](Bytes& b, auto& f) { putInt(b, f.at.at("type"), 1); }},
        {"impedance NaN", [&](Bytes& b, auto& f) { putDouble(b, f.at.at("impedance"), lNaN); }},
        {"reactance infinite", [&](Bytes& b, auto& f) { putDouble(b, f.at.at("impedance") + 17, lInf); }},
        {"weight unit 2", [](Bytes& b, auto& f) { putInt(b, f.at.at("weight") + 8, 2); }},
        {"water unit -1", [](Bytes& b, auto& f) { putInt(b, f.at.at("water") + 8, -1); }},
        {"fat mass infinite", [&](Bytes& b, auto& f) { putDouble(b, f.at.at("fat"), -lInf); }},
        {"BMI NaN", [&](Bytes& b, auto& f) { putDouble(b, f.at.at("bmi"), lNaN); }},
        {"BMR infinite", [&](Bytes& b, auto& f) { putDouble(b, f.at.at("bmi") + 8, lInf); }},
        {"text count negative", [](Bytes& b, auto& f) { putInt(b, f.at.at("weightAdvice"), -1); }},
        {"text count beyond the file", [](Bytes& b, auto& f) { putInt(b, f.at.at("remarks"), 0x7FFFFFFF); }},
        {"NUL in the remarks", [](Bytes& b, auto& f) { b[f.at.at("remarks") + 6] = 0; }},
        {"fit strategy unknown", [](Bytes& b, auto& f) { putInt(b, f.at.at("fit"), 7); }},
        {"fit computed without pairs", [](Bytes& b, auto& f) { putInt(b, f.at.at("fit") + 4, 1); }},
        {"fit pair count negative", [](Bytes& b, auto& f) { putInt(b, f.at.at("fit") + 8, -3); }},
        {"fit pair count huge", [](Bytes& b, auto& f) { putInt(b, f.at.at("fit") + 8, 0x10000000); }},
        {"calibration link 2", [](Bytes& b, auto& f) { b[f.at.at("calibrationLink")] = 2; }},
        {"lean split flag 7", [](Bytes& b, auto& f) { b[f.at.at("preferences") + 12 + 52 + 1] = 7; }},
        {"preferences link 5", [](Bytes& b, auto& f) { b[f.at.at("preferencesLink")] = 5; }},
        {"override flag 2", [](Bytes& b, auto& f) { b[f.at.at("preferencesLink") + 1] = 2; }},
        {"record link 255", [](Bytes& b, auto& f) { b[f.at.at("link")] = 255; }},
    };
    for (const Damage& lDamage : lDamages) {
        // A fresh copy for each damage keeps the cases apart.
        Bytes lBytes = lSound.bytes;
        lDamage.apply(lBytes, lSound);
        quarn::MemorySource lSource(lBytes);
        BodyCompositionData lData(lSource);
        EXPECT_FALSE(lSource.valid()) << lDamage.what;
    }
}

TEST_F(BodyCompositionRecord, ClassTextsAndModelIdsOutsideTheListsAreKeptAsRead)
{
    RecordSpec lSpec;
    lSpec.weightClass = "Normal";
    lSpec.fatClass = "Overfat";
    const quarn::bodycomp::RecordFile lSound = recordFile(lSpec);
    struct Case {
        const char* what;
        std::function<void(Bytes&, const quarn::bodycomp::RecordFile&)> apply;
        const char* leanModel;
        const char* waterModel;
        const char* rateModel;
    };
    // Unknown class texts and out-of-list model ids are valid: an id the factory lacks reads as
    // "Null Model" while the other two names stay.
    const std::vector<Case> lCases = {
        {"weight class unknown", [](Bytes& b, auto& f) { replaceText(b, f.at.at("weightClass"), "Normal", "Obese"); },
         "Segal (1988)", "Kushner (1986)", "Harris-Benedict (1919)"},
        {"fat class of the weight",
         [](Bytes& b, auto& f) { replaceText(b, f.at.at("fatClass"), "Overfat", "Overweight"); }, "Segal (1988)",
         "Kushner (1986)", "Harris-Benedict (1919)"},
        {"lean-body-mass model 3", [](Bytes& b, auto& f) { putInt(b, f.at.at("preferences") + 66, 3); },
         "Null Model", "Kushner (1986)", "Harris-Benedict (1919)"},
        {"lean-body-mass model -1", [](Bytes& b, auto& f) { putInt(b, f.at.at("preferences") + 66, -1); },
         "Null Model", "Kushner (1986)", "Harris-Benedict (1919)"},
        {"total-body-water model 2", [](Bytes& b, auto& f) { putInt(b, f.at.at("preferences") + 70, 2); },
         "Segal (1988)", "Null Model", "Harris-Benedict (1919)"},
        {"metabolic-rate model 9", [](Bytes& b, auto& f) { putInt(b, f.at.at("preferences") + 74, 9); },
         "Segal (1988)", "Kushner (1986)", "Null Model"},
    };
    for (const Case& lCase : lCases) {
        // Tags every failure in the loop with the case name.
        SCOPED_TRACE(lCase.what);
        Bytes lBytes = lSound.bytes;
        lCase.apply(lBytes, lSound);
        quarn::MemorySource lSource(lBytes);
        const BodyCompositionData lData(lSource);
        ASSERT_TRUE(lSource.valid());
        EXPECT_EQ(lData.preferences().leanBodyMassModelName().toString(), lCase.leanModel);
        EXPECT_EQ(lData.preferences().totalBodyWaterModelName().toString(), lCase.waterModel);
        EXPECT_EQ(lData.preferences().basalMetabolicRateModelName().toString(), lCase.rateModel);
        // Written back (Save As, Send to) as it was read.
        quarn::MemorySink lSink;
        lData.write(lSink);
        // The written bytes equal the altered input, so an unknown id or text is kept and not
        // replaced by a default.
        EXPECT_EQ(quarn::hexOf(lSink.bytes()), quarn::hexOf(lBytes));
        quarn::MemorySink lCopySink;
        BodyCompositionData(lData).write(lCopySink);
        EXPECT_EQ(lCopySink.bytes(), lBytes);
    }

    // A lean-body-mass model the factory does not know cannot be computed:
    // the record stays as read.
    Bytes lUnknownModel = lSound.bytes;
    // Id 7 reads, but recalculate has no model to run and must change no byte.
    putInt(lUnknownModel, lSound.at.at("preferences") + 66, 7);
    quarn::MemorySource lSource(lUnknownModel);
    BodyCompositionData lData(lSource);
    ASSERT_TRUE(lSource.valid());
    EXPECT_FALSE(lData.recalculate());
    quarn::MemorySink lSink;
    lData.write(lSink);
    EXPECT_EQ(lSink.bytes(), lUnknownModel);
}

TEST_F(BodyCompositionRecord, EveryCutShortFileIsRefused)
{
    const Bytes lFile = bytesOf(kHandWrittenRecord);
    // Every proper prefix, the empty one included, must be refused.
    for (std::size_t lLength = 0; lLength < lFile.size(); ++lLength) {
        // Known size and unknown size (a pipe) alike.
        for (bool lKnowsSize : {true, false}) {
            // The second argument says whether the source knows its size, so both an up-front
            // length check and reading until the bytes run short are covered.
            quarn::MemorySource lSource(Bytes(lFile.begin(), lFile.begin() + static_cast<std::ptrdiff_t>(lLength)),
                                        lKnowsSize);
            BodyCompositionData lData(lSource);
            EXPECT_FALSE(lSource.valid()) << lLength << " of " << lFile.size();
        }
    }
}

TEST_F(BodyCompositionRecord, ComputedFitIsFittedAgainAndWrittenBackAsRead)
{
    // The fit field starts as three ints, 12 bytes in all (strategy, computed flag and pair
    // count); these are replaced below by a computed fit of five pairs.
    quarn::bodycomp::RecordFile lFile = recordFile(RecordSpec());
    Bytes& lBytes = lFile.bytes;
    // SVD, computed, five pairs of a cubic
    Bytes lFit;
    quarn::MemorySink lSink;
    // 1 for the strategy the hand-laid record calls SVD, 1 for computed, then 5 pairs.
    lSink.writeInt(1);
    lSink.writeInt(1);
    lSink.writeInt(5);
    for (double x : {1.0, 2.0, 3.0, 4.0, 5.0}) {
        lSink.writeDouble(x);
        // y = 2 + 0.5x³ at x = 1 to 5.
        lSink.writeDouble(2.0 + 0.5 * x * x * x);
    }
    const auto lAt = lBytes.begin() + static_cast<std::ptrdiff_t>(lFile.at.at("fit"));
    lBytes.erase(lAt, lAt + 12);
    lBytes.insert(lBytes.begin() + static_cast<std::ptrdiff_t>(lFile.at.at("fit")), lSink.bytes().begin(),
                  lSink.bytes().end());

    quarn::MemorySource lSource(lBytes);
    const BodyCompositionData lData(lSource);
    ASSERT_TRUE(lSource.valid());
    EXPECT_TRUE(lData.calibration().fit().isComputed());
    // At 6, outside the pairs, 2 + 0.5 x 216 = 110, which shows the cubic itself was recovered.
    EXPECT_NEAR(lData.calibration().fit().evaluate(6.0), 2.0 + 0.5 * 216.0, 1e-6);
    const BodyCompositionData lCopy(lData);
    // The copy's fit gives the cubic too: at 0 only the constant 2 remains.
    EXPECT_NEAR(lCopy.calibration().fit().evaluate(0.0), 2.0, 1e-6);
    quarn::MemorySink lOut;
    lCopy.write(lOut);
    // The copy writes the pairs and flags back exactly as they were read.
    EXPECT_EQ(lOut.bytes(), lBytes);
}

} // namespace
