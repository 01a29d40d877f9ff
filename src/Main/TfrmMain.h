#pragma once
// The frame of the program: menu, a tool bar showing the current child
// window's buttons, a two-panel status bar fed from hints, and the workspace
// on which the child windows are shown one at a time.

#include "Common/View/TBaseChildForm.h"
#include "Common/View/TBaseForm.h"
#include "Main/FormStack.h"
#include "Main/TFormController.h"

#include <QStringList>
#include <QTimer>

#include <memory>
#include <optional>
#include <vector>

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QMenuBar;
class QStatusBar;
class QToolButton;
class QWidget;

class TfrmMain : public TBaseForm {
    Q_OBJECT
public:
    explicit TfrmMain(QWidget* pOwner = nullptr);
    ~TfrmMain() override;

    void afterFirstShow() override;
    bool isMainForm() const override { return true; }

    // Opens the file named by the arguments (the first is the program's own
    // path) and enables the commands that need a test; returns the result.
    bool processCommandLine();
    // Replaces the program's own arguments as the command line to read.
    void setCommandLine(const QStringList& pArguments) { fCommandLine = pArguments; }
    bool processCommandLine(const QStringList& pArguments);
    // The file named by the first argument after the program's own that
    // contains "/f" in any case: its text after the first "=", case kept.
    static std::optional<QString> fileNameFromArguments(const QStringList& pArguments);

    void ApplicationHint(const QString& pHint);
    void rebuildToolBar(QObject* pSender, ButtonList& pButtons);
    void updateToolButton(QObject* pSender, ButtonDefinition& pDefinition, int pIndex);
    void applyButtonDefinition(QToolButton* pButton, const ButtonDefinition& pDefinition);
    static void formStackChanged(void* pUserData, QWidget* pForm);

    FormStack& formStack() { return *fFormStack; }
    TFormController& formController() { return *fFormController; }
    const std::vector<QToolButton*>& toolButtons() const { return fToolButtons; }

    QFrame* barSplitter;
    QStatusBar* statusBar;
    QLabel* statusPanel0;
    QLabel* statusPanel1;
    QFrame* pnlWorkspace;
    QFrame* pnlMainWorkspace;
    QFrame* coolBarApplication;
    QWidget* toolBarApp;
    QMenuBar* menuMain;
    QMenu* mnuPatient;
    QAction* mnuSaveAs;
    QAction* mnuFilePrintPreview;
    QAction* mnuFilePrint;
    QAction* mnuFilePrintSetup;
    QAction* mnuFileProperties;
    QAction* mnuFileExit;
    QMenu* mnuView;
    QAction* mnuViewStatusBar;
    QMenu* mnuEmail;
    QAction* mnuSendto;
    QMenu* mnuHelp;
    QAction* mnuHelpContents;
    QAction* mnuHelpSearchFor;
    QAction* mnuHelpHowtoUse;
    QAction* mnuReleaseChanges;
    QAction* mnuHelpAbout;

protected:
    bool event(QEvent* pEvent) override;
    void customEvent(QEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;

private:
    void FormCreate();
    void FormDestroy();
    void buildMenu();
    void setTestCommandsEnabled(bool pEnabled);
    void WMEnterSizeMove();
    void WMExitSizeMove();
    void WMCloseChildForm(TBaseChildForm* pForm);

    std::optional<QStringList> fCommandLine;
    std::vector<QToolButton*> fToolButtons;
    QTimer fSizingTimer;
    bool fSizing = false;
    // Declared in building order; destroyed controller first, then the stack.
    std::unique_ptr<FormStack> fFormStack;
    std::unique_ptr<TFormController> fFormController;
};

// The main window while it exists.
extern TfrmMain* frmMain;
