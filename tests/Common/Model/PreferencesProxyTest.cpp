// The default-preferences proxy: one registered store per kind of preferences.

#include "Common/Model/PreferencesProxyGen.h"
#include "Support/AssertionCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// The default colour 3 is what Settings{} passes in the misuse test.
struct Settings {
    int colour = 3;
};

// It is only declared, never defined. It just makes a second kind whose proxy registers apart from
// RestingProxy over the same Settings.
struct StressTag;
using RestingProxy = PreferencesProxyGen<Settings>;
using StressProxy = PreferencesProxyGen<Settings, StressTag>;

// A store in memory: what was loaded and stored, and whether loading works.
template <class Base>
class MemoryProxy : public Base {
public:
    // Constructing it registers the proxy through its base, so only one proxy of a kind may live
    // at a time.
    explicit MemoryProxy(int pStored, bool pLoads = true) : fStored(pStored), fLoads(pLoads) {}

    // Counts the doLoad calls, to show that value() loads only on first use.
    int loads = 0;
    int fStored;
    bool fLoads;

protected:
    // Caches the stored colour only when loading works; returning false makes value() assert.
    bool doLoad() override
    {
        ++loads;
        if (fLoads)
            this->cache(Settings{fStored});
        return fLoads;
    }
    // Copies the cached colour into fStored, where the tests look for what store() wrote.
    bool doStore() override
    {
        fStored = this->cached()->colour;
        return true;
    }
};

bool failsWith(const std::function<void()>& pAction, const char* pText)
{
    const std::string lMessage = quarn::AssertionCapture::messageOf(pAction);
    return quarn::isAssertion(lMessage, pText, "PreferencesProxyGen");
}

} // namespace

TEST(PreferencesProxy, LoadsOnceThenServesAndStoresTheCache)
{
    MemoryProxy<RestingProxy> lProxy(7);
    EXPECT_EQ(RestingProxy::value().colour, 7);
    EXPECT_EQ(RestingProxy::value().colour, 7);
    // The second value() call was served from the cache.
    EXPECT_EQ(lProxy.loads, 1);

    Settings lEdited{12};
    RestingProxy::setValue(lEdited);
    lEdited.colour = 13; // the proxy keeps its own copy
    EXPECT_EQ(RestingProxy::value().colour, 12);
    // setValue changes only the cache; store() is what writes it out.
    EXPECT_EQ(lProxy.fStored, 7);
    EXPECT_TRUE(RestingProxy::store());
    EXPECT_EQ(lProxy.fStored, 12);

    // Setting its own value again is harmless.
    RestingProxy::setValue(RestingProxy::value());
    EXPECT_EQ(RestingProxy::value().colour, 12);
    EXPECT_EQ(lProxy.loads, 1);
}

TEST(PreferencesProxy, SetBeforeFirstUseNeedsNoLoad)
{
    MemoryProxy<RestingProxy> lProxy(7, false);
    RestingProxy::setValue(Settings{4});
    EXPECT_EQ(RestingProxy::value().colour, 4);
    // A cache filled by setValue means doLoad, which would fail here, is never called.
    EXPECT_EQ(lProxy.loads, 0);
}

TEST(PreferencesProxy, KindsOverTheSameClassAreApart)
{
    MemoryProxy<RestingProxy> lResting(1);
    MemoryProxy<StressProxy> lStress(2);
    StressProxy::setValue(Settings{20});
    // The change to the stress kind leaves the resting kind's cache untouched.
    EXPECT_EQ(RestingProxy::value().colour, 1);
    EXPECT_EQ(StressProxy::value().colour, 20);
}

TEST(PreferencesProxy, MisuseFailsItsAssertions)
{
    quarn::AssertionCapture lCapture;
    // Nobody registered.
    EXPECT_TRUE(failsWith([] { RestingProxy::value(); }, "fInstance"));
    EXPECT_TRUE(failsWith([] { RestingProxy::setValue(Settings{}); }, "fInstance"));
    EXPECT_TRUE(failsWith([] { RestingProxy::store(); }, "fInstance"));
    {
        MemoryProxy<RestingProxy> lBroken(7, false);
        // Loading fails, so the first value() call asserts.
        EXPECT_TRUE(failsWith([] { RestingProxy::value(); },
                              "PreferencesProxyGen::value() could not load the preferences from persistent store"));
        EXPECT_TRUE(failsWith([] { MemoryProxy<RestingProxy> lSecond(1); }, "fInstance == NULL"));
    }
    // The proxy that went away is no longer asked.
    EXPECT_TRUE(failsWith([] { RestingProxy::value(); }, "fInstance"));
}
