#include "Main/ProgramRun.h"

#include "Common/Model/SystemConfiguration.h"
#include "Common/View/ViewServices.h"
#include "External/QuarnSystemConfiguration.h"
#include "Common/View/ShellMessages.h"
#include "Main/TfrmMain.h"
#include "Main/TfrmSplash.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>

#include <exception>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace quarn {

namespace {

// Deriving a long recording's leads makes and drops many buffers of some
// megabytes each. By default each is mapped afresh and given back when
// dropped, so every one is paid for again in page faults; kept in the heap
// they are reused, and opening a 10-minute stress test takes about a third
// less time.
void keepLargeBuffers()
{
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, 64 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 128 * 1024 * 1024);
#endif
}

} // namespace

ProgramRun::ProgramRun() : ProgramRun(Options()) {}

ProgramRun::ProgramRun(Options pOptions) : fOptions(std::move(pOptions))
{
    if (!fOptions.makeConfiguration)
        fOptions.makeConfiguration = [] { return std::unique_ptr<SystemConfiguration>(new QuarnSystemConfiguration); };
}

ProgramRun::~ProgramRun()
{
    finish();
}

void ProgramRun::showSplash()
{
    frmSplash = nullptr;
    try {
        frmSplash = new TfrmSplash;
        frmSplash->show();
        frmSplash->repaint();
        // Wait in a local loop so the picture keeps painting.
        QEventLoop lLoop;
        QTimer::singleShot(fOptions.splashMilliseconds, &lLoop, &QEventLoop::quit);
        lLoop.exec(QEventLoop::ExcludeUserInputEvents);
        delete frmSplash;
        frmSplash = nullptr;
    } catch (const std::exception& lError) {
        // Start-up goes on; a splash left over goes after the main window's first show.
        showShellError(lError.what());
    }
}

void ProgramRun::start()
{
    keepLargeBuffers();
    installViewServices();
    showSplash();
    fConfiguration = fOptions.makeConfiguration();
    QGuiApplication::setApplicationDisplayName(QString::fromLatin1(APPLICATION_TITLE));
    fMainWindow = std::make_unique<TfrmMain>();
    if (fOptions.commandLine)
        fMainWindow->setCommandLine(*fOptions.commandLine);
    fMainWindow->setWindowState(Qt::WindowMaximized);
    fMainWindow->show();
}

int ProgramRun::exec()
{
    return QApplication::exec();
}

void ProgramRun::finish()
{
    fMainWindow.reset();
    if (frmSplash) {
        delete frmSplash;
        frmSplash = nullptr;
    }
    fConfiguration.reset();
    removeViewServices();
}

int runProgram()
{
    ProgramRun lRun;
    try {
        lRun.start();
        lRun.exec();
        lRun.finish();
    } catch (const std::exception& lError) {
        showShellError(lError.what());
    }
    // The configuration is deleted in any case, with the run.
    return 0;
}

} // namespace quarn
