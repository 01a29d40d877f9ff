// The program's own speed as a user meets it: from the start of a run with
// the product's configuration to the first paint of the main window, without
// a file and with a stress ECG of three 10-minute periods at 500 Hz (its
// first paint is the test window's). The counter ratio_to_empty of the second
// is its time over the first's, measured in the same run.
//
// The memory benchmark opens that file once per iteration and reports the
// peak resident growth while opening against the bytes of the samples the
// file decodes to and of the twelve leads derived for the period shown; then
// the same once every period's leads are derived.
//
// A program of its own: each run makes and deletes the configuration, whose
// services are singletons that no other benchmark may hold meanwhile.

#include "Diagnostic/Common/Model/RawSample.h"
#include "Diagnostic/Common/Model/Sample.h"
#include "Diagnostic/ECG/Model/ECGData.h"
#include "KTW/View/TfrmBaseDiagnosticTestMediator.h"
#include "Main/FormStack.h"
#include "Main/ProgramRun.h"
#include "Main/TFormController.h"
#include "Main/TfrmMain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QSettings>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <unistd.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

// The stress file, written once for the whole run.
const std::string& stressFile()
{
    static QTemporaryDir sDir;
    static const std::string sPath = [] {
        const std::string lPath = sDir.filePath(QStringLiteral("stress.mzf")).toStdString();
        const std::string lCommand = std::string("'") + QUARN_WRITER + "' ecg-stress '" + lPath +
                                     "' --seconds 600 --rate 500 >/dev/null";
        if (std::system(lCommand.c_str()) != 0)
            throw std::runtime_error("the writer failed: " + lCommand);
        return lPath;
    }();
    return sPath;
}

// Runs the event loop until the condition holds or the time is up.
template <class Condition>
bool waitFor(Condition pCondition, int pMilliseconds)
{
    QElapsedTimer lClock;
    lClock.start();
    while (!pCondition()) {
        if (lClock.elapsed() > pMilliseconds)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QCoreApplication::sendPostedEvents();
    }
    return true;
}

void settle(int pMilliseconds)
{
    waitFor([] { return false; }, pMilliseconds);
}

// Notes the first paint of a widget inside the given one (or of itself).
class FirstPaint : public QObject {
public:
    bool eventFilter(QObject* pObject, QEvent* pEvent) override
    {
        if (pEvent->type() == QEvent::Paint && watched && pObject->isWidgetType()) {
            const auto* lWidget = static_cast<QWidget*>(pObject);
            if (lWidget == watched || watched->isAncestorOf(lWidget))
                painted = true;
        }
        return false;
    }
    QWidget* watched = nullptr;
    bool painted = false;
};

// Gives the heap's free memory back, so each run pays for its pages as a
// newly started program does.
void startCold()
{
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

// Milliseconds from the start of a run to the first paint it waits for.
double runToFirstPaint(const std::string& pFile)
{
    startCold();
    FirstPaint lFirst;
    qApp->installEventFilter(&lFirst);
    QElapsedTimer lClock;
    lClock.start();
    quarn::ProgramRun::Options lOptions;
    lOptions.splashMilliseconds = 0;
    lOptions.commandLine = QStringList{QStringLiteral("/usr/bin/quarn")};
    if (!pFile.empty())
        lOptions.commandLine->append(QStringLiteral("/f=") + QString::fromStdString(pFile));
    quarn::ProgramRun lRun(lOptions);
    lRun.start();
    TfrmMain& lMain = *lRun.mainWindow();
    if (pFile.empty()) {
        lFirst.watched = &lMain;
    } else {
        // The test window opens from the first show's step.
        waitFor([&] { return lMain.formStack().count() == 1; }, 600000);
        lFirst.watched = lMain.formStack().current();
    }
    waitFor([&] { return lFirst.painted; }, 600000);
    const double lMilliseconds = static_cast<double>(lClock.nsecsElapsed()) * 1e-6;
    qApp->removeEventFilter(&lFirst);
    lRun.finish();
    if (!lFirst.painted)
        throw std::runtime_error("no first paint");
    return lMilliseconds;
}

double emptyMilliseconds = 0.0;

void BM_StartToFirstPaint(benchmark::State& pState)
{
    const bool lWithFile = pState.range(0) != 0;
    const std::string lFile = lWithFile ? stressFile() : std::string();
    double lTotal = 0.0;
    for (auto _ : pState) {
        const double lMilliseconds = runToFirstPaint(lFile);
        pState.SetIterationTime(lMilliseconds * 1e-3);
        lTotal += lMilliseconds;
    }
    const double lMean = lTotal / static_cast<double>(pState.iterations());
    pState.counters["first_paint_ms"] = lMean;
    if (!lWithFile)
        emptyMilliseconds = lMean;
    else if (emptyMilliseconds > 0.0)
        pState.counters["ratio_to_empty"] = lMean / emptyMilliseconds;
}
BENCHMARK(BM_StartToFirstPaint)->ArgName("stress_ecg")->Arg(0)->Arg(1)->UseManualTime()->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// Resident kilobytes from /proc/self/status: the peak, or the current.
long statusKilobytes(const char* pField)
{
    std::ifstream lStatus("/proc/self/status");
    std::string lLine;
    const std::string lPrefix = std::string(pField) + ":";
    while (std::getline(lStatus, lLine))
        if (lLine.rfind(lPrefix, 0) == 0)
            return std::stol(lLine.substr(lPrefix.size()));
    return -1;
}

// Starts a new peak at the current resident size.
bool resetPeak()
{
    std::ofstream lClear("/proc/self/clear_refs");
    lClear << "5";
    lClear.flush();
    return static_cast<bool>(lClear);
}

// The bytes of every period's decoded samples and of the derived leads of
// the first pPeriods periods (asking for them derives them).
double decodedBytes(const ECGData& pData, int pPeriods)
{
    double lBytes = 0.0;
    for (const auto& [lPeriod, lCapture] : pData.stressCapturedWaveforms()) {
        for (const auto& [lChannel, lWave] : lCapture.channels())
            lBytes += static_cast<double>(lWave.size()) * sizeof(RawSample);
        if (static_cast<int>(lPeriod) >= pPeriods)
            continue;
        const ECGProcessedWaveforms& lLeads = pData.processedStressWaveforms(lPeriod);
        for (int lLead = ECG_I; lLead <= ECG_V6; ++lLead)
            if (lLeads.hasWaveform(static_cast<ECGOutChannelEnum>(lLead)))
                lBytes += static_cast<double>(lLeads.waveform(static_cast<ECGOutChannelEnum>(lLead)).size()) *
                          sizeof(Sample);
    }
    return lBytes;
}

void BM_OpeningMemory(benchmark::State& pState)
{
    const std::string& lFile = stressFile();
    double lRatio = 0.0;
    double lPeakMiB = 0.0;
    double lDecodedMiB = 0.0;
    double lAllRatio = 0.0;
    double lAllPeakMiB = 0.0;
    double lAllDecodedMiB = 0.0;
    for (auto _ : pState) {
        startCold();
        quarn::ProgramRun::Options lOptions;
        lOptions.splashMilliseconds = 0;
        lOptions.commandLine = QStringList{QStringLiteral("/usr/bin/quarn")};
        quarn::ProgramRun lRun(lOptions);
        lRun.start();
        settle(50);
        const long lBefore = statusKilobytes("VmRSS");
        if (!resetPeak()) {
            pState.SkipWithError("the peak resident size cannot be reset here");
            break;
        }
        const bool lOpened = lRun.mainWindow()->formController().openFile(lFile);
        settle(50);
        const long lPeak = statusKilobytes("VmHWM");
        auto* lData = dynamic_cast<ECGData*>(lRun.mainWindow()->formController().testData());
        if (!lOpened || !lData) {
            pState.SkipWithError("the stress file does not open");
            break;
        }
        // Opening derives the leads of the period shown; the others follow
        // when the user pages to them.
        lDecodedMiB = decodedBytes(*lData, 1) / (1024.0 * 1024.0);
        lPeakMiB = static_cast<double>(lPeak - lBefore) / 1024.0;
        lRatio = lDecodedMiB > 0.0 ? lPeakMiB / lDecodedMiB : 0.0;
        lAllDecodedMiB = decodedBytes(*lData, quarn::ecgStressPeriodCount) / (1024.0 * 1024.0);
        lAllPeakMiB = static_cast<double>(statusKilobytes("VmHWM") - lBefore) / 1024.0;
        lAllRatio = lAllDecodedMiB > 0.0 ? lAllPeakMiB / lAllDecodedMiB : 0.0;
        lRun.finish();
    }
    pState.counters["peak_growth_MiB"] = lPeakMiB;
    pState.counters["decoded_MiB"] = lDecodedMiB;
    pState.counters["ratio_to_decoded"] = lRatio;
    pState.counters["all_periods_peak_growth_MiB"] = lAllPeakMiB;
    pState.counters["all_periods_decoded_MiB"] = lAllDecodedMiB;
    pState.counters["all_periods_ratio_to_decoded"] = lAllRatio;
}
BENCHMARK(BM_OpeningMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication lApplication(argc, argv);
    // The runs' settings stay out of the machine's.
    QTemporaryDir lSettings;
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, lSettings.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, lSettings.path());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
