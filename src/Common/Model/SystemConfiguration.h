#pragma once
// The composition root: owns the message table and one instance of every
// service. The product's subclass creates the services in its constructor
// and sets the owning pointers below; this base deletes what is left, in a
// fixed order, and the message table last of all.

#include "Common/Model/SystemMessages.h"

#include <string>

class BodyCompReferenceModelFactory;
class Conventions;
class DateTimeBridge;
class FileDataProvider;
class GraphicsBridge;
class LocalizationBridge;
class LogisticsLoggingBridge;
class MessageTextBridge;
class NIBPReferenceModelFactory;
class SpiroReferenceModelFactory;
class SystemServicesBridge;
class TimingBridge;
class TransformFactory;
class WaveformStorageStrategyFactory;

class SystemConfiguration {
public:
    SystemConfiguration();
    virtual ~SystemConfiguration();
    SystemConfiguration(const SystemConfiguration&) = delete;
    SystemConfiguration& operator=(const SystemConfiguration&) = delete;

    // The data directory ending in exactly one "/": the "DataPath" setting,
    // or the program's directory when that is empty. Needs the system
    // services.
    static std::string dataPath();

protected:
    // Owning pointers, set by the product as it creates each service. The
    // product deletes and clears the graphics bridge, the transform and
    // storage factories and the spirometry and blood pressure model
    // factories itself; this destructor deletes the other nine.
    static BodyCompReferenceModelFactory* fBodyCompReferenceModelFactory;
    static Conventions* fConventions;
    static DateTimeBridge* fDateTimeBridge;
    static FileDataProvider* fFileDataProvider;
    static GraphicsBridge* fGraphicsBridge;
    static LocalizationBridge* fLocalizationBridge;
    static LogisticsLoggingBridge* fLogisticsLoggingBridge;
    static MessageTextBridge* fMessageTextBridge;
    static NIBPReferenceModelFactory* fNIBPReferenceModelFactory;
    static SpiroReferenceModelFactory* fSpiroReferenceModelFactory;
    static SystemServicesBridge* fSystemServicesBridge;
    static TimingBridge* fTimingBridge;
    static TransformFactory* fTransformFactory;
    static WaveformStorageStrategyFactory* fWaveformStorageStrategyFactory;

private:
    // Checks for an existing configuration before a second message table
    // is attempted, so a second configuration fails with its own text.
    struct NoConfigurationYet {
        NoConfigurationYet();
    };

    [[no_unique_address]] NoConfigurationYet fNoConfigurationYet;
    SystemMessages fSystemMessages;

    static SystemConfiguration* fInstance;
};
