// Arbitrary bytes as a whole body composition test file, opened through the
// form factory as the program opens one: the version check, the record, and
// for a sound record the test window with its boxes filled. A damaged file
// must be refused with the damaged-file message and open nothing; an opened
// one must save a file that opens again and saves the same. Each input gets its own
// child-window stack and form controller, gone again before the next.

#include "FuzzCheck.h"
#include "Common/Model/Assertion.h"
#include "Common/Model/SystemMessages.h"
#include "Diagnostic/BodyComposition/Model/BodyCompositionData.h"
#include "Diagnostic/BodyComposition/Model/Default_BodyCompReferenceModelFactory.h"
#include "Main/FormStack.h"
#include "Main/ShellMessages.h"
#include "Main/TFormController.h"
#include "Support/CoreFakes.h"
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
#endif

namespace {

using Bytes = std::vector<std::uint8_t>;

using quarn::fuzz::check;

struct Services {
    Services()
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
    quarn::CoreFakes fakes;
    SystemMessages table;
    quarn::FakeSystemServicesBridge services;
    Default_BodyCompReferenceModelFactory models;
    std::unique_ptr<QWidget> workspace;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t pSize)
{
    static Services* sServices = new Services;
    quarn::setAssertionHandler(nullptr);
    quarn::FakeMessageTextBridge lMessages;
    int lDamaged = 0;
    const auto lPrevious = quarn::setShellErrorPresenter([&](const std::string&) { ++lDamaged; });

    const Bytes lInput(pData, pData + pSize);
    {
        FormStack lStack(sServices->workspace.get(), nullptr, nullptr);
        TFormController lController(sServices->workspace.get());
        DiagnosticTestFormFactoryABC& lFactory = lController.factories().factory(DT_BODY_COMPOSITION);
        quarn::MemorySource lSource(lInput);
        const bool lOpened = lFactory.load(lSource);
        if (!lOpened) {
            check(lStack.count() == 0, "a refused file opened a window");
            check(lFactory.testData() == nullptr, "a refused file left a record");
        } else {
            check(lDamaged == 0, "an opened file was called damaged");
            check(lStack.count() == 1, "an opened file has one window");
            // Saved, a record takes its one canonical form (presence flags as
            // 0 or 1, a height in feet and inches in millimetres, a text up to
            // its first NUL): that form must hold still and open again. The
            // writer's files keep their bytes exactly (the window's tests).
            quarn::MemorySink lSaved;
            lFactory.save(lSaved);
            {
                quarn::MemorySource lSavedSource(lSaved.bytes());
                const BodyCompositionData lSavedRecord(lSavedSource);
                check(lSavedSource.valid() && lSavedSource.remaining() == 0, "a saved file does not read back");
                quarn::MemorySink lAgain;
                lSavedRecord.write(lAgain);
                check(lAgain.bytes() == lSaved.bytes(), "a saved file saves differently");
            }
            // Print and preview build            // Print and preview build the hard copy from the window's record.
            lFactory.showHardCopy(lFactory.testData(), true);
            check(lStack.count() == 2, "a preview joins the stack");
            quarn::MemorySource lReopened(lSaved.bytes());
            check(lFactory.load(lReopened) && lDamaged == 0, "a saved file does not open");
        }
        lStack.closeAll();
    }
    quarn::setShellErrorPresenter(lPrevious);
    return 0;
}
