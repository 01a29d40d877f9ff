/*
 * Routes the main window's test commands to the form factory of the loaded test type. openFile
 * reads a leading int from the file, keeps its low byte as the test type, and lets that type's
 * factory load the rest. saveAs and sendTo both go through writeTest, which streams the factory's
 * save into a QSaveFile through SaveFileSink and commits only when every byte was taken. One
 * controller exists at a time, reached through instance(), and its dialogs, file prompt and pause
 * go through replaceable Interaction functions.
 */
#include "Main/TFormController.h"

#include "Common/Model/Assertion.h"
#include "Common/Model/HourGlass.h"
#include "Common/Model/MessageTextBridge.h"
#include "Common/Model/Sink.h"
#include "Common/Model/SystemServicesBridge.h"
#include "Common/Model/Version.h"
#include "Common/View/WaitCursor.h"
#include "External/LinuxFileSource.h"
#include "Main/AttachmentDirectory.h"
#include "Main/DiagnosticTestNotImplementedYet.h"
#include "Main/FormStack.h"
#include "Common/View/ShellMessages.h"
#include "Main/TfrmAbout.h"
#include "Main/TfrmNewReleaseInfo.h"
#include "Main/TfrmProperties.h"
#include "Main/TfrmSelectRecipient.h"

#include <QDir>
#include <QFile>
#include <QEventLoop>
#include <QFileDialog>
#include <QLineEdit>
#include <QSaveFile>
#include <QTimer>

#include <climits>

// Set by the constructor and cleared by the destructor; the constructor asserts it is empty and
// instance() asserts it is set.
TFormController* TFormController::fInstance = nullptr;

namespace {

// A sink on an unbuffered QSaveFile: nothing reaches the target until the
// commit. It gathers the many small writes of a record itself, so that a
// short write of the system (a full disk, a size limit) is seen and not
// passed for success.
class SaveFileSink : public Sink {
public:
    explicit SaveFileSink(QSaveFile& pFile) : fFile(pFile) {}
    bool valid() override { return fValid; }
    // Bytes wait in fPending until 1 << 20 = 1,048,576 of them have gathered. After a short write
    // every later write is dropped, as are zero or negative counts.
    void write(const void* pBuffer, int pCount) override
    {
        if (!fValid || pCount <= 0)
            return;
        fPending.append(static_cast<const char*>(pBuffer), pCount);
        if (fPending.size() >= CHUNK)
            flush();
    }
    // Writes what is gathered; false when the system took less.
    bool flush()
    {
        // A write that takes less than the pending size, or fails with -1, leaves the sink invalid
        // for good. The pending bytes are cleared either way.
        if (fValid && !fPending.isEmpty())
            fValid = fFile.write(fPending) == fPending.size();
        fPending.clear();
        return fValid;
    }

private:
    static constexpr qsizetype CHUNK = 1 << 20;
    QSaveFile& fFile;
    QByteArray fPending;
    bool fValid = true;
};

// With DontConfirmOverwrite off the dialog asks before replacing a file, and Qt appends mzf when
// no suffix is typed.
QString defaultAskSaveFileName()
{
    QFileDialog lDialog(TBaseForm::applicationMainForm());
    lDialog.setAcceptMode(QFileDialog::AcceptSave);
    lDialog.setDefaultSuffix(QStringLiteral("mzf"));
    lDialog.setNameFilter(QStringLiteral("Merisolt Test files (*.mzf)"));
    lDialog.setOption(QFileDialog::DontConfirmOverwrite, false);
    if (lDialog.exec() != QDialog::Accepted || lDialog.selectedFiles().isEmpty())
        return {};
    return lDialog.selectedFiles().constFirst();
}

int defaultExecDialog(QDialog& pDialog)
{
    return pDialog.exec();
}

void defaultPause(int pMilliseconds)
{
    QEventLoop lLoop;
    QTimer::singleShot(pMilliseconds, &lLoop, &QEventLoop::quit);
    // Input events are held back while the loop runs, so windows repaint but the user cannot act
    // until the timer quits it.
    lLoop.exec(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

TFormController::TFormController(QWidget* pWorkspace) : fWorkspace(pWorkspace)
{
    QUARN_ASSERT(fInstance == nullptr, "fInstance == NULL", "FormController");
    // The default interaction functions are set here; tests may swap them through interaction()
    // afterwards.
    fInstance = this;
    fInteraction.askSaveFileName = defaultAskSaveFileName;
    fInteraction.execDialog = defaultExecDialog;
    fInteraction.pause = defaultPause;
}

TFormController::~TFormController()
{
    fInstance = nullptr;
    fRecipients.clear();
    // The factories (and the records they hold) go with the member.
}

TFormController& TFormController::instance()
{
    QUARN_ASSERT(fInstance, "fInstance", "FormController");
    return *fInstance;
}

void TFormController::registerChildForm(TBaseChildForm* pForm, const std::string& pCaption)
{
    // The form gets the toolbar callbacks the main window set on this controller; an empty caption
    // keeps the form's own title.
    pForm->setButtonsChanged(fButtonsChanged);
    pForm->setButtonChanged(fButtonChanged);
    if (!pCaption.empty())
        pForm->setWindowTitle(QString::fromStdString(pCaption));
    FormStack::instance().push(pForm);
}

bool TFormController::openFile(const std::string& pPath)
{
    HourGlass lBusy;
    try {
        LinuxFileSource lSource(pPath);
        // Each early failure shows its own message and returns false. An unimplemented type
        // returns false with no message here.
        if (!lSource.valid()) {
            MessageTextBridge::showError(MSG_GENERAL, 36);
            return false;
        }
        const std::int32_t lType = lSource.readInt();
        if (!lSource.valid()) {
            // Not even a test type: too short, or not a readable file at all.
            quarn::showShellError(quarn::DAMAGED_FILE_TEXT);
            return false;
        }
        // Only the low byte of the first int is kept: 0x0102 gives type 2. It stays set even if
        // the load then fails.
        fTestType = static_cast<std::uint8_t>(lType & 0xFF);
        try {
            return fFactories.factory(testType()).load(lSource);
        } catch (const DiagnosticTestNotImplementedYet&) {
            return false;
        }
    } catch (const quarn::FileOpenError& lError) {
        // An existing file that cannot be read.
        quarn::showShellError(lError.what());
        return false;
    }
}

DiagnosticTestData* TFormController::testData()
{
    // Before any open, fTestType is 0, so this asks type 0's factory.
    return fFactories.factory(testType()).testData();
}

bool TFormController::writeTest(const QString& pPath)
{
    QSaveFile lFile(pPath);
    // QSaveFile writes a temporary file and replaces pPath only on commit. Unbuffered lets each
    // short write show in SaveFileSink.
    if (!lFile.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        quarn::showShellError(quarn::SAVE_FAILED_TEXT, QDir::toNativeSeparators(pPath).toStdString(),
                              lFile.errorString().toStdString());
        return false;
    }
    SaveFileSink lSink(lFile);
    try {
        fFactories.factory(testType()).save(lSink);
    } catch (const DiagnosticTestNotImplementedYet&) {
        lFile.cancelWriting();
        return false;
    }
    // The last gathered bytes go out first, and commit is skipped when they fail. The reason is
    // read before cancelWriting discards the temporary file.
    if (!lSink.flush() || !lFile.commit()) {
        const QString lReason = lFile.errorString();
        lFile.cancelWriting();
        quarn::showShellError(quarn::SAVE_FAILED_TEXT, QDir::toNativeSeparators(pPath).toStdString(),
                              lReason.toStdString());
        return false;
    }
    return true;
}

void TFormController::saveAs()
{
    const QString lFileName = fInteraction.askSaveFileName();
    if (lFileName.isEmpty())
        return;
    HourGlass lBusy;
    // The half-second pause after a good save keeps the busy cursor up while windows repaint.
    if (writeTest(lFileName))
        fInteraction.pause(500);
}

void TFormController::sendTo()
{
    TfrmSelectRecipient lDialog(nullptr);
    const Version lVersion;
    const QString lName = QString::fromStdString(lVersion.testName(testType()));
    lDialog.addRecipients(fRecipients);
    lDialog.edtSubject->setText(QStringLiteral("(") + lName + QStringLiteral(") Merisolt Test Results"));
    if (fInteraction.execDialog(lDialog) != QDialog::Accepted)
        return;

    WaitCursor lBusy;
    const QString lRecipient = lDialog.recipient();
    // Each recipient is remembered once for the run, case-sensitive, and the list is offered again
    // at the next Send to.
    if (!fRecipients.contains(lRecipient, Qt::CaseSensitive))
        fRecipients.append(lRecipient);
    MessageTextBridge::showStatus(MSG_GENERAL, 16);

    // The mail client reads the attachment after the call returns, so it
    // stays in the program's private directory until the program ends.
    const QString lDirectory = quarn::attachmentDirectory();
    if (lDirectory.isEmpty()) {
        quarn::showShellError(quarn::SAVE_FAILED_TEXT, "the mail attachment", "No private temporary directory.");
        return;
    }
    // The file is named by the type's abbreviation, so a later send of the same type writes over
    // it.
    const QString lAttachment =
        QDir(lDirectory).filePath(QString::fromStdString(lVersion.testAbbreviation(testType())) +
                                  QStringLiteral(".mzf"));
    if (!writeTest(lAttachment))
        return;
    // The patient's test: for the user alone, whatever the umask.
    QFile::setPermissions(lAttachment, QFile::ReadOwner | QFile::WriteOwner);

    SystemServicesBridge::sendMail(StringVector{lRecipient.toStdString()}, lDialog.subject().toStdString(),
                                   lDialog.message().toStdString(), std::string(),
                                   StringVector{lAttachment.toStdString()});
}

void TFormController::about()
{
    TfrmAbout lDialog(nullptr);
    fInteraction.execDialog(lDialog);
}

void TFormController::properties()
{
    // Properties gets the controller itself; each dialog's result is ignored.
    TfrmProperties lDialog(nullptr, *this);
    fInteraction.execDialog(lDialog);
}

void TFormController::releaseChanges()
{
    TfrmNewReleaseInfo lDialog(nullptr);
    fInteraction.execDialog(lDialog);
}
