// The whole road of one run on a writer sample of each test type, with the
// program's own configuration: opened from the command line, its four pages
// shown, the hard copy previewed and printed to a PDF, saved under a new
// name, its properties shown, mailed through xdg-email, and closed.

#include "Common/View/CurrentPrinter.h"
#include "Common/View/TBaseForm.h"
#include "External/FakeMailClient.h"
#include "KTW/View/TPageControl.h"
#include "KTW/View/TfrmBaseDiagnosticTestHardCopy.h"
#include "KTW/View/TfrmBaseDiagnosticTestMediator.h"
#include "Main/FormStack.h"
#include "Main/ProgramRun.h"
#include "Main/TFormController.h"
#include "Main/TfrmMain.h"
#include "Main/TfrmProperties.h"
#include "Main/TfrmSelectRecipient.h"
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

struct Road {
    const char* sample;      // the writer's sample name
    const char* typeName;    // as Properties and the mail subject name it
    const char* title;       // of the test window
    const char* attachment;  // the file name the mail carries
    int pages;               // of the hard copy
    std::vector<const char*> printed; // texts the hard copy must hold
    const char* atMostOncePerPage = nullptr; // a page never repeats it
};

void PrintTo(const Road& pRoad, std::ostream* pOut) { *pOut << pRoad.sample; }

void settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// Settings of these runs go to a folder of their own, never the machine's.
void keepSettingsAside()
{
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

    void TearDown() override
    {
        if (run)
            run->finish();
        currentPrinter().setOutputFileName({});
    }

    QString sample(const char* pName)
    {
        const QString lPath = dir.filePath(QString::fromLatin1(pName) + QStringLiteral(".mzf"));
        runWriter(pName, lPath.toStdString());
        return lPath;
    }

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
        ASSERT_TRUE(QTest::qWaitFor([&] { return main->formStack().count() == 1 || !boxes.empty(); }, 60000));
        settle();
    }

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
    std::optional<FakeMailClient> mail; // its PATH holds only xdg-email
    std::unique_ptr<ProgramRun> run;
    TfrmMain* main = nullptr;
    QString savedPath;
    std::vector<std::string> boxes;
    std::vector<std::string> properties;
    std::string subject;
};

TEST_P(WholeRoad, OpensShowsPrintsSavesDescribesMailsAndCloses)
{
    const Road& lRoad = GetParam();
    const QString lPath = sample(lRoad.sample);
    const std::string lBytes = readFile(lPath);
    ASSERT_FALSE(lBytes.empty());
    savedPath = dir.filePath(QStringLiteral("saved copy.mzf"));
    start(lPath);
    ASSERT_EQ(boxes, std::vector<std::string>{});

    // The test window with its four pages, each one shown in turn.
    auto* lWindow = dynamic_cast<TfrmBaseDiagnosticTestMediator*>(main->formStack().current());
    ASSERT_NE(lWindow, nullptr);
    EXPECT_EQ(lWindow->windowTitle(), QString::fromLatin1(lRoad.title));
    TPageControl& lPages = *lWindow->pageController;
    ASSERT_EQ(lPages.count(), 4);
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
    ASSERT_TRUE(QTest::qWaitFor([&] { return lPreview->isShown(); }, 60000));
    EXPECT_EQ(lPreview->QRMain.pageCount(), lRoad.pages);
    lPreview->btnClose()->onClick()(lPreview);
    settle();
    EXPECT_EQ(main->formStack().current(), lWindow);

    const QString lPdf = dir.filePath(QStringLiteral("hard copy.pdf"));
    currentPrinter().setOutputFormat(QPrinter::PdfFormat);
    currentPrinter().setOutputFileName(lPdf);
    main->mnuFilePrint->trigger();
    settle();
    ASSERT_EQ(pdfPageCount(lPdf), lRoad.pages);
    QString lText;
    for (int i = 1; i <= lRoad.pages; ++i) {
        const QString lPage = pdfPageText(lPdf, i).simplified();
        if (lRoad.atMostOncePerPage) {
            EXPECT_LE(lPage.count(QString::fromUtf8(lRoad.atMostOncePerPage)), 1) << "page " << i << ": "
                                                                                  << lPage.toStdString();
        }
        lText += lPage + QLatin1Char(' ');
    }
    for (const char* lExpected : lRoad.printed)
        EXPECT_TRUE(lText.contains(QString::fromUtf8(lExpected))) << lExpected << " not in: " << lText.toStdString();

    // Save As writes the test as it was read.
    main->mnuSaveAs->trigger();
    settle();
    EXPECT_EQ(readFile(savedPath), lBytes);

    main->mnuFileProperties->trigger();
    EXPECT_TRUE(shown(std::string("lblTestType=Test type: ") + lRoad.typeName))
        << ::testing::PrintToString(properties);

    // Mailed as the type's own file name through xdg-email.
    mail.emplace();
    main->mnuSendto->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return mail->ran(); }, 30000));
    const std::string lSubject = std::string("(") + lRoad.typeName + ") Merisolt Test Results";
    EXPECT_EQ(subject, lSubject);
    const std::vector<std::string> lArguments = mail->arguments();
    EXPECT_NE(std::find(lArguments.begin(), lArguments.end(), lSubject), lArguments.end())
        << ::testing::PrintToString(lArguments);
    EXPECT_NE(std::find(lArguments.begin(), lArguments.end(), "doctor@example.org"), lArguments.end());
    const auto lAttach = std::find(lArguments.begin(), lArguments.end(), "--attach");
    ASSERT_NE(lAttach, lArguments.end());
    ASSERT_NE(lAttach + 1, lArguments.end());
    EXPECT_EQ(QFileInfo(QString::fromStdString(*(lAttach + 1))).fileName().toStdString(), lRoad.attachment);
    EXPECT_EQ(mail->attached(1), lBytes);

    EXPECT_EQ(boxes, std::vector<std::string>{});
    run->finish();
    run.reset();
    EXPECT_FALSE(FormStack::exists());
    EXPECT_EQ(TBaseForm::applicationMainForm(), nullptr);
    // Nothing but what the user made: the sample, the PDF and the saved copy.
    std::vector<std::string> lLeft;
    for (const QString& lName : QDir(dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot))
        lLeft.push_back(lName.toStdString());
    std::vector<std::string> lMade = {"hard copy.pdf", std::string(lRoad.sample) + ".mzf", "saved copy.mzf"};
    std::sort(lLeft.begin(), lLeft.end());
    std::sort(lMade.begin(), lMade.end());
    EXPECT_EQ(lLeft, lMade);
}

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
