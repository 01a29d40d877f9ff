// Arbitrary bytes as a whole test file of any type, opened as the program
// opens one: the type, the version check, the record through its type's form
// factory, and for a sound record the test window with its boxes filled and
// the hard copy's preview. A damaged file must be refused and open nothing;
// an opened one must save a file that opens and saves again unchanged. Each
// input gets its own services, child-window stack and form controller, gone
// again before the next; only the application lives for the whole run.

#include "FuzzCheck.h"
#include "Common/Model/Assertion.h"
#include "Common/Model/SystemMessages.h"
#include "Diagnostic/BloodPressure/Model/DefaultNIBPReferenceModelFactory.h"
#include "Diagnostic/BodyComposition/Model/Default_BodyCompReferenceModelFactory.h"
#include "Diagnostic/Spirometry/Model/DefaultSpiroReferenceModelFactory.h"
#include "External/DefaultWaveformStorageStrategyFactory.h"
#include "External/QuarnTransformFactory.h"
#include "Main/DiagnosticTestNotImplementedYet.h"
#include "Main/FormStack.h"
#include "Common/View/ShellMessages.h"
#include "Main/TFormController.h"
#include "Support/CoreFakes.h"
#include "Support/FakeGraphicsBridge.h"
#include "Support/FakeMessageTextBridge.h"
#include "Support/FakeSystemServicesBridge.h"
#include "Support/MemorySink.h"
#include "Support/MemorySource.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QWidget>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUARN_WITH_LSAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define QUARN_WITH_LSAN 1
#endif
#ifdef QUARN_WITH_LSAN
#include <sanitizer/lsan_interface.h>

// The font library keeps the fallback fonts it matches for a text in its own
// caches, through offsets the leak checker cannot follow: a text needing a
// fallback font would be reported as a leak of the input that showed it.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
#endif

namespace {

using Bytes = std::vector<std::uint8_t>;

using quarn::fuzz::check;

// What the whole run needs once: the application and the window the test
// windows stand in.
struct Application {
    Application()
    {
        // Widgets need an application; no display is needed or wanted.
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
#ifdef QUARN_WITH_LSAN
        // The application lives for the whole run, and the font library
        // keeps what it loads for it: neither is a leak of an input.
        __lsan_disable();
#endif
        application = std::make_unique<QApplication>(argc, argv);
        workspace = std::make_unique<QWidget>();
        (void)QFontDatabase::families();
        (void)QFontMetricsF(QFont(QStringLiteral("Arial"), 9)).height();
#ifdef QUARN_WITH_LSAN
        __lsan_enable();
#endif
    }

    int argc = 1;
    char name[16] = "fuzz";
    char* argv[2] = {name, nullptr};
    std::unique_ptr<QApplication> application;
    std::unique_ptr<QWidget> workspace;
};

// What one input needs.
struct Services {
    quarn::CoreFakes fakes;
    SystemMessages table;
    quarn::FakeSystemServicesBridge services;
    quarn::FakeGraphicsBridge display;
    DefaultWaveformStorageStrategyFactory storage{3, 3, 1};
    QuarnTransformFactory transforms;
    DefaultSpiroReferenceModelFactory spiroModels;
    DefaultNIBPReferenceModelFactory nibpModels;
    Default_BodyCompReferenceModelFactory bodyCompModels;
};

// Opens the bytes as TFormController::openFile opens a file's: true when a
// window opened.
bool open(TFormController& pController, quarn::MemorySource& pSource, DiagnosticTestFormFactoryABC*& pFactory)
{
    const std::int32_t lType = pSource.readInt();
    if (!pSource.valid())
        return false;
    try {
        pFactory = &pController.factories().factory(static_cast<DiagnosticTestsEnum>(lType & 0xFF));
    } catch (const DiagnosticTestNotImplementedYet&) {
        return false;
    }
    return pFactory->load(pSource);
}

Bytes saved(DiagnosticTestFormFactoryABC& pFactory)
{
    quarn::MemorySink lSink;
    pFactory.save(lSink);
    return lSink.bytes();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t pSize)
{
    static Application* sApplication = new Application;
    auto lServices = quarn::fuzz::prepareInput<Services>();
    quarn::FakeMessageTextBridge lMessages;
    int lShellErrors = 0;
    const auto lPrevious = quarn::setShellErrorPresenter([&](const std::string&) { ++lShellErrors; });

    const Bytes lInput(pData, pData + pSize);
    Bytes lSaved;
    {
        FormStack lStack(sApplication->workspace.get(), nullptr, nullptr);
        TFormController lController(sApplication->workspace.get());
        quarn::MemorySource lSource(lInput);
        DiagnosticTestFormFactoryABC* lFactory = nullptr;
        if (!open(lController, lSource, lFactory)) {
            check(lStack.count() == 0, "a refused file opened a window");
            check(!lFactory || lFactory->testData() == nullptr, "a refused file left a record");
        } else {
            check(lShellErrors == 0, "an opened file was called damaged");
            check(lStack.count() == 1, "an opened file has one window");
            lSaved = saved(*lFactory);
            // Print and preview build the hard copy from the window's record.
            lFactory->showHardCopy(lFactory->testData(), true);
            check(lStack.count() == 2, "a preview joins the stack");
        }
        lStack.closeAll();
    }
    if (!lSaved.empty()) {
        // What Save As wrote opens again and saves the same bytes.
        FormStack lStack(sApplication->workspace.get(), nullptr, nullptr);
        TFormController lController(sApplication->workspace.get());
        quarn::MemorySource lSource(lSaved);
        DiagnosticTestFormFactoryABC* lFactory = nullptr;
        check(open(lController, lSource, lFactory), "a saved file does not open");
        check(saved(*lFactory) == lSaved, "a saved file saves differently");
        lStack.closeAll();
    }
    quarn::setShellErrorPresenter(lPrevious);
    return 0;
}
