// The whole road of one run on a writer sample of each test type, with the
// program's own configuration: opened from the command line, its four pages
// shown, the hard copy previewed and printed to a PDF, saved under a new
// name, its properties shown, mailed through xdg-email, and closed.

#include "Common/View/CurrentPrinter.h"
#include "Common/View/TBaseForm.h"
#include "Common/View/TColorComboBox.h"
#include "Diagnostic/BloodPressure/Model/BloodPressureData.h"
#include "Diagnostic/BodyComposition/Model/BodyCompositionData.h"
#include "Diagnostic/ECG/Model/ECGData.h"
#include "Diagnostic/Spirometry/Model/SpiroData.h"
#include "External/LinuxFileSource.h"
#include "External/FakeMailClient.h"
#include "KTW/View/TPageControl.h"
#include "KTW/View/TfrmBaseDiagnosticTestHardCopy.h"
#include "KTW/View/BaseDiagnosticTestMediatorHelper.h"
#include "KTW/View/TfrmBaseDiagnosticTestMediator.h"
#include "Main/FormStack.h"
#include "Main/ProgramRun.h"
#include "Main/TFormController.h"
#include "Main/TfrmMain.h"
#include "Main/TfrmProperties.h"
#include "Main/TfrmSelectRecipient.h"
#include "Support/MemorySink.h"
#include "Support/WriterSamples.h"
#include "SupportQt/PdfTools.h"
#include "SupportQt/TestFiles.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QSettings>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

using namespace quarn;

namespace {

// One parameter set: the writer sample to open and what each stage must see for it. An empty
// printed list checks no texts, and a null atMostOncePerPage skips the per-page count.
struct Road {
    const char* sample;      // the writer's sample name
    const char* typeName;    // as Properties and the mail subject name it
    const char* title;       // of the test window
    const char* attachment;  // the file name the mail carries
    int pages;               // of the hard copy
    std::vector<const char*> printed; // texts the hard copy must hold
    const char* atMostOncePerPage = nullptr; // a page never repeats it
};

// gtest prints a parameter through this overload, so failures name only the sample.
void PrintTo(const Road& pRoad, std::ostream* pOut) { *pOut << pRoad.sample; }

// The bytes a record writes, whatever its test type.
template <class Record>
bool writeAs(DiagnosticTestData& pData, std::string& pBytes)
{
    // Only the concrete record type can write itself; a failed cast returns false so recordBytes
    // can try the next type.
    auto* lRecord = dynamic_cast<Record*>(&pData);
    if (!lRecord)
        return false;
    // The record writes into memory, and the sink's bytes are then copied into pBytes.
    MemorySink lSink;
    lRecord->write(lSink);
    pBytes.assign(lSink.bytes().begin(), lSink.bytes().end());
    return true;
}

// Tries the four record types in turn, and the first match fills the bytes. A record of any other
// type adds a failure and leaves the result empty, which callers assert against.
std::string recordBytes(DiagnosticTestData& pData)
{
    std::string lBytes;
    if (!writeAs<ECGData>(pData, lBytes) && !writeAs<SpiroData>(pData, lBytes) &&
        !writeAs<BodyCompositionData>(pData, lBytes) && !writeAs<BloodPressureData>(pData, lBytes))
        ADD_FAILURE() << "a record of no known test type";
    return lBytes;
}

// The test file read into its record and written again: what Save As of the
// test as read gives (zlib streams included, from the same library).
std::string rewritten(const QString& pPath)
{
    // Reads the leading int as the test type, then rewinds so the chosen record's constructor
    // reads from the very start, type included.
    LinuxFileSource lSource(pPath.toStdString());
    const std::int32_t lType = lSource.readInt();
    lSource.rewind();
    std::unique_ptr<DiagnosticTestData> lRecord;
    switch (lType) {
    case DT_ECG: lRecord = std::make_unique<ECGData>(lSource); break;
    case DT_SPIROMETRY: lRecord = std::make_unique<SpiroData>(lSource); break;
    case DT_BODY_COMPOSITION: lRecord = std::make_unique<BodyCompositionData>(lSource); break;
    case DT_BLOOD_PRESSURE: lRecord = std::make_unique<BloodPressureData>(lSource); break;
    default: ADD_FAILURE() << "test type " << lType; return {};
    }
    // Checked after construction, so a short or damaged file fails here instead of yielding a
    // partial record silently.
    EXPECT_TRUE(lSource.valid());
    return recordBytes(*lRecord);
}

void settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// Settings of these runs go to a folder of their own, never the machine's.
void keepSettingsAside()
{
    // The static initialiser runs on the first call only, so every test in the process shares one
    // folder. A Qt post routine deletes the folder when the application object is destroyed.
    static QTemporaryDir* sSettings = [] {
        auto* lDir = new QTemporaryDir;
        QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, lDir->path() + QStringLiteral("/system"));
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, lDir->path() + QStringLiteral("/user"));
        qAddPostRoutine([] { delete sSettings; });
        return lDir;
    }();
    (void)sSettings;
}

class WholeRoad : public ::testing::TestWithParam<Road> {
protected:
    void SetUp() override
    {
        keepSettingsAside();
        ASSERT_TRUE(dir.isValid());
        // Any box that comes up is a fault on this road: note it and close it.
        watchdog.setInterval(20);
        QObject::connect(&watchdog, &QTimer::timeout, [this] {
            QWidget* lModal = QApplication::activeModalWidget();
            if (!lModal)
                return;
            if (auto* lBox = qobject_cast<QMessageBox*>(lModal))
                boxes.push_back(lBox->text().toStdString());
            else
                boxes.push_back(lModal->metaObject()->className());
            lModal->close();
        });
        watchdog.start();
    }

    // finish() runs only if a run was started and not already reset. currentPrinter() outlives
    // each test, so its PDF file name is cleared for the next test.
    void TearDown() override
    {
        if (run)
            run->finish();
        currentPrinter().setOutputFileName({});
    }

    // Has the writer build the named sample as "<name>.mzf" in the temporary folder and returns
    // that path.
    QString sample(const char* pName)
    {
        const QString lPath = dir.filePath(QString::fromLatin1(pName) + QStringLiteral(".mzf"));
        runWriter(pName, lPath.toStdString());
        return lPath;
    }

    // Starts the program on the file through the lower-case "/f=" switch. It then swaps the
    // interaction hooks: pauses do nothing, Save As gets savedPath without asking, and dialogs are
    // answered by answer().
    void start(const QString& pPath)
    {
        ProgramRun::Options lOptions;
        lOptions.splashMilliseconds = 0;
        lOptions.commandLine = QStringList{QStringLiteral("/usr/bin/quarn"), QStringLiteral("/f=") + pPath};
        run = std::make_unique<ProgramRun>(lOptions);
        run->start();
        main = run->mainWindow();
        TFormController::Interaction& lInteraction = main->formController().interaction();
        lInteraction.pause = [](int) {};
        lInteraction.askSaveFileName = [this] { return savedPath; };
        lInteraction.execDialog = [this](QDialog& pDialog) { return answer(pDialog); };
        // Waits up to a minute for the test window or for any box. A box ends the wait early, so
        // the test fails on the boxes check instead of on a timeout.
        ASSERT_TRUE(QTest::qWaitFor([&] { return main->formStack().count() == 1 || !boxes.empty(); }, 60000));
        settle();
    }

    // The recipient dialog has its suggested subject captured, its fields filled in, and is
    // accepted. Any other dialog has its "lbl" labels collected into properties and is rejected.
    int answer(QDialog& pDialog)
    {
        if (auto* lRecipient = dynamic_cast<TfrmSelectRecipient*>(&pDialog)) {
            subject = lRecipient->edtSubject->text().toStdString();
            lRecipient->cmbRecipient->setEditText(QStringLiteral("doctor@example.org"));
            lRecipient->memMessage->setPlainText(QStringLiteral("Results attached."));
            return QDialog::Accepted;
        }
        for (const QLabel* lLabel : pDialog.findChildren<QLabel*>())
            if (lLabel->objectName().startsWith(QStringLiteral("lbl")) && !lLabel->text().isEmpty())
                properties.push_back(lLabel->objectName().toStdString() + "=" + lLabel->text().toStdString());
        return QDialog::Rejected;
    }

    bool shown(const std::string& pEntry) const
    {
        return std::find(properties.begin(), properties.end(), pEntry) != properties.end();
    }

    QTemporaryDir dir;
    QTimer watchdog;
    // Emplaced just before each mailing, so each instance sees only that mailing's call.
    std::optional<FakeMailClient> mail; // its PATH holds only xdg-email
    std::unique_ptr<ProgramRun> run;
    TfrmMain* main = nullptr;
    QString savedPath;
    // Texts or class names of every modal the watchdog closed; the list stays empty on a clean
    // road.
    std::vector<std::string> boxes;
    std::vector<std::string> properties;
    std::string subject;
};

TEST_P(WholeRoad, OpensShowsPrintsSavesDescribesMailsAndCloses)
{
    const Road& lRoad = GetParam();
    const QString lPath = sample(lRoad.sample);
    // The bytes exactly as the writer made them, kept for comparing with the Save As copy and the
    // mail attachment.
    const std::string lBytes = readFile(lPath);
    ASSERT_FALSE(lBytes.empty());
    savedPath = dir.filePath(QStringLiteral("saved copy.mzf"));
    start(lPath);
    // A box during opening means the file was not shown, so the list must still be empty here.
    ASSERT_EQ(boxes, std::vector<std::string>{});

    // The test window with its four pages, each one shown in turn.
    auto* lWindow = dynamic_cast<TfrmBaseDiagnosticTestMediator*>(main->formStack().current());
    ASSERT_NE(lWindow, nullptr);
    EXPECT_EQ(lWindow->windowTitle(), QString::fromLatin1(lRoad.title));
    TPageControl& lPages = *lWindow->pageController;
    ASSERT_EQ(lPages.count(), 4);
    // Clicks each page's tab at its centre, finding the tab index from the page, and checks that
    // the page control made the page active.
    for (QWidget* lPage : {lWindow->tabPatient, lWindow->tabPreferences, lWindow->tabInterpretation,
                           lWindow->tabAnalysis}) {
        QTabBar* lTabs = lPages.tabBar();
        QTest::mouseClick(lTabs, Qt::LeftButton, {}, lTabs->tabRect(lPages.indexOf(lPage)).center());
        settle();
        EXPECT_EQ(lPages.activePage(), lPage);
    }

    // Preview, then print the same pages to a PDF.
    main->mnuFilePrintPreview->trigger();
    settle();
    auto* lPreview = dynamic_cast<TfrmBaseDiagnosticTestHardCopy*>(main->formStack().current());
    ASSERT_NE(lPreview, nullptr);
    // Waits up to a minute for isShown() instead of relying on the one settle() above.
    ASSERT_TRUE(QTest::qWaitFor([&] { return lPreview->isShown(); }, 60000));
    EXPECT_EQ(lPreview->QRMain.pageCount(), lRoad.pages);
    // Closes the preview through the Close button's own click handler, called with the preview as
    // sender; the test window must then be current again.
    lPreview->btnClose()->onClick()(lPreview);
    settle();
    EXPECT_EQ(main->formStack().current(), lWindow);

    const QString lPdf = dir.filePath(QStringLiteral("hard copy.pdf"));
    // Printing goes to the shared printer set to PDF, so the pages can be counted and their text
    // read back.
    currentPrinter().setOutputFormat(QPrinter::PdfFormat);
    currentPrinter().setOutputFileName(lPdf);
    main->mnuFilePrint->trigger();
    settle();
    ASSERT_EQ(pdfPageCount(lPdf), lRoad.pages);
    QString lText;
    for (int i = 1; i <= lRoad.pages; ++i) {
        // simplified() turns line breaks and runs of spaces into single spaces, so expected
        // phrases match across line ends.
        const QString lPage = pdfPageText(lPdf, i).simplified();
        // For the ECG samples, "Rhythm Strip" may appear on several pages but at most once on
        // each.
        if (lRoad.atMostOncePerPage) {
            EXPECT_LE(lPage.count(QString::fromUtf8(lRoad.atMostOncePerPage)), 1) << "page " << i << ": "
                                                                                  << lPage.toStdString();
        }
        // All pages are joined with a space, so each expected phrase is searched over the whole
        // hard copy.
        lText += lPage + QLatin1Char(' ');
    }
    for (const char* lExpected : lRoad.printed)
        EXPECT_TRUE(lText.contains(QString::fromUtf8(lExpected))) << lExpected << " not in: " << lText.toStdString();

    // Save As writes the test as it was read.
    main->mnuSaveAs->trigger();
    settle();
    // The copy must equal the writer's file byte for byte.
    EXPECT_EQ(readFile(savedPath), lBytes);

    // The Properties dialog goes through answer(), which collects its labels.
    main->mnuFileProperties->trigger();
    EXPECT_TRUE(shown(std::string("lblTestType=Test type: ") + lRoad.typeName))
        << ::testing::PrintToString(properties);

    // Mailed as the type's own file name through xdg-email.
    mail.emplace();
    main->mnuSendto->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return mail->ran(); }, 30000));
    // The subject is the type name in parentheses followed by fixed text. The dialog's suggestion
    // and the mail command's arguments must both equal it.
    const std::string lSubject = std::string("(") + lRoad.typeName + ") Merisolt Test Results";
    EXPECT_EQ(subject, lSubject);
    const std::vector<std::string> lArguments = mail->arguments();
    EXPECT_NE(std::find(lArguments.begin(), lArguments.end(), lSubject), lArguments.end())
        << ::testing::PrintToString(lArguments);
    EXPECT_NE(std::find(lArguments.begin(), lArguments.end(), "doctor@example.org"), lArguments.end());
    // The attachment is the argument after "--attach". Its file name must be the type's own, and
    // the attached contents must be the original bytes.
    const auto lAttach = std::find(lArguments.begin(), lArguments.end(), "--attach");
    ASSERT_NE(lAttach, lArguments.end());
    // Guards the dereference of lAttach + 1 below.
    ASSERT_NE(lAttach + 1, lArguments.end());
    EXPECT_EQ(QFileInfo(QString::fromStdString(*(lAttach + 1))).fileName().toStdString(), lRoad.attachment);
    EXPECT_EQ(mail->attached(1), lBytes);

    EXPECT_EQ(boxes, std::vector<std::string>{});
    // finish() followed by reset() leaves run null, so TearDown does not finish the run a second
    // time.
    run->finish();
    run.reset();
    EXPECT_FALSE(FormStack::exists());
    EXPECT_EQ(TBaseForm::applicationMainForm(), nullptr);
    // Nothing but what the user made: the sample, the PDF and the saved copy.
    std::vector<std::string> lLeft;
    // Files and folders alike are listed, so anything else left in the test folder makes the lists
    // differ.
    for (const QString& lName : QDir(dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot))
        lLeft.push_back(lName.toStdString());
    std::vector<std::string> lMade = {"hard copy.pdf", std::string(lRoad.sample) + ".mzf", "saved copy.mzf"};
    // Both lists are sorted the same way before comparing, so the order of entryList does not
    // matter.
    std::sort(lLeft.begin(), lLeft.end());
    std::sort(lMade.begin(), lMade.end());
    EXPECT_EQ(lLeft, lMade);
}

// Edits in the window (applied preferences, the interpretation page's
// classes, model and remarks) show in its record, yet Save As and the mail
// carry the test as it was read.
TEST_P(WholeRoad, EditsStayInTheWindowWhileSaveAsAndMailWriteTheTestAsRead)
{
    const Road& lRoad = GetParam();
    const QString lPath = sample(lRoad.sample);
    savedPath = dir.filePath(QStringLiteral("saved copy.mzf"));
    start(lPath);
    auto* lWindow = dynamic_cast<TfrmBaseDiagnosticTestMediator*>(main->formStack().current());
    ASSERT_NE(lWindow, nullptr);
    // The sample as this program reads and rewrites it. Save As and the mail must match this, not
    // the writer's raw bytes.
    const std::string lAsRead = rewritten(lPath);
    ASSERT_FALSE(lAsRead.empty());
    TPageControl& lPages = *lWindow->pageController;
    // Same tab click as in the first test. An ASSERT inside the lambda returns only from the
    // lambda, so a failed click does not stop the test.
    const auto lClickTab = [&](QWidget* pPage) {
        QTabBar* lTabs = lPages.tabBar();
        QTest::mouseClick(lTabs, Qt::LeftButton, {}, lTabs->tabRect(lPages.indexOf(pPage)).center());
        settle();
        ASSERT_EQ(lPages.activePage(), pPage);
    };

    // A colour no other list of the editor holds, applied by leaving the page.
    lClickTab(lWindow->tabPreferences);
    const QList<TColorComboBox*> lColours = lWindow->tabPreferences->findChildren<TColorComboBox*>();
    ASSERT_FALSE(lColours.isEmpty());
    // Finds the lowest index that no colour list currently has selected; if the lists sit at 0, 1
    // and 3, lFree ends at 2.
    int lFree = 0;
    while (std::any_of(lColours.begin(), lColours.end(), [&](const TColorComboBox* pList) {
        return pList->currentIndex() == lFree;
    }))
        ++lFree;
    // Fails if every index up to the first list's count is already taken.
    ASSERT_LT(lFree, lColours.front()->count());
    lColours.front()->setCurrentIndex(lFree);
    lClickTab(lWindow->tabInterpretation);

    // Every list on the interpretation page to another entry, every remark typed on.
    for (QComboBox* lList : lWindow->tabInterpretation->findChildren<QComboBox*>())
        if (lList->isVisible() && lList->isEnabled() && lList->count() > 1)
            lList->setCurrentIndex((lList->currentIndex() + 1) % lList->count());
    // Remarks are typed as key clicks after taking focus, so the edit goes through normal input.
    // Hidden and read-only editors are skipped.
    for (QPlainTextEdit* lRemarks : lWindow->tabInterpretation->findChildren<QPlainTextEdit*>()) {
        if (!lRemarks->isVisible() || lRemarks->isReadOnly())
            continue;
        lRemarks->setFocus();
        QTest::keyClicks(lRemarks, " edited");
    }
    lClickTab(lWindow->tabAnalysis);
    // The window's record must differ from the as-read bytes, which shows the edits reached it
    // before Save As is checked.
    EXPECT_NE(recordBytes(*lWindow->helper()->testData()), lAsRead) << "the window's copy holds the edits";

    main->mnuSaveAs->trigger();
    settle();
    EXPECT_EQ(readFile(savedPath), lAsRead);
    EXPECT_EQ(readFile(lPath), lAsRead) << "the opened file is never written";

    mail.emplace();
    main->mnuSendto->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return mail->ran(); }, 30000));
    EXPECT_EQ(mail->attached(1), lAsRead);
    EXPECT_EQ(boxes, std::vector<std::string>{});
}

// Runs the road once per sample. The name generator replaces hyphens because gtest parameter names
// may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    EveryType, WholeRoad,
    ::testing::Values(Road{"bc-man", "Body Composition", "Body Composition", "BComp.mzf", 1, {"Bone and Muscle"}},
                      Road{"bc-pounds", "Body Composition", "Body Composition", "BComp.mzf", 1, {"Bone and Muscle"}},
                      Road{"spiro-normal", "Spirometry", "Spirometry", "Spiro.mzf", 3,
                           {"Reference Model: ECCS (1983)", "FEV1 [l]", "Airway Obstruction"}},
                      Road{"spiro-post", "Spirometry", "Spirometry", "Spiro.mzf", 3, {}},
                      Road{"ecg-resting-75", "ECG", "ECG", "ECG.mzf", 2, {"Heart Rate:"}, "Rhythm Strip"},
                      Road{"ecg-stress", "ECG", "ECG", "ECG.mzf", 4,
                           {"Stress ECG (Minute 3)", "Heart Rate: 150 (bpm)", "MABP: 111 (mmHg)"}, "Rhythm Strip"},
                      Road{"nibp", "Blood Pressure", "Blood Pressure", "NIBP.mzf", 2,
                           {"Actual: Normal Pressure", "MABP: 100 (mmHg)", "Pulse: 72 (bpm)"}}),
    [](const ::testing::TestParamInfo<Road>& pInfo) {
        std::string lName = pInfo.param.sample;
        std::replace(lName.begin(), lName.end(), '-', '_');
        return lName;
    });

} // namespace
