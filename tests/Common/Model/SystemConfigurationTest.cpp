/*
 * Checks the lifecycle of a system configuration that owns the services and the message table. A
 * test subclass creates each service in a fixed order and writes "+Name" to a shared CallJournal,
 * while recording fakes write "~Name" from their destructors, so tests can compare the journal
 * against expected creation and deletion orders. After deletion every static accessor must fail an
 * assertion, caught through AssertionCapture, which shows that the global instances were cleared.
 * Other tests cover the single-instance rule, a configuration with no services, and how dataPath()
 * ends its result with one slash.
 */
#include "Common/Model/SystemConfiguration.h"

#include "Common/Model/Conventions.h"
#include "Common/Model/DateTimeBridge.h"
#include "Common/Model/LocalizationBridge.h"
#include "Common/Model/MessageTextBridge.h"
#include "Diagnostic/BodyComposition/Model/Default_BodyCompReferenceModelFactory.h"
#include "Support/AssertionCapture.h"
#include "Support/CallJournal.h"
#include "Support/FakeConventions.h"
#include "Support/FakeDateTimeBridge.h"
#include "Support/FakeFileDataProvider.h"
#include "Support/FakeLocalizationBridge.h"
#include "Support/FakeLogisticsLoggingBridge.h"
#include "Support/FakeMessageTextBridge.h"
#include "Support/FakeSystemServicesBridge.h"
#include "Support/FakeTimingBridge.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using quarn::AssertionCapture;
using quarn::CallJournal;
using quarn::isAssertion;

// Fakes of the three core bridges that note their deletion.
struct RecordingLocalization : quarn::FakeLocalizationBridge {
    // Holds a reference to the journal, so the journal must outlive the fake; each test declares
    // its journal before the configuration.
    explicit RecordingLocalization(CallJournal& pJournal) : fJournal(pJournal) {}
    ~RecordingLocalization() override { fJournal.add("~LocalizationBridge"); }
    CallJournal& fJournal;
};

struct RecordingConventions : quarn::FakeConventions {
    explicit RecordingConventions(CallJournal& pJournal) : fJournal(pJournal) {}
    ~RecordingConventions() override { fJournal.add("~Conventions"); }
    CallJournal& fJournal;
};

struct RecordingDateTime : quarn::FakeDateTimeBridge {
    explicit RecordingDateTime(CallJournal& pJournal) : fJournal(pJournal) {}
    ~RecordingDateTime() override { fJournal.add("~DateTimeBridge"); }
    CallJournal& fJournal;
};

// The factory is not a bridge, but the expected deletion list shows that the configuration deletes
// it along with the services.
struct RecordingBodyCompFactory : Default_BodyCompReferenceModelFactory {
    explicit RecordingBodyCompFactory(CallJournal& pJournal) : fJournal(pJournal) {}
    ~RecordingBodyCompFactory() override { fJournal.add("~BodyCompReferenceModelFactory"); }
    CallJournal& fJournal;
};

// The timing service goes last of all services; the message table must
// still be there when it does.
struct TimingThatReadsMessages : quarn::FakeTimingBridge {
    // The base fake supplies this service's journal entries; this subclass only adds the message
    // read in its destructor.
    explicit TimingThatReadsMessages(CallJournal* pJournal) : FakeTimingBridge(pJournal) {}
    // Runs while the configuration is being deleted; the first test checks the stored text to
    // prove the table still existed when the timing service went.
    ~TimingThatReadsMessages() override { fLastText = SystemMessages::message(MSG_GENERAL, 13).toString(); }
    // Static so the text outlives the object that wrote it and can be read after reset().
    static inline std::string fLastText;
};

// Builds its services the way the product does, in the product's order,
// each noting its creation in the journal.
class TestConfiguration : public SystemConfiguration {
public:
    // A non-empty pDataPathSetting is stored as the Settings/DataPath value before the file
    // provider is built, so dataPath() already sees it.
    explicit TestConfiguration(CallJournal& pJournal, const std::string& pDataPathSetting = "")
    {
        // Assigns the owned members directly, one after another; the second test checks this
        // creation order in the journal.
        fLocalizationBridge = new RecordingLocalization(pJournal);
        pJournal.add("+LocalizationBridge");
        auto* lServices = new quarn::FakeSystemServicesBridge(&pJournal);
        if (!pDataPathSetting.empty())
            lServices->fSettings[{"Settings", "DataPath"}] = pDataPathSetting;
        fSystemServicesBridge = lServices;
        pJournal.add("+SystemServicesBridge");
        // dataPath() reads through the services bridge, so the file provider can only be built
        // after it; with "/srv/quarn" the entry reads "+FileDataProvider on /srv/quarn/".
        fFileDataProvider = new quarn::FakeFileDataProvider(dataPath(), &pJournal);
        pJournal.add("+FileDataProvider on " + dataPath());
        fTimingBridge = new TimingThatReadsMessages(&pJournal);
        pJournal.add("+TimingBridge");
        fDateTimeBridge = new RecordingDateTime(pJournal);
        pJournal.add("+DateTimeBridge");
        fLogisticsLoggingBridge = new quarn::FakeLogisticsLoggingBridge(&pJournal);
        pJournal.add("+LogisticsLoggingBridge");
        fMessageTextBridge = new quarn::FakeMessageTextBridge(&pJournal);
        pJournal.add("+MessageTextBridge");
        fConventions = new RecordingConventions(pJournal);
        pJournal.add("+Conventions");
        fBodyCompReferenceModelFactory = new RecordingBodyCompFactory(pJournal);
        pJournal.add("+BodyCompReferenceModelFactory");
    }
};

// One call per service reached through its interface, and the table.
std::vector<std::pair<std::string, std::function<void()>>> accessors()
{
    // Index 0 is the table and index 6 is the message text bridge, and the first test relies on
    // those positions. Each lambda discards its result because only whether the call asserts
    // matters.
    return {
        {"table", [] { SystemMessages::message(MSG_GENERAL, 13); }},
        {"localization", [] { LocalizationBridge::translate("x"); }},
        {"services", [] { SystemServicesBridge::applicationPath(); }},
        {"files", [] { FileDataProvider::createSink("/d/", "f"); }},
        {"clock", [] { DateTimeBridge::now(); }},
        {"log", [] { LogisticsLoggingBridge::logMessage("x"); }},
        {"messages", [] { MessageTextBridge::hideStatusWindow(); }},
        {"conventions", [] { Conventions::usesImperialUnits(); }},
    };
}

TEST(SystemConfiguration, DeletesItsServicesInOrderAndTheTableLast)
{
    // Makes failed assertions observable through messageOf; it must exist before any call that is
    // expected to fail.
    AssertionCapture lCapture;
    CallJournal lJournal;
    auto lConfiguration = std::make_unique<TestConfiguration>(lJournal);
    // While the configuration lives, every accessor must run without an assertion, so each message
    // is empty.
    for (const auto& [lName, lCall] : accessors())
        EXPECT_EQ("", AssertionCapture::messageOf(lCall)) << lName;

    // Drops the creation entries so that only the deletion entries are compared.
    lJournal.clear();
    lConfiguration.reset();
    // Deletion does not mirror creation; the timing service comes last so that its destructor can
    // still read the table.
    const std::vector<std::string> lExpected = {
        "~BodyCompReferenceModelFactory", "~Conventions",      "~DateTimeBridge",
        "~FileDataProvider",              "~LogisticsLoggingBridge", "~LocalizationBridge",
        "~MessageTextBridge",             "~SystemServicesBridge",   "~TimingBridge",
    };
    EXPECT_EQ(lExpected, lJournal.entries());
    // This text, read by the timing destructor, shows the table was alive when the last service
    // was deleted.
    EXPECT_EQ("This feature has not been implemented yet", TimingThatReadsMessages::fLastText);

    // After deletion each accessor must assert, which shows every global instance pointer was
    // reset.
    for (const auto& [lName, lCall] : accessors())
        EXPECT_NE("", AssertionCapture::messageOf(lCall)) << lName;
    // The table and message text failures must come from their own source files through their
    // fInstance rule.
    EXPECT_TRUE(isAssertion(AssertionCapture::messageOf(accessors()[0].second), "fInstance", "SystemMessages.cpp"));
    EXPECT_TRUE(isAssertion(AssertionCapture::messageOf(accessors()[6].second), "fInstance", "MessageTextBridge.cpp"));

    // Everything was cleared: a new configuration builds and ends again.
    lJournal.clear();
    { TestConfiguration lAgain(lJournal); }
    // A second full configuration builds without tripping the single-instance rule, and its
    // deletion again ends with the timing service.
    EXPECT_EQ("~TimingBridge", lJournal.entries().back());
}

TEST(SystemConfiguration, CreatesTheFileProviderOnTheDataPath)
{
    CallJournal lJournal;
    { TestConfiguration lConfiguration(lJournal, "/srv/quarn"); }
    // Only the first nine entries come from construction; the entries after them are deletions
    // from the block's end.
    const std::vector<std::string> lCreated(lJournal.entries().begin(), lJournal.entries().begin() + 9);
    const std::vector<std::string> lExpected = {
        "+LocalizationBridge", "+SystemServicesBridge", "+FileDataProvider on /srv/quarn/",
        "+TimingBridge",       "+DateTimeBridge",       "+LogisticsLoggingBridge",
        "+MessageTextBridge",  "+Conventions",          "+BodyCompReferenceModelFactory",
    };
    EXPECT_EQ(lExpected, lCreated);
}

TEST(SystemConfiguration, SecondConfigurationFailsWithItsOwnRule)
{
    AssertionCapture lCapture;
    CallJournal lJournal;
    // While the first configuration lives, a bare second one must fail SystemConfiguration's own
    // rule rather than a rule of the table or of a service.
    TestConfiguration lFirst(lJournal);
    EXPECT_TRUE(isAssertion(AssertionCapture::messageOf([] { SystemConfiguration lSecond; }), "fInstance == NULL",
                            "SystemConfiguration.cpp"));
    // The failed second configuration left the first one's table usable.
    EXPECT_EQ("Calibration successful", SystemMessages::message(MSG_GENERAL, 4).toString());
}

TEST(SystemConfiguration, WithoutServicesOnlyTheTableComesAndGoes)
{
    AssertionCapture lCapture;
    {
        // A plain SystemConfiguration creates the message table but no services.
        SystemConfiguration lBare;
        EXPECT_EQ("O&K", SystemMessages::message(MSG_BUTTON_CAPTION, 3).toString());
        // dataPath() reaches through the services bridge, so with no services it fails in
        // SystemServicesBridge.cpp.
        EXPECT_TRUE(isAssertion(AssertionCapture::messageOf([] { SystemConfiguration::dataPath(); }), "fInstance",
                                "SystemServicesBridge.cpp"));
    }
    // Leaving the block removed the table as well.
    EXPECT_TRUE(isAssertion(AssertionCapture::messageOf(accessors()[0].second), "fInstance", "SystemMessages.cpp"));
}

TEST(SystemConfiguration, DataPathEndsInExactlyOneSlash)
{
    // A missing or empty setting falls back to the application path, and the result gets exactly
    // one trailing slash: "/srv/quarn//" becomes "/srv/quarn/", "/" stays "/", and an empty
    // application path stays empty.
    const struct {
        const char* fSetting; // nullptr: missing
        const char* fApplicationPath;
        const char* fExpected;
    } lCases[] = {
        {nullptr, "/opt/quarn/", "/opt/quarn/"},
        {"", "/opt/quarn/", "/opt/quarn/"},
        {nullptr, "/opt/quarn", "/opt/quarn/"},
        {"/srv/quarn", "/opt/quarn/", "/srv/quarn/"},
        {"/srv/quarn/", "/opt/quarn/", "/srv/quarn/"},
        {"/srv/quarn//", "/opt/quarn/", "/srv/quarn/"},
        {"/", "/opt/quarn/", "/"},
        {"relative", "/opt/quarn/", "relative/"},
        {nullptr, "", ""},
    };
    for (const auto& lCase : lCases) {
        // The fake is never passed to dataPath(); the static call reaches it as the current
        // services bridge, and each case builds a fresh one.
        quarn::FakeSystemServicesBridge lServices;
        if (lCase.fSetting)
            lServices.fSettings[{"Settings", "DataPath"}] = lCase.fSetting;
        lServices.fApplicationPath = lCase.fApplicationPath;
        EXPECT_EQ(lCase.fExpected, SystemConfiguration::dataPath())
            << (lCase.fSetting ? lCase.fSetting : "(missing)") << " / " << lCase.fApplicationPath;
    }
}

} // namespace
