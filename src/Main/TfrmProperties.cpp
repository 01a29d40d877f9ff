/*
 * Builds a fixed-size dialog of three group boxes of caption labels, then appends a value to each
 * caption. File values come from the controller's test data; the program's values come from the
 * version helpers and the system-services bridge. The helpers add a group with its own vertical
 * layout to the dialog's layout, then add labels into that group's layout, so a group must exist
 * before its labels. When the controller has no test data, the file labels keep only their
 * captions, while the test type and the program's versions are still filled.
 */
#include "Main/TfrmProperties.h"

#include "Common/Model/SystemServicesBridge.h"
#include "Common/Model/Version.h"
#include "Diagnostic/Common/Model/DiagnosticTestData.h"
#include "Main/TFormController.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Relies on pGroup already having a layout, as addGroup gives it; the label joins the bottom of
// that layout.
QLabel* addLabel(QGroupBox* pGroup, const char* pName, const char* pCaption)
{
    auto* lLabel = new QLabel(QString::fromLatin1(pCaption), pGroup);
    lLabel->setObjectName(QString::fromLatin1(pName));
    pGroup->layout()->addWidget(lLabel);
    return lLabel;
}

QGroupBox* addGroup(QWidget* pParent, QVBoxLayout* pLayout, const char* pName, const char* pCaption)
{
    auto* lGroup = new QGroupBox(QString::fromLatin1(pCaption), pParent);
    lGroup->setObjectName(QString::fromLatin1(pName));
    auto* lLayout = new QVBoxLayout(lGroup);
    lLayout->setContentsMargins(8, 4, 8, 4);
    lLayout->setSpacing(2);
    pLayout->addWidget(lGroup);
    return lGroup;
}

// Appends rather than replaces, so the caption set at construction stays as a prefix, as in "Test
// date: " followed by the date. A second call on the same label would add a second value after the
// first.
void append(QLabel* pLabel, const std::string& pValue)
{
    pLabel->setText(pLabel->text() + QString::fromStdString(pValue));
}

// The version text without its last component (the build).
std::string withoutBuild(const std::string& pVersion)
{
    const std::size_t lDot = pVersion.rfind('.');
    return lDot == std::string::npos ? pVersion : pVersion.substr(0, lDot);
}

} // namespace

TfrmProperties::TfrmProperties(QWidget* pOwner, TFormController& pController)
    : TBaseForm(pOwner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                            Qt::WindowStaysOnTopHint)
{
    setWindowTitle(QStringLiteral("Properties"));
    setFixedSize(282, 275);
    QFont lFont(QStringLiteral("Arial"));
    lFont.setPixelSize(11);
    setFont(lFont);

    auto* lLayout = new QVBoxLayout(this);
    lLayout->setContentsMargins(4, 4, 4, 4);
    GroupBox1 = addGroup(this, lLayout, "GroupBox1", "Mzf File Merisolt version info");
    GroupBox1->setFixedHeight(93);
    lblMerisoltVersionNumber = addLabel(GroupBox1, "lblMerisoltVersionNumber", "Merisolt version number: ");
    lblMerisoltBuildNumber = addLabel(GroupBox1, "lblMerisoltBuildNumber", "Merisolt build number: ");
    lblHardwareVersionNumber = addLabel(GroupBox1, "lblHardwareVersionNumber", "Hardware version number: ");
    lblHardwareSerialNumber = addLabel(GroupBox1, "lblHardwareSerialNumber", "Hardware serial number: ");
    GroupBox2 = addGroup(this, lLayout, "GroupBox2", "Mzf File Diagnostic Test info");
    GroupBox2->setFixedHeight(76);
    lblTestType = addLabel(GroupBox2, "lblTestType", "Test type: ");
    lblTestVersionNumber = addLabel(GroupBox2, "lblTestVersionNumber", "Test version number: ");
    lblTestDate = addLabel(GroupBox2, "lblTestDate", "Test date: ");
    GroupBox3 = addGroup(this, lLayout, "GroupBox3", "Quarn Application");
    lblQuarnApplicationVersionNumber = addLabel(GroupBox3, "lblQuarnApplicationVersionNumber", "Version number: ");
    lblQuarnApplicationBuildNumber = addLabel(GroupBox3, "lblQuarnApplicationBuildNumber", "Build number: ");
    lblQuarnTestVersionNumber = addLabel(GroupBox3, "lblQuarnTestVersionNumber", "Test version number: ");
    // The stretch keeps the groups packed at the top and pushes the Close button row to the bottom
    // of the window.
    lLayout->addStretch(1);

    auto* lBottom = new QHBoxLayout;
    btnClose = new QPushButton(QStringLiteral("&Close"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setDefault(true);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    // Equal stretches on both sides centre the button in its row.
    lBottom->addStretch(1);
    lBottom->addWidget(btnClose);
    lBottom->addStretch(1);
    lLayout->addLayout(lBottom);

    const DiagnosticTestsEnum lType = pController.testType();
    // With no test data, every file label except the test type keeps only its caption.
    if (const DiagnosticTestData* lData = pController.testData()) {
        const std::string lAcquisition = lData->acquisitionVersion().toString();
        // The version label shows the acquisition version without its build part, and the build
        // label shows the full text, build included.
        append(lblMerisoltVersionNumber, withoutBuild(lAcquisition));
        append(lblMerisoltBuildNumber, lAcquisition);
        append(lblHardwareVersionNumber, lData->hardwareVersion().toString());
        append(lblHardwareSerialNumber, lData->hardwareSerialNumber().toString());
        append(lblTestVersionNumber, lData->testVersion().toString());
        append(lblTestDate, lData->testDate().shortDateText());
    }
    // A default-constructed Version answers both the test name and the supported test version from
    // the test type alone, so these are filled even when no test data exists.
    const Version lVersion;
    append(lblTestType, lVersion.testName(lType));
    append(lblQuarnApplicationVersionNumber, SystemServicesBridge::productVersion());
    append(lblQuarnApplicationBuildNumber, SystemServicesBridge::fileVersion());
    append(lblQuarnTestVersionNumber, lVersion.supportedTestVersion(lType));
}
