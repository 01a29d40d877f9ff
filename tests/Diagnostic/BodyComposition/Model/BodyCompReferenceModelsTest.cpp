/*
 * Pins the body-composition reference models to hand-worked numbers and checks the factory that
 * owns them. The first test feeds each model fixed arguments, which shows the inputs a model
 * ignores and how the sex argument picks the equation, then checks names and the written bytes.
 * The second test shows that the factory must exist before instance() is called and that only one
 * may exist at a time. It then checks the factory's name lists and its lookups by id and by name,
 * including the ids and names it refuses.
 */
#include "Diagnostic/BodyComposition/Model/BodyCompReferenceModel.h"
#include "Diagnostic/BodyComposition/Model/Default_BodyCompReferenceModelFactory.h"
#include "Support/AssertionCapture.h"
#include "Support/MemorySink.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Turns each CharString into a std::string so whole lists compare with EXPECT_EQ and print
// readably when they differ.
std::vector<std::string> texts(const BodyCompReferenceModelFactory::Names& pNames)
{
    std::vector<std::string> lTexts;
    for (const CharString& lName : pNames)
        lTexts.push_back(lName.toString());
    return lTexts;
}

TEST(ReferenceModels, SegalAndHarrisBenedictWorkedExamples)
{
    Segal1988_ReferenceModel lSegal;
    // Man, 180 cm, 500 ohms, 80 kg, 30 years (the reactance takes no part).
    EXPECT_NEAR(lSegal.evaluate(180, 500, 80, 30, 25, 1), 63.61, 0.005);
    // The fifth argument is the reactance; 25 and 999 give the same result, so Segal ignores it.
    EXPECT_EQ(lSegal.evaluate(180, 500, 80, 30, 25, 1), lSegal.evaluate(180, 500, 80, 30, 999, 1));
    // Sex 0 takes the other equation; 27225 is 165 squared.
    EXPECT_NEAR(lSegal.evaluate(165, 560, 60, 40, 28, 0),
                0.00114 * 27225 - 0.02502 * 560 + 0.18856 * 60 - 0.06498 * 40 + 19.25955, 1e-12);

    HarrisBenedict1919_ReferenceModel lHarrisBenedict;
    EXPECT_NEAR(lHarrisBenedict.evaluate(165, 60, 40, 0), 1346.75, 1e-9);
    EXPECT_NEAR(lHarrisBenedict.evaluate(180, 80, 30, 1), 5.00 * 180 + 13.75 * 80 - 6.75 * 30 + 66.47, 1e-9);
    // Any sex byte but 0 is male.
    EXPECT_EQ(lHarrisBenedict.evaluate(180, 80, 30, 2), lHarrisBenedict.evaluate(180, 80, 30, 1));

    Lukaski1987_ReferenceModel lLukaski;
    // 64.8 is the height squared over the resistance: 180 x 180 / 500 = 32400 / 500. Ages 99 and
    // 30 both match formulas without age, so Lukaski ignores the fourth argument, and sex 1 adds
    // 0.878.
    EXPECT_NEAR(lLukaski.evaluate(180, 500, 80, 99, 25, 1), 0.734 * 64.8 + 0.116 * 80 + 0.096 * 25 + 0.878 - 4.03,
                1e-12);
    EXPECT_NEAR(lLukaski.evaluate(180, 500, 80, 30, 25, 0), 0.734 * 64.8 + 0.116 * 80 + 0.096 * 25 - 4.03, 1e-12);

    // Names and what write puts out.
    const std::vector<std::pair<const BodyCompReferenceModel*, std::string>> lModels = {
        {&lSegal, "Segal (1988)"},
        {&lLukaski, "Modified Lukaski (1987)"},
        {&lHarrisBenedict, "Harris-Benedict (1919)"}};
    for (const auto& [lModel, lName] : lModels)
        EXPECT_EQ(lModel->name().toString(), lName);
    Kushner1986_ReferenceModel lKushner;
    EXPECT_EQ(lKushner.name().toString(), "Kushner (1986)");
    // Kushner's evaluate() takes no arguments and gives 0.
    EXPECT_EQ(lKushner.evaluate(), 0.0);
    quarn::MemorySink lSink;
    lSegal.write(lSink);
    lLukaski.write(lSink);
    lKushner.write(lSink);
    lHarrisBenedict.write(lSink);
    // The four writes are checked as one run of bytes, so the test ties no single byte to one
    // model.
    EXPECT_EQ(lSink.bytes(), (std::vector<std::uint8_t>{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}));
}

TEST(ReferenceModelFactory, ListsTheOfferedModelsAndMakesThemByIdOrName)
{
    quarn::AssertionCapture lCapture;
    // AssertionCapture turns the assertion into a message; asking for the instance before any
    // factory is built fails the check on fInstance.
    EXPECT_TRUE(quarn::isAssertion(quarn::AssertionCapture::messageOf([] { BodyCompReferenceModelFactory::instance(); }),
                                   "fInstance", "BodyCompReferenceModelFactory.cpp"));
    // Building the default factory makes it the instance; a second one while it lives trips the
    // check on !fInstance.
    Default_BodyCompReferenceModelFactory lFactory;
    BodyCompReferenceModelFactory& lAny = BodyCompReferenceModelFactory::instance();
    EXPECT_EQ(&lAny, &lFactory);
    EXPECT_TRUE(quarn::isAssertion(
        quarn::AssertionCapture::messageOf([] { Default_BodyCompReferenceModelFactory lSecond; }), "!fInstance",
        "BodyCompReferenceModelFactory.cpp"));

    using Names = std::vector<std::string>;
    // The flag changes the lists: with true, the water and rate lists start with a "Default"
    // entry, while the lean list with false names its default inside its one entry.
    EXPECT_EQ(texts(lAny.leanBodyMassModelNames(true)), (Names{"Segal (1988)"}));
    EXPECT_EQ(texts(lAny.leanBodyMassModelNames(false)), (Names{"Default - Segal (1988)"}));
    EXPECT_EQ(texts(lAny.totalBodyWaterModelNames(true)), (Names{"Default", "Kushner (1986)"}));
    EXPECT_EQ(texts(lAny.totalBodyWaterModelNames(false)), (Names{"Kushner (1986)"}));
    EXPECT_EQ(texts(lAny.basalMetabolicRateModelNames(true)), (Names{"Default", "Harris-Benedict (1919)"}));
    EXPECT_EQ(texts(lAny.basalMetabolicRateModelNames(false)), (Names{"Harris-Benedict (1919)"}));
    EXPECT_EQ(lAny.defaultLeanBodyMassModelName().toString(), "Segal (1988)");
    EXPECT_EQ(lAny.defaultLeanBodyMassModelId(), 1);
    EXPECT_EQ(lAny.defaultTotalBodyWaterModelName().toString(), "Kushner (1986)");
    EXPECT_EQ(lAny.defaultBasalMetabolicRateModelName().toString(), "Harris-Benedict (1919)");

    // Lukaski is in no list, yet id 2 makes it.
    EXPECT_EQ(lAny.leanBodyMassModelP(1)->name().toString(), "Segal (1988)");
    // Lookup by id is wider than the lists: id 2 builds Lukaski, though no list names it.
    EXPECT_EQ(lAny.leanBodyMassModelP(2)->name().toString(), "Modified Lukaski (1987)");
    EXPECT_EQ(lAny.defaultLeanBodyMassModelP()->name().toString(), "Segal (1988)");
    EXPECT_EQ(lAny.totalBodyWaterModelP(CharString("Kushner (1986)"))->name().toString(), "Kushner (1986)");
    EXPECT_EQ(lAny.defaultTotalBodyWaterModelP()->name().toString(), "Kushner (1986)");
    EXPECT_EQ(lAny.basalMetabolicRateModelP(CharString("Harris-Benedict (1919)"))->name().toString(),
              "Harris-Benedict (1919)");
    EXPECT_EQ(lAny.defaultBasalMetabolicRateModelP()->name().toString(), "Harris-Benedict (1919)");

    // What the existence checks refuse gives no model, never an assertion.
    for (int lId : {0, 3, -1, 1 << 30}) {
        // 0, 3, -1 and 1 << 30 are all refused the same way: the existence check says no and the
        // lookup gives null.
        EXPECT_FALSE(lAny.leanBodyMassExistsP(lId)) << lId;
        EXPECT_EQ(lAny.leanBodyMassModelP(lId), nullptr) << lId;
    }
    for (const char* lName : {"Default", "kushner (1986)", "Harris-Benedict (1919)", ""}) {
        // Name lookup is exact: the case differs in "kushner", "Default" is a list entry and not a
        // model, a metabolic-rate name is not a water model, and an empty name matches nothing.
        EXPECT_FALSE(lAny.totalBodyWaterExistsP(CharString(lName))) << lName;
        EXPECT_EQ(lAny.totalBodyWaterModelP(CharString(lName)), nullptr) << lName;
    }
    // A trailing space is enough to miss.
    for (const char* lName : {"Default", "Kushner (1986)", "Harris-Benedict (1919) "}) {
        EXPECT_FALSE(lAny.basalMetabolicRateExistsP(CharString(lName))) << lName;
        EXPECT_EQ(lAny.basalMetabolicRateModelP(CharString(lName)), nullptr) << lName;
    }
}

} // namespace
