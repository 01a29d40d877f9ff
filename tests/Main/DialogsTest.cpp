// What the About, Properties, Release Changes and recipient dialogs show.

#include "Main/TfrmAbout.h"
#include "Main/TfrmNewReleaseInfo.h"
#include "Main/TfrmProperties.h"
#include "Main/TfrmSelectRecipient.h"
#include "Main/TfrmMain.h"
#include "SupportQt/ShellFakes.h"
#include "SupportQt/StandInTestType.h"
#include "SupportQt/TestFiles.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>

using namespace quarn;

TEST(AboutBox, ShowsProductVersionAndBuild)
{
    struct Case {
        const char* product;
        const char* file;
        const char* version;
        const char* build;
    };
    const Case lCases[] = {
        {"2.2.0", "2.2.0.1", "version 2.2.0", "Build: 1"},
        {"1.0.0", "1.0.0.17", "version 1.0.0", "Build: 17"},
        {"Not available", "Not available", "version Not available", "Build: Not available"},
    };
    ShellFakes lFakes;
    for (const Case& lCase : lCases) {
        // Set before each dialog is built; the labels are read right after construction.
        lFakes.services.fProductVersion = lCase.product;
        lFakes.services.fFileVersion = lCase.file;
        TfrmAbout lAbout(nullptr);
        EXPECT_EQ(lAbout.lblVersionNumber->text().toStdString(), lCase.version);
        EXPECT_EQ(lAbout.lblBuild->text().toStdString(), lCase.build);
        EXPECT_EQ(lAbout.windowTitle(), QStringLiteral("About quarn"));
        EXPECT_EQ(lAbout.lblURL->text(), QStringLiteral("www.tamrel.example"));
    }
}

namespace {

// The contrast ratio of two colours by their relative luminance (1 to 21);
// 4.5 is the least that reads as body text.
double contrast(const QColor& pA, const QColor& pB)
{
    // Each channel is linearised: values up to 0.03928 are divided by 12.92, larger ones take ((c
    // + 0.055) / 1.055)^2.4. The results are then weighted 0.2126, 0.7152 and 0.0722.
    const auto lLuminance = [](const QColor& pColour) {
        const auto lLinear = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
        return 0.2126 * lLinear(pColour.redF()) + 0.7152 * lLinear(pColour.greenF()) + 0.0722 * lLinear(pColour.blueF());
    };
    const double lA = lLuminance(pA) + 0.05;
    const double lB = lLuminance(pB) + 0.05;
    // Larger over smaller, so argument order does not matter. White on black gives (1 + 0.05) / (0
    // + 0.05) = 21, and equal colours give 1.
    return std::max(lA, lB) / std::min(lA, lB);
}

} // namespace

// The version, the build and the address read on the box's teal, and the
// address still does when it lights up under the mouse.
TEST(AboutBox, VersionBuildAndAddressReadOnTheTeal)
{
    ShellFakes lFakes;
    TfrmAbout lAbout(nullptr);
    // The background is the panel's Window colour; each label's text is its own WindowText colour.
    const QColor lTeal = lAbout.pnlMain->palette().color(QPalette::Window);
    const auto lText = [](const QLabel* pLabel) { return pLabel->palette().color(QPalette::WindowText); };
    // Only the resting colours are checked against 4.5; the white hover colour is checked only for
    // equality below.
    for (const QLabel* lLabel : {lAbout.lblVersionNumber, lAbout.lblBuild, lAbout.lblURL})
        EXPECT_GE(contrast(lText(lLabel), lTeal), 4.5) << lLabel->objectName().toStdString();
    const QColor lAddress = lText(lAbout.lblURL);
    // The hover handler turns the address white, and MainMouseMove must put back the exact resting
    // colour.
    lAbout.lblURLMouseMove();
    EXPECT_EQ(lText(lAbout.lblURL), QColor(Qt::white));
    EXPECT_NE(lAddress, QColor(Qt::white)) << "the address shows no change under the mouse";
    lAbout.MainMouseMove();
    EXPECT_EQ(lText(lAbout.lblURL), lAddress);
}

namespace {

class PropertiesBox : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<TfrmMain>();
        window->formController().factories().registerFactory(makeStandInFactory(DT_ECG));
    }

    std::unique_ptr<TfrmProperties> propertiesOf(const TestFileHeader& pHeader)
    {
        const QString lPath = dir.filePath(QStringLiteral("test.mzf"));
        writeFile(lPath, testFileBytes(pHeader));
        // EXPECT rather than ASSERT, since gtest's fatal asserts need a void function and this one
        // returns the box.
        EXPECT_TRUE(window->formController().openFile(lPath.toStdString()));
        // The box is built over the controller after the file is open.
        return std::make_unique<TfrmProperties>(nullptr, window->formController());
    }

    ShellFakes fakes;
    QTemporaryDir dir;
    std::unique_ptr<TfrmMain> window;
};

} // namespace

TEST_F(PropertiesBox, ShowsTheFilesHeaderAndTheProgramsVersions)
{
    TestFileHeader lHeader;
    lHeader.acquisitionVersion = "2.1.0.35";
    const auto lBox = propertiesOf(lHeader);
    // Formatted with shortDateText, so the expectation follows the current date format.
    const std::string lDate = "Test date: " + DateTime(2003, 3, 5, 0, 0, 0).shortDateText();
    const std::pair<QLabel*, std::string> lExpected[] = {
        {lBox->lblMerisoltVersionNumber, "Merisolt version number: 2.1.0"},
        {lBox->lblMerisoltBuildNumber, "Merisolt build number: 2.1.0.35"},
        {lBox->lblHardwareVersionNumber, "Hardware version number: HW 3.1"},
        {lBox->lblHardwareSerialNumber, "Hardware serial number: SN-0042"},
        {lBox->lblTestType, "Test type: ECG"},
        {lBox->lblTestVersionNumber, "Test version number: 1.2"},
        {lBox->lblTestDate, lDate},
        {lBox->lblQuarnApplicationVersionNumber, "Version number: 2.2.0"},
        {lBox->lblQuarnApplicationBuildNumber, "Build number: 2.2.0.1"},
        {lBox->lblQuarnTestVersionNumber, "Test version number: 1.2"},
    };
    for (const auto& [lLabel, lText] : lExpected)
        EXPECT_EQ(lLabel->text().toStdString(), lText);
    EXPECT_EQ(lBox->windowTitle(), QStringLiteral("Properties"));
}

TEST_F(PropertiesBox, VersionWithoutPointsIsItsOwnBuild)
{
    // "2.1" gives version "2"; "7" has no point, so the whole string is both version and build.
    const std::pair<const char*, const char*> lCases[] = {{"2.1", "2"}, {"7", "7"}};
    for (const auto& [lAcquisition, lVersion] : lCases) {
        window.reset(); // one test per run: a fresh window each time
        window = std::make_unique<TfrmMain>();
        window->formController().factories().registerFactory(makeStandInFactory(DT_ECG));
        TestFileHeader lHeader;
        lHeader.acquisitionVersion = lAcquisition;
        lHeader.testVersion = "1.0";
        const auto lBox = propertiesOf(lHeader);
        EXPECT_EQ(lBox->lblMerisoltVersionNumber->text().toStdString(),
                  std::string("Merisolt version number: ") + lVersion);
        EXPECT_EQ(lBox->lblMerisoltBuildNumber->text().toStdString(),
                  std::string("Merisolt build number: ") + lAcquisition);
    }
}

TEST(ReleaseChanges, OpensOnWhatsNewWithTheFiveSections)
{
    TfrmNewReleaseInfo lBox(nullptr);
    // The dialog opens on the first tab.
    EXPECT_EQ(lBox.PageControl->currentWidget(), lBox.TabSheet1);
    EXPECT_EQ(lBox.PageControl->tabText(0), QStringLiteral("What's New"));
    EXPECT_EQ(lBox.PageControl->tabText(1), QStringLiteral("Bug Fixes"));
    EXPECT_EQ(lBox.PageControl->tabText(2), QStringLiteral("Known Bugs"));
    const QStringList lLines = lBox.Memo1->toPlainText().split(QLatin1Char('\n'));
    EXPECT_EQ(lLines.size(), 43);
    qsizetype lFrom = 0;
    for (const char* lHeading : {"General", "ECG", "Spirometry", "NIBP", "Email"}) {
        // indexOf searches from just after the previous underline, so a missing or out-of-order
        // heading returns -1 or an earlier index and fails the ASSERT.
        const qsizetype lAt = lLines.indexOf(QString::fromLatin1(lHeading), lFrom);
        ASSERT_GE(lAt, lFrom) << lHeading << " missing or out of order";
        ASSERT_LT(lAt + 1, lLines.size());
        // Each heading is underlined by dashes of its own length, so "ECG" must be followed by
        // "---".
        EXPECT_EQ(lLines[lAt + 1], QString(lLines[lAt].size(), QLatin1Char('-'))) << lHeading;
        lFrom = lAt + 2;
    }
    EXPECT_TRUE(lBox.Memo2->toPlainText().isEmpty());
    EXPECT_TRUE(lBox.Memo1->isReadOnly());
}

TEST(RecipientDialog, OkNeedsARecipientAndChoicesAreSorted)
{
    TfrmSelectRecipient lBox(nullptr);
    EXPECT_FALSE(lBox.btnOK->isEnabled());
    // A single space is enough to enable OK; only an empty edit text disables it.
    lBox.cmbRecipient->setEditText(QStringLiteral(" "));
    EXPECT_TRUE(lBox.btnOK->isEnabled());
    lBox.cmbRecipient->setEditText(QString());
    EXPECT_FALSE(lBox.btnOK->isEnabled());

    // The recipients are given as b, a and listed sorted as a, b.
    lBox.addRecipients({QStringLiteral("b@x"), QStringLiteral("a@x")});
    ASSERT_EQ(lBox.cmbRecipient->count(), 2);
    EXPECT_EQ(lBox.cmbRecipient->itemText(0), QStringLiteral("a@x"));
    EXPECT_EQ(lBox.cmbRecipient->itemText(1), QStringLiteral("b@x"));
    lBox.cmbRecipient->setCurrentIndex(1);
    EXPECT_TRUE(lBox.btnOK->isEnabled()) << "choosing an earlier recipient";
    EXPECT_EQ(lBox.recipient(), QStringLiteral("b@x"));

    // Each label's text ends clear of its field.
    for (const auto& [lLabel, lField] : {std::pair<QLabel*, QWidget*>{lBox.Label2, lBox.cmbRecipient},
                                         std::pair<QLabel*, QWidget*>{lBox.Label3, lBox.edtSubject}}) {
        SCOPED_TRACE(lLabel->text().toStdString());
        // The drawn text must end strictly left of the field; the label must not be narrower than
        // its size hint or overlap the field. The field's right edge must line up with the message
        // box.
        EXPECT_LT(lLabel->x() + lLabel->fontMetrics().horizontalAdvance(lLabel->text()), lField->x());
        EXPECT_GE(lLabel->width(), lLabel->sizeHint().width());
        EXPECT_FALSE(lLabel->geometry().intersects(lField->geometry()));
        EXPECT_EQ(lField->geometry().right(), lBox.memMessage->geometry().right());
    }

    EXPECT_EQ(lBox.edtSubject->maxLength(), 255);
    lBox.memMessage->setPlainText(QStringLiteral("one\ntwo"));
    // Each line break becomes CR LF, and a trailing CR LF is added: "one\ntwo" comes back as
    // "one\r\ntwo\r\n".
    EXPECT_EQ(lBox.message(), QStringLiteral("one\r\ntwo\r\n"));
}
