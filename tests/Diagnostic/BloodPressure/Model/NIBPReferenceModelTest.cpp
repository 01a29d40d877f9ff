/*
 * Tests the WHO and NIH reference models, which grade mean systolic and diastolic pressures, and
 * the factory that hands them out. Case tables pin each class boundary: either reading alone can
 * lift a measurement into a higher class, and missing readings give Unknown. Further tests cover
 * literal lookup, cloning, and streaming each model as a four-byte tag that createFrom() reads
 * back. The factory tests cover its single-instance rule, lookup by name and index, and the
 * default model chosen by the preferences' default model index, supplied through a small proxy
 * subclass.
 */
#include "Diagnostic/BloodPressure/Model/DefaultNIBPReferenceModelFactory.h"
#include "Diagnostic/BloodPressure/Model/NIHNIBPReferenceModel.h"
#include "Diagnostic/BloodPressure/Model/WHONIBPReferenceModel.h"

#include "Common/Model/PreferencesProxyGen.h"
#include "Diagnostic/BloodPressure/Model/BloodPressurePreferences.h"
#include "Support/AssertionCapture.h"
#include "Support/CoreFakes.h"
#include "Support/MemorySink.h"
#include "Support/MemorySource.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace {

using Means = NIBPReferenceModel::Means;

// Builds Means with a has-flag per reading; an absent reading is stored as 0.0 with its flag
// false.
Means means(std::optional<double> pSystolic, std::optional<double> pDiastolic)
{
    Means lMeans;
    lMeans.hasSystolic = pSystolic.has_value();
    lMeans.hasDiastolic = pDiastolic.has_value();
    lMeans.systolic = pSystolic.value_or(0.0);
    lMeans.diastolic = pDiastolic.value_or(0.0);
    return lMeans;
}

struct Case {
    std::optional<double> systolic;
    std::optional<double> diastolic;
    std::string literal;
    std::string recommendation;
};

// Labels a failing case with its readings, printing "none" for an absent one.
std::string describe(const Case& pCase)
{
    return "S " + (pCase.systolic ? std::to_string(*pCase.systolic) : "none") + ", D " +
           (pCase.diastolic ? std::to_string(*pCase.diastolic) : "none");
}

TEST(NibpReferenceModels, WHOClassesByTheFirstRowReached)
{
    const WHONIBPReferenceModel lWHO;
    // The rows are checked from the most severe down, and the first row that either reading
    // reaches wins. 159/95 is Hypertension by its diastolic alone and 140/60 is Slight
    // Hypertension by its systolic. 100/60 falls through to Hypotension, while 101 or 61 alone is
    // enough for Normal Pressure.
    const Case lCases[] = {
        {159, 95, "Hypertension", ""},
        {160, std::nullopt, "Hypertension", ""},
        {std::nullopt, 95, "Hypertension", ""},
        {159, 94, "Slight Hypertension", ""},
        {140, 60, "Slight Hypertension", ""},
        {120, 90, "Slight Hypertension", ""},
        {139, 89, "Normal Pressure", ""},
        {120, 60, "Normal Pressure", ""},
        {101, std::nullopt, "Normal Pressure", ""},
        {std::nullopt, 61, "Normal Pressure", ""},
        {100, 60, "Hypotension", ""},
        {100, std::nullopt, "Hypotension", ""},
        {std::nullopt, 60, "Hypotension", ""},
        {std::nullopt, std::nullopt, "Unknown", ""},
    };
    for (const Case& lCase : lCases) {
        const Means lMeans = means(lCase.systolic, lCase.diastolic);
        EXPECT_EQ(lWHO.classificationOf(lMeans), lCase.literal.c_str()) << describe(lCase);
        // WHO gives the same recommendation text for every class, Unknown included.
        EXPECT_EQ(lWHO.recommendationsOf(lMeans), "The WHO classification does not provide recommendations.");
    }
}

TEST(NibpReferenceModels, NIHClassesAndRecommendations)
{
    const NIHNIBPReferenceModel lNIH;
    // The thresholds climb through 130/85, 140/90, 160/100, 180/110 and 210/120, and the highest
    // class that either reading reaches decides, so 180/70 is Severe Hypertension. There is no low
    // class, so 90 alone is Normal, and no readings at all give Unknown with the recommendation
    // "None.".
    const Case lCases[] = {
        {129, 84, "Normal", "Recheck in 2 years."},
        {130, std::nullopt, "High Normal", "Recheck in 1 year."},
        {std::nullopt, 85, "High Normal", "Recheck in 1 year."},
        {139, 89, "High Normal", "Recheck in 1 year."},
        {140, 80, "Mild Hypertension", "Confirm within 2 months."},
        {120, 90, "Mild Hypertension", "Confirm within 2 months."},
        {160, 99, "Moderate Hypertension", "Evaluate or refer to specialist care within 1 month."},
        {159, 100, "Moderate Hypertension", "Evaluate or refer to specialist care within 1 month."},
        {180, 70, "Severe Hypertension", "Evaluate or refer to specialist care within 1 week."},
        {std::nullopt, 110, "Severe Hypertension", "Evaluate or refer to specialist care within 1 week."},
        {209, 119, "Severe Hypertension", "Evaluate or refer to specialist care within 1 week."},
        {std::nullopt, 120, "Very Severe Hypertension", "Evaluate or refer to specialist care immediately."},
        {210, std::nullopt, "Very Severe Hypertension", "Evaluate or refer to specialist care immediately."},
        {90, std::nullopt, "Normal", "Recheck in 2 years."},
        {std::nullopt, std::nullopt, "Unknown", "None."},
    };
    for (const Case& lCase : lCases) {
        const Means lMeans = means(lCase.systolic, lCase.diastolic);
        EXPECT_EQ(lNIH.classificationOf(lMeans), lCase.literal.c_str()) << describe(lCase);
        EXPECT_EQ(lNIH.recommendationsOf(lMeans), lCase.recommendation.c_str()) << describe(lCase);
    }
}

TEST(NibpReferenceModels, LiteralsNamesAndTheirChecks)
{
    quarn::AssertionCapture lCapture;
    const WHONIBPReferenceModel lWHO;
    const NIHNIBPReferenceModel lNIH;
    EXPECT_EQ(lWHO.name(), "WHO");
    EXPECT_EQ(lNIH.name(), "NIH");
    const std::vector<CharString> lWHOLiterals = {"Unknown", "Hypertension", "Slight Hypertension", "Normal Pressure",
                                                  "Hypotension"};
    const std::vector<CharString> lNIHLiterals = {"Unknown",
                                                  "Normal",
                                                  "High Normal",
                                                  "Mild Hypertension",
                                                  "Moderate Hypertension",
                                                  "Severe Hypertension",
                                                  "Very Severe Hypertension"};
    EXPECT_EQ(lWHO.literals(), lWHOLiterals);
    EXPECT_EQ(lNIH.literals(), lNIHLiterals);
    // literalIndex() is the position in literals(), so Unknown is index 0 in both models.
    EXPECT_EQ(lWHO.literalIndex(CharString("Normal Pressure")), 3);
    EXPECT_EQ(lNIH.literalIndex(CharString("Very Severe Hypertension")), 6);

    // validClassification() accepts only this model's own literals, matched exactly: another
    // model's literal, a different letter case and the empty string all fail.
    EXPECT_TRUE(lWHO.validClassification(CharString("Normal Pressure")));
    EXPECT_FALSE(lWHO.validClassification(CharString("Normal")));
    EXPECT_FALSE(lWHO.validClassification(CharString("normal pressure")));
    EXPECT_FALSE(lWHO.validClassification(CharString("")));
    EXPECT_FALSE(lNIH.validClassification(CharString("Hypotension")));
    // Looking up a literal the model lacks asserts instead of returning an index.
    EXPECT_TRUE(quarn::isAssertion(quarn::AssertionCapture::messageOf([&] { lWHO.literalIndex(CharString("Normal")); }),
                                   "NIBPReferenceModel::literalIndex(): unknown literal", "NIBPReferenceModel"));

    // clone() returns a new object of the same dynamic type, owned here by the caller.
    const std::unique_ptr<NIBPReferenceModel> lClone(lNIH.clone());
    EXPECT_NE(dynamic_cast<NIHNIBPReferenceModel*>(lClone.get()), nullptr);
}

TEST(NibpReferenceModels, StreamedAsTheirTag)
{
    // Each model is allocated in the list and handed to a unique_ptr at the top of its own pass.
    for (const NIBPReferenceModel* lModel :
         std::initializer_list<const NIBPReferenceModel*>{new WHONIBPReferenceModel, new NIHNIBPReferenceModel}) {
        const std::unique_ptr<const NIBPReferenceModel> lOwned(lModel);
        quarn::MemorySink lSink;
        lModel->write(lSink);
        // A model writes nothing but its four-byte tag, and createFrom() rebuilds an object of the
        // same dynamic type from it.
        EXPECT_EQ(lSink.bytes().size(), 4u);
        quarn::MemorySource lSource(lSink.bytes());
        const std::unique_ptr<NIBPReferenceModel> lRead(NIBPReferenceModel::createFrom(lSource));
        ASSERT_TRUE(lRead);
        const NIBPReferenceModel& lReadModel = *lRead;
        EXPECT_EQ(typeid(lReadModel), typeid(*lModel));
    }
    // An unknown tag value of 2, an all-ones tag and a source too short for a tag each give a null
    // pointer and leave the source invalid.
    for (std::vector<std::uint8_t> lTag : {std::vector<std::uint8_t>{2, 0, 0, 0}, {0xFF, 0xFF, 0xFF, 0xFF}, {0, 0}}) {
        quarn::MemorySource lSource(lTag);
        EXPECT_EQ(NIBPReferenceModel::createFrom(lSource), nullptr);
        EXPECT_FALSE(lSource.valid());
    }
}

// A preferences proxy whose doLoad() caches new preferences with the given default model index,
// and whose doStore() writes nothing and reports success.
class DefaultNibpPreferences : public PreferencesProxyGen<BloodPressurePreferences> {
public:
    explicit DefaultNibpPreferences(std::int32_t pModelIndex) : fModelIndex(pModelIndex) {}

protected:
    bool doStore() override { return true; }
    bool doLoad() override
    {
        BloodPressurePreferences lPreferences;
        lPreferences.setDefaultModelIndex(fModelIndex);
        cache(lPreferences);
        return true;
    }

private:
    std::int32_t fModelIndex;
};

TEST(NibpReferenceModels, TheFactoryMakesModelsByNameIndexAndDefault)
{
    quarn::CoreFakes lFakes;
    quarn::AssertionCapture lCapture;
    // Before any factory exists, the static calls assert on the missing instance.
    EXPECT_FALSE(NIBPReferenceModelFactory::hasInstance());
    EXPECT_TRUE(quarn::isAssertion(quarn::AssertionCapture::messageOf([] { NIBPReferenceModelFactory::names(); }),
                                   "fInstance", "NIBPReferenceModelFactory"));
    {
        DefaultNIBPReferenceModelFactory lFactory;
        // The names are listed WHO then NIH, giving indices 0 and 1, and lookup by name is case
        // sensitive.
        EXPECT_EQ(NIBPReferenceModelFactory::names(), (std::vector<CharString>{"WHO", "NIH"}));
        EXPECT_EQ(NIBPReferenceModelFactory::modelIndex(CharString("NIH")), 1);
        EXPECT_EQ(NIBPReferenceModelFactory::modelIndex(CharString("WHO")), 0);
        EXPECT_TRUE(quarn::isAssertion(
            quarn::AssertionCapture::messageOf([] { NIBPReferenceModelFactory::modelIndex(CharString("who")); }),
            "NIBPReferenceModelFactory::modelIndex(): unknown literal", "NIBPReferenceModelFactory"));
        const std::unique_ptr<NIBPReferenceModel> lFirst(NIBPReferenceModelFactory::modelP(0));
        EXPECT_EQ(lFirst->name(), "WHO");
        const std::unique_ptr<NIBPReferenceModel> lNIH(NIBPReferenceModelFactory::model(CharString("NIH")));
        EXPECT_EQ(lNIH->name(), "NIH");
        EXPECT_TRUE(lFactory.existsP(CharString("WHO")));
        EXPECT_FALSE(lFactory.existsP(CharString("JNC")));
        EXPECT_TRUE(quarn::isAssertion(quarn::AssertionCapture::messageOf([&] { lFactory.modelP(CharString("JNC")); }),
                                       "existsP(modelName)", "DefaultNIBPReferenceModelFactory"));
        // Constructing a second factory while one is alive asserts.
        EXPECT_TRUE(quarn::isAssertion(
            quarn::AssertionCapture::messageOf([] { DefaultNIBPReferenceModelFactory lSecond; }), "!fInstance",
            "NIBPReferenceModelFactory"));

        // Each pass constructs the preferences proxy with index 0, 1 or 2 before asking for the
        // default; 0 and 1 give WHO and NIH, and 2, beyond the two models, asserts.
        for (std::int32_t lIndex : {0, 1, 2}) {
            DefaultNibpPreferences lDefaults(lIndex);
            if (lIndex < 2) {
                const std::unique_ptr<NIBPReferenceModel> lDefault(lFactory.defaultModelP());
                EXPECT_EQ(lDefault->name(), lIndex == 0 ? "WHO" : "NIH");
            } else {
                EXPECT_TRUE(quarn::isAssertion(quarn::AssertionCapture::messageOf([&] { lFactory.defaultModelP(); }),
                                               "DefaultNIBPReferenceModelFactory::defaultModelP() unknown model type",
                                               "DefaultNIBPReferenceModelFactory"));
            }
        }
    }
    // Leaving the scope destroyed the factory, and no instance remains.
    EXPECT_FALSE(NIBPReferenceModelFactory::hasInstance());
}

} // namespace
