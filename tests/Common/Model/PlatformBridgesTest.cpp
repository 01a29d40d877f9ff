/*
 * Checks the process-wide bridges and the factory that each hold one registered instance.
 * Constructing one registers it, a second construction is refused by an assertion, destruction
 * clears the slot, and static calls assert while nothing is registered. The fakes from Support
 * record each forwarded call as a line of text, which the other tests compare for settings, mail,
 * the wait cursor, file sinks and log entries. HourGlass is checked last, as a counted guard over
 * the wait calls of the services bridge.
 */
#include "Common/Model/FileDataProvider.h"
#include "Common/Model/HourGlass.h"
#include "Common/Model/LogisticsLoggingBridge.h"
#include "Common/Model/SystemServicesBridge.h"
#include "Common/Model/TimingBridge.h"
#include "Diagnostic/BodyComposition/Model/Default_BodyCompReferenceModelFactory.h"

#include "Support/AssertionCapture.h"
#include "Support/FakeFileDataProvider.h"
#include "Support/FakeLogisticsLoggingBridge.h"
#include "Support/FakeSystemServicesBridge.h"
#include "Support/FakeTimingBridge.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using quarn::AssertionCapture;
using quarn::isAssertion;

// An empty subclass, so the registration cases can build the default factory through make_shared
// like the fakes.
struct BodyCompFactory : Default_BodyCompReferenceModelFactory {};

// One row per registering type, so a single loop checks the same life cycle for each.
struct SingletonCase {
    const char* fName;
    // A shared_ptr<void> still destroys the concrete type, so resetting it runs the destructor
    // that clears the registration.
    std::function<std::shared_ptr<void>()> fMake;
    std::function<void()> fStaticCall; // empty: the interface has none
    // Text of the assertion raised when a second instance is constructed while one is registered.
    const char* fConstructorRule;
    // Text of the static call's assertion while no instance is registered; it is not used where
    // fStaticCall is empty.
    const char* fStaticRule;
    // Source file name the assertions report, checked together with the rule text.
    const char* fFile;
};

std::vector<SingletonCase> singletonCases()
{
    return {
        {"SystemServicesBridge", [] { return std::make_shared<quarn::FakeSystemServicesBridge>(); },
         [] { SystemServicesBridge::applicationPath(); }, "fInstance == NULL", "fInstance",
         "SystemServicesBridge.cpp"},
        {"FileDataProvider", [] { return std::make_shared<quarn::FakeFileDataProvider>(); },
         [] { FileDataProvider::createSink("/data/", "Quarn.log"); }, "!fInstance", "fInstance",
         "FileDataProvider.cpp"},
        {"LogisticsLoggingBridge", [] { return std::make_shared<quarn::FakeLogisticsLoggingBridge>(); },
         [] { LogisticsLoggingBridge::logMessage("entry"); }, "!_instance", "_instance",
         "LogisticsLoggingBridge.cpp"},
        {"TimingBridge", [] { return std::make_shared<quarn::FakeTimingBridge>(); }, {}, "fTheBridge==0", "",
         "TimingBridge.cpp"},
        {"BodyCompReferenceModelFactory", [] { return std::make_shared<BodyCompFactory>(); },
         [] { BodyCompReferenceModelFactory::instance(); }, "!fInstance", "fInstance",
         "BodyCompReferenceModelFactory.cpp"},
    };
}

TEST(PlatformBridges, OneInstanceRegisteredFromConstructionToDestruction)
{
    AssertionCapture lCapture;
    for (const SingletonCase& lCase : singletonCases()) {
        SCOPED_TRACE(lCase.fName);
        // With nothing registered yet, reaching the instance must fail; this relies on earlier
        // cases and tests leaving no instance behind.
        if (lCase.fStaticCall) {
            EXPECT_TRUE(isAssertion(AssertionCapture::messageOf(lCase.fStaticCall), lCase.fStaticRule, lCase.fFile));
        }

        std::shared_ptr<void> lFirst = lCase.fMake();
        if (lCase.fStaticCall) {
            // Registration happens in the constructor, so the same call now succeeds.
            EXPECT_EQ("", AssertionCapture::messageOf(lCase.fStaticCall));
        }
        // The second instance is a temporary that is destroyed at once; neither its refusal nor
        // its destruction may disturb the first.
        EXPECT_TRUE(isAssertion(AssertionCapture::messageOf([&] { lCase.fMake(); }), lCase.fConstructorRule,
                                lCase.fFile));
        // The refused second instance left the first registered.
        if (lCase.fStaticCall) {
            EXPECT_EQ("", AssertionCapture::messageOf(lCase.fStaticCall));
        }

        // This drops the only owner, so the destructor runs here.
        lFirst.reset();
        if (lCase.fStaticCall) {
            EXPECT_TRUE(isAssertion(AssertionCapture::messageOf(lCase.fStaticCall), lCase.fStaticRule, lCase.fFile));
        }
        // Deleting cleared the registration, so a new one may register.
        EXPECT_EQ("", AssertionCapture::messageOf([&] { lCase.fMake(); }));
    }
}

TEST(PlatformBridges, SystemServicesForwardArgumentsAndResults)
{
    quarn::FakeSystemServicesBridge lServices;
    // Settings are keyed by section and name; an unset pair reads back as an empty string, as the
    // next lines show.
    lServices.fSettings[{"Settings", "DataPath"}] = "/srv/quarn/";
    EXPECT_EQ("/srv/quarn/", SystemServicesBridge::readSetting("Settings", "DataPath"));
    EXPECT_EQ("", SystemServicesBridge::readSetting("Settings", "Missing"));
    // The version strings and the path are the fake's fixed answers, which shows that results are
    // passed back unchanged.
    EXPECT_EQ("2.2.0", SystemServicesBridge::productVersion());
    EXPECT_EQ("2.2.0.1", SystemServicesBridge::fileVersion());
    EXPECT_EQ("/opt/quarn/", SystemServicesBridge::applicationPath());

    // sendMail returns whatever the fake is set to, and both outcomes are checked.
    lServices.fMailSent = false;
    EXPECT_FALSE(SystemServicesBridge::sendMail({"a@b", "c@d"}, "subject", "body", "", {"/tmp/ECG.mzf"}));
    lServices.fMailSent = true;
    EXPECT_TRUE(SystemServicesBridge::sendMail({"a@b"}, "s", "m", "item", {}));
    SystemServicesBridge::beginWait();
    SystemServicesBridge::endWait();
    // The fake joins recipients with spaces and fields with ' / '. The empty item of the first
    // call shows as two spaces between slashes, and no attachments leave a bare trailing slash.
    const std::vector<std::string> lExpected = {"sendMail: to a@b c@d / subject / body /  / /tmp/ECG.mzf",
                                                "sendMail: to a@b / s / m / item /", "beginWait", "endWait"};
    EXPECT_EQ(lExpected, lServices.calls());
}

TEST(PlatformBridges, FileDataProviderJoinsDirectoryAndNameAsTheyAre)
{
    quarn::FakeFileDataProvider lFiles;
    // Marks a path the fake refuses to open, for the null result below.
    lFiles.fUnopenable.insert("/locked/Quarn.log");
    std::unique_ptr<FileSink> lSink = FileDataProvider::createSink("/data", "Quarn.log");
    ASSERT_NE(nullptr, lSink);
    lSink->writeString("entry", false);
    // Directory and name are joined with no separator added: '/data' and 'Quarn.log' give
    // '/dataQuarn.log'.
    EXPECT_EQ("entry", lFiles.contents("/dataQuarn.log"));
    // An unopenable path yields no sink, but the call is still recorded.
    EXPECT_EQ(nullptr, FileDataProvider::createSink("/locked/", "Quarn.log"));
    const std::vector<std::string> lExpected = {"createSink: /dataQuarn.log", "createSink: /locked/Quarn.log"};
    EXPECT_EQ(lExpected, lFiles.calls());
}

TEST(PlatformBridges, LogEntriesBecomeSingleLines)
{
    quarn::FakeLogisticsLoggingBridge lLog;
    // Each text paired with the single line that both log calls must forward.
    const struct {
        const char* fText;
        const char* fLine;
    } lCases[] = {
        {"(Error Code: A13)\r\rThe default MAPI Client did not complete sending the diagnostic test\r",
         "(Error Code: A13)  The default MAPI Client did not complete sending the diagnostic test "},
        {"no breaks at all", "no breaks at all"},
        {"a\r\nb\n\rc", "a  b  c"},
        {"\n\n", "  "},
        {"  keeps blanks  ", "  keeps blanks  "},
        {"", ""},
    };
    std::vector<std::string> lExpected;
    // Each \r or \n becomes one space, so '\r\n' turns into two spaces; existing blanks and an
    // empty text pass unchanged.
    for (const auto& lCase : lCases) {
        LogisticsLoggingBridge::logError(lCase.fText, 0);
        LogisticsLoggingBridge::logMessage(lCase.fText);
        // The fake puts the call name first and, for errors, the flag in parentheses.
        lExpected.push_back(std::string("logError(0): ") + lCase.fLine);
        lExpected.push_back(std::string("logMessage: ") + lCase.fLine);
    }
    LogisticsLoggingBridge::logError("flag passes unchanged", 7);
    lExpected.push_back("logError(7): flag passes unchanged");
    EXPECT_EQ(lExpected, lLog.calls());
}

TEST(HourGlass, NestedGuardsShareOneBusyCursor)
{
    AssertionCapture lCapture;
    quarn::FakeSystemServicesBridge lServices;
    {
        HourGlass lOuter;
        {
            HourGlass lInner;
            // Both guards called beginWait.
            EXPECT_EQ(2, lServices.fBeginWaits);
        }
        // The inner guard's end did not end the wait while the outer guard lives.
        EXPECT_EQ(0, lServices.fEndWaits);
    }
    // endWait comes only when the last guard goes.
    EXPECT_EQ(1, lServices.fEndWaits);
    const std::vector<std::string> lExpected = {"beginWait", "beginWait", "endWait"};
    EXPECT_EQ(lExpected, lServices.calls());
}

TEST(HourGlass, AGuardRefusedForLackOfServicesIsNotCounted)
{
    AssertionCapture lCapture;
    // With no services bridge registered, constructing the guard asserts inside the bridge.
    EXPECT_TRUE(isAssertion(AssertionCapture::messageOf([] { HourGlass lGuard; }), "fInstance",
                            "SystemServicesBridge.cpp"));
    quarn::FakeSystemServicesBridge lServices;
    { HourGlass lGuard; }
    // Only the guard made after registration reached the bridge.
    EXPECT_EQ(1, lServices.fBeginWaits);
    EXPECT_EQ(1, lServices.fEndWaits); // the count went back to 0, not to 1
}

} // namespace
