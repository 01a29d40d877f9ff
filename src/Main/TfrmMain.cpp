/*
 * Builds the main window: a menu bar, a workspace panel with a toolbar strip above the space given
 * to the form stack and controller, and a two-panel status bar. After the widgets, the constructor
 * creates FormStack and TFormController on that panel. It gives the controller two callbacks that
 * let child forms rebuild or update the toolbar. Once the window is first shown, the file named on
 * the command line is opened, and the test commands are enabled only if that worked. Status tips
 * and message-service hints reach a status panel through ApplicationHint. A 300 ms timer brackets
 * resizes for the current child.
 */
#include "Main/TfrmMain.h"

#include "Common/View/CurrentPrinter.h"
#include "External/LinuxMessageTextBridge.h"
#include "Main/TfrmSplash.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QToolButton>
#include <QVBoxLayout>

// Set by the constructor; the destructor clears it only while it still points here.
TfrmMain* frmMain = nullptr;

namespace {

// Menu and item hints are status tips, which reach event() and then the status bar.
QAction* addItem(QMenu* pMenu, const char* pName, const char* pCaption, const char* pHint)
{
    QAction* lAction = pMenu->addAction(QString::fromLatin1(pCaption));
    lAction->setObjectName(QString::fromLatin1(pName));
    lAction->setStatusTip(QString::fromLatin1(pHint));
    return lAction;
}

QMenu* addMenu(QMenuBar* pBar, const char* pName, const char* pCaption, const char* pHint)
{
    QMenu* lMenu = pBar->addMenu(QString::fromLatin1(pCaption));
    lMenu->setObjectName(QString::fromLatin1(pName));
    // The menu and its menu action share the name; setTestCommandsEnabled switches the Email menu
    // through that action.
    lMenu->menuAction()->setObjectName(QString::fromLatin1(pName));
    lMenu->menuAction()->setStatusTip(QString::fromLatin1(pHint));
    return lMenu;
}

} // namespace

TfrmMain::TfrmMain(QWidget* pOwner) : TBaseForm(pOwner, Qt::Window)
{
    setObjectName(QStringLiteral("frmMain"));
    // The Save As file dialog takes the application main form as its parent.
    setApplicationMainForm(this);
    frmMain = this;
    resize(711, 491);
    setMinimumSize(640, 480);

    auto* lLayout = new QVBoxLayout(this);
    lLayout->setContentsMargins(0, 0, 0, 0);
    lLayout->setSpacing(0);

    menuMain = new QMenuBar(this);
    menuMain->setObjectName(QStringLiteral("menuMain"));
    lLayout->setMenuBar(menuMain);
    buildMenu();

    // Created hidden and left out of every layout.
    barSplitter = new QFrame(this);
    barSplitter->setObjectName(QStringLiteral("barSplitter"));
    barSplitter->setFixedWidth(3);
    barSplitter->setVisible(false);

    pnlWorkspace = new QFrame(this);
    pnlWorkspace->setObjectName(QStringLiteral("pnlWorkspace"));
    pnlWorkspace->setFrameShape(QFrame::NoFrame);
    auto* lWorkspaceLayout = new QVBoxLayout(pnlWorkspace);
    lWorkspaceLayout->setContentsMargins(0, 0, 0, 0);
    lLayout->addWidget(pnlWorkspace, 1);

    pnlMainWorkspace = new QFrame(pnlWorkspace);
    pnlMainWorkspace->setObjectName(QStringLiteral("pnlMainWorkspace"));
    pnlMainWorkspace->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    lWorkspaceLayout->addWidget(pnlMainWorkspace);
    auto* lMainLayout = new QVBoxLayout(pnlMainWorkspace);
    lMainLayout->setContentsMargins(1, 1, 1, 1);
    lMainLayout->setSpacing(0);

    coolBarApplication = new QFrame(pnlMainWorkspace);
    coolBarApplication->setObjectName(QStringLiteral("coolBarApplication"));
    coolBarApplication->setFrameShape(QFrame::StyledPanel);
    coolBarApplication->setMinimumHeight(39);
    auto* lCoolLayout = new QHBoxLayout(coolBarApplication);
    lCoolLayout->setContentsMargins(3, 3, 3, 3);
    toolBarApp = new QWidget(coolBarApplication);
    toolBarApp->setObjectName(QStringLiteral("toolBarApp"));
    auto* lBarLayout = new QHBoxLayout(toolBarApp);
    lBarLayout->setContentsMargins(0, 0, 0, 0);
    lBarLayout->setSpacing(0);
    // The stretch comes first; rebuildToolBar inserts buttons ahead of it, so they sit at the
    // left.
    lBarLayout->addStretch(1);
    lCoolLayout->addWidget(toolBarApp, 1);
    lMainLayout->addWidget(coolBarApplication);

    statusBar = new QStatusBar(this);
    statusBar->setObjectName(QStringLiteral("statusBar"));
    statusBar->setFixedHeight(29);
    statusBar->setSizeGripEnabled(true);
    statusPanel0 = new QLabel(statusBar);
    statusPanel0->setObjectName(QStringLiteral("statusPanel0"));
    statusPanel0->setMinimumWidth(330);
    statusPanel0->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    statusPanel1 = new QLabel(statusBar);
    statusPanel1->setObjectName(QStringLiteral("statusPanel1"));
    statusPanel1->setMinimumWidth(50);
    statusPanel1->setAlignment(Qt::AlignCenter);
    statusPanel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    statusBar->addWidget(statusPanel0);
    // The second panel takes the width left over by the first, which keeps at least 330 pixels.
    statusBar->addWidget(statusPanel1, 1);
    lLayout->addWidget(statusBar);

    // Single-shot and restarted by every resize, so WMExitSizeMove runs 300 ms after the last one.
    fSizingTimer.setSingleShot(true);
    fSizingTimer.setInterval(300);
    connect(&fSizingTimer, &QTimer::timeout, this, [this] { WMExitSizeMove(); });

    // Runs before the form stack and the controller exist, so neither is available to it.
    FormCreate();

    fFormStack = std::make_unique<FormStack>(pnlMainWorkspace, &TfrmMain::formStackChanged, this);
    // The controller asserts it is the only one, and it gets the same panel as the form stack for
    // its workspace.
    fFormController = std::make_unique<TFormController>(pnlMainWorkspace);
    // The controller keeps these two callbacks and hands them to each child form in
    // registerChildForm. They are set here, before afterFirstShow opens the file.
    fFormController->setButtonsChanged(
        [this](QObject* pSender, ButtonList& pButtons) { rebuildToolBar(pSender, pButtons); });
    fFormController->setButtonChanged([this](QObject* pSender, ButtonDefinition& pDefinition, int pIndex) {
        updateToolButton(pSender, pDefinition, pIndex);
    });
}

TfrmMain::~TfrmMain()
{
    // The timer stops first so no timeout arrives during teardown. Then the controller, with the
    // factories and records it owns, goes before the form stack.
    fSizingTimer.stop();
    fFormController.reset();
    fFormStack.reset();
    FormDestroy();
    if (frmMain == this)
        frmMain = nullptr;
}

void TfrmMain::buildMenu()
{
    mnuPatient = addMenu(menuMain, "mnuPatient", "&File", "Contains commands for working with Tamrel Vorstal");
    mnuSaveAs = addItem(mnuPatient, "mnuSaveAs", "Save &As...", "");
    // Stays off until setTestCommandsEnabled turns the test commands on after a file loads.
    mnuSaveAs->setEnabled(false);
    mnuPatient->addSeparator()->setObjectName(QStringLiteral("N2"));
    mnuFilePrintPreview =
        addItem(mnuPatient, "mnuFilePrintPreview", "Print Pre&view...", "Print preview the current screen");
    mnuFilePrint = addItem(mnuPatient, "mnuFilePrint", "&Print", "Prints the current screen");
    mnuFilePrint->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    mnuFilePrintSetup =
        addItem(mnuPatient, "mnuFilePrintSetup", "Print Set&up...", "Displays the default printer settings");
    mnuPatient->addSeparator()->setObjectName(QStringLiteral("mnuSep1"));
    mnuFileProperties = addItem(mnuPatient, "mnuFileProperties", "Pr&operties", "");
    mnuFileProperties->setEnabled(false);
    mnuPatient->addSeparator()->setObjectName(QStringLiteral("N1"));
    mnuFileExit = addItem(mnuPatient, "mnuFileExit", "E&xit", "Closes Tamrel Vorstal");

    mnuView = addMenu(menuMain, "mnuView", "&View", "Contains commands for manipulating the view");
    mnuViewStatusBar = addItem(mnuView, "mnuViewStatusBar", "&Status Bar", "Shows or hides the status bar");
    mnuViewStatusBar->setCheckable(true);
    mnuViewStatusBar->setChecked(true);

    mnuEmail = addMenu(menuMain, "mnuEmail", "&Email", "Contains commands for emailing the diagnostic test");
    mnuSendto = addItem(mnuEmail, "mnuSendto", "&Send to...", "Email the diagnostic test to an email recipient");

    mnuHelp = addMenu(menuMain, "mnuHelp", "&Help", "Contains commands for displaying help");
    mnuHelpContents = addItem(mnuHelp, "mnuHelpContents", "&Contents", "Displays help");
    // Help contents, searching and the separator are hidden, so only Release Changes and About
    // show in the Help menu.
    mnuHelpContents->setVisible(false);
    mnuHelpSearchFor =
        addItem(mnuHelp, "mnuHelpSearchFor", "&Search for Help On...", "Searches for help on a particular topic");
    mnuHelpSearchFor->setEnabled(false);
    mnuHelpSearchFor->setVisible(false);
    mnuHelpHowtoUse = addItem(mnuHelp, "mnuHelpHowtoUse", "&How to Use Help", "Displays help on using help");
    mnuHelpHowtoUse->setEnabled(false);
    mnuHelpHowtoUse->setVisible(false);
    QAction* lSeparator = mnuHelp->addSeparator();
    lSeparator->setObjectName(QStringLiteral("mnuSep2"));
    lSeparator->setVisible(false);
    mnuReleaseChanges = addItem(mnuHelp, "mnuReleaseChanges", "&Release Changes...", "");
    mnuHelpAbout = addItem(mnuHelp, "mnuHelpAbout", "&About...", "Displays program information and version number");

    connect(mnuSaveAs, &QAction::triggered, this, [this] { fFormController->saveAs(); });
    connect(mnuFilePrintPreview, &QAction::triggered, this, [this] {
        // Print and preview act on the current child form and do nothing when there is none.
        if (TBaseChildForm* lForm = fFormStack->current())
            lForm->printPreview();
    });
    connect(mnuFilePrint, &QAction::triggered, this, [this] {
        if (TBaseChildForm* lForm = fFormStack->current())
            lForm->print();
    });
    connect(mnuFilePrintSetup, &QAction::triggered, this, [this] {
        quarn::runPrintSetup(this);
    });
    connect(mnuFileProperties, &QAction::triggered, this, [this] { fFormController->properties(); });
    connect(mnuFileExit, &QAction::triggered, this, [this] { close(); });
    // Qt toggles a checkable action before triggered, so isChecked already holds the new state.
    connect(mnuViewStatusBar, &QAction::triggered, this,
            [this] { statusBar->setVisible(mnuViewStatusBar->isChecked()); });
    connect(mnuSendto, &QAction::triggered, this, [this] { fFormController->sendTo(); });
    connect(mnuReleaseChanges, &QAction::triggered, this, [this] { fFormController->releaseChanges(); });
    connect(mnuHelpAbout, &QAction::triggered, this, [this] { fFormController->about(); });
}

void TfrmMain::FormCreate()
{
    // Status texts of the message service arrive as the application's hint.
    LinuxMessageTextBridge::setHintHandler(
        [this](const std::string& pHint) { ApplicationHint(QString::fromStdString(pHint)); });
    setWindowTitle(QGuiApplication::applicationDisplayName());
}

void TfrmMain::FormDestroy()
{
    LinuxMessageTextBridge::setHintHandler(nullptr);
    if (TBaseForm::applicationMainForm() == this)
        setApplicationMainForm(nullptr);
}

void TfrmMain::afterFirstShow()
{
    // The base runs first. The splash window stays up while the file opens and is deleted only
    // afterwards.
    TBaseForm::afterFirstShow();
    processCommandLine();
    if (frmSplash) {
        delete frmSplash;
        frmSplash = nullptr;
    }
}

std::optional<QString> TfrmMain::fileNameFromArguments(const QStringList& pArguments)
{
    // The first argument is the program's own path, never the file.
    for (qsizetype i = 1; i < pArguments.size(); ++i) {
        const QString& lArgument = pArguments[i];
        // The first argument holding /f in any case is taken. The name is the text after its first
        // =, or the whole argument when it has no =. For /F=test.mzf that gives test.mzf; with no
        // such argument the result is empty.
        if (!lArgument.contains(QStringLiteral("/f"), Qt::CaseInsensitive))
            continue;
        const qsizetype lEquals = lArgument.indexOf(QLatin1Char('='));
        return lEquals < 0 ? lArgument : lArgument.mid(lEquals + 1);
    }
    return std::nullopt;
}

bool TfrmMain::processCommandLine()
{
    // A command line set in fCommandLine is used instead of the process arguments.
    return processCommandLine(fCommandLine ? *fCommandLine : QCoreApplication::arguments());
}

bool TfrmMain::processCommandLine(const QStringList& pArguments)
{
    // With no file argument nothing is opened, and the test commands end up off.
    bool lResult = false;
    try {
        if (const std::optional<QString> lFileName = fileNameFromArguments(pArguments))
            lResult = fFormController->openFile(lFileName->toStdString());
    } catch (...) {
        // The error is shown at the top; the test commands stay off all the same.
        setTestCommandsEnabled(false);
        throw;
    }
    setTestCommandsEnabled(lResult);
    return lResult;
}

void TfrmMain::setTestCommandsEnabled(bool pEnabled)
{
    // Each of these needs a loaded test. The Email menu is switched through its menu action, which
    // covers Send to.
    mnuFilePrint->setEnabled(pEnabled);
    mnuFilePrintPreview->setEnabled(pEnabled);
    mnuFileProperties->setEnabled(pEnabled);
    mnuEmail->menuAction()->setEnabled(pEnabled);
    mnuSaveAs->setEnabled(pEnabled);
}

void TfrmMain::ApplicationHint(const QString& pHint)
{
    // The first colon splits the hint. 00:Ready puts Ready in the first panel, 01:Page 2 puts Page
    // 2 in the second, and any other hint goes whole into the first.
    const qsizetype lColon = pHint.indexOf(QLatin1Char(':'));
    if (pHint.contains(QStringLiteral("00:")))
        statusPanel0->setText(pHint.mid(lColon + 1));
    else if (pHint.contains(QStringLiteral("01:")))
        statusPanel1->setText(pHint.mid(lColon + 1));
    else
        statusPanel0->setText(pHint);
}

void TfrmMain::rebuildToolBar(QObject*, ButtonList& pButtons)
{
    // Repaints are held off while the old buttons are deleted and the new ones inserted.
    setUpdatesEnabled(false);
    auto* lLayout = static_cast<QHBoxLayout*>(toolBarApp->layout());
    for (QToolButton* lButton : fToolButtons)
        delete lButton;
    fToolButtons.clear();
    for (const ButtonDefinition& lDefinition : pButtons) {
        auto* lButton = new QToolButton(toolBarApp);
        lButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
        lButton->setAutoRaise(true);
        if (lDefinition.separator()) {
            // A separator is an 8-pixel disabled button marked by the separator property; it still
            // takes an index in fToolButtons.
            lButton->setFixedWidth(8);
            lButton->setEnabled(false);
            lButton->setProperty("separator", true);
        } else {
            lButton->setMinimumSize(89, 27);
            applyButtonDefinition(lButton, lDefinition);
        }
        // Before the stretch that keeps the buttons at the left.
        lLayout->insertWidget(static_cast<int>(fToolButtons.size()), lButton);
        fToolButtons.push_back(lButton);
    }
    setUpdatesEnabled(true);
}

void TfrmMain::applyButtonDefinition(QToolButton* pButton, const ButtonDefinition& pDefinition)
{
    pButton->setEnabled(pDefinition.enabled());
    pButton->setText(pDefinition.caption());
    pButton->setToolTip(pDefinition.hint());
    pButton->setStatusTip(pDefinition.hint());
    pButton->setProperty("imageIndex", pDefinition.imageIndex());
    // Any earlier click handler is removed first, so applying a definition again to the same
    // button leaves exactly one handler.
    QObject::disconnect(pButton, &QToolButton::clicked, nullptr, nullptr);
    if (const NotifyEvent lOnClick = pDefinition.onClick())
        // Queued: the action may rebuild the toolbar, which deletes this
        // button, and must not while the button still handles its release.
        connect(
            pButton, &QToolButton::clicked, pButton, [pButton, lOnClick] { lOnClick(pButton); },
            Qt::QueuedConnection);
    pButton->setVisible(pDefinition.visible());
}

void TfrmMain::updateToolButton(QObject*, ButtonDefinition& pDefinition, int pIndex)
{
    // Indexes count separators too; an index outside the current buttons is ignored.
    if (pIndex >= 0 && pIndex < static_cast<int>(fToolButtons.size()))
        applyButtonDefinition(fToolButtons[static_cast<std::size_t>(pIndex)], pDefinition);
}

void TfrmMain::formStackChanged(void*, QWidget*)
{
}

bool TfrmMain::event(QEvent* pEvent)
{
    if (pEvent->type() == QEvent::StatusTip) {
        // Menu and button hints arrive here as the application's hint.
        ApplicationHint(static_cast<QStatusTipEvent*>(pEvent)->tip());
        // The tip is consumed here, so the base class does not handle it again.
        return true;
    }
    return TBaseForm::event(pEvent);
}

void TfrmMain::customEvent(QEvent* pEvent)
{
    switch (static_cast<quarn::FormEvent>(pEvent->type())) {
    case quarn::FormEvent::CloseChildForm:
        WMCloseChildForm(static_cast<quarn::CloseChildFormEvent*>(pEvent)->form());
        return;
    case quarn::FormEvent::ChildStateChanged:
        // Child state changes need nothing from the main window.
        return;
    default:
        TBaseForm::customEvent(pEvent);
    }
}

void TfrmMain::WMCloseChildForm(TBaseChildForm* pForm)
{
    // Only the window that asked, and only while it is current.
    if (!pForm || !fFormStack || pForm != fFormStack->current())
        return;
    // When the stack closes the form, queued events are processed at once.
    if (fFormStack->closeIfCurrent(pForm))
        QCoreApplication::processEvents();
}

void TfrmMain::resizeEvent(QResizeEvent* pEvent)
{
    TBaseForm::resizeEvent(pEvent);
    // The first resize of a burst tells the current child it is being sized.
    if (!fSizing)
        WMEnterSizeMove();
    fSizingTimer.start();
}

void TfrmMain::WMEnterSizeMove()
{
    fSizing = true;
    // Only the child that is current when a burst starts is told. One that becomes current later
    // is told only when the burst ends.
    if (fFormStack)
        if (TBaseChildForm* lForm = fFormStack->current())
            lForm->setSizing(true);
}

void TfrmMain::WMExitSizeMove()
{
    fSizing = false;
    if (fFormStack)
        if (TBaseChildForm* lForm = fFormStack->current())
            lForm->setSizing(false);
}

void TfrmMain::keyPressEvent(QKeyEvent* pEvent)
{
    // The main window is no dialog: Escape does not close it.
    if (pEvent->key() == Qt::Key_Escape) {
        // The key is ignored before TBaseForm sees it.
        pEvent->ignore();
        return;
    }
    TBaseForm::keyPressEvent(pEvent);
}
