#pragma once
// The life of one run: the splash picture, the configuration that owns every
// service, the main window, the message loop, and the teardown in order.

#include <functional>
#include <memory>
#include <optional>

#include <QStringList>

class SystemConfiguration;
class TfrmMain;

namespace quarn {

class ProgramRun {
public:
    struct Options {
        // How long the splash picture stays; the windows keep painting meanwhile.
        int splashMilliseconds = 2000;
        // Builds the configuration; the product's by default.
        std::function<std::unique_ptr<SystemConfiguration>()> makeConfiguration;
        // Read in place of the program's own arguments when given.
        std::optional<QStringList> commandLine;
    };

    ProgramRun();
    explicit ProgramRun(Options pOptions);
    // The main window first, then the configuration.
    ~ProgramRun();
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    // Splash, configuration, title, main window shown maximised. Its
    // after-first-show step (command line, open) runs from the event loop.
    void start();
    // Runs the event loop until the main window closes.
    int exec();
    // Deletes the main window, then the configuration.
    void finish();

    TfrmMain* mainWindow() const { return fMainWindow.get(); }

private:
    void showSplash();

    Options fOptions;
    std::unique_ptr<SystemConfiguration> fConfiguration;
    std::unique_ptr<TfrmMain> fMainWindow;
};

// The whole run with its guards; returns the exit code.
int runProgram();

inline constexpr char APPLICATION_TITLE[] = "Lindqarvel quarn";

} // namespace quarn
