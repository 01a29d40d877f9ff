/*
 * Tests that QuarnSystemConfiguration creates its fourteen services in a fixed order, with each
 * reachable as soon as it is made. Each entry of probes calls one service through its interface's
 * static operations. AssertionCapture::messageOf gives the text of any assertion the call raised,
 * so reachable lists the services that answered at that moment. The configuration's step callback
 * records each step name and snapshots reachable at that step. After that, the test checks the log
 * file and the message table. It checks that a second configuration is refused, that teardown
 * withdraws every service, and that a new configuration can follow.
 */
#include "External/LinuxTimingBridge.h"
#include "External/QuarnSystemConfiguration.h"

#include "Common/Model/Conventions.h"
#include "Common/Model/DateTimeBridge.h"
#include "Common/Model/FileDataProvider.h"
#include "Common/Model/FileSink.h"
#include "Common/Model/Frequency.h"
#include "Common/Model/LocalizationBridge.h"
#include "Common/Model/LogisticsLoggingBridge.h"
#include "Common/Model/MessageTextBridge.h"
#include "Common/Model/SystemMessages.h"
#include "Common/Model/SystemServicesBridge.h"
#include "Common/Model/Source.h"
#include "Diagnostic/BloodPressure/Model/NIBPReferenceModelFactory.h"
#include "Diagnostic/BodyComposition/Model/BodyCompReferenceModelFactory.h"
#include "Diagnostic/Common/Model/GraphicsBridge.h"
#include "Diagnostic/Common/Model/LeastSquaresStrategy.h"
#include "Diagnostic/Common/Model/RawWaveform.h"
#include "Diagnostic/Common/Model/RawWaveformStorageStrategy.h"
#include "Diagnostic/Common/Model/TransformFactory.h"
#include "Diagnostic/Spirometry/Model/SpiroReferenceModelFactory.h"
#include "Diagnostic/Common/Model/WaveformStorageStrategyFactory.h"
#include "ScopedSystemSettings.h"
#include "Support/AssertionCapture.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>

namespace {

// A second timing bridge built here must raise an assertion while the configuration's one exists,
// which is how timing is probed without a static operation.
class TimingProbe : public LinuxTimingBridge {};

// Each service answers through its interface's static operations; a missing
// one fails its assertion. The timing service has none: a second one fails.
const std::vector<std::pair<std::string, std::function<void()>>>& probes()
{
    // The entries are listed in creation order, so reachable returns names in that order and can
    // be compared with prefixes of the expected order.
    static const std::vector<std::pair<std::string, std::function<void()>>> lProbes = {
        {"LinuxLocalizationBridge", [] { LocalizationBridge::translate("x"); }},
        {"LinuxSystemServicesBridge", [] { SystemServicesBridge::fileVersion(); }},
        {"LinuxFileDataProvider", [] { FileDataProvider::createSink("/no/such/dir/", "x"); }},
        {"DefaultWaveformStorageStrategyFactory",
         [] {
             // An empty raw waveform at 100 Hz is enough to ask the storage factory for its
             // default strategy.
             RawWaveform lWave({}, Frequency(100.0f), 0, DateTime(2026, 1, 1, 0, 0, 0));
             WaveformStorageStrategyFactory::createDefaultStrategy(lWave);
         }},
        {"LinuxTimingBridge", [] { TimingProbe lSecond; }},
        {"LinuxDateTimeBridge", [] { DateTimeBridge::milliseconds(); }},
        {"TrivialLogisticsLoggingBridge", [] { LogisticsLoggingBridge::logError(CharString("x"), 0); }},
        {"LinuxMessageTextBridge", [] { MessageTextBridge::clearStatus2(); }},
        {"LinuxGraphicsBridge", [] { GraphicsBridge::pixelAspectRatio(); }},
        {"QuarnTransformFactory", [] { delete TransformFactory::createLeastSquaresStrategy(); }},
        {"LinuxConventions", [] { Conventions::usesImperialUnits(); }},
        {"DefaultSpiroReferenceModelFactory", [] { SpiroReferenceModelFactory::names(); }},
        {"DefaultNIBPReferenceModelFactory", [] { NIBPReferenceModelFactory::names(); }},
        {"Default_BodyCompReferenceModelFactory", [] { BodyCompReferenceModelFactory::instance(); }},
    };
    return lProbes;
}

// The names of the services that answer now.
std::vector<std::string> reachable()
{
    std::vector<std::string> lFound;
    for (const auto& [lName, lProbe] : probes()) {
        const bool lMissing = !quarn::AssertionCapture::messageOf(lProbe).empty();
        // For the timing bridge the test is inverted: an assertion from the second instance means
        // the first one exists.
        if (lName == "LinuxTimingBridge" ? lMissing : !lMissing)
            lFound.push_back(lName);
    }
    return lFound;
}

TEST(QuarnSystemConfigurationTest, CreatesEveryServiceInOrderAndDeletesThemAll)
{
    // Held for the whole test, because the probes and the second configuration deliberately raise
    // assertions.
    quarn::AssertionCapture lCapture;
    quarn::ScopedSystemSettings lSettings;
    QTemporaryDir lData;
    lSettings.set("Settings", "DataPath", lData.path().toStdString());

    std::vector<std::string> lSteps;
    std::map<std::string, std::vector<std::string>> lReachableAt;
    // The callback runs once per step, so lReachableAt keeps what answered right after each step.
    auto lConfiguration = std::make_unique<QuarnSystemConfiguration>([&](const std::string& pStep) {
        lSteps.push_back(pStep);
        lReachableAt[pStep] = reachable();
    });

    const std::vector<std::string> lOrder = {
        "LinuxLocalizationBridge", "LinuxSystemServicesBridge", "LinuxFileDataProvider",
        "DefaultWaveformStorageStrategyFactory", "LinuxTimingBridge", "LinuxDateTimeBridge",
        "TrivialLogisticsLoggingBridge", "LinuxMessageTextBridge", "LinuxGraphicsBridge", "QuarnTransformFactory",
        "LinuxConventions", "DefaultSpiroReferenceModelFactory", "DefaultNIBPReferenceModelFactory",
        "Default_BodyCompReferenceModelFactory"};
    EXPECT_EQ(lSteps, lOrder);
    // After step k exactly the first k services answer: each registers as it is made.
    for (std::size_t k = 0; k < lOrder.size(); ++k)
        EXPECT_EQ(lReachableAt[lOrder[k]], std::vector<std::string>(lOrder.begin(), lOrder.begin() + k + 1))
            << lOrder[k];
    EXPECT_EQ(reachable(), lOrder);
    // The log went to the configured data directory.
    EXPECT_TRUE(std::filesystem::exists(lData.path().toStdString() + "/Quarn.log"));
    EXPECT_EQ(SystemMessages::message(MSG_GENERAL, 13).toString(), "This feature has not been implemented yet");

    // A second configuration is a broken rule.
    EXPECT_TRUE(quarn::isAssertion(quarn::AssertionCapture::messageOf([] { QuarnSystemConfiguration lSecond; }),
                                   "fInstance == NULL", "SystemConfiguration.cpp"));
    EXPECT_EQ(reachable(), lOrder) << "the failed second one leaves the first intact";

    lSteps.clear();
    // Destroying the configuration reports only these five steps, in creation order; the other
    // services report no teardown step.
    lConfiguration.reset();
    EXPECT_EQ(lSteps, (std::vector<std::string>{"~DefaultWaveformStorageStrategyFactory", "~LinuxGraphicsBridge",
                                                "~QuarnTransformFactory", "~DefaultSpiroReferenceModelFactory",
                                                "~DefaultNIBPReferenceModelFactory"}));
    EXPECT_TRUE(reachable().empty());
    EXPECT_FALSE(quarn::AssertionCapture::messageOf([] { SystemMessages::message(MSG_GENERAL, 13); }).empty());
    // A new configuration may follow the first.
    QuarnSystemConfiguration lAgain;
    EXPECT_EQ(reachable(), lOrder);
}

} // namespace
