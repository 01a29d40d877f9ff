// Body composition tests opened as the command line opens them: the writer's
// files in the test window, in metric and imperial conventions; the hard copy
// on paper (a PDF); Save As; damaged files refused; the preferences dialog.

#include "Common/View/TColorComboBox.h"
#include "Common/View/TPatientProfile.h"
#include "Common/View/TQorListView.h"
#include "Diagnostic/BodyComposition/Model/BodyCompositionData.h"
#include "Diagnostic/BodyComposition/Model/Default_BodyCompReferenceModelFactory.h"
#include "Diagnostic/BodyComposition/View/TBodyCompositionAnalysis.h"
#include "Diagnostic/BodyComposition/View/TBodyCompositionInterpretation.h"
#include "Diagnostic/BodyComposition/View/TBodyCompositionPreferencesEditor.h"
#include "Diagnostic/BodyComposition/View/TfrmBodyCompositionPreferences.h"
#include "External/FilePreferencesProxyGen.h"
#include "External/LinuxFileSource.h"
#include "External/ModalScript.h"
#include "KTW/View/TPageControl.h"
#include "KTW/View/TfrmBodyCompositionHardCopy.h"
#include "KTW/View/TfrmBodyCompositionMediator.h"
#include "Main/TfrmMain.h"
#include "Platform/Chart/ChartColor.h"
#include "Platform/Chart/ChartSeries.h"
#include "SupportQt/PdfTools.h"
#include "SupportQt/QtPrinters.h"
#include "SupportQt/ShellWindowTest.h"
#include "SupportQt/TestFiles.h"

#include <QCheckBox>
#include <QDir>
#include <QMenu>
#include <QMessageBox>
#include <QPrinter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace quarn;

namespace {

// Blanks collapsed, and the ligatures a PDF may draw spelled out.
QString simplified(const QString& pText)
{
    // Runs of whitespace, including the line breaks of extracted PDF text, become single spaces
    // and the ends are trimmed. U+FB01 and U+FB02 are then spelled out, so that "Scientific"
    // matches even when drawn with the fi ligature.
    QString lText = pText.simplified();
    lText.replace(QChar(0xFB01), QStringLiteral("fi"));
    lText.replace(QChar(0xFB02), QStringLiteral("fl"));
    return lText;
}

// Each of these writer samples is opened in turn by the first test and must open without
// complaint.
const QStringList Samples = {QStringLiteral("bc-man"), QStringLiteral("bc-woman"), QStringLiteral("bc-18"),
                             QStringLiteral("bc-19"), QStringLiteral("bc-pounds")};

// Adds the reference models and the path of the last PDF printed to the shell window fixture.
class BodyCompositionWindow : public ShellWindowTest {
protected:
    void SetUp() override
    {
        // Set before the base setup runs, so anything the base builds already sees this display
        // name.
        QGuiApplication::setApplicationDisplayName(QStringLiteral("Lindqarvel quarn"));
        ShellWindowTest::SetUp();
    }

    // What the user was told or asked (the busy cursor aside).
    std::vector<std::string> messages() const
    {
        // Shown messages come first, then questions. Joining them lets a single comparison with an
        // empty vector prove the user was neither told nor asked anything.
        std::vector<std::string> lShown = fakes.entries("show");
        for (const std::string& lAsked : fakes.entries("ask"))
            lShown.push_back(lAsked);
        return lShown;
    }

    TfrmBodyCompositionMediator* testWindow() const { return topWindow<TfrmBodyCompositionMediator>(); }

    // The analysis list as "label=value" rows.
    static std::vector<std::string> rows(const TQorListView& pList)
    {
        // Column 0 holds the label and column 1 the value, joined as for example "BMI=24.7". Only
        // top-level items are read.
        std::vector<std::string> lRows;
        for (int i = 0; i < pList.topLevelItemCount(); ++i)
            lRows.push_back((pList.topLevelItem(i)->text(0) + "=" + pList.topLevelItem(i)->text(1)).toStdString());
        return lRows;
    }

    // Tabs are changed through the window's own page controller, as a user's click would change
    // them.
    void clickTab(QWidget* pPage) { ShellWindowTest::clickTab(*testWindow()->pageController, pPage); }

    // The text of each printed page, simplified; pdfPath names the PDF.
    QStringList printToPdf(const QString& pName)
    {
        // Stored before printing so that pdfPageSize can later inspect the same file. Every page's
        // text passes through simplified() before it is compared.
        pdfPath = dir.filePath(pName);
        return ShellWindowTest::printToPdf(pName, simplified);
    }

    Default_BodyCompReferenceModelFactory models;
    QString pdfPath;
};

// The rows are compared with values formatted from the record read straight from the same file, so
// no per-sample numbers are written into the test.
TEST_F(BodyCompositionWindow, EveryWriterSampleOpensOnItsAnalysisPage)
{
    for (const QString& lName : Samples) {
        SCOPED_TRACE(lName.toStdString());
        const QString lPath = sample(lName);
        ASSERT_TRUE(open(lPath));
        EXPECT_EQ(messages(), std::vector<std::string>{});
        EXPECT_TRUE(fakes.shellErrors.empty());
        TfrmBodyCompositionMediator* lWindow = testWindow();
        ASSERT_NE(lWindow, nullptr);
        EXPECT_EQ(lWindow->windowTitle(), QStringLiteral("Body Composition"));
        EXPECT_EQ(lWindow->pageController->activePage(), lWindow->tabAnalysis);
        EXPECT_EQ(controller().testType(), DT_BODY_COMPOSITION);
        EXPECT_TRUE(window->mnuFilePrint->isEnabled() && window->mnuFilePrintPreview->isEnabled());

        // The boxes show the record as the file holds it.
        LinuxFileSource lSource(lPath.toStdString());
        // The record is read independently of the window. Validity is checked once construction
        // has finished reading.
        const BodyCompositionData lRecord(lSource);
        ASSERT_TRUE(lSource.valid());
        const std::vector<std::string> lRows = rows(*lWindow->boxAnalysis->lvValues);
        // The rows have a fixed order; indexes 0, 1 and 3 are mass, lean mass and water, matching
        // the full listing in the next test.
        ASSERT_EQ(lRows.size(), 8u);
        EXPECT_EQ(lRows[0], "Total body mass=" + lRecord.weight().preferredText());
        EXPECT_EQ(lRows[1], "Lean mass=" + lRecord.leanBodyMass().preferredText());
        EXPECT_EQ(lRows[3], "Water content mass=" + lRecord.totalBodyWater().preferredText());
        EXPECT_EQ(lWindow->boxInterpretation->edtRemarks->toPlainText().toStdString(), lRecord.remarks());
        EXPECT_EQ(lWindow->boxAnalysis->seriesBodyComposition->count(), 2);
        EXPECT_EQ(lWindow->boxPreferencesEditor->cmbLeanBodyMass->currentText(), QStringLiteral("Segal (1988)"));
        // Every description shows whole ("Water content mass", not "Water con...").
        TQorListView& lList = *lWindow->boxAnalysis->lvValues;
        for (int r = 0; r < lList.topLevelItemCount(); ++r) {
            const QString lText = lList.topLevelItem(r)->text(0);
            // Strictly greater, so every label has at least a pixel to spare beyond its drawn
            // width.
            EXPECT_GT(lList.columnWidth(0), lList.fontMetrics().horizontalAdvance(lText)) << lText.toStdString();
        }
        // The cast reaches the public base-class sizeHintForColumn, and virtual dispatch still
        // runs the list's own implementation.
        EXPECT_GE(lList.columnWidth(0), static_cast<QAbstractItemView&>(lList).sizeHintForColumn(0));

        // The next file replaces this one.
        window->formStack().closeAll();
        settle();
    }
}

TEST_F(BodyCompositionWindow, ValuesFollowTheLocalesUnits)
{
    const QString lMan = sample(QStringLiteral("bc-man"));
    const QString lPounds = sample(QStringLiteral("bc-pounds"));
    ASSERT_TRUE(open(lMan));
    // These rows check one another: 63.61 + 16.39 = 80.00 kg total, and 63.61 / 16.39 gives the
    // 3.88 ratio.
    EXPECT_EQ(rows(*testWindow()->boxAnalysis->lvValues),
              (std::vector<std::string>{"Total body mass=80.00 kilograms", "Lean mass=63.61 kilograms",
                                        "Fat mass=16.39 kilograms", "Water content mass=45.52 kilograms",
                                        "Lean : Fat ratio=3.88", "BMI=24.7", "BMR=1864 k.cal/day",
                                        "Impedance=500.00 ohms"}));
    ASSERT_TRUE(open(lPounds));
    const std::vector<std::string> lPoundsMetric = rows(*testWindow()->boxAnalysis->lvValues);
    ASSERT_EQ(lPoundsMetric.size(), 8u);
    // A file stored in pounds still shows kilograms under metric conventions: 200 lb × 0.45359237
    // ≈ 90.72 kg.
    EXPECT_EQ(lPoundsMetric[0], "Total body mass=90.72 kilograms");
    window->formStack().closeAll();
    settle();

    // An imperial locale shows the same files in pounds.
    fakes.core.conventions.setImperial(true);
    ASSERT_TRUE(open(lMan));
    const std::vector<std::string> lManImperial = rows(*testWindow()->boxAnalysis->lvValues);
    ASSERT_EQ(lManImperial.size(), 8u);
    // 80 kg / 0.45359237 ≈ 176.37 lb, and 63.61 kg gives 140.24 lb; BMI has no unit and stays
    // 24.7.
    EXPECT_EQ(lManImperial[0], "Total body mass=176.37 pounds");
    EXPECT_EQ(lManImperial[1], "Lean mass=140.24 pounds");
    EXPECT_EQ(lManImperial[3], "Water content mass=100.35 pounds");
    EXPECT_EQ(lManImperial[5], "BMI=24.7");
    ASSERT_TRUE(open(lPounds));
    // The pounds file shows its own 200.00 again.
    EXPECT_EQ(rows(*testWindow()->boxAnalysis->lvValues)[0], "Total body mass=200.00 pounds");
}

TEST_F(BodyCompositionWindow, HardCopyIsOneA4PageWithTheValuesAndTheTableSources)
{
    // The page text is taken from the PDF, which needs pdftotext; without it the test is skipped,
    // not failed.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    ASSERT_TRUE(open(sample(QStringLiteral("bc-man"))));
    // The form count is taken before printing so that afterwards it can show the hard copy created
    // for printing was closed.
    const int lForms = window->formStack().count();
    const QStringList lPages = printToPdf(QStringLiteral("metric.pdf"));
    ASSERT_EQ(lPages.size(), 1);
    EXPECT_TRUE(pdfPageSize(pdfPath).contains(QStringLiteral("A4"))) << pdfPageSize(pdfPath).toStdString();
    EXPECT_EQ(window->formStack().count(), lForms) << "a printed hard copy is gone again";
    const QString& lText = lPages[0];
    // The shares follow from the masses: 63.61 / 80 = 79.5%, 16.39 / 80 = 20.5% and 45.52 / 80 =
    // 56.9%.
    for (const char* lExpected :
         {"Body Composition", "Lean mass 63.61 kilograms; 79.5%", "Fat mass 16.39 kilograms; 20.5%",
          "Water content mass 45.52 kilograms; 56.9%", "Lean : Fat ratio 3.88 : 1", "Body Mass Index (BMI) 24.7",
          "Basal Metabolic Rate (BMR) 1864 k.cal/day", "Impedance 500.00 ohms", "Segal (1988)", "Kushner (1986)",
          "Harris-Benedict (1919)", "Body Fat Chart", "Body Water Chart",
          "Body Fat Norms based on the percentage of body mass which is fat",
          "Disease risk norms for body mass index (BMI) and waist-to-hip ratio", "Essential Fat", "32 and higher",
          "Very High 40+ > 1.05 > 1.10",
          "Adapted from Body composition round table: Part 1. Scientific considerations. National Strength and "
          "Conditioning Association Journal, 9: 14 - 15, 1987",
          "Adapted from Principles and labs for physical fitness and wellness. Englewood, CO: Morton Publishing "
          "Co., 1994, pp. 61-62"})
        EXPECT_TRUE(lText.contains(QString::fromLatin1(lExpected))) << lExpected << "\n" << lText.toStdString();

    // An imperial locale prints pounds; the shares stay.
    window->formStack().closeAll();
    settle();
    fakes.core.conventions.setImperial(true);
    ASSERT_TRUE(open(sample(QStringLiteral("bc-pounds"))));
    const QStringList lImperial = printToPdf(QStringLiteral("imperial.pdf"));
    ASSERT_EQ(lImperial.size(), 1);
    // " pounds; " shows a mass in pounds still followed by its percentage share.
    EXPECT_TRUE(lImperial[0].contains(QStringLiteral(" pounds; "))) << lImperial[0].toStdString();
}

TEST_F(BodyCompositionWindow, PrintWithoutAPrinterSaysSoAndPrintsOnceOneIsChosen)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    ASSERT_TRUE(open(sample(QStringLiteral("bc-man"))));
    // What a machine without printers starts with.
    currentPrinter().setOutputFormat(QPrinter::PdfFormat);
    currentPrinter().setOutputFileName({});
    QString lSaid;
    // Registered before the menu is triggered, so the message box is answered as soon as it
    // appears; its text is kept for the check below.
    whenModalShows([&](QWidget* pModal) {
        auto* lBox = qobject_cast<QMessageBox*>(pModal);
        ASSERT_NE(lBox, nullptr);
        lSaid = lBox->text();
        QTest::mouseClick(lBox->button(QMessageBox::Ok), Qt::LeftButton);
    });
    window->mnuFilePrint->trigger();
    settle();
    EXPECT_TRUE(lSaid.contains(QStringLiteral("no printer is set up"))) << lSaid.toStdString();
    // After the message the test window is still the current form.
    EXPECT_EQ(window->formStack().current(), testWindow());

    // Print Setup can choose again: the printer was not left printing.
    ASSERT_NE(currentPrinter().printerState(), QPrinter::Active);
    const QStringList lPages = printToPdf(QStringLiteral("chosen.pdf"));
    ASSERT_EQ(lPages.size(), 1);
    EXPECT_TRUE(lPages[0].contains(QStringLiteral("Body Composition")));
}

TEST_F(BodyCompositionWindow, PreviewShowsTheOnePageAndCloseReturnsToTheTest)
{
    ASSERT_TRUE(open(sample(QStringLiteral("bc-woman"))));
    TfrmBodyCompositionMediator* lTest = testWindow();
    window->mnuFilePrintPreview->trigger();
    settle();
    auto* lPreview = dynamic_cast<TfrmBodyCompositionHardCopy*>(window->formStack().current());
    ASSERT_NE(lPreview, nullptr);
    // qWaitFor keeps processing events until the preview reports it is shown, or its timeout ends,
    // before the pages are inspected.
    ASSERT_TRUE(QTest::qWaitFor([&] { return lPreview->isShown(); }));
    EXPECT_EQ(lPreview->QRMain.pageCount(), 1);
    // With only one page, Next is disabled.
    EXPECT_FALSE(lPreview->btnNext()->enabled());
    EXPECT_TRUE(lPreview->QRMain.pageText(0).contains(QStringLiteral("Bone and Muscle")));
    // The Close button's click handler is called directly with the preview as its argument, then
    // events are settled before the current form is checked.
    lPreview->btnClose()->onClick()(lPreview);
    settle();
    EXPECT_EQ(window->formStack().current(), lTest);
}

TEST_F(BodyCompositionWindow, SaveAsWritesTheBytesRead)
{
    for (const QString& lName : {QStringLiteral("bc-man"), QStringLiteral("bc-pounds")}) {
        const QString lPath = sample(lName);
        ASSERT_TRUE(open(lPath));
        // Edits in the window change its own copy only.
        TfrmBodyCompositionMediator* lTest = testWindow();
        // The remarks are edited on the Interpretation tab and the tab is then left, so any change
        // committed on leaving happens before Save As.
        clickTab(lTest->tabInterpretation);
        lTest->boxInterpretation->edtRemarks->setFocus();
        QTest::keyClicks(lTest->boxInterpretation->edtRemarks, "edited");
        clickTab(lTest->tabAnalysis);
        const QString lTarget = dir.filePath(lName + QStringLiteral("-copy.mzf"));
        // The save-name question is replaced so Save As writes to lTarget without a dialog.
        controller().interaction().askSaveFileName = [&] { return lTarget; };
        window->mnuSaveAs->trigger();
        // Byte-for-byte equal to the source: the typed "edited" does not reach the saved file.
        EXPECT_EQ(readFile(lTarget), readFile(lPath)) << lName.toStdString();
        EXPECT_TRUE(fakes.shellErrors.empty());
        window->formStack().closeAll();
        settle();
    }
}

TEST_F(BodyCompositionWindow, DamagedFilesAreRefusedAndOpenNothing)
{
    const QDir lCorpus(QStringLiteral(QUARN_SOURCE_DIR "/fuzz/corpus/BodyComposition"));
    const QStringList lDamaged = {QStringLiteral("cut.mzf"), QStringLiteral("text-count-huge.mzf"),
                                  QStringLiteral("weight-unit-bad.mzf")};
    for (const QString& lName : lDamaged) {
        SCOPED_TRACE(lName.toStdString());
        ASSERT_TRUE(lCorpus.exists(lName));
        // Cleared per file so that the single expected error belongs to this file alone.
        fakes.shellErrors.clear();
        EXPECT_FALSE(open(lCorpus.filePath(lName)));
        EXPECT_EQ(window->formStack().count(), 0);
        EXPECT_EQ(fakes.shellErrors.size(), 1u);
        // With nothing open, Save As stays disabled.
        EXPECT_FALSE(window->mnuSaveAs->isEnabled());
    }
    // Cut anywhere inside the record: refused too.
    const std::string lWhole = readFile(sample(QStringLiteral("bc-19")));
    // The cuts fall at 90 bytes, at half the file and one byte short of the whole. Each must fail
    // with exactly one error and leave no form.
    for (std::size_t lLength : {std::size_t(90), lWhole.size() / 2, lWhole.size() - 1}) {
        fakes.shellErrors.clear();
        EXPECT_FALSE(open(file("short.mzf", lWhole.substr(0, lLength)))) << lLength;
        EXPECT_EQ(window->formStack().count(), 0) << lLength;
        EXPECT_EQ(fakes.shellErrors.size(), 1u) << lLength;
    }
}

TEST_F(BodyCompositionWindow, ClassesAndModelsOutsideTheListsOpenShowWhatTheyCanAndSaveAsRead)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    const QDir lCorpus(QStringLiteral(QUARN_SOURCE_DIR "/fuzz/corpus/BodyComposition"));
    // The man of "bc-man" with the fat class "Overfit", and with the lean-body-mass model 7.
    for (const QString& lName : {QStringLiteral("fat-class-unknown.mzf"), QStringLiteral("lean-model-unknown.mzf")}) {
        SCOPED_TRACE(lName.toStdString());
        const QString lPath = lCorpus.filePath(lName);
        ASSERT_TRUE(open(lPath));
        EXPECT_TRUE(fakes.shellErrors.empty());
        TfrmBodyCompositionMediator* lTest = testWindow();
        ASSERT_NE(lTest, nullptr);
        const std::vector<std::string> lRows = rows(*lTest->boxAnalysis->lvValues);
        ASSERT_EQ(lRows.size(), 8u);
        EXPECT_EQ(lRows[2], "Fat mass=16.39 kilograms");
        EXPECT_EQ(lTest->boxInterpretation->edtRemarks->toPlainText(), QStringLiteral("Fasted since 08:00"));

        // The file name picks the case: files starting with "lean" carry the unknown model, the
        // other carries the unknown fat class.
        const bool lUnknownModel = lName.startsWith(QLatin1String("lean"));
        // A model the list does not hold is shown as none chosen, and printed by its name.
        EXPECT_EQ(lTest->boxPreferencesEditor->cmbLeanBodyMass->currentIndex(), lUnknownModel ? -1 : 0);
        const QStringList lPages = printToPdf(lName + QStringLiteral(".pdf"));
        ASSERT_EQ(lPages.size(), 1);
        EXPECT_TRUE(lPages[0].contains(lUnknownModel ? QStringLiteral("Null Model") : QStringLiteral("Segal (1988)")))
            << lPages[0].toStdString();
        EXPECT_TRUE(lPages[0].contains(QStringLiteral("Fat mass 16.39 kilograms; 20.5%"))) << lPages[0].toStdString();

        // A visit to the preferences recomputes, or is refused and shows the record as it was.
        clickTab(lTest->tabPreferences);
        // Toggling a preference and returning to the analysis must leave the rows exactly as
        // before, whether the change was applied or refused.
        lTest->boxPreferencesEditor->chkShowLeanSplit->click();
        clickTab(lTest->tabAnalysis);
        EXPECT_EQ(rows(*lTest->boxAnalysis->lvValues), lRows);

        // The corpus file is saved unchanged even after the preference visit.
        EXPECT_EQ(readFile(saveAs(lName + QStringLiteral("-copy.mzf"))), readFile(lPath));
        EXPECT_TRUE(fakes.shellErrors.empty());
        window->formStack().closeAll();
        settle();
    }
}

TEST_F(BodyCompositionWindow, EditedPreferencesRecomputeTheAnalysisAndVisitingChangesNothing)
{
    // Years after the test: results depending on age keep the age at the test.
    fakes.core.clock.setNow(DateTime(2026, 12, 14, 10, 0, 0));
    ASSERT_TRUE(open(sample(QStringLiteral("bc-man"))));
    TfrmBodyCompositionMediator* lTest = testWindow();
    // Read under the later clock; every recompute below must reproduce these rows, BMR included.
    const std::vector<std::string> lBefore = rows(*lTest->boxAnalysis->lvValues);

    // A visit without an edit leaves the record as it was.
    clickTab(lTest->tabPreferences);
    clickTab(lTest->tabAnalysis);
    EXPECT_EQ(rows(*lTest->boxAnalysis->lvValues), lBefore);
    // A visit without an edit leaves the editor unmodified.
    EXPECT_FALSE(lTest->boxPreferencesEditor->isModified());

    // A new colour is accepted and reaches the pie.
    clickTab(lTest->tabPreferences);
    TColorComboBox& lFat = *lTest->boxPreferencesEditor->cmbBCChartFatColour;
    lFat.setFocus();
    QTest::keyClick(&lFat, Qt::Key_Down);
    const PenColorEnum lPicked = lFat.getSelectedColor();
    ASSERT_NE(lPicked, clRed);
    clickTab(lTest->tabAnalysis);
    EXPECT_EQ(lTest->pageController->activePage(), lTest->tabAnalysis);
    // Point 0 of the pie is drawn in the picked colour, converted with colorFromRef.
    EXPECT_EQ(lTest->boxAnalysis->seriesBodyComposition->ownPointColor(0), colorFromRef(lPicked));
    EXPECT_EQ(rows(*lTest->boxAnalysis->lvValues), lBefore) << "recomputed to the same results";
    // Neither the recompute nor the colour change told or asked the user anything.
    EXPECT_EQ(messages(), std::vector<std::string>{});
}

} // namespace
