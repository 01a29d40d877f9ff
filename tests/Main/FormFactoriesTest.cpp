// The registry of per-test form factories.

#include "Common/Model/Assertion.h"
#include "Main/DiagnosticTestFormFactories.h"
#include "Main/DiagnosticTestNotImplementedYet.h"
#include "SupportQt/ShellFakes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace quarn;

namespace {

// Receives testType() of each NamedFactory as it is destroyed, so a test can check which factories
// the registry deleted and in what order.
std::vector<int> gDeleted;

// Factory whose overrides do nothing; tests observe only its type and the entry its destructor
// adds to gDeleted.
class NamedFactory : public DiagnosticTestFormFactoryABC {
public:
    explicit NamedFactory(DiagnosticTestsEnum pType) : DiagnosticTestFormFactoryABC(pType) {}
    ~NamedFactory() override { gDeleted.push_back(testType()); }
    void showHardCopy(DiagnosticTestData*, bool) override {}
    bool load(Source&) override { return false; }
    void save(Sink&) override {}
    void showPreferences() override {}
    DiagnosticTestData* testData() override { return nullptr; }
};

} // namespace

TEST(FormFactories, TypesWithoutFactoryReportEveryLookup)
{
    ShellFakes lFakes;
    DiagnosticTestFormFactories lFactories;
    const std::string lText = "showError: " + ShellFakes::text(MSG_GENERAL, 13);
    // Type 4 is looked up twice to show that a repeated failing lookup reports again rather than
    // only the first time, and -3 lies outside the named types.
    for (int lType : {4, 4, 5, 6, -3}) {
        // Cleared on each pass so the check below sees only the message from this one lookup.
        lFakes.journal.clear();
        EXPECT_THROW(lFactories.factory(static_cast<DiagnosticTestsEnum>(lType)), DiagnosticTestNotImplementedYet)
            << lType;
        EXPECT_EQ(lFakes.journal.entries(), std::vector<std::string>{lText}) << lType;
    }
}

TEST(FormFactories, LookupFindsTheRegisteredFactoryAndTheyGoInAscendingOrder)
{
    ShellFakes lFakes;
    gDeleted.clear();
    {
        // Inner scope, so the registry is destroyed, and deletes its factories, before gDeleted is
        // checked below.
        DiagnosticTestFormFactories lFactories;
        // Registered in a different order from the lookups below, so finding each one does not
        // depend on registration order.
        for (DiagnosticTestsEnum lType : {DT_BODY_COMPOSITION, DT_BLOOD_PRESSURE, DT_SPIROMETRY, DT_ECG})
            lFactories.registerFactory(std::make_unique<NamedFactory>(lType));
        for (DiagnosticTestsEnum lType : {DT_ECG, DT_SPIROMETRY, DT_BODY_COMPOSITION, DT_BLOOD_PRESSURE})
            EXPECT_EQ(lFactories.factory(lType).testType(), lType);
        EXPECT_THROW(lFactories.factory(DT_BODY_MEASUREMENTS), DiagnosticTestNotImplementedYet);
        // While it lives, the registry is what instance() returns.
        EXPECT_EQ(&DiagnosticTestFormFactories::instance(), &lFactories);
    }
    // The four registered types are expected to be deleted as 0, 1, 2, 3, ascending by value
    // rather than in the order they were registered.
    EXPECT_EQ(gDeleted, (std::vector<int>{0, 1, 2, 3}));
}

TEST(FormFactories, IsASingleton)
{
    ShellFakes lFakes;
    DiagnosticTestFormFactories lFactories;
    // The throwing handler turns the singleton assertion in a second constructor into a catchable
    // AssertionFailure; the previous handler is put back afterwards.
    const auto lPrevious = setAssertionHandler(throwingAssertionHandler);
    EXPECT_THROW(DiagnosticTestFormFactories(), AssertionFailure);
    setAssertionHandler(lPrevious);
}
