#pragma once
// Carries out the main window's commands that concern the test: open the
// file named on the command line, Save As, Send to, Properties, About and
// Release Changes. Owns the form factories and the recipients of the run.

#include "Common/Model/DiagnosticTestsEnum.h"
#include "Common/View/TBaseChildForm.h"
#include "Main/DiagnosticTestFormFactories.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <string>

class DiagnosticTestData;
class QDialog;
class QWidget;

class TFormController {
public:
    // What talks to the user or waits; tests replace these so nothing blocks.
    struct Interaction {
        // The chosen file name for Save As; empty when cancelled.
        std::function<QString()> askSaveFileName;
        // Shows a dialog modally and returns its result.
        std::function<int(QDialog&)> execDialog;
        // Waits while the windows keep painting.
        std::function<void(int pMilliseconds)> pause;
    };

    explicit TFormController(QWidget* pWorkspace);
    ~TFormController();
    TFormController(const TFormController&) = delete;
    TFormController& operator=(const TFormController&) = delete;

    static TFormController& instance();

    void registerChildForm(TBaseChildForm* pForm, const std::string& pCaption);
    // True exactly when the test's window was created.
    bool openFile(const std::string& pPath);
    DiagnosticTestsEnum testType() const { return static_cast<DiagnosticTestsEnum>(fTestType); }
    DiagnosticTestData* testData();

    void saveAs();
    void sendTo();
    void about();
    void properties();
    void releaseChanges();

    void setButtonsChanged(ButtonsChangedEvent pEvent) { fButtonsChanged = std::move(pEvent); }
    void setButtonChanged(ButtonChangedEvent pEvent) { fButtonChanged = std::move(pEvent); }

    DiagnosticTestFormFactories& factories() { return fFactories; }
    const QStringList& recipients() const { return fRecipients; }
    QWidget* workspace() const { return fWorkspace; }
    Interaction& interaction() { return fInteraction; }

    // Writes the loaded test to pPath through a temporary file renamed over
    // it; on failure shows why and leaves any existing file as it was.
    bool writeTest(const QString& pPath);

private:
    static TFormController* fInstance;
    DiagnosticTestFormFactories fFactories;
    std::uint8_t fTestType = 0;
    QWidget* fWorkspace;
    ButtonsChangedEvent fButtonsChanged;
    ButtonChangedEvent fButtonChanged;
    QStringList fRecipients;
    Interaction fInteraction;
};
