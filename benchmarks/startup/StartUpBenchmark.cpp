// The program's own speed as a user meets it: from the start of a new
// process with the product's configuration to the first paint of the main
// window without a file, and to the first paint of the test window with a
// 10-second resting ECG (what any ECG window costs), a stress ECG of three
// 10-minute periods and a 30-minute resting ECG (all at 500 Hz). Every run is
// a fresh process, the window's as the files', so none of them finds
// another's heap, fonts or caches; the disk cache is warm for all. Each file
// run is paired with a run of the empty window in the same iteration:
// ratio_to_empty is the file's wall time over the empty window's,
// cpu_ratio_to_empty the same for the processes' CPU time (all threads).
//
// The memory benchmark opens the stress file once per iteration and reports
// the peak resident growth while opening against the bytes of the samples the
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
#include "Main/QuarnApplication.h"
#include "Main/TFormController.h"
#include "Main/TfrmMain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QSettings>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

extern char** environ;

namespace {

// The argument that makes this program one measured run instead of the
// benchmarks: --first-paint-run SETTINGS_DIR [FILE]. The run writes its
// process CPU nanoseconds at the first paint to descriptor 3.
constexpr char kRunArgument[] = "--first-paint-run";
constexpr int kReportDescriptor = 3;

// A sample file of the writer, made once for the whole run.
std::string writtenSample(const char* pName, const std::string& pSample, const std::string& pOptions)
{
    static QTemporaryDir sDir;
    const std::string lPath = sDir.filePath(QString::fromLatin1(pName)).toStdString();
    const std::string lCommand =
        std::string("'") + QUARN_WRITER + "' " + pSample + " '" + lPath + "' " + pOptions + " >/dev/null";
    if (std::system(lCommand.c_str()) != 0)
        throw std::runtime_error("the writer failed: " + lCommand);
    return lPath;
}

const std::string& stressFile()
{
    static const std::string sPath = writtenSample("stress.mzf", "ecg-stress", "--seconds 600 --rate 500");
    return sPath;
}

// What any ECG window costs beyond its recording.
const std::string& shortRestingFile()
{
    static const std::string sPath = writtenSample("short.mzf", "ecg-resting-75", "--seconds 10 --rate 500");
    return sPath;
}

const std::string& restingFile()
{
    static const std::string sPath = writtenSample("resting.mzf", "ecg-resting-75", "--seconds 1800 --rate 500");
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

// Gives the heap's free memory back, so each opening pays for its pages as a
// newly started program does.
void startCold()
{
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

double processCpuNanoseconds()
{
    timespec lTime{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &lTime);
    return static_cast<double>(lTime.tv_sec) * 1e9 + static_cast<double>(lTime.tv_nsec);
}

// The measured run, in its own process: start, wait for the first paint,
// report the process's CPU time, finish. False when nothing was painted.
bool firstPaintRun(int argc, char** argv)
{
    QuarnApplication lApplication(argc, argv);
    // The run's settings stay out of the machine's.
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, QString::fromLocal8Bit(argv[2]));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QString::fromLocal8Bit(argv[2]));
    const std::string lFile = argc > 3 ? argv[3] : "";
    FirstPaint lFirst;
    qApp->installEventFilter(&lFirst);
    quarn::ProgramRun::Options lOptions;
    lOptions.splashMilliseconds = 0;
    lOptions.commandLine = QStringList{QStringLiteral("/usr/bin/quarn")};
    if (!lFile.empty())
        lOptions.commandLine->append(QStringLiteral("/f=") + QString::fromStdString(lFile));
    quarn::ProgramRun lRun(lOptions);
    lRun.start();
    TfrmMain& lMain = *lRun.mainWindow();
    if (lFile.empty()) {
        lFirst.watched = &lMain;
    } else {
        // The test window opens from the first show's step.
        waitFor([&] { return lMain.formStack().count() == 1; }, 600000);
        lFirst.watched = lMain.formStack().current();
    }
    waitFor([&] { return lFirst.painted; }, 600000);
    const double lCpu = processCpuNanoseconds();
    if (lFirst.painted) {
        const std::string lReport = std::to_string(lCpu) + "\n";
        if (write(kReportDescriptor, lReport.data(), lReport.size()) != static_cast<ssize_t>(lReport.size()))
            return false;
        close(kReportDescriptor);
    }
    qApp->removeEventFilter(&lFirst);
    lRun.finish();
    return lFirst.painted;
}

struct RunTimes {
    double wallMilliseconds = 0.0;
    double cpuMilliseconds = 0.0;
};

std::string ownProgram()
{
    std::vector<char> lPath(4096);
    const ssize_t n = readlink("/proc/self/exe", lPath.data(), lPath.size() - 1);
    if (n <= 0)
        throw std::runtime_error("the benchmark cannot find its own program");
    return std::string(lPath.data(), static_cast<std::size_t>(n));
}

// Starts this program as one measured run and waits for its report: the wall
// time from before the start to the report, and the run's CPU time.
RunTimes startToFirstPaint(const std::string& pFile)
{
    static const std::string sProgram = ownProgram();
    static QTemporaryDir sSettings;
    int lPipe[2];
    if (pipe2(lPipe, O_CLOEXEC) != 0)
        throw std::runtime_error("no pipe for the run's report");
    posix_spawn_file_actions_t lActions;
    posix_spawn_file_actions_init(&lActions);
    posix_spawn_file_actions_adddup2(&lActions, lPipe[1], kReportDescriptor);
    const std::string lSettings = sSettings.path().toStdString();
    std::vector<char*> lArguments = {const_cast<char*>(sProgram.c_str()), const_cast<char*>(kRunArgument),
                                     const_cast<char*>(lSettings.c_str())};
    if (!pFile.empty())
        lArguments.push_back(const_cast<char*>(pFile.c_str()));
    lArguments.push_back(nullptr);
    pid_t lChild = 0;
    const auto lStart = std::chrono::steady_clock::now();
    const int lSpawned = posix_spawn(&lChild, sProgram.c_str(), &lActions, nullptr, lArguments.data(), environ);
    posix_spawn_file_actions_destroy(&lActions);
    close(lPipe[1]);
    if (lSpawned != 0) {
        close(lPipe[0]);
        throw std::runtime_error("the run does not start");
    }
    std::string lReport;
    char lBuffer[64];
    ssize_t n = 0;
    while (lReport.find('\n') == std::string::npos && (n = read(lPipe[0], lBuffer, sizeof lBuffer)) > 0)
        lReport.append(lBuffer, static_cast<std::size_t>(n));
    const auto lStop = std::chrono::steady_clock::now();
    close(lPipe[0]);
    int lStatus = 0;
    waitpid(lChild, &lStatus, 0);
    if (lReport.find('\n') == std::string::npos || !WIFEXITED(lStatus) || WEXITSTATUS(lStatus) != 0)
        throw std::runtime_error("the run painted nothing" + (pFile.empty() ? std::string() : " with " + pFile));
    RunTimes lTimes;
    lTimes.wallMilliseconds = std::chrono::duration<double, std::milli>(lStop - lStart).count();
    lTimes.cpuMilliseconds = std::stod(lReport) * 1e-6;
    return lTimes;
}

enum class Opening { None, ShortResting, Stress, Resting };

// Each iteration is a fresh run; a file's run is paired with one of the empty
// window, so both see the same machine.
void BM_StartToFirstPaint(benchmark::State& pState, Opening pOpening)
{
    std::string lFile;
    try {
        lFile = pOpening == Opening::Stress         ? stressFile()
                : pOpening == Opening::Resting      ? restingFile()
                : pOpening == Opening::ShortResting ? shortRestingFile()
                                                    : "";
    } catch (const std::exception& lError) {
        pState.SkipWithError(lError.what());
        return;
    }
    RunTimes lRun, lEmpty;
    for (auto _ : pState) {
        try {
            const RunTimes lThis = startToFirstPaint(lFile);
            if (!lFile.empty()) {
                const RunTimes lEmptyNow = startToFirstPaint(std::string());
                lEmpty.wallMilliseconds += lEmptyNow.wallMilliseconds;
                lEmpty.cpuMilliseconds += lEmptyNow.cpuMilliseconds;
            }
            pState.SetIterationTime(lThis.wallMilliseconds * 1e-3);
            lRun.wallMilliseconds += lThis.wallMilliseconds;
            lRun.cpuMilliseconds += lThis.cpuMilliseconds;
        } catch (const std::exception& lError) {
            pState.SkipWithError(lError.what());
            return;
        }
    }
    const double lIterations = static_cast<double>(pState.iterations());
    pState.counters["first_paint_ms"] = lRun.wallMilliseconds / lIterations;
    pState.counters["first_paint_cpu_ms"] = lRun.cpuMilliseconds / lIterations;
    if (lFile.empty())
        return;
    pState.counters["empty_ms"] = lEmpty.wallMilliseconds / lIterations;
    pState.counters["empty_cpu_ms"] = lEmpty.cpuMilliseconds / lIterations;
    pState.counters["ratio_to_empty"] = lRun.wallMilliseconds / lEmpty.wallMilliseconds;
    pState.counters["cpu_ratio_to_empty"] = lRun.cpuMilliseconds / lEmpty.cpuMilliseconds;
}
// The time column is the run's wall time; this process only waits, so its CPU
// column says nothing: the runs' CPU time is in the counters.
BENCHMARK_CAPTURE(BM_StartToFirstPaint, empty_window, Opening::None)
    ->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StartToFirstPaint, resting_10s, Opening::ShortResting)
    ->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StartToFirstPaint, stress_3x10min, Opening::Stress)
    ->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StartToFirstPaint, resting_30min, Opening::Resting)
    ->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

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
    if (argc >= 3 && std::strcmp(argv[1], kRunArgument) == 0)
        return firstPaintRun(argc, argv) ? 0 : 1;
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
