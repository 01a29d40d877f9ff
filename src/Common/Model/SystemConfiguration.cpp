/*
 * Defines the static service pointers, all starting null, and the lifetime of the configuration.
 * Construction registers it as the single instance. Destruction deletes nine services in a fixed
 * order and resets each pointer. The members are built before the constructor body runs, so the
 * no-second-configuration check and the message table both exist before fInstance is set.
 */
#include "Common/Model/SystemConfiguration.h"

#include "Common/Model/Assertion.h"
#include "Common/Model/Conventions.h"
#include "Common/Model/DateTimeBridge.h"
#include "Common/Model/FileDataProvider.h"
#include "Common/Model/LocalizationBridge.h"
#include "Common/Model/LogisticsLoggingBridge.h"
#include "Common/Model/MessageTextBridge.h"
#include "Common/Model/SystemServicesBridge.h"
#include "Common/Model/TimingBridge.h"
#include "Diagnostic/BodyComposition/Model/BodyCompReferenceModelFactory.h"

SystemConfiguration* SystemConfiguration::fInstance = nullptr;
BodyCompReferenceModelFactory* SystemConfiguration::fBodyCompReferenceModelFactory = nullptr;
Conventions* SystemConfiguration::fConventions = nullptr;
DateTimeBridge* SystemConfiguration::fDateTimeBridge = nullptr;
FileDataProvider* SystemConfiguration::fFileDataProvider = nullptr;
GraphicsBridge* SystemConfiguration::fGraphicsBridge = nullptr;
LocalizationBridge* SystemConfiguration::fLocalizationBridge = nullptr;
LogisticsLoggingBridge* SystemConfiguration::fLogisticsLoggingBridge = nullptr;
MessageTextBridge* SystemConfiguration::fMessageTextBridge = nullptr;
NIBPReferenceModelFactory* SystemConfiguration::fNIBPReferenceModelFactory = nullptr;
SpiroReferenceModelFactory* SystemConfiguration::fSpiroReferenceModelFactory = nullptr;
SystemServicesBridge* SystemConfiguration::fSystemServicesBridge = nullptr;
TimingBridge* SystemConfiguration::fTimingBridge = nullptr;
TransformFactory* SystemConfiguration::fTransformFactory = nullptr;
WaveformStorageStrategyFactory* SystemConfiguration::fWaveformStorageStrategyFactory = nullptr;

SystemConfiguration::NoConfigurationYet::NoConfigurationYet()
{
    // This member is declared before fSystemMessages, so its check runs first, and a second
    // configuration fails here rather than in the message table's own assertion.
    QUARN_ASSERT(fInstance == nullptr, "fInstance == NULL", "SystemConfiguration.cpp");
}

SystemConfiguration::SystemConfiguration()
{
    fInstance = this;
}

SystemConfiguration::~SystemConfiguration()
{
    delete fBodyCompReferenceModelFactory;
    delete fConventions;
    delete fDateTimeBridge;
    delete fFileDataProvider;
    delete fLogisticsLoggingBridge;
    delete fLocalizationBridge;
    delete fMessageTextBridge;
    delete fSystemServicesBridge;
    delete fTimingBridge;

    // The pointers are static and outlive this object, so each is reset to null, and a later
    // configuration starts from the same empty state.
    fBodyCompReferenceModelFactory = nullptr;
    fConventions = nullptr;
    fDateTimeBridge = nullptr;
    fFileDataProvider = nullptr;
    fLogisticsLoggingBridge = nullptr;
    fLocalizationBridge = nullptr;
    fMessageTextBridge = nullptr;
    fSystemServicesBridge = nullptr;
    fTimingBridge = nullptr;
    fInstance = nullptr;
    // fSystemMessages goes after this body: the table outlives every service.
}

std::string SystemConfiguration::dataPath()
{
    std::string lPath = SystemServicesBridge::readSetting("Settings", "DataPath");
    if (lPath.empty())
        lPath = SystemServicesBridge::applicationPath();
    if (lPath.empty())
        return lPath;
    // Exactly one "/" between the directory and any file name appended to it.
    while (!lPath.empty() && lPath.back() == '/')
        lPath.pop_back();
    return lPath + '/';
}
