// The dialog of the default body composition preferences, over a file proxy.

#include "Common/View/TColorComboBox.h"
#include "Diagnostic/BodyComposition/Model/BodyCompositionPreferencesData.h"
#include "Diagnostic/BodyComposition/Model/Default_BodyCompReferenceModelFactory.h"
#include "Diagnostic/BodyComposition/View/TBodyCompositionPreferencesEditor.h"
#include "Diagnostic/BodyComposition/View/TfrmBodyCompositionPreferences.h"
#include "External/FilePreferencesProxyGen.h"
#include "External/ModalScript.h"
#include "Main/BodyCompositionFormFactory.h"
#include "Support/CoreFakes.h"

#include <QComboBox>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

using BodyCompositionProxy = FilePreferencesProxyGen<BodyCompositionPreferencesData>;

class BodyCompositionPreferencesDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes gtest skip the test body, so no store path is ever built
        // from a directory that failed to be created.
        ASSERT_TRUE(dir.isValid());
        // Nothing is written here at setup; the tests use QFileInfo::exists on this path to tell
        // whether any dialog wrote preferences.
        store = dir.filePath(QStringLiteral("body-composition.prefs")).toStdString();
        proxy = std::make_unique<BodyCompositionProxy>(store);
    }

    // A later run's view of the store.
    BodyCompositionPreferencesData stored()
    {
        // The old proxy is destroyed before a new one opens the same file, so the value returned
        // comes from what reached the file, as a later run would see it.
        proxy.reset();
        proxy = std::make_unique<BodyCompositionProxy>(store);
        return BodyCompositionProxy::value();
    }

    // Picks another colour in a list as the user does, by keyboard.
    static void pickNext(TColorComboBox& pList)
    {
        // Key events go to the focused widget, so focus comes first; one Down press moves the
        // selection one entry and marks the editor modified.
        pList.setFocus();
        QTest::keyClick(&pList, Qt::Key_Down);
    }

    quarn::CoreFakes fakes;
    Default_BodyCompReferenceModelFactory models;
    QTemporaryDir dir;
    std::string store;
    // Held by pointer so that stored() can destroy and rebuild it mid-test.
    std::unique_ptr<BodyCompositionProxy> proxy;
};

// Three dialogs run in turn against one store: OK with no edit, Cancel after an edit, then OK
// after an edit. Only the last may create the store file, so the file's existence is checked after
// each close.
TEST_F(BodyCompositionPreferencesDialog, ShowsTheDefaultsAndStoresOnlyEditsConfirmedWithOK)
{
    TfrmBodyCompositionPreferences lDialog(nullptr);
    EXPECT_EQ(lDialog.windowTitle(), QStringLiteral("Body Composition Preferences"));
    EXPECT_EQ(lDialog.size(), QSize(440, 348));
    EXPECT_TRUE(lDialog.btnOK->isDefault());
    // The defaults expected on a fresh store are a red fat colour, the Segal lean model and an
    // unmodified editor.
    EXPECT_EQ(lDialog.preferencesEditor->cmbBCChartFatColour->getSelectedColor(), clRed);
    EXPECT_EQ(lDialog.preferencesEditor->cmbLeanBodyMass->currentText(), QStringLiteral("Segal (1988)"));
    EXPECT_FALSE(lDialog.preferencesEditor->isModified());

    // OK without an edit writes nothing.
    lDialog.show();
    // OK is clicked while isModified() is still false, so the store file must still be absent
    // afterwards.
    QTest::mouseClick(lDialog.btnOK, Qt::LeftButton);
    EXPECT_EQ(lDialog.result(), QDialog::Accepted);
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(store)));

    // An edit, cancelled, neither.
    TfrmBodyCompositionPreferences lCancelled(nullptr);
    lCancelled.show();
    pickNext(*lCancelled.preferencesEditor->cmbBCChartFatColour);
    // If the key press had not registered as an edit, the Cancel check that follows would prove
    // nothing, so the test stops here instead.
    ASSERT_TRUE(lCancelled.preferencesEditor->isModified());
    QTest::mouseClick(lCancelled.btnCancel, Qt::LeftButton);
    EXPECT_EQ(lCancelled.result(), QDialog::Rejected);
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(store)));

    // An edit confirmed is what the next run finds, and what the next dialog shows.
    TfrmBodyCompositionPreferences lEdited(nullptr);
    lEdited.show();
    pickNext(*lEdited.preferencesEditor->cmbBCChartFatColour);
    const PenColorEnum lPicked = lEdited.preferencesEditor->cmbBCChartFatColour->getSelectedColor();
    // A pick equal to the default red could not be told apart from no edit in the stored record.
    ASSERT_NE(lPicked, clRed);
    QTest::mouseClick(lEdited.btnOK, Qt::LeftButton);
    ASSERT_TRUE(QFileInfo::exists(QString::fromStdString(store)));
    const BodyCompositionPreferencesData lStored = stored();
    EXPECT_EQ(lStored.bcChartFatColour(), lPicked);
    // The lean colour was never touched yet is read back as navy, so the stored record holds
    // untouched fields too.
    EXPECT_EQ(lStored.bcChartLeanColour(), clNavy);
    EXPECT_FALSE(lStored.editingDefaults()) << "the editing flag is not stored";
    // A dialog built after the OK loads the stored colour, not the default red.
    TfrmBodyCompositionPreferences lAgain(nullptr);
    EXPECT_EQ(lAgain.preferencesEditor->cmbBCChartFatColour->getSelectedColor(), lPicked);
}

TEST_F(BodyCompositionPreferencesDialog, TheFormFactoryShowsItModally)
{
    BodyCompositionFormFactory lFactory(DT_BODY_COMPOSITION);
    QString lTitle;
    quarn::whenModalShows([&](QWidget* pModal) {
        lTitle = pModal->windowTitle();
        auto* lDialog = qobject_cast<TfrmBodyCompositionPreferences*>(pModal);
        // An ASSERT inside the lambda only returns from the lambda; the title has already been
        // captured by then, so the outer check still reports.
        ASSERT_NE(lDialog, nullptr);
        QTest::mouseClick(lDialog->btnCancel, Qt::LeftButton);
    });
    // The script was registered before this call, so it runs when the modal appears and cancels
    // it, letting showPreferences return.
    lFactory.showPreferences();
    EXPECT_EQ(lTitle, QStringLiteral("Body Composition Preferences"));
    // Showing preferences opens no test data.
    EXPECT_EQ(lFactory.testData(), nullptr);
}

} // namespace
