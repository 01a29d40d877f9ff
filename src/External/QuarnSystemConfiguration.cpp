/*
 * Creates the services one at a time in a fixed order and reports each to the observer as soon as
 * it exists. The data path is read once the system services exist and is handed to the file
 * provider when it is made. The destructor first stops every timer engine through the timing
 * bridge. It then deletes part of the services itself, reporting each deletion and setting its
 * pointer to null, and leaves the rest to the base.
 */
#include "External/QuarnSystemConfiguration.h"

#include "Diagnostic/BloodPressure/Model/DefaultNIBPReferenceModelFactory.h"
#include "Diagnostic/BodyComposition/Model/Default_BodyCompReferenceModelFactory.h"
#include "Diagnostic/Spirometry/Model/DefaultSpiroReferenceModelFactory.h"
#include "External/DefaultWaveformStorageStrategyFactory.h"
#include "External/LinuxConventions.h"
#include "External/LinuxDateTimeBridge.h"
#include "External/LinuxFileDataProvider.h"
#include "External/LinuxGraphicsBridge.h"
#include "External/LinuxLocalizationBridge.h"
#include "External/LinuxMessageTextBridge.h"
#include "External/LinuxSystemServicesBridge.h"
#include "External/LinuxTimingBridge.h"
#include "External/QuarnTransformFactory.h"
#include "External/TrivialLogisticsLoggingBridge.h"

QuarnSystemConfiguration::QuarnSystemConfiguration(Observer pObserver) : fObserver(std::move(pObserver))
{
    // Localization is made first, and the system services before anything that needs settings.
    fLocalizationBridge = new LinuxLocalizationBridge();
    step("LinuxLocalizationBridge");
    fSystemServicesBridge = new LinuxSystemServicesBridge();
    step("LinuxSystemServicesBridge");
    // Reads the setting through the services just made.
    const std::string lDataPath = dataPath();
    fFileDataProvider = new LinuxFileDataProvider(lDataPath);
    step("LinuxFileDataProvider");
    fWaveformStorageStrategyFactory = new DefaultWaveformStorageStrategyFactory(3, 3, 1);
    step("DefaultWaveformStorageStrategyFactory");
    fTimingBridge = new LinuxTimingBridge();
    step("LinuxTimingBridge");
    fDateTimeBridge = new LinuxDateTimeBridge();
    step("LinuxDateTimeBridge");
    // The logging bridge receives only the file name.
    fLogisticsLoggingBridge = new TrivialLogisticsLoggingBridge(LogFileName);
    step("TrivialLogisticsLoggingBridge");
    fMessageTextBridge = new LinuxMessageTextBridge();
    step("LinuxMessageTextBridge");
    fGraphicsBridge = new LinuxGraphicsBridge();
    step("LinuxGraphicsBridge");
    fTransformFactory = new QuarnTransformFactory();
    step("QuarnTransformFactory");
    fConventions = new LinuxConventions();
    step("LinuxConventions");
    // The reference-model factories of the test types are made here, in this
    // order, once the tests provide them:
    fSpiroReferenceModelFactory = new DefaultSpiroReferenceModelFactory();
    step("DefaultSpiroReferenceModelFactory");
    fNIBPReferenceModelFactory = new DefaultNIBPReferenceModelFactory();
    step("DefaultNIBPReferenceModelFactory");
    fBodyCompReferenceModelFactory = new Default_BodyCompReferenceModelFactory();
    step("Default_BodyCompReferenceModelFactory");
}

QuarnSystemConfiguration::~QuarnSystemConfiguration()
{
    // Stops every engine before anything is deleted, so no worker thread ticks into a service as
    // it goes. The cast holds while fTimingBridge is still the LinuxTimingBridge made in the
    // constructor.
    if (fTimingBridge)
        static_cast<LinuxTimingBridge*>(fTimingBridge)->stopAll();

    // Each pointer is nulled after its delete, so any later delete of the same member, such as one
    // in the base, does nothing.
    delete fWaveformStorageStrategyFactory;
    fWaveformStorageStrategyFactory = nullptr;
    step("~DefaultWaveformStorageStrategyFactory");
    delete fGraphicsBridge;
    fGraphicsBridge = nullptr;
    step("~LinuxGraphicsBridge");
    delete fTransformFactory;
    fTransformFactory = nullptr;
    step("~QuarnTransformFactory");
    // The spirometry and blood pressure model factories go here, in this
    // order, once the tests provide them (each only when present):
    delete fSpiroReferenceModelFactory;
    fSpiroReferenceModelFactory = nullptr;
    step("~DefaultSpiroReferenceModelFactory");
    delete fNIBPReferenceModelFactory;
    fNIBPReferenceModelFactory = nullptr;
    step("~DefaultNIBPReferenceModelFactory");
    // The base deletes the rest, and the message table last.
}

// Without an observer the steps are silent; with one, it runs on the calling thread in the middle
// of construction or destruction.
void QuarnSystemConfiguration::step(const std::string& pName) const
{
    if (fObserver)
        fObserver(pName);
}
